#include "support/layout_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "platform/drawing_hooks.h"
#include "platform/graphics.h"
#include "ui/click_area.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

int width() { return screen.width; }
int height() { return screen.height; }
int index(int x, int y) { return y * screen.width + x; }
int xOf(int i) { return i % screen.width; }
int yOf(int i) { return i / screen.width; }
bool onScreen(int x, int y) { return x >= 0 && y >= 0 && x < screen.width && y < screen.height; }
int at(int i) { return screen.pixels[static_cast<std::size_t>(i)]; }
Rect screenRect() { return Rect{0, 0, screen.width - 1, screen.height - 1}; }
std::string screenSize() { return std::to_string(screen.width) + "x" + std::to_string(screen.height); }

std::string str(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
    return s.str();
}

constexpr Rect none{0, 0, -1, -1};

Rect grow(const Rect& r, int x, int y) {
    return r.empty() ? Rect{x, y, x, y}
                     : Rect{std::min(r.x1, x), std::min(r.y1, y), std::max(r.x2, x), std::max(r.y2, y)};
}

Rect widen(const Rect& r, int by) { return Rect{r.x1 - by, r.y1 - by, r.x2 + by, r.y2 + by}; }

const char* colourName(int c) {
    static constexpr const char* names[16] = {
        "Black",   "Blue",       "Green",     "Cyan",     "Red",          "Magenta", "Brown", "LightGray",
        "DarkGray", "LightBlue", "LightGreen", "LightCyan", "LightRed", "LightMagenta", "Yellow", "White"};
    return names[c & 15];
}

std::string colours(const std::set<int>& cs) {
    std::string s;
    for (int c : cs) s += (s.empty() ? "" : "/") + std::string(colourName(c));
    return s;
}

int mostCommon(const std::array<int, 16>& counts) {
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// A text on the screen: its ink, the pixels around it and what they showed.
struct TextRecord {
    DrawnText text;
    std::uint64_t seq = 0;
    Rect box = none;         // ink, also off the screen
    std::vector<int> ink;    // pixel indices
    std::vector<int> halo;   // pixels next to the ink, diagonals too, that are not ink
    std::vector<std::uint8_t> haloBefore;  // what they showed when the text was drawn
    int background = -1;     // the colour most of the halo showed then
    std::uint64_t movedBy = 0;  // the saved block whose put moved it here, or 0
    bool away = false;          // moved away with its saved block; kept to move it again
};

// A box filled with bar or bar3d, and what lay along its edge just before.
struct FillRecord {
    Rect box;
    int colour = 0;
    bool outlined = false;
    std::uint64_t seq = 0;
    // Pairs of pixels across the edge, one on the box's outermost ring and
    // one just outside it, with their colours before the fill.
    std::vector<std::pair<int, int>> edge;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> before;
    bool popup = false;  // a pop-up: a thick box over a block just saved with its edge
    std::vector<VisibleArea> areasBelow;  // the click areas shown when the pop-up opened
};

// A rectangle outlined around something (a picture's frame, an area's
// border), as thick as the line it was drawn with.
struct OutlineRecord {
    Rect box;
    int colour = 0;
    int thickness = NormWidth;
    std::uint64_t seq = 0;
};

// A block of pixels saved with getimage.
struct SavedBlock {
    const Image* image;
    Rect box;
    std::uint64_t seq;
};

enum Part : std::uint8_t { NoPart, TitlePart, NavigationPart, StatusPart };

// The bars' thick frames reach one row beyond their rectangles.
constexpr int frameReach = 1;

}  // namespace

struct LayoutChecker::State {
    std::uint64_t seq = 0;
    std::vector<TextRecord> texts;
    std::vector<FillRecord> fills;
    std::vector<OutlineRecord> outlines;
    std::vector<SavedBlock> saved;
    std::vector<Part> frameRow;             // per row
    std::vector<std::uint8_t> framePixels;  // frame rows as the frame last drew them
    std::vector<std::uint64_t> frameSeq;    // per row: when they were taken
    bool titled = false;
    int background = Black;  // what the screen was cleared to
    int sizedWidth = 0, sizedHeight = 0;

    std::vector<LayoutFinding> findings;
    std::map<std::string, std::size_t> known;  // kind and what -> finding

    // Bounded, like the text log, for screens redrawn without clearing.
    static constexpr std::size_t limit = 4096;
    template <class T>
    static void bound(std::vector<T>& v) {
        if (v.size() >= limit) v.erase(v.begin(), v.begin() + limit / 2);
    }

