#include "course/report_examples.h"

#include <string>

#include "course/main_menu_areas.h"
#include "exercises/exercises_menu.h"
#include "exercises/observation_sets.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

namespace {

constexpr int firstExample = 15;  // observation set of example 1
constexpr int lastExample = 18;

void drawExample(int n) {
    drawTitleBar("METAR report example number" + std::to_string(n - firstExample + 1));
    const int back = (n == firstExample && !enteredFromCourse) ? 0 : 1;
    drawNavigationBar(0, 1, 1, back, 2);
    showStatus("Click NEXT.");
    drawObservationPanel(n, true);
    if (n == lastExample) mainMenuAreas[ExamplesEntry].state = Grey;
}

}  // namespace

void reportExamples() {
    int n = firstExample;
    drawExample(n);
    for (;;) {
        waitClick(clickX, clickY);
        if (hitTest(clickX, clickY, quitButton)) quitDialog();
        if (hitTest(clickX, clickY, backButton)) {
            if (n == firstExample) return;
            drawExample(--n);
            continue;
        }
        if (hitTest(clickX, clickY, nextButton)) {
            if (n < lastExample) {
                drawExample(++n);
                continue;
            }
            runExercisesMenu();
            if (hitTest(clickX, clickY, previousButton)) return;
            drawExample(n);
            continue;
        }
        if (hitTest(clickX, clickY, previousButton)) return;
    }
}
