#include "ui/popup_edges.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <cstdio> // DBG

#include "platform/graphics.h"
#include "ui/click_area.h"
#include "ui/display.h"
#include "ui/panel.h"

using namespace platform;

namespace {

// ---- What the screen shows ------------------------------------------------

// The texts and outlines drawn since the screen was cleared are known with
// the order they were drawn in; the panels tell what became of them since.
struct OpenNote {
    const Panel* panel;
    Rect saved;             // what the panel saved: its rectangle and one pixel round it
    std::uint64_t serial;   // what was drawn up to it lies under it
    bool framed = false;    // a pop-up, its thick frame drawn round it
};
struct ClosedNote {
    Rect saved;
    std::uint64_t from, to;  // what was drawn on it lies between
};
struct SlideNote {
    Rect from;
    int dx, dy;
    std::uint64_t serial;  // what was drawn up to it lay in the picture
};
std::vector<OpenNote> opened;
std::vector<ClosedNote> closedAgain;
std::vector<SlideNote> slides;

Rect widen(const Rect& r, int by) { return {r.x1 - by, r.y1 - by, r.x2 + by, r.y2 + by}; }

Rect savedRect(const Panel& p) { return {p.x1 - 1, p.y1 - 1, p.x2 + 1, p.y2 + 1}; }

// Notes about what was drawn before the oldest record on the screen tell
// nothing any more.
void forgetOld() {
    std::uint64_t oldest = drawingSerial() + 1;
    if (!drawnTexts().empty()) oldest = std::min(oldest, drawnTexts().front().serial);
    if (!drawnOutlines().empty()) oldest = std::min(oldest, drawnOutlines().front().serial);
    std::erase_if(closedAgain, [&](const ClosedNote& c) { return c.to < oldest; });
    std::erase_if(slides, [&](const SlideNote& s) { return s.serial < oldest; });
}

// Something a pop-up's edge must cover whole or leave whole: a line of text
// or a caption, a frame outlined thickness pixels thick, or a click area's
// box.
struct Shown {
    Rect box;                  // of a text: the line it stands on (its cells' rows in the bitmap font)
    int thickness = 0;         // of a frame; 0 for a text or an area's box
    Rect holds{0, 0, -1, -1};  // of a frame round a picture or an area's box: the text inside, empty for none
    bool caption = false;      // a text on a click area's box, which the areas' rule places
    bool popup = false;        // the frame of a pop-up open under this one
    Rect ink{0, 0, -1, -1};    // of a text: its ink, within box
    bool areaBox = false;
};

// Where a record drawn at serial, at box, stands now; false when it is gone
// with a panel closed since, or hidden under one open since.
bool standsNow(std::uint64_t serial, Rect& box) {
    for (const ClosedNote& c : closedAgain)
        if (serial > c.from && serial <= c.to && c.saved.contains(box)) return false;
    for (const SlideNote& s : slides)
        if (serial <= s.serial && s.from.contains(box)) box = {box.x1 + s.dx, box.y1 + s.dy, box.x2 + s.dx, box.y2 + s.dy};
    for (const OpenNote& o : opened)
        if (serial <= o.serial && o.saved.contains(box)) return false;
    return true;
}

// A text still shows where its colour is on each edge of the box of its
// ink, as its ink was: a text erased, or drawn over by a picture in its
// colour here and there, seldom is.
bool inkShows(const Rect& ink, int colour) {
    const auto any = [&](int x1, int y1, int x2, int y2) {
        for (int y = std::max(y1, 0); y <= std::min(y2, metrics.height - 1); ++y)
            for (int x = std::max(x1, 0); x <= std::min(x2, metrics.width - 1); ++x)
                if (getpixel(x, y) == colour) return true;
        return false;
    };
    return any(ink.x1, ink.y1, ink.x2, ink.y1) && any(ink.x1, ink.y2, ink.x2, ink.y2) &&
           any(ink.x1, ink.y1, ink.x1, ink.y2) && any(ink.x2, ink.y1, ink.x2, ink.y2);
}

// An outline still shows where a quarter of its pixels show its colour.
bool outlineShows(const Rect& b, int colour) {
    int all = 0, shown = 0;
    const auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= metrics.width || y >= metrics.height) return;
        ++all;
        shown += getpixel(x, y) == colour;
    };
    for (int x = b.x1; x <= b.x2; ++x) at(x, b.y1), at(x, b.y2);
    for (int y = b.y1 + 1; y < b.y2; ++y) at(b.x1, y), at(b.x2, y);
    return all > 0 && 4 * shown >= all;
}

