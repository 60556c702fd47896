#include "lessons/clouds.h"

#include <algorithm>

#include "lessons/cavok.h"
#include "lessons/minimum_sector_altitude.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

ClickArea cloudsRuleArea;
ClickArea cloudsHorizontalExtensionArea;
ClickArea cloudsHeightArea;
ClickArea cloudsFeetArea;
ClickArea cloudsTypeArea;
ClickArea cloudsVerticalVisibilityArea;
ExerciseLink cloudsExerciseLink;

namespace {

constexpr const char* lessonTitle = "Detailed study : Clouds";

// Text rows of the lesson screens.
int row(int r) { return zoneY(r, 25); }

// The exercises menu's " CLOUDS " entry is Grey once the exercise has been
// started (or all its questions solved): then the way on is the menu.
bool cloudsExerciseEntryGrey() { return cloudsExerciseLink.menuEntry->state == Grey; }

// Draws the cloud group, captures it with a border of units and slides it to
// its place on this screen; the formulas' rectangles follow the picture. The
// border above and below is a vertical measure: on a short screen it shrinks
// with the formulas, so that the picture keeps clear of the text above it.
void slideCloudFormulas(int topUnits, PanelPosition position) {
    const int u = metrics.unit;
    drawGroup(CloudsGroup);
    const FormulaArea& layers = symbolicForm[CloudsFormula];
    slideFormula(movingPanel,
                 {layers.x1 - 2 * u, layers.y1 - rowScaled(topUnits * u), layers.x2 + u,
                  symbolicForm[VerticalVisibilityFormula].y2 + rowScaled(3 * u)},
                 position, {CloudsFormula, VerticalVisibilityFormula, SkyClearFormula});
}

// --- The rule 1-3-5 -------------------------------------------------------

void drawRuleScreen() {
    const int u = metrics.unit, m = metrics.margin, x = screenX(1, 6);
    drawTitleBar("The rule 1-3-5");
    drawNavigationBar({.quit = Grey, .back = Pink});
    writeAt(u, row(2), White, "To build the cloud groups, the cloud layers are selected");
    writeAt(u, row(3), White, "according to the following criteria:");

    // The three groups of the rule: name, what is selected, and the cover.
    struct Criterion {
        int row;
        const char *group, *selection, *emphasis, *cover;
    };
    constexpr Criterion criteria[] = {
        {5, "- First group:", " the lowest layer is selected,", " whatever",
         "its horizontal extension may be (minimum cloud cover: 1/8)."},
        {8, "- Second group:", " the next layer considered is", " above",
         "the first one, with a minimum cloud cover of 3/8."},
        {11, "- Third group :", " the next layer considered is", " above",
         "the second one, with a minimum cloud cover of 5/8."},
    };
    for (const Criterion& c : criteria) {
        writeAt(m, row(c.row), {{LightGreen, c.group}, {White, c.selection}, {Yellow, c.emphasis}});
        writeAt(x, row(c.row + 1), Yellow, c.cover);
    }

    writeAt(m, row(14), {{LightGreen, "- Supplementary groups:"}, {White, " the convective clouds Cumulonimbus"},
                         {Yellow, " (CB)"}});
    writeAt(x, row(15), {{White, "and Cumulus congestus"}, {Yellow, " (TCU)"},
                         {LightGreen, " are always included in the report."}});
    writeAt(x, row(16), White, "If they do not fit the previous criteria,");
    writeAt(x, row(17), White, "supplementary groups must be added.");

    writeAt(u, row(21), Yellow, "Remark:");
    writeAt(m, row(22), {{White, "The groups are reported"}, {Yellow, " from lower to higher levels."}});
    showStatus("Click BACK.");
}

// --- The group screen's pop-ups --------------------------------------------

// The lines of a text pop-up: k rows of lineHeight below the top the layout
// gives it (the pop-up may reach higher, over an area). Those of a pop-up
// too tall for a short screen lie closer there, as the screen's rows do.
struct PopupRows {
    int top;
    bool closerOnShortScreens;
    int at(int k) const {
        const int below = k * metrics.lineHeight;
        return top + (closerOnShortScreens ? rowScaled(below) : below);
    }
};

// The conversion pop-up, over the text pop-up: its sides cover the text's
// lines whole, and so does its foot the text pop-up's " Back ". It leaves
// the line of the feet area and the next one, where the lines below leave
// it the room for its own two and its " Back "; otherwise it covers them all.
void feetPopup(const PopupRows& rows) {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    const Panel& parent = popupPanel;
    const int bottom = parent.backArea.y2;
    int top = rows.at(5);
    if (bottom - top < 8 * lh) top = rows.top + lh / 2;
    Panel& p = nestedPopupPanel;
    openPopup(p, {parent.x1 + m.margin / 2, top, parent.x2 - m.margin / 2, bottom}, LightBlue, LightGray);
    const int middle = (p.x1 + p.x2) / 2;
    writeCentred(middle, p.y1 + 2 * lh, Yellow, " 1 ft = 30 cm   or  1 m = 3.33 ft");
    writeCentred(middle, p.y1 + 4 * lh, White, " 1,000 ft = 300 m; 1,500 m = 5,000 ft; 7,500 m = 25,000 ft");
    waitForNestedBack(cloudsFeetArea);
}

void horizontalExtensionText(const Panel& p, const PopupRows& rows) {
    const int x = p.x1 + metrics.indent;
    writeAt(p.x1 + metrics.margin, rows.at(2), White, "It is reported as:");
    writeAt(x, rows.at(6), {{Yellow, "SCT"}, {White, " (SCaTtered)   (cloud cover between 1/8 and 4/8)"}});
    writeAt(x, rows.at(8), {{Yellow, "BKN"}, {White, " (BroKeN)      (cloud cover between 5/8 and 7/8)"}});
    writeAt(x, rows.at(10), {{Yellow, "OVC"}, {White, " (OVerCast)    (cloud cover of 8/8)"}});
}

void heightText(const Panel& p, const PopupRows& rows) {
    const int x = p.x1 + metrics.indent;
    writeAt(x, rows.at(2), Yellow, "It is reported in units of 30 m or hundreds of ");
    placeArea(cloudsFeetArea);
    write(LightGreen, " (FT),");
    writeAt(x, rows.at(4), {{White, "rounded down to the nearest"}, {Yellow, " hundred of feet below"},
                            {White, " 10,000 ft,"}});
    writeAt(x, rows.at(6), {{White, "rounded down to the nearest"}, {Yellow, " thousand of feet above"},
                            {White, " 10,000 ft."}});
    writeAt(p.x1 + metrics.margin, rows.at(8), Yellow, "Examples :");
    writeAt(x, rows.at(10), Yellow, "a height of 2,280 ft shall be reported as 022.");
    writeAt(x, rows.at(12), Yellow, "a height of 11,560 ft shall be reported as 110.");
}

void verticalVisibilityText(const Panel& p, const PopupRows& rows) {
    const int x = p.x1 + metrics.indent;
    writeAt(x, rows.at(2), Yellow, "It is coded in units of 30 m or hundreds of ");
    placeArea(cloudsFeetArea);
    write(LightGreen, " (ft).");
    writeAt(x, rows.at(4), White, "When the vertical visibility is not available");
    writeAt(x, rows.at(6), {{White, "(invisible sky, for instance), the group reads "}, {LightGreen, "VV/// ."}});
}

void typeText(const Panel& p, const PopupRows& rows) {
    const int m = p.x1 + metrics.margin, x = p.x1 + metrics.indent;
    writeAt(m, rows.at(2), White, "The type is given only for clouds");
    writeAt(m, rows.at(4), White, "with a large vertical extension:");
    writeAt(x, rows.at(8), {{White, "CumulonimBus :"}, {Yellow, " CB"}});
    writeAt(x, rows.at(10), White, "and Cumulus congestus");
    writeAt(x, rows.at(12), {{White, "(Towering CUmulus) :"}, {Yellow, " TCU"}});
    writeAt(m, rows.at(16), White, "Its abbreviation is then added at the");
    writeAt(m, rows.at(18), White, "end of the group, without a space.");
}

struct GroupPopup {
    ClickArea* area;
    int left, right;  // columns of 15
    int top, tops;    // zoneY(top, tops)
    int lines;        // height in lineHeight
    bool closerOnShortScreens;
    int border;
    bool withFeet;    // " Back " stays Grey until the conversion has been seen
    void (*text)(const Panel&, const PopupRows&);
};

// The type pop-up, the tallest, opens below the labels of the upper parts;
// at its full height it would run through those of the lower parts on a
// short screen.
const GroupPopup groupPopups[] = {
    {&cloudsHorizontalExtensionArea, 1, 14, 1, 6, 14, false, LightBlue, false, horizontalExtensionText},
    {&cloudsHeightArea, 1, 14, 1, 10, 14, false, Yellow, true, heightText},
    {&cloudsVerticalVisibilityArea, 1, 14, 7, 10, 10, false, Yellow, true, verticalVisibilityText},
    {&cloudsTypeArea, 6, 14, 1, 4, 24, true, Yellow, false, typeText},
};

void openGroupPopup(const GroupPopup& g) {
    // The text keeps to the rows below the top the layout gives.
    const PopupRows rows{zoneY(g.top, g.tops), g.closerOnShortScreens};
    Panel& p = popupPanel;
    openPopup(p, {screenX(g.left, 15), rows.top, screenX(g.right, 15), rows.at(g.lines)}, Blue, g.border);
    g.text(p, rows);
    if (g.withFeet)
        waitForBackOrLink(cloudsFeetArea, [rows] { feetPopup(rows); });
    else
        waitForBack(p);
    markVisited(*g.area);
}

// --- The screens ------------------------------------------------------------

void drawExamplesScreen() {
    drawTitleBar(lessonTitle);
    if (cloudsExerciseEntryGrey())
        offerWayOn({.quit = Grey, .previous = Pink, .back = Grey, .next = Grey, .exercise = true}, "Click PREVIOUS MENU .");
    else
        offerWayOn({.quit = Grey, .previous = Grey, .back = Grey, .next = Pink, .exercise = true}, "Click EXERCISE.");
    const int u = metrics.unit, x = metrics.indent;
    writeAt(u, row(3), Yellow, "Some examples of sky aspects follow ...");
    writeAt(u, row(4), Yellow, "They are associated with the reported cloud groups.");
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
        writeAt(x, row(e.row), White, e.observation);
        writeAt(x, row(e.row + 1), LightGreen, e.groups);
    }
}

