#include "lessons/compass_rose.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/graphics.h"
#include "platform/rect.h"
#include "ui/display.h"

using namespace platform;

namespace {

constexpr const char* compassLabels[9] = {"", "NE", "E", "SE", "S", "SW", "W", "NW", "N"};

// The rose drawn last, so that arrows drawn from its centre can give its
// labels back: an arrow is longer than the label radius and runs through the
// labels near its direction.
struct DrawnRose {
    std::uint64_t clearings = 0;  // of the screen it was drawn on; none before the first
    int cx = 0, cy = 0, labelRadius = 0;
};
DrawnRose lastRose;

// Each offset is rounded on its own, so opposite bearings stay symmetric.
Point atBearing(int cx, int cy, double distance, int bearing) {
    const double phi = radiansFromBearing(bearing);
    return {cx + nearest(distance * std::cos(phi)), cy - nearest(distance * std::sin(phi))};
}

struct Arrow {
    int colour;
    double distance;
    int direction;
    int value;
    const char* prefix;
};

void drawArrow(int cx, int cy, const Arrow& a, int length, bool withLabels) {
    setcolor(a.colour);
    setfillstyle(SolidFill, a.colour);
    const Point tip = atBearing(cx, cy, a.distance, a.direction);
    line(cx, cy, tip.x, tip.y);

    // The barbs point back to the centre, 18 degrees either side of the shaft.
    const double barb = length / 8.0;
    const double theta = a.direction * std::numbers::pi / 180.0;
    int head[6] = {tip.x, tip.y, 0, 0, 0, 0};
    for (int side = 0; side < 2; ++side) {
        const double psi = 3 * std::numbers::pi / 2 - theta + (side ? 1 : -1) * std::numbers::pi / 10;
        head[2 + 2 * side] = tip.x + nearest(barb * std::cos(psi));
        head[3 + 2 * side] = tip.y - nearest(barb * std::sin(psi));
    }
    fillpoly(3, head);

    if (!withLabels) return;
    // The raw direction decides the side: 390 is drawn as 30 but labelled on the left.
    const int spread = nearest(1.5 * length);
    const int x = a.direction < 180 ? cx + spread : cx - spread;
    const int y = a.direction < 90 || a.direction > 290 ? cy - length : cy + length;
    settextjustify(LeftText, CenterText);
    outtextxy(x, y, a.prefix + std::to_string(a.value));
}

// Writes the labels of the rose at (cx, cy) again, each on a clear patch, in
// the default font the rose is written in; the arrows' style comes back.
void labelsAgainAt(int cx, int cy) {
    if (lastRose.clearings != screen.clearings || lastRose.cx != cx || lastRose.cy != cy) return;
    const int colour = getcolor();
    const TextSettings text = gettextsettings();
    settextstyle(DefaultFont, HorizDir, 1);
    moveto(cx, cy);
    drawCompassRose(0, lastRose.labelRadius, 0);
    settextstyle(text.font, text.direction, text.charSize);
    setcolor(colour);
}

}  // namespace

void drawCompassRose(int spokeLength, int labelRadius, int delayMs) {
    const int cx = getx(), cy = gety();
    if (spokeLength != 0) lastRose = {screen.clearings, cx, cy, labelRadius};
    settextjustify(CenterText, CenterText);
    setcolor(Yellow);
    for (int k = 1; k <= 8; ++k) {
        const Point label = atBearing(cx, cy, labelRadius, 45 * k);
        const char* text = compassLabels[k];
        // The label's cell, centred on its point, and a blank pixel round it.
        const int w = textwidth(text), h = textheight(text);
        const Rect clear{label.x - w / 2 - 1, label.y - h / 2 - 1, label.x - w / 2 + w, label.y - h / 2 + h};
        // The spoke stops short of its label rather than run into it.
        int reach = spokeLength;
        Point spoke = atBearing(cx, cy, reach, 45 * k);
        while (reach > 0 && clear.contains(spoke.x, spoke.y)) spoke = atBearing(cx, cy, --reach, 45 * k);
        line(cx, cy, spoke.x, spoke.y);
        if (spokeLength == 0) {
            // Written again over what has been drawn across it.
            setfillstyle(SolidFill, Black);
            bar(clear.x1, clear.y1, clear.x2, clear.y2);
        }
        outtextxy(label.x, label.y, text);
        if (delayMs != 0) pause(delayMs);
    }
    settextjustify(LeftText, CenterText);
    moveto(cx, cy);
}

void drawVisibilitySectors(int maxVisibility, int minVisibility, int maxDirection, int minDirection, int length,
                           bool withLabels, int delayMs) {
    const int cx = getx(), cy = gety();
    if (maxVisibility > 0) {
        setlinestyle(SolidLine, 0, ThickWidth);
        settextstyle(TriplexFont, HorizDir, 1);
        const double ratio = static_cast<double>(static_cast<long long>(minVisibility) * length) / maxVisibility;
        drawArrow(cx, cy, {LightBlue, ratio, minDirection, minVisibility, "MIN VISI : "}, length, withLabels);
        labelsAgainAt(cx, cy);
        if (minVisibility != maxVisibility) {
            pause(delayMs);
            drawArrow(cx, cy, {LightRed, static_cast<double>(length), maxDirection, maxVisibility, "MAX VISI : "},
                      length, withLabels);
            labelsAgainAt(cx, cy);
        }
    }
    moveto(cx, cy);
    textDefaults();
}
