/*
 * Drives the visibility lesson through its three screens (remarks, group and examples) by clicking
 * captions on a Course, then checks titles, status lines, button states and pixels. What the
 * student has already seen is kept in global areas, buttons, panels and formula counters, which
 * the tests read directly beside what the Course reports. The expectations therefore count on a
 * new Course starting with that state fresh, and on openLesson running before any click inside the
 * lesson. Pink stands for a suggested click and Grey for one that is merely possible, so several
 * tests click Grey buttons and expect them to work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "course/detailed_study.h"
#include "exercises/visibility_exercise.h"
#include "lessons/cavok.h"
#include "lessons/visibility.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

constexpr const char* lessonTitle = "Detailed study : Visibility";
constexpr const char* examplesTitle = "Visibility : examples";

// Ends on the remarks screen, having come through the DETAILED STUDY menu, so PREVIOUS MENU has a
// menu to return to. The Course must be new, or at least in a state from which toMainMenu can run.
void openLesson(Course& c) {
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("visibility");
}

void expectRange(const Course& c, int x1, int y1, int x2, int y2) {
    EXPECT_EQ(c.range().x1, x1);
    EXPECT_EQ(c.range().y1, y1);
    EXPECT_EQ(c.range().x2, x2);
    EXPECT_EQ(c.range().y2, y2);
}

// An open pop-up holds the pointer within its own rectangle; comparing all four edges also catches
// a range left over from another panel.
void expectConfinedTo(const Course& c, const Panel& p) { expectRange(c, p.x1, p.y1, p.x2, p.y2); }

// ---- Remarks screen --------------------------------------------------------

TEST(VisibilityRemarks, NextIsSuggestedOnlyOnceCavokHasBeenSeen) {
    Course c;
    openLesson(c);
    EXPECT_EQ(c.title(), lessonTitle);
    EXPECT_EQ(nextButton.state, Grey);
    EXPECT_EQ(c.status(), "Click the PINK AREA.");
    // The counter is read before and after the link is followed: 0 here, 1 once the CAVOK screen
    // has opened.
    EXPECT_EQ(symbolicForm[CavokFormula].counter, 0);

    c.clickCaption("CAVOK");
    EXPECT_EQ(c.title(), "METAR: Detailed study: CAVOK");
    EXPECT_TRUE(enteredFromLesson);
    EXPECT_EQ(parameterAreas[CavokGroup].state, Grey);
    EXPECT_EQ(symbolicForm[CavokFormula].counter, 1);

    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), lessonTitle);
    // The flag is true only while the CAVOK screen is open from the lesson, so it has to be down
    // again after BACK.
    EXPECT_FALSE(enteredFromLesson);
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
    EXPECT_EQ(c.area("CAVOK")->state, Grey);
}

// The remarks are numbered in the colour of numbers, their text in White.
TEST(VisibilityRemarks, NumbersAreLightGreen) {
    Course c;
    openLesson(c);
    // Text rows of the four remarks on the 25-row grid; the loop counts from 1, so remark 2 is
    // looked up as rows[1], which is 11.
    const int rows[4] = {7, 11, 15, 21};
    for (int n = 1; n <= 4; ++n) {
        const std::string number = std::to_string(n) + ". ";
        // The text must match whole, with its trailing space, and a later drawing of the same text
        // replaces an earlier one.
        const DrawnText* found = nullptr;
        for (const DrawnText& t : c.texts())
            if (t.text == number) found = &t;
        ASSERT_NE(found, nullptr) << number;
        EXPECT_EQ(found->colour, LightGreen) << number;
        EXPECT_EQ(found->x, metrics.margin) << number;
        EXPECT_EQ(found->y, zoneY(rows[n - 1], 25)) << number;
    }
}

// The CAVOK screen is reached here without the lesson's own link, which shows that the suggestion
// depends on the screen having been seen and not on the way to it.
TEST(VisibilityRemarks, CavokSeenFromTheMenuSuggestsNextAtOnce) {
    Course c;
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("cavok");
    c.clickCaption("PREVIOUS MENU");
    c.clickCaption("visibility");
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
}

TEST(VisibilityRemarks, FormulaSlidesToTheTopLeft) {
    Course c;
    openLesson(c);
    EXPECT_EQ(movingPanel.x1, metrics.indent);
    EXPECT_EQ(movingPanel.y1, metrics.titleHeight + 2 * metrics.lineHeight);
    // The formula's rectangle moved with the picture, less the half unit left out of the capture.
    EXPECT_EQ(symbolicForm[VisibilityFormula].x1 + metrics.unit / 2, movingPanel.x1);
    EXPECT_EQ(symbolicForm[VisibilityFormula].y1, movingPanel.y1);
}

// ---- Group screen ----------------------------------------------------------

struct Part {
    const char* caption;
    int n;  // which of the areas sharing the caption, in reading order
    ClickArea* area;
    // Height of the pop-up in line heights, measured from y1 to y2. The two direction pop-ups
    // share a caption but differ here, 16 against 10, so opening the wrong one fails.
    int rows;
    // True for the pop-ups that carry the link to the compass; it also selects the expected colour
    // of their way out.
    bool direction;
};

// The test below visits these in order and never opens the compass; doing so would turn the
// direction pop-ups' way out Pink and break its expectation.
const Part parts[] = {
    {"minimum visibility", 1, &minimumVisibilityArea, 10, false},
    {"direction", 1, &minimumDirectionArea, 16, true},
    {"maximum visibility", 1, &maximumVisibilityArea, 10, false},
    {"direction", 2, &maximumDirectionArea, 10, true},
};

TEST(VisibilityGroup, EachPartTurnsGreyWhenItsPopupClosesAndNextTurnsPinkAfterTheLast) {
    Course c;
    openLesson(c);
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), lessonTitle);
    EXPECT_EQ(c.status(), "Click a PINK AREA.");
    for (const Part& p : parts) {
        SCOPED_TRACE(p.area->caption);
        // Checked before each part is opened, so with 0, 1, 2 and 3 parts seen; only closing the
        // fourth may turn NEXT Pink.
        EXPECT_EQ(nextButton.state, Grey);
        c.clickCaption(p.caption, p.n);
        ASSERT_TRUE(panelOpen(popupPanel));
        EXPECT_EQ(popupPanel.y2 - popupPanel.y1, p.rows * metrics.lineHeight);
        expectConfinedTo(c, popupPanel);
        // Opening the pop-up is not enough: the part stays Pink until the pop-up is closed.
        EXPECT_EQ(p.area->state, Pink);
        // Without the compass seen, a direction pop-up only offers a Grey way out; it works all the same.
        EXPECT_EQ(popupPanel.backArea.state, p.direction ? Grey : Pink);
        EXPECT_EQ(c.hasArea("eight points of the compass"), p.direction);
        c.clickCaption("Back");
        EXPECT_FALSE(panelOpen(popupPanel));
        EXPECT_EQ(p.area->state, Grey);
        // Looked up by caption and position as well as through the global area, so the area on the
        // screen has to agree with the lesson's own.
        EXPECT_EQ(c.area(p.caption, p.n)->state, Grey);
    }
    // The compass is still unseen although NEXT is Pink, so NEXT waits for the four parts alone.
    EXPECT_EQ(eightPointsArea.state, Pink);
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");

    // A later visit shows them Grey and NEXT Pink at once.
    c.clickCaption("BACK");
    c.clickCaption("NEXT");
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
}

TEST(VisibilityGroup, NextLeadsOnBeforeEveryPartIsSeen) {
    Course c;
    openLesson(c);
    c.clickCaption("NEXT");
    c.clickCaption("minimum visibility");
    c.clickCaption("Back");
    EXPECT_EQ(nextButton.state, Grey);
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), examplesTitle);
}

TEST(VisibilityGroup, AfterTheCompassThePointerStaysInTheTextPopup) {
    // Declared before the Course because the sleep callback refers to it and may run for as long
    // as the Course is in use.
    std::vector<int> pauses;
    CourseOptions o;
    o.onSleep = [&](int ms) {
        if (ms == 300) pauses.push_back(ms);
    };
    Course c(o);
    openLesson(c);
    c.clickCaption("NEXT");
    c.clickCaption("direction");
    expectConfinedTo(c, popupPanel);

    c.clickCaption("eight points of the compass");
    ASSERT_TRUE(panelOpen(nestedPopupPanel));
    expectConfinedTo(c, nestedPopupPanel);
    // One pause of 300 ms for each of the eight points. The list is not cleared after start-up, so
    // a pause of that length anywhere earlier would upset the count.
    EXPECT_EQ(pauses.size(), 8u);
    for (const char* label : {"NE", "E", "SE", "S", "SW", "W", "NW", "N"}) EXPECT_TRUE(c.textShown(label)) << label;

    // Clicks elsewhere in the compass pop-up are ignored.
    c.click(nestedPopupPanel.x1 + 5, nestedPopupPanel.y1 + 5);
    EXPECT_TRUE(panelOpen(nestedPopupPanel));

    // Clicked through the nested panel's own area, since the text pop-up beneath has a way out
    // too.
    c.click(nestedPopupPanel.backArea);
    EXPECT_FALSE(panelOpen(nestedPopupPanel));
    ASSERT_TRUE(panelOpen(popupPanel));
    expectConfinedTo(c, popupPanel);
    EXPECT_EQ(eightPointsArea.state, Grey);
    EXPECT_EQ(c.area("eight points of the compass")->state, Grey);
    EXPECT_EQ(popupPanel.backArea.state, Pink);
    EXPECT_EQ(c.area("Back")->state, Pink);
    EXPECT_EQ(minimumDirectionArea.state, Pink);  // only closing its own pop-up greys it

    c.clickCaption("Back");
    EXPECT_FALSE(panelOpen(popupPanel));
    // With no pop-up left the range is the whole screen, and its far edges are the width and
    // height themselves, not one less.
    expectRange(c, 0, 0, metrics.width, metrics.height);
    EXPECT_EQ(minimumDirectionArea.state, Grey);

    // The other direction pop-up now suggests its way out at once.
    c.clickCaption("direction", 2);
    EXPECT_EQ(popupPanel.backArea.state, Pink);
    EXPECT_EQ(c.area("eight points of the compass")->state, Grey);
}

// ---- Navigation ------------------------------------------------------------

struct Step {
    const char* name;
    int screen;  // 0 remarks, 1 group, 2 examples
    const char* button;
    const char* title;
    bool slides;  // whether what is drawn next moves the formula
};

// Lets GoogleTest name the parameter in its messages instead of dumping its bytes.
void PrintTo(const Step& s, std::ostream* os) { *os << s.name; }

const Step steps[] = {
    {"RemarksPreviousMenu", 0, "PREVIOUS MENU", "Detailed Study : Menu", false},
    {"GroupPreviousMenu", 1, "PREVIOUS MENU", "Detailed Study : Menu", false},
    {"ExamplesPreviousMenuUnwindsWithoutRedrawing", 2, "PREVIOUS MENU", "Detailed Study : Menu", false},
    {"GroupBackSlidesTheFormulaToTheTopLeft", 1, "BACK", lessonTitle, true},
    {"ExamplesBackFindsTheFormulaCentred", 2, "BACK", lessonTitle, false},
};

class VisibilityNavigation : public ::testing::TestWithParam<Step> {};

TEST_P(VisibilityNavigation, BackRedrawsTheScreenBeforePreviousMenuUnwinds) {
    const Step& s = GetParam();
    Course c;
    openLesson(c);
    // The screen number is also the number of NEXT clicks from the remarks: 0 stays there, 2
    // reaches the examples.
    for (int i = 0; i < s.screen; ++i) c.clickCaption("NEXT");
    // Read after the way in, whose slides present frames of their own, so that only the button
    // under test is counted.
    const int frames = c.device().framesPresented();
    c.clickCaption(s.button);
    EXPECT_EQ(c.title(), s.title);
    // Holds in both directions: a slide has to present frames, and a step without one must present
    // none at all.
    EXPECT_EQ(c.device().framesPresented() > frames, s.slides);
    if (s.screen == 2 && std::string(s.button) == "BACK") {
        EXPECT_TRUE(c.hasArea("minimum visibility"));
        // The panel's edges are inclusive, hence the + 1: a panel from 100 to 199 is 100 wide and
        // has its middle at 150.
        EXPECT_EQ(movingPanel.x1 + (movingPanel.x2 - movingPanel.x1 + 1) / 2, metrics.centreX);
    }
    if (s.slides) {
        EXPECT_EQ(movingPanel.x1, metrics.indent);
    }
}

// GoogleTest builds test names from these, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Steps, VisibilityNavigation, ::testing::ValuesIn(steps),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Examples screen -------------------------------------------------------

TEST(VisibilityExamples, ShowsTheThreeObservationsAndSuggestsTheExercise) {
    Course c;
    openLesson(c);
    c.clickCaption("NEXT");
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), examplesTitle);
    EXPECT_EQ(nextButton.caption, "EXERCISE");
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(previousButton.state, Grey);
    EXPECT_EQ(c.status(), "Click EXERCISE.");
    for (const char* text : {"MAX VISI : 4000", "MIN VISI : 3000", "MAX VISI : 4500", "MIN VISI : 2600",
                             "MAX VISI : 6000", "MIN VISI : 1200", "3000", "2600S", "1200SE 6000NE"})
        EXPECT_TRUE(c.textShown(text)) << text;
    // The arrows carry no labels of their own: each value is written once, by the screen.
    int written = 0;
    // Adds 1 for each text that matches whole; a second copy drawn by an arrow would make it 2.
    for (const DrawnText& t : c.texts()) written += t.text == "MIN VISI : 2600";
    EXPECT_EQ(written, 1);

    // Entering the exercise and returning straight away must leave the flag cleared.
    c.clickCaption("EXERCISE");
    c.clickCaption("BACK TO COURSE");
    EXPECT_FALSE(enteredFromCourse);
}

TEST(VisibilityExamples, OnceTheExerciseHasStartedPreviousMenuIsSuggested) {
    Course c;
    // Set before the lesson opens, so that the examples screen finds the exercise already started
    // when it chooses which button to suggest.
    visibilityExercise.entry->state = Grey;  // as the exercise leaves it
    openLesson(c);
    c.clickCaption("NEXT");
    c.clickCaption("NEXT");
    EXPECT_EQ(nextButton.caption, "EXERCISE");
    EXPECT_EQ(nextButton.state, Grey);
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
}

// Nothing is drawn in the outer columns of the text zone.
struct Shown {
    const char* name;
    // Captions clicked in turn, starting from the remarks screen; an empty list checks the remarks
    // themselves.
    std::vector<std::string> clicks;
};

void PrintTo(const Shown& s, std::ostream* os) { *os << s.name; }

const Shown screens[] = {
    {"Remarks", {}},
    {"Cavok", {"CAVOK"}},
    {"CavokRemark", {"CAVOK", "Remark"}},
    {"Group", {"NEXT"}},
    {"DirectionPopup", {"NEXT", "direction"}},
    {"CompassPopup", {"NEXT", "direction", "eight points of the compass"}},
    {"Examples", {"NEXT", "NEXT"}},
};

class VisibilityScreens : public ::testing::TestWithParam<Shown> {};

TEST_P(VisibilityScreens, NothingReachesTheEdgesOfTheScreen) {
    Course c;
    openLesson(c);
    for (const std::string& caption : GetParam().clicks) c.clickCaption(caption);
    const int w = metrics.width, edge = 3;
    // Covers only the rows between the title and the status line, which may be drawn to the edge.
    // On a 640-pixel screen the columns are 0, 1, 2 and 637, 638, 639.
    for (int y = metrics.titleHeight + 2; y < metrics.statusTop; ++y)
        for (int x : {0, 1, edge - 1, w - edge, w - 2, w - 1}) {
            // ASSERT stops at the first stray pixel, where EXPECT would report one failure for
            // each row a line runs through.
            ASSERT_EQ(c.pixel(x, y), Black) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, VisibilityScreens, ::testing::ValuesIn(screens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