std::vector<Shown> shownNow() {
    forgetOld();
    std::vector<Shown> shown;
    const int background = screen.state.bkColour;
    const std::vector<VisibleArea> areas = visibleAreas();
    for (const DrawnText& t : drawnTexts()) {
        if (t.colour == background) continue;
        const Rect line = lineOf(t);
        Rect box = line;
        if (box.empty() || !standsNow(t.serial, box)) continue;
        // The ink moved as its line did.
        const Rect drawn = inkOf(t);
        const Rect ink{drawn.x1 + box.x1 - line.x1, drawn.y1 + box.y1 - line.y1, drawn.x2 + box.x1 - line.x1,
                       drawn.y2 + box.y1 - line.y1};
        if (!inkShows(ink, t.colour)) continue;
        const bool caption = std::any_of(areas.begin(), areas.end(), [&](const VisibleArea& a) {
            return !a.ink.empty() && a.rect().contains(box) && a.rect().contains(a.ink);
        });
        shown.push_back({.box = box, .caption = caption, .ink = ink});
    }
    for (const DrawnOutline& o : drawnOutlines()) {
        Rect box = o.box;
        if (box.width() < 4 || box.height() < 4 || !standsNow(o.serial, box) || !outlineShows(box, o.colour)) continue;
        shown.push_back({.box = box, .thickness = std::max(o.thickness, 1)});
    }
    // An area's box, which a pop-up does not leave a slice of beside it
    // where it covers the caption; one filled with what lies round it shows
    // no box.
    for (const VisibleArea& a : areas) {
        const int fill = getpixel(a.x1 + 1, a.y1 + 1);
        const bool seen = fill != getpixel(a.x1 - 1, a.y1 + 1) || fill != getpixel(a.x1 + 1, a.y1 - 1);
        if (!a.ink.empty() && seen) shown.push_back({.box = a.rect(), .holds = a.ink, .areaBox = true});
    }
    // A pop-up open under this one frames what it holds; the second may
    // cover all of that, but its edges do not run along that frame.
    for (const OpenNote& o : opened)
        if (o.framed) shown.push_back({.box = widen(o.saved, -1), .thickness = ThickWidth, .popup = true});
    for (Shown& f : shown) {
        if (f.thickness == 0 || f.popup || f.areaBox) continue;
        for (const Shown& t : shown)
            if (t.thickness == 0 && !t.areaBox && f.box.contains(t.box))
                f.holds = f.holds.empty() ? t.box
                                          : Rect{std::min(f.holds.x1, t.box.x1), std::min(f.holds.y1, t.box.y1),
                                                 std::max(f.holds.x2, t.box.x2), std::max(f.holds.y2, t.box.y2)};
    }
    return shown;
}

// ---- The rule ---------------------------------------------------------------

// A stretch of one axis seen from beyond an edge of a pop-up, counted
// outward from the pop-up: near is its end nearer the pop-up.
struct Outward {
    int near, far;
};

// How an area beyond an edge meets the thick frame drawn on it, whose outer
// line lies at `frame`. Its caption's ink cut by the frame or touching it, or
// its own frame's far line just past the pop-up's: the pop-up covers the
// area whole. Only its own frame's near line under the pop-up's or touching
// it, the caption clear of both: the pop-up may instead step back by
// `stepBack` lines, leaving a clear line between the two frames.
struct Contact {
    bool cover = false;
    int stepBack = 0;
};
Contact contact(int frame, Outward ink, Outward box, bool framed) {
    if (box.far <= frame) return {};  // nothing of it shows beyond the edge
    if ((ink.far > frame && ink.near <= frame + 1) || (framed && box.far == frame + 1)) return {.cover = true};
    if (framed && box.near >= frame - 2 && box.near <= frame + 1) return {.stepBack = frame + 2 - box.near};
    return {};
}

