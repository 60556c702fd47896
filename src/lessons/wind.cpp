// Placeholder until this section lands.
#include "lessons/wind.h"
void windLesson() {}
void windDirectionsScreen() {}
void initWindLesson() {}
