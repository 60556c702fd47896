/*
 * Runs a matching exercise: the learner picks a parameter button, then clicks a value of that
 * parameter in one of the example reports. runExercise holds the selected parameter, and each
 * click is read according to whether there is one. A right match turns the button grey and draws
 * that part of the simplified form; a wrong one keeps the selection and offers HELP. When all the
 * buttons are grey, NEXT opens the full symbolic form. The layout is computed once at start-up,
 * and the pointer is confined during the exercise and freed on the way out.
 */
#include "course/discovering.h"

#include <iterator>

#include "course/detailed_study.h"
#include "course/main_menu_areas.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

// Indices start at 1, because 0 stands for no parameter in the exercise. The caption tables start
// at 0, hence the p - 1 and e - 1 where they are read.
ClickArea exampleGroups[parameterCount + 1][exampleCount + 1];
FormulaArea simplifiedForms[parameterCount + 1];

namespace {

// Read down a column: one example report. Example 2 has no present weather.
constexpr const char* groupCaptions[][exampleCount] = {
    {" LFRB ", " LFML ", " EGKK ", " LFBO "},
    {" 22010KT ", " VRB02KT ", " 00000KT ", " 27016G27KT "},
    {" 2700 ", " 9999 ", " 0150 ", " 7000 "},
    {" -RA BR ", "", " FZFG ", " TSRA "},
    {" OVC021 ", " BKN250 ", " OVC002 ", " BKN020 SCT043CB "},
    {" 10/09 ", " 30/05 ", " M04/M04 ", " 27/15 "},
    {" Q0990 ", " Q1002 ", " Q1025 ", " Q1013 "},
};
static_assert(std::size(groupCaptions) == parameterCount, "a row of groups for each parameter");

constexpr const char* simplifiedFormulas[] = {
    " CCCC=", " dddff!Gf%mf%m!K!T=", " VVVV=", " W'W'=", " N%sN%sN%sh%sh%sh%s=", " T'T'!/T'%dT'%d=", " !QP%hP%hP%hP%h=",
};
static_assert(std::size(simplifiedFormulas) == parameterCount, "a simplified formula for each parameter");

void freePointer() { confinePointer(0, 0, metrics.width, metrics.height); }

// Clicks make sense only on the buttons and the navigation bar while nothing
// is selected, and on the examples too once a parameter is.
void confineToBand(int selected) {
    // The examples begin at row 10 of 25, so a band from row 9 takes them in and one from row 21
    // shuts them out.
    confinePointer(0, zoneY(selected == 0 ? 21 : 9, 25), metrics.width, metrics.height);
}

void drawGroupsOf(int p, int border) {
    for (int e = 1; e <= exampleCount; ++e) drawBox(exampleGroups[p][e], Black, White, border);
}

bool allMatched() {
    for (int p = 1; p <= parameterCount; ++p)
        if (parameterButtons[p].state != Grey) return false;
    return true;
}

void drawExercise() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("METAR : Discovering the symbolic form");
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey});
    showStatus("Click one parameter name");

    setcolor(LightGreen);
    setlinestyle(SolidLine, 0, ThickWidth);
    setfillstyle(SolidFill, Black);
    // The frame starts empty; acceptMatch fills it with one simplified formula for each match.
    bar3d(0, zoneY(2, 25), m.width, zoneY(7, 25), 0, true);
    // The line style is global, so the thick line is undone before the boxes are drawn.
    setlinestyle(SolidLine, 0, NormWidth);
    settextjustify(CenterText, CenterText);
    outtextxy(m.centreX, zoneY(3, 25), "SIMPLIFIED SYMBOLIC FORM OF THE METAR");
    textDefaults();

    writeAt(m.margin, zoneY(9, 25), Yellow, "Some examples of METAR reports are shown below...");
    writeAt(m.margin, zoneY(20, 25), Yellow, "followed by a list of the different parameters that they contain...");
    writeAt(m.margin, zoneY(24, 25), LightCyan, "Link the parameter name and any value of it in one example.");

    for (int e = 1; e <= exampleCount; ++e)
        for (int p = 1; p <= parameterCount; ++p) drawBox(exampleGroups[p][e], Black, White, Black);

    // The buttons are shuffled once for each entry of the exercise, before they are drawn.
    shuffleParameterButtons();
    for (int p = 1; p <= parameterCount; ++p) drawByState(parameterButtons[p]);
}

// A matched button's groups are framed for a moment, to show where they were.
void showMatchedGroups(int p) {
    drawGroupsOf(p, Green);
    pause(2000);
    drawBox(parameterButtons[p], LightGray, DarkGray, LightGray);
    drawGroupsOf(p, Black);
}

void select(int p) {
    showStatus("Click the value of the parameter" + parameterButtons[p].caption + " in one example.");
}

