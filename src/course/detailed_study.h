// The detailed-study menu, which also shows the full symbolic form.
#pragma once

#include "ui/click_area.h"

// One area under each group of the symbolic form, index 0 to 11.
extern ClickArea parameterAreas[12];
// True until the end of the first drawing of the screen in the run.
extern bool revealAreasSlowly;

void initDetailedStudy();
void detailedStudyMenu();
