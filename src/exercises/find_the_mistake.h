// The find-the-mistake exercise.
#pragma once

void runFindTheMistake();
