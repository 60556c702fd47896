#include "lessons/wind_shear.h"

#include "lessons/runway_number.h"
#include "lessons/rvr.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

FormulaArea& takeOffForm() { return symbolicForm[13]; }
FormulaArea& landingForm() { return symbolicForm[14]; }

void slideFormula(FormulaArea& f, PanelPosition position) {
    capturePanel(movingPanel, f.x1, f.y1, f.x2, f.y2);
    slidePanel(movingPanel, position, slideDx, slideDy);
    f.x1 += slideDx;
    f.x2 += slideDx;
    f.y1 += slideDy;
    f.y2 += slideDy;
}

void drawFirstScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Detailed study : Wind shear");
    drawNavigationBar(0, 1, 1, 0, 2);
    layoutFormula(13);
    layoutFormula(14);
    drawGroup(10);
    textDefaults();
    setcolor(Yellow);
    outtextxy(m.unit, zoneY(8, 25), "Remark:");
    outtextxy(m.indent, zoneY(10, 25), "Recent information on significant wind shear along the runways or");
    outtextxy(m.indent, zoneY(11, 25), "the approach paths, between runway level and 500 m, shall be");
    outtextxy(m.indent, zoneY(12, 25), "reported whenever it is available and local circumstances so warrant.");
    showStatus("Click NEXT.");
}

void drawFormsScreen() {
    const ScreenMetrics& m = metrics;
    const bool seen = runwayNumberArea.state == Grey;
    drawTitleBar("Detailed study : Wind Shear");
    drawNavigationBar(0, 1, seen ? 2 : 1, 1, 0);
    drawFormula(takeOffForm(), Black, White, Black);
    drawFormula(landingForm(), Black, White, Black);
    slideFormula(takeOffForm(), UpperQuarter);
    slideFormula(landingForm(), LowerQuarter);
    const Panel& p = movingPanel;  // the landing frame
    const int b13 = takeOffForm().y2;

    textDefaults();
    moveto(m.margin, zoneY(2, 20));
    setcolor(White);
    outtext("Along the take off path: ");
    setcolor(Yellow);
    outtext("TKOF");
    moveto(m.margin, zoneY(18, 20));
    setcolor(White);
    outtext("Along the landing path:  ");
    setcolor(Yellow);
    outtext("LDG");

    setcolor(LightGreen);
    settextjustify(CenterText, CenterText);
    const char* labels[2][3] = {{"Letter indicator for ", "wind shear", "WS"}, {"Runway designator", "(RWY)", ""}};
    const int columns[2] = {screenX(2, 10), screenX(5, 10)};
    for (int c = 0; c < 2; ++c)
        for (int row = 0; row < 3; ++row) outtextxy(columns[c], zoneY(9 + row, 20), labels[c][row]);
    settextjustify(LeftText, CenterText);

    struct Connector {
        int col, cols;
        bool fromLower;  // from the top of the landing frame, else from the take-off form's bottom
        int toX, toY;
    };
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

void windShearLesson() {
    drawFirstScreen();
    for (;;) {
        waitClick(clickX, clickY);
        if (hitTest(clickX, clickY, quitButton)) quitDialog();
        if (hitTest(clickX, clickY, nextButton)) {
            windShearFormsScreen();
            if (hitTest(clickX, clickY, previousButton)) return;
            drawFirstScreen();
            continue;
        }
        if (hitTest(clickX, clickY, previousButton)) return;
    }
}

void windShearFormsScreen() {
    drawFormsScreen();
    for (;;) {
        waitClick(clickX, clickY);
        if (hitTest(clickX, clickY, quitButton)) quitDialog();
        if (hitTest(clickX, clickY, backButton)) return;
        if (hitTest(clickX, clickY, runwayNumberArea)) {
            runwayNumberScreen();
            runwayNumberArea.state = Grey;
            drawFormsScreen();
            continue;
        }
        if (hitTest(clickX, clickY, previousButton)) return;
    }
}
