#include "lessons/minimum_sector_altitude.h"

#include <algorithm>

#include "lessons/cavok.h"
#include "lessons/cloud_symbols.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

ClickArea sectorArea;
ClickArea exampleArea;

namespace {

// The picture's grid: 36 columns, 24 rows of the text zone.
int X(int n) { return screenX(n, 36); }
int Y(int n) { return zoneY(n, 24); }

void triangle(int ax, int ay, int bx, int by, int cx, int cy) {
    const int points[] = {ax, ay, bx, by, cx, cy};
    fillpoly(3, points);
}

void drawLandscape() {
    // Sky.
    setfillstyle(SolidFill, LightBlue);
    bar(X(2), Y(4), X(34), Y(22));
    // Ground, sloping down to the sea on the right.
    setcolor(Brown);
    setfillstyle(SolidFill, Brown);
    bar(X(2), Y(19), X(27), Y(22));
    triangle(X(27), Y(19), X(30), Y(22), X(27), Y(22));
    // Three mountains; the middle one is the highest.
    triangle(X(7), Y(19), X(10), Y(13), X(13), Y(19));
    triangle(X(4), Y(19), X(8), Y(10), X(11), Y(19));
    triangle(X(4), Y(19), X(5), Y(15), X(7), Y(19));
    // The airport: a pennant on its mast, a small building, the runway strip.
    setcolor(Black);
    setfillstyle(SolidFill, White);
    triangle(X(18), Y(18), X(18), Y(17), X(19), Y(17));
    setfillstyle(SolidFill, LightGray);
    bar3d(X(17), zoneY(37, 48), X(18), Y(19), 0, true);
    bar3d(X(18), Y(17), screenX(37, 72), Y(19), 0, true);
    setfillstyle(SolidFill, Magenta);
    bar(X(21), Y(19), X(25), zoneY(39, 48));
    // Sea, and the sea-level line across the whole picture.
    setcolor(Blue);
    setfillstyle(SolidFill, Blue);
    triangle(X(29), Y(21), X(30), Y(21), X(30), Y(22));
    bar(X(30), Y(21), X(34), Y(22));
    setlinestyle(DashedLine, 0, NormWidth);
    line(X(2), Y(21), X(34), Y(21));
    // The three heights, from the cloud base down, with arrowheads at both ends.
    struct Height {
        int x, bottom;
    };
    const Height heights[] = {{X(8), Y(10)}, {X(16), Y(21)}, {X(26), Y(19)}};
    setcolor(LightRed);
    for (const Height& h : heights) line(h.x, Y(5), h.x, h.bottom);
    setlinestyle(SolidLine, 0, NormWidth);
    const int u = metrics.unit, m = metrics.margin;
    for (const Height& h : heights) {
        line(h.x, Y(5), h.x - u, Y(5) + m);
        line(h.x, Y(5), h.x + u, Y(5) + m);
        line(h.x, h.bottom, h.x - u, h.bottom - m);
        line(h.x, h.bottom, h.x + u, h.bottom - m);
    }
}

void drawTexts() {
    const int m = metrics.margin;
    textDefaults();
    writeAt(m, Y(2), White, "Near relief, CAVOK may be used only with");
    writeAt(m, Y(3), {{Yellow, "a security margin of 1,000 ft "},
                      {White, "between "},
                      {Yellow, "mountain tops "},
                      {White, "and "},
                      {Yellow, "clouds."}});

    // Labels of the picture, each line centred on its place, on the sky or
    // on the highest mountain.
    struct Label {
        int colour, ground;
        int column, row;  // X(column), Y(row)
        const char* text;
    };
    constexpr Label labels[] = {
        {Yellow, LightBlue, 30, 5, "Lowest "},           {Yellow, LightBlue, 30, 6, "clouds"},
        {Yellow, Brown, 8, 12, "Highest"},               {Yellow, Brown, 8, 13, "top"},
        {Yellow, Brown, 8, 14, "in the "},               {Yellow, LightBlue, 32, 20, "Sea"},
        {LightCyan, LightBlue, 8, 7, "Security margin"}, {LightCyan, LightBlue, 8, 8, "(1,000 ft or 300 m)"},
        {LightCyan, LightBlue, 16, 11, "Minimum sector"}, {LightCyan, LightBlue, 16, 12, "altitude"},
        {LightCyan, LightBlue, 26, 11, "Minimum height"}, {LightCyan, LightBlue, 26, 12, "of the clouds for"},
        {LightCyan, LightBlue, 26, 13, "CAVOK"},
    };
    // Each stands on a patch of its ground a pixel wider than its cell, so
    // that no dashed line or slope runs into its letters.
    for (const Label& l : labels) {
        const int x = X(l.column), y = Y(l.row), w = textwidth(l.text), h = textheight(l.text);
        setfillstyle(SolidFill, l.ground);
        bar(x - w / 2 - 1, y - h / 2 - 1, x - w / 2 + w, y - h / 2 + h);
        writeCentred(x, y, l.colour, l.text);
    }
    placeCentred(sectorArea, X(8), Y(15));
    placeCentred(exampleArea, X(30), Y(23));
}

void drawScreen() {
    drawTitleBar("Minimum sector altitude");
    drawNavigationBar({.quit = Grey, .back = Grey});
    showStatus("Click a PINK AREA.");
    drawLandscape();
    drawTexts();
    for (int i = 1; i <= 8; ++i) drawCloudSymbol(Stratocumulus, X(3 * i), Y(5), 2);
    drawAircraft(X(23), Y(19), metrics.height / 170);
}

// Halfway down the blank rows 9 and 10, between the security margin's label
// and the block of labels of rows 11 to 14 over the " sector " area: a
// pop-up's top edge there runs clear of every label, also on a short
// screen, whose rows lie too close within the block to hold a frame.
int aboveTheLabels() { return zoneY(19, 48); }

// It covers the block of labels and the " sector " area whole, and on a
// short screen its ten lines still end above the airport.
void sectorPopup() {
    const int lh = metrics.lineHeight, m = metrics.margin;
    Panel& p = nestedPopupPanel;
    const int top = aboveTheLabels(), bottom = std::max(top + 10 * lh, sectorArea.y2 + 1);
    openPopup(p, {screenX(1, 15), top, screenX(9, 15), bottom}, LightBlue, Yellow);
    writeAt(p.x1 + m, p.y1 + 2 * lh, White, "25 nautical mile area (46 km)");
    writeAt(p.x1 + m, p.y1 + 4 * lh, White, "around the airport beacon");
    waitForBack(p);
}

void examplePopup() {
    const int lh = metrics.lineHeight, m = metrics.margin;
    Panel& p = nestedPopupPanel;
    // It reaches down over the whole of the " Example " box rather than cut
    // it, and right over the "Sea" label to column 33, short of the
    // picture's edge. Where its top, with its frame and a blank row, would
    // run into the block of labels (from the patches of row 11 down to the
    // " sector " area), it rises above the block.
    const int bottom = std::max(Y(23), exampleArea.y2 + 1);
    const int blockTop = Y(11) - lh / 2 - 1;
    int top = bottom - 16 * lh;
    if (top - 2 <= sectorArea.y2 && top + 2 >= blockTop) top = aboveTheLabels();
    openPopup(p, {screenX(2, 17), top, X(33), bottom}, LightBlue, Yellow);
    writeAt(p.x1 + m, p.y1 + 2 * lh, White, "For a station at an altitude of 400 m, close to");
    writeAt(p.x1 + m, p.y1 + 4 * lh, White, "a relief which maximum altitude is 2,000 m,");
    writeAt(p.x1 + m, p.y1 + 8 * lh, White, "the minimum sector altitude is:");
    writeAt(p.x1 + m, p.y1 + 10 * lh, Yellow, "2,000 (mountain altitude) + 300 (security) = 2,300 m");
    writeAt(p.x1 + m, p.y1 + 12 * lh, Yellow, "that is to say a height 1,900 m.");
    waitForBack(p);
}

// Both pop-ups seen: the CAVOK screen's link has been followed through.
void markSeen(ClickArea& seen, const ClickArea& other) {
    markVisited(seen);
    if (other.state == Grey) minimumSectorAltitudeArea.state = Grey;
}

}  // namespace

