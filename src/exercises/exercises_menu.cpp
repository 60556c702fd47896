/*
 * Runs the menu that starts the exercises and owns the flags that record solved questions.
 * Start-up fills in the captions, clears the flags and sets the lessons' links before each
 * exercise builds its own data. Every turn of the menu loop redraws the screen, taking each
 * entry's colour from the flags, then waits for a click and runs the chosen exercise, so progress
 * shows as soon as that exercise returns. The enum value of an entry is its index both in the
 * table of exercises and in the areas.
 */
#include "exercises/exercises_menu.h"

#include <algorithm>
#include <iterator>

#include "exercises/clouds_exercise.h"
#include "exercises/find_the_mistake.h"
#include "exercises/right_metar.h"
#include "exercises/visibility_exercise.h"
#include "lessons/clouds.h"
#include "lessons/visibility.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

ClickArea exercisesMenuAreas[exercisesMenuEntryCount];
bool rightMetarSolved[rightMetarQuestions + 1];
bool visibilitySolved[visibilityQuestions + 1];
bool cloudsSolved[cloudsQuestions + 1];
bool mistakeSolved[mistakeQuestions + 1];

namespace {

// What each entry of the menu starts and the flags that tell whether it is done.
struct Exercise {
    const char* caption;
    void (*run)();
    // Set to slot 1 in the table: slot 0 stays false and would keep the entry Pink for ever.
    const bool* solved;  // from question 1
    int questions;
};

// One row per entry, in the order of ExercisesMenuEntry.
constexpr Exercise exercises[] = {
    {" VISIBILITY ", runVisibilityExercise, visibilitySolved + 1, visibilityQuestions},
    {" CLOUDS ", runCloudsExercise, cloudsSolved + 1, cloudsQuestions},
    {" THE RIGHT METAR ", runRightMetar, rightMetarSolved + 1, rightMetarQuestions},
    {" FIND THE MISTAKE !", runFindTheMistake, mistakeSolved + 1, mistakeQuestions},
};
// Only the number of rows is checked; two rows swapped would still compile and start the wrong
// exercise.
static_assert(std::size(exercises) == exercisesMenuEntryCount, "one exercise for each entry of the menu");

// The order in which a click is tested, where entries overlap on a small screen.
constexpr ExercisesMenuEntry clickOrder[] = {RightMetarEntry, VisibilityExerciseEntry, CloudsExerciseEntry,
                                             FindTheMistakeEntry};
static_assert(std::size(clickOrder) == exercisesMenuEntryCount, "every entry can be clicked");

AreaState entryState(int entry) {
    const Exercise& e = exercises[entry];
    return std::all_of(e.solved, e.solved + e.questions, [](bool solved) { return solved; }) ? Grey : Pink;
}

void drawMenu() {
    drawTitleBar("METAR : Exercises");
    drawNavigationBar({.quit = Grey, .previous = Grey});
    showStatus("Click the exercise you wish to do.");
    settextstyle(TriplexFont, HorizDir, 3);
    const int left = screenX(3, 10), right = screenX(7, 10);
    for (int i = 1; i <= exercisesMenuEntryCount; ++i) {
        ClickArea& a = exercisesMenuAreas[i - 1];
        a.state = entryState(i - 1);
        const int h = textheight(a.caption);
        // Rows 4, 10, 16 and 22 of 25 for the four entries. The box reaches one text height above
        // and below, so the font must be set before measuring.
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

// Reads the states left by the last drawMenu. No exercise runs between that drawing and the click
// on PREVIOUS MENU, so they still match the flags.
bool anyEntryPink() {
    return std::any_of(std::begin(exercisesMenuAreas), std::end(exercisesMenuAreas),
                       [](const ClickArea& a) { return a.state == Pink; });
}

}  // namespace

void initExercises() {
    for (int i = 0; i < exercisesMenuEntryCount; ++i) {
        exercisesMenuAreas[i].caption = exercises[i].caption;
        exercisesMenuAreas[i].state = Hidden;
    }
    std::fill(std::begin(rightMetarSolved), std::end(rightMetarSolved), false);
    std::fill(std::begin(visibilitySolved), std::end(visibilitySolved), false);
    std::fill(std::begin(cloudsSolved), std::end(cloudsSolved), false);
    std::fill(std::begin(mistakeSolved), std::end(mistakeSolved), false);
    // The lessons' EXERCISE buttons lead here.
    visibilityExerciseLink = {runVisibilityExercise, &exercisesMenuAreas[VisibilityExerciseEntry]};
    cloudsExerciseLink = {runCloudsExercise, &exercisesMenuAreas[CloudsExerciseEntry]};
    initRightMetar();
    initVisibilityExercise();
    initFindTheMistake();
    initCloudsExercise();
}

bool runExercisesMenu() {
    for (;;) {
        drawMenu();
        void (*exercise)() = nullptr;
        while (!exercise) {
            nextClick();
            if (clicked(previousButton)) return !anyEntryPink();
            // The first area hit in clickOrder wins; the null test keeps a later, overlapping
            // entry from replacing it.
            for (ExercisesMenuEntry entry : clickOrder)
                if (!exercise && clicked(exercisesMenuAreas[entry])) exercise = exercises[entry].run;
        }
        exercise();
    }
}
