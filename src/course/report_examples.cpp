/*
 * Steps through observation sets 15 to 18 as examples 1 to 4, with n holding the set on display.
 * NEXT on the last example opens the exercises menu, and the last click decides what follows when
 * that menu returns.
 */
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
    // Set 15 reads as example 1, set 18 as example 4.
    drawTitleBar("METAR report example number" + std::to_string(n - firstExample + 1));
    const AreaState back = (n == firstExample && !enteredFromCourse) ? Hidden : Grey;
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = back, .next = Pink});
    showStatus("Click NEXT.");
    drawObservationPanel(n, true);
    // Showing the last example is enough to mark the entry as done; no click is needed.
    if (n == lastExample) mainMenuAreas[ExamplesEntry].state = Grey;
}

}  // namespace

void reportExamples() {
    int n = firstExample;
    drawExample(n);
    for (;;) {
        nextClick();
        if (clicked(backButton)) {
            if (n == firstExample) return;
            drawExample(--n);
            continue;
        }
        if (clicked(nextButton)) {
            if (n < lastExample) {
                drawExample(++n);
                continue;
            }
            if (runExercisesMenu()) mainMenuAreas[ExercisesEntry].state = Grey;
            if (clicked(previousButton)) return;
            // The exercises menu was left by something other than PREVIOUS MENU, so the last
            // example is put back on the screen.
            drawExample(n);
            continue;
        }
        if (clicked(previousButton)) return;
    }
}
