// Placeholder until this section lands.
#include "exercises/visibility_exercise.h"
void initVisibilityExercise() {}
void runVisibilityExercise() {}
