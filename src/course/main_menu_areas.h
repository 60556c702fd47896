// The entries of the main menu: the course's record of progress, written by
// the sections as the student works through them.
#pragma once

#include "ui/click_area.h"

// In the order of the registry's sections.
enum MainMenuEntry : int {
    GeneralitiesEntry = 0,
    FirstApproachEntry,
    SymbolicFormEntry,
    DetailedStudyEntry,
    ExamplesEntry,
    ExercisesEntry,
    MainMenuEntryCount,  // not an entry: how many there are
};
constexpr int mainMenuEntryCount = MainMenuEntryCount;

extern ClickArea mainMenuAreas[mainMenuEntryCount];

// The captions of the registry's sections, Pink, stacked down the zone.
void initMainMenuAreas();
