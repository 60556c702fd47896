// Placeholder until this section lands.
#include "exercises/clouds_exercise.h"
void initCloudsExercise() {}
void runCloudsExercise() {}
