#include "lessons/cloud_symbols.h"

#include <cmath>

#include "platform/graphics.h"
#include "platform/rect.h"
#include "ui/display.h"

using namespace platform;

namespace {

// An arc of a symbol: centre (in units u from the symbol's origin), angles
// counter-clockwise from 3 o'clock, and a radius of one or two u or R.
enum class Radius { U, TwoU, R };
struct SymbolArc {
    int cx, cy;
    int start, end;
    Radius radius;
};

constexpr SymbolArc stratocumulusArcs[] = {
    {1, -1, 180, 270, Radius::U},  {1, 1, 63, 117, Radius::R},  {2, -2, 243, 297, Radius::R},
    {3, 1, 63, 117, Radius::R},    {4, -2, 243, 297, Radius::R}, {5, 1, 63, 117, Radius::R},
    {6, -2, 243, 297, Radius::R},  {6, 0, 0, 90, Radius::U},
};
// The first five arcs of the stratocumulus band, then a shorter end.
constexpr SymbolArc cirrocumulusArcs[] = {
    {1, -1, 180, 270, Radius::U}, {1, 1, 63, 117, Radius::R},  {2, -2, 243, 297, Radius::R},
    {3, 1, 63, 117, Radius::R},   {4, -2, 243, 297, Radius::R}, {4, 0, 0, 95, Radius::U},
};
constexpr SymbolArc cumulusArcs[] = {
    {2, -2, 108, 245, Radius::R}, {3, -4, 61, 180, Radius::TwoU}, {5, -6, 0, 180, Radius::TwoU},
    {6, -4, 333, 90, Radius::R},  {7, -1, 333, 90, Radius::R},
};
constexpr SymbolArc towercumulusArcs[] = {
    {3, -2, 115, 207, Radius::R}, {4, -5, 134, 207, Radius::R}, {4, -7, 134, 207, Radius::R},
    {4, -9, 134, 207, Radius::R}, {4, -10, 355, 192, Radius::R}, {5, -8, 346, 90, Radius::R},
    {5, -7, 332, 27, Radius::R},  {6, -4, 333, 63, Radius::R},  {7, -1, 5, 63, Radius::R},
    {9, 1, 27, 90, Radius::R},    {2, 1, 115, 155, Radius::R},
};
constexpr SymbolArc cumulonimbusArcs[] = {
    {3, -2, 115, 207, Radius::R}, {4, -5, 134, 207, Radius::R}, {4, -7, 134, 207, Radius::R},
    {4, -9, 134, 207, Radius::R}, {4, -11, 153, 207, Radius::R}, {6, -10, 297, 38, Radius::R},
    {5, -7, 333, 27, Radius::R},  {6, -4, 333, 63, Radius::R},   {7, -1, 5, 63, Radius::R},
    {9, 1, 27, 90, Radius::R},    {2, 1, 115, 155, Radius::R},
};

template <std::size_t N>
void drawArcs(const SymbolArc (&arcs)[N], int x, int y, int u, int r) {
    for (const SymbolArc& a : arcs) {
        int radius = a.radius == Radius::U ? u : a.radius == Radius::TwoU ? 2 * u : r;
        arc(x + a.cx * u, y + a.cy * u, a.start, a.end, radius);
    }
}

// Fills the outlined region around the seed White, up to the LightGray outline.
void fillFrom(int x, int y) {
    setfillstyle(SolidFill, White);
    floodfill(x, y, LightGray);
}

void drawStratus(int x, int y, int u) {
    setcolor(LightGray);
    setlinestyle(SolidLine, 0, NormWidth);
    for (int p = 1; p <= 8; ++p) {
        int left = p * u / 2, right = left + 10 * u;
        const int ly = -(p * u / 4);
        if (p == 2) {
            left += 2 * u;
            right += 2 * u;
        }
        if (p == 5) right += 2 * u;
        if (p == 6) left += 4 * u;
        if (p == 8) {
            left -= u;
            right -= u;
        }
        line(x + left, y + ly, x + right, y + ly);
    }
}

void drawAltostratus(int x, int y, int u) {
    setcolor(LightGray);
    setlinestyle(SolidLine, 0, NormWidth);
    const Point sheet[] = {{0, 0}, {14 * u, 0}, {13 * u, -u}, {19 * u, -2 * u}, {-u, -2 * u}, {0, 0}};
    int points[2 * 6];
    for (int i = 0; i < 6; ++i) {
        points[2 * i] = x + sheet[i].x;
        points[2 * i + 1] = y + sheet[i].y;
    }
    drawpoly(6, points);
    fillFrom(x, y - u);
    const int half = u / 2, threeHalves = 3 * u / 2;
    line(x + u, y - half, x + 4 * u, y - half);
    line(x + 3 * u, y - u, x + 12 * u, y - u);
    line(x + 6 * u, y - threeHalves, x + 10 * u, y - threeHalves);
    line(x + 3 * u, y - 2 * u, x + 11 * u, y - 2 * u);
}

void drawCirrus(int x, int y, int u) {
    setcolor(White);
    setlinestyle(SolidLine, 0, 2);
    arc(x + 7 * u, y - u, 270, 0, u);
    arc(x + 8 * u, y - u, 270, 0, u);
    line(x, y, x + 8 * u, y);
}

}  // namespace

