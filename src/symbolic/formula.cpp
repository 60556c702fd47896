/*
 * Draws and measures a marked-up formula by walking the same notation twice. drawFormula sends the
 * text to the pen piece by piece; formulaWidth sorts the characters by size and adds up the two
 * widths. Both must read the markers alike, or a formula no longer fits the rectangle laid out for
 * it.
 */
#include "symbolic/formula.h"

#include "platform/graphics.h"
#include "ui/display.h"

using namespace platform;

namespace {
void normalScale() {
    setusercharsize(1, 2, 1, 1);
    settextjustify(LeftText, CenterText);
}
// Half the height as well as half the width, and hung by its top from the pen's line, which is the
// middle of the normal letters: a subscript sits low without the pen moving.
void subscriptScale() {
    setusercharsize(1, 2, 1, 2);
    settextjustify(LeftText, TopText);
}
}  // namespace

void drawFormula(const FormulaArea& area, int fill, int textColour, int border) {
    setfillstyle(SolidFill, fill);
    bar(area.x1, area.y1, area.x2, area.y2);
    if (textColour != fill) {
        settextstyle(SansSerifFont, HorizDir, UserCharSize);
        setcolor(textColour);
        std::string pending = " ";
        moveto(area.x1, area.y1 + metrics.sansHeight / 2 + formulaLetterDrop);
        const std::string& f = area.formula;
        // Runs of symbol letters are drawn as one text; each fixed letter and
        // each subscript alone. The pen's y never changes.
        for (std::size_t i = 1; i < f.size(); ++i) {
            char c = f[i];
            if (c == '!' || c == '%' || c == '=') {
                normalScale();
                // Only a marker flushes the run, so the last ordinary letters need the closing "="
                // to appear; the sign itself is not drawn.
                outtext(pending);
                pending.clear();
                if (c == '!' && i + 1 < f.size()) {
                    ++i;
                    setcolor(LightGreen);
                    outtext(f.substr(i, 1));
                    setcolor(textColour);
                }
                if (i < f.size() && f[i] == '%' && i + 1 < f.size()) {
                    ++i;
                    subscriptScale();
                    outtext(f.substr(i, 1));
                }
            } else {
                pending += c;
            }
            if (f[i] == '=') break;
        }
    }
    textDefaults();
    if (border != fill) {
        setcolor(border);
        rectangle(area.x1, area.y1, area.x2, area.y2);
    }
}

int formulaWidth(const FormulaArea& area) {
    std::string normal = " ", subscripts;
    const std::string& f = area.formula;
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (f[i] == '!') ++i;
        if (i >= f.size()) break;
        if (f[i] == '%') {
            ++i;
            if (i < f.size()) subscripts += f[i];
        } else {
            // The "=" is measured though never drawn, which leaves a blank at the right end: "
            // CCCC=" is drawn as " CCCC".
            normal += f[i];
        }
        if (f[i] == '=') break;
    }
    settextstyle(SansSerifFont, HorizDir, UserCharSize);
    setusercharsize(1, 2, 1, 1);
    int width = textwidth(normal);
    setusercharsize(1, 2, 1, 2);
    width += textwidth(subscripts);
    settextstyle(DefaultFont, HorizDir, 1);
    return width;
}
