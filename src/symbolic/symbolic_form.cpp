#include "symbolic/symbolic_form.h"

#include <iterator>

#include "platform/device.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/text.h"

using namespace platform;

FormulaArea symbolicForm[formulaCount];
ClickArea icaoArea;
ClickArea examplesArea;
ClickArea parameterButtons[parameterButtonCount + 1];

namespace {

// Where a formula's left edge is: after another formula (plus a gap of
// `units` units) or at a fixed column.
enum class Anchor { Margin, Unit, After };
// An After formula must follow one with a smaller index: the start-up layout runs upwards and
// reads that formula's x2, which has to be set by then.
struct Placement {
    const char* formula;
    Anchor anchor;
    int after;  // formula the left edge follows, for Anchor::After
    int units;  // gap after it, in units
    int row;    // zoneY(row, 55)
};

// One row per formula, in the order of Formula.
constexpr Placement table[] = {
    {" METAR=", Anchor::Margin, 0, 0, 6},
    {" CCCC=", Anchor::After, MetarFormula, 1, 6},
    {" GGgg!Z=", Anchor::After, LocationFormula, 1, 6},
    {" dddff!Gf%mf%m!K!T    d%nd%nd%n!Vd%xd%xd%x=", Anchor::After, TimeFormula, 1, 6},
    {" VVVVD%v    V%xV%xV%xV%xD%v=", Anchor::Unit, 0, 0, 20},
    {" !RD%RD%R!/V%RV%RV%RV%Ri=", Anchor::After, VisibilityFormula, 1, 15},
    {" !RD%RD%R!/V%RV%RV%RV%R!VV%RV%RV%RV%Ri=", Anchor::After, VisibilityFormula, 1, 25},
    {" W'W'=", Anchor::After, VariableRvrFormula, 1, 20},
    {" N%sN%sN%sh%sh%sh%s=", Anchor::After, PresentWeatherFormula, 1, 15},
    {"    !V!Vh%sh%sh%s=", Anchor::After, PresentWeatherFormula, 1, 25},
    {" CAVOK=", Anchor::Unit, 0, 0, 31},
    {" T'T'!/T'%dT'%d=", Anchor::Margin, 0, 0, 44},
    {" !QP%hP%hP%hP%h=", Anchor::After, TemperaturesFormula, 1, 44},
    {" !W!S! TKOF !R!W!YD%RD%R=", Anchor::After, PressureFormula, 2, 39},
    {" !W!S! LDG !R!W!YD%RD%R=", Anchor::After, PressureFormula, 2, 49},
    {" !R!EW'W'=", Anchor::After, LandingWindShearFormula, 2, 44},
    {"    !S!K!C=", Anchor::After, PresentWeatherFormula, 1, 20},
};
static_assert(std::size(table) == formulaCount, "one placement per formula");

// One row per group, in the order of Group; -1 ends a row.
constexpr int groups[][4] = {
    {LocationFormula, -1},
    {TimeFormula, -1},
    {WindFormula, -1},
    {VisibilityFormula, -1},
    {RvrFormula, VariableRvrFormula, -1},
    {PresentWeatherFormula, -1},
    {CloudsFormula, VerticalVisibilityFormula, SkyClearFormula, -1},
    {CavokFormula, -1},
    {TemperaturesFormula, -1},
    {PressureFormula, -1},
    {TakeOffWindShearFormula, LandingWindShearFormula, -1},
    {RecentWeatherFormula, -1},
};
static_assert(std::size(groups) == groupCount, "one row of formulas per group");
// Holds just the terminator, so a loop over the formulas of an out-of-range group ends at once.
constexpr int noFormulas[1] = {-1};

void joiningWord(int x, int y, const char* word) {
    textDefaults();
    setcolor(White);
    outtextxy(x, y, word);
}

// A joining word before a formula's letters ("or SKC"): a unit in from its
// left and on the middle of its box, as on 480 lines. A wider and taller
// screen widens the unit and deepens the box, not the blanks before the
// letters nor the letters: there the word keeps where it stands on 480
// lines against the letters, not against them and below their foot.
void joiningWordBefore(const FormulaArea& f, const char* word) {
    const ScreenMetrics& m = metrics;
    const int referenceZone = referenceLines - (m.height - m.zoneHeight);
    const int referenceWidth = referenceLines * 4 / 3;
    const int unit = std::min(m.unit, referenceWidth / 128);
    const int drop = std::min((f.y2 - f.y1) / 2, 4 * referenceZone / 55 / 2);
    joiningWord(f.x1 + unit, f.y1 + drop, word);
}

}  // namespace

