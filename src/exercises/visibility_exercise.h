// The visibility exercise.
#pragma once

void runVisibilityExercise();
