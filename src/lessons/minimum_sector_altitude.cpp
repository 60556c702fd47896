// Placeholder until this section lands.
#include "lessons/minimum_sector_altitude.h"
void minimumSectorAltitudeScreen() {}
void initMinimumSectorAltitude() {}
