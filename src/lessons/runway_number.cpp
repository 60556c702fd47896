#include "lessons/runway_number.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

// The heading as a mathematical angle: cos and sin of (450 - H) degrees.
struct Direction {
    double c, s;
};

Direction direction(int heading) {
    const double phi = (450 - heading) * std::numbers::pi / 180.0;
    return {std::cos(phi), std::sin(phi)};
}

int normalisedAngle(int degrees) { return ((degrees % 360) + 360) % 360; }

// Half circles of a digit, counter-clockwise, turned with the digit.
void upperHalf(const GridPoint& p, int heading, int r) {
    arc(p.x, p.y, normalisedAngle(360 - heading), normalisedAngle(180 - heading), r);
}

void lowerHalf(const GridPoint& p, int heading, int r) {
    arc(p.x, p.y, normalisedAngle(180 - heading), normalisedAngle(360 - heading), r);
}

void stroke(const GridPoint& a, const GridPoint& b) { line(a.x, a.y, b.x, b.y); }

void drawDigit(char digit, const DigitGrid& g, int heading, int r) {
    switch (digit) {
    case '0':
        stroke(g(1, 2), g(1, 4));
        stroke(g(3, 2), g(3, 4));
        upperHalf(g(2, 2), heading, r);
        lowerHalf(g(2, 4), heading, r);
        break;
    case '9':
        stroke(g(3, 2), g(3, 4));
        circle(g(2, 2).x, g(2, 2).y, r);
        lowerHalf(g(2, 4), heading, r);
        break;
    case '2':
        stroke(g(3, 5), g(1, 5));
        stroke(g(1, 5), g(3, 2));
        upperHalf(g(2, 2), heading, r);
        break;
    case '7':
        stroke(g(1, 1), g(3, 1));
        stroke(g(3, 1), g(1, 5));
        break;
    case '6':
        stroke(g(1, 2), g(1, 4));
        circle(g(2, 4).x, g(2, 4).y, r);
        upperHalf(g(2, 2), heading, r);
        break;
    case '4':
        stroke(g(2, 1), g(1, 4));
        stroke(g(1, 4), g(3, 4));
        stroke(g(2, 1), g(2, 5));
        break;
    default:
        break;
    }
}

void fillQuad(const GridPoint& a, const GridPoint& b, const GridPoint& c, const GridPoint& d) {
    const int points[] = {a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y};
    fillpoly(4, points);
}

GridPoint offset(const GridPoint& p, const GridPoint& by) { return {p.x + by.x, p.y + by.y}; }

// A number painted digit after digit, its up direction towards the heading,
// so that it reads from an aircraft landing on that heading.
void drawRunwayNumber(const char* digits, int x0, int y0, int heading, int r) {
    setcolor(Yellow);
    setlinestyle(SolidLine, 0, ThickWidth);
    DigitGrid grid;
    for (const char* d = digits; *d; ++d) {
        runwayDigitGrid(x0, y0, heading, r, grid);
        drawDigit(*d, grid, heading, r);
        // The next digit starts three cells on, leaving one cell between.
        x0 = grid(3, 1).x;
        y0 = grid(3, 1).y;
    }
    textDefaults();
}

// The yellow band at either end: margin long, along the runway.
GridPoint bandOffset(int heading) {
    const auto [c, s] = direction(heading);
    return {-nearest(metrics.margin * c), nearest(metrics.margin * s)};
}

// Where the number at the anchored end starts: up the runway from the origin
// its marks give, the least way that leaves a stroke's width of runway and a
// pixel between its ink and the band (or the other runway's yellow). The
// band there lies on the runway, and where a short screen narrows the
// runway, and not the band, the number's foot would run into it. The number
// is tried where it would go and its pixels read, the screen put back after
// each try: a grid turned off the axes rounds too unevenly to be reckoned.
GridPoint clearOfTheBand(const char* digits, const RunwayMarks& marks, int heading, int w, int r) {
    constexpr int stroke = ThickWidth, clearance = stroke + 1;
    const auto [c, s] = direction(heading);
    const GridPoint origin{marks.reciprocalOriginX, marks.reciprocalOriginY};
    const int reach = w + metrics.margin + 2 * clearance;
    const Rect region = Rect{origin.x - reach, origin.y - reach, origin.x + reach, origin.y + reach}.intersection(
        {0, 0, metrics.width - 1, metrics.height - 1});
    Image saved;
    getimage(region.x1, region.y1, region.x2, region.y2, saved);
    const auto pixel = [&](const Image& image, int x, int y) {
        return image.pixels[static_cast<std::size_t>(y - region.y1) * image.width + (x - region.x1)];
    };
    for (int lift = 0; lift < w; ++lift) {
        const GridPoint at{origin.x + nearest(lift * c), origin.y - nearest(lift * s)};
        drawRunwayNumber(digits, at.x, at.y, heading, r);
        Image drawn;
        getimage(region.x1, region.y1, region.x2, region.y2, drawn);
        putimage(region.x1, region.y1, saved, CopyPut);
        bool clear = true;
        for (int y = region.y1; y <= region.y2 && clear; ++y)
            for (int x = region.x1; x <= region.x2 && clear; ++x) {
                if (pixel(drawn, x, y) != Yellow || pixel(saved, x, y) == Yellow) continue;
                // Ink of the number, and no yellow that was there before near it.
                for (int dy = -clearance; dy <= clearance && clear; ++dy)
                    for (int dx = -clearance; dx <= clearance && clear; ++dx)
                        clear = !region.contains(x + dx, y + dy) || pixel(saved, x + dx, y + dy) != Yellow;
            }
        if (clear) return at;
    }
    return origin;
}