// One edge of a pop-up: its last line on that side, whether it runs along a
// row (top and bottom) or a column, the sign of the outward direction, and
// the farthest line it may reach.
struct Edge {
    int& at;
    bool row;
    int out;
    int limit;
    int back = 0;  // lines to step back

    // Where its frame's outer line lies, counted outward.
    int frame() const { return out * at + 1; }
    Outward seen(int lo, int hi) const { return out > 0 ? Outward{lo, hi} : Outward{-hi, -lo}; }
    bool reach(int far) {
        if (far <= out * at || far > out * limit) return false;
        at = out * far;
        return true;
    }
};

// First the click areas. Where one of its edges, with the thick frame drawn
// on it, would run through the caption of an area it covers in part, leaving
// half letters showing, or lie on the area's own frame or against it, the
// pop-up steps back a line or two where that leaves the area whole and
// clear, and otherwise reaches over the area's box whole, as far as the text
// zone and the screen allow.
Rect overWholeCaptions(Rect r) {
    const ScreenMetrics& m = metrics;
    Edge edges[] = {{r.y1, true, -1, m.titleHeight + 2},
                    {r.y2, true, 1, m.statusTop - 2},
                    {r.x1, false, -1, 1},
                    {r.x2, false, 1, m.width - 2}};
    const std::vector<VisibleArea> areas = visibleAreas();
    // Every area with a caption against every edge it lies along.
    const auto forEachContact = [&](auto&& meet) {
        for (const VisibleArea& a : areas) {
            if (a.ink.empty()) continue;
            const bool alongRows = a.x2 >= r.x1 - 1 && a.x1 <= r.x2 + 1;
            const bool alongColumns = a.y2 >= r.y1 - 1 && a.y1 <= r.y2 + 1;
            for (Edge& e : edges) {
                if (!(e.row ? alongRows : alongColumns)) continue;
                const Outward box = e.row ? e.seen(a.y1, a.y2) : e.seen(a.x1, a.x2);
                const Outward ink = e.row ? e.seen(a.ink.y1, a.ink.y2) : e.seen(a.ink.x1, a.ink.x2);
                meet(e, contact(e.frame(), ink, box, a.framed), box.far);
            }
        }
    };
    // First the small steps back, then whatever still meets an edge is covered.
    forEachContact([](Edge& e, Contact c, int) {
        if (!c.cover) e.back = std::max(e.back, c.stepBack);
    });
    for (Edge& e : edges) e.at -= e.out * e.back;
    for (bool grown = true; grown;) {
        grown = false;
        forEachContact([&](Edge& e, Contact c, int far) {
            if ((c.cover || c.stepBack) && e.reach(far)) grown = true;
        });
    }
    return r;
}


// A frame's side may lie this far from a pop-up's edge, inside or out,
// before the two frames read as one.
int nearFrames() { return metrics.lineHeight / 2; }

// Whether a pop-up on r, its thick frame reaching a pixel beyond it, cuts
// or lies against s.
// Strictly, a line of text keeps a blank row between itself and the frame
// on the inside too; loosely, like a caption, it is only covered whole or
// left whole, the frame right against it inside.
enum class Lines { Strict, Loose };

