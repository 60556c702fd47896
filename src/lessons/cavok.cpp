#include "lessons/cavok.h"

#include "lessons/minimum_sector_altitude.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

ClickArea codeWordCavokArea;
ClickArea cavokRemarkArea;
ClickArea minimumSectorAltitudeArea;

namespace {

constexpr int cavokFormula = 10;
constexpr int cavokGroup = 7;

int row(int r) { return zoneY(r, 24); }

void write(int x, int y, int colour, const char* text) {
    setcolor(colour);
    outtextxy(x, y, text);
}

// The way out is BACK when a lesson opened this screen, PREVIOUS MENU otherwise.
void drawNavigation(int wayOutState) {
    if (enteredFromLesson)
        drawNavigationBar(0, 1, 0, wayOutState, 0);
    else
        drawNavigationBar(0, 1, wayOutState, 0, 0);
}

void drawScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("METAR: Detailed study: CAVOK");
    drawNavigation(1);

    drawGroup(cavokGroup);
    FormulaArea& f = symbolicForm[cavokFormula];
    capturePanel(movingPanel, f.x1 + m.unit / 2, f.y1, f.x2, f.y2);
    slidePanel(movingPanel, TopLeft, slideDx, slideDy);
    f.x1 += slideDx;
    f.x2 += slideDx;
    f.y1 += slideDy;
    f.y2 += slideDy;

    showStatus("Click the PINK AREA.");
    textDefaults();

    // The initials of the second line sit under the words of the first.
    setcolor(LightGreen);
    settextjustify(CenterText, CenterText);
    outtextxy(m.centreX, row(2), "\"Ceiling And Visibility OK\"");
    outtextxy(m.centreX, row(3), " C       A   V          OK ");
    settextjustify(LeftText, CenterText);

    write(m.margin, row(6), White, "CAVOK is a code word which replaces the visibility, present-weather");
    write(m.margin, row(7), White, "and cloud groups of the report when the weather conditions at the");
    write(m.margin, row(8), White, "airport are favourable.");

    write(m.indent, row(11), White, "The minimum conditions are the following:");
    write(m.indent, row(13), Yellow, "visibility larger or equal to 10 km,");
    write(m.indent, row(14), Yellow, "no precipitation, no thunderstorm, no Cumulonimbus (CB),");
    write(m.indent, row(15), Yellow, "no drifting dust, sand or snow,");
    write(m.indent, row(16), Yellow, "no duststorm or sand storm, no shallow fog,");
    write(m.indent, row(17), Yellow, "no cloud below:");
    write(m.indent, row(19), Yellow, "                 1500 m (5,000 ft) in flat area");
    moveto(m.indent, row(20));
    outtext("                 the ");
    placeArea(minimumSectorAltitudeArea);
    setcolor(Yellow);
    outtext(" in a relief area.");

    moveto(screenX(7, 10), row(22));
    placeArea(cavokRemarkArea);
}

void remarkPopup() {
    const ScreenMetrics& m = metrics;
    const int top = zoneY(3, 10);
    openPanel(popupPanel, screenX(1, 15), top, screenX(14, 15), top + 8 * m.lineHeight, Blue, LightBlue);
    const int left = popupPanel.x1 + m.indent;
    write(left, top + 2 * m.lineHeight, Yellow, "Caution, CAVOK does not mean that the sky is clear.");
    write(left, top + 4 * m.lineHeight, Yellow, "The sky can be covered with clouds above 1,500 m.");
    drawByState(popupPanel.backArea);
    do {
        waitClick(clickX, clickY);
    } while (!hitTest(clickX, clickY, popupPanel.backArea));
    closePanel(popupPanel);
    cavokRemarkArea.state = Grey;
    drawByState(cavokRemarkArea);
}

}  // namespace

void initCavokLesson() {
    const auto setUp = [](ClickArea& area, const char* caption) {
        area.caption = caption;
        area.state = Pink;
    };
    setUp(codeWordCavokArea, " CAVOK ");
    setUp(cavokRemarkArea, " Remark ");
    setUp(minimumSectorAltitudeArea, " minimum sector altitude ");
}

void cavokLesson() {
    drawScreen();
    for (;;) {
        if (minimumSectorAltitudeArea.state == Grey && cavokRemarkArea.state == Grey) {
            drawNavigation(2);
            showStatus(enteredFromLesson ? "Click BACK." : "Click PREVIOUS MENU .");
        }
        waitClick(clickX, clickY);
        if (hitTest(clickX, clickY, minimumSectorAltitudeArea)) {
            minimumSectorAltitudeScreen();
            drawScreen();
        } else if (hitTest(clickX, clickY, cavokRemarkArea)) {
            remarkPopup();
        } else if (hitTest(clickX, clickY, quitButton)) {
            quitDialog();
        } else if (hitTest(clickX, clickY, backButton) || hitTest(clickX, clickY, previousButton)) {
            codeWordCavokArea.state = Grey;
            return;
        }
    }
}
