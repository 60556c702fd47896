#include "lessons/visibility.h"

#include <algorithm>
#include <string>

#include "lessons/cavok.h"
#include "lessons/compass_rose.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

ClickArea minimumVisibilityArea;
ClickArea minimumDirectionArea;
ClickArea maximumVisibilityArea;
ClickArea maximumDirectionArea;
ClickArea eightPointsArea;
ExerciseLink visibilityExerciseLink;

namespace {

constexpr const char* lessonTitle = "Detailed study : Visibility";

// Draws the formula where it is, then slides it; its rectangle follows, so a
// second slide to the same place does not move it.
void slideVisibilityFormula(PanelPosition position) {
    const FormulaArea& f = symbolicForm[VisibilityFormula];
    drawGroup(VisibilityGroup);
    slideFormula(movingPanel, {f.x1 + metrics.unit / 2, f.y1, f.x2, f.y2}, position, {VisibilityFormula});
}

// ---- Remarks screen --------------------------------------------------------

void drawRemarks() {
    const ScreenMetrics& m = metrics;
    const bool cavokSeen = codeWordCavokArea.state == Grey;
    drawTitleBar(lessonTitle);
    drawNavigationBar({.quit = Grey, .previous = Grey, .next = cavokSeen ? Pink : Grey});
    slideVisibilityFormula(TopLeft);
    showStatus(cavokSeen ? "Click NEXT." : "Click the PINK AREA.");
    textDefaults();

    const auto row = [](int r) { return zoneY(r, 25); };
    writeAt(m.unit, row(5), Yellow, "Remarks :");
    writeAt(m.margin, row(7), {{LightGreen, "1. "}, {White, "To determine the minimum and the maximum visibility, one must"}});
    writeAt(m.margin, row(8),
              {{White, "   consider"}, {Yellow, " all the directions"}, {White, ", that is to say look around"}});
    writeAt(m.margin, row(9), White, "   the whole horizon.");
    writeAt(m.margin, row(11),
              {{LightGreen, "2. "}, {White, "The visibility is given in metres, in "}, {LightGreen, "4"}, {White, " digits."}});
    writeAt(m.margin, row(12),
              {{White, "   Values below "},
               {LightGreen, "1000 m"},
               {White, " are written with "},
               {LightGreen, "1"},
               {White, " or "},
               {LightGreen, "2"},
               {White, " leading zeros;"}});
    writeAt(m.margin, row(13),
              {{White, "   values of "}, {LightGreen, "10 km"}, {White, " or more are coded with"}, {Yellow, " 9999."}});
    writeAt(m.margin, row(15), {{LightGreen, "3. "}, {White, "The values are rounded down:"}});
    writeAt(m.margin, row(16), {{White, "  "}, {Yellow, " - to the nearest 50 meters"}, {White, " up to"},
                                  {Yellow, " 500 m,"}});
    writeAt(m.margin, row(17), {{White, "  "}, {Yellow, " - to the nearest 100 meters"}, {White, " between"},
                                  {Yellow, " 500 m and 5000 m,"}});
    writeAt(m.margin, row(18), {{White, "  "}, {Yellow, " - to the nearest 1000 meters"}, {White, " between"},
                                  {Yellow, " 5 km and 10 km (excluded)."}});
    writeAt(m.margin, row(21), {{LightGreen, "4. "}, {White, "The code word "}});
    placeArea(codeWordCavokArea);
    write(Yellow, "is related to the visibility groups.");
}

void groupScreen();

void remarksScreen() {
    runScreen({.draw = drawRemarks, .next = groupScreen, .links = {{codeWordCavokArea, cavokLessonFromLesson}}});
}

// ---- Group screen ----------------------------------------------------------

struct PopupLine {
    int k;  // rows of lineHeight below the top
    int colour;
    const char* text;
    bool eightPointsAfter;
};

struct PartPopup {
    ClickArea* area;
    int rows;  // height in lineHeight
    bool direction;
    PopupLine lines[7];
    int lineCount;
};

constexpr PartPopup partPopups[4] = {
    {&minimumVisibilityArea, 10, false,
     {{2, White, "It is the visibility as defined for weather observations.", false},
      {4, White, "It is always included in the report.", false}},
     2},
    {&minimumDirectionArea, 16, true,
     {{2, White, "It is reported as one of the ", true},
      {4, White, "It is 1 or 2 letters written right after the minimum visibility.", false},
      {8, White, "It is included in the following conditions:", false},
      {10, Yellow, "Min visi < 5 km", false},
      {12, White, "     and", false},
      {14, Yellow, "Max visi > or equal to 1.5 times the min visi.", false}},
     6},
    {&maximumVisibilityArea, 10, false,
     {{2, White, "It is included in the following conditions:", false},
      {4, Yellow, "Min visi < 1500 m", false},
      {6, White, "     and", false},
      {8, Yellow, "max visi > or equal to 5 km.", false}},
     4},
    {&maximumDirectionArea, 10, true,
     {{2, White, "It is reported as one of the ", true},
      {4, White, "It is 1 or 2 letters written right after the maximum visibility.", false},
      {8, Yellow, "It is included together with the maximum visibility.", false}},
     3},
};

// Opened on top of a direction pop-up; the pointer goes back to that pop-up.
// Its top edge keeps half a line below the link's box rather than cut it.
// It is as wide as that pop-up, whose lines, and the labels below it, run
// across most of the screen: narrower, its sides would cut their words.
void compassPopup() {
    const ScreenMetrics& m = metrics;
    const int top = std::max(zoneY(4, 15), eightPointsArea.y2 + m.lineHeight / 2), down = top - zoneY(4, 15);
    openPopup(nestedPopupPanel, {popupPanel.x1, top, popupPanel.x2, zoneY(12, 15) + down}, LightBlue, LightGray);
    textDefaults();
    moveto(m.centreX, zoneY(8, 15) + down);
    drawCompassRose(m.zoneHeight / 6, m.zoneHeight / 5, 300);
    waitForNestedBack(eightPointsArea);
}

// Its top edge keeps half a line below the upper labels' boxes rather than
// cut them. Where its foot would reach the frame of the formula in the
// middle (a short screen's rows bring the two together), it reaches down
// over the whole formula instead.
void partPopup(const PartPopup& p) {
    const ScreenMetrics& m = metrics;
    const int top = std::max(zoneY(3, 14), minimumVisibilityArea.y2 + m.lineHeight / 2);
    int bottom = top + p.rows * m.lineHeight;
    if (bottom + 2 >= movingPanel.y1) bottom = std::max(bottom, movingPanel.y2 + 1);
    openPopup(popupPanel, {screenX(1, 18), top, screenX(17, 18), bottom}, Blue, Yellow);
    textDefaults();
    for (int i = 0; i < p.lineCount; ++i) {
        const PopupLine& line = p.lines[i];
        writeAt(popupPanel.x1 + m.margin, top + line.k * m.lineHeight, line.colour, line.text);
        if (line.eightPointsAfter) placeArea(eightPointsArea);
    }
    // In a direction pop-up the way out is suggested once the compass has been seen.
    if (p.direction)
        waitForBackOrLink(eightPointsArea, compassPopup);
    else
        waitForBack(popupPanel);
}

void drawGroupScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar(lessonTitle);
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey, .next = Grey});
    slideVisibilityFormula(Centre);

    // Yellow is what the slide leaves.
    const int left = screenX(3, 10), right = screenX(7, 10);
    const int upper = zoneY(1, 4), lower = zoneY(3, 4);
    line(panelX(movingPanel, 1, 10), movingPanel.y1, left, upper);
    line(panelX(movingPanel, 3, 10), movingPanel.y2, left, lower);
    line(panelX(movingPanel, 7, 10), movingPanel.y1, right, upper);
    line(panelX(movingPanel, 9, 10), movingPanel.y2, right, lower);

    // The labels' offsets from the lines' ends close up with the rows on a
    // short screen, leaving the pop-ups room between them.
    textDefaults();
    const int apart = rowScaled(2 * m.lineHeight), further = rowScaled(4 * m.lineHeight);
    placeCentred(minimumVisibilityArea, left, upper - apart);
    placeCentred(minimumDirectionArea, left, lower + apart);
    placeCentred(maximumVisibilityArea, right, upper - apart);
    placeCentred(maximumDirectionArea, right, lower + apart);

    writeCentred(left, lower + further, LightGreen, "of the minimum visibility");
    writeCentred(right, lower + further, LightGreen, "of the maximum visibility");

    showStatus("Click a PINK AREA.");
}

