#include "lessons/clouds.h"

#include "course/detailed_study.h"
#include "exercises/clouds_exercise.h"
#include "exercises/exercises_menu.h"
#include "lessons/cavok.h"
#include "lessons/minimum_sector_altitude.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

ClickArea cloudsRuleArea;
ClickArea cloudsHorizontalExtensionArea;
ClickArea cloudsHeightArea;
ClickArea cloudsFeetArea;
ClickArea cloudsTypeArea;
ClickArea cloudsVerticalVisibilityArea;

namespace {

constexpr const char* lessonTitle = "Detailed study : Clouds";

// The three cloud formulas of the symbolic form: layers, vertical visibility, sky clear.
constexpr int cloudFormula = 8, verticalVisibilityFormula = 9, skyClearFormula = 16;
constexpr int cloudsGroup = 6, cavokEntry = 7, cavokFormula = 10;

// Text rows of the lesson screens.
int row(int r) { return zoneY(r, 25); }

// Text at the pen in a colour; the pen moves on, so fragments follow each other.
void say(const char* text, int colour) {
    setcolor(colour);
    outtextxy(getx(), gety(), text);
    moveto(getx() + textwidth(text), gety());
}

void sayAt(int x, int y, const char* text, int colour) {
    moveto(x, y);
    say(text, colour);
}

void centred(const char* text, int x, int y) {
    settextjustify(CenterText, CenterText);
    outtextxy(x, y, text);
    settextjustify(LeftText, CenterText);
}

bool clicked(const ClickArea& area) { return hitTest(clickX, clickY, area); }

// After a sub-screen: its BACK asks the caller to draw itself again, its
// PREVIOUS MENU to return as well.
bool leftWithPreviousMenu() { return clicked(previousButton); }

// The exercises menu's " CLOUDS " entry is Grey once the exercise has been
// started (or all its questions solved): then the way on is the menu.
bool cloudsExerciseEntryGrey() { return exercisesMenuAreas[CloudsExerciseEntry].state == Grey; }

// Draws the cloud group, captures it with a border and slides it to its place
// on this screen; the formulas' rectangles follow the picture.
void slideCloudFormulas(int topBorder, PanelPosition position) {
    const int u = metrics.unit;
    drawGroup(cloudsGroup);
    const FormulaArea& layers = symbolicForm[cloudFormula];
    capturePanel(movingPanel, layers.x1 - 2 * u, layers.y1 - topBorder, layers.x2 + u,
                 symbolicForm[verticalVisibilityFormula].y2 + 3 * u);
    slidePanel(movingPanel, position, slideDx, slideDy);
    for (int k : {cloudFormula, verticalVisibilityFormula, skyClearFormula}) {
        FormulaArea& f = symbolicForm[k];
        f.x1 += slideDx;
        f.x2 += slideDx;
        f.y1 += slideDy;
        f.y2 += slideDy;
    }
}

// --- The rule 1-3-5 -------------------------------------------------------

void drawRuleScreen() {
    const int u = metrics.unit, m = metrics.margin, x = screenX(1, 6);
    drawTitleBar("The rule 1-3-5");
    drawNavigationBar(0, 1, 0, 2, 0);
    sayAt(u, row(2), "To build the cloud groups, the cloud layers are selected", White);
    sayAt(u, row(3), "according to the following criteria:", White);

    sayAt(m, row(5), "- First group:", LightGreen);
    say(" the lowest layer is selected,", White);
    say(" whatever", Yellow);
    sayAt(x, row(6), "its horizontal extension may be (minimum cloud cover: 1/8).", Yellow);

    sayAt(m, row(8), "- Second group:", LightGreen);
    say(" the next layer considered is", White);
    say(" above", Yellow);
    sayAt(x, row(9), "the first one, with a minimum cloud cover of 3/8.", Yellow);

    sayAt(m, row(11), "- Third group :", LightGreen);
    say(" the next layer considered is", White);
    say(" above", Yellow);
    sayAt(x, row(12), "the second one, with a minimum cloud cover of 5/8.", Yellow);

    sayAt(m, row(14), "- Supplementary groups:", LightGreen);
    say(" the convective clouds Cumulonimbus", White);
    say(" (CB)", Yellow);
    sayAt(x, row(15), "and Cumulus congestus", White);
    say(" (TCU)", Yellow);
    say(" are always included in the report.", LightGreen);
    sayAt(x, row(16), "If they do not fit the previous criteria,", White);
    sayAt(x, row(17), "supplementary groups must be added.", White);

    sayAt(u, row(21), "Remark:", Yellow);
    sayAt(m, row(22), "The groups are reported", White);
    say(" from lower to higher levels.", Yellow);
    showStatus("Click BACK.");
}

// --- The group screen's pop-ups --------------------------------------------

void feetPopup(int parentTop) {
    const int lh = metrics.lineHeight;
    Panel& p = nestedPopupPanel;
    openPanel(p, screenX(2, 15), parentTop + 4 * lh, screenX(13, 15), parentTop + 14 * lh, LightBlue, LightGray);
    const int middle = (p.x1 + p.x2) / 2;
    setcolor(Yellow);
    centred(" 1 ft = 30 cm   or  1 m = 3.33 ft", middle, p.y1 + 2 * lh);
    setcolor(White);
    centred(" 1,000 ft = 300 m; 1,500 m = 5,000 ft; 7,500 m = 25,000 ft", middle, p.y1 + 4 * lh);
    drawByState(p.backArea);
    do {
        waitClick(clickX, clickY);
    } while (!clicked(p.backArea));
    closePanel(p);
    // Back in the text pop-up, which keeps the pointer.
    Panel& parent = popupPanel;
    confinePointer(parent.x1, parent.y1, parent.x2, parent.y2);
    cloudsFeetArea.state = Grey;
    drawByState(cloudsFeetArea);
    parent.backArea.state = Pink;
    drawByState(parent.backArea);
}

// Lines of a text pop-up: k rows of lineHeight below its top.
int popupRow(const Panel& p, int k) { return p.y1 + k * metrics.lineHeight; }

void horizontalExtensionText(const Panel& p) {
    const int x = p.x1 + metrics.indent;
    sayAt(p.x1 + metrics.margin, popupRow(p, 2), "It is reported as:", White);
    sayAt(x, popupRow(p, 6), "SCT", Yellow);
    say(" (SCaTtered)   (cloud cover between 1/8 and 4/8)", White);
    sayAt(x, popupRow(p, 8), "BKN", Yellow);
    say(" (BroKeN)      (cloud cover between 5/8 and 7/8)", White);
    sayAt(x, popupRow(p, 10), "OVC", Yellow);
    say(" (OVerCast)    (cloud cover of 8/8)", White);
}

void heightText(const Panel& p) {
    const int x = p.x1 + metrics.indent;
    sayAt(x, popupRow(p, 2), "It is reported in units of 30 m or hundreds of ", Yellow);
    placeArea(cloudsFeetArea);
    say(" (FT),", LightGreen);
    sayAt(x, popupRow(p, 4), "rounded down to the nearest", White);
    say(" hundred of feet below", Yellow);
    say(" 10,000 ft,", White);
    sayAt(x, popupRow(p, 6), "rounded down to the nearest", White);
    say(" thousand of feet above", Yellow);
    say(" 10,000 ft.", White);
    sayAt(p.x1 + metrics.margin, popupRow(p, 8), "Examples :", Yellow);
    sayAt(x, popupRow(p, 10), "a height of 2,280 ft shall be reported as 022.", Yellow);
    sayAt(x, popupRow(p, 12), "a height of 11,560 ft shall be reported as 110.", Yellow);
}

void verticalVisibilityText(const Panel& p) {
    const int x = p.x1 + metrics.indent;
    sayAt(x, popupRow(p, 2), "It is coded in units of 30 m or hundreds of ", Yellow);
    placeArea(cloudsFeetArea);
    say(" (ft).", LightGreen);
    sayAt(x, popupRow(p, 4), "When the vertical visibility is not available", White);
    sayAt(x, popupRow(p, 6), "(invisible sky, for instance), the group reads ", White);
    say("VV/// .", LightGreen);
}

void typeText(const Panel& p) {
    const int m = p.x1 + metrics.margin, x = p.x1 + metrics.indent;
    sayAt(m, popupRow(p, 2), "The type is given only for clouds", White);
    sayAt(m, popupRow(p, 4), "with a large vertical extension:", White);
    sayAt(x, popupRow(p, 8), "CumulonimBus :", White);
    say(" CB", Yellow);
    sayAt(x, popupRow(p, 10), "and Cumulus congestus", White);
    sayAt(x, popupRow(p, 12), "(Towering CUmulus) :", White);
    say(" TCU", Yellow);
    sayAt(m, popupRow(p, 16), "Its abbreviation is then added at the", White);
    sayAt(m, popupRow(p, 18), "end of the group, without a space.", White);
}

struct GroupPopup {
    ClickArea* area;
    int left, right;  // columns of 15
    int top, tops;    // zoneY(top, tops)
    int lines;        // height in lineHeight
    int border;
    bool withFeet;    // " Back " stays Grey until the conversion has been seen
    void (*text)(const Panel&);
};

const GroupPopup groupPopups[] = {
    {&cloudsHorizontalExtensionArea, 1, 14, 1, 6, 14, LightBlue, false, horizontalExtensionText},
    {&cloudsHeightArea, 1, 14, 1, 10, 14, Yellow, true, heightText},
    {&cloudsVerticalVisibilityArea, 1, 14, 7, 10, 10, Yellow, true, verticalVisibilityText},
    {&cloudsTypeArea, 6, 14, 2, 10, 24, Yellow, false, typeText},
};

void openGroupPopup(const GroupPopup& g) {
    const int top = zoneY(g.top, g.tops);
    Panel& p = popupPanel;
    openPanel(p, screenX(g.left, 15), top, screenX(g.right, 15), top + g.lines * metrics.lineHeight, Blue, g.border);
    g.text(p);
    p.backArea.state = g.withFeet && cloudsFeetArea.state != Grey ? Grey : Pink;
    drawByState(p.backArea);
    for (;;) {
        waitClick(clickX, clickY);
        if (clicked(p.backArea)) break;
        if (g.withFeet && clicked(cloudsFeetArea)) feetPopup(top);
    }
    closePanel(p);
    g.area->state = Grey;
    drawByState(*g.area);
}

// --- The screens ------------------------------------------------------------

void drawExamplesScreen() {
    drawTitleBar(lessonTitle);
    if (cloudsExerciseEntryGrey()) {
        drawNavigationBar(0, 1, 2, 1, 3);
        showStatus("Click PREVIOUS MENU .");
    } else {
        drawNavigationBar(0, 1, 1, 1, 4);
        showStatus("Click EXERCISE.");
    }
    const int u = metrics.unit, x = metrics.indent;
    sayAt(u, row(3), "Some examples of sky aspects follow ...", Yellow);
    sayAt(u, row(4), "They are associated with the reported cloud groups.", Yellow);
    struct Example {
        int row;
        const char* observation;
        const char* groups;
    };
    constexpr Example examples[] = {
        {8, "1/8 Sc at 600 m, 1/8 Ac at 2,700 m, 1/8 Ci at 7,500 m", "SCT020"},
        {11, "1/8 Sc at 600 m, 1/8 Cu med at 600 m, 4/8 Ac at 2,700 m, 5/8 Ci at 7,500 m", "SCT020 SCT090 BKN250"},
        {14, "8/8 St at 100 m", "OVC003"},
        {17, "1/8 Cu fra at 250 m,  1/8 Cu con at 700 m, 5/8 Cb at 1,200 m", "SCT008 SCT023TCU BKN040CB"},
        {20, "1/8 Cu fra at 250 m, 2/8 Cu con at 1,200 m, 3/8 Cb at 1,200m", "SCT008 BKN040CB"},
    };
    for (const Example& e : examples) {
        sayAt(x, row(e.row), e.observation, White);
        sayAt(x, row(e.row + 1), e.groups, LightGreen);
    }
}

void examplesScreen() {
    drawExamplesScreen();
    for (;;) {
        waitClick(clickX, clickY);
        if (clicked(quitButton)) quitDialog();
        if (clicked(backButton)) return;
        if (clicked(nextButton)) {
            enteredFromCourse = true;
            runCloudsExercise();
            enteredFromCourse = false;
            if (leftWithPreviousMenu()) drawExamplesScreen();
        } else if (clicked(previousButton)) {
            return;
        }
    }
}

void drawSpecialCaseScreen() {
    const bool ruleSeen = cloudsRuleArea.state == Grey;
    drawTitleBar(lessonTitle);
    drawNavigationBar(0, 1, 1, 1, ruleSeen ? 2 : 1);
    showStatus(ruleSeen ? "Click NEXT." : "Click the PINK AREA.");
    const int u = metrics.unit, m = metrics.margin;
    sayAt(u, row(3), "Special case:", LightGreen);
    sayAt(m, row(5), "Different cloud types at the", White);
    say(" same level,", Yellow);
    sayAt(m, row(6), "are merged in one mass only.", Yellow);
    sayAt(m, row(8), "The individual cloud covers are then added:", White);
    sayAt(m, row(9), "if the resulting cover satisfies the ", White);
    placeArea(cloudsRuleArea);
    say(",", White);
    sayAt(m, row(10), "a cloud group shall be reported.", White);

    sayAt(u, row(14), "Exception :", LightGreen);
    sayAt(m, row(16), "1.", LightGreen);
    say(" The Cumulonimbus", White);
    say(" (CB)", Yellow);
    say(" and the Cumulus congestus", White);
    say(" (TCU)", Yellow);
    sayAt(m, row(17), "   are never merged with clouds of other types.", Yellow);
    sayAt(m, row(20), "2.", LightGreen);
    say(" If there are Cumulonimbus", White);
    say(" (CB)", Yellow);
    say(" and Cumulus congestus", White);
    say(" (TCU)", Yellow);
    sayAt(m, row(21), "   at the", White);
    say(" same level", Yellow);
    say(", they are merged in the", White);
    say(" same mass.", Yellow);
    sayAt(m, row(22), "   The type CB is then reported alone at the end of the group.", Yellow);
}

void specialCaseScreen() {
    drawSpecialCaseScreen();
    for (;;) {
        waitClick(clickX, clickY);
        if (clicked(quitButton)) quitDialog();
        if (clicked(backButton)) return;
        if (clicked(cloudsRuleArea)) {
            cloudsRuleScreen();
            cloudsRuleArea.state = Grey;
            drawSpecialCaseScreen();
        } else if (clicked(nextButton)) {
            examplesScreen();
            if (leftWithPreviousMenu()) return;
            drawSpecialCaseScreen();
        } else if (clicked(previousButton)) {
            return;
        }
    }
}

void drawGroupScreen() {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight, left = screenX(1, 3), right = screenX(2, 3);
    const int upper = zoneY(1, 4), lower = zoneY(3, 4);
    drawTitleBar(lessonTitle);
    drawNavigationBar(0, 1, 1, 1, 1);
    slideCloudFormulas(3 * m.unit, Centre);
    // From the parts of the formula to their explanations; Yellow is left by the slide.
    const Panel& f = movingPanel;
    line(panelX(f, 1, 5), f.y1, left, upper);
    line(panelX(f, 11, 15), f.y1, right, upper - 4 * lh);
    line(panelX(f, 5, 15), f.y2, left, lower);
    line(panelX(f, 11, 15), f.y2, right, lower);

    moveto(screenX(4, 15), upper - 4 * lh);
    placeArea(cloudsHorizontalExtensionArea);
    moveto(screenX(9, 15), upper - 8 * lh);
    placeArea(cloudsHeightArea);
    moveto(right, lower + 2 * lh);
    placeArea(cloudsVerticalVisibilityArea);
    moveto(right, m.centreY);
    placeArea(cloudsTypeArea);
    say(" of cloud", LightGreen);

    setcolor(LightGreen);
    centred("     of cloud layer", left, upper - 2 * lh);
    centred("     of cloud layer", right, upper - 6 * lh);
    centred("Letter indicator of", left, lower + 2 * lh);
    centred("vertical visibility", left, lower + 4 * lh);
    showStatus("Click a PINK AREA.");
}

bool groupAreasSeen() {
    for (const GroupPopup& g : groupPopups)
        if (g.area->state != Grey) return false;
    return true;
}

void groupScreen() {
    drawGroupScreen();
    for (;;) {
        if (groupAreasSeen()) {
            drawNavigationBar(0, 1, 1, 1, 2);
            showStatus("Click NEXT.");
        }
        waitClick(clickX, clickY);
        if (clicked(quitButton)) quitDialog();
        if (clicked(backButton)) return;
        const GroupPopup* hit = nullptr;
        for (const GroupPopup& g : groupPopups)
            if (!hit && clicked(*g.area)) hit = &g;
        if (hit) {
            openGroupPopup(*hit);
        } else if (clicked(nextButton)) {
            specialCaseScreen();
            if (leftWithPreviousMenu()) return;
            drawGroupScreen();
        } else if (clicked(previousButton)) {
            return;
        }
    }
}

bool remarksDone() { return cloudsRuleArea.state == Grey && codeWordCavokArea.state == Grey; }

void drawRemarksScreen() {
    const bool done = remarksDone();
    drawTitleBar(lessonTitle);
    drawNavigationBar(0, 1, 1, 0, done ? 2 : 1);
    slideCloudFormulas(4 * metrics.unit, BottomCentre);
    showStatus(done ? "Click NEXT." : "Click a PINK AREA.");

    const int u = metrics.unit, m = metrics.margin;
    sayAt(u, row(1), "Remarks :", Yellow);
    sayAt(m, row(2), "1. ", LightGreen);
    say("If several", White);
    say(" cloud layers", Yellow);
    say(" are observed,", White);
    sayAt(m, row(3), "   the cloud group is repeated several times.", Yellow);
    sayAt(m, row(4), "   The number of groups is limited by the ", White);
    placeArea(cloudsRuleArea);

    sayAt(m, row(6), "2. ", LightGreen);
    say("When there are several cloud groups, they are given in", White);
    sayAt(m, row(7), "   increasing height order.", Yellow);

    sayAt(m, row(9), "3. ", LightGreen);
    say("With an", White);
    say(" invisible sky", Yellow);
    say(" (fog, blowing sand, snow...),", White);
    sayAt(m, row(10), "   the cloud group is replaced by a vertical visibility group.", Yellow);

    sayAt(m, row(12), "4. ", LightGreen);
    say("The term ", White);
    placeArea(codeWordCavokArea);
    say(" is related to the cloud groups.", Yellow);

    sayAt(m, row(14), "5. ", LightGreen);
    say("With a", White);
    say(" clear sky", Yellow);
    say(" and if CAVOK cannot be used,", White);
    sayAt(m, row(15), "   the cloud group is replaced by the code word", White);
    say(" SKC", LightGreen);
    say(" (SKy Clear).", White);
}

void remarksScreen() {
    drawRemarksScreen();
    for (;;) {
        waitClick(clickX, clickY);
        if (clicked(quitButton)) quitDialog();
        if (clicked(nextButton)) {
            groupScreen();
            if (leftWithPreviousMenu()) return;
            drawRemarksScreen();
        } else if (clicked(codeWordCavokArea)) {
            enteredFromLesson = true;
            parameterAreas[cavokEntry].state = Grey;
            symbolicForm[cavokFormula].counter = 1;
            cavokLesson();
            enteredFromLesson = false;
            drawRemarksScreen();
        } else if (clicked(cloudsRuleArea)) {
            cloudsRuleScreen();
            cloudsRuleArea.state = Grey;
            drawRemarksScreen();
        } else if (clicked(previousButton)) {
            return;
        }
    }
}

}  // namespace

void initCloudsLesson() {
    const auto setUp = [](ClickArea& area, const char* caption) {
        area.caption = caption;
        area.state = Pink;
    };
    setUp(cloudsRuleArea, " rule 1-3-5 ");
    setUp(cloudsHorizontalExtensionArea, " Horizontal extension ");
    setUp(cloudsHeightArea, " Height ");
    setUp(cloudsFeetArea, "feet");
    setUp(cloudsTypeArea, " Type ");
    setUp(cloudsVerticalVisibilityArea, " Vertical visibility ");
}

void cloudsLesson() { remarksScreen(); }

void cloudsRuleScreen() {
    drawRuleScreen();
    for (;;) {
        waitClick(clickX, clickY);
        if (clicked(quitButton)) quitDialog();
        if (clicked(backButton)) return;
    }
}