int symbolUnit(int size) {
    const int u = metrics.unit;
    switch (size) {
    case 0: return 2 * u / 3;
    case 1: return u;
    case 2: return u + u / 2;
    case 3: return 2 * u;
    case 4: return 3 * u;
    default: return 4 * u;
    }
}

int symbolRadius(int size) { return nearest(symbolUnit(size) * std::sqrt(5.0)); }

int cloudSymbolWidth(CloudGenus genus, int size) {
    const int u = symbolUnit(size);
    switch (genus) {
    case Stratus: return 4 * u + 11 * u / 2;
    case Stratocumulus:
    case Altocumulus: return 7 * u;
    case Cumulus: return u / 4 + 9 * u;
    case Towercumulus: return 11 * u;
    case Cumulonimbus: return 13 * u;
    case Altostratus: return 19 * u;
    case Cirrus: return 9 * u;
    case Cirrocumulus: return 5 * u;
    case Nimbostratus:
    case Cirrostratus: return 0;  // no drawing
    }
    return 0;
}

void drawCloudSymbol(CloudGenus genus, int x, int y, int size) {
    const int u = symbolUnit(size), r = symbolRadius(size);
    switch (genus) {
    case Stratus: drawStratus(x, y, u); break;
    case Stratocumulus:
    case Altocumulus:
        setcolor(LightGray);
        drawArcs(stratocumulusArcs, x, y, u, r);
        fillFrom(x + u, y - u);
        break;
    case Cirrocumulus:
        setcolor(LightGray);
        drawArcs(cirrocumulusArcs, x, y, u, r);
        fillFrom(x + u, y - u);
        break;
    case Cumulus:
        setcolor(LightGray);
        drawArcs(cumulusArcs, x, y, u, r);
        line(x + u, y, x + 9 * u, y);
        fillFrom(x + 2 * u, y - 2 * u);
        break;
    case Towercumulus:
        setcolor(LightGray);
        drawArcs(towercumulusArcs, x, y, u, r);
        line(x, y, x + 11 * u, y);
        fillFrom(x + 3 * u, y - 2 * u);
        break;
    case Cumulonimbus: {
        setcolor(LightGray);
        drawArcs(cumulonimbusArcs, x, y, u, r);
        const int anvil[] = {x + 2 * u, y - 12 * u, x + 13 * u, y - 12 * u, x + 8 * u, y - 11 * u};
        drawpoly(3, anvil);
        line(x, y, x + 11 * u, y);
        fillFrom(x + 3 * u, y - 2 * u);
        break;
    }
    case Altostratus: drawAltostratus(x, y, u); break;
    case Cirrus: drawCirrus(x, y, u); break;
    case Nimbostratus:
    case Cirrostratus: break;
    }
    textDefaults();
}
