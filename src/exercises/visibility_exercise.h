// The visibility exercise.
#pragma once

// Start-up: builds the exercise's questions (called by initExercises).
void initVisibilityExercise();
void runVisibilityExercise();
