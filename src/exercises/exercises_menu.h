// The exercises menu and the solved flags of the 39 questions.
#pragma once

void initExercises();
void runExercisesMenu();
