// The full METAR symbolic form: seventeen formulas laid out once at start-up
// into one picture of the text zone, drawn group by group.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/rect.h"
#include "symbolic/formula.h"
#include "ui/click_area.h"
#include "ui/panel.h"

// The formulas F0 to F16, in the order of the table.
enum Formula : int {
    MetarFormula = 0, LocationFormula, TimeFormula, WindFormula,
    VisibilityFormula, RvrFormula, VariableRvrFormula, PresentWeatherFormula,
    CloudsFormula, VerticalVisibilityFormula, CavokFormula,
    TemperaturesFormula, PressureFormula, TakeOffWindShearFormula, LandingWindShearFormula,
    RecentWeatherFormula, SkyClearFormula,
    FormulaCount  // not a formula: how many there are
};
constexpr int formulaCount = FormulaCount;

// The groups 0 to 11 that the detailed-study menu reveals, each one or more
// formulas. METAR belongs to none.
enum Group : int {
    LocationGroup = 0, TimeGroup, WindGroup, VisibilityGroup, RvrGroup, PhenomenaGroup,
    CloudsGroup, CavokGroup, TemperaturesGroup, PressureGroup, WindShearGroup, RecentWeatherGroup,
    GroupCount  // not a group: how many there are
};
constexpr int groupCount = GroupCount;

// F0 (" METAR=") has counter 1 from start-up, the others 0.
extern FormulaArea symbolicForm[formulaCount];

// Placed by the lessons that show the ICAO link and the examples.
extern ClickArea icaoArea;
extern ClickArea examplesArea;

// The seven parameter names of the discovering exercise, index 1 to 7
// (index 0 unused): Loc. indic., Wind, Visibility, Phenomena, Clouds,
// Temperatures, Pressure.
constexpr int parameterButtonCount = 7;
extern ClickArea parameterButtons[parameterButtonCount + 1];

// Start-up: sets up the table, lays out every formula in increasing order,
// and sets up icaoArea and examplesArea.
void initSymbolicForm();
void layoutFormula(int k);
void drawGroup(int g);
void drawBrace(int x, int y1, int y2);
// The brace that joins the forms of group g, as drawBrace takes it; empty
// (y2 < y1) for a group of one form.
struct BraceLine {
    int x = 0, y1 = 0, y2 = -1;
};
BraceLine groupBrace(int g);
// How far a brace drawn from y1 to y2 reaches above y1 and below y2.
int braceReach();
void shuffleParameterButtons();

// The formulas of group g (0..11), -1 terminated; empty for other values.
const int* groupFormulas(int g);

// The first screen of the lessons on a group of two forms (runway visual
// range, wind shear): the group laid out again at its place in the symbolic
// form, a remark under it from row remarkRow of 25, and NEXT.
void drawGroupWithRemark(const std::string& title, int g, int remarkRow, std::initializer_list<std::string_view> remark);

// Captures the picture inside `picture` (a formula's rectangle, widened as the
// screen needs) on panel and slides it to position, slideDx and slideDy taking
// the displacement; the formulas `kept` move with it, so that the screen drawn
// again finds them in place and does not slide them again.
void slideFormula(Panel& panel, const platform::Rect& picture, PanelPosition position,
                  std::initializer_list<Formula> kept = {});
