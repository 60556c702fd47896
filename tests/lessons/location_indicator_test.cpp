/*
 * Clicks through the location indicator lesson as a user would and checks the screen, the button
 * states and the area the pointer may move in. Each test starts its own course, opens the lesson
 * from the main menu, then opens and closes the two pop-ups by their captions. Closing a pop-up
 * turns its area from Pink to Grey, and once both are Grey the PREVIOUS MENU button turns Pink.
 * The lesson's areas, buttons and measures are globals, so they are read after the clicks that
 * change them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lessons/location_indicator.h"
#include "lessons/popup_edges.h"
#include "lessons/screen_sizes.h"
#include "platform/graphics.h"
#include "support/rect_of.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

// Works from the main menu down, so it can start a test without knowing which screen is showing.
void openLesson(Course& c) {
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("loc. indic.");
}

// Pixels that differ between two screens, outside one rectangle.
int changedOutside(const std::vector<std::uint8_t>& before, const ClickArea& a) {
    // The earlier picture must come from a screen of the same size, since both are indexed by the
    // current width.
    int changed = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            // All four edges belong to the area, so its border may change too.
            bool inside = x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
            std::size_t i = static_cast<std::size_t>(y) * screen.width + x;
            changed += !inside && before[i] != screen.pixels[i];
        }
    return changed;
}

TEST(LocationIndicator, FirstVisitLeavesPreviousMenuGreyButActive) {
    Course c;
    openLesson(c);
    EXPECT_EQ(c.title(), "Detailed study : Location indicator");
    EXPECT_EQ(c.status(), "Click a PINK AREA.");
    EXPECT_EQ(c.area("ICAO")->state, Pink);
    EXPECT_EQ(c.area("Examples")->state, Pink);
    // Grey marks the button as not yet suggested, not as disabled: the click at the end of this
    // test still leaves the lesson.
    EXPECT_EQ(previousButton.state, Grey);
    EXPECT_EQ(helpButton.state, Hidden);
    EXPECT_EQ(backButton.state, Hidden);
    EXPECT_EQ(nextButton.state, Hidden);
    // CCCC slid to the top left and framed in yellow there.
    EXPECT_EQ(movingPanel.x1, metrics.indent);
    EXPECT_EQ(movingPanel.y1, metrics.titleHeight + 2 * metrics.lineHeight);
    EXPECT_EQ(c.pixel(movingPanel.x1, movingPanel.y1), Yellow);
    EXPECT_EQ(c.pixel(movingPanel.x2, movingPanel.y2), Yellow);
    // The ICAO box follows the sentence on its row, then the sentence goes on.
    EXPECT_EQ(icaoArea.x1, metrics.margin + textwidth("The reporting station is identified by means of the "));
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
}

// Captions of the pop-ups in the order a test opens them.
struct PopupOrder {
    const char* first;
    const char* second;
};

// GoogleTest finds this through the parameter's namespace and uses it to name the case in failure
// messages, so keep it beside the type.
void PrintTo(const PopupOrder& o, std::ostream* os) { *os << o.first << " then " << o.second; }

class LocationIndicatorOrder : public ::testing::TestWithParam<PopupOrder> {};

TEST_P(LocationIndicatorOrder, PreviousMenuTurnsPinkOnceBothPopupsAreClosedAndStaysSo) {
    Course c;
    openLesson(c);
    c.clickCaption(GetParam().first);
    c.clickCaption("Back");
    EXPECT_EQ(c.area(GetParam().first)->state, Grey);
    EXPECT_EQ(c.area(GetParam().second)->state, Pink);
    // One pop-up seen is not enough: the button and the prompt stay as they were.
    EXPECT_EQ(previousButton.state, Grey);
    EXPECT_EQ(c.status(), "Click a PINK AREA.");
    c.clickCaption(GetParam().second);
    c.clickCaption("Back");
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
    // A second visit finds both Grey and PREVIOUS MENU Pink at the first wait.
    c.clickCaption("PREVIOUS MENU");
    // PREVIOUS MENU led back to the Detailed Study menu, so one click is enough. Going on in the
    // same course shows that the visited state outlasts the lesson's screen.
    c.clickCaption("loc. indic.");
    EXPECT_EQ(c.title(), "Detailed study : Location indicator");
    EXPECT_EQ(c.area("ICAO")->state, Grey);
    EXPECT_EQ(c.area("Examples")->state, Grey);
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
}

INSTANTIATE_TEST_SUITE_P(Orders, LocationIndicatorOrder,
                         ::testing::Values(PopupOrder{"ICAO", "Examples"}, PopupOrder{"Examples", "ICAO"}),
                         [](const auto& info) { return std::string(info.param.first) + "First"; });

struct PopupCase {
    const char* caption;
    // Expected corners in pixels. Both pop-ups share the left, right and top edges and differ in
    // the bottom one, 227 or 298.
    Rect popup;  // on the 640 x 480 screen
    std::vector<std::string> texts;
};

void PrintTo(const PopupCase& k, std::ostream* os) { *os << k.caption; }

class LocationIndicatorPopup : public ::testing::TestWithParam<PopupCase> {};

TEST_P(LocationIndicatorPopup, HoldsThePointerUntilBackAndRestoresTheScreen) {
    const PopupCase& k = GetParam();
    Course c;
    openLesson(c);
    // The std::string makes this compare the text; two plain char pointers would compare
    // addresses. The reference follows the global area, so its later state changes are seen below.
    const ClickArea& area = k.caption == std::string("ICAO") ? icaoArea : examplesArea;
    // Copied once the lesson has finished drawing and before the pop-up covers it.
    std::vector<std::uint8_t> before = screen.pixels;
    c.clickCaption(k.caption);
    // While the pop-up is open the pointer's range is the pop-up's own rectangle.
    EXPECT_EQ(rectOf(c.range()), k.popup);
    EXPECT_EQ(c.pixel(k.popup.centre().x, k.popup.y1 + 3 * metrics.lineHeight), Blue);
    for (const auto& t : k.texts) EXPECT_TRUE(c.textShown(t)) << t;
    // PREVIOUS MENU is out of reach: the click lands inside the pop-up.
    c.click(previousButton);
    EXPECT_TRUE(panelOpen(popupPanel));
    EXPECT_EQ(c.title(), "Detailed study : Location indicator");
    // Opening does not count as visited; the area turns Grey when Back closes the pop-up.
    EXPECT_EQ(area.state, Pink);
    c.clickCaption("Back");
    EXPECT_FALSE(panelOpen(popupPanel));
    // Two opposite edges back at the screen's limits show that the pointer has been released.
    EXPECT_EQ(c.range().x1, 0);
    EXPECT_EQ(c.range().y2, metrics.height);
    EXPECT_EQ(area.state, Grey);
    // Only the area itself, now Grey, differs from the screen before.
    EXPECT_EQ(changedOutside(before, area), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, LocationIndicatorPopup,
    ::testing::Values(PopupCase{"ICAO",
                                {10, 154, 630, 227},
                                {"the ICAO (International Civil Aviation Organisation)",
                                 "frames regulations for international aviation traffic."}},
                      PopupCase{"Examples",
                                {10, 154, 630, 298},
                                {"LFPO : Paris-Orly", "LIRF : Rome-Fiumicino", "EBBR : Bruxelles", "EDDF : Frankfurt",
                                 "LSGG : Geneva-Cointrin", "EGLL : London-Heathrow"}}),
    [](const auto& info) { return std::string(info.param.caption); });

// The pop-ups lie over the lesson's lines: they cover whole each line they
// reach and leave the others whole, at every size.
class LocationIndicatorSizes : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(LocationIndicatorSizes, PopupsCutNoLineOfTheLesson) {
    Course c(onScreenOf(GetParam()));
    openLesson(c);
    // Each pop-up has to be closed before the next caption is clicked, because the pointer is held
    // inside the open one.
    for (const char* caption : {"ICAO", "Examples"}) {
        c.clickCaption(caption);
        // The frame is taken from the pointer's range, so no coordinates are needed for each size.
        // A line of the lesson cut by the frame would leave White or Yellow ink beside it.
        EXPECT_EQ(inkBesideFrame(c, rectOf(c.range()), {White, Yellow}), 0) << caption;
        c.clickCaption("Back");
    }
}

// Runs the test once for each screen size, named after it.
INSTANTIATE_TEST_SUITE_P(Sizes, LocationIndicatorSizes, everyScreenSize(), sizeName);

TEST(LocationIndicator, ExamplesAreListedEveryTwoLinesAtTheIndent) {
    Course c;
    openLesson(c);
    c.clickCaption("Examples");
    std::vector<DrawnText> listed;
    for (const auto& t : c.texts())
        if (t.text.size() > 7 && t.text.substr(4, 3) == " : ") listed.push_back(t);
    // Stops here on a wrong count, before the positions are compared one by one.
    ASSERT_EQ(listed.size(), 6u);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].x, screenX(3, 10) + metrics.indent);
        // The first example is two lines below the top of the zone and the sixth is twelve below,
        // which leaves an empty line between neighbours.
        EXPECT_EQ(listed[i].y, zoneY(3, 10) + static_cast<int>(2 + 2 * i) * metrics.lineHeight);
        EXPECT_EQ(listed[i].colour, Yellow);
    }
}

}  // namespace
