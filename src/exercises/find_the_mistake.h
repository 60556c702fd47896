// The find-the-mistake exercise.
#pragma once

// Start-up: builds the reports and their explanations (called by
// initExercises).
void initFindTheMistake();
void runFindTheMistake();