const int* groupFormulas(int g) { return g >= 0 && g < groupCount ? groups[g] : noFormulas; }

void layoutFormula(int k) {
    if (k < 0 || k >= formulaCount) return;
    const Placement& p = table[k];
    FormulaArea& f = symbolicForm[k];
    switch (p.anchor) {
    case Anchor::Margin: f.x1 = metrics.margin; break;
    case Anchor::Unit: f.x1 = metrics.unit; break;
    // Takes the other formula's x2 as it stands now, so if that one has been slid, this one is
    // laid out from its new place.
    case Anchor::After: f.x1 = symbolicForm[p.after].x2 + p.units * metrics.unit; break;
    }
    f.x2 = f.x1 + formulaWidth(f);
    f.y1 = zoneY(p.row, 55);
    // Four of the 55 rows high. Multiplying first keeps the precision: a zoneHeight of 400 gives
    // 1600 / 55 = 29, where 4 * (400 / 55) would give 28.
    f.y2 = f.y1 + 4 * metrics.zoneHeight / 55;
}

void initSymbolicForm() {
    for (int k = 0; k < formulaCount; ++k) {
        symbolicForm[k].formula = table[k].formula;
        symbolicForm[k].counter = k == MetarFormula ? 1 : 0;
        layoutFormula(k);
    }
    setUpPink({{icaoArea, " ICAO "}, {examplesArea, "Examples"}});
    constexpr const char* names[] = {" Loc. indic. ", " Wind ",   " Visibility ", " Phenomena ",
                                     " Clouds ",      " Temperatures ", " Pressure "};
    static_assert(std::size(names) == parameterButtonCount, "a name for each parameter button");
    for (int i = 1; i <= parameterButtonCount; ++i)
        parameterButtons[i] = ClickArea{.caption = names[i - 1], .state = Pink};
}

int braceReach() { return rowScaled(metrics.unit); }

// Draws from top to bottom, with the stem on x, the hooks opening right and the point to the left.
// With x 100, y1 200, y2 300 and both radii 8, the top hook starts at (108,192), the stem runs
// from 200 to 242 and from 258 to 300, and the point is at (92,250). The span must exceed twice
// the vertical radius for the stem to have any length.
void drawBrace(int x, int y1, int y2) {
    // The hooks and the point reach as far up and down as the rows allow:
    // on a short screen their vertical radius shrinks with the rows, so the
    // brace keeps out of the rows above and below its formulas.
    int r = metrics.unit, ry = braceReach(), mid = (y1 + y2) / 2;
    ellipse(x + r, y1, 90, 180, r, ry);
    line(x, y1, x, mid - ry);
    ellipse(x - r, mid - ry, 270, 360, r, ry);
    ellipse(x - r, mid + ry, 0, 90, r, ry);
    line(x, mid + ry, x, y2);
    ellipse(x + r, y2, 180, 270, r, ry);
}

BraceLine groupBrace(int g) {
    const FormulaArea* F = symbolicForm;
    switch (g) {
    case RvrGroup: return {F[RvrFormula].x1, F[RvrFormula].y1, F[VariableRvrFormula].y2};
    case CloudsGroup: return {F[CloudsFormula].x1, F[CloudsFormula].y1, F[VerticalVisibilityFormula].y2};
    // The table leaves two units before this group, so a stem one unit left of the formulas puts
    // the point at the pressure formula's right edge and the ends of the hooks at the formulas'
    // left edge.
    case WindShearGroup:
        return {F[TakeOffWindShearFormula].x1 - metrics.unit, F[TakeOffWindShearFormula].y1,
                F[LandingWindShearFormula].y2};
    default: return {};
    }
}

