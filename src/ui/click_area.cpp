#include "ui/click_area.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/graphics.h"
#include "ui/display.h"

using namespace platform;

namespace {

// Areas drawn, with a fingerprint of their pixels just after drawing. A plain
// array of trivially destructible entries, so that global areas destroyed at
// exit can still remove themselves.
struct DrawnArea {
    const ClickArea* area;
    int x1, y1, x2, y2;
    std::uint64_t fingerprint;
    std::uint64_t sample;  // a few pixels of its inside, to tell a covered area at a glance
    std::uint64_t sequence;
    Rect ink;  // the box of its caption's ink; empty when it has none
    bool framed;  // drawn with a border of its own colour
    // Whether the pixels matched the fingerprint when last looked at, and
    // the screen's generation then: every drawing bumps the generation, so
    // until it moves on the answer stands.
    std::uint64_t checkedGeneration;
    bool shown;
};
constexpr std::size_t drawnLimit = 1024;
std::array<DrawnArea, drawnLimit> drawn;
std::size_t drawnCount = 0;
std::uint64_t drawings = 0;

// Four independent lanes of eight bytes, so that the multiplies overlap;
// each step is a bijection of the lane, so a change within one word always
// changes the result.
std::uint64_t fingerprint(int x1, int y1, int x2, int y2) {
    constexpr std::uint64_t prime = 0x9E3779B97F4A7C15ull;
    auto mix = [](std::uint64_t h, std::uint64_t w) { return std::rotl((h ^ w) * prime, 29); };
    std::uint64_t lane[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                             0x082EFA98EC4E6C89ull};
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, screen.width - 1);
    y2 = std::min(y2, screen.height - 1);
    if (x1 > x2 || y1 > y2) return lane[0];
    const std::size_t n = static_cast<std::size_t>(x2 - x1 + 1);
    for (int y = y1; y <= y2; ++y) {
        const std::uint8_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * screen.width + x1;
        std::size_t i = 0;
        for (; i + 32 <= n; i += 32)
            for (int k = 0; k < 4; ++k) {
                std::uint64_t w;
                std::memcpy(&w, row + i + 8 * k, 8);
                lane[k] = mix(lane[k], w);
            }
        for (int k = 0; i + 8 <= n; i += 8, ++k) {
            std::uint64_t w;
            std::memcpy(&w, row + i, 8);
            lane[k] = mix(lane[k], w);
        }
        // The last bytes of the row, with their count so that rows of other
        // widths do not run together.
        std::uint64_t tail = n - i;
        for (int b = 0; i < n; ++i, ++b) tail |= std::uint64_t{row[i]} << (8 * b + 8);
        lane[3] = mix(lane[3], tail);
    }
    return mix(mix(mix(lane[0], lane[1]), lane[2]), lane[3]);
}

// The inside only: a line that ends on an area's edge does not hide it.
std::uint64_t insideFingerprint(int x1, int y1, int x2, int y2) { return fingerprint(x1 + 1, y1 + 1, x2 - 1, y2 - 1); }

// Up to eight pixels from the left of the inside's middle row, where a
// caption's leading blank shows the fill: most areas that something else
// covers differ there already. Off the screen: none.
std::uint64_t insideSample(int x1, int y1, int x2, int y2) {
    const int y = (y1 + y2) / 2, from = std::max(x1 + 1, 0), to = std::min({x2 - 1, from + 7, screen.width - 1});
    std::uint64_t sample = 0;
    if (y < 0 || y >= screen.height) return sample;
    const std::uint8_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
    for (int x = from; x <= to; ++x) sample = sample << 8 | row[x];
    return sample;
}

bool stillShown(DrawnArea& d) {
    if (d.checkedGeneration != screen.generation) {
        d.shown = insideSample(d.x1, d.y1, d.x2, d.y2) == d.sample &&
                  insideFingerprint(d.x1, d.y1, d.x2, d.y2) == d.fingerprint;
        d.checkedGeneration = screen.generation;
    }
    return d.shown;
}

void forget(const ClickArea* area) {
    for (std::size_t i = 0; i < drawnCount; ++i) {
        if (drawn[i].area == area) {
            drawn[i] = drawn[--drawnCount];
            return;
        }
    }
}

void remember(const ClickArea& area, const Rect& ink, bool framed) {
    forget(&area);
    // An area with no inside can never be hit, so it is never offered.
    if (area.x2 - area.x1 < 2 || area.y2 - area.y1 < 2) return;
    if (drawnCount == drawnLimit) {
        // Make room by dropping what the screen no longer shows.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < drawnCount; ++i)
            if (stillShown(drawn[i])) drawn[kept++] = drawn[i];
        drawnCount = kept;
        if (drawnCount == drawnLimit) {
            std::move(drawn.begin() + 1, drawn.end(), drawn.begin());
            --drawnCount;
        }
    }
    drawn[drawnCount++] = DrawnArea{&area, area.x1, area.y1, area.x2, area.y2,
                                    insideFingerprint(area.x1, area.y1, area.x2, area.y2),
                                    insideSample(area.x1, area.y1, area.x2, area.y2), ++drawings,
                                    ink, framed, screen.generation, true};
}

}  // namespace

