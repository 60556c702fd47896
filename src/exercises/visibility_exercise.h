// The visibility exercise: five drawn observations, three ways of writing
// the visibility group for each.
#pragma once

#include <string>
#include <vector>

#include "ui/click_area.h"

// One flag per question, from 1 (slot 0 unused): false at start-up, true once
// the question is answered right.
constexpr int visibilityQuestions = 5;
extern bool visibilitySolved[visibilityQuestions + 1];
// " VISIBILITY " of the exercises menu, Grey from the introduction on.
extern ClickArea visibilityExerciseEntry;

// Start-up: builds the exercise's questions and clears its flags; links the
// visibility lesson's EXERCISE button to it.
void initVisibilityExercise();

// The introduction and, from its NEXT, the five questions; returns when the
// third navigation button (PREVIOUS MENU or BACK TO COURSE) is clicked.
void runVisibilityExercise();

// The caption of question n's right answer.
std::vector<std::string> visibilityAnswer(int n);
