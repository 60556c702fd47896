#include "lessons/wind.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

ClickArea windDirectionArea;
ClickArea windGustSpeedArea;
ClickArea windUnitArea;
ClickArea windKnotArea;
ClickArea windGustsArea;
ClickArea windExtremeDirectionsArea;

namespace {

// The lesson's pop-ups, and the second ones opened behind a word of theirs;
// their edges move round what they would cut. The first ones open half a line below the
// boxes of the two upper labels, which they leave in sight, and end off the
// framed formula, on whichever side is the nearer: a line height above it,
// so that the two frames read apart, or half a line below it, covering it
// whole.
const Panel& openPopup(int x1, int y1, int x2, int y2) {
    const int below = windDirectionArea.y2 + metrics.lineHeight / 2;
    if (y1 < below) {
        y2 += below - y1;
        y1 = below;
    }
    const Panel& F = movingPanel;
    const int above = F.y1 - metrics.lineHeight, under = F.y2 + metrics.lineHeight / 2;
    if (y2 > above && y2 < under) y2 = y2 - above <= under - y2 ? above : under;
    openPopup(popupPanel, {x1, y1, x2, y2}, Blue, Yellow);
    return popupPanel;
}
const Panel& openNested(int x1, int y1, int x2, int y2) {
    openPopup(nestedPopupPanel, {x1, y1, x2, y2}, LightBlue, LightGray);
    return nestedPopupPanel;
}

void gustCriterionPopup() {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    const Panel& q = openNested(screenX(2, 15), zoneY(5, 14), screenX(13, 15), zoneY(5, 14) + 12 * lh);
    writeAt(q.x1 + m.margin, q.y1 + 2 * lh, White, "Gust criterion:");
    writeAt(q.x1 + m.indent, q.y1 + 4 * lh, White, "gusts are reported when the maximum speed exceeds");
    writeAt(q.x1 + m.indent, q.y1 + 6 * lh, White, "the mean speed by 10 kt (5 m/s or 20 km/h) or more.");
    waitForNestedBack(windGustsArea);
}

void maximumSpeedPopup() {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    const Panel& p = openPopup(screenX(1, 18), zoneY(3, 14), screenX(17, 18), zoneY(3, 14) + 12 * lh);
    writeAt(p.x1 + m.margin, p.y1 + 2 * lh, White, "This message element is included only in case of ");
    placeArea(windGustsArea);
    writeAt(p.x1 + m.margin, p.y1 + 4 * lh, White, "It is the maximum wind speed during the 10-minute period before");
    writeAt(p.x1 + m.margin, p.y1 + 6 * lh, {{White, "the observation; the letter indicator"}, {LightGreen, " G "},
                                             {White, "precedes the gust speed."}});
    waitForBackOrLink(windGustsArea, gustCriterionPopup);
}

void knotPopup() {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    const Panel& q = openNested(screenX(2, 15), zoneY(5, 14), screenX(13, 15), zoneY(5, 14) + 8 * lh);
    writeAt(q.x1 + m.margin, q.y1 + 2 * lh, White, "1 kt = 1 nautical mile per hour = 1852 m/h = 0.514 m/s");
    waitForNestedBack(windKnotArea);
}

void unitPopup() {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    const Panel& p = openPopup(screenX(1, 18), zoneY(3, 14), screenX(17, 18), zoneY(3, 14) + 14 * lh);
    writeAt(p.x1 + m.margin, p.y1 + 2 * lh, White, "The aeronautic wind unit is the ");
    placeArea(windKnotArea);
    write(LightGreen, "(abbreviation KT).");
    writeAt(p.x1 + m.margin, p.y1 + 4 * lh, White, "Some countries may use other units:");
    writeAt(p.x1 + m.indent, p.y1 + 6 * lh, {{White, "the meter per second : abbreviation "}, {LightGreen, "MPS,"}});
    writeAt(p.x1 + m.indent, p.y1 + 8 * lh, {{White, "the kilometer per hour: abbreviation "}, {LightGreen, "KMH."}});
    waitForBackOrLink(windKnotArea, knotPopup);
}

void extremeDirectionsPopup() {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    const Panel& p = openPopup(screenX(2, 15), zoneY(2, 10), screenX(13, 15), zoneY(2, 10) + 24 * lh);
    const int left = p.x1 + m.margin, inset = p.x1 + m.indent;
    writeAt(left, p.y1 + 2 * lh, White, "The group is included only under these conditions:");
    writeAt(inset, p.y1 + 4 * lh, Yellow, "- the mean wind speed exceeds 3 kt,");
    writeAt(inset, p.y1 + 6 * lh, Yellow, "- the wind direction total variation is 60° or more.");
    writeAt(left, p.y1 + 10 * lh, White, "The two extreme directions between which the wind");
    writeAt(left, p.y1 + 12 * lh, White, "has varied are given in three digits each,");
    writeAt(left, p.y1 + 14 * lh, White, "in clockwise order.");
    writeAt(left, p.y1 + 18 * lh, {{White, "They are separated by the letter indicator"}, {LightGreen, " \"V\"."}});
    waitForBack(popupPanel);
}

// Half the width of the ring of the 36 labels.
int labelRingAcross(int radius, int labelWidth) {
    // Near N and S the labels stand side by side in the same rows; those at
    // 20 and 30 degrees are the closest of them across. The ring is widened
    // until they lie a label's width apart, a blank column between them.
    const double pi = std::acos(-1.0);
    const double apart = std::sin(30 * pi / 180) - std::sin(20 * pi / 180);
    return std::max(radius, static_cast<int>(std::ceil(labelWidth / apart)));
}

void drawLesson() {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    drawTitleBar("Detailed study: Wind");
    drawNavigationBar({.quit = Grey, .previous = Grey});
    drawGroup(WindGroup);
    // The formula stays centred while the lesson runs.
    slideFormula(movingPanel, symbolicForm[WindFormula].rect(), Centre, {WindFormula});

    // Yellow, as the slide leaves it.
    const Panel& F = movingPanel;
    line(panelX(F, 2, 30), F.y1, screenX(2, 10), zoneY(1, 4));   // direction letters
    line(panelX(F, 5, 31), F.y1, screenX(4, 10), zoneY(1, 8));   // mean speed
    line(panelX(F, 11, 29), F.y1, screenX(6, 10), zoneY(1, 4));  // unit letters
    line(panelX(F, 8, 30), F.y2, screenX(3, 10), zoneY(5, 8));   // gust group
    line(panelX(F, 22, 30), F.y2, screenX(7, 10), zoneY(3, 4));  // extreme directions

    textDefaults();
    placeCentred(windDirectionArea, screenX(2, 10), zoneY(1, 4) - 2 * lh);
    placeCentred(windUnitArea, screenX(6, 10), zoneY(1, 4) - 2 * lh);
    placeCentred(windGustSpeedArea, screenX(3, 10), zoneY(5, 8) + 2 * lh);
    placeCentred(windExtremeDirectionsArea, screenX(7, 10), zoneY(3, 4) + 2 * lh);

    // Above the top row of the zone, these two lines close up with the rows.
    writeCentred(screenX(4, 10), zoneY(1, 8) - rowScaled(4 * lh), LightGreen, "Mean wind speed");
    writeCentred(screenX(4, 10), zoneY(1, 8) - rowScaled(2 * lh), LightGreen,
                 "during the 10-minute period preceding the observation.");
    writeCentred(screenX(7, 10), zoneY(3, 4) + 4 * lh, LightGreen, " of a variable wind");
    showStatus("Click a PINK AREA.");
}

}  // namespace

