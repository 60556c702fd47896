// FIND THE MISTAKE !: nine METAR reports, one wrong group in each.
#pragma once

#include "exercises/exercise.h"

// Question n is solved once mistakeSolved[n] (from 1) is true; the exercise's
// start-up builds the reports and their explanations.
constexpr int mistakeQuestions = 9;
extern bool mistakeSolved[mistakeQuestions + 1];
extern const Exercise findTheMistakeExercise;

// The introduction and, from its NEXT, the reports; returns on PREVIOUS MENU.
void runFindTheMistake();