ClickArea::~ClickArea() { forget(this); }

bool hitTest(int x, int y, const ClickArea& area) {
    return area.state != Hidden && area.x1 < x && x < area.x2 && area.y1 < y && y < area.y2;
}

namespace {
// The y a caption is centred on: the box's middle. The bitmap font's cell
// centred on y has its capitals in its top seven rows, above their middle;
// so where a box of an even number of rows has two middle rows, its caption
// takes the lower one, and in a box just tall enough for the cell the ink
// keeps a row clear of both edges. The stroked fonts centre their capitals
// on y and take the upper one.
int captionMiddle(const ClickArea& area) {
    const int roundUp = gettextsettings().font == DefaultFont ? 1 : 0;
    return (area.y1 + area.y2 + roundUp) / 2;
}
}  // namespace

void drawBox(const ClickArea& area, int fill, int textColour, int border) {
    setfillstyle(SolidFill, fill);
    bar(area.x1, area.y1, area.x2, area.y2);
    Rect ink{0, 0, -1, -1};
    if (textColour != fill) {
        setcolor(textColour);
        settextjustify(CenterText, CenterText);
        const int cx = (area.x1 + area.x2) / 2, cy = captionMiddle(area);
        outtextxy(cx, cy, area.caption);
        ink = textbounds(cx, cy, area.caption);
        settextjustify(LeftText, CenterText);
    }
    const bool framed = border != fill;
    if (framed) {
        setcolor(border);
        rectangle(area.x1, area.y1, area.x2, area.y2);
    }
    remember(area, ink, framed);
}

void drawByState(const ClickArea& area) {
    switch (area.state) {
    case Hidden: break;
    case Grey: drawBox(area, LightGray, DarkGray, LightGray); break;
    case Pink: drawBox(area, LightMagenta, White, LightMagenta); break;
    }
}

void markVisited(ClickArea& area) {
    area.state = Grey;
    drawByState(area);
}

bool allVisited(std::initializer_list<const ClickArea*> areas) {
    return std::all_of(areas.begin(), areas.end(), [](const ClickArea* a) { return a->state == Grey; });
}

void setUpPink(std::initializer_list<PinkArea> areas) {
    for (const PinkArea& a : areas) {
        a.area = ClickArea{.caption = a.caption, .state = Pink};
        keepForTheRun(a.area);
    }
}

namespace {
std::vector<ClickArea*> kept;
}  // namespace

void keepForTheRun(ClickArea& area) {
    if (std::find(kept.begin(), kept.end(), &area) == kept.end()) kept.push_back(&area);
}

const std::vector<ClickArea*>& runLongAreas() { return kept; }

void forgetRunLongAreas() { kept.clear(); }

namespace {
// How far a caption's box reaches above and below the pen's line: its text
// height. Stroked text already follows the rows of a short screen; the
// default font keeps its size, so its boxes follow the rows themselves.
int boxReach(const std::string& caption) {
    const int h = textheight(caption);
    return gettextsettings().font == DefaultFont ? rowScaled(h) : h;
}

// Sets the rectangle at the pen; true when the caption has a height to draw.
bool placeAtPen(ClickArea& area) {
    int h = boxReach(area.caption), w = textwidth(area.caption);
    int px = getx(), py = gety();
    area.x1 = px;
    area.x2 = px + w;
    area.y1 = py - h;
    area.y2 = py + h;
    return h != 0;
}
void penAfter(const ClickArea& area, int y) { moveto(area.x2 + metrics.unit, y); }
}  // namespace

void placeBox(ClickArea& area, int fill, int textColour, int border) {
    int py = gety();
    if (!placeAtPen(area)) return;
    drawBox(area, fill, textColour, border);
    penAfter(area, py);
}

void placeArea(ClickArea& area) {
    int py = gety();
    if (!placeAtPen(area)) return;
    drawByState(area);
    penAfter(area, py);
}

void placeCentred(ClickArea& area, int cx, int cy) {
    int h = boxReach(area.caption), w = textwidth(area.caption);
    area.x1 = cx - w / 2;
    area.x2 = cx + w / 2;
    area.y1 = cy - h;
    area.y2 = cy + h;
    if (h == 0) return;
    drawByState(area);
    penAfter(area, cy);
}

int insetInCaption() { return std::max(std::min(metrics.unit, textwidth(" ") - 2), 0); }

void eraseArea(const ClickArea& area) {
    setfillstyle(SolidFill, Black);
    bar(area.x1, area.y1, area.x2, area.y2);
}

void forgetDrawnAreas() {
    drawnCount = 0;
    drawings = 0;
}

std::vector<VisibleArea> visibleAreas() {
    std::vector<VisibleArea> result;
    for (std::size_t i = 0; i < drawnCount; ++i) {
        DrawnArea& d = drawn[i];
        // A record that is gone has removed itself, so its state can be read
        // first, and a Hidden area's pixels are never looked at.
        if (d.area->state == Hidden || !stillShown(d)) continue;
        result.push_back(VisibleArea{d.area, d.area->caption, d.area->state, d.x1, d.y1, d.x2, d.y2, d.sequence,
                                     d.ink, d.framed});
    }
    return result;
}
