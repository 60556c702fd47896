#include "exercises/exercises_menu.h"

#include <algorithm>

#include "course/main_menu_areas.h"
#include "exercises/clouds_exercise.h"
#include "exercises/find_the_mistake.h"
#include "exercises/right_metar.h"
#include "exercises/visibility_exercise.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

ClickArea exercisesMenuAreas[4];
bool rightMetarSolved[rightMetarQuestions + 1];
bool visibilitySolved[visibilityQuestions + 1];
bool cloudsSolved[cloudsQuestions + 1];
bool mistakeSolved[mistakeQuestions + 1];

namespace {

template <int N>
bool allSolved(const bool (&flags)[N]) {
    return std::all_of(flags + 1, flags + N, [](bool solved) { return solved; });
}

AreaState entryState(int entry) {
    bool done = false;
    switch (entry) {
    case VisibilityExerciseEntry: done = allSolved(visibilitySolved); break;
    case CloudsExerciseEntry: done = allSolved(cloudsSolved); break;
    case RightMetarEntry: done = allSolved(rightMetarSolved); break;
    case FindTheMistakeEntry: done = allSolved(mistakeSolved); break;
    }
    return done ? Grey : Pink;
}

void drawMenu() {
    drawTitleBar("METAR : Exercises");
    drawNavigationBar({.quit = Grey, .previous = Grey});
    showStatus("Click the exercise you wish to do.");
    settextstyle(TriplexFont, HorizDir, 3);
    const int left = screenX(3, 10), right = screenX(7, 10);
    for (int i = 1; i <= 4; ++i) {
        ClickArea& a = exercisesMenuAreas[i - 1];
        a.state = entryState(i - 1);
        const int h = textheight(a.caption);
        const int y = zoneY(6 * i - 2, 25);
        a.x1 = left;
        a.x2 = right;
        a.y1 = y - h;
        a.y2 = y + h;
        // A caption too wide for the common band gets a box of its own width.
        if (textwidth(a.caption) < right - left)
            drawByState(a);
        else
            placeCentred(a, metrics.width / 2, y);
    }
    textDefaults();
}

bool anyEntryPink() {
    return std::any_of(std::begin(exercisesMenuAreas), std::end(exercisesMenuAreas),
                       [](const ClickArea& a) { return a.state == Pink; });
}

}  // namespace

void initExercises() {
    constexpr const char* captions[4] = {" VISIBILITY ", " CLOUDS ", " THE RIGHT METAR ", " FIND THE MISTAKE !"};
    for (int i = 0; i < 4; ++i) {
        exercisesMenuAreas[i].caption = captions[i];
        exercisesMenuAreas[i].state = Hidden;
    }
    std::fill(std::begin(rightMetarSolved), std::end(rightMetarSolved), false);
    std::fill(std::begin(visibilitySolved), std::end(visibilitySolved), false);
    std::fill(std::begin(cloudsSolved), std::end(cloudsSolved), false);
    std::fill(std::begin(mistakeSolved), std::end(mistakeSolved), false);
    initRightMetar();
    initVisibilityExercise();
    initFindTheMistake();
    initCloudsExercise();
}

void runExercisesMenu() {
    for (;;) {
        drawMenu();
        void (*exercise)() = nullptr;
        while (!exercise) {
            nextClick();
            if (clicked(previousButton)) {
                if (!anyEntryPink()) mainMenuAreas[ExercisesEntry].state = Grey;
                return;
            }
            if (clicked(exercisesMenuAreas[RightMetarEntry]))
                exercise = runRightMetar;
            else if (clicked(exercisesMenuAreas[VisibilityExerciseEntry]))
                exercise = runVisibilityExercise;
            else if (clicked(exercisesMenuAreas[CloudsExerciseEntry]))
                exercise = runCloudsExercise;
            else if (clicked(exercisesMenuAreas[FindTheMistakeEntry]))
                exercise = runFindTheMistake;
        }
        exercise();
    }
}
