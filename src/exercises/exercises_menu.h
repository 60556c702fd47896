// The exercises menu, from which the four exercises start, and the solved
// flag of each of their 39 questions.
#pragma once

#include "ui/click_area.h"

enum ExercisesMenuEntry : int {
    VisibilityExerciseEntry = 0,
    CloudsExerciseEntry,
    RightMetarEntry,
    FindTheMistakeEntry,
    ExercisesMenuEntryCount,  // not an entry: how many there are
};
constexpr int exercisesMenuEntryCount = ExercisesMenuEntryCount;

// Hidden until the menu is first drawn; every drawing sets their states from
// the solved flags (Pink while a question of the exercise is unsolved).
extern ClickArea exercisesMenuAreas[exercisesMenuEntryCount];

// One flag per question, indexed from 1 like the questions (slot 0 unused).
// False at start-up; a correct answer sets it, nothing clears it.
constexpr int rightMetarQuestions = 14;
constexpr int visibilityQuestions = 5;
constexpr int cloudsQuestions = 11;
constexpr int mistakeQuestions = 9;
extern bool rightMetarSolved[rightMetarQuestions + 1];
extern bool visibilitySolved[visibilityQuestions + 1];
extern bool cloudsSolved[cloudsQuestions + 1];
extern bool mistakeSolved[mistakeQuestions + 1];

// Start-up: captions, solved flags, and the data of the four exercises.
void initExercises();

// Shows the menu until PREVIOUS MENU is clicked; true when it was left with
// every entry Grey, all 39 questions solved, which the caller records on the
// main menu.
bool runExercisesMenu();
