/*
 * Teaches the RVR group as a chain of screens: an introduction, a figure comparing two symbolic
 * forms, and from its areas the runway-number, types and tendency screens. The five click areas
 * are globals that keep their visited state from one screen to the next. That state decides which
 * button is offered as the way on, both in the figure and on the types screen. initRvrLesson must
 * have run before a screen is shown, because the screens place and test these areas without
 * setting them up.
 */
#include "lessons/rvr.h"

#include <algorithm>

#include "lessons/runway_number.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

ClickArea rvrArea;
ClickArea rvrTendencyArea;
ClickArea runwayNumberArea;
ClickArea constantRvrArea;
ClickArea variableRvrArea;

namespace {

// Slides a form with 2 units of black above and below it.
void slideForm(Panel& panel, Formula k, PanelPosition position) {
    const int u = metrics.unit;
    // Only the top and bottom move outwards, so the strip is 4 units taller than the form but
    // exactly as wide.
    const FormulaArea& f = symbolicForm[k];
    slideFormula(panel, {f.x1, f.y1 - 2 * u, f.x2, f.y2 + 2 * u}, position, {k});
}

void drawFirstScreen() {
    drawGroupWithRemark("Detailed study : Runway Visual Range", RvrGroup, 18,
                        {"This group is included only if the observation service has",
                         "instruments that allow an automatic measurement of the", "runway visual range."});
}

void drawGroupScreen() {
    drawTitleBar("Detailed study : Runway Visual Range");
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey});
    drawFormula(symbolicForm[RvrFormula], Black, White, Black);
    drawFormula(symbolicForm[VariableRvrFormula], Black, White, Black);

    // The upper form has its own local panel while the lower one uses the shared movingPanel,
    // since both must keep their coordinates until the connectors are drawn.
    Panel upper;
    slideForm(upper, RvrFormula, UpperQuarter);
    slideForm(movingPanel, VariableRvrFormula, LowerQuarter);
    const Panel& p5 = upper;
    const Panel& p6 = movingPanel;

    textDefaults();
    writeCentred(screenX(1, 10), zoneY(9, 20), LightGreen, "Letter indicator");
    writeCentred(screenX(1, 10), zoneY(10, 20), LightGreen, "for the RVR");

    struct Connector {
        // A reference, so the panels must outlive the table; both do, as the table is local to
        // this function.
        const Panel& from;
        bool fromTop;  // top edge of the lower form, else bottom edge of the upper one
        int col, cols;
        int toX, toY;
    };
    // Each start is column col of cols across a form, and toX, toY is the end beside an area or
    // label. For example, 6 of 15 and 12 of 15 on the lower form and 7 of 10 on the upper one all
    // run to the RVR area at 6/10 of the width.
    const Connector connectors[] = {
        {p6, true, 1, 20, screenX(1, 10), zoneY(11, 20)},  {p5, false, 1, 15, screenX(1, 10), zoneY(8, 20)},
        {p6, true, 2, 15, screenX(4, 10), zoneY(11, 20)},  {p5, false, 2, 10, screenX(4, 10), zoneY(9, 20)},
        {p6, true, 6, 15, screenX(6, 10), zoneY(11, 20)},  {p6, true, 12, 15, screenX(6, 10), zoneY(11, 20)},
        {p5, false, 7, 10, screenX(6, 10), zoneY(9, 20)},  {p6, true, 14, 15, screenX(8, 10), zoneY(10, 20)},
        {p5, false, 9, 10, screenX(8, 10), zoneY(10, 20)},
    };
    setcolor(Yellow);
    for (const Connector& k : connectors)
        line(panelX(k.from, k.col, k.cols), k.fromTop ? k.from.y1 : k.from.y2, k.toX, k.toY);
    // The areas go over the ends of their connectors, so that they show whole.
    placeCentred(runwayNumberArea, screenX(4, 10), zoneY(10, 20));
    placeCentred(rvrArea, screenX(6, 10), zoneY(10, 20));
    // Its connectors end where its left edge begins: they meet the box
    // rather than run under it.
    moveto(screenX(8, 10) + 1, zoneY(10, 20));
    // placeArea takes no coordinates and follows the moveto above, so nothing that moves the
    // graphics position may come between them.
    placeArea(rvrTendencyArea);

    // Tested once per drawing, so the way on appears only when the figure is drawn again after the
    // third area has been seen.
    if (allVisited({&rvrArea, &rvrTendencyArea, &runwayNumberArea}))
        offerWayOn({.quit = Grey, .previous = Pink, .back = Grey}, "Click PREVIOUS MENU .");
    else
        showStatus("Click a PINK AREA.");
}

// It covers the second way to report the RVR whole, from its "2." at the
// margin down to the last line of its explanation (row 18), so that no edge
// runs through the formula or the lines beside it: below them it ends
// halfway to the status line.
void variableRvrPanel() {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    // The larger bound wins, so the text fits on a short screen. With a line height of 16 the
    // panel is at least 160 high, while its last line starts 96 below the top.
    const int top = zoneY(12, 20), bottom = std::max(top + 10 * lh, zoneY(37, 40));
    // One unit left of the margin, so the heading, written one unit inside the panel, lines up
    // with the page margin. The right edge mirrors it.
    const int left = m.margin - m.unit;
    textDefaults();
    const Rect p{left, top, m.width - left, bottom};
    openPopup(popupPanel, p, Blue, Yellow);
    writeAt(p.x1 + m.unit, p.y1 + 2 * lh, White, "The RVR is considered as variable if:");
    writeAt(p.x1 + m.margin, p.y1 + 4 * lh, White, "the minimum and maximum values (1-minute averages) deviate from");
    writeAt(p.x1 + m.margin, p.y1 + 6 * lh, White, "the 10-minute average value by more than 20% or 50 m.");
    waitForBack(popupPanel);
}

}  // namespace

