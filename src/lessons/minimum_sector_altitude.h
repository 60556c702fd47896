// The minimum-sector-altitude screen.
#pragma once

void minimumSectorAltitudeScreen();
void initMinimumSectorAltitude();
