// The wind lesson: the wind group centred and labelled, three pop-ups (two
// of them with a second-level pop-up behind a word) and the screen of the
// 36 wind directions.
#pragma once

#include "ui/click_area.h"

// All Pink from start-up; each turns Grey once what it opens has been seen.
extern ClickArea windDirectionArea;          // " Direction ": the 36 directions
extern ClickArea windGustSpeedArea;          // " Maximum speed " pop-up
extern ClickArea windUnitArea;               // " Wind speed unit indicator " pop-up
extern ClickArea windKnotArea;               // " knot ", inside the unit pop-up
extern ClickArea windGustsArea;              // " gusts.", inside the maximum-speed pop-up
extern ClickArea windExtremeDirectionsArea;  // " Extreme directions " pop-up

void windLesson();
void windDirectionsScreen();
void initWindLesson();
