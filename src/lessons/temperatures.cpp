// Placeholder until this section lands.
#include "lessons/temperatures.h"
void temperaturesLesson() {}
