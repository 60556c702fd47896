// The CAVOK lesson, opened from the detailed-study menu (left with PREVIOUS
// MENU) and from the remarks screens of the visibility, present-weather and
// clouds lessons, which set enteredFromLesson around the call (left with BACK).
#pragma once

#include "ui/click_area.h"

// " CAVOK ", placed inline by the three lessons; Grey once this lesson has
// been left, whichever way it was entered.
extern ClickArea codeWordCavokArea;
// " Remark " of this screen.
extern ClickArea cavokRemarkArea;
// " minimum sector altitude ", the inline link to that screen, which greys it
// once both its pop-ups have been seen.
extern ClickArea minimumSectorAltitudeArea;

void cavokLesson();
// The lesson opened from another lesson's " CAVOK ": it is left with BACK,
// counts as a visit of the detailed-study menu's " cavok " and reveals the
// CAVOK formula.
void cavokLessonFromLesson();
// That menu entry: the menu is a layer above the lessons and hands it down
// at start-up.
extern ClickArea* cavokMenuEntry;
void initCavokLesson();