void drawGroup(int g) {
    if (g < 0 || g >= groupCount || symbolicForm[groups[g][0]].counter == 0) return;
    for (const int* k = groups[g]; *k >= 0; ++k) drawFormula(symbolicForm[*k], Black, White, Black);
    const FormulaArea* F = symbolicForm;
    const ScreenMetrics& m = metrics;
    const BraceLine brace = groupBrace(g);
    const auto drawTheBrace = [&] {
        setcolor(Yellow);
        drawBrace(brace.x, brace.y1, brace.y2);
    };
    switch (g) {
    case RvrGroup: {
        const FormulaArea &rvr = F[RvrFormula], &variable = F[VariableRvrFormula];
        drawTheBrace();
        joiningWord(rvr.x1 + m.margin, (rvr.y2 + variable.y1) / 2, "or");
        break;
    }
    case CloudsGroup: {
        const FormulaArea &vertical = F[VerticalVisibilityFormula], &skyClear = F[SkyClearFormula];
        joiningWordBefore(vertical, "or");
        joiningWordBefore(skyClear, "or");
        drawTheBrace();
        break;
    }
    case WindShearGroup: {
        const FormulaArea &takeOff = F[TakeOffWindShearFormula], &landing = F[LandingWindShearFormula];
        drawTheBrace();
        joiningWord(takeOff.x1 + m.margin, (takeOff.y2 + landing.y1) / 2, "and/or");
        break;
    }
    default: break;
    }
}

void slideFormula(Panel& panel, const Rect& picture, PanelPosition position, std::initializer_list<Formula> kept) {
    capturePanel(panel, picture.x1, picture.y1, picture.x2, picture.y2);
    slidePanel(panel, position, slideDx, slideDy);
    // Only the rectangles move, not the table, so a later layoutFormula undoes the shift. A
    // formula listed twice would move twice.
    for (Formula k : kept) {
        FormulaArea& f = symbolicForm[k];
        f.x1 += slideDx;
        f.x2 += slideDx;
        f.y1 += slideDy;
        f.y2 += slideDy;
    }
}

void shuffleParameterButtons() {
    int run = 0;
    randomize();
    int s = 3 + random(3);
    const int inset = insetInCaption();
    for (int i = 1; i <= parameterButtonCount; ++i) {
        parameterButtons[i].state = Pink;
        // The step s is 3, 4 or 5, and as 7 is prime each button comes up exactly once. With s = 3
        // the order is 1, 4, 7, 3, 6, 2, 5. Button 1 always comes first, and another button count
        // would need steps that share no factor with it.
        int j = ((i - 1) * s) % parameterButtonCount + 1;
        ClickArea& b = parameterButtons[j];
        // run adds up full caption widths in the current font, while each box is cut by inset at
        // both ends, so neighbours stand two insets apart. With a width of 96 and an inset of 6,
        // the first box spans 6 to 90 and the next starts at 102.
        b.x1 = run + inset;
        run += textwidth(b.caption);
        b.x2 = run - inset;
        parameterButtons[i].y1 = zoneY(21, 25);
        parameterButtons[i].y2 = zoneY(22, 25);
    }
}

void drawGroupWithRemark(const std::string& title, int g, int remarkRow, std::initializer_list<std::string_view> remark) {
    const ScreenMetrics& m = metrics;
    drawTitleBar(title);
    drawNavigationBar({.quit = Grey, .previous = Grey, .next = Pink});
    // Brings back formulas that an earlier slide moved, before drawGroup reads their rectangles.
    // The counter is left alone, so the group shows only if its first formula's counter is already
    // nonzero.
    for (const int* k = groupFormulas(g); *k >= 0; ++k) layoutFormula(*k);
    drawGroup(g);
    textDefaults();
    writeAt(m.unit, zoneY(remarkRow, 25), Yellow, "Remark:");
    writeRows(m.indent, remarkRow + 2, 25, Yellow, remark);
    showStatus("Click NEXT.");
}
