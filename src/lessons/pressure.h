// The pressure lesson: the QNH group QPhPhPhPh and how the QNH is reported.
#pragma once

#include "ui/click_area.h"

// " QNH ": Pink until its definition has been shown, Grey for the rest of
// the run.
extern ClickArea qnhArea;

void pressureLesson();
void initPressureLesson();
