// Placeholder until this section lands.
#include "lessons/present_weather.h"
void presentWeatherLesson() {}
void initPresentWeatherLesson() {}