void examplesScreen() {
    drawExamplesScreen();
    for (;;) {
        nextClick();
        if (clicked(backButton)) return;
        if (clicked(nextButton)) {
            withFlag(enteredFromCourse, cloudsExerciseLink.run);
            // The exercise ends on BACK TO COURSE: back here.
            if (clicked(previousButton)) drawExamplesScreen();
        } else if (clicked(previousButton)) {
            return;
        }
    }
}

void drawSpecialCaseScreen() {
    const bool ruleSeen = cloudsRuleArea.state == Grey;
    drawTitleBar(lessonTitle);
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey, .next = ruleSeen ? Pink : Grey});
    showStatus(ruleSeen ? "Click NEXT." : "Click the PINK AREA.");
    const int u = metrics.unit, m = metrics.margin;
    writeAt(u, row(3), LightGreen, "Special case:");
    writeAt(m, row(5), {{White, "Different cloud types at the"}, {Yellow, " same level,"}});
    writeAt(m, row(6), Yellow, "are merged in one mass only.");
    writeAt(m, row(8), White, "The individual cloud covers are then added:");
    writeAt(m, row(9), White, "if the resulting cover satisfies the ");
    placeArea(cloudsRuleArea);
    write(White, ",");
    writeAt(m, row(10), White, "a cloud group shall be reported.");

    writeAt(u, row(14), LightGreen, "Exception :");
    writeAt(m, row(16), {{LightGreen, "1."}, {White, " The Cumulonimbus"}, {Yellow, " (CB)"},
                         {White, " and the Cumulus congestus"}, {Yellow, " (TCU)"}});
    writeAt(m, row(17), Yellow, "   are never merged with clouds of other types.");
    writeAt(m, row(20), {{LightGreen, "2."}, {White, " If there are Cumulonimbus"}, {Yellow, " (CB)"},
                         {White, " and Cumulus congestus"}, {Yellow, " (TCU)"}});
    writeAt(m, row(21), {{White, "   at the"}, {Yellow, " same level"}, {White, ", they are merged in the"},
                         {Yellow, " same mass."}});
    writeAt(m, row(22), Yellow, "   The type CB is then reported alone at the end of the group.");
}