int runwayLengthFor(int width) { return nearest(6.4 * width); }

// Runway 06/24 and the band beyond its far end lie on the airfield.
bool onTheField(const Rect& field, GridPoint anchor, int width) {
    const RunwayCorners r = runwayCorners(anchor.x, anchor.y, 60, width, runwayLengthFor(width));
    const GridPoint band = bandOffset(60);
    for (const GridPoint& p : {r.q[0], r.q[1], r.q[2], r.q[3], offset(r.q[2], band), offset(r.q[3], band)})
        if (!field.contains(p)) return false;
    return true;
}

}  // namespace

AirfieldLayout airfieldLayout() {
    const ScreenMetrics& m = metrics;
    AirfieldLayout a;
    a.field = {screenX(1, 20), zoneY(5, 25), screenX(19, 20), zoneY(22, 25)};
    a.runway09Anchor = {screenX(18, 20), zoneY(11, 25)};
    a.runway06Anchor = {screenX(17, 20), zoneY(6, 25)};
    // An eighth of the screen's height, or less where the airfield is too
    // low for the crossing runway: the rows lie closer on a short screen.
    a.runwayWidth = m.height / 8;
    while (a.runwayWidth > 1 && !onTheField(a.field, a.runway06Anchor, a.runwayWidth)) --a.runwayWidth;
    a.runwayLength = runwayLengthFor(a.runwayWidth);
    a.digitCell = a.runwayWidth / 7;
    a.aircraftSize = a.runwayWidth / 15;
    const RunwayMarks r09 = runwayMarks(a.runway09Anchor.x, a.runway09Anchor.y, 90, a.runwayWidth, a.runwayLength);
    a.aircraft = {screenX(2, 20), (r09.reciprocalOriginY + r09.headingOriginY) / 2};
    return a;
}

RunwayCorners runwayCorners(int cx, int cy, int heading, int w, int n) {
    const auto [c, s] = direction(heading);
    RunwayCorners r;
    r.q[0] = {cx, cy};
    r.q[1] = {nearest(cx + w * s), nearest(cy + w * c)};
    r.q[2] = {nearest(cx - n * c + w * s), nearest(cy + n * s + w * c)};
    r.q[3] = {nearest(cx - n * c), nearest(cy + n * s)};
    return r;
}

RunwayMarks runwayMarks(int cx, int cy, int heading, int w, int n) {
    const auto [c, s] = direction(heading);
    const RunwayCorners r = runwayCorners(cx, cy, heading, w, n);
    const GridPoint* q = r.q;
    RunwayMarks marks;
    marks.reciprocalOriginX = q[1].x - nearest(w * c);
    marks.reciprocalOriginY = q[1].y + nearest(w * s);
    marks.headingOriginX = q[3].x + nearest(w * c);
    marks.headingOriginY = q[3].y - nearest(w * s);
    marks.centreNearX = (q[0].x + q[1].x) / 2;
    marks.centreNearY = (q[0].y + q[1].y) / 2;
    marks.centreFarX = (q[2].x + q[3].x) / 2;
    marks.centreFarY = (q[2].y + q[3].y) / 2;
    return marks;
}

void drawRunway(int cx, int cy, int heading, int w, int n, RunwayMarks& marks) {
    const RunwayCorners r = runwayCorners(cx, cy, heading, w, n);
    const GridPoint* q = r.q;
    marks = runwayMarks(cx, cy, heading, w, n);
    setcolor(Magenta);
    setfillstyle(SolidFill, Magenta);
    fillQuad(q[0], q[1], q[2], q[3]);
    // The same offset at both ends: the second band falls beyond the far end.
    const GridPoint band = bandOffset(heading);
    setfillstyle(SolidFill, Yellow);
    fillQuad(q[0], q[1], offset(q[1], band), offset(q[0], band));
    fillQuad(q[2], q[3], offset(q[3], band), offset(q[2], band));
}

