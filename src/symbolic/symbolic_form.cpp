#include "symbolic/symbolic_form.h"

#include "platform/device.h"
#include "platform/graphics.h"
#include "ui/display.h"

using namespace platform;

FormulaArea symbolicForm[formulaCount];
ClickArea icaoArea;
ClickArea examplesArea;
ClickArea parameterButtons[8];

namespace {

// Where a formula's left edge is: after another formula (plus a gap of
// `units` units) or at a fixed column.
enum class Anchor { Margin, Unit, After };
struct Placement {
    const char* formula;
    Anchor anchor;
    int after;  // formula the left edge follows, for Anchor::After
    int units;  // gap after it, in units
    int row;    // zoneY(row, 55)
};

constexpr Placement table[formulaCount] = {
    {" METAR=", Anchor::Margin, 0, 0, 6},
    {" CCCC=", Anchor::After, 0, 1, 6},
    {" GGgg!Z=", Anchor::After, 1, 1, 6},
    {" dddff!Gf%mf%m!K!T    d%nd%nd%n!Vd%xd%xd%x=", Anchor::After, 2, 1, 6},
    {" VVVVD%v    V%xV%xV%xV%xD%v=", Anchor::Unit, 0, 0, 20},
    {" !RD%RD%R!/V%RV%RV%RV%Ri=", Anchor::After, 4, 1, 15},
    {" !RD%RD%R!/V%RV%RV%RV%R!VV%RV%RV%RV%Ri=", Anchor::After, 4, 1, 25},
    {" W'W'=", Anchor::After, 6, 1, 20},
    {" N%sN%sN%sh%sh%sh%s=", Anchor::After, 7, 1, 15},
    {"    !V!Vh%sh%sh%s=", Anchor::After, 7, 1, 25},
    {" CAVOK=", Anchor::Unit, 0, 0, 31},
    {" T'T'!/T'%dT'%d=", Anchor::Margin, 0, 0, 44},
    {" !QP%hP%hP%hP%h=", Anchor::After, 11, 1, 44},
    {" !W!S! TKOF !R!W!YD%RD%R=", Anchor::After, 12, 2, 39},
    {" !W!S! LDG !R!W!YD%RD%R=", Anchor::After, 12, 2, 49},
    {" !R!EW'W'=", Anchor::After, 14, 2, 44},
    {"    !S!K!C=", Anchor::After, 7, 1, 20},
};

constexpr int groups[groupCount][4] = {
    {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, 6, -1}, {7, -1},
    {8, 9, 16, -1}, {10, -1}, {11, -1}, {12, -1}, {13, 14, -1}, {15, -1},
};
constexpr int noFormulas[1] = {-1};

void joiningWord(int x, int y, const char* word) {
    textDefaults();
    setcolor(White);
    outtextxy(x, y, word);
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
    case Anchor::After: f.x1 = symbolicForm[p.after].x2 + p.units * metrics.unit; break;
    }
    f.x2 = f.x1 + formulaWidth(f);
    f.y1 = zoneY(p.row, 55);
    f.y2 = f.y1 + 4 * metrics.zoneHeight / 55;
}

void initSymbolicForm() {
    for (int k = 0; k < formulaCount; ++k) {
        symbolicForm[k].formula = table[k].formula;
        symbolicForm[k].counter = k == 0 ? 1 : 0;
        layoutFormula(k);
    }
    icaoArea = ClickArea{" ICAO ", Pink};
    examplesArea = ClickArea{"Examples", Pink};
    constexpr const char* names[8] = {"", " Loc. indic. ", " Wind ", " Visibility ", " Phenomena ",
                                      " Clouds ", " Temperatures ", " Pressure "};
    for (int i = 1; i <= 7; ++i) parameterButtons[i] = ClickArea{names[i], Pink};
}

void drawBrace(int x, int y1, int y2) {
    int r = metrics.unit, mid = (y1 + y2) / 2;
    arc(x + r, y1, 90, 180, r);
    line(x, y1, x, mid - r);
    arc(x - r, mid - r, 270, 360, r);
    arc(x - r, mid + r, 0, 90, r);
    line(x, mid + r, x, y2);
    arc(x + r, y2, 180, 270, r);
}

void drawGroup(int g) {
    if (g < 0 || g >= groupCount || symbolicForm[groups[g][0]].counter == 0) return;
    for (const int* k = groups[g]; *k >= 0; ++k) drawFormula(symbolicForm[*k], Black, White, Black);
    const FormulaArea* F = symbolicForm;
    const ScreenMetrics& m = metrics;
    switch (g) {
    case 4:
        setcolor(Yellow);
        drawBrace(F[5].x1, F[5].y1, F[6].y2);
        joiningWord(F[5].x1 + m.margin, (F[5].y2 + F[6].y1) / 2, "or");
        break;
    case 6:
        joiningWord(F[9].x1 + m.unit, (F[9].y1 + F[9].y2) / 2, "or");
        joiningWord(F[16].x1 + m.unit, (F[16].y1 + F[16].y2) / 2, "or");
        setcolor(Yellow);
        drawBrace(F[8].x1, F[8].y1, F[9].y2);
        break;
    case 10:
        setcolor(Yellow);
        drawBrace(F[13].x1 - m.unit, F[13].y1, F[14].y2);
        joiningWord(F[13].x1 + m.margin, (F[13].y2 + F[14].y1) / 2, "and/or");
        break;
    default: break;
    }
}

void shuffleParameterButtons() {
    int run = 0;
    randomize();
    int s = 3 + random(3);
    for (int i = 1; i <= 7; ++i) {
        parameterButtons[i].state = Pink;
        int j = ((i - 1) * s) % 7 + 1;
        ClickArea& b = parameterButtons[j];
        b.x1 = run + metrics.unit;
        run += textwidth(b.caption);
        b.x2 = run - metrics.unit;
        parameterButtons[i].y1 = zoneY(21, 25);
        parameterButtons[i].y2 = zoneY(22, 25);
    }
}