bool meets(const Rect& r, const Shown& s, Lines lines = Lines::Strict) {
    const Rect frame = widen(r, 1), ring = widen(frame, 1);
    if (s.areaBox) return frame.contains(s.holds) && frame.intersects(s.box) && !frame.contains(s.box);
    // A caption is covered or left whole; a line of text, besides, keeps a
    // blank row between itself and the frame inside too: the frame lies on
    // blank rows.
    if (s.thickness == 0 && (s.caption || lines == Lines::Loose)) return !frame.contains(s.ink) && ring.intersects(s.ink);
    if (s.thickness == 0) return ring.intersects(s.box) && !widen(frame, -3).contains(s.box);
    const Rect outer = widen(s.box, s.thickness / 2);
    if (frame.contains(outer) || !ring.intersects(outer)) return false;
    // The frame's two sides parallel to an edge, at s1 and s2, running over
    // lo .. hi, against the edge whose frame's outer line is at e, the
    // pop-up lying towards inward over from .. to.
    // The frame of the pop-up under this one: this one's frame lies on it,
    // where it opens as wide, or clear of it.
    const int near = nearFrames();
    const bool popup = s.popup;
    const auto along = [near, popup](int s1, int s2, int lo, int hi, int e, int inward, int from, int to) {
        if (std::max(lo, from) > std::min(hi, to)) return false;
        const int d1 = (s1 - e) * inward, d2 = (s2 - e) * inward;
        if (popup) return (d1 >= -2 && d1 <= 4 && d1 != 1) || (d2 >= -2 && d2 <= 4 && d2 != 1);
        const auto runsAlong = [&](int d) { return d >= -1 && d <= 2 + near; };
        const auto strayBeyond = [&](int d, int other) { return d < -1 && d >= -1 - near && other > 2; };
        return runsAlong(d1) || runsAlong(d2) || strayBeyond(d1, d2) || strayBeyond(d2, d1);
    };
    const Rect& b = s.box;
    const Rect& f = frame;
    // Nor may it cover all that a frame holds and leave the frame, empty.
    return along(b.y1, b.y2, b.x1, b.x2, f.y1, 1, f.x1, f.x2) || along(b.y1, b.y2, b.x1, b.x2, f.y2, -1, f.x1, f.x2) ||
           along(b.x1, b.x2, b.y1, b.y2, f.x1, 1, f.y1, f.y2) || along(b.x1, b.x2, b.y1, b.y2, f.x2, -1, f.y1, f.y2) ||
           (!s.holds.empty() && frame.contains(s.holds));
}

int meetings(const Rect& r, const std::vector<Shown>& shown, Lines lines = Lines::Strict) {
    return static_cast<int>(
        std::count_if(shown.begin(), shown.end(), [&](const Shown& s) { return meets(r, s, lines); }));
}

// One of the four edges of a rectangle: the coordinate it sets, whether it
// runs along a row (top and bottom) or a column, and the way out.
struct EdgeOf {
    int Rect::*at;
    bool row;
    int out;
};
constexpr EdgeOf edges[] = {{&Rect::y1, true, -1}, {&Rect::y2, true, 1}, {&Rect::x1, false, -1}, {&Rect::x2, false, 1}};

// A rectangle's extent across an edge (y for the top and bottom, x for the
// sides) and along it.
struct Span {
    int lo, hi;
};
Span across(const Rect& r, bool row) { return row ? Span{r.y1, r.y2} : Span{r.x1, r.x2}; }
Span along(const Rect& r, bool row) { return row ? Span{r.x1, r.x2} : Span{r.y1, r.y2}; }
bool overlap(Span a, Span b) { return a.lo <= b.hi && b.lo <= a.hi; }

// Whether s meets r at edge e: r cuts it or lies against it there.
bool meetsAt(const Rect& r, const Shown& s, const EdgeOf& e) {
    if (!meets(r, s, Lines::Loose)) return false;
    const Rect frame = widen(r, 1), ring = widen(frame, 1);
    if (!overlap(along(s.box, e.row), along(ring, e.row))) return false;
    const int edge = (frame.*e.at), ringEdge = (ring.*e.at);
    const Span a = across(s.thickness == 0 && !s.areaBox ? s.ink : s.box, e.row);
    if (s.areaBox) return e.out < 0 ? a.lo < edge : a.hi > edge;
    if (s.thickness == 0) {
        // Reaching the ring, and beyond the frame's outer line.
        return e.out < 0 ? a.lo < edge && a.hi >= ringEdge : a.hi > edge && a.lo <= ringEdge;
    }
    // A side of the frame within the reach of the edge, or the frame reaching
    // beyond it round what the pop-up covers.
    const int near = nearFrames();
    const auto close = [&](int side) {
        if (s.popup) return std::abs(side - (edge - e.out)) <= 3 && side != edge - e.out;
        return std::abs(side - edge) <= 3 + near;
    };
    return close(a.lo) || close(a.hi) ||
           (!s.holds.empty() && frame.contains(s.holds) && (e.out < 0 ? a.lo < edge : a.hi > edge));
}

