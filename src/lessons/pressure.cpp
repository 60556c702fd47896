/*
 * Draws the pressure lesson once, then waits for clicks in a loop. A click on the area inside the
 * sentence writes its definition further down and turns the area grey, and that grey state is what
 * opens the way to the previous menu. The state is global and the lesson itself never turns it
 * back to pink, so on a later visit the way out is offered at once.
 */
#include "lessons/pressure.h"

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

ClickArea qnhArea;

namespace {

void drawLesson() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Detailed study : Pressure");
    drawNavigationBar({.quit = Grey, .previous = Grey});
    drawGroup(PressureGroup);
    slideFormula(movingPanel, symbolicForm[PressureFormula].rect(), TopLeft);
    showStatus("Click the PINK AREA.");

    textDefaults();
    writeAt(m.margin, zoneY(5, 24),
            {{White, "The letter indicator "}, {LightGreen, "Q "}, {White, "means that the pressure is "},
             {Yellow, "in hectopascal (hPa)."}});
    writeAt(m.margin, zoneY(8, 24), White, "The ");
    // The area is a word of the sentence, so it has to be placed between the writes before and
    // after it.
    placeArea(qnhArea);
    write(White, " is reported in");
    write(Yellow, " whole hPa");
    write(White, " rounded down");
    write(Yellow, " to the nearest hectopascal,");
    writeAt(m.margin, zoneY(9, 24), White, "in 4 digits (values less than 1,000 hPa are preceded by 0 (zero)).");
}

void showQnhDefinition() {
    const ScreenMetrics& m = metrics;
    writeAt(m.margin, zoneY(15, 24),
            {{LightGreen, " QNH "}, {White, ": mean sea level pressure computed from the altitude-pressure"}});
    writeAt(m.margin, zoneY(16, 24), White, "      correspondance defined for the ICAO standard atmosphere.");
}

}  // namespace

void initPressureLesson() { setUpPink({{qnhArea, " QNH "}}); }

void pressureLesson() {
    drawLesson();
    for (;;) {
        // Tested before each wait, so it takes effect both right after the definition is shown and
        // on entry to a lesson already read.
        if (qnhArea.state == Grey) offerWayOn({.quit = Grey, .previous = Pink}, "Click PREVIOUS MENU .");
        nextClick();
        if (clicked(qnhArea)) {
            showQnhDefinition();
            qnhArea.state = Grey;
            // Read as a plain word of the sentence from now on.
            drawBox(qnhArea, Black, White, Black);
        } else if (clicked(previousButton)) {
            return;
        }
    }
}
