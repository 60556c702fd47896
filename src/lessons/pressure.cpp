#include "lessons/pressure.h"

#include <string_view>

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

ClickArea qnhArea;

namespace {

constexpr int pressureFormula = 12;  // QPhPhPhPh

// Text at the pen, leaving the pen just after it so that an area or text in
// another colour can follow on the same line.
void write(int colour, std::string_view text) {
    setcolor(colour);
    int x = getx(), y = gety();
    outtextxy(x, y, text);
    moveto(x + textwidth(text), y);
}

void drawLesson() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Detailed study : Pressure");
    drawNavigationBar(0, 1, 1, 0, 0);
    const FormulaArea& f = symbolicForm[pressureFormula];
    drawGroup(9);
    capturePanel(movingPanel, f.x1, f.y1, f.x2, f.y2);
    slidePanel(movingPanel, TopLeft, slideDx, slideDy);
    showStatus("Click the PINK AREA.");

    textDefaults();
    moveto(m.margin, zoneY(5, 24));
    write(White, "The letter indicator ");
    write(LightGreen, "Q ");
    write(White, "means that the pressure is ");
    write(Yellow, "in hectopascal (hPa).");
    moveto(m.margin, zoneY(8, 24));
    write(White, "The ");
    placeArea(qnhArea);
    write(White, " is reported in");
    write(Yellow, " whole hPa");
    write(White, " rounded down");
    write(Yellow, " to the nearest hectopascal,");
    setcolor(White);
    outtextxy(m.margin, zoneY(9, 24), "in 4 digits (values less than 1,000 hPa are preceded by 0 (zero)).");
}

void showQnhDefinition() {
    const ScreenMetrics& m = metrics;
    moveto(m.margin, zoneY(15, 24));
    write(LightGreen, " QNH ");
    write(White, ": mean sea level pressure computed from the altitude-pressure");
    setcolor(White);
    outtextxy(m.margin, zoneY(16, 24), "      correspondance defined for the ICAO standard atmosphere.");
}

}  // namespace

void initPressureLesson() { qnhArea = ClickArea{" QNH ", Pink}; }

void pressureLesson() {
    drawLesson();
    for (;;) {
        if (qnhArea.state == Grey) {
            drawNavigationBar(0, 1, 2, 0, 0);
            showStatus("Click PREVIOUS MENU .");
        }
        waitClick(clickX, clickY);
        if (hitTest(clickX, clickY, qnhArea)) {
            showQnhDefinition();
            qnhArea.state = Grey;
            // Read as a plain word of the sentence from now on.
            drawBox(qnhArea, Black, White, Black);
        } else if (hitTest(clickX, clickY, quitButton)) {
            quitDialog();
        } else if (hitTest(clickX, clickY, previousButton)) {
            return;
        }
    }
}
