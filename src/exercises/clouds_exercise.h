// The clouds exercise.
#pragma once

// Start-up: builds the " end " area, the sky box and the questions (called by
// initExercises).
void initCloudsExercise();
void runCloudsExercise();