// Where an edge may lie along its axis: not where its frame, or the blank
// row on either side of it, would lie on a line or a caption, nor within the
// reach of a frame's side that runs along it; over what lies along it.
std::vector<bool> clearPlaces(const Rect& r, const EdgeOf& e, int from, int to, const std::vector<Shown>& shown) {
    std::vector<bool> clear(static_cast<std::size_t>(to - from + 1), true);
    const auto forbid = [&](int lo, int hi) {
        for (int v = std::max(lo, from); v <= std::min(hi, to); ++v) clear[static_cast<std::size_t>(v - from)] = false;
    };
    const Span length = along(widen(r, 2), e.row);
    const int near = nearFrames();
    for (const Shown& s : shown) {
        if (!overlap(along(s.box, e.row), length)) continue;
        const Span a = across(s.box, e.row);
        if (s.thickness == 0 && !s.areaBox) {
            forbid(a.lo - 2, a.hi + 2);
            continue;
        }
        for (const int side : {a.lo, a.hi}) {
            if (s.areaBox) break;
            if (s.popup) {
                // Its frame on the one under it, or a blank row clear of it.
                forbid(side - 3, side - 1);
                forbid(side + 1, side + 3);
                continue;
            }
            forbid(side - 3 - near, side + 3 + near);
        }
        // Where the pop-up would hold all that the frame holds, but not the frame.
        const Span holdsAlong = along(s.holds, e.row), frameAlong = along(widen(r, 1), e.row);
        if (s.holds.empty() || holdsAlong.lo < frameAlong.lo || holdsAlong.hi > frameAlong.hi) continue;
        const Span h = across(s.holds, e.row), o = across(widen(s.box, std::max(s.thickness, 1) / 2), e.row);
        if (e.out > 0)
            forbid(h.hi - 1, o.hi - 2);
        else
            forbid(o.lo + 2, h.lo + 1);
    }
    return clear;
}

// How far each edge may go: out to the text zone (or as far as wanted
// reaches already), in to keep.
struct Bounds {
    Rect outer, inner;
};

Bounds boundsFor(const Rect& wanted, const Rect& keep) {
    const ScreenMetrics& m = metrics;
    const Rect zone{1, m.titleHeight + 2, m.width - 2, m.statusTop - 2};
    return {{std::min(zone.x1, wanted.x1), std::min(zone.y1, wanted.y1), std::max(zone.x2, wanted.x2),
             std::max(zone.y2, wanted.y2)},
            keep};
}

// An edge that meets something goes to the middle of the nearest blank that
// holds its frame, nearest to where its layout wants it, but no further into
// a wide blank than two lines; as near to that as keep lets it. The text
// zone ends a blank as a line does.
bool moveEdge(Rect& r, const Rect& wanted, const Bounds& b, const EdgeOf& e, const std::vector<Shown>& shown) {
    if (std::none_of(shown.begin(), shown.end(), [&](const Shown& s) { return meetsAt(r, s, e); })) return false;
    const int outer = b.outer.*e.at, inner = b.inner.*e.at;
    const int lo = std::min(outer, inner), hi = std::max(outer, inner);
    const int from = e.out < 0 ? outer : 0, to = e.out > 0 ? outer : (e.row ? metrics.height : metrics.width) - 1;
    if (from > to) return false;
    const std::vector<bool> clear = clearPlaces(r, e, from, to, shown);
    const int want = wanted.*e.at, reach = 2 * metrics.lineHeight;
    int best = r.*e.at, distance = -1;
    for (int v = from; v <= to;) {
        if (!clear[static_cast<std::size_t>(v - from)]) {
            ++v;
            continue;
        }
        int last = v;
        while (last < to && clear[static_cast<std::size_t>(last + 1 - from)]) ++last;
        const int nearEnd = std::abs(v - want) <= std::abs(last - want) ? v : last;
        const int middle = std::clamp((v + last) / 2, nearEnd - reach, nearEnd + reach);
        if (last >= lo && v <= hi && (distance < 0 || std::abs(middle - want) < distance)) {
            best = std::clamp(middle, std::max(v, lo), std::min(last, hi));
            distance = std::abs(middle - want);
        }
        v = last + 1;
    }
    if (std::getenv("EDGES_DEBUG")) std::fprintf(stderr, "  edge %d%d %d -> %d\n", e.row, e.out, r.*e.at, best); // DBG
    if (best == r.*e.at) return false;
    r.*e.at = best;
    return true;
}

