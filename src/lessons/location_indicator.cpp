#include "lessons/location_indicator.h"

#include <string_view>

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

constexpr int locationFormula = 1;  // CCCC

// Frankfurt is EDDF and Heathrow EGLL; the indicators a student learns here
// must be the real ones.
constexpr const char* exampleIndicators[] = {
    "LFPO : Paris-Orly",  "LIRF : Rome-Fiumicino",  "EBBR : Bruxelles",
    "EDDF : Frankfurt",   "LSGG : Geneva-Cointrin", "EGLL : London-Heathrow",
};

// Text at the pen, leaving the pen just after it so that an area or text in
// another colour can follow on the same line.
void write(int colour, std::string_view text) {
    setcolor(colour);
    int x = getx(), y = gety();
    outtextxy(x, y, text);
    moveto(x + textwidth(text), y);
}

void textRow(int row, int x, int colour, std::string_view text) {
    setcolor(colour);
    outtextxy(x, zoneY(row, 24), text);
}

// Waits for the open pop-up's " Back "; the pointer cannot leave the pop-up.
void waitForBack(Panel& panel) {
    drawByState(panel.backArea);
    do {
        waitClick(clickX, clickY);
    } while (!hitTest(clickX, clickY, panel.backArea));
    closePanel(panel);
}

void icaoPopup() {
    const ScreenMetrics& m = metrics;
    int top = zoneY(3, 10);
    openPanel(popupPanel, screenX(1, 10), top, screenX(9, 10), top + 10 * m.lineHeight, Blue, LightBlue);
    int middle = (popupPanel.x1 + popupPanel.x2) / 2;
    setcolor(Yellow);
    settextjustify(CenterText, CenterText);
    outtextxy(middle, top + 2 * m.lineHeight, "the ICAO (International Civil Aviation Organisation)");
    outtextxy(middle, top + 4 * m.lineHeight, "frames regulations for international aviation traffic.");
    settextjustify(LeftText, CenterText);
    waitForBack(popupPanel);
}

void examplesPopup() {
    const ScreenMetrics& m = metrics;
    int top = zoneY(3, 10);
    openPanel(popupPanel, screenX(3, 10), top, screenX(7, 10), top + 18 * m.lineHeight, Blue, LightBlue);
    setcolor(Yellow);
    int y = top + 2 * m.lineHeight;
    for (const char* example : exampleIndicators) {
        outtextxy(popupPanel.x1 + m.indent, y, example);
        y += 2 * m.lineHeight;
    }
    waitForBack(popupPanel);
}

void drawLesson() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Detailed study : Location indicator");
    drawNavigationBar(0, 1, 1, 0, 0);
    const FormulaArea& f = symbolicForm[locationFormula];
    drawGroup(0);
    capturePanel(movingPanel, f.x1, f.y1, f.x2, f.y2);
    slidePanel(movingPanel, TopLeft, slideDx, slideDy);
    showStatus("Click a PINK AREA.");

    textDefaults();
    moveto(m.margin, zoneY(5, 24));
    write(White, "The reporting station is identified by means of the ");
    placeArea(icaoArea);
    write(White, "location indicator.");
    textRow(6, m.margin, White, "This indicator is made of four letters.");
    textRow(9, m.margin, White, "The first letter stands for a large zone of the globe");
    textRow(11, m.margin, White, "in which the station lies.");
    textRow(12, m.indent, Yellow, "Example: L is Southern Europe (France, Switzerland, Spain, Italy ...).");
    textRow(14, m.margin, White, "The second letter stands for a country:");
    textRow(15, m.indent, Yellow, "F is France, I is Italy.");
    textRow(17, m.margin, White, "The third letter is often related to the main regional airport:");
    textRow(18, m.indent, Yellow, "in France, P for Paris, B for Bordeaux, S for Strasbourg.");
    textRow(20, m.margin, White, "With the last letter, the airport is fully determined.");
    moveto(screenX(7, 10), zoneY(22, 24));
    placeArea(examplesArea);
}

}  // namespace

void initLocationIndicatorLesson() {
    // Nothing of its own: icaoArea and examplesArea are set up with the
    // symbolic form, which comes earlier in the start-up.
}

void locationIndicatorLesson() {
    drawLesson();
    for (;;) {
        if (icaoArea.state == Grey && examplesArea.state == Grey) {
            drawNavigationBar(0, 1, 2, 0, 0);
            showStatus("Click PREVIOUS MENU .");
        }
        waitClick(clickX, clickY);
        if (hitTest(clickX, clickY, icaoArea)) {
            icaoPopup();
            icaoArea.state = Grey;
            drawByState(icaoArea);
        } else if (hitTest(clickX, clickY, examplesArea)) {
            examplesPopup();
            examplesArea.state = Grey;
            drawByState(examplesArea);
        } else if (hitTest(clickX, clickY, quitButton)) {
            quitDialog();
        } else if (hitTest(clickX, clickY, previousButton)) {
            return;
        }
    }
}
