// The matching exercise that discovers the symbolic form: four example
// reports cut into their groups, seven parameter names to link to them, and
// the simplified symbolic form that builds up as the matches are found.
#pragma once

#include "symbolic/formula.h"
#include "symbolic/symbolic_form.h"
#include "ui/click_area.h"

// Parameters are numbered 1 to 7 in the order of parameterButtons (Loc.
// indic., Wind, Visibility, Phenomena, Clouds, Temperatures, Pressure);
// examples 1 to 4. Index 0 is unused in both dimensions.
constexpr int parameterCount = parameterButtonCount;
constexpr int exampleCount = 4;

// exampleGroups[p][e]: the group of parameter p in example report e.
extern ClickArea exampleGroups[parameterCount + 1][exampleCount + 1];
// simplifiedForms[p]: the formula of parameter p, shown in the top box once matched.
extern FormulaArea simplifiedForms[parameterCount + 1];

void initDiscovering();
void discoveringExercise();
