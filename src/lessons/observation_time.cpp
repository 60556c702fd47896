/*
 * Shows a single-page lesson on the observation time, drawing the bars, sliding the formula into
 * the panel and writing the explanation, then waits for PREVIOUS MENU and returns to the caller.
 */
#include "lessons/observation_time.h"

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

namespace {

void drawFrame() {
    drawNavigationBar({.quit = Grey, .previous = Pink});
    showStatus("Click PREVIOUS MENU .");
}

}  // namespace

void observationTimeLesson() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Detailed study : Observation time");
    drawNavigationBar({.quit = Grey, .previous = Pink});
    const FormulaArea& f = symbolicForm[TimeFormula];
    drawGroup(TimeGroup);
    // A unit of room below the letters inside the frame.
    slideFormula(movingPanel, {f.x1, f.y1, f.x2, f.y2 + m.unit}, TopLeft);
    showStatus("Click PREVIOUS MENU .");

    textDefaults();
    // Rows count out of 20, the same division writeRows is given below, so its three lines
    // starting at row 7 take rows 7, 8 and 9, below the sentence on rows 4 and 5.
    const auto row = [](int r) { return zoneY(r, 20); };
    writeAt(m.margin, row(4), Yellow, "The observation time is reported in hours and minutes UTC,");
    writeAt(m.margin, row(5), {{Yellow, "followed by the letter indicator "}, {LightGreen, "Z."}});
    writeRows(m.margin, 7, 20, LightCyan,
              {"This group is included in an individual message of a bulletin according to",
               "national requirements, or when the actual observation time differs by more",
               "than 10 minutes from the official time given in the bulletin header."});
    drawFrame();

    // Only previousButton is passed, matching the one Pink entry in the bar.
    waitForOneOf({&previousButton});
}
