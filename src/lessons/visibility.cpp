#include "lessons/visibility.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "course/detailed_study.h"
#include "exercises/exercises_menu.h"
#include "exercises/visibility_exercise.h"
#include "lessons/cavok.h"
#include "lessons/compass_rose.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

ClickArea minimumVisibilityArea;
ClickArea minimumDirectionArea;
ClickArea maximumVisibilityArea;
ClickArea maximumDirectionArea;
ClickArea eightPointsArea;

namespace {

constexpr int visibilityFormula = 4;
constexpr int visibilityGroup = 3;
constexpr int cavokFormula = 10;
constexpr int cavokEntry = 7;
constexpr const char* lessonTitle = "Detailed study : Visibility";

struct Segment {
    int colour;
    const char* text;
};

// Writes coloured pieces one after the other from (x, y); the pen ends after the last.
void writeLine(int x, int y, std::initializer_list<Segment> segments) {
    moveto(x, y);
    for (const Segment& s : segments) {
        setcolor(s.colour);
        outtext(s.text);
    }
}

bool onButton(const ClickArea& button) { return hitTest(clickX, clickY, button); }

// Draws the formula where it is, then slides it; its rectangle follows, so a
// second slide to the same place does not move it.
void slideFormula(PanelPosition position) {
    FormulaArea& f = symbolicForm[visibilityFormula];
    drawGroup(visibilityGroup);
    capturePanel(movingPanel, f.x1 + metrics.unit / 2, f.y1, f.x2, f.y2);
    slidePanel(movingPanel, position, slideDx, slideDy);
    f.x1 += slideDx;
    f.x2 += slideDx;
    f.y1 += slideDy;
    f.y2 += slideDy;
}

// ---- Remarks screen --------------------------------------------------------

void drawRemarks() {
    const ScreenMetrics& m = metrics;
    const bool cavokSeen = codeWordCavokArea.state == Grey;
    drawTitleBar(lessonTitle);
    drawNavigationBar(0, 1, 1, 0, cavokSeen ? 2 : 1);
    slideFormula(TopLeft);
    showStatus(cavokSeen ? "Click NEXT." : "Click the PINK AREA.");
    textDefaults();

    const auto row = [](int r) { return zoneY(r, 25); };
    writeLine(m.unit, row(5), {{Yellow, "Remarks :"}});
    writeLine(m.margin, row(7), {{White, "1. To determine the minimum and the maximum visibility, one must"}});
    writeLine(m.margin, row(8),
              {{White, "   consider"}, {Yellow, " all the directions"}, {White, ", that is to say look around"}});
    writeLine(m.margin, row(9), {{White, "   the whole horizon."}});
    writeLine(m.margin, row(11),
              {{White, "2. The visibility is given in metres, in "}, {LightGreen, "4"}, {White, " digits."}});
    writeLine(m.margin, row(12),
              {{White, "   Values below "},
               {LightGreen, "1000 m"},
               {White, " are written with "},
               {LightGreen, "1"},
               {White, " or "},
               {LightGreen, "2"},
               {White, " leading zeros;"}});
    writeLine(m.margin, row(13),
              {{White, "   values of "}, {LightGreen, "10 km"}, {White, " or more are coded with"}, {Yellow, " 9999."}});
    writeLine(m.margin, row(15), {{White, "3. The values are rounded down:"}});
    writeLine(m.margin, row(16), {{White, "  "}, {Yellow, " - to the nearest 50 meters"}, {White, " up to"},
                                  {Yellow, " 500 m,"}});
    writeLine(m.margin, row(17), {{White, "  "}, {Yellow, " - to the nearest 100 meters"}, {White, " between"},
                                  {Yellow, " 500 m and 5000 m,"}});
    writeLine(m.margin, row(18), {{White, "  "}, {Yellow, " - to the nearest 1000 meters"}, {White, " between"},
                                  {Yellow, " 5 km and 10 km (excluded)."}});
    writeLine(m.margin, row(21), {{White, "4. The code word "}});
    placeArea(codeWordCavokArea);
    setcolor(Yellow);
    outtext("is related to the visibility groups.");
}

void groupScreen();

void openCavokLesson() {
    enteredFromLesson = true;
    parameterAreas[cavokEntry].state = Grey;
    symbolicForm[cavokFormula].counter = 1;
    cavokLesson();
    enteredFromLesson = false;
}

void remarksScreen() {
    drawRemarks();
    for (;;) {
        waitClick(clickX, clickY);
        if (onButton(quitButton)) quitDialog();
        if (onButton(nextButton)) {
            groupScreen();
            if (onButton(previousButton)) return;
            if (onButton(backButton)) drawRemarks();
        } else if (hitTest(clickX, clickY, codeWordCavokArea)) {
            openCavokLesson();
            drawRemarks();
        } else if (onButton(previousButton)) {
            return;
        }
    }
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

void waitForBack(const Panel& panel) {
    do {
        waitClick(clickX, clickY);
    } while (!hitTest(clickX, clickY, panel.backArea));
}

// Opened on top of a direction pop-up; the pointer goes back to that pop-up.
void compassPopup() {
    const ScreenMetrics& m = metrics;
    openPanel(nestedPopupPanel, screenX(5, 15), zoneY(4, 15), screenX(10, 15), zoneY(12, 15), LightBlue, LightGray);
    textDefaults();
    moveto(m.centreX, zoneY(8, 15));
    drawCompassRose(m.zoneHeight / 6, m.zoneHeight / 5, 300);
    drawByState(nestedPopupPanel.backArea);
    waitForBack(nestedPopupPanel);
    closePanel(nestedPopupPanel);
    confinePointer(popupPanel.x1, popupPanel.y1, popupPanel.x2, popupPanel.y2);
    eightPointsArea.state = Grey;
    drawByState(eightPointsArea);
    popupPanel.backArea.state = Pink;
    drawByState(popupPanel.backArea);
}

void partPopup(const PartPopup& p) {
    const ScreenMetrics& m = metrics;
    const int top = zoneY(3, 14);
    openPanel(popupPanel, screenX(1, 18), top, screenX(17, 18), top + p.rows * m.lineHeight, Blue, Yellow);
    textDefaults();
    for (int i = 0; i < p.lineCount; ++i) {
        const PopupLine& line = p.lines[i];
        writeLine(popupPanel.x1 + m.margin, top + line.k * m.lineHeight, {{line.colour, line.text}});
        if (line.eightPointsAfter) placeArea(eightPointsArea);
    }
    // In a direction pop-up the way out is suggested once the compass has been seen.
    popupPanel.backArea.state = p.direction && eightPointsArea.state != Grey ? Grey : Pink;
    drawByState(popupPanel.backArea);
    for (;;) {
        waitClick(clickX, clickY);
        if (hitTest(clickX, clickY, popupPanel.backArea)) break;
        if (p.direction && hitTest(clickX, clickY, eightPointsArea)) compassPopup();
    }
    closePanel(popupPanel);
}

bool allPartsSeen() {
    return std::all_of(std::begin(partPopups), std::end(partPopups),
                       [](const PartPopup& p) { return p.area->state == Grey; });
}

void drawGroupScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar(lessonTitle);
    drawNavigationBar(0, 1, 1, 1, 1);
    slideFormula(Centre);

    // Yellow is what the slide leaves.
    const int left = screenX(3, 10), right = screenX(7, 10);
    const int upper = zoneY(1, 4), lower = zoneY(3, 4);
    line(panelX(movingPanel, 1, 10), movingPanel.y1, left, upper);
    line(panelX(movingPanel, 3, 10), movingPanel.y2, left, lower);
    line(panelX(movingPanel, 7, 10), movingPanel.y1, right, upper);
    line(panelX(movingPanel, 9, 10), movingPanel.y2, right, lower);

    textDefaults();
    placeCentred(minimumVisibilityArea, left, upper - 2 * m.lineHeight);
    placeCentred(minimumDirectionArea, left, lower + 2 * m.lineHeight);
    placeCentred(maximumVisibilityArea, right, upper - 2 * m.lineHeight);
    placeCentred(maximumDirectionArea, right, lower + 2 * m.lineHeight);

    setcolor(LightGreen);
    settextjustify(CenterText, CenterText);
    outtextxy(left, lower + 4 * m.lineHeight, "of the minimum visibility");
    outtextxy(right, lower + 4 * m.lineHeight, "of the maximum visibility");
    settextjustify(LeftText, CenterText);

    showStatus("Click a PINK AREA.");
}

void examplesScreen();

void groupScreen() {
    drawGroupScreen();
    for (;;) {
        if (allPartsSeen()) {
            drawNavigationBar(0, 1, 1, 1, 2);
            showStatus("Click NEXT.");
        }
        waitClick(clickX, clickY);
        if (onButton(quitButton)) quitDialog();
        if (onButton(backButton)) return;
        bool opened = false;
        for (const PartPopup& p : partPopups) {
            if (opened || !hitTest(clickX, clickY, *p.area)) continue;
            partPopup(p);
            p.area->state = Grey;
            drawByState(*p.area);
            opened = true;
        }
        if (opened) continue;
        if (onButton(nextButton)) {
            examplesScreen();
            if (onButton(previousButton)) return;
            if (onButton(backButton)) drawGroupScreen();
        } else if (onButton(previousButton)) {
            return;
        }
    }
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

void writeCentred(int x, int y, const std::string& text) { outtextxy(centreOnScreen(x, textwidth(text)), y, text); }

// The exercise greys its menu entry when it starts; the menu recomputes it from the solved flags.
bool exerciseStarted() { return exercisesMenuAreas[VisibilityExerciseEntry].state == Grey; }

void drawExamples() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Visibility : examples");
    if (exerciseStarted()) {
        drawNavigationBar(0, 1, 2, 1, 3);
        showStatus("Click PREVIOUS MENU .");
    } else {
        drawNavigationBar(0, 1, 1, 1, 4);
        showStatus("Click EXERCISE.");
    }

    textDefaults();
    for (int n = 1; n <= 3; ++n) {
        const Example& e = examples[n - 1];
        const int cx = screenX(3 * n - 2, 8), cy = zoneY(6, 15);
        moveto(cx, cy);
        drawCompassRose(zoneY(1, 20), zoneY(1, 15), 0);
        moveto(cx, cy);
        drawVisibilitySectors(e.maximum, e.minimum, maximumDirection(n), minimumDirection(n), zoneY(1, 10), false,
                              0);
        // The arrows reach past the labels (example 2's points at N): write
        // the labels again on top, without spokes.
        drawCompassRose(0, zoneY(1, 15), 0);
    }

    settextstyle(TriplexFont, HorizDir, 1);
    settextjustify(CenterText, BottomText);
    for (int n = 1; n <= 3; ++n) {
        const Example& e = examples[n - 1];
        const int x = screenX(3 * n - 2, 8);
        setcolor(LightRed);
        writeCentred(x, zoneY(3, 15), "MAX VISI : " + std::to_string(e.maximum));
        setcolor(LightBlue);
        writeCentred(x, zoneY(9, 15), "MIN VISI : " + std::to_string(e.minimum));
    }
    setcolor(White);
    for (int n = 1; n <= 3; ++n) writeCentred(screenX(3 * n - 2, 8), zoneY(28, 30), reportedGroup(examples[n - 1]));

    settextstyle(DefaultFont, HorizDir, 1);
    setcolor(LightGreen);
    for (int n = 1; n <= 3; ++n) {
        // The lines of a column move together, so that they stay centred on each other.
        const auto& lines = examples[n - 1].conditions;
        int w = 0;
        for (const char* text : lines)
            if (text) w = std::max(w, textwidth(text));
        const int x = centreOnScreen(screenX(3 * n - 2, 8), w);
        for (int i = 0; i < 2; ++i)
            if (lines[i]) outtextxy(x, zoneY(22 + i, 30), lines[i]);
    }
    textDefaults();

    setcolor(Yellow);
    for (int col : {5, 11}) line(screenX(col, 16), zoneY(5, 30), screenX(col, 16), zoneY(24, 30));
    outtextxy(m.margin, zoneY(3, 30), "Some visibility observation examples follow:");
    outtextxy(m.margin, zoneY(26, 30), "Here are the reported visibility groups corresponding to these examples:");
}

void examplesScreen() {
    drawExamples();
    for (;;) {
        waitClick(clickX, clickY);
        if (onButton(quitButton)) quitDialog();
        if (onButton(backButton) || onButton(previousButton)) return;
        if (onButton(nextButton)) {
            enteredFromCourse = true;
            runVisibilityExercise();
            enteredFromCourse = false;
            if (onButton(previousButton)) drawExamples();
        }
    }
}

}  // namespace

void initVisibilityLesson() {
    const auto setUp = [](ClickArea& area, const char* caption) {
        area.caption = caption;
        area.state = Pink;
    };
    setUp(minimumVisibilityArea, " minimum visibility ");
    setUp(minimumDirectionArea, " direction ");
    setUp(maximumVisibilityArea, " maximum visibility ");
    setUp(maximumDirectionArea, " direction ");
    setUp(eightPointsArea, " eight points of the compass ");
}

void visibilityLesson() { remarksScreen(); }
