// The visibility exercise: five drawn observations, three ways of writing
// the visibility group for each.
#pragma once

#include "exercises/exercise.h"

// Question n is solved once visibilitySolved[n] (from 1) is true. The
// exercise's entry, " VISIBILITY ", turns Grey when the introduction starts;
// its start-up links the visibility lesson's EXERCISE button to it.
constexpr int visibilityQuestions = 5;
extern bool visibilitySolved[visibilityQuestions + 1];
extern const Exercise visibilityExercise;

// The introduction and, from its NEXT, the five questions; returns when the
// third navigation button (PREVIOUS MENU or BACK TO COURSE) is clicked.
void runVisibilityExercise();
