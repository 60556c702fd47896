#include "lessons/observation_time.h"

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

constexpr int timeFormula = 2;  // GGggZ

void drawFrame() {
    drawNavigationBar(0, 1, 2, 0, 0);
    showStatus("Click PREVIOUS MENU .");
}

}  // namespace

void observationTimeLesson() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Detailed study : Observation time");
    drawNavigationBar(0, 1, 2, 0, 0);
    const FormulaArea& f = symbolicForm[timeFormula];
    drawGroup(1);
    // A unit of room below the letters inside the frame.
    capturePanel(movingPanel, f.x1, f.y1, f.x2, f.y2 + m.unit);
    slidePanel(movingPanel, TopLeft, slideDx, slideDy);
    showStatus("Click PREVIOUS MENU .");

    textDefaults();
    setcolor(Yellow);
    outtextxy(m.margin, zoneY(4, 20), "The observation time is reported in hours and minutes UTC,");
    const char* lead = "followed by the letter indicator ";
    outtextxy(m.margin, zoneY(5, 20), lead);
    setcolor(LightGreen);
    outtextxy(m.margin + textwidth(lead), zoneY(5, 20), "Z.");
    setcolor(LightCyan);
    outtextxy(m.margin, zoneY(7, 20), "This group is included in an individual message of a bulletin according to");
    outtextxy(m.margin, zoneY(8, 20), "national requirements, or when the actual observation time differs by more");
    outtextxy(m.margin, zoneY(9, 20), "than 10 minutes from the official time given in the bulletin header.");
    drawFrame();

    for (;;) {
        waitClick(clickX, clickY);
        if (hitTest(clickX, clickY, quitButton)) quitDialog();
        if (hitTest(clickX, clickY, previousButton)) return;
    }
}