void specialCaseScreen() {
    runScreen({.draw = drawSpecialCaseScreen, .next = examplesScreen, .links = {{cloudsRuleArea, cloudsRuleScreen}}});
}

void drawGroupScreen() {
    const ScreenMetrics& m = metrics;
    const int left = screenX(1, 3), right = screenX(2, 3);
    const int upper = zoneY(1, 4), lower = zoneY(3, 4);
    // The labels stand some lines above or below the quarters of the zone;
    // on a short screen those lines lie closer, as the quarters do, so that
    // the highest label stays below the title bar.
    const auto lines = [&m](int k) { return rowScaled(k * m.lineHeight); };
    drawTitleBar(lessonTitle);
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey, .next = Grey});
    slideCloudFormulas(3, Centre);
    // From the parts of the formula to their explanations; Yellow is left by the slide.
    const Panel& f = movingPanel;
    line(panelX(f, 1, 5), f.y1, left, upper);
    line(panelX(f, 11, 15), f.y1, right, upper - lines(4));
    line(panelX(f, 5, 15), f.y2, left, lower);
    line(panelX(f, 11, 15), f.y2, right, lower);

    moveto(screenX(4, 15), upper - lines(4));
    placeArea(cloudsHorizontalExtensionArea);
    moveto(screenX(9, 15), upper - lines(8));
    placeArea(cloudsHeightArea);
    moveto(right, lower + lines(2));
    placeArea(cloudsVerticalVisibilityArea);
    moveto(right, m.centreY);
    placeArea(cloudsTypeArea);
    write(LightGreen, " of cloud");

    writeCentred(left, upper - lines(2), LightGreen, "     of cloud layer");
    writeCentred(right, upper - lines(6), LightGreen, "     of cloud layer");
    writeCentred(left, lower + lines(2), LightGreen, "Letter indicator of");
    writeCentred(left, lower + lines(4), LightGreen, "vertical visibility");
    showStatus("Click a PINK AREA.");
}

