/*
 * Shows the symbolic form with one clickable area per lesson, and runs the lesson whose area is
 * clicked. Start-up places the areas from the positions of the formulas and moves them off the
 * braces. The menu loop then draws the screen, reads a click, and redraws after each lesson or
 * after the report examples. Formula counters decide what is visible, and area states record which
 * lessons were visited.
 */
#include "course/detailed_study.h"

#include <iterator>

#include "course/main_menu_areas.h"
#include "course/registry.h"
#include "course/report_examples.h"
#include "lessons/cavok.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

std::vector<ClickArea> parameterAreas;
bool revealAreasSlowly = true;

namespace {

// CAVOK stands for the groups from visibility to clouds: a brace joins them.
BraceLine cavokBrace() {
    const FormulaArea &visibility = symbolicForm[VisibilityFormula], &cavok = symbolicForm[CavokFormula];
    return {visibility.x1, visibility.y1, cavok.y2};
}

bool fullFormMode() { return fullFormFromDiscovering || fullFormFromMainMenu; }

AreaState backState() { return fullFormFromDiscovering ? Grey : Hidden; }

// A formula shows when its counter is above zero. Adding one to all shows the full form, and
// taking one away brings back exactly what had been discovered.
void addToCounters(int delta) {
    for (FormulaArea& f : symbolicForm) f.counter += delta;
}

void drawScreen() {
    const ScreenMetrics& m = metrics;
    // Read once and kept, so that the counters raised below are lowered again by the same
    // decision.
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
    if (symbolicForm[MetarFormula].counter > 0) drawFormula(symbolicForm[MetarFormula], Black, White, Black);
    layoutFormula(CavokFormula);
    for (int g = 0; g < groupCount; ++g) drawGroup(g);
    if (symbolicForm[CavokFormula].counter > 0 || symbolicForm[VisibilityFormula].counter > 0) {
        const BraceLine brace = cavokBrace();
        setcolor(Yellow);
        drawBrace(brace.x, brace.y1, brace.y2);
        textDefaults();
        setcolor(White);
        outtextxy(m.margin, zoneY(28, 55), "or");
    }
    textDefaults();
    for (const ClickArea& area : parameterAreas) {
        if (fullFormFromDiscovering && revealAreasSlowly) pause(1200);
        drawByState(area);
    }
    // Cleared whichever way the screen was entered, so a first visit from elsewhere uses up the
    // slow reveal.
    revealAreasSlowly = false;
    if (fullForm) addToCounters(-1);
    showStatus("Click a parameter to get a detailed description.");
}

// An area never runs over the stem of a brace: it keeps a blank column from
// the stem on the side where most of it lies, clear of the hooks on the right.
void keepClearOf(ClickArea& a, const BraceLine& b) {
    // A brace whose end lies above its start is empty and moves nothing.
    if (b.y2 < b.y1 || a.y2 < b.y1 - braceReach() || a.y1 > b.y2 + braceReach()) return;
    if (b.x < a.x1 - 1 || b.x > a.x2 + 1) return;
    const int w = a.x2 - a.x1;
    // With an area from 100 to 160 and a stem at 140, the middle 130 lies left, so the area
    // becomes 78 to 138 and column 139 stays blank. With the stem at 120 it goes right, starting
    // at 122 plus the unit. The width never changes.
    a.x1 = (a.x1 + a.x2) / 2 < b.x ? b.x - 2 - w : b.x + metrics.unit + 2;
    a.x2 = a.x1 + w;
}

bool allParametersVisited() {
    for (const ClickArea& a : parameterAreas)
        if (a.state == Pink) return false;
    return true;
}

}  // namespace

void initDetailedStudy() {
    revealAreasSlowly = true;
    const std::span<const Lesson> lessons = courseLessons();
    // The full size is set before the loop because pointers to elements are kept; resizing the
    // vector later could leave them dangling.
    parameterAreas.assign(lessons.size(), ClickArea{});
    // Must come before textwidth, which measures in the current font.
    settextstyle(DefaultFont, HorizDir, 1);
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const Lesson& e = lessons[i];
        const FormulaArea& f = symbolicForm[e.edgeFormula];
        ClickArea& a = parameterAreas[i];
        if (e.group == CavokGroup) cavokMenuEntry = &a;
        keepForTheRun(a);
        a.caption = e.caption;
        a.state = Pink;
        int w = textwidth(a.caption);
        int middle = (f.x1 + f.x2) / 2;
        switch (e.edge) {
        // The division comes first and drops the remainder: a width of 50 gives 2 * 16, so the
        // area starts 32 left of the middle.
        case MenuEdge::MiddleLessTwoThirds: a.x1 = middle - 2 * (w / 3); break;
        case MenuEdge::MiddleLessThird: a.x1 = middle - w / 3; break;
        case MenuEdge::MiddleLessHalf: a.x1 = middle - w / 2; break;
        case MenuEdge::RightPlusUnit: a.x1 = f.x2 + metrics.unit; break;
        case MenuEdge::Left: a.x1 = f.x1; break;
        }
        a.x2 = a.x1 + w;
        a.y1 = zoneY(e.row1, 55);
        a.y2 = zoneY(e.row2, 55);
        for (int g = 0; g < groupCount; ++g) keepClearOf(a, groupBrace(g));
        // Each check starts from where the one before left the area, so the CAVOK brace has the
        // last word.
        keepClearOf(a, cavokBrace());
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
            // No new click is read in between, so a PREVIOUS that ended the examples closes this
            // menu too.
            if (clicked(previousButton)) return;
            drawScreen();
            continue;
        }
        const std::span<const Lesson> lessons = courseLessons();
        bool opened = false;
        // Stopping at the first hit also keeps clicks made inside the lesson from being tested
        // against the remaining areas.
        for (std::size_t i = 0; i < lessons.size() && !opened; ++i) {
            if (!clicked(parameterAreas[i])) continue;
            parameterAreas[i].state = Grey;
            const int* formulas = groupFormulas(lessons[i].group);
            // The list of formulas ends with a negative index. Counters are set before the lesson
            // runs, so its group stays visible in the form from then on.
            for (const int* k = formulas; *k >= 0; ++k) symbolicForm[*k].counter = 1;
            lessons[i].run();
            for (const int* k = formulas; *k >= 0; ++k) layoutFormula(*k);
            opened = true;
        }
        // Going round again skips the PREVIOUS test below, so a click that ended the lesson does
        // not also close the menu.
        if (opened) {
            drawScreen();
            continue;
        }
        if (clicked(previousButton)) return;
    }
}
