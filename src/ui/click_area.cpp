#include "ui/click_area.h"

#include <algorithm>
#include <array>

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
    std::uint64_t sequence;
};
constexpr std::size_t drawnLimit = 1024;
std::array<DrawnArea, drawnLimit> drawn;
std::size_t drawnCount = 0;
std::uint64_t drawings = 0;

std::uint64_t fingerprint(int x1, int y1, int x2, int y2) {
    std::uint64_t h = 1469598103934665603ull;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, screen.width - 1);
    y2 = std::min(y2, screen.height - 1);
    for (int y = y1; y <= y2; ++y) {
        const std::uint8_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
        for (int x = x1; x <= x2; ++x) h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

// The inside only: a line that ends on an area's edge does not hide it.
std::uint64_t insideFingerprint(int x1, int y1, int x2, int y2) { return fingerprint(x1 + 1, y1 + 1, x2 - 1, y2 - 1); }

bool stillShown(const DrawnArea& d) { return insideFingerprint(d.x1, d.y1, d.x2, d.y2) == d.fingerprint; }

void forget(const ClickArea* area) {
    for (std::size_t i = 0; i < drawnCount; ++i) {
        if (drawn[i].area == area) {
            drawn[i] = drawn[--drawnCount];
            return;
        }
    }
}

void remember(const ClickArea& area) {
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
                                    insideFingerprint(area.x1, area.y1, area.x2, area.y2), ++drawings};
}

}  // namespace

ClickArea::~ClickArea() { forget(this); }

bool hitTest(int x, int y, const ClickArea& area) {
    return area.state != Hidden && area.x1 < x && x < area.x2 && area.y1 < y && y < area.y2;
}

void drawBox(const ClickArea& area, int fill, int textColour, int border) {
    setfillstyle(SolidFill, fill);
    bar(area.x1, area.y1, area.x2, area.y2);
    if (textColour != fill) {
        setcolor(textColour);
        settextjustify(CenterText, CenterText);
        outtextxy((area.x1 + area.x2) / 2, (area.y1 + area.y2) / 2, area.caption);
        settextjustify(LeftText, CenterText);
    }
    if (border != fill) {
        setcolor(border);
        rectangle(area.x1, area.y1, area.x2, area.y2);
    }
    remember(area);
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
    for (const PinkArea& a : areas) a.area = ClickArea{.caption = a.caption, .state = Pink};
}

namespace {
// Sets the rectangle at the pen; true when the caption has a height to draw.
bool placeAtPen(ClickArea& area) {
    int h = textheight(area.caption), w = textwidth(area.caption);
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
    int h = textheight(area.caption), w = textwidth(area.caption);
    area.x1 = cx - w / 2;
    area.x2 = cx + w / 2;
    area.y1 = cy - h;
    area.y2 = cy + h;
    if (h == 0) return;
    drawByState(area);
    penAfter(area, cy);
}

void eraseArea(const ClickArea& area) {
    setfillstyle(SolidFill, Black);
    bar(area.x1, area.y1, area.x2, area.y2);
}

std::vector<VisibleArea> visibleAreas() {
    std::vector<VisibleArea> result;
    for (std::size_t i = 0; i < drawnCount; ++i) {
        const DrawnArea& d = drawn[i];
        // Pixels first: an area whose pixels are gone is not read at all.
        if (!stillShown(d) || d.area->state == Hidden) continue;
        result.push_back(VisibleArea{d.area, d.area->caption, d.area->state, d.x1, d.y1, d.x2, d.y2, d.sequence});
    }
    return result;
}
