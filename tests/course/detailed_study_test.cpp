/*
 * Drives the headless course by captions and checks the detailed study menu, both through what the
 * student sees (title, status, texts, areas) and through the global tables behind it. symbolicForm
 * holds a counter and a position for each formula, and parameterAreas holds the clickable areas
 * that lead to the lessons. Visiting a lesson raises its formulas' counters and turns its area
 * from Pink to Grey, and once every area has been visited NEXT appears. Since these tables are
 * global, each test builds its Course first and reads them only afterwards.
 */
#include <gtest/gtest.h>

#include "course/detailed_study.h"
#include "course/main_menu_areas.h"
#include "course/registry.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"

namespace {

// Opens a lesson from the menu and leaves it again by PREVIOUS MENU.
void visit(Course& c, const std::string& caption) {
    // Lessons may be several screens deep, so PREVIOUS MENU is clicked until the menu's title is
    // back, ten times at most so that a lesson that never returns fails instead of looping
    // forever. The ASSERT leaves only this helper, not the test that called it.
    c.clickCaption(caption);
    for (int i = 0; i < 10 && c.title() != "Detailed Study : Menu"; ++i) c.clickCaption("PREVIOUS MENU");
    ASSERT_EQ(c.title(), "Detailed Study : Menu") << caption;
}

// The total is 1 on the first entry to the menu, and must be 1 again after the full form has been
// shown.
int counterSum() {
    int sum = 0;
    for (const auto& f : symbolicForm) sum += f.counter;
    return sum;
}

// Keeps only the 1200 ms pauses of the slow reveal, so other waits, such as the guard after a
// click, don't count. The callback holds a pointer to this object, which must therefore be
// declared before the Course and outlive it.
struct Pauses {
    std::vector<int> lengths;
    CourseOptions options() {
        CourseOptions o;
        o.onSleep = [this](int ms) {
            if (ms == 1200) lengths.push_back(ms);
        };
        return o;
    }
};

TEST(DetailedStudy, FirstEntryFromTheMenuShowsOnlyMetarAndPinkAreas) {
    Pauses p;
    Course c(p.options());
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    EXPECT_EQ(c.status(), "Click a parameter to get a detailed description.");
    EXPECT_TRUE(p.lengths.empty());
    for (const ClickArea& a : parameterAreas) {
        EXPECT_EQ(a.state, Pink);
        EXPECT_TRUE(c.hasArea(a.caption)) << a.caption;
    }
    EXPECT_EQ(nextButton.state, Hidden);
    EXPECT_EQ(backButton.state, Hidden);
    EXPECT_EQ(counterSum(), 1);
    EXPECT_FALSE(revealAreasSlowly);
}

TEST(DetailedStudy, AreaLeftEdgesFollowTheirFormulas) {
    Course c;
    // Integer division, so an odd sum loses its half pixel.
    const auto middle = [](int k) { return (symbolicForm[k].x1 + symbolicForm[k].x2) / 2; };
    const int u = metrics.unit;
    struct Case {
        int area, x1, row1, row2;
    } cases[] = {
        {0, middle(1) - 2 * (104 / 3), 11, 13}, {1, middle(2) - 48 / 3, 11, 13},
        {2, middle(3) - 48 / 2, 11, 13},        {3, middle(4) - 96 / 2, 25, 27},
        // " phenomena " would reach over the clouds brace: it ends a blank column before its stem.
        {4, middle(6) - 168 / 2, 30, 32},       {5, symbolicForm[CloudsFormula].x1 - 2 - 88, 17, 19},
        {6, middle(8) - 64 / 2, 30, 32},        {7, symbolicForm[CavokFormula].x2 + u, 32, 34},
        {8, middle(11) - 112 / 2, 41, 43},      {9, middle(12) - 80 / 2, 49, 51},
        {10, symbolicForm[TakeOffWindShearFormula].x1, 36, 38},      {11, symbolicForm[RecentWeatherFormula].x2 + u, 45, 47},
    };
    for (const auto& k : cases) {
        const ClickArea& a = parameterAreas[k.area];
        EXPECT_EQ(a.x1, k.x1) << a.caption;
        // Eight pixels a character: a 21-character caption is 168 wide, and centring it takes 168
        // / 2 = 84 off the middle.
        EXPECT_EQ(a.x2 - a.x1, 8 * static_cast<int>(a.caption.size())) << a.caption;
        EXPECT_EQ(a.y1, zoneY(k.row1, 55)) << a.caption;
        EXPECT_EQ(a.y2, zoneY(k.row2, 55)) << a.caption;
    }
    // With a width of 88, a left edge beyond middle - 88 puts the right edge beyond the middle of
    // formula 7.
    EXPECT_GT(parameterAreas[PhenomenaGroup].x1, middle(7) - 88);  // still under its formula
    // 2 x (w div 3) divides first: 68 for the 13-character " loc. indic. ".
    EXPECT_EQ(middle(1) - parameterAreas[LocationGroup].x1, 68);
}

TEST(DetailedStudy, FullFormFromTheMainMenuDrawsEverythingAtOnceAndRestoresCounters) {
    Pauses p;
    Course c(p.options());
    c.toMainMenu();
    c.clickCaption("SYMBOLIC FORM");
    EXPECT_EQ(c.title(), "METAR : Symbolic Form");
    EXPECT_TRUE(c.textShown("Here is the full symbolic form of the METAR report:"));
    EXPECT_TRUE(c.textShown("and/or"));
    EXPECT_TRUE(p.lengths.empty());
    EXPECT_EQ(counterSum(), 1);
    EXPECT_EQ(backButton.state, Hidden);
    c.clickCaption("PREVIOUS MENU");
    c.clickCaption("DETAILED STUDY");
    // The full form raised the counters only while it was drawn; had they stayed up, this text
    // would show here too.
    EXPECT_FALSE(c.textShown("and/or"));
}

TEST(DetailedStudy, RevealPausesOnceForEachLessonTheFirstTimeOnly) {
    std::vector<int> reveal;
    // The flag is global, so it is cleared once both menus have been left. Each call returns at a
    // BACK, so the first BACK below starts the second drawing.
    CourseOptions o = Course::screen([] {
        fullFormFromDiscovering = true;
        detailedStudyMenu();
        detailedStudyMenu();
        fullFormFromDiscovering = false;
    });
    o.onSleep = [&](int ms) {
        if (ms == 1200) reveal.push_back(ms);
    };
    Course c(o);
    EXPECT_EQ(reveal.size(), courseLessons().size());  // one pause before each lesson's area
    c.clickCaption("BACK");
    EXPECT_EQ(reveal.size(), courseLessons().size());  // the second drawing shows the areas at once
    c.clickCaption("BACK");
    EXPECT_TRUE(c.returned());
}

TEST(DetailedStudy, VisitingAGroupRevealsItForTheRestOfTheRun) {
    Course c;
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    visit(c, "wind");
    EXPECT_EQ(parameterAreas[WindGroup].state, Grey);
    EXPECT_EQ(symbolicForm[WindFormula].counter, 1);
    EXPECT_EQ(c.area("wind")->state, Grey);
    // Back at its table position, whatever the lesson did with it.
    const FormulaArea wind = symbolicForm[WindFormula];
    // The copy taken above is by value, so laying out the form again can't change what it is
    // compared with.
    layoutFormula(3);
    EXPECT_EQ(symbolicForm[WindFormula].x1, wind.x1);
    EXPECT_EQ(symbolicForm[WindFormula].y1, wind.y1);
    visit(c, "runway visual range");
    EXPECT_EQ(symbolicForm[RvrFormula].counter, 1);
    EXPECT_EQ(symbolicForm[VariableRvrFormula].counter, 1);
    EXPECT_EQ(nextButton.state, Hidden);
}

TEST(DetailedStudy, CavokAloneShowsTheYellowBraceAndOr) {
    Course c;
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    int before = 0;
    for (const auto& t : c.texts()) before += t.text == "or";
    visit(c, "cavok");
    int after = 0;
    for (const auto& t : c.texts()) after += t.text == "or";
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
    // The "or" appears although the visibility formula itself is still unrevealed.
    EXPECT_EQ(symbolicForm[VisibilityFormula].counter, 0);
}

TEST(DetailedStudy, EveryLessonVisitedTurnsNextPinkAndTheMenuEntryGrey) {
    Course c;
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    for (std::size_t i = 0; i < parameterAreas.size(); ++i) {
        // Checked before each visit, the last included, so only the final lesson can bring NEXT
        // up.
        EXPECT_EQ(nextButton.state, Hidden);
        visit(c, parameterAreas[i].caption);
    }
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
    EXPECT_EQ(mainMenuAreas[DetailedStudyEntry].state, Grey);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.area("DETAILED STUDY")->state, Grey);
    c.clickCaption("DETAILED STUDY");
    EXPECT_EQ(nextButton.state, Pink);  // at once on a later visit
}

TEST(DetailedStudy, HiddenButtonsAndAStayingQuitDoNothing) {
    Course c;
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    // Clicks with the button's own record instead of looking up a caption.
    c.click(nextButton);
    c.click(backButton);
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    c.clickCaption("QUIT");
    c.clickCaption("no");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    for (const ClickArea& a : parameterAreas) EXPECT_EQ(a.state, Pink);
}

}  // namespace
