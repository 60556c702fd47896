// The detailed-study menu, which also shows the full symbolic form.
#pragma once

#include "symbolic/symbolic_form.h"
#include "ui/click_area.h"

// One area under each group of the symbolic form, indexed by Group.
extern ClickArea parameterAreas[groupCount];
// True until the end of the first drawing of the screen in the run.
extern bool revealAreasSlowly;

void initDetailedStudy();
void detailedStudyMenu();
