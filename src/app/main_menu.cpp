/*
 * Runs the hub as an endless loop: draw the entries, wait for a click that hits one, run its
 * section, draw again. The state of each entry lives in the shared mainMenuAreas, which sections
 * turn grey, so the next drawing shows the progress. QUIT turns from pink to grey depending on
 * whether a pink entry is left.
 */
#include "app/main_menu.h"

#include "course/detailed_study.h"
#include "course/generalities.h"
#include "course/main_menu_areas.h"
#include "course/report_examples.h"
#include "exercises/exercises_menu.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

void drawMainMenu() {
    drawTitleBar("METAR : Main Menu");
    showStatus("Click your choice.");
    settextstyle(TriplexFont, HorizDir, 2);
    bool anyPink = false;
    for (const ClickArea& a : mainMenuAreas) {
        drawByState(a);
        anyPink = anyPink || a.state == Pink;
    }
    settextstyle(DefaultFont, HorizDir, 1);
    // QUIT is pink once no entry is pink any more.
    drawNavigationBar({.quit = anyPink ? Grey : Pink});
}

void runSection(int entry) {
    switch (entry) {
    case GeneralitiesEntry: generalitiesScreen(); break;
    case FirstApproachEntry: firstApproachScreen(); break;
    case SymbolicFormEntry:
        // The flag makes the detailed-study menu show the full symbolic form.
        withFlag(fullFormFromMainMenu, detailedStudyMenu);
        mainMenuAreas[SymbolicFormEntry].state = Grey;
        break;
    case DetailedStudyEntry: detailedStudyMenu(); break;
    case ExamplesEntry: reportExamples(); break;
    case ExercisesEntry:
        // A false result leaves the entry as it was.
        if (runExercisesMenu()) mainMenuAreas[ExercisesEntry].state = Grey;
        break;
    }
}

}  // namespace

void mainMenu() {
    for (;;) {
        drawMainMenu();
        int chosen = -1;
        while (chosen < 0) {
            nextClick();
            // The index goes to runSection as the entry number, so the areas must stand in the
            // order of the entry constants.
            for (int i = 0; i < 6 && chosen < 0; ++i)
                if (clicked(mainMenuAreas[i])) chosen = i;
        }
        runSection(chosen);
    }
}
