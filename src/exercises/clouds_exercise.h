// The clouds exercise.
#pragma once

void runCloudsExercise();