void examplesScreen();

void partClick() {
    for (const PartPopup& p : partPopups) {
        if (!clicked(*p.area)) continue;
        partPopup(p);
        markVisited(*p.area);
        return;
    }
}

void groupScreen() {
    runScreen({.draw = drawGroupScreen,
               .next = examplesScreen,
               .onClick = partClick,
               .toVisit = {&minimumVisibilityArea, &minimumDirectionArea, &maximumVisibilityArea, &maximumDirectionArea},
               .wayOn = {.quit = Grey, .previous = Grey, .back = Grey, .next = Pink},
               .wayOnPrompt = "Click NEXT."});
}

// ---- Examples screen -------------------------------------------------------

struct Example {
    int minimum, maximum;
    const char* minimumLetters;  // direction of the minimum, when reported
    bool maximumReported;
    const char* maximumLetters;
    const char* conditions[2];
};

constexpr Example examples[3] = {
    {3000, 4000, "", false, "", {"homogeneous visibility", nullptr}},
    {2600, 4500, "S", false, "", {"min visi < 5000 m", "max visi > or = 1.5 x min visi"}},
    {1200, 6000, "SE ", true, "NE", {"min visi < 1500 m", "max visi > or = 5000 m"}},
};

// Example n (1..3): minimum towards 240 - 30n, maximum towards 300 + 30n
// (390 stands for 30).
int minimumDirection(int n) { return 240 - 30 * n; }
int maximumDirection(int n) { return 300 + 30 * n; }