// Called with the parameter still pink. The button turns grey before allMatched is asked, or the
// last match would not count.
void acceptMatch(int p) {
    drawGroupsOf(p, Green);
    answerFeedback(true);
    pause(1000);
    // One right match is enough to mark the main menu entry as visited.
    mainMenuAreas[FirstApproachEntry].state = Grey;
    parameterButtons[p].state = Grey;
    drawByState(parameterButtons[p]);
    drawGroupsOf(p, Black);
    drawFormula(simplifiedForms[p], Black, White, Black);
    if (allMatched()) {
        offerWayOn({.quit = Grey, .previous = Grey, .back = Grey, .next = Pink}, "Click NEXT.");
    } else {
        showStatus("Click the name of a parameter");
        // This bar does not ask for HELP, which an earlier wrong answer may have brought up.
        drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey});
    }
}

// The selection is left to the caller, which keeps it, so the learner can try again or take the
// help.
void rejectMatch() {
    answerFeedback(false);
    drawNavigationBar({.help = Pink, .quit = Grey, .previous = Grey, .back = Grey});
    pointAt(helpButton);
}

// The group hit by the click, as its parameter; 0 when none is.
int parameterOfGroupHit() {
    for (int q = 1; q <= parameterCount; ++q)
        for (int e = 1; e <= exampleCount; ++e)
            if (clicked(exampleGroups[q][e])) return q;
    return 0;
}

// Tells discoveringExercise whether to end or to start again from a fresh screen.
enum class Ending { Leave, Restart };

// One entry of the exercise, from a fresh screen to the click that leaves it.
Ending runExercise() {
    drawExercise();
    int selected = 0;
    for (;;) {
        // Message boxes and dialogs free the pointer when they close.
        confineToBand(selected);
        nextClick();
        if (clicked(helpButton)) {
            messageBox(" The cursor points to the correct answer ! ", LightBlue, Yellow, Yellow);
            // Example 1 has a value for every parameter, while example 2 has an empty caption for
            // present weather, so there is a box to point at whatever is selected.
            if (selected != 0) pointAt(exampleGroups[selected][1]);
            continue;
        }
        if (clicked(previousButton) || clicked(backButton)) return Ending::Leave;
        // With a parameter selected, clicks on the buttons are not tested, so the choice stands
        // until it is matched or the exercise is left.
        if (selected == 0) {
            int hit = 0;
            for (int p = 1; p <= parameterCount && hit == 0; ++p)
                if (clicked(parameterButtons[p])) hit = p;
            if (hit != 0) {
                drawBox(parameterButtons[hit], Black, White, Green);
                // A button that is no longer pink is not selected again: its groups are shown for
                // a moment and the learner picks another.
                if (parameterButtons[hit].state == Pink) {
                    selected = hit;
                    select(hit);
                } else {
                    showMatchedGroups(hit);
                }
                continue;
            }
        } else if (int q = parameterOfGroupHit(); q != 0) {
            if (q == selected) {
                acceptMatch(selected);
                selected = 0;
            } else {
                rejectMatch();
            }
            continue;
        }
        if (clicked(nextButton)) {
            // The next screen has areas above the band, so the pointer must be freed before it
            // opens.
            freePointer();
            withFlag(fullFormFromDiscovering, detailedStudyMenu);
            mainMenuAreas[SymbolicFormEntry].state = Grey;
            // The click tested is the one that closed the full form: PREVIOUS leaves the exercise
            // as well, and any other way out restarts it.
            return clicked(previousButton) ? Ending::Leave : Ending::Restart;
        }
    }
}

}  // namespace

void initDiscovering() {
    const ScreenMetrics& m = metrics;
    // The widths below depend on the current text style, so it is set before anything is measured.
    textDefaults();
    const int inset = insetInCaption();
    for (int e = 1; e <= exampleCount; ++e) {
        int run = 0;
        for (int p = 1; p <= parameterCount; ++p) {
            ClickArea& g = exampleGroups[p][e];
            g.caption = groupCaptions[p - 1][e - 1];
            g.state = Pink;  // never Hidden: every group with a caption can be hit
            // The box is narrower than its caption, while run advances by the full width. With a
            // width of 48 and an inset of 3, the first box is 3..45 and the next starts at 51. An
            // empty caption has width 0, so x2 falls left of x1 and the box covers nothing.
            g.x1 = run + inset;
            run += textwidth(g.caption);
            g.x2 = run - inset;
            // Example 1 takes rows 10 to 11 and example 4 rows 16 to 17, which leaves a free row
            // between reports.
            g.y1 = zoneY(2 * e + 8, 25);
            g.y2 = zoneY(2 * e + 9, 25);
        }
    }
    int run = 0;
    for (int p = 1; p <= parameterCount; ++p) {
        FormulaArea& f = simplifiedForms[p];
        f.formula = simplifiedFormulas[p - 1];
        f.counter = 1;
        f.x1 = run + m.unit;
        run += formulaWidth(f);
        f.x2 = run - m.unit;
        f.y1 = zoneY(4, 25);
        f.y2 = zoneY(6, 25);
    }
    textDefaults();
}

void discoveringExercise() {
    while (runExercise() == Ending::Restart) {
    }
    // Leaving by PREVIOUS or BACK returns with the pointer still confined, so it is freed here for
    // the screens that follow.
    freePointer();
}
