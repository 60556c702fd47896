// The present-weather lesson: when the group is omitted or repeated, the
// phenomenon codes in three categories, the descriptors, and the intensity
// and proximity qualifiers. Four screens, entered from the detailed-study menu.
#pragma once

#include "ui/click_area.h"

// The lesson's areas, set up Pink by initPresentWeatherLesson and Grey once
// seen, for the whole run. Arrays count from 1 as the lesson numbers them
// (index 0 unused).

// " Precipitation ", " Visibility reduction ", " Other phenomena ".
extern ClickArea categoryAreas[4];
// [category 1..3][entry 1..8]: the codes of the name table; the empty
// entries are Hidden.
extern ClickArea codeCells[4][9];
// " remark " under the precipitation list: mixed precipitation.
extern ClickArea precipitationRemarkArea;
// " Descriptors ", which shows the seven descriptors.
extern ClickArea descriptorsArea;
// TS, SH, FZ, MI, BC, DR, BL.
extern ClickArea descriptorAreas[8];
// The remarks of TS, SH and FZ (1..3), shown under their associations.
extern ClickArea descriptorRemarkAreas[4];
// " example " of the intensity qualifiers.
extern ClickArea intensityExampleArea;

// Returns when PREVIOUS MENU is clicked.
void presentWeatherLesson();
// Start-up, after the name table and the metrics exist.
void initPresentWeatherLesson();
