/*
 * Plays the wind shear lesson by clicking captions, then checks titles, status lines, button
 * states, pixels and the places of the two wind shear forms. The forms, buttons and runway number
 * area are globals that the lesson changes, so the fixture copies the forms' table rectangles
 * before any click and compares against those copies later. NEXT moves both forms out of the
 * table; BACK or PREVIOUS MENU must return them. Each test begins at the detailed study menu and
 * calls open() to enter the lesson.
 */
#include <gtest/gtest.h>

#include "lessons/rvr.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

struct WindShearLesson : ::testing::Test {
    Course c;
    Rect table13{}, table14{};
    void SetUp() override {
        // Must be read before the lesson's second screen is reached, or the slid places would be
        // recorded as the table's. The Course member is already constructed by now.
        table13 = rectOf(symbolicForm[TakeOffWindShearFormula]);
        table14 = rectOf(symbolicForm[LandingWindShearFormula]);
        c.toMainMenu();
        c.clickCaption("DETAILED STUDY");
    }
    // Works only while the detailed study menu is showing, after SetUp or after PREVIOUS MENU.
    void open() { c.clickCaption("wind shear"); }
    void expectFormsInTable() {
        EXPECT_EQ(rectOf(symbolicForm[TakeOffWindShearFormula]), table13);
        EXPECT_EQ(rectOf(symbolicForm[LandingWindShearFormula]), table14);
    }
};

TEST_F(WindShearLesson, FirstScreenShowsBothFormsJoinedInTheTable) {
    open();
    EXPECT_EQ(c.title(), "Detailed study : Wind shear");
    EXPECT_EQ(c.status(), "Click NEXT.");
    EXPECT_EQ(previousButton.state, Grey);
    EXPECT_EQ(backButton.state, Hidden);
    EXPECT_EQ(nextButton.state, Pink);
    expectFormsInTable();
    EXPECT_TRUE(c.textShown("and/or"));
}

TEST_F(WindShearLesson, SecondScreenSlidesTheFormsToTheQuartersInYellowFrames) {
    open();
    c.clickCaption("NEXT");
    // Only the capital S in "Shear" tells this screen's title from the first one's, so the
    // comparison must stay case-sensitive.
    EXPECT_EQ(c.title(), "Detailed study : Wind Shear");
    const ScreenMetrics& m = metrics;
    // References, so the checks below read the places after the slide, while table13 and table14
    // keep the old ones.
    const FormulaArea& f13 = symbolicForm[TakeOffWindShearFormula];
    const FormulaArea& f14 = symbolicForm[LandingWindShearFormula];
    // The take-off form is placed by its bottom edge and the landing form by its top edge.
    EXPECT_EQ(f13.y2, zoneY(1, 4));
    EXPECT_EQ(f14.y1, zoneY(3, 4));
    struct Case {
        const FormulaArea& f;
        const Rect& table;
    } cases[] = {{f13, table13}, {f14, table14}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.f.formula);
        EXPECT_EQ(k.f.x2 - k.f.x1, k.table.x2 - k.table.x1);
        EXPECT_EQ(k.f.y2 - k.f.y1, k.table.y2 - k.table.y1);
        // Corners are inclusive, hence the + 1 for the width. With a centre of 320, a form 214
        // pixels wide starts at 320 - 107 = 213 and ends at 426.
        EXPECT_EQ(k.f.x1, m.centreX - (k.f.x2 - k.f.x1 + 1) / 2);
        EXPECT_EQ(c.pixel(k.f.x1, k.f.y1), Yellow);
        EXPECT_EQ(c.pixel(k.f.x2, k.f.y2), Yellow);
    }
    // The landing frame is the shared moving panel.
    EXPECT_EQ(movingPanel.y1, f14.y1);
    // The connectors end above and below the label columns.
    for (int x : {screenX(2, 10), screenX(5, 10)})
        for (int y : {zoneY(8, 20), zoneY(12, 20)}) EXPECT_EQ(c.pixel(x, y), Yellow) << x << "," << y;
    // The runway-number area starts where two connectors end.
    EXPECT_EQ(runwayNumberArea.x1, screenX(7, 10));
    EXPECT_EQ(runwayNumberArea.y1, zoneY(10, 20) - 8);
}

TEST_F(WindShearLesson, RunwayNumberTurnsGreyAndPreviousMenuPink) {
    open();
    c.clickCaption("NEXT");
    EXPECT_EQ(runwayNumberArea.state, Pink);
    EXPECT_EQ(previousButton.state, Grey);
    EXPECT_EQ(c.status(), "Click the PINK AREA.");
    c.clickCaption("Runway number");
    EXPECT_EQ(c.title(), "Runway number");
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), "Detailed study : Wind Shear");
    EXPECT_EQ(runwayNumberArea.state, Grey);
    EXPECT_EQ(c.area("Runway number")->state, Grey);
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
    // The forms stay where they were slid.
    EXPECT_EQ(symbolicForm[TakeOffWindShearFormula].y2, zoneY(1, 4));

    // Leaving from the second screen leaves the lesson; a second visit
    // opens the second screen already done.
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    // Leaving straight from the second screen must restore the table too, without passing through
    // the first.
    expectFormsInTable();
    open();
    c.clickCaption("NEXT");
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
}

TEST_F(WindShearLesson, RunwayNumberSeenInTheRvrLessonCountsHere) {
    c.clickCaption("runway visual range");
    c.clickCaption("NEXT");
    c.clickCaption("Runway number");
    c.clickCaption("BACK");
    c.clickCaption("PREVIOUS MENU");
    open();
    c.clickCaption("NEXT");
    // The area was not clicked in this lesson, so Grey here can only come from the visit made in
    // the other one.
    EXPECT_EQ(c.area("Runway number")->state, Grey);
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
}

TEST_F(WindShearLesson, BackOnTheSecondScreenPutsBothFormsBackInTheTable) {
    open();
    c.clickCaption("NEXT");
    // Proves the forms had really moved; otherwise the check after BACK would pass even if nothing
    // was put back.
    EXPECT_NE(rectOf(symbolicForm[TakeOffWindShearFormula]), table13);
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), "Detailed study : Wind shear");
    expectFormsInTable();
    EXPECT_TRUE(c.textShown("and/or"));
    EXPECT_EQ(c.pixel(table13.x1 - metrics.unit, table13.y2 + 2), Yellow);  // the brace
    // The runway number was not opened in this test, so the lesson can be left without it.
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
}

TEST_F(WindShearLesson, QuitStayingKeepsBothScreens) {
    const auto stayAfterQuit = [&](const char* title) {
        SCOPED_TRACE(title);
        c.clickCaption("QUIT");
        // Guards back() against an empty list. A failed ASSERT leaves only this lambda, and the
        // test goes on.
        ASSERT_FALSE(c.tones().empty());
        EXPECT_EQ(c.tones().back().hertz, 220);
        c.clickCaption("no");
        EXPECT_EQ(c.title(), title);
        EXPECT_FALSE(c.exitCode().has_value());
    };
    open();
    stayAfterQuit("Detailed study : Wind shear");
    c.clickCaption("NEXT");
    stayAfterQuit("Detailed study : Wind Shear");
}

}  // namespace
