/*
 * Checks the recent phenomena lesson, which has a first screen with labels and codes and a second
 * one with remarks. The fixture saves the formula's starting rectangle and opens the lesson, so
 * each test begins on the first screen. The tests then move with NEXT, BACK, PREVIOUS MENU and
 * QUIT, and compare the shared symbolicForm entry with the saved copy to tell whether the group
 * has slid, stayed or returned.
 */
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

struct RecentPhenomenaLesson : ::testing::Test {
    Course c;
    FormulaArea table;
    void SetUp() override {
        // Must come before the clicks: opening the lesson moves the shared entry, while this copy
        // keeps the original corners.
        table = symbolicForm[RecentWeatherFormula];
        c.toMainMenu();
        c.clickCaption("DETAILED STUDY");
        c.clickCaption("recent phenomena");
    }
    // The formula with one unit above and below, framed at the top left.
    void expectFramedTopLeft() {
        const ScreenMetrics& m = metrics;
        const FormulaArea& f = symbolicForm[RecentWeatherFormula];
        EXPECT_EQ(f.x1, m.indent);
        // The frame, not the formula, touches the top limit. With a title height of 20, a line
        // height of 10 and a unit of 4, the frame starts at 40 and the formula at 44.
        EXPECT_EQ(f.y1 - m.unit, m.titleHeight + 2 * m.lineHeight);
        // Equal width and height show that the slide moves the formula without resizing it.
        EXPECT_EQ(f.x2 - f.x1, table.x2 - table.x1);
        EXPECT_EQ(f.y2 - f.y1, table.y2 - table.y1);
        EXPECT_EQ(c.pixel(f.x1, f.y1 - m.unit), Yellow);
        EXPECT_EQ(c.pixel(f.x2, f.y2 + m.unit), Yellow);
    }
};

TEST_F(RecentPhenomenaLesson, FirstScreenSlidesTheGroupToTheTopLeft) {
    EXPECT_EQ(c.title(), "The recent phenomena");
    EXPECT_EQ(c.status(), "Click NEXT.");
    EXPECT_EQ(previousButton.state, Grey);
    EXPECT_EQ(backButton.state, Hidden);
    EXPECT_EQ(nextButton.state, Pink);
    expectFramedTopLeft();
}

// Each code follows its label on the same line, except the mixed
// precipitations, whose codes are on the next line further in.
TEST_F(RecentPhenomenaLesson, CodesFollowTheirLabels) {
    // Returns a copy of the first entry with exactly this text. ADD_FAILURE does not stop the
    // test, so a default DrawnText is returned and the remaining cases still run.
    const auto find = [&](const std::string& text) {
        for (const auto& t : c.texts())
            if (t.text == text) return t;
        ADD_FAILURE() << text;
        return DrawnText{};
    };
    const ScreenMetrics& m = metrics;
    struct Case {
        const char* label;
        const char* codes;
        // Codes on the label's own line start 8 pixels per label character after the indent: "-
        // Freezing precipitation " has 25 characters, counting the trailing space, which gives 8 *
        // 25 = 200.
        int codesX, codesY;
    } cases[] = {
        {"- Freezing precipitation ", "(REFZRA, REFZDZ)", m.indent + 8 * 25, zoneY(10, 24)},
        {"- The mixed precipitations satisfying the above criteria ", "(RERAGR, RESNRA...)", 2 * m.indent,
         zoneY(17, 24)},
        {"- Volcanic ashes ", "(REVA)", m.indent + 8 * 17, zoneY(22, 24)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        const DrawnText label = find(k.label), codes = find(k.codes);
        EXPECT_EQ(label.x, m.indent);
        EXPECT_EQ(label.colour, White);
        EXPECT_EQ(codes.colour, LightGreen);
        EXPECT_EQ(codes.x, k.codesX);
        EXPECT_EQ(codes.y, k.codesY);
    }
}

TEST_F(RecentPhenomenaLesson, RemarksThenBackDoesNotMoveTheGroupAgain) {
    c.clickCaption("NEXT");
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(backButton.state, Grey);
    EXPECT_EQ(nextButton.state, Hidden);
    EXPECT_TRUE(c.textShown("The shower qualifier is never included."));
    EXPECT_TRUE(c.textShown("The intensity of precipitation is never included."));
    c.clickCaption("BACK");
    EXPECT_EQ(c.status(), "Click NEXT.");
    // Zero displacement shows that BACK redraws the group where it already stands.
    EXPECT_EQ(slideDx, 0);
    EXPECT_EQ(slideDy, 0);
    expectFramedTopLeft();
}

TEST_F(RecentPhenomenaLesson, PreviousMenuFromEitherScreenLeavesAndASecondVisitSlidesAgain) {
    c.clickCaption("NEXT");
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    // Leaving puts the formula back at its starting corner, which is why the next visit has a
    // distance to slide again.
    EXPECT_EQ(symbolicForm[RecentWeatherFormula].x1, table.x1);
    EXPECT_EQ(symbolicForm[RecentWeatherFormula].y1, table.y1);
    c.clickCaption("recent phenomena");
    EXPECT_NE(slideDy, 0);
    expectFramedTopLeft();
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
}

TEST_F(RecentPhenomenaLesson, QuitStayingKeepsBothScreens) {
    for (int screen = 0; screen < 2; ++screen) {
        SCOPED_TRACE(screen);
        // Read again on each pass, because the two screens show different status lines.
        const std::string status = c.status();
        c.clickCaption("QUIT");
        // ASSERT ends the test here if no tone was recorded, since back() on an empty container is
        // undefined.
        ASSERT_FALSE(c.tones().empty());
        EXPECT_EQ(c.tones().back().hertz, 220);
        c.clickCaption("no");
        EXPECT_EQ(c.title(), "The recent phenomena");
        EXPECT_EQ(c.status(), status);
        // Pass 0 covers the first screen, then NEXT leads to the remarks for pass 1.
        if (screen == 0) c.clickCaption("NEXT");
    }
}

}  // namespace
