// The minimum-sector-altitude screen.
#pragma once

#include "ui/click_area.h"

// " CAVOK ", inline on the remarks screens of the visibility, present-weather
// and clouds lessons; Grey once the CAVOK lesson has been left.
extern ClickArea codeWordCavokArea;

void minimumSectorAltitudeScreen();
void initMinimumSectorAltitude();
