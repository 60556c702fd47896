// The minimum-sector-altitude screen, opened from the CAVOK lesson: a
// landscape cross-section with the heights that CAVOK needs near relief.
#pragma once

#include "ui/click_area.h"

// The areas of the CAVOK unit that more than one screen uses, set up Pink by
// initMinimumSectorAltitude (the first start-up step of the unit):
// " CAVOK ", inline on the remarks screens of the visibility, present-weather
// and clouds lessons; Grey once the CAVOK lesson has been left.
extern ClickArea codeWordCavokArea;
// " minimum sector altitude ", inline on the CAVOK screen; Grey once both
// pop-ups of this screen have been seen.
extern ClickArea minimumSectorAltitudeArea;
// " sector " and " Example ", the two pop-ups of this screen.
extern ClickArea sectorArea;
extern ClickArea exampleArea;

void initMinimumSectorAltitude();
// Returns when BACK is clicked.
void minimumSectorAltitudeScreen();
// Front view of an aircraft standing on (x, y), every offset a multiple of s.
void drawAircraft(int x, int y, int s);
