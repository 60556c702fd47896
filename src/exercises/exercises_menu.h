// The exercises menu, from which the exercises start: one entry for each
// exercise the course's registry lists, laid out from their number.
#pragma once

#include <span>

#include "exercises/exercise.h"

// Start-up: the menu's exercises, in menu order; each entry takes its
// caption and starts Hidden (its state is set from the solved flags when the
// menu is first drawn), and each exercise builds its data and clears its
// flags. The exercises must outlive the run.
void initExercises(std::span<const Exercise* const> exercises);

// Shows the menu until PREVIOUS MENU is clicked; true when it was left with
// every entry Grey, every question solved, which the caller records on the
// main menu.
bool runExercisesMenu();
