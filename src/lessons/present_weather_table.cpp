// Placeholder until this section lands.
#include "lessons/present_weather_table.h"
void buildPresentWeatherTable() {}
