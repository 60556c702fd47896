// Placeholder until the exercises menu lands: the entry returns at once.
#include "exercises/exercises_menu.h"
void initExercises() {}
void runExercisesMenu() {}
