#include "lessons/temperatures.h"

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

constexpr int temperaturesFormula = 11;  // T'T'/T'dT'd

void textRow(int row, int x, int colour, const char* text) {
    setcolor(colour);
    outtextxy(x, zoneY(row, 25), text);
}

void drawLesson() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Temperatures");
    drawNavigationBar(0, 1, 2, 0, 0);
    const FormulaArea& f = symbolicForm[temperaturesFormula];
    drawGroup(8);
    // The primes and the subscripts reach a little past the formula's box.
    capturePanel(movingPanel, f.x1, f.y1 - m.unit, f.x2, f.y2 + m.unit);
    slidePanel(movingPanel, Centre, slideDx, slideDy);
    const Panel& p = movingPanel;

    // Yellow, as the slide leaves it.
    line(panelX(p, 1, 5), p.y1, screenX(1, 3), zoneY(1, 3));
    line(panelX(p, 5, 15), p.y2, screenX(1, 3), zoneY(2, 3));
    line(panelX(p, 11, 15), p.y2, screenX(2, 3), zoneY(2, 3) + 2 * m.lineHeight);

    textDefaults();
    textRow(2, m.margin, Yellow, "Temperatures are rounded to the nearest whole degree Celsius:");
    textRow(3, m.indent, White, "a half degree is rounded up to the next higher degree Celsius.");
    textRow(4, m.margin, Yellow, "Temperatures below 0°C shall be immediately preceded by M (Minus).");
    textRow(22, m.margin, Yellow, "Example");
    textRow(23, m.indent, White, " T = +7°5 C  and  Td = -1°5 C  shall be reported as 08/M01");

    setcolor(LightGreen);
    settextjustify(CenterText, CenterText);
    outtextxy(screenX(1, 3), zoneY(1, 3) - m.lineHeight, "Air temperature");
    outtextxy(screenX(1, 3), zoneY(2, 3) + m.lineHeight, "Separator");
    outtextxy(screenX(2, 3), zoneY(2, 3) + 3 * m.lineHeight, "Dew point temperature");
    settextjustify(LeftText, CenterText);
    showStatus("Click PREVIOUS MENU .");
}

}  // namespace

void temperaturesLesson() {
    drawLesson();
    for (;;) {
        waitClick(clickX, clickY);
        if (hitTest(clickX, clickY, quitButton)) quitDialog();
        if (hitTest(clickX, clickY, previousButton)) return;
    }
}
