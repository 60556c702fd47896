// The full METAR symbolic form: seventeen formulas laid out once at start-up
// into one picture of the text zone, drawn group by group.
#pragma once

#include "symbolic/formula.h"
#include "ui/click_area.h"

constexpr int formulaCount = 17;
constexpr int groupCount = 12;

// F0 to F16. F0 (" METAR=") has counter 1 from start-up, the others 0.
extern FormulaArea symbolicForm[formulaCount];

// Placed by the lessons that show the ICAO link and the examples.
extern ClickArea icaoArea;
extern ClickArea examplesArea;

// The seven parameter names of the discovering exercise, index 1 to 7
// (index 0 unused): Loc. indic., Wind, Visibility, Phenomena, Clouds,
// Temperatures, Pressure.
extern ClickArea parameterButtons[8];

// Start-up: sets up the table, lays out every formula in increasing order,
// and sets up icaoArea and examplesArea.
void initSymbolicForm();
void layoutFormula(int k);
void drawGroup(int g);
void drawBrace(int x, int y1, int y2);
void shuffleParameterButtons();

// The formulas of group g (0..11), -1 terminated; empty for other values.
const int* groupFormulas(int g);