Rect placeEdges(const Rect& wanted, const Rect& keep, const std::vector<Shown>& shown) {
    if (std::getenv("EDGES_DEBUG")) { std::fprintf(stderr, "popup (%d,%d)-(%d,%d)\n", wanted.x1, wanted.y1, wanted.x2, wanted.y2); // DBG
        for (const Shown& s : shown) if (meets(overWholeCaptions(wanted), s)) std::fprintf(stderr, "   meets (%d,%d)-(%d,%d) t%d p%d c%d\n", s.box.x1, s.box.y1, s.box.x2, s.box.y2, s.thickness, s.popup, s.caption); } // DBG
    const Rect overAreas = overWholeCaptions(wanted);
    if (meetings(overAreas, shown, Lines::Loose) == 0) return overAreas;
    const Bounds bounds = boundsFor(wanted, keep);
    Rect r = overAreas;
    // Moving one edge changes what lies along the others.
    for (int round = 0; round < 8; ++round) {
        bool moved = false;
        for (const EdgeOf& e : edges) moved = moveEdge(r, wanted, bounds, e, shown) || moved;
        if (!moved) break;
    }
    return r;
}

Rect shifted(const Rect& r, int dy) { return {r.x1, r.y1 + dy, r.x2, r.y2 + dy}; }

// Whether nothing at all is drawn just beyond r's frame, a drawing's lines
// included: two rows deep above and below, so that nothing stands right
// against the frame, and a unit wide at the sides.
bool blankBeside(const Rect& r) {
    const ScreenMetrics& m = metrics;
    const int top = r.y1 - 3, bottom = r.y2 + 3, left = r.x1 - 2 - m.unit, right = r.x2 + 2 + m.unit;
    if (top < 0 || left < 0 || bottom >= m.height || right >= m.width) return false;
    const int background = screen.state.bkColour;
    const auto blank = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (getpixel(x, y) != background) return false;
        return true;
    };
    return blank(left, top, right, top + 1) && blank(left, bottom - 1, right, bottom) &&
           blank(left, top, r.x1 - 2, bottom) && blank(r.x2 + 2, top, right, bottom);
}

}  // namespace

Rect popupPlace(const Rect& wanted, const Rect& keep) { return placeEdges(wanted, keep, shownNow()); }

Rect popupPlace(const Rect& wanted) {
    const int side = metrics.lineHeight / 2 - 1, line = metrics.lineHeight;
    return popupPlace(wanted, {wanted.x1 + side, wanted.y1 + line, wanted.x2 - side, wanted.y2 - line});
}

Rect holding(const Rect& wanted, int lastLine) {
    const int side = metrics.lineHeight / 2 - 1, line = metrics.lineHeight;
    // The " Back " stands two lines tall, a line above the bottom edge.
    return {wanted.x1 + side, wanted.y1 + line, wanted.x2 - side, lastLine + line / 2 + 3 * line};
}

