// The six entries of the main menu: the course's record of progress, written
// by the sections as the student works through them.
#pragma once

#include "ui/click_area.h"

enum MainMenuEntry : int {
    GeneralitiesEntry = 0,
    FirstApproachEntry,
    SymbolicFormEntry,
    DetailedStudyEntry,
    ExamplesEntry,
    ExercisesEntry,
};

extern ClickArea mainMenuAreas[6];

void initMainMenuAreas();
