/*
 * Steps through the four report examples by clicking captions and checks the screen title, the
 * buttons on offer, the grey state of the menu entry and the enteredFromCourse flag. Two fixtures
 * reach example 1 by different routes, from the main menu and from the detailed-study menu, and
 * the route decides whether BACK is offered there and how the flag stands. The tests read global
 * state next to what the screen shows, so each one begins with its fixture's fresh walk from the
 * main menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "course/detailed_study.h"
#include "course/main_menu_areas.h"
#include "support/scenario.h"
#include "ui/display.h"

namespace {

// The report line as written after "METAR: ", on one line or two.
std::string metarLine(const Course& c) {
    // The flag is raised after the append, so "METAR: " itself stays out of the result. The pieces
    // are joined with nothing between them, and any text drawn later would be added too.
    std::string line;
    bool after = false;
    for (const auto& t : c.texts()) {
        if (after) line += t.text;
        after = after || t.text == "METAR: ";
    }
    return line;
}

// There is no blank before the number: example 1 is titled "METAR report example number1".
std::string exampleTitle(int k) { return "METAR report example number" + std::to_string(k); }

// The main menu, with EXAMPLES opened.
struct FromMainMenu : ::testing::Test {
    Course c;
    void SetUp() override {
        c.toMainMenu();
        c.clickCaption("EXAMPLES");
    }
};

// The detailed-study menu with every lesson visited, and its NEXT clicked.
struct FromDetailedStudy : ::testing::Test {
    Course c;
    void SetUp() override {
        c.toMainMenu();
        // Set before DETAILED STUDY is clicked, so the menu opens with the lessons already marked,
        // without walking through them.
        for (ClickArea& a : parameterAreas) a.state = Grey;
        c.clickCaption("DETAILED STUDY");
        c.clickCaption("NEXT");
    }
};

}  // namespace

TEST_F(FromMainMenu, FirstExampleHasNoBackAndTheOthersStepBothWays) {
    EXPECT_EQ(c.title(), exampleTitle(1));
    EXPECT_FALSE(c.hasArea("BACK"));
    EXPECT_EQ(metarLine(c), "LFEM 02006KT 7000 +SHRAGR SCT053CB SCT120 23/11 Q1016");
    for (int k = 2; k <= 4; ++k) {
        c.clickCaption("NEXT");
        EXPECT_EQ(c.title(), exampleTitle(k));
        EXPECT_TRUE(c.hasArea("BACK"));
    }
    for (int k = 3; k >= 1; --k) {
        c.clickCaption("BACK");
        EXPECT_EQ(c.title(), exampleTitle(k));
    }
    EXPECT_FALSE(c.hasArea("BACK"));
    EXPECT_FALSE(enteredFromCourse);
}

TEST_F(FromMainMenu, ExamplesEntryTurnsGreyOnlyOnceTheFourthIsShown) {
    for (int k = 2; k <= 3; ++k) {
        c.clickCaption("NEXT");
        EXPECT_EQ(mainMenuAreas[ExamplesEntry].state, Pink) << k;
    }
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR : Main Menu");
    EXPECT_EQ(mainMenuAreas[ExamplesEntry].state, Pink);

    c.clickCaption("EXAMPLES");
    // EXAMPLES starts again at the first example, so three clicks on NEXT lead to the fourth.
    for (int k = 2; k <= 4; ++k) c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), exampleTitle(4));
    EXPECT_EQ(metarLine(c), "LFEM 00000KT CAVOK M04/M06 Q1009");
    EXPECT_EQ(mainMenuAreas[ExamplesEntry].state, Grey);
}

TEST_F(FromMainMenu, NextOnTheFourthOpensTheExercisesMenuAndPreviousMenuUnwinds) {
    for (int k = 2; k <= 4; ++k) c.clickCaption("NEXT");
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), "METAR : Exercises");
    EXPECT_FALSE(enteredFromCourse);
    // One click goes straight to the main menu; the examples passed on the way in are not shown
    // again.
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR : Main Menu");
}

TEST_F(FromDetailedStudy, FirstExampleHasBackToTheDetailedStudyMenu) {
    EXPECT_EQ(c.title(), exampleTitle(1));
    EXPECT_TRUE(enteredFromCourse);
    ASSERT_TRUE(c.hasArea("BACK"));
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    // Going BACK out of the first example clears the flag.
    EXPECT_FALSE(enteredFromCourse);
    EXPECT_TRUE(c.hasArea("NEXT"));
}

TEST_F(FromDetailedStudy, ExercisesBelowTheExamplesAreEnteredFromTheCourse) {
    // The flag stays set for everything the examples open, so the exercises
    // started from here caption their third button "BACK TO COURSE".
    for (int k = 2; k <= 4; ++k) c.clickCaption("NEXT");
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), "METAR : Exercises");
    EXPECT_TRUE(enteredFromCourse);
    c.clickCaption("THE RIGHT METAR");
    EXPECT_TRUE(enteredFromCourse);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR : Exercises");
    c.clickCaption("PREVIOUS MENU");
    // Through the examples and the detailed-study menu to the main menu.
    EXPECT_EQ(c.title(), "METAR : Main Menu");
    EXPECT_FALSE(enteredFromCourse);
}
