#include "lessons/cloud_symbols.h"

#include <cmath>
#include <numbers>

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

// A symbol's units across and upwards, and the radius R of each.
struct Units {
    int x, y, rx, ry;
};

// Where an arc's end lands, to the nearest pixel.
Point arcEnd(int cx, int cy, int angle, int rx, int ry) {
    const double a = angle * std::numbers::pi / 180;
    return {cx + nearest(rx * std::cos(a)), cy - nearest(ry * std::sin(a))};
}

// The arcs meet end to end and close the outline that the fill stays in.
// Squashed to a short screen's rows, an ellipse's pixels can stop short of
// its neighbour's; the ends themselves are drawn too, so that the arcs still
// join.
template <std::size_t N>
void drawArcs(const SymbolArc (&arcs)[N], int x, int y, Units u) {
    for (const SymbolArc& a : arcs) {
        const int k = a.radius == Radius::TwoU ? 2 : 1;
        const bool unit = a.radius != Radius::R;
        const int cx = x + a.cx * u.x, cy = y + a.cy * u.y;
        const int rx = unit ? k * u.x : u.rx, ry = unit ? k * u.y : u.ry;
        ellipse(cx, cy, a.start, a.end, rx, ry);
        if (rx == ry) continue;
        for (const int angle : {a.start, a.end}) {
            const Point end = arcEnd(cx, cy, angle, rx, ry);
            putpixel(end.x, end.y, getcolor());
        }
    }
}

// Fills the outlined region around the seed White, up to the LightGray outline.
void fillFrom(int x, int y) {
    setfillstyle(SolidFill, White);
    floodfill(x, y, LightGray);
}

// The row halfway down the band of a stratocumulus or cirrocumulus at its
// first crest (x + u), which runs from the top of the arc centred v below the
// base line down to the base line. A seed u above the base would lie on the
// crest itself once a short screen's rows bring the band down to three rows.
int bandMiddle(int y, Units u) { return y - (u.ry - u.y) / 2; }

void drawStratus(int x, int y, Units units) {
    const int u = units.x;
    setcolor(LightGray);
    setlinestyle(SolidLine, 0, NormWidth);
    for (int p = 1; p <= 8; ++p) {
        int left = p * u / 2, right = left + 10 * u;
        const int ly = -(p * units.y / 4);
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

void drawAltostratus(int x, int y, Units units) {
    const int u = units.x, v = units.y;
    setcolor(LightGray);
    setlinestyle(SolidLine, 0, NormWidth);
    const Point sheet[] = {{0, 0}, {14 * u, 0}, {13 * u, -v}, {19 * u, -2 * v}, {-u, -2 * v}, {0, 0}};
    int points[2 * 6];
    for (int i = 0; i < 6; ++i) {
        points[2 * i] = x + sheet[i].x;
        points[2 * i + 1] = y + sheet[i].y;
    }
    drawpoly(6, points);
    fillFrom(x, y - v);
    const int half = v / 2, threeHalves = 3 * v / 2;
    line(x + u, y - half, x + 4 * u, y - half);
    line(x + 3 * u, y - v, x + 12 * u, y - v);
    line(x + 6 * u, y - threeHalves, x + 10 * u, y - threeHalves);
    line(x + 3 * u, y - 2 * v, x + 11 * u, y - 2 * v);
}

void drawCirrus(int x, int y, Units units) {
    const int u = units.x, v = units.y;
    setcolor(White);
    setlinestyle(SolidLine, 0, 2);
    ellipse(x + 7 * u, y - v, 270, 0, u, v);
    ellipse(x + 8 * u, y - v, 270, 0, u, v);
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

int symbolUnitY(int size) { return rowScaled(symbolUnit(size)); }

int symbolRadius(int size) { return nearest(symbolUnit(size) * std::sqrt(5.0)); }
int symbolRadiusY(int size) { return nearest(symbolUnitY(size) * std::sqrt(5.0)); }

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
    const Units units{symbolUnit(size), symbolUnitY(size), symbolRadius(size), symbolRadiusY(size)};
    const int u = units.x, v = units.y;
    switch (genus) {
    case Stratus: drawStratus(x, y, units); break;
    case Stratocumulus:
    case Altocumulus:
        setcolor(LightGray);
        drawArcs(stratocumulusArcs, x, y, units);
        fillFrom(x + u, bandMiddle(y, units));
        break;
    case Cirrocumulus:
        setcolor(LightGray);
        drawArcs(cirrocumulusArcs, x, y, units);
        fillFrom(x + u, bandMiddle(y, units));
        break;
    case Cumulus:
        setcolor(LightGray);
        drawArcs(cumulusArcs, x, y, units);
        line(x + u, y, x + 9 * u, y);
        fillFrom(x + 2 * u, y - 2 * v);
        break;
    case Towercumulus:
        setcolor(LightGray);
        drawArcs(towercumulusArcs, x, y, units);
        line(x, y, x + 11 * u, y);
        fillFrom(x + 3 * u, y - 2 * v);
        break;
    case Cumulonimbus: {
        setcolor(LightGray);
        drawArcs(cumulonimbusArcs, x, y, units);
        const int anvil[] = {x + 2 * u, y - 12 * v, x + 13 * u, y - 12 * v, x + 8 * u, y - 11 * v};
        drawpoly(3, anvil);
        line(x, y, x + 11 * u, y);
        fillFrom(x + 3 * u, y - 2 * v);
        break;
    }
    case Altostratus: drawAltostratus(x, y, units); break;
    case Cirrus: drawCirrus(x, y, units); break;
    case Nimbostratus:
    case Cirrostratus: break;
    }
    textDefaults();
}
