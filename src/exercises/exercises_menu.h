// The exercises menu.
#pragma once

void runExercisesMenu();
