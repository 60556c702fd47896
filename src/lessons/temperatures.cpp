/*
 * Draws one still screen and then waits for PREVIOUS before returning to the caller. The formula
 * slides to the centre first, because the three yellow lines start from the edges of the panel it
 * leaves in movingPanel. The captions are placed from the same screen fractions as the lines' far
 * ends, so the two must change together.
 */
#include "lessons/temperatures.h"

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

namespace {

int row(int r) { return zoneY(r, 25); }

void drawLesson() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Temperatures");
    drawNavigationBar({.quit = Grey, .previous = Pink});
    const FormulaArea& f = symbolicForm[TemperaturesFormula];
    drawGroup(TemperaturesGroup);
    // The primes and the subscripts reach a little past the formula's box.
    slideFormula(movingPanel, {f.x1, f.y1 - m.unit, f.x2, f.y2 + m.unit}, Centre);
    const Panel& p = movingPanel;

    // Yellow, as the slide leaves it.
    line(panelX(p, 1, 5), p.y1, screenX(1, 3), zoneY(1, 3));
    line(panelX(p, 5, 15), p.y2, screenX(1, 3), zoneY(2, 3));
    // Ends two line heights lower than the separator's line; its caption, at three, keeps the same
    // one-line gap below the end.
    line(panelX(p, 11, 15), p.y2, screenX(2, 3), zoneY(2, 3) + 2 * m.lineHeight);

    textDefaults();
    writeAt(m.margin, row(2), Yellow, "Temperatures are rounded to the nearest whole degree Celsius:");
    writeAt(m.indent, row(3), White, "a half degree is rounded up to the next higher degree Celsius.");
    writeAt(m.margin, row(4), Yellow, "Temperatures below 0°C shall be immediately preceded by M (Minus).");
    writeAt(m.margin, row(22), Yellow, "Example");
    // Both halves go up: 7.5 gives 8, and -1.5 gives -1, not -2, hence M01.
    writeAt(m.indent, row(23), White, " T = +7°5 C  and  Td = -1°5 C  shall be reported as 08/M01");

    writeCentred(screenX(1, 3), zoneY(1, 3) - m.lineHeight, LightGreen, "Air temperature");
    writeCentred(screenX(1, 3), zoneY(2, 3) + m.lineHeight, LightGreen, "Separator");
    writeCentred(screenX(2, 3), zoneY(2, 3) + 3 * m.lineHeight, LightGreen, "Dew point temperature");
    showStatus("Click PREVIOUS MENU .");
}

}  // namespace

void temperaturesLesson() {
    drawLesson();
    waitForOneOf({&previousButton});
}
