/*
 * Runs two screens: a remark on reporting, then a page where two symbolic forms slide into the
 * upper and lower quarters and lines tie shared labels to both. The forms share one panel, so the
 * order of the slides decides which frame the lines are measured from. The state of the
 * runway-number area, linked here to its own screen, selects the second page's navigation and
 * prompt.
 */
#include "lessons/wind_shear.h"

#include "lessons/runway_number.h"
#include "lessons/rvr.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

namespace {

void slideForm(Formula k, PanelPosition position) {
    slideFormula(movingPanel, symbolicForm[k].rect(), position, {k});
}

void drawFirstScreen() {
    drawGroupWithRemark("Detailed study : Wind shear", WindShearGroup, 8,
                        {"Recent information on significant wind shear along the runways or",
                         "the approach paths, between runway level and 500 m, shall be",
                         "reported whenever it is available and local circumstances so warrant."});
}

void drawFormsScreen() {
    const ScreenMetrics& m = metrics;
    // Read once, so that the navigation bar and the status line agree: Grey offers the previous
    // menu, another state asks for a click on the area.
    const bool seen = runwayNumberArea.state == Grey;
    drawTitleBar("Detailed study : Wind Shear");
    drawNavigationBar({.quit = Grey, .previous = seen ? Pink : Grey, .back = Grey});
    drawFormula(symbolicForm[TakeOffWindShearFormula], Black, White, Black);
    drawFormula(symbolicForm[LandingWindShearFormula], Black, White, Black);
    slideForm(TakeOffWindShearFormula, UpperQuarter);
    // The landing form must slide last: the panel is read below as its frame, and the other order
    // would start the lower connectors at the take-off frame.
    slideForm(LandingWindShearFormula, LowerQuarter);
    const Panel& p = movingPanel;  // the landing frame
    // The panel has moved on to the landing form by now, so the take-off form's bottom edge comes
    // from its own entry.
    const int b13 = symbolicForm[TakeOffWindShearFormula].y2;

    textDefaults();
    writeAt(m.margin, zoneY(2, 20), {{White, "Along the take off path: "}, {Yellow, "TKOF"}});
    writeAt(m.margin, zoneY(18, 20), {{White, "Along the landing path:  "}, {Yellow, "LDG"}});

    // Indexed by column, then row. The rows fall on zones 9 to 11 of 20, and the connectors for
    // these columns stop at 8 and 12, clear of the text.
    const char* labels[2][3] = {{"Letter indicator for ", "wind shear", "WS"}, {"Runway designator", "(RWY)", ""}};
    const int columns[2] = {screenX(2, 10), screenX(5, 10)};
    for (int c = 0; c < 2; ++c)
        for (int row = 0; row < 3; ++row) writeCentred(columns[c], zoneY(9 + row, 20), LightGreen, labels[c][row]);

    struct Connector {
        int col, cols;
        bool fromLower;  // from the top of the landing frame, else from the take-off form's bottom
        int toX, toY;
    };
    // In pairs, one line from each form to the same label. The x of both starts is taken from the
    // landing frame, so the two forms must share their horizontal extent.
    const Connector connectors[] = {
        {1, 10, true, screenX(2, 10), zoneY(12, 20)}, {1, 10, false, screenX(2, 10), zoneY(8, 20)},
        {3, 5, true, screenX(5, 10), zoneY(12, 20)},  {3, 5, false, screenX(5, 10), zoneY(8, 20)},
        {4, 5, true, screenX(7, 10), zoneY(10, 20)},  {4, 5, false, screenX(7, 10), zoneY(10, 20)},
    };
    setcolor(Yellow);
    for (const Connector& k : connectors) line(panelX(p, k.col, k.cols), k.fromLower ? p.y1 : b13, k.toX, k.toY);
    // The area goes over the ends of its connectors, so that it shows whole.
    moveto(screenX(7, 10), zoneY(10, 20));
    placeArea(runwayNumberArea);

    showStatus(seen ? "Click PREVIOUS MENU ." : "Click the PINK AREA.");
}

}  // namespace

void windShearLesson() { runScreen({.draw = drawFirstScreen, .next = windShearFormsScreen}); }

void windShearFormsScreen() {
    runScreen({.draw = drawFormsScreen, .links = {{runwayNumberArea, runwayNumberScreen}}});
}