void initMinimumSectorAltitude() {
    setUpPink({{sectorArea, " sector "}, {exampleArea, " Example "}});
}

void minimumSectorAltitudeScreen() {
    drawScreen();
    for (;;) {
        if (allVisited({&sectorArea, &exampleArea})) offerWayOn({.quit = Grey, .back = Pink}, "Click BACK.");
        nextClick();
        if (clicked(sectorArea)) {
            sectorPopup();
            markSeen(sectorArea, exampleArea);
        } else if (clicked(exampleArea)) {
            examplePopup();
            markSeen(exampleArea, sectorArea);
        } else if (clicked(backButton)) {
            return;
        }
    }
}

void drawAircraft(int x, int y, int s) {
    setcolor(LightGray);
    setlinestyle(SolidLine, 0, NormWidth);
    setfillstyle(SolidFill, White);
    // Fin and tailplane.
    line(x, y - 14 * s, x, y - 8 * s);
    line(x - 6 * s, y - 8 * s, x + 6 * s, y - 8 * s);
    // Engines on their pylons.
    line(x - 10 * s, y - 6 * s, x - 10 * s, y - 4 * s);
    line(x + 10 * s, y - 6 * s, x + 10 * s, y - 4 * s);
    fillellipse(x - 10 * s, y - 3 * s, 2 * s, 2 * s);
    fillellipse(x + 10 * s, y - 3 * s, 2 * s, 2 * s);
    // Wings, swept up from the fuselage.
    line(x - 20 * s, y - 6 * s, x + 20 * s, y - 6 * s);
    line(x - 20 * s, y - 6 * s, x, y - 5 * s);
    line(x + 20 * s, y - 6 * s, x, y - 5 * s);
    // Wheels, then the gear legs.
    setlinestyle(SolidLine, 0, ThickWidth);
    line(x - 2 * s, y - s, x - 2 * s, y);
    line(x + 2 * s, y - s, x + 2 * s, y);
    setlinestyle(SolidLine, 0, NormWidth);
    line(x - 2 * s, y - 3 * s, x - 2 * s, y);
    line(x + 2 * s, y - 3 * s, x + 2 * s, y);
    // Fuselage with its dark nose and cockpit windows.
    fillellipse(x, y - 6 * s, 4 * s, 4 * s);
    setfillstyle(SolidFill, Black);
    pieslice(x, y - 6 * s, 0, 360, s);
    bar(x - 2 * s, y - 8 * s, x + 2 * s, y - 7 * s);
}
