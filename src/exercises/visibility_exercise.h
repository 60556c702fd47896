// The visibility exercise: five drawn observations, three ways of writing
// the visibility group for each.
#pragma once

// Start-up: builds the exercise's questions (called by initExercises).
void initVisibilityExercise();

// The introduction and, from its NEXT, the five questions; returns when the
// third navigation button (PREVIOUS MENU or BACK TO COURSE) is clicked.
void runVisibilityExercise();
