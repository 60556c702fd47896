// Placeholder until this section lands.
#include "lessons/location_indicator.h"
void locationIndicatorLesson() {}
void initLocationIndicatorLesson() {}
