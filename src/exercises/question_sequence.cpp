#include "exercises/question_sequence.h"

#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

void pointAt(const ClickArea& a) { setPointerPosition((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2); }

void drawCentredIntroduction(const char* const (&lines)[4]) {
    setcolor(Yellow);
    settextstyle(SmallFont, HorizDir, 6);
    for (const char* line : lines)
        if (textwidth(line) > metrics.width) settextstyle(SmallFont, HorizDir, 5);
    settextjustify(CenterText, CenterText);
    for (int i = 0; i < 4; ++i) outtextxy(metrics.centreX, zoneY(6 + 4 * i, 25), lines[i]);
    textDefaults();
}

bool introductionLeadsOn() {
    for (;;) {
        waitClick(clickX, clickY);
        if (hitTest(clickX, clickY, quitButton)) quitDialog();
        if (hitTest(clickX, clickY, previousButton)) return false;
        if (hitTest(clickX, clickY, nextButton)) return true;
    }
}