    // Pixel indices hold for one screen size; a new screen starts afresh.
    void sized() {
        if (sizedWidth == width() && sizedHeight == height() && framePixels.size() == screen.pixels.size()) return;
        sizedWidth = width();
        sizedHeight = height();
        cleared();
    }

    void cleared() {
        texts.clear();
        fills.clear();
        outlines.clear();
        saved.clear();
        frameRow.assign(static_cast<std::size_t>(height()), NoPart);
        framePixels.assign(screen.pixels.size(), 0);
        frameSeq.assign(static_cast<std::size_t>(height()), 0);
        titled = false;
        background = screen.state.bkColour;
    }

    // ---- Following the drawing ---------------------------------------------

    // The halo of a record's ink and the colour most of it shows now.
    static void surround(TextRecord& r) {
        r.halo.clear();
        r.haloBefore.clear();
        if (r.ink.empty()) return;
        Rect b = none;
        for (int i : r.ink) b = grow(b, xOf(i), yOf(i));
        b = widen(b, 1).intersection(screenRect());
        std::vector<std::uint8_t> grid(static_cast<std::size_t>(b.width()) * b.height(), 0);
        auto cell = [&](int x, int y) -> std::uint8_t& {
            return grid[static_cast<std::size_t>(y - b.y1) * b.width() + (x - b.x1)];
        };
        for (int i : r.ink) cell(xOf(i), yOf(i)) = 1;
        std::array<int, 16> counts{};
        for (int i : r.ink)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = xOf(i) + dx, y = yOf(i) + dy;
                    if (!onScreen(x, y) || cell(x, y)) continue;
                    cell(x, y) = 2;
                    r.halo.push_back(index(x, y));
                    r.haloBefore.push_back(static_cast<std::uint8_t>(at(index(x, y))));
                    ++counts[static_cast<std::size_t>(at(index(x, y)))];
                }
        if (!r.halo.empty()) r.background = mostCommon(counts);
    }

    void textDrawn(const DrawnText& t, const TextInk& ink) {
        sized();
        if (ink.box.empty()) return;
        bound(texts);
        TextRecord r{t, ++seq, ink.box, {}, {}, {}, -1, 0, false};
        for (const PixelRun& run : ink.runs)
            for (int x = run.x1; x <= run.x2; ++x) r.ink.push_back(index(x, run.y));
        surround(r);
        texts.push_back(std::move(r));
    }

    void filling(const Rect& box, bool outlined) {
        sized();
        // Erasing to the background makes no box of its own.
        if (!outlined && screen.state.fillColour == background) return;
        bound(fills);
        FillRecord f{box, screen.state.fillColour, outlined, ++seq, {}, {}, false, {}};
        auto pair = [&](int ix, int iy, int ox, int oy) {
            if (!onScreen(ix, iy) || !onScreen(ox, oy)) return;
            f.edge.emplace_back(index(ix, iy), index(ox, oy));
            f.before.emplace_back(at(index(ix, iy)), at(index(ox, oy)));
        };
        for (int x = box.x1; x <= box.x2 && x < width(); ++x) {
            pair(x, box.y1, x, box.y1 - 1);
            pair(x, box.y2, x, box.y2 + 1);
        }
        for (int y = box.y1; y <= box.y2 && y < height(); ++y) {
            pair(box.x1, y, box.x1 - 1, y);
            pair(box.x2, y, box.x2 + 1, y);
        }
        // A pop-up saves what it covers, frame included, then draws itself.
        f.popup = outlined && screen.state.thickness == ThickWidth && !saved.empty() &&
                  saved.back().box == widen(box, 1);
        if (f.popup) f.areasBelow = visibleAreas();
        fills.push_back(std::move(f));
    }

    void outlined(const Rect& box) {
        sized();
        bound(outlines);
        outlines.push_back(OutlineRecord{box, screen.state.colour, screen.state.thickness, ++seq});
    }

    void savedBlock(const Rect& box, const Image& image) {
        sized();
        bound(saved);
        saved.push_back(SavedBlock{&image, box, ++seq});
    }

    // A block put back where it was closes a pop-up: what was drawn over it
    // since is gone. Put elsewhere, it moves the texts it holds.
    void putBlock(const Rect& to, const Image& image) {
        sized();
        auto block = std::find_if(saved.rbegin(), saved.rend(), [&](const SavedBlock& b) { return b.image == &image; });
        const std::uint64_t now = ++seq;
        const auto inside = [&](const Rect& r) { return to.contains(r); };
        const bool known = block != saved.rend(), moving = known && block->box != to;
        // The texts the block holds, where they were when it was saved.
        const auto held = [&](const TextRecord& t) {
            return known && t.seq < block->seq && t.movedBy == 0 && block->box.contains(t.box);
        };
        std::erase_if(texts, [&](const TextRecord& t) {
            if (known && t.movedBy == block->seq) return true;  // the previous frame of a slide
            if (moving && held(t)) return false;
            return inside(t.box) && (!known || t.seq > block->seq || moving);
        });
        std::erase_if(fills, [&](const FillRecord& f) {
            return inside(f.box) && (!known || f.seq > block->seq || moving);
        });
        std::erase_if(outlines, [&](const OutlineRecord& o) {
            return inside(o.box) && (!known || o.seq > block->seq || moving);
        });
        if (!moving) return;
        const int dx = to.x1 - block->box.x1, dy = to.y1 - block->box.y1;
        std::vector<TextRecord> moved;
        for (TextRecord& t : texts) {
            if (!held(t)) continue;
            t.away = true;
            TextRecord m = t;
            m.box = Rect{t.box.x1 + dx, t.box.y1 + dy, t.box.x2 + dx, t.box.y2 + dy};
            m.ink.clear();
            for (int i : t.ink)
                if (onScreen(xOf(i) + dx, yOf(i) + dy)) m.ink.push_back(index(xOf(i) + dx, yOf(i) + dy));
            m.seq = now;
            m.movedBy = block->seq;
            m.away = false;
            surround(m);
            moved.push_back(std::move(m));
        }
        for (TextRecord& m : moved) texts.push_back(std::move(m));
    }

    void frameDrawn(FramePart part) {
        sized();
        const ScreenMetrics& m = metrics;
        int y1 = 0, y2 = -1;
        Part p = NoPart;
        switch (part) {
        case FramePart::TitleBar: y1 = 0, y2 = m.titleHeight + frameReach, p = TitlePart, titled = true; break;
        case FramePart::NavigationBar: y1 = m.navTop - frameReach, y2 = height() - 1, p = NavigationPart; break;
        case FramePart::StatusLine: y1 = m.statusTop, y2 = m.navTop, p = StatusPart; break;
        }
        for (int y = std::max(y1, 0); y <= std::min(y2, height() - 1); ++y) {
            // Rows the status line shares with the navigation bar's frame stay the bar's.
            if (p != StatusPart || frameRow[static_cast<std::size_t>(y)] != NavigationPart)
                frameRow[static_cast<std::size_t>(y)] = p;
            std::copy_n(screen.pixels.begin() + index(0, y), width(), framePixels.begin() + index(0, y));
            frameSeq[static_cast<std::size_t>(y)] = ++seq;
        }
    }

    // ---- Checking the screen as it is --------------------------------------

    std::string title;
    std::string label;
    std::vector<int> owner;  // per pixel: the last text whose ink is there, or -1
    std::vector<bool> replaced;
    std::vector<VisibleArea> areas;
    std::set<std::pair<std::size_t, std::size_t>> meeting;  // texts that touch or cover each other

    void add(const char* kind, const std::string& what) {
        const std::string key = std::string(kind) + "\n" + what;
        auto found = known.find(key);
        if (found != known.end()) {
            LayoutFinding& f = findings[found->second];
            ++f.seen;
            if (std::find(f.alsoOn.begin(), f.alsoOn.end(), title) == f.alsoOn.end() && f.title != title)
                f.alsoOn.push_back(title);
            return;
        }
        known.emplace(key, findings.size());
        findings.push_back(LayoutFinding{title, kind, what, label, 1, {}});
    }

    std::string name(std::size_t t) const { return "\"" + texts[t].text.text + "\" " + str(texts[t].box); }

    void check(const std::string& where) {
        sized();
        label = where;
        title = titled ? currentTitle() : untitledName();
        areas = visibleAreas();
        mapOwners();
        checkTexts();
        checkOutlines();
        checkAreasUnderPopups();
        checkStackedLines();
        checkFrame();
        checkBoxes();
        checkAreas();
    }

    std::string untitledName() const {
        for (const TextRecord& t : texts)
            if (!t.ink.empty()) return "[" + t.text.text + "]";
        return "[blank]";
    }

    void mapOwners() {
        owner.assign(screen.pixels.size(), -1);
        replaced.assign(texts.size(), false);
        // A text drawn again in its place, in any colour, replaces the old one.
        std::map<std::tuple<std::string, int, int, int, int>, std::size_t> last;
        for (std::size_t t = 0; t < texts.size(); ++t) {
            const TextRecord& r = texts[t];
            if (r.away) {
                replaced[t] = true;  // shown elsewhere, if anywhere
                continue;
            }
            auto key = std::make_tuple(r.text.text, r.box.x1, r.box.y1, r.box.x2, r.box.y2);
            auto found = last.find(key);
            if (found != last.end()) replaced[found->second] = true;
            last[key] = t;
            for (int i : r.ink) owner[static_cast<std::size_t>(i)] = static_cast<int>(t);
        }
    }

    // Under a pop-up opened after the text, which hides what it covers.
    bool behindPopup(std::size_t t, int i) const {
        for (const FillRecord& f : fills)
            if (f.popup && f.seq > texts[t].seq && widen(f.box, frameReach).contains(xOf(i), yOf(i))) return true;
        return false;
    }

    // A pixel of a filled surface the text was drawn beside (the box around
    // a caption, the pop-up around that box) is background, not ink; lines
    // are ink, even drawn as thin bars.
    bool onSurface(std::size_t t, int i) const {
        return std::any_of(fills.begin(), fills.end(), [&](const FillRecord& f) {
            return f.seq < texts[t].seq && f.colour == at(i) && f.box.width() >= 3 && f.box.height() >= 3 &&
                   f.box.contains(xOf(i), yOf(i));
        });
    }

    // Ink of another text (as drawn) at pixel i, or -1.
    int otherText(std::size_t t, int i) const {
        const int o = owner[static_cast<std::size_t>(i)];
        if (o < 0 || o == static_cast<int>(t) || at(i) != texts[static_cast<std::size_t>(o)].text.colour) return -1;
        return o;
    }

    // Seen: not replaced, in a colour other than what lies around it, and
    // with some of its ink still showing as drawn.
    bool seen(std::size_t t) const {
        const TextRecord& r = texts[t];
        if (replaced[t] || r.ink.empty() || r.text.colour == r.background) return false;
        return std::any_of(r.ink.begin(), r.ink.end(), [&](int i) {
            return owner[static_cast<std::size_t>(i)] == static_cast<int>(t) && at(i) == r.text.colour;
        });
    }

    void checkTexts() {
        meeting.clear();
        for (std::size_t t = 0; t < texts.size(); ++t) {
            const TextRecord& r = texts[t];
            if (replaced[t]) continue;
            if (!screenRect().contains(r.box) && (r.ink.empty() || seen(t)))
                add(layout::OffScreen, "text " + name(t) + " leaves the " + screenSize() + " screen");
            if (!seen(t)) continue;
            popupEdges(t);
            // Covered: ink that no longer shows in the text's colour.
            Rect lost = none;
            std::set<int> lostColours;
            std::set<std::size_t> byTexts;
            for (int i : r.ink) {
                if (behindPopup(t, i)) continue;
                const int o = otherText(t, i);
                if (o >= 0) {
                    byTexts.insert(static_cast<std::size_t>(o));
                } else if (at(i) != r.text.colour) {
                    lost = grow(lost, xOf(i), yOf(i));
                    lostColours.insert(at(i));
                }
            }
            for (std::size_t o : byTexts) {
                meeting.insert({std::min(t, o), std::max(t, o)});
                add(layout::TextCovered, "text " + name(t) + " is covered by text " + name(o));
            }
            if (!lost.empty())
                add(layout::TextCovered, "text " + name(t) + " is covered at " + str(lost) + " by " + colours(lostColours));
            // Touched: pixels around the ink that show neither the colour it
            // was drawn on nor the screen's own background.
            Rect near = none;
            std::set<int> nearColours;
            std::set<std::size_t> nearTexts;
            for (std::size_t k = 0; k < r.halo.size(); ++k) {
                const int i = r.halo[k], c = at(i);
                if (c == r.background || c == background || behindPopup(t, i)) continue;
                if (c == r.haloBefore[k] && onSurface(t, i)) continue;
                const int o = otherText(t, i);
                if (o >= 0) {
                    if (seen(static_cast<std::size_t>(o))) nearTexts.insert(static_cast<std::size_t>(o));
                    continue;
                }
                near = grow(near, xOf(i), yOf(i));
                nearColours.insert(c);
            }
            // Ink that covers a text touches it too: told once, as covering.
            const bool toldAsCovering = std::includes(lostColours.begin(), lostColours.end(), nearColours.begin(),
                                                      nearColours.end());
            if (!near.empty() && !toldAsCovering)
                add(layout::TextTouches, "text " + name(t) + " on " + colourName(r.background) + " touches " +
                                             colours(nearColours) + " ink at " + str(near));
            for (std::size_t o : nearTexts) {
                const auto pair = std::make_pair(std::min(t, o), std::max(t, o));
                if (meeting.insert(pair).second)
                    add(layout::TextTouches, "text " + name(pair.first) + " touches text " + name(pair.second));
            }
        }
    }

    // A pop-up hides what it covers whole. Its frame must not run through a
    // line of text, a caption or a frame drawn around something, leaving a
    // part of it showing beyond its edge, nor lie against one it leaves
    // whole: between the frame and what shows beside it lies a blank row or
    // column. ink: the pixels of what it is, as drawn; shows: whether one of
    // them still shows as drawn.
    template <class Shows>
    void againstPopups(std::uint64_t drawn, const std::vector<int>& ink, Shows&& shows, const std::string& what) {
        for (const FillRecord& f : fills) {
            if (!f.popup || f.seq < drawn) continue;
            const Rect p = widen(f.box, frameReach), beside = widen(p, 1);
            // Which edges it meets: crossed by what shows, or lain against.
            bool top = false, bottom = false, left = false, right = false, under = false, showing = false;
            for (int i : ink) {
                const int x = xOf(i), y = yOf(i);
                if (p.contains(x, y)) {
                    under = true;
                } else if (shows(i)) {
                    showing = true;
                    if (!beside.contains(x, y)) continue;
                    top = top || y < p.y1;
                    bottom = bottom || y > p.y2;
                    left = left || x < p.x1;
                    right = right || x > p.x2;
                }
            }
            if (under && showing) {
                // Cut: ink shows beyond the edges it runs across.
                for (int i : ink) {
                    const int x = xOf(i), y = yOf(i);
                    if (p.contains(x, y) || !shows(i)) continue;
                    const bool across = x >= p.x1 && x <= p.x2, along = y >= p.y1 && y <= p.y2;
                    top = top || (across && y < p.y1);
                    bottom = bottom || (across && y > p.y2);
                    left = left || (along && x < p.x1);
                    right = right || (along && x > p.x2);
                }
            }
            if (!showing || (!under && !(top || bottom || left || right))) continue;
            std::string edges;
            for (const auto& [meets, edgeName] : {std::pair{top, "top"}, {bottom, "bottom"}, {left, "left"}, {right, "right"}})
                if (meets) edges += (edges.empty() ? "" : " and ") + std::string(edgeName);
            if (edges.empty()) edges = "a corner";
            if (under)
                add(layout::CutByPopup, what + " is cut by the " + edges + " edge of the pop-up " + str(f.box));
            else
                add(layout::AgainstPopup, what + " lies against the " + edges + " edge of the pop-up " + str(f.box));
        }
    }

    void popupEdges(std::size_t t) {
        const TextRecord& r = texts[t];
        againstPopups(r.seq, r.ink, [&](int i) { return owner[static_cast<std::size_t>(i)] == static_cast<int>(t) &&
                                                        at(i) == r.text.colour; },
                      "text " + name(t));
    }

    // The pixels of an outline, as thick as it was drawn.
    static std::vector<int> outlinePixels(const OutlineRecord& o) {
        std::vector<int> px;
        const int reach = o.thickness / 2;
        for (int k = -reach; k <= reach; ++k) {
            const Rect r{o.box.x1 - k, o.box.y1 - k, o.box.x2 + k, o.box.y2 + k};
            for (int x = r.x1; x <= r.x2; ++x)
                for (const int y : {r.y1, r.y2})
                    if (onScreen(x, y)) px.push_back(index(x, y));
            for (int y = r.y1 + 1; y < r.y2; ++y)
                for (const int x : {r.x1, r.x2})
                    if (onScreen(x, y)) px.push_back(index(x, y));
        }
        return px;
    }

    // A click area whose caption the pop-up covers, but not all of its box:
    // a slice of the box left showing beside the pop-up, a control half
    // there. (One whose caption shows whole reads as lying under it.)
    void checkAreasUnderPopups() {
        for (const FillRecord& f : fills) {
            if (!f.popup) continue;
            const Rect p = widen(f.box, frameReach);
            for (const VisibleArea& a : f.areasBelow) {
                const Rect box{a.x1, a.y1, a.x2, a.y2};
                if (a.ink.empty() || !p.contains(a.ink) || p.contains(box)) continue;
                const int fill = a.state == Pink ? LightMagenta : LightGray;
                Rect showing = none;
                for (int y = std::max(box.y1, 0); y <= std::min(box.y2, height() - 1); ++y)
                    for (int x = std::max(box.x1, 0); x <= std::min(box.x2, width() - 1); ++x)
                        if (!p.contains(x, y) && at(index(x, y)) == fill) showing = grow(showing, x, y);
                if (!showing.empty())
                    add(layout::CutByPopup, "area \"" + a.caption + "\" " + str(box) + " shows a slice beside the pop-up " +
                                                str(f.box) + " over its caption, at " + str(showing));
            }
        }
    }

    // A pop-up's edge may cross the sides of a frame drawn round something,
    // as it crosses any line of a drawing, but not run along one: against it,
    // on it or just over it, within half a line, where the two frames read
    // as one; nor leave its far side showing within half a line, a stray
    // line under the pop-up; nor cover all that the frame surrounds and leave
    // the frame, empty. A frame the pop-up covers whole is not seen.
    void checkOutlines() {
        const int near = metrics.lineHeight / 2;
        for (const OutlineRecord& o : outlines) {
            // Too small to frame anything: the strokes of a drawing.
            if (o.box.width() < 4 || o.box.height() < 4) continue;
            const std::vector<int> px = outlinePixels(o);
            for (const FillRecord& f : fills) {
                if (!f.popup || f.seq < o.seq) continue;
                const Rect p = widen(f.box, frameReach);
                const bool shows = std::any_of(px.begin(), px.end(), [&](int i) {
                    return !p.contains(xOf(i), yOf(i)) && at(i) == o.colour;
                });
                if (!shows) continue;
                // The frame's two sides parallel to an edge whose frame's
                // outer line is at e, the pop-up lying towards inward: each
                // at s, running over lo .. hi, against the edge's from .. to.
                const auto along = [&](int s1, int s2, int lo, int hi, int e, int inward, int from, int to) {
                    if (std::max(lo, from) > std::min(hi, to)) return false;
                    const int d1 = (s1 - e) * inward, d2 = (s2 - e) * inward;  // rows in from the outer line
                    const auto runsAlong = [&](int d) { return d >= -1 && d <= 2 + near; };
                    const auto strayBeyond = [&](int d, int other) { return d < -1 && d >= -1 - near && other > 2; };
                    return runsAlong(d1) || runsAlong(d2) || strayBeyond(d1, d2) || strayBeyond(d2, d1);
                };
                std::string edges;
                const auto edge = [&](bool meets, const char* name) {
                    if (meets) edges += (edges.empty() ? "" : " and ") + std::string(name);
                };
                const Rect& b = o.box;
                edge(along(b.y1, b.y2, b.x1, b.x2, p.y1, 1, p.x1, p.x2), "top");
                edge(along(b.y1, b.y2, b.x1, b.x2, p.y2, -1, p.x1, p.x2), "bottom");
                edge(along(b.x1, b.x2, b.y1, b.y2, p.x1, 1, p.y1, p.y2), "left");
                edge(along(b.x1, b.x2, b.y1, b.y2, p.x2, -1, p.y1, p.y2), "right");
                if (!edges.empty())
                    add(layout::AgainstPopup, std::string("the ") + colourName(o.colour) + " frame " + str(o.box) +
                                                  " runs along the " + edges + " edge of the pop-up " + str(f.box));
                // What it surrounds all under the pop-up, the frame left round nothing.
                bool holds = false, allUnder = true;
                for (const TextRecord& t : texts) {
                    if (t.away || t.ink.empty() || t.seq > f.seq || !o.box.contains(t.box)) continue;
                    holds = true;
                    allUnder = allUnder && p.contains(t.box);
                }
                if (holds && allUnder)
                    add(layout::AgainstPopup, std::string("the ") + colourName(o.colour) + " frame " + str(o.box) +
                                                  " is left round nothing by the pop-up " + str(f.box));
            }
        }
    }

    // Two lines one above the other need blank rows between their ink: one
    // for every eight rows of the smaller one's ink, at least one.
    void checkStackedLines() {
        std::vector<std::size_t> shown;
        for (std::size_t t = 0; t < texts.size(); ++t)
            if (seen(t)) shown.push_back(t);
        for (std::size_t a : shown)
            for (std::size_t b : shown) {
                const TextRecord &upper = texts[a], &lower = texts[b];
                if (a == b || upper.background != lower.background) continue;
                if (meeting.count({std::min(a, b), std::max(a, b)})) continue;  // told already
                // The lower line starts below the upper one's top half.
                if (!(upper.box.y1 < lower.box.y1 && upper.box.y2 < lower.box.y2)) continue;
                if (upper.box.y2 >= lower.box.y1 + (lower.box.height() + 1) / 2) continue;
                const int x1 = std::max(upper.box.x1, lower.box.x1), x2 = std::min(upper.box.x2, lower.box.x2);
                if (x1 > x2) continue;
                // Rows strictly between the lowest ink of the upper line and
                // the highest of the lower one, over the columns they share.
                int bottom = -1, top = height();
                for (int i : upper.ink)
                    if (xOf(i) >= x1 && xOf(i) <= x2) bottom = std::max(bottom, yOf(i));
                for (int i : lower.ink)
                    if (xOf(i) >= x1 && xOf(i) <= x2) top = std::min(top, yOf(i));
                const int needed = std::max(1, (std::min(upper.box.height(), lower.box.height()) + 4) / 8);
                const int gap = std::max(top - bottom - 1, 0);
                if (bottom < 0 || top == height() || gap >= needed) continue;
                add(layout::LinesTooClose, "text " + name(a) + " and text " + name(b) + " below it have " +
                                               std::to_string(gap) + " blank rows between them, not " +
                                               std::to_string(needed));
            }
    }

    void checkFrame() {
        struct Intrusion {
            Rect where = none;
            int pixels = 0;
            std::set<std::size_t> texts;
        };
        std::array<Intrusion, 4> parts;
        // Buttons of the bar redrawn since (turned Pink, say) are the bar's own.
        std::vector<Rect> buttons;
        for (const VisibleArea& a : areas)
            for (const ClickArea* b :
                 {&helpButton, &quitButton, &previousButton, &backButton, &nextButton, &metarTodayButton})
                if (a.area == b) buttons.push_back(Rect{a.x1, a.y1, a.x2, a.y2});
        for (int y = 0; y < height(); ++y) {
            const Part p = frameRow[static_cast<std::size_t>(y)];
            if (p == NoPart) continue;
            for (int x = 0; x < width(); ++x) {
                const int i = index(x, y);
                if (at(i) == framePixels[static_cast<std::size_t>(i)]) continue;
                if (p == NavigationPart &&
                    std::any_of(buttons.begin(), buttons.end(), [&](const Rect& b) { return b.contains(x, y); }))
                    continue;
                Intrusion& s = parts[p];
                s.where = grow(s.where, x, y);
                ++s.pixels;
                // Texts drawn there since, as they show.
                const int o = owner[static_cast<std::size_t>(i)];
                if (o >= 0 && texts[static_cast<std::size_t>(o)].seq > frameSeq[static_cast<std::size_t>(y)] &&
                    at(i) == texts[static_cast<std::size_t>(o)].text.colour)
                    s.texts.insert(static_cast<std::size_t>(o));
            }
        }
        const char* kinds[4] = {nullptr, layout::InTitleBar, layout::InNavigationBar, layout::InStatusLine};
        for (int p = TitlePart; p <= StatusPart; ++p) {
            const Intrusion& s = parts[static_cast<std::size_t>(p)];
            if (s.pixels == 0) continue;
            std::string what = std::to_string(s.pixels) + " pixels of other ink at " + str(s.where);
            for (std::size_t t : s.texts) what += ", text " + name(t);
            add(kinds[p], what);
        }
    }

    // An edge under a later box, or under the thick frame of a later pop-up,
    // is not seen.
    bool underLaterFill(std::size_t f, int i) const {
        for (std::size_t g = f + 1; g < fills.size(); ++g)
            if (widen(fills[g].box, fills[g].outlined ? 2 : 0).contains(xOf(i), yOf(i))) return true;
        return false;
    }

    bool isAreaBox(const Rect& r) const {
        return std::any_of(areas.begin(), areas.end(),
                           [&](const VisibleArea& a) { return Rect{a.x1, a.y1, a.x2, a.y2} == r; });
    }

    void checkBoxes() {
        const ScreenMetrics& m = metrics;
        for (std::size_t f = 0; f < fills.size(); ++f) {
            const FillRecord& fill = fills[f];
            // A picture's box: a plain fill, larger than any caption's box.
            if (fill.outlined || fill.box.height() < 4 * m.lineHeight || fill.box.width() < 8 * m.lineHeight ||
                isAreaBox(fill.box))
                continue;
            int kept = 0, all = 0;
            const Rect shown = fill.box.intersection(screenRect());
            for (int y = shown.y1; y <= shown.y2; y += 4)
                for (int x = shown.x1; x <= shown.x2; x += 4, ++all) kept += at(index(x, y)) == fill.colour;
            if (all == 0 || 4 * kept < all) continue;  // gone, or drawn over by another picture
            // A part of a picture (the ground under its sky) is no box of its own.
            if (std::any_of(fills.begin(), fills.begin() + static_cast<std::ptrdiff_t>(f), [&](const FillRecord& g) {
                    return !g.outlined && g.box != fill.box && g.box.contains(fill.box);
                }))
                continue;
            Rect where = none;
            std::set<int> cs;
            for (std::size_t e = 0; e < fill.edge.size(); ++e) {
                const auto [in, out] = fill.edge[e];
                const int c = at(in);
                if (c == fill.colour || at(out) != c || at(out) == fill.before[e].second) continue;
                if (owner[static_cast<std::size_t>(in)] >= 0 || owner[static_cast<std::size_t>(out)] >= 0) continue;
                if (underLaterFill(f, in) || underLaterFill(f, out)) continue;
                where = grow(where, xOf(out), yOf(out));
                cs.insert(c);
            }
            if (!where.empty())
                add(layout::LeavesBox, "a " + colours(cs) + " drawing crosses the edge of the " +
                                           colourName(fill.colour) + " box " + str(fill.box) + " at " + str(where));
        }
        // An area's box drawn over a drawing that goes on outside it.
        for (const VisibleArea& a : areas) {
            const Rect r{a.x1, a.y1, a.x2, a.y2};
            std::size_t f = fills.size();
            while (f > 0 && fills[f - 1].box != r) --f;
            if (f == 0) continue;
            const FillRecord& fill = fills[f - 1];
            std::array<int, 16> counts{};
            for (const auto& b : fill.before) ++counts[b.second];
            const int around = mostCommon(counts);
            Rect where = none;
            std::set<int> cs;
            for (std::size_t e = 0; e < fill.edge.size(); ++e) {
                const auto [in, out] = fill.edge[e];
                const auto [inBefore, outBefore] = fill.before[e];
                if (inBefore != outBefore || outBefore == around || outBefore == background || at(out) != outBefore)
                    continue;
                if (owner[static_cast<std::size_t>(out)] >= 0 || underLaterFill(f - 1, out)) continue;
                // Boxes against boxes are for the overlap of areas.
                if (std::any_of(areas.begin(), areas.end(), [&](const VisibleArea& o) {
                        return o.area != a.area && Rect{o.x1, o.y1, o.x2, o.y2}.contains(xOf(out), yOf(out));
                    }))
                    continue;
                where = grow(where, xOf(out), yOf(out));
                cs.insert(outBefore);
            }
            if (!where.empty())
                add(layout::CutsDrawing, "area \"" + a.caption + "\" " + str(r) + " is drawn over a " + colours(cs) +
                                             " drawing that goes on outside it at " + str(where));
        }
    }

    void checkAreas() {
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const VisibleArea& a = areas[i];
            const Rect r{a.x1, a.y1, a.x2, a.y2};
            if (!screenRect().contains(r))
                add(layout::OffScreen, "area \"" + a.caption + "\" " + str(r) + " leaves the " + screenSize() + " screen");
            for (std::size_t j = 0; j < areas.size(); ++j) {
                const VisibleArea& b = areas[j];
                // Told once, the upper (then left) one first.
                if (std::make_tuple(b.y1, b.x1, j) <= std::make_tuple(a.y1, a.x1, i)) continue;
                // Hit tests are strict: areas that share only an edge do not overlap.
                if (a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2)
                    add(layout::AreasOverlap, "area \"" + a.caption + "\" " + str(r) + " overlaps area \"" + b.caption +
                                                  "\" " + str(Rect{b.x1, b.y1, b.x2, b.y2}));
            }
        }
    }
};

