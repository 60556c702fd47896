/*
 * Drives the RVR lesson by clicks on captions and checks titles, status lines, states, formula
 * rectangles and pixels. The fixture records where the table holds the two formulas before a
 * screen can move them, then opens the lesson; from there toGroupScreen leads on to the second
 * screen, and the sub-screens are reached from that one. The lesson keeps its state in globals
 * such as symbolicForm, movingPanel, popupPanel and the buttons, so an expectation describes the
 * moment just after the last click. Tests that look for leftovers copy screen.pixels before the
 * click and compare afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lessons/rvr.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

// The first pixel above the status line that differs from before, outside
// the area (which is redrawn in its new state); empty when there is none.
std::string changedOutside(const std::vector<std::uint8_t>& before, const ClickArea& a) {
    // Pixels lie row by row, so (x, y) is at y * w + x, and before must be a copy taken at the
    // same screen size. The result is text so that a failed comparison with "" prints the place,
    // such as "120,75".
    const int w = metrics.width;
    for (int y = 0; y < metrics.statusTop; ++y)
        for (int x = 0; x < w; ++x) {
            // Both edges belong to the area: one from x 10 to 20 leaves out 11 columns.
            const bool inArea = x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
            if (!inArea && screen.pixels[y * w + x] != before[y * w + x])
                return std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

// Both corners are included in the search, and a box whose second corner lies before its first
// gives false.
bool anyPixel(const Course& c, int colour, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (c.pixel(x, y) == colour) return true;
    return false;
}

// The RVR lesson, opened from the detailed-study menu, with the table
// positions of its two formulas as laid out at start-up.
struct RvrLesson : ::testing::Test {
    Course c;
    Rect table5{}, table6{};
    void SetUp() override {
        // These are copies, taken before the lesson is opened: the second screen changes the
        // records themselves, and the tests need the old places to compare with.
        table5 = rectOf(symbolicForm[RvrFormula]);
        table6 = rectOf(symbolicForm[VariableRvrFormula]);
        c.toMainMenu();
        c.clickCaption("DETAILED STUDY");
        c.clickCaption("runway visual range");
    }
    void toGroupScreen() { c.clickCaption("NEXT"); }
    void expectFormulasInTable() {
        EXPECT_EQ(rectOf(symbolicForm[RvrFormula]), table5);
        EXPECT_EQ(rectOf(symbolicForm[VariableRvrFormula]), table6);
    }
};

// Grey and Pink are both clickable here; Pink marks the suggested way on, so NEXT is Pink while
// PREVIOUS MENU stays Grey.
TEST_F(RvrLesson, FirstScreenShowsBothFormsInTheTableAndLeadsOnWithNext) {
    EXPECT_EQ(c.title(), "Detailed study : Runway Visual Range");
    EXPECT_EQ(c.status(), "Click NEXT.");
    EXPECT_EQ(helpButton.state, Hidden);
    EXPECT_EQ(previousButton.state, Grey);
    EXPECT_EQ(backButton.state, Hidden);
    EXPECT_EQ(nextButton.state, Pink);
    expectFormulasInTable();
    EXPECT_TRUE(c.textShown("or"));
    EXPECT_TRUE(c.textShown("Remark:"));
}

// The frames add two units above and below each formula, hence 4 * unit in their height. The upper
// frame stands on zoneY(1, 4) and grows upwards, the lower hangs from zoneY(3, 4) and grows
// downwards. With a formula 30 high and a unit of 4, each frame would be 46 high.
TEST_F(RvrLesson, SecondScreenSlidesTheFormsToTheQuartersInYellowFrames) {
    toGroupScreen();
    const ScreenMetrics& m = metrics;
    const FormulaArea& f5 = symbolicForm[RvrFormula];
    const FormulaArea& f6 = symbolicForm[VariableRvrFormula];
    struct Case {
        const FormulaArea& f;
        const Rect& table;
        int frameTop, frameBottom;
    } cases[] = {
        {f5, table5, zoneY(1, 4) - (f5.y2 - f5.y1 + 4 * m.unit), zoneY(1, 4)},
        {f6, table6, zoneY(3, 4), zoneY(3, 4) + (f6.y2 - f6.y1 + 4 * m.unit)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.f.formula);
        EXPECT_EQ(k.f.x2 - k.f.x1, k.table.x2 - k.table.x1);  // moved, not resized
        EXPECT_EQ(k.f.y1 - 2 * m.unit, k.frameTop);
        EXPECT_EQ(k.f.y2 + 2 * m.unit, k.frameBottom);
        // The rectangle includes both edges, so it is one column wider than x2 - x1. For a
        // difference of 101, 51 columns lie left of the centre and 50 right of it.
        EXPECT_EQ(k.f.x1, m.centreX - (k.f.x2 - k.f.x1 + 1) / 2);
        // The frame: the enlarged rectangle in Yellow.
        EXPECT_EQ(c.pixel(k.f.x1, k.frameTop), Yellow);
        EXPECT_EQ(c.pixel(k.f.x2, k.frameBottom), Yellow);
        EXPECT_EQ(c.pixel((k.f.x1 + k.f.x2) / 2, k.frameTop), Yellow);
    }
    // One panel record serves both slides, so it holds the place of the form that moved last.
    EXPECT_EQ(movingPanel.y1, zoneY(3, 4));  // the lower frame is the shared moving panel
}

TEST_F(RvrLesson, SecondScreenLabelsSitWhereTheirConnectorsEnd) {
    toGroupScreen();
    const int row10 = zoneY(10, 20);
    // The first two areas are centred on their column, 60 and 20 pixels to either side. The third
    // starts one pixel after its column instead, because its lines arrive from the left and must
    // not run into the text.
    struct Case {
        const ClickArea& area;
        int x1, x2;
    } cases[] = {
        {runwayNumberArea, screenX(4, 10) - 60, screenX(4, 10) + 60},
        {rvrArea, screenX(6, 10) - 20, screenX(6, 10) + 20},
        {rvrTendencyArea, screenX(8, 10) + 1, screenX(8, 10) + 113},  // just past its connectors' end
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.area.caption);
        EXPECT_EQ(k.area.x1, k.x1);
        EXPECT_EQ(k.area.x2, k.x2);
        EXPECT_EQ(k.area.y1, row10 - 8);
        EXPECT_EQ(k.area.y2, row10 + 8);
        EXPECT_TRUE(c.hasArea(k.area.caption));
    }
    // A connector from the lower form reaches up to just below " RVR ".
    EXPECT_EQ(c.pixel(screenX(6, 10), zoneY(11, 20)), Yellow);
    // The tendency lines run up to where its area starts, and end there.
    EXPECT_EQ(c.pixel(screenX(8, 10), row10), Yellow);
    // Searched in a box 3 columns wide and 9 rows high, so the test does not depend on the exact
    // row in which a line passes.
    EXPECT_TRUE(anyPixel(c, Yellow, screenX(8, 10) - 3, row10 - 4, screenX(8, 10) - 1, row10 + 4));
}

// The count left falls from 3 to 0 as the areas are visited. After the first two visits it is 2
// and 1 and PREVIOUS MENU must stay Grey; at 0 it turns Pink and the status line changes with it.
TEST_F(RvrLesson, VisitingTheThreeAreasTurnsThemGreyThenPreviousMenuPink) {
    toGroupScreen();
    EXPECT_EQ(c.status(), "Click a PINK AREA.");
    struct Case {
        const ClickArea& area;
        const char* title;
    } visits[] = {
        {rvrArea, "RVR different types"},
        {rvrTendencyArea, "RVR tendancy"},
        {runwayNumberArea, "Runway number"},
    };
    int left = 3;
    for (const Case& v : visits) {
        SCOPED_TRACE(v.title);
        // Checked before the click, so that a visit to one area is seen not to grey the next one.
        EXPECT_EQ(v.area.state, Pink);
        EXPECT_EQ(previousButton.state, Grey);
        c.clickCaption(v.area.caption);
        EXPECT_EQ(c.title(), v.title);
        c.clickCaption("BACK");
        EXPECT_EQ(c.title(), "Detailed study : Runway Visual Range");
        EXPECT_EQ(v.area.state, Grey);
        // The state is checked twice: in the lesson's own record, and in the area found by its
        // caption on the screen.
        EXPECT_EQ(c.area(v.area.caption)->state, Grey);
        --left;
        EXPECT_EQ(previousButton.state, left ? Grey : Pink);
        EXPECT_EQ(c.status(), left ? "Click a PINK AREA." : "Click PREVIOUS MENU .");
    }
    // A second visit of the lesson finds the second screen done at once.
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    // The visited states outlast the lesson, so the second screen has nothing left to ask for.
    c.clickCaption("runway visual range");
    toGroupScreen();
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
}

TEST_F(RvrLesson, BackOnTheSecondScreenPutsBothFormsBackInTheTable) {
    toGroupScreen();
    // Shows that the form really left the table; otherwise the check after BACK would pass without
    // anything having been put back.
    EXPECT_NE(rectOf(symbolicForm[RvrFormula]), table5);
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), "Detailed study : Runway Visual Range");
    EXPECT_EQ(nextButton.state, Pink);
    expectFormulasInTable();
    EXPECT_TRUE(c.textShown("or"));
    // The brace between the forms is drawn again, in Yellow.
    EXPECT_EQ(c.pixel(table5.x1, table5.y2 + 2), Yellow);
    // And NEXT slides them out again, to the same places.
    toGroupScreen();
    // The same bottom line of the upper frame as on the first slide. A start from anywhere but the
    // table would show up here if it shifted the end.
    EXPECT_EQ(symbolicForm[RvrFormula].y2 + 2 * metrics.unit, zoneY(1, 4));
}

// BACK returns to the first screen, whereas PREVIOUS MENU skips it. The forms must be back in the
// table on this way out too, although the first screen is not shown again.
TEST_F(RvrLesson, PreviousMenuOnTheSecondScreenLeavesTheWholeLesson) {
    toGroupScreen();
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    expectFormulasInTable();
}

// The RVR screen has two types to visit first, so its BACK starts Grey; the tendancy screen has
// nothing to visit and starts with BACK Pink.
TEST_F(RvrLesson, SubScreensHaveNoPreviousMenu) {
    toGroupScreen();
    struct Case {
        const char* caption;
        const char* title;
        AreaState back;
        const char* status;
    } cases[] = {
        {"RVR", "RVR different types", Grey, "Click your choice."},
        {"RVR tendancy", "RVR tendancy", Pink, "Click BACK."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        c.clickCaption(k.caption);
        EXPECT_EQ(c.title(), k.title);
        // Hidden has to mean both things: the state of the button, and no area that a click could
        // find.
        EXPECT_EQ(previousButton.state, Hidden);
        EXPECT_FALSE(c.hasArea("PREVIOUS MENU"));
        EXPECT_EQ(backButton.state, k.back);
        EXPECT_EQ(nextButton.state, Hidden);
        EXPECT_EQ(c.status(), k.status);
        // Where PREVIOUS MENU would be, nothing happens.
        c.click(previousButton);
        EXPECT_EQ(c.title(), k.title);
        // BACK works although it is Grey for the first case, and it brings up the second screen,
        // where the next caption is found.
        c.clickCaption("BACK");
    }
}

TEST_F(RvrLesson, ConstantRvrShowsAMessageThenTurnsGrey) {
    std::vector<int> pauses;
    // Set before the click, because the pause happens while the click is being handled.
    c.device().onSleep = [&](int ms) { pauses.push_back(ms); };
    toGroupScreen();
    c.clickCaption("RVR");
    // Copied once the RVR screen is drawn and before the message appears. A reference would follow
    // the changes and compare the screen with itself.
    const std::vector<std::uint8_t> before = screen.pixels;
    c.clickCaption("constant RVR");
    // Looked up among all recorded pauses, since others may come before or after the one that
    // holds the message.
    EXPECT_NE(std::find(pauses.begin(), pauses.end(), 1500), pauses.end());
    EXPECT_EQ(constantRvrArea.state, Grey);
    EXPECT_EQ(c.area("constant RVR")->state, Grey);
    EXPECT_EQ(openPanelCount(), 0);
    // Only the area itself changed: the message box left nothing behind.
    EXPECT_EQ(changedOutside(before, constantRvrArea), "");
    EXPECT_EQ(backButton.state, Grey);  // the variable RVR is still to be seen
}

TEST_F(RvrLesson, VariableRvrPanelConfinesThePointerUntilBackAndRestores) {
    toGroupScreen();
    c.clickCaption("RVR");
    const std::vector<std::uint8_t> before = screen.pixels;
    c.clickCaption("variable RVR");
    const Panel& p = popupPanel;
    // Over the whole of the second way: from left of its "2." (at the
    // margin, 20) down past the last line of its explanation (row 18, 399).
    EXPECT_EQ(p.x1, 15);
    EXPECT_EQ(p.y1, zoneY(12, 20));
    // The panel is 15 pixels from either side of the 640 wide screen: x 15 on the left, 640 - 15 =
    // 625 on the right. Its bottom edge is 10 below the last line, 399 + 10 = 409.
    EXPECT_EQ(p.x2, 625);
    EXPECT_EQ(p.y2, 409);
    EXPECT_EQ(c.range().x1, p.x1);
    EXPECT_EQ(c.range().y2, p.y2);
    // Three pixels in from the corner lies the fill; the corner itself belongs to the frame.
    EXPECT_EQ(c.pixel(p.x1 + 3, p.y1 + 3), Blue);
    EXPECT_EQ(c.pixel(p.x1, p.y1), Yellow);
    EXPECT_TRUE(c.textShown("The RVR is considered as variable if:"));
    // QUIT is out of reach and a click beside Back does nothing.
    const std::size_t tones = c.tones().size();
    c.click(quitButton);
    c.click(rectOf(p).centre());
    EXPECT_EQ(c.tones().size(), tones);
    EXPECT_TRUE(panelOpen(popupPanel));
    // Opening the panel is not enough to count as a visit; the area turns Grey when the panel is
    // closed.
    EXPECT_EQ(variableRvrArea.state, Pink);

    c.clickCaption("Back");
    EXPECT_FALSE(panelOpen(popupPanel));
    EXPECT_EQ(c.range().x1, 0);
    // The full range ends at height itself, not at height - 1.
    EXPECT_EQ(c.range().y2, metrics.height);
    EXPECT_EQ(variableRvrArea.state, Grey);
    EXPECT_EQ(changedOutside(before, variableRvrArea), "");
}

// Visits the types in the opposite order to their numbering: BACK must wait for both, whichever
// comes first. Leaving and returning then shows that the result is kept.
TEST_F(RvrLesson, BothTypesSeenTurnBackPinkAlsoOnTheNextVisit) {
    toGroupScreen();
    c.clickCaption("RVR");
    c.clickCaption("variable RVR");
    c.clickCaption("Back");
    EXPECT_EQ(backButton.state, Grey);
    c.clickCaption("constant RVR");
    EXPECT_EQ(backButton.state, Pink);
    EXPECT_EQ(c.status(), "Click BACK.");
    c.clickCaption("BACK");
    EXPECT_EQ(rvrArea.state, Grey);
    c.clickCaption("RVR");
    EXPECT_EQ(backButton.state, Pink);
    EXPECT_EQ(c.status(), "Click BACK.");
}

TEST_F(RvrLesson, QuitStayingKeepsEveryScreen) {
    const auto stayAfterQuit = [&](const char* title) {
        SCOPED_TRACE(title);
        c.clickCaption("QUIT");
        // Guards the call to back(), which needs at least one tone. Inside the lambda a failure
        // returns from the lambda alone, so the remaining screens are still tried.
        ASSERT_FALSE(c.tones().empty());
        EXPECT_EQ(c.tones().back().hertz, 220);
        c.clickCaption("no");
        EXPECT_EQ(c.title(), title);
        // No exit code means that the course is still running.
        EXPECT_FALSE(c.exitCode().has_value());
    };
    stayAfterQuit("Detailed study : Runway Visual Range");
    toGroupScreen();
    // Both screens of the lesson have the same title, so this check cannot tell them apart; it
    // shows that QUIT and "no" also work on the second one.
    stayAfterQuit("Detailed study : Runway Visual Range");
    c.clickCaption("RVR");
    stayAfterQuit("RVR different types");
    c.clickCaption("BACK");
    c.clickCaption("RVR tendancy");
    stayAfterQuit("RVR tendancy");
    c.clickCaption("BACK");
    c.clickCaption("Runway number");
    stayAfterQuit("Runway number");
}

}  // namespace
