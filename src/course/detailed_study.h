// The detailed-study menu, which also shows the full symbolic form.
#pragma once

#include <vector>

#include "ui/click_area.h"

// One area for each of the registry's lessons, in its order, under the group
// of the symbolic form the lesson teaches.
extern std::vector<ClickArea> parameterAreas;
// True until the end of the first drawing of the screen in the run.
extern bool revealAreasSlowly;

void initDetailedStudy();
void detailedStudyMenu();