LayoutChecker::LayoutChecker() : state_(std::make_unique<State>()) {
    if (drawingHooks.cleared || drawingHooks.filling || drawingHooks.outlined || drawingHooks.textDrawn || frameDrawn)
        throw std::logic_error("another layout checker is listening");
    State* s = state_.get();
    drawingHooks.cleared = [s] { s->cleared(); };
    drawingHooks.filling = [s](const Rect& r, bool outlined) { s->filling(r, outlined); };
    drawingHooks.textDrawn = [s](const DrawnText& t, const TextInk& ink) { s->textDrawn(t, ink); };
    drawingHooks.outlined = [s](const Rect& r) { s->outlined(r); };
    drawingHooks.saved = [s](const Rect& r, const Image& image) { s->savedBlock(r, image); };
    drawingHooks.put = [s](const Rect& r, const Image& image) { s->putBlock(r, image); };
    frameDrawn = [s](FramePart p) { s->frameDrawn(p); };
}

LayoutChecker::~LayoutChecker() {
    drawingHooks = DrawingHooks{};
    frameDrawn = nullptr;
}

void LayoutChecker::check(const std::string& label) { state_->check(label); }

const std::vector<LayoutFinding>& LayoutChecker::findings() const { return state_->findings; }

std::string describe(const LayoutFinding& f, int width, int height) {
    std::ostringstream s;
    s << width << "x" << height << " \"" << f.title << "\" " << f.kind << ": " << f.what << " (" << f.firstSeen;
    if (!f.alsoOn.empty()) s << "; also on " << f.alsoOn.size() << " other screens";
    s << ")";
    return s.str();
}