std::string reportedGroup(const Example& e) {
    std::string group = std::to_string(e.minimum) + e.minimumLetters;
    if (e.maximumReported) group += std::to_string(e.maximum) + e.maximumLetters;
    return group;
}

// The centre for a block of texts up to w wide centred on x, moved inwards
// just enough for the block to stay on the screen.
int centreOnScreen(int x, int w) {
    const int u = metrics.unit;
    return std::clamp(x, u + w / 2, std::max(u + w / 2, metrics.width - u - (w - w / 2)));
}

// Text centred on x in the justification in force, moved inwards to stay on the screen.
void writeOnScreen(int x, int y, const std::string& text) { outtextxy(centreOnScreen(x, textwidth(text)), y, text); }

// Width of example n's lines of conditions, in the font in force.
int conditionsWidth(int n) {
    int w = 0;
    for (const char* text : examples[n - 1].conditions)
        if (text) w = std::max(w, textwidth(text));
    return w;
}

// The pictures' lengths are measured as rows of the zone are, the title
// bar's height included. On a short screen that height follows the rows as
// well, so that a picture shrinks with the zone and keeps clear of its
// MAX VISI and MIN VISI lines.
int pictureLength(int row, int rows) { return rowScaled(metrics.titleHeight) + row * metrics.zoneHeight / rows; }

// The exercise greys its menu entry when it starts; the menu recomputes it from the solved flags.
bool exerciseStarted() { return visibilityExerciseLink.menuEntry->state == Grey; }

void drawExamples() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Visibility : examples");
    if (exerciseStarted())
        offerWayOn({.quit = Grey, .previous = Pink, .back = Grey, .next = Grey, .exercise = true}, "Click PREVIOUS MENU .");
    else
        offerWayOn({.quit = Grey, .previous = Grey, .back = Grey, .next = Pink, .exercise = true}, "Click EXERCISE.");

    textDefaults();
    for (int n = 1; n <= 3; ++n) {
        const Example& e = examples[n - 1];
        const int cx = screenX(3 * n - 2, 8), cy = zoneY(6, 15);
        moveto(cx, cy);
        drawCompassRose(pictureLength(1, 20), pictureLength(1, 15), 0);
        moveto(cx, cy);
        drawVisibilitySectors(e.maximum, e.minimum, maximumDirection(n), minimumDirection(n), pictureLength(1, 10),
                              false, 0);
    }

    settextstyle(TriplexFont, HorizDir, 1);
    settextjustify(CenterText, BottomText);
    for (int n = 1; n <= 3; ++n) {
        const Example& e = examples[n - 1];
        const int x = screenX(3 * n - 2, 8);
        setcolor(LightRed);
        writeOnScreen(x, zoneY(3, 15), "MAX VISI : " + std::to_string(e.maximum));
        setcolor(LightBlue);
        writeOnScreen(x, zoneY(9, 15), "MIN VISI : " + std::to_string(e.minimum));
    }
    setcolor(White);
    for (int n = 1; n <= 3; ++n) writeOnScreen(screenX(3 * n - 2, 8), zoneY(28, 30), reportedGroup(examples[n - 1]));

    settextstyle(DefaultFont, HorizDir, 1);
    setcolor(LightGreen);
    for (int n = 1; n <= 3; ++n) {
        // The lines of a column move together, so that they stay centred on each other.
        const auto& lines = examples[n - 1].conditions;
        const int x = centreOnScreen(screenX(3 * n - 2, 8), conditionsWidth(n));
        for (int i = 0; i < 2; ++i)
            if (lines[i]) outtextxy(x, zoneY(22 + i, 30), lines[i]);
    }
    // The separators keep a blank column between them and the middle
    // column's conditions, the widest of its lines.
    const int middle = screenX(4, 8), clear = conditionsWidth(2) / 2 + 2;
    const int separators[2] = {std::min(screenX(5, 16), middle - clear), std::max(screenX(11, 16), middle + clear)};
    textDefaults();

    setcolor(Yellow);
    for (int x : separators) line(x, zoneY(5, 30), x, zoneY(24, 30));
    outtextxy(m.margin, zoneY(3, 30), "Some visibility observation examples follow:");
    outtextxy(m.margin, zoneY(26, 30), "Here are the reported visibility groups corresponding to these examples:");
}

void examplesScreen() {
    drawExamples();
    for (;;) {
        nextClick();
        if (clicked(backButton) || clicked(previousButton)) return;
        if (clicked(nextButton)) {
            withFlag(enteredFromCourse, visibilityExerciseLink.run);
            if (clicked(previousButton)) drawExamples();
        }
    }
}

}  // namespace

void initVisibilityLesson() {
    setUpPink({{minimumVisibilityArea, " minimum visibility "}, {minimumDirectionArea, " direction "},
               {maximumVisibilityArea, " maximum visibility "}, {maximumDirectionArea, " direction "},
               {eightPointsArea, " eight points of the compass "}});
}

void visibilityLesson() { remarksScreen(); }
