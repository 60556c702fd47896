// The minimum-sector-altitude screen, opened from the CAVOK lesson: a
// landscape cross-section with the heights that CAVOK needs near relief.
#pragma once

#include "ui/click_area.h"

// " sector " and " Example ", the two pop-ups of this screen; once both have
// been seen, the CAVOK screen's " minimum sector altitude " turns Grey.
extern ClickArea sectorArea;
extern ClickArea exampleArea;

void initMinimumSectorAltitude();
// Returns when BACK is clicked.
void minimumSectorAltitudeScreen();
// Front view of an aircraft standing on (x, y), every offset a multiple of s.
void drawAircraft(int x, int y, int s);