void groupPartClick() {
    for (const GroupPopup& g : groupPopups)
        if (clicked(*g.area)) return openGroupPopup(g);
}

void groupScreen() {
    runScreen({.draw = drawGroupScreen,
               .next = specialCaseScreen,
               .onClick = groupPartClick,
               .toVisit = {&cloudsHorizontalExtensionArea, &cloudsHeightArea, &cloudsVerticalVisibilityArea,
                           &cloudsTypeArea},
               .wayOn = {.quit = Grey, .previous = Grey, .back = Grey, .next = Pink},
               .wayOnPrompt = "Click NEXT."});
}

bool remarksDone() { return allVisited({&cloudsRuleArea, &codeWordCavokArea}); }

void drawRemarksScreen() {
    const bool done = remarksDone();
    drawTitleBar(lessonTitle);
    drawNavigationBar({.quit = Grey, .previous = Grey, .next = done ? Pink : Grey});
    slideCloudFormulas(4, BottomCentre);
    showStatus(done ? "Click NEXT." : "Click a PINK AREA.");

    const int u = metrics.unit, m = metrics.margin;
    writeAt(u, row(1), Yellow, "Remarks :");
    writeAt(m, row(2), {{LightGreen, "1. "}, {White, "If several"}, {Yellow, " cloud layers"},
                        {White, " are observed,"}});
    writeAt(m, row(3), Yellow, "   the cloud group is repeated several times.");
    writeAt(m, row(4), White, "   The number of groups is limited by the ");
    placeArea(cloudsRuleArea);

    writeAt(m, row(6), {{LightGreen, "2. "}, {White, "When there are several cloud groups, they are given in"}});
    writeAt(m, row(7), Yellow, "   increasing height order.");

    writeAt(m, row(9), {{LightGreen, "3. "}, {White, "With an"}, {Yellow, " invisible sky"},
                        {White, " (fog, blowing sand, snow...),"}});
    writeAt(m, row(10), Yellow, "   the cloud group is replaced by a vertical visibility group.");

    writeAt(m, row(12), {{LightGreen, "4. "}, {White, "The term "}});
    placeArea(codeWordCavokArea);
    write(Yellow, " is related to the cloud groups.");

    writeAt(m, row(14), {{LightGreen, "5. "}, {White, "With a"}, {Yellow, " clear sky"},
                         {White, " and if CAVOK cannot be used,"}});
    writeAt(m, row(15), {{White, "   the cloud group is replaced by the code word"}, {LightGreen, " SKC"},
                         {White, " (SKy Clear)."}});
}

void remarksScreen() {
    runScreen({.draw = drawRemarksScreen,
               .next = groupScreen,
               .links = {{codeWordCavokArea, cavokLessonFromLesson}, {cloudsRuleArea, cloudsRuleScreen}}});
}

}  // namespace

void initCloudsLesson() {
    setUpPink({{cloudsRuleArea, " rule 1-3-5 "}, {cloudsHorizontalExtensionArea, " Horizontal extension "},
               {cloudsHeightArea, " Height "}, {cloudsFeetArea, "feet"}, {cloudsTypeArea, " Type "},
               {cloudsVerticalVisibilityArea, " Vertical visibility "}});
}

void cloudsLesson() { remarksScreen(); }

void cloudsRuleScreen() {
    drawRuleScreen();
    waitForOneOf({&backButton});
}
