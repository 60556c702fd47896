#include "course/detailed_study.h"

#include "course/main_menu_areas.h"
#include "course/report_examples.h"
#include "lessons/cavok.h"
#include "lessons/clouds.h"
#include "lessons/location_indicator.h"
#include "lessons/observation_time.h"
#include "lessons/present_weather.h"
#include "lessons/pressure.h"
#include "lessons/recent_phenomena.h"
#include "lessons/rvr.h"
#include "lessons/temperatures.h"
#include "lessons/visibility.h"
#include "lessons/wind.h"
#include "lessons/wind_shear.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

ClickArea parameterAreas[12];
bool revealAreasSlowly = true;

namespace {

// How an area's left edge is found from the formula it sits under.
enum class Edge { MiddleLessTwoThirds, MiddleLessThird, MiddleLessHalf, RightPlusUnit, Left };

struct ParameterEntry {
    const char* caption;
    void (*lesson)();
    int formulas[4];  // -1 terminated
    Edge edge;
    int edgeFormula;
    int row1, row2;  // zoneY(r, 55)
};

constexpr ParameterEntry entries[12] = {
    {" loc. indic. ", locationIndicatorLesson, {1, -1}, Edge::MiddleLessTwoThirds, 1, 11, 13},
    {" time ", observationTimeLesson, {2, -1}, Edge::MiddleLessThird, 2, 11, 13},
    {" wind ", windLesson, {3, -1}, Edge::MiddleLessHalf, 3, 11, 13},
    {" visibility ", visibilityLesson, {4, -1}, Edge::MiddleLessHalf, 4, 25, 27},
    {" runway visual range ", rvrLesson, {5, 6, -1}, Edge::MiddleLessHalf, 6, 30, 32},
    {" phenomena ", presentWeatherLesson, {7, -1}, Edge::MiddleLessTwoThirds, 7, 17, 19},
    {" clouds ", cloudsLesson, {8, 9, 16, -1}, Edge::MiddleLessHalf, 8, 30, 32},
    {" cavok ", cavokLesson, {10, -1}, Edge::RightPlusUnit, 10, 32, 34},
    {" temperatures ", temperaturesLesson, {11, -1}, Edge::MiddleLessHalf, 11, 41, 43},
    {" pressure ", pressureLesson, {12, -1}, Edge::MiddleLessHalf, 12, 49, 51},
    {" wind shear ", windShearLesson, {13, 14, -1}, Edge::Left, 13, 36, 38},
    {" recent phenomena ", recentPhenomenaLesson, {15, -1}, Edge::RightPlusUnit, 15, 45, 47},
};

bool fullFormMode() { return fullFormFromDiscovering || fullFormFromMainMenu; }

AreaState backState() { return fullFormFromDiscovering ? Grey : Hidden; }

void addToCounters(int delta) {
    for (FormulaArea& f : symbolicForm) f.counter += delta;
}

void drawScreen() {
    const ScreenMetrics& m = metrics;
    const bool fullForm = fullFormMode();
    if (fullForm) {
        drawTitleBar("METAR : Symbolic Form");
        setcolor(Yellow);
        outtextxy(m.margin, zoneY(3, 55), "Here is the full symbolic form of the METAR report:");
        addToCounters(1);
    } else {
        drawTitleBar("Detailed Study : Menu");
        setcolor(Yellow);
        outtextxy(m.margin, zoneY(3, 55), "Here are the different METAR parameters");
    }
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = backState()});
    if (symbolicForm[0].counter > 0) drawFormula(symbolicForm[0], Black, White, Black);
    layoutFormula(10);
    for (int g = 0; g < groupCount; ++g) drawGroup(g);
    // CAVOK stands for the groups from visibility to clouds.
    const FormulaArea& visibility = symbolicForm[4];
    const FormulaArea& cavok = symbolicForm[10];
    if (cavok.counter > 0 || visibility.counter > 0) {
        setcolor(Yellow);
        drawBrace(visibility.x1, visibility.y1, cavok.y2);
        textDefaults();
        setcolor(White);
        outtextxy(m.margin, zoneY(28, 55), "or");
    }
    textDefaults();
    for (const ClickArea& area : parameterAreas) {
        if (fullFormFromDiscovering && revealAreasSlowly) pause(1200);
        drawByState(area);
    }
    revealAreasSlowly = false;
    if (fullForm) addToCounters(-1);
    showStatus("Click a parameter to get a detailed description.");
}

bool allParametersVisited() {
    for (const ClickArea& a : parameterAreas)
        if (a.state == Pink) return false;
    return true;
}

}  // namespace

void initDetailedStudy() {
    settextstyle(DefaultFont, HorizDir, 1);
    for (int i = 0; i < 12; ++i) {
        const ParameterEntry& e = entries[i];
        const FormulaArea& f = symbolicForm[e.edgeFormula];
        ClickArea& a = parameterAreas[i];
        a.caption = e.caption;
        a.state = Pink;
        int w = textwidth(a.caption);
        int middle = (f.x1 + f.x2) / 2;
        switch (e.edge) {
        case Edge::MiddleLessTwoThirds: a.x1 = middle - 2 * (w / 3); break;
        case Edge::MiddleLessThird: a.x1 = middle - w / 3; break;
        case Edge::MiddleLessHalf: a.x1 = middle - w / 2; break;
        case Edge::RightPlusUnit: a.x1 = f.x2 + metrics.unit; break;
        case Edge::Left: a.x1 = f.x1; break;
        }
        a.x2 = a.x1 + w;
        a.y1 = zoneY(e.row1, 55);
        a.y2 = zoneY(e.row2, 55);
    }
}

void detailedStudyMenu() {
    drawScreen();
    for (;;) {
        if (allParametersVisited()) {
            mainMenuAreas[DetailedStudyEntry].state = Grey;
            drawNavigationBar({.quit = Grey, .previous = Grey, .back = backState(), .next = Pink});
            showStatus("Click NEXT.");
        }
        nextClick();
        if (clicked(backButton)) return;
        if (clicked(nextButton)) {
            withFlag(enteredFromCourse, reportExamples);
            if (clicked(previousButton)) return;
            drawScreen();
            continue;
        }
        bool opened = false;
        for (int i = 0; i < 12 && !opened; ++i) {
            if (!clicked(parameterAreas[i])) continue;
            const ParameterEntry& e = entries[i];
            parameterAreas[i].state = Grey;
            for (const int* k = e.formulas; *k >= 0; ++k) symbolicForm[*k].counter = 1;
            e.lesson();
            for (const int* k = e.formulas; *k >= 0; ++k) layoutFormula(*k);
            opened = true;
        }
        if (opened) {
            drawScreen();
            continue;
        }
        if (clicked(previousButton)) return;
    }
}
