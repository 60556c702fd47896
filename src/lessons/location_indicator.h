// The location-indicator lesson: the four letters of CCCC, with pop-ups on
// who defines the indicators and six example indicators.
#pragma once

#include <span>

// Its two areas, icaoArea and examplesArea, live with the symbolic form
// (symbolic/symbolic_form.h), which sets them up Pink.
void locationIndicatorLesson();
void initLocationIndicatorLesson();

// The lesson's example indicators as it lists them, "LFPO : Paris-Orly".
std::span<const char* const> exampleLocationIndicators();
