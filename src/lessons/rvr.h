// The runway-visual-range lesson: the two RVR forms, their parts, the two
// ways of reporting the RVR and its tendency.
#pragma once

#include "ui/click_area.h"

// Pink from start-up, Grey once their screen, message or panel has been seen.
extern ClickArea rvrArea;
extern ClickArea rvrTendencyArea;
// Shared with the wind-shear lesson: seen from either, Grey in both.
extern ClickArea runwayNumberArea;
extern ClickArea constantRvrArea;
extern ClickArea variableRvrArea;

void rvrLesson();
void rvrGroupScreen();
void rvrTypesScreen();
void rvrTendencyScreen();
void initRvrLesson();