void initWindLesson() {
    setUpPink({{windDirectionArea, " Direction "}, {windGustSpeedArea, " Maximum speed "},
               {windUnitArea, " Wind speed unit indicator "}, {windKnotArea, " knot "}, {windGustsArea, " gusts."},
               {windExtremeDirectionsArea, " Extreme directions "}});
}

void windLesson() {
    runScreen({.draw = drawLesson,
               .links = {{windDirectionArea, windDirectionsScreen},
                         {windGustSpeedArea, maximumSpeedPopup, Opens::Popup},
                         {windUnitArea, unitPopup, Opens::Popup},
                         {windExtremeDirectionsArea, extremeDirectionsPopup, Opens::Popup}},
               .toVisit = {&windDirectionArea, &windGustSpeedArea, &windUnitArea, &windExtremeDirectionsArea},
               .wayOn = {.quit = Grey, .previous = Pink},
               .wayOnPrompt = "Click PREVIOUS MENU ."});
}

void windDirectionsScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("The 36 wind directions");
    drawNavigationBar({.back = Pink});
    textDefaults();
    setcolor(Yellow);
    writeRows(m.indent, 2, 25, Yellow,
              {"The wind direction is the mean direction over the last 10 minutes", "preceding the observation."});
    // Short second line: the N of the compass comes just below it.
    writeRows(m.indent, 4, 25, White, {"It is coded in degrees, rounded off", "to the nearest 10 degrees."});
    pause(2000);

    const int cx = m.centreX, cy = zoneY(13, 25);
    const int spoke = m.zoneHeight / 5, radius = m.zoneHeight / 4;
    settextstyle(SmallFont, HorizDir, 4);
    const int labelWidth = textwidth("000");
    const int across = labelRingAcross(radius, labelWidth);
    setcolor(LightGreen);
    settextstyle(TriplexFont, HorizDir, 1);
    settextjustify(CenterText, CenterText);
    // Left of the ring's widest labels with a blank column between, where a
    // short screen draws the ring wide and the caption keeps its height.
    const int ringLeft = cx - across - labelWidth / 2;
    const int captionWidth = textwidth("36 compass points");
    outtextxy(std::min(screenX(1, 5), ringLeft - 2 - (captionWidth + 1) / 2), zoneY(10, 25), "36 compass points");
    outtextxy(cx, cy - radius - m.margin, "N");
    outtextxy(cx, cy + radius + m.margin, "S");
    outtextxy(cx - across - m.indent, cy, "W");
    outtextxy(cx + across + m.indent, cy, "E");

    setcolor(Yellow);
    settextstyle(SmallFont, HorizDir, 4);
    settextjustify(CenterText, CenterText);
    for (int i = 1; i <= 36; ++i) {
        const int bearing = 10 * i;
        const double phi = radiansFromBearing(bearing);
        line(cx, cy, cx + nearest(std::cos(phi) * spoke), cy - nearest(std::sin(phi) * spoke));
        char label[4];
        std::snprintf(label, sizeof label, "%03d", bearing);
        outtextxy(cx + nearest(std::cos(phi) * across), cy - nearest(std::sin(phi) * radius), label);
        pause(300);
    }

    textDefaults();
    setcolor(Yellow);
    outtextxy(m.unit, zoneY(20, 25), "Remarks: ");
    constexpr const char* remarks[3][2] = {
        {"1. ", "The north wind direction is 360."},
        {"2. ", "The calm wind direction is 000."},
        {"3. ", "If the direction is variable, \"ddd\" is replaced by \"VRB\"."},
    };
    for (int r = 0; r < 3; ++r) {
        writeAt(m.margin, zoneY(22 + r, 25), {{LightGreen, remarks[r][0]}, {White, remarks[r][1]}});
    }
    showStatus("Click BACK.");
    // QUIT is hidden here: only BACK leads on.
    waitForOneOf({&backButton});
}
