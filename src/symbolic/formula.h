// The symbolic-form notation: a formula is a short text where "!" makes the
// next character a fixed (green) letter, "%" the next one a subscript, and
// "=" ends it. Character 1 is a placeholder drawn as a blank.
#pragma once

#include <string>

#include "platform/rect.h"

struct FormulaArea {
    std::string formula;
    int counter = 0;  // drawn by the group drawing only while above 0
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    platform::Rect rect() const { return {x1, y1, x2, y2}; }
};

// The letters' middle line lies this far below y1 + sansHeight / 2, so
// that the yellow frame of a slid formula, drawn on its rectangle, leaves
// a blank row above the capitals instead of covering their tops.
constexpr int formulaLetterDrop = 2;

void drawFormula(const FormulaArea& area, int fill, int textColour, int border);
int formulaWidth(const FormulaArea& area);