void runwayDigitGrid(int x0, int y0, int heading, int r, DigitGrid& grid) {
    const auto [c, s] = direction(heading);
    const double cc = r * c, ss = r * s;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 5; ++j)
            grid(i, j) = {x0 + nearest(i * ss - (j - 1) * cc), y0 + nearest(i * cc + (j - 1) * ss)};
}

void drawAircraftTopView(int x, int y, int k) {
    setcolor(DarkGray);
    setlinestyle(SolidLine, 0, NormWidth);
    setfillstyle(SolidFill, White);
    // Tailplane
    bar3d(x, y - 3 * k, x + 2 * k, y + 3 * k, 0, true);
    pieslice(x + k, y - 3 * k, 0, 180, k);
    pieslice(x + k, y + 3 * k, 180, 360, k);
    // Wings
    bar3d(x + 6 * k, y - 6 * k, x + 10 * k, y + 6 * k, 0, true);
    pieslice(x + 8 * k, y - 6 * k, 0, 180, 2 * k);
    pieslice(x + 8 * k, y + 6 * k, 180, 360, 2 * k);
    // Fuselage
    bar3d(x, y - k, x + 12 * k, y + k, 0, true);
    // Tail line and the propeller in front of the nose
    line(x, y, x + 2 * k, y);
    line(x + 13 * k, y - 3 * k, x + 13 * k, y + 3 * k);
    // Flaps
    rectangle(x + 6 * k, y - 5 * k, x + 7 * k, y - 2 * k);
    rectangle(x + 6 * k, y + 5 * k, x + 7 * k, y + 2 * k);
    // Cockpit
    setfillstyle(SolidFill, LightGray);
    fillellipse(x + 8 * k, y, k, k / 2);
}

void runwayNumberScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Runway number");
    drawNavigationBar({.quit = Grey, .back = Pink});

    const AirfieldLayout a = airfieldLayout();
    setfillstyle(SolidFill, Green);
    bar(a.field.x1, a.field.y1, a.field.x2, a.field.y2);

    const int w = a.runwayWidth, n = a.runwayLength, r = a.digitCell;
    RunwayMarks r09, r06;
    drawRunway(a.runway09Anchor.x, a.runway09Anchor.y, 90, w, n, r09);
    drawRunwayNumber("09", r09.headingOriginX, r09.headingOriginY, 90, r);
    const GridPoint at27 = clearOfTheBand("27", r09, 270, w, r);
    drawRunwayNumber("27", at27.x, at27.y, 270, r);
    drawRunway(a.runway06Anchor.x, a.runway06Anchor.y, 60, w, n, r06);
    drawRunwayNumber("06", r06.headingOriginX, r06.headingOriginY, 60, r);
    const GridPoint at24 = clearOfTheBand("24", r06, 240, w, r);
    drawRunwayNumber("24", at24.x, at24.y, 240, r);

    setcolor(Yellow);
    setlinestyle(DashedLine, 0, NormWidth);
    line(r09.centreNearX, r09.centreNearY, r09.centreFarX, r09.centreFarY);
    line(r06.centreNearX, r06.centreNearY, r06.centreFarX, r06.centreFarY);
    textDefaults();

    drawAircraftTopView(a.aircraft.x, a.aircraft.y, a.aircraftSize);

    textDefaults();
    setcolor(White);
    outtextxy(m.margin, zoneY(2, 25), "The runway number is defined according to the ICAO standards.");
    setcolor(Yellow);
    outtextxy(m.margin, zoneY(3, 25), "It equals the heading shown by the aircraft instruments when taking off");
    outtextxy(m.margin, zoneY(4, 25), "or landing on it (one of the 36 points of the compass).");
    setcolor(LightCyan);
    outtextxy(screenX(2, 20), zoneY(7, 25), "On the figure, the aircraft is landing eastwards,");
    outtextxy(screenX(2, 20), zoneY(8, 25), "on runway number 09.");
    setcolor(White);
    outtextxy(m.margin, zoneY(23, 25), "If the airport has parallel runways, the runway number");
    moveto(m.margin, zoneY(24, 25));
    outtext("is completed by: left ");
    setcolor(LightGreen);
    outtext("(L) ");
    setcolor(White);
    outtext("or right ");
    setcolor(LightGreen);
    outtext("(R).");

    showStatus("Click BACK.");
    waitForOneOf({&backButton});
}
