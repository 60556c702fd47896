#include "lessons/cavok.h"

#include <algorithm>

#include "lessons/minimum_sector_altitude.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

ClickArea codeWordCavokArea;
ClickArea cavokRemarkArea;
ClickArea minimumSectorAltitudeArea;
ClickArea* cavokMenuEntry = nullptr;

namespace {

int row(int r) { return zoneY(r, 24); }

// The way out is BACK when a lesson opened this screen, PREVIOUS MENU otherwise.
void drawNavigation(AreaState wayOut) {
    if (enteredFromLesson)
        drawNavigationBar({.quit = Grey, .back = wayOut});
    else
        drawNavigationBar({.quit = Grey, .previous = wayOut});
}

void drawScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("METAR: Detailed study: CAVOK");
    drawNavigation(Grey);

    drawGroup(CavokGroup);
    const FormulaArea& f = symbolicForm[CavokFormula];
    slideFormula(movingPanel, {f.x1 + m.unit / 2, f.y1, f.x2, f.y2}, TopLeft, {CavokFormula});

    showStatus("Click the PINK AREA.");
    textDefaults();

    // The initials of the second line sit under the words of the first.
    writeCentred(m.centreX, row(2), LightGreen, "\"Ceiling And Visibility OK\"");
    writeCentred(m.centreX, row(3), LightGreen, " C       A   V          OK ");

    writeRows(m.margin, 6, 24, White,
              {"CAVOK is a code word which replaces the visibility, present-weather",
               "and cloud groups of the report when the weather conditions at the", "airport are favourable."});

    writeAt(m.indent, row(11), White, "The minimum conditions are the following:");
    writeRows(m.indent, 13, 24, Yellow,
              {"visibility larger or equal to 10 km,", "no precipitation, no thunderstorm, no Cumulonimbus (CB),",
               "no drifting dust, sand or snow,", "no duststorm or sand storm, no shallow fog,", "no cloud below:"});
    writeAt(m.indent, row(19), Yellow, "                 1500 m (5,000 ft) in flat area");
    writeAt(m.indent, row(20), Yellow, "                 the ");
    placeArea(minimumSectorAltitudeArea);
    write(Yellow, " in a relief area.");

    moveto(screenX(7, 10), row(22));
    placeArea(cavokRemarkArea);
}

// It covers the paragraph on CAVOK whole, from a unit left of the margin its
// lines start at: its edges lie halfway down the blank rows above and below
// it (rows 4 and 5, 9 and 10), where a short screen's closer rows still
// leave room for the frame and a blank row on either side; it reaches lower
// where its eight lines need it, as far as those blank rows go.
void remarkPopup() {
    const ScreenMetrics& m = metrics;
    const int top = zoneY(9, 48), bottom = std::max(top + 8 * m.lineHeight, zoneY(19, 48));
    const int x1 = m.margin - m.unit;
    openPopup(popupPanel, {x1, top, m.width - x1, bottom}, Blue, LightBlue);
    const int left = popupPanel.x1 + m.indent;
    writeAt(left, top + 2 * m.lineHeight, Yellow, "Caution, CAVOK does not mean that the sky is clear.");
    writeAt(left, top + 4 * m.lineHeight, Yellow, "The sky can be covered with clouds above 1,500 m.");
    waitForBack(popupPanel);
    markVisited(cavokRemarkArea);
}

}  // namespace

void initCavokLesson() {
    setUpPink({{codeWordCavokArea, " CAVOK "}, {cavokRemarkArea, " Remark "},
               {minimumSectorAltitudeArea, " minimum sector altitude "}});
}

void cavokLessonFromLesson() {
    cavokMenuEntry->state = Grey;
    symbolicForm[CavokFormula].counter = 1;
    withFlag(enteredFromLesson, cavokLesson);
}

void cavokLesson() {
    drawScreen();
    for (;;) {
        if (allVisited({&minimumSectorAltitudeArea, &cavokRemarkArea})) {
            drawNavigation(Pink);
            showStatus(enteredFromLesson ? "Click BACK." : "Click PREVIOUS MENU .");
        }
        nextClick();
        if (clicked(minimumSectorAltitudeArea)) {
            minimumSectorAltitudeScreen();
            drawScreen();
        } else if (clicked(cavokRemarkArea)) {
            remarkPopup();
        } else if (clicked(backButton) || clicked(previousButton)) {
            codeWordCavokArea.state = Grey;
            return;
        }
    }
}
