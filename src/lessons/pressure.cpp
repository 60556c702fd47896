// Placeholder until this section lands.
#include "lessons/pressure.h"
void pressureLesson() {}
void initPressureLesson() {}