MessagePlace messagePlace(const Rect& wanted, const Rect& text, bool apart) {
    const std::vector<Shown> shown = shownNow();
    const Rect overAreas = overWholeCaptions(wanted);
    if (meetings(overAreas, shown, Lines::Loose) == 0 && (!apart || blankBeside(overAreas)))
        return {overAreas, wanted.centre()};
    const ScreenMetrics& m = metrics;
    const std::vector<VisibleArea> areas = visibleAreas();
    const auto coversAnArea = [&](const Rect& r) {
        return std::any_of(areas.begin(), areas.end(), [&](const VisibleArea& a) { return widen(r, 1).intersects(a.rect()); });
    };
    // The box at r, its sides reaching out over the areas and the lines they
    // would cut.
    const auto acrossWhole = [&](const Rect& r) {
        Rect w = overWholeCaptions(r);
        const Bounds bounds = boundsFor(w, w);
        for (const EdgeOf& e : edges)
            if (!e.row) moveEdge(w, w, bounds, e, shown);
        return w;
    };
    // Best where nothing at all stands against its frame; then where the
    // lines keep a blank row from it inside too; where the lines lie too
    // close for that, where it covers them whole, the frame against them;
    // last with its sides reaching out over the lines they would cut. A
    // question's box keeps off the areas of its answers while it can.
    struct Level {
        bool blank;
        Lines lines;
        bool overAreas, across;
    };
    const std::vector<Level> levels =
        apart ? std::vector<Level>{{true, Lines::Loose, false, false},
                                   {false, Lines::Strict, false, false},
                                   {false, Lines::Loose, false, false},
                                   {false, Lines::Loose, false, true},
                                   {false, Lines::Loose, true, true}}
              : std::vector<Level>{{true, Lines::Loose, true, false},
                                   {false, Lines::Strict, true, false},
                                   {false, Lines::Loose, true, false},
                                   {false, Lines::Loose, true, true}};
    for (const Level& level : levels) {
        const auto placed = [&](int dy) {
            const Rect r = shifted(wanted, dy);
            return level.across ? acrossWhole(r) : overWholeCaptions(r);
        };
        const auto clear = [&](int dy) {
            const Rect r = shifted(wanted, dy);
            if (r.y1 < m.titleHeight + 2 || r.y2 > m.statusTop - 2) return false;
            const Rect w = placed(dy);
            return (!level.blank || blankBeside(w)) && (level.overAreas || !coversAnArea(w)) &&
                   meetings(w, shown, level.lines) == 0;
        };
        for (int d = 1; d < m.height; ++d)
            for (const int dy : {d, -d}) {
                if (!clear(dy)) continue;
                // On into the middle of the places next to it that are clear
                // too, no further than a line beyond the first.
                const int step = dy > 0 ? 1 : -1;
                int far = dy;
                while (clear(far + step) && std::abs(far - dy) < 2 * m.lineHeight) far += step;
                const int at = dy + (far - dy) / 2;
                return {placed(at), shifted(wanted, at).centre()};
            }
    }
    const Rect r = placeEdges(wanted, text, shown);
    return {r, r.centre()};
}

void noteCaptured(const Panel& panel) {
    std::erase_if(opened, [&](const OpenNote& o) { return o.panel == &panel; });
    opened.push_back({&panel, savedRect(panel), drawingSerial()});
}

void noteFramed(const Panel& panel) {
    for (OpenNote& o : opened)
        if (o.panel == &panel) o.framed = true;
}

void noteClosed(const Panel& panel) {
    const auto o = std::find_if(opened.begin(), opened.end(), [&](const OpenNote& n) { return n.panel == &panel; });
    if (o == opened.end()) return;
    closedAgain.push_back({savedRect(panel), o->serial, drawingSerial()});
    opened.erase(o);
}

void noteSlid(const Panel& panel, int dx, int dy) {
    const auto o = std::find_if(opened.begin(), opened.end(), [&](const OpenNote& n) { return n.panel == &panel; });
    if (o != opened.end()) slides.push_back({o->saved, dx, dy, o->serial});
}

void forgetPanelNotes() {
    opened.clear();
    closedAgain.clear();
    slides.clear();
}
