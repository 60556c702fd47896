/*
 * Checks the CAVOK lesson for both ways into it, the detailed-study menu and the visibility
 * lesson. Each test runs once per Entry, which gives the captions to click and the button, title
 * and prompt to expect. open() walks from the main menu to the lesson, and the tests then compare
 * the screen with the shared button, panel and formula state that the lesson changes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "course/detailed_study.h"
#include "lessons/cavok.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

constexpr const char* cavokTitle = "METAR: Detailed study: CAVOK";

// The two ways in, each with its own way out.
struct Entry {
    const char* name;
    bool fromLesson;
    const char* caption;       // of the link that opens the lesson
    const char* wayOut;        // caption of the button that leaves it
    const char* returnTitle;   // the screen it returns to
    const char* prompt;        // once everything has been seen
};

// GoogleTest finds this overload by the type's namespace and prints the entry's name in its
// messages instead of raw bytes.
void PrintTo(const Entry& e, std::ostream* os) { *os << e.name; }

const Entry entries[] = {
    {"FromMenu", false, "cavok", "PREVIOUS MENU", "Detailed Study : Menu", "Click PREVIOUS MENU ."},
    {"FromVisibilityLesson", true, "CAVOK", "BACK", "Detailed study : Visibility", "Click BACK."},
};

class CavokEntry : public ::testing::TestWithParam<Entry> {
protected:
    void open() {
        c.toMainMenu();
        c.clickCaption("DETAILED STUDY");
        if (GetParam().fromLesson) c.clickCaption("visibility");
        c.clickCaption(GetParam().caption);
    }
    // These return references to the shared buttons, so a state read through them is the current
    // one, even after further clicks.
    ClickArea& wayOut() { return GetParam().fromLesson ? backButton : previousButton; }
    ClickArea& otherButton() { return GetParam().fromLesson ? previousButton : backButton; }

    Course c;
};

TEST_P(CavokEntry, OnlyItsOwnWayOutLeavesAndMakesTheCodeWordGrey) {
    open();
    EXPECT_EQ(c.title(), cavokTitle);
    EXPECT_EQ(enteredFromLesson, GetParam().fromLesson);
    EXPECT_EQ(c.status(), "Click the PINK AREA.");
    EXPECT_TRUE(c.hasArea(GetParam().wayOut));
    EXPECT_EQ(wayOut().state, Grey);
    EXPECT_EQ(otherButton().state, Hidden);
    EXPECT_FALSE(c.hasArea("NEXT"));
    EXPECT_TRUE(c.textShown("\"Ceiling And Visibility OK\""));
    // The formula is slid to the top left.
    EXPECT_EQ(movingPanel.x1, metrics.indent);
    EXPECT_EQ(movingPanel.y1, metrics.titleHeight + 2 * metrics.lineHeight);

    // Clicked through its area, since a Hidden button offers no caption to click.
    c.click(otherButton());  // hidden: nothing happens
    EXPECT_EQ(c.title(), cavokTitle);
    EXPECT_EQ(codeWordCavokArea.state, Pink);

    c.clickCaption(GetParam().wayOut);
    EXPECT_EQ(c.title(), GetParam().returnTitle);
    EXPECT_EQ(codeWordCavokArea.state, Grey);
    EXPECT_FALSE(enteredFromLesson);
}

TEST_P(CavokEntry, WayOutTurnsPinkOnceTheRemarkAndTheSectorAltitudeAreSeen) {
    // The minimum-sector-altitude screen greys its link once both its pop-ups are seen.
    minimumSectorAltitudeArea.state = Grey;
    // With the sector altitude already counted as seen, the remark is all that still keeps the way
    // out Grey.
    open();
    EXPECT_EQ(wayOut().state, Grey);

    c.clickCaption("Remark");
    EXPECT_TRUE(c.textShown("Caution, CAVOK does not mean that the sky is clear."));
    EXPECT_TRUE(c.textShown("The sky can be covered with clouds above 1,500 m."));
    // While the pop-up is open the pointer is confined to its panel, and the link stays Pink. Both
    // change when "Back" closes it.
    EXPECT_EQ(c.range().x1, popupPanel.x1);
    EXPECT_EQ(c.range().y1, popupPanel.y1);
    EXPECT_EQ(c.range().x2, popupPanel.x2);
    EXPECT_EQ(c.range().y2, popupPanel.y2);
    EXPECT_EQ(cavokRemarkArea.state, Pink);

    c.clickCaption("Back");
    EXPECT_EQ(cavokRemarkArea.state, Grey);
    EXPECT_EQ(c.area("Remark")->state, Grey);
    EXPECT_EQ(c.range().x2, metrics.width);
    EXPECT_EQ(wayOut().state, Pink);
    EXPECT_EQ(c.status(), GetParam().prompt);

    // A second visit suggests the way out at once.
    c.clickCaption(GetParam().wayOut);
    c.clickCaption(GetParam().caption);
    EXPECT_EQ(c.title(), cavokTitle);
    EXPECT_EQ(wayOut().state, Pink);
    EXPECT_EQ(c.status(), GetParam().prompt);
}

TEST_P(CavokEntry, BackFromTheSectorAltitudeScreenRedrawsWithoutASlide) {
    open();
    // A copy, not a reference: the shared formula area may be rewritten when the lesson is drawn
    // again, and the old corner is needed for comparison.
    const FormulaArea before = symbolicForm[CavokFormula];
    // Counted after open(), so the frames of the first slide are already included. An equal count
    // later shows that the return presented no further frame.
    const int frames = c.device().framesPresented();
    c.clickCaption("minimum sector altitude");
    // The title is checked first because, coming from the visibility lesson, the CAVOK screen has
    // a BACK of its own that would leave it.
    if (c.title() == "Minimum sector altitude") c.clickCaption("BACK");
    EXPECT_EQ(c.title(), cavokTitle);
    EXPECT_EQ(c.device().framesPresented(), frames);
    EXPECT_EQ(symbolicForm[CavokFormula].x1, before.x1);
    EXPECT_EQ(symbolicForm[CavokFormula].y1, before.y1);
    EXPECT_TRUE(c.hasArea(GetParam().wayOut));
    EXPECT_EQ(codeWordCavokArea.state, Pink);  // only leaving greys it
}

// The entry's name becomes the test's suffix, so it must be unique and keep to letters and digits,
// without spaces.
INSTANTIATE_TEST_SUITE_P(Entries, CavokEntry, ::testing::ValuesIn(entries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
