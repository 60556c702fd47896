// The CAVOK lesson, opened from the detailed-study menu (left with PREVIOUS
// MENU) and from the remarks screens of the visibility, present-weather and
// clouds lessons, which set enteredFromLesson around the call (left with BACK).
#pragma once

#include "ui/click_area.h"

// " CAVOK ", placed inline by the three lessons; Grey once this lesson has
// been left, whichever way it was entered.
extern ClickArea codeWordCavokArea;
// " Remark " and the inline " minimum sector altitude " link of this screen.
extern ClickArea cavokRemarkArea;
extern ClickArea minimumSectorAltitudeArea;
// " sector " and " Example ", placed by the minimum-sector-altitude screen.
extern ClickArea sectorArea;
extern ClickArea sectorExampleArea;

void cavokLesson();
void initCavokLesson();