void initRvrLesson() {
    setUpPink({{rvrArea, " RVR "}, {rvrTendencyArea, " RVR tendancy "}, {runwayNumberArea, " Runway number "},
               {constantRvrArea, " constant RVR "}, {variableRvrArea, " variable RVR "}});
}

void rvrLesson() { runScreen({.draw = drawFirstScreen, .next = rvrGroupScreen}); }

void rvrGroupScreen() {
    // None of the three linked screens marks the area that led to it, so the test in
    // drawGroupScreen relies on runScreen for that.
    runScreen({.draw = drawGroupScreen,
               .links = {{runwayNumberArea, runwayNumberScreen}, {rvrArea, rvrTypesScreen},
                         {rvrTendencyArea, rvrTendencyScreen}}});
}

void rvrTypesScreen() {
    const ScreenMetrics& m = metrics;
    FormulaArea constant{" V%RV%RV%RV%R  :="};
    FormulaArea variable{" V%RV%RV%RV%R!VV%RV%RV%RV%R  :="};
    // The lambda can use m without capturing it because m is a reference bound to a global; a
    // local copy would need a capture.
    const auto place = [](FormulaArea& f, int row) {
        f.x1 = m.indent;
        f.y1 = zoneY(row, 20);
        f.x2 = f.x1 + formulaWidth(f);
        f.y2 = f.y1 + m.zoneHeight / 10;
    };
    // Both forms are placed before anything is written, because the explanations start a margin to
    // the right of their x2. A form is a tenth of the zone high, two rows of twenty: this one
    // spans rows 7 to 9, beside text on rows 8 and 9.
    place(constant, 7);
    place(variable, 15);

    drawTitleBar("RVR different types");
    drawNavigationBar({.quit = Grey, .back = Grey});
    setcolor(White);
    outtextxy(m.unit, zoneY(2, 20), "There are two different ways to report the RVR:");

    writeAt(m.margin, zoneY(6, 20), {{LightGreen, "1. "}, {White, "In case of "}});
    // The area continues the sentence just written, so it has to follow that writeAt directly.
    placeArea(constantRvrArea);
    setcolor(Yellow);
    outtextxy(constant.x2 + m.margin, zoneY(8, 20), "the average RVR over the 10-minute");
    outtextxy(constant.x2 + m.margin, zoneY(9, 20), "period preceding the observation time.");
    drawFormula(constant, Black, White, Black);

    writeAt(m.margin, zoneY(14, 20), {{LightGreen, "2. "}, {White, "In case of "}});
    placeArea(variableRvrArea);
    setcolor(Yellow);
    outtextxy(variable.x2 + m.margin, zoneY(16, 20), "the minimum and maximum RVR over the");
    outtextxy(variable.x2 + m.margin, zoneY(17, 20), "10-minute period preceding the");
    outtextxy(variable.x2 + m.margin, zoneY(18, 20), "observation time (1-minute averages).");
    drawFormula(variable, Black, White, Black);

    showStatus("Click your choice.");
    for (;;) {
        // Checked at the top of each pass, so BACK turns Pink right after the second explanation,
        // or at once when the screen is entered again with both areas already seen.
        if (allVisited({&constantRvrArea, &variableRvrArea})) offerWayOn({.quit = Grey, .back = Pink}, "Click BACK.");
        nextClick();
        if (clicked(constantRvrArea)) {
            textDefaults();
            messageBox("If no significative change is observed, the RVR is constant.", Blue, White, Yellow);
            // Marked only after the message box has returned; continue then leads back to the
            // check above.
            markVisited(constantRvrArea);
            continue;
        }
        if (clicked(variableRvrArea)) {
            variableRvrPanel();
            markVisited(variableRvrArea);
            continue;
        }
        if (clicked(backButton)) return;
    }
}

void rvrTendencyScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("RVR tendancy");
    // BACK is Pink from the start, since this screen has no areas to visit first.
    drawNavigationBar({.quit = Grey, .back = Pink});
    setcolor(White);
    outtextxy(m.margin, zoneY(3, 20), "The tendency gives additional information about the RVR:");

    struct Code {
        const char* label;
        const char* code;
    };
    constexpr Code codes[] = {
        {"increasing RVR:", " U (Up)"},
        {"no distinct change:", " N (Nosig)"},
        {"decreasing RVR:", " D (Down)"},
    };
    int row = 5;
    // The three codes take rows 5, 6 and 7; a fourth would still fit above the text on row 10.
    for (const Code& c : codes) writeAt(m.indent, zoneY(row++, 20), {{Yellow, c.label}, {LightGreen, c.code}});

    setcolor(White);
    outtextxy(m.margin, zoneY(10, 20), "It is found over the 10-minute period preceding the observation, by");
    outtextxy(m.margin, zoneY(11, 20), "comparing the average values of the first 5 minutes and the last 5 minutes.");

    writeAt(m.indent, zoneY(13, 20),
            {{White, "If the difference between the two values is less than"}, {Yellow, " 100 m,"}});
    writeAt(m.indent, zoneY(14, 20), {{White, "one considers that no distinct change is noticed"}, {LightGreen, " (N)."}});
    writeAt(m.indent, zoneY(16, 20), White, "If the difference is larger than or equal to 100 m,");
    writeAt(m.indent, zoneY(17, 20),
            {{White, "then the abbreviations "}, {LightGreen, "U "}, {White, "or "}, {LightGreen, "D "}, {White, "are used."}});

    showStatus("Click BACK.");
    waitForOneOf({&backButton});
}
