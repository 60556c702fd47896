/*
 * Plays the find-the-mistake exercise by clicking the groups of its nine reports and checks tones,
 * marks, pointer moves, explanations and layout. A wrong group sounds a tone and brings up HELP,
 * which moves the pointer onto the mistake; a right one marks it in green, sets the report's
 * solved flag and closes the report to further answers. The fixture starts past the introduction,
 * and tests move on from there with NEXT. The last test goes through the exercises menu, where the
 * flags gathered over two visits turn the entry Grey.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/headless_device.h"

#include "exercises/exercises_menu.h"
#include "exercises/find_the_mistake.h"
#include "support/exercise_checks.h"
#include "support/scenario.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

// The group to click in each report (the one HELP points at).
const std::string mistakes[10] = {"",       "FZFG",   "9999", "SCT010", "SCT015 BKN030 SCT100",
                                  "010V040", "4000SW", "4400", "SCT030CB SCT030TCU BKN250", "15018G25KT"};

// The report's groups as shown: visible areas between the question line and
// the explanations.
std::vector<VisibleArea> groupsShown(const Course& c) {
    // Keeps the order of c.areas(), which the test of report 4 relies on when it takes the last
    // group. The bounds are strict, so an area touching either limit is left out.
    std::vector<VisibleArea> groups;
    for (const VisibleArea& a : c.areas())
        if (!a.caption.empty() && a.y1 > zoneY(7, 25) && a.y2 < zoneY(14, 25)) groups.push_back(a);
    return groups;
}

// The exercise on its own, on report 1.
struct FindTheMistake : ::testing::Test {
    Course c{watchingThePointer(runFindTheMistake)};
    // A failed ASSERT here makes googletest skip the test body, so no test runs from a wrong
    // starting screen.
    void SetUp() override {
        ASSERT_EQ(c.title(), "FIND THE MISTAKE !");
        c.clickCaption("NEXT");
    }
    void goTo(int n) {
        // Counts from report 1, so it works once per test and before other moves: goTo(7) clicks
        // NEXT six times.
        for (int r = 1; r < n; ++r) c.clickCaption("NEXT");
        ASSERT_EQ(c.title(), "FIND THE MISTAKE ! : question n° " + std::to_string(n));
    }
};

}  // namespace

TEST_F(FindTheMistake, RightGroupIsMarkedExplainedAndEndsTheReport) {
    EXPECT_EQ(c.status(), "Click the wrong group.");
    EXPECT_TRUE(c.textShown("There is one wrong group in this METAR report. Which one ? "));
    EXPECT_FALSE(c.hasArea("HELP"));
    EXPECT_FALSE(c.hasArea("BACK"));
    EXPECT_EQ(c.area("NEXT")->state, Grey);
    // Both areas are copied before the click, because the groups stop being visible areas once the
    // report is answered and could not be looked up afterwards.
    const auto fzfg = *c.area("FZFG");
    const auto other = *c.area("8000");
    EXPECT_EQ(c.pixel(fzfg.x1, fzfg.y1), Black);

    c.clickCaption("FZFG");
    EXPECT_EQ(tonesOf(c, rightTone), 1);
    EXPECT_EQ(tonesOf(c, wrongTone), 0);
    EXPECT_TRUE(mistakeSolved[1]);
    // This corner pixel lies on the frame when a group is marked and is Black otherwise, so it
    // serves as the test for a mark here and below.
    EXPECT_EQ(c.pixel(fzfg.x1, fzfg.y1), Green);
    EXPECT_EQ(c.pixel(other.x1, other.y1), Black);
    // The frame stands a pixel outside the group's box, clear of its letters.
    const int middle = (fzfg.y1 + fzfg.y2) / 2;
    for (const auto& [x, colour] : {std::pair{fzfg.x1 - 1, Green}, std::pair{fzfg.x1, Black},
                                    std::pair{fzfg.x2, Black}, std::pair{fzfg.x2 + 1, Green}})
        EXPECT_EQ(c.pixel(x, middle), colour) << "x " << x;
    EXPECT_TRUE(c.textShown("FZFG : Freezing fog."));
    EXPECT_TRUE(c.textShown("           FZFG remains incompatible with the temperature."));
    EXPECT_EQ(c.status(), "Click NEXT");
    EXPECT_EQ(c.area("NEXT")->state, Pink);
    EXPECT_FALSE(c.hasArea("HELP"));
    // The report can no longer be answered until it is shown again.
    EXPECT_TRUE(groupsShown(c).empty());
    // Clicks the stored position of a group that is no longer active; the sum of tones staying at
    // 1 shows that neither kind of answer was registered.
    c.click(other);
    EXPECT_EQ(tonesOf(c, rightTone) + tonesOf(c, wrongTone), 1);
}

TEST_F(FindTheMistake, WrongGroupsPointAtHelpAndHelpAtTheMistake) {
    goTo(7);
    for (int i = 1; i <= 3; ++i) {
        // Clicks 23010KT, 10/10 and 23010KT again, so a wrong group that was already tried must
        // sound its tone once more.
        c.clickCaption(i == 2 ? "10/10" : "23010KT");
        EXPECT_EQ(tonesOf(c, wrongTone), i);
        ASSERT_TRUE(c.hasArea("HELP"));
        EXPECT_EQ(c.area("HELP")->state, Pink);
        EXPECT_TRUE(pointerLeftOn(helpButton));
        EXPECT_EQ(groupsShown(c).size(), 7u);
        EXPECT_EQ(c.status(), "Click the wrong group.");
    }
    EXPECT_FALSE(mistakeSolved[7]);
    // Looked up before HELP is clicked, to give the place where the pointer has to land.
    const auto mistake = *c.area("4400");
    c.click(pointerAtGuard.x, pointerAtGuard.y);  // HELP, where the pointer was put
    EXPECT_EQ(c.area("HELP")->state, Pink);
    ASSERT_TRUE(pointerLeftOn(mistake));
    // Clicking where HELP left the pointer must solve the report without naming the group.
    c.click(pointerAtGuard.x, pointerAtGuard.y);
    EXPECT_TRUE(mistakeSolved[7]);
    EXPECT_EQ(tonesOf(c, rightTone), 1);
    EXPECT_FALSE(c.hasArea("HELP"));
}

// A report in which two groups are accepted as the mistake, with the texts needed to play it.
struct TwoSlots {
    int report;
    const char* helped;   // the one HELP points at
    const char* second;
    // A group without a mistake; clicking it gives the wrong tone that brings up HELP.
    const char* correctGroup;
    // Kept per report because the punctuation differs: reports 2 and 3 end this line with a colon,
    // report 7 with a full stop.
    const char* firstLine;
};

// googletest finds this by argument lookup, so it must stay in the namespace of TwoSlots; without
// it a failure would print the raw bytes of the struct.
void PrintTo(const TwoSlots& k, std::ostream* os) { *os << "report " << k.report; }

// WithParamInterface rather than TestWithParam, since the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class TwoSlotReport : public FindTheMistake, public ::testing::WithParamInterface<TwoSlots> {};

TEST_P(TwoSlotReport, EitherGroupIsRightAndBothAreMarked) {
    const TwoSlots k = GetParam();
    goTo(k.report);
    const auto a = *c.area(k.helped), b = *c.area(k.second);
    c.clickCaption(k.correctGroup);
    EXPECT_EQ(tonesOf(c, wrongTone), 1);
    c.clickCaption("HELP");
    EXPECT_TRUE(pointerLeftOn(a));

    // Answers with the group HELP did not point at, so both slots have to be accepted and both
    // framed whichever is clicked.
    c.clickCaption(k.second);
    EXPECT_EQ(tonesOf(c, rightTone), 1);
    EXPECT_TRUE(mistakeSolved[k.report]);
    EXPECT_EQ(c.pixel(a.x1, a.y1), Green);
    EXPECT_EQ(c.pixel(b.x1, b.y1), Green);
    EXPECT_TRUE(c.textShown(k.firstLine));

    // Shown afresh, the report can be answered again, now with the other slot.
    c.clickCaption("BACK");
    c.clickCaption("NEXT");
    EXPECT_EQ(c.pixel(b.x1, b.y1), Black);
    c.clickCaption(k.helped);
    // Tones add up over the whole course: the second right answer makes two, while the single
    // wrong one from before still counts.
    EXPECT_EQ(tonesOf(c, rightTone), 2);
    EXPECT_EQ(tonesOf(c, wrongTone), 1);
    EXPECT_EQ(c.pixel(a.x1, a.y1), Green);
    EXPECT_EQ(c.pixel(b.x1, b.y1), Green);
}

INSTANTIATE_TEST_SUITE_P(Reports, TwoSlotReport,
                         ::testing::Values(TwoSlots{2, "9999", "SKC", "24/12", "Both answers are correct:"},
                                           TwoSlots{3, "SCT010", "+TSRAGR", "18/17", "Both answers are correct:"},
                                           TwoSlots{7, "4400", "BR", "Q1018", "Both answers are correct."}),
                         [](const ::testing::TestParamInfo<TwoSlots>& info) {
                             // googletest allows only letters, digits and underscores in these
                             // names, and they must be unique, so the report number is enough:
                             // Report2, Report3, Report7.
                             return "Report" + std::to_string(info.param.report);
                         });

TEST_F(FindTheMistake, ReportFourEndsWithItsRecentWeather) {
    goTo(4);
    const auto groups = groupsShown(c);
    ASSERT_EQ(groups.size(), 7u);
    const auto q = *c.area("Q0998"), rera = *c.area("RERA");
    EXPECT_EQ(groups.back().caption, "RERA");
    // RERA may stay on the line of Q0998, one unit after it, or be the first to wrap, and then it
    // starts one unit from the left edge.
    if (rera.y1 == q.y1)
        EXPECT_EQ(rera.x1, q.x2 + metrics.unit);
    else
        EXPECT_EQ(rera.x1, metrics.unit);
    // Each empty slot between two groups adds one unit to their gap.
    EXPECT_EQ(c.area("9999")->x1, c.area("02005KT")->x2 + 2 * metrics.unit);
    // Three units of gap stand for two empty slots: one unit that separates neighbours anyway,
    // plus one for each slot.
    EXPECT_EQ(c.area("SCT015 BKN030 SCT100")->x1, c.area("9999")->x2 + 3 * metrics.unit);
    c.clickCaption("RERA");
    EXPECT_EQ(tonesOf(c, wrongTone), 1);
    // The three cloud layers form a single area, so they are clicked by their joint caption.
    c.clickCaption("SCT015 BKN030 SCT100");
    EXPECT_TRUE(mistakeSolved[4]);
    EXPECT_TRUE(c.textShown("In this group, the rule 1-3-5 is not satisfied."));
}

TEST_F(FindTheMistake, EveryReportFitsOnTwoLinesOnTheScreen) {
    // Report 5 carries its cloud group too: only the wind variation is wrong.
    const size_t counts[10] = {0, 7, 6, 7, 7, 9, 8, 7, 7, 7};
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const auto groups = groupsShown(c);
        EXPECT_EQ(groups.size(), counts[n]);
        for (const VisibleArea& g : groups) {
            // Staying above 0 leaves a free column for the side of the frame, which is drawn at x1
            // - 1.
            EXPECT_GT(g.x1, 0) << g.caption;
            EXPECT_LT(g.x2, metrics.width) << g.caption;
            const int line = (g.y1 + g.y2) / 2;
            EXPECT_TRUE(line == zoneY(10, 25) || line == zoneY(12, 25)) << g.caption;
        }
        if (n == 5) {
            EXPECT_TRUE(c.hasArea("SKC"));
            c.clickCaption("SKC");
            EXPECT_FALSE(mistakeSolved[5]);
        }
        // The ninth report offers no NEXT, as the check after the loop confirms, so the click is
        // left out there.
        if (n < 9) c.clickCaption("NEXT");
    }
    EXPECT_FALSE(c.hasArea("NEXT"));
}

TEST(FindTheMistakeTitle, NarrowScreensGetTheShortTitle) {
    struct Case {
        int width;
        const char* title;
    };
    // The long title is measured in the default font, 8 pixels a character.
    for (Case k : {Case{311, "FIND THE MISTAKE ! : question n° 1"}, Case{310, " Question n°1"}}) {
        // The two widths are one pixel apart, on either side of the switch between titles; the
        // height is fixed so that nothing else varies.
        SCOPED_TRACE(k.width);
        Course c(Course::screen(runFindTheMistake, k.width, 480));
        c.clickCaption("NEXT");
        EXPECT_EQ(c.title(), k.title);
    }
}

TEST(FindTheMistakeTitle, QuestionTooWideIsBrokenFromTheIndent) {
    Course c(Course::screen(runFindTheMistake, 310, 480));
    c.clickCaption("NEXT");
    const std::string question = "There is one wrong group in this METAR report. Which one ? ";
    std::vector<DrawnText> pieces;
    for (const DrawnText& t : c.texts())
        if (t.colour == Yellow && t.y >= zoneY(6, 25) && t.y < zoneY(8, 25)) pieces.push_back(t);
    ASSERT_EQ(pieces.size(), 2u);
    // Joining the pieces must give back the full question, so the break may neither drop nor
    // double a space.
    EXPECT_EQ(pieces[0].text + pieces[1].text, question);
    EXPECT_EQ(pieces[0].x, metrics.indent);
    EXPECT_EQ(pieces[1].x, metrics.indent);
    // Written from the indent, not centred on it.
    int yellowLeft = 0, yellowRight = 0;
    // Looks at the pixels as well, because a text's recorded x does not tell whether it was drawn
    // from that point or centred on it. The scan starts a zone higher than the text filter.
    for (int y = zoneY(5, 25); y < zoneY(8, 25); ++y)
        for (int x = 0; x < metrics.width; ++x)
            if (c.pixel(x, y) == Yellow) ++(x < metrics.indent ? yellowLeft : yellowRight);
    EXPECT_EQ(yellowLeft, 0);
    // Guards the check above, which would also pass if nothing yellow had been drawn.
    EXPECT_GT(yellowRight, 0);
}

TEST(FindTheMistakeMenu, EntryTurnsGreyWithTheNinthReport) {
    Course c(Course::screen(runExercisesMenu));
    // An ASSERT that fails in here leaves the lambda and not the test.
    auto enter = [&] {
        c.clickCaption("FIND THE MISTAKE !");
        ASSERT_EQ(c.title(), "FIND THE MISTAKE !");
        EXPECT_EQ(c.status(), "Click NEXT");
        EXPECT_TRUE(c.textShown("In each of them, one group and only one is wrong."));
        c.clickCaption("NEXT");
    };
    enter();
    // The NEXT after the eighth answer leads to report 9, which is left unanswered; that is why
    // PREVIOUS MENU is still Grey and the menu entry still Pink.
    for (int n = 1; n <= 8; ++n) {
        c.clickCaption(mistakes[n]);
        c.clickCaption("NEXT");
    }
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, Grey);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR : Exercises");
    EXPECT_EQ(c.area("FIND THE MISTAKE !")->state, Pink);

    enter();
    // Skips the eight reports solved on the first visit. The entry turns Grey after the ninth
    // answer because their flags were kept.
    for (int n = 1; n <= 8; ++n) c.clickCaption("NEXT");
    c.clickCaption(mistakes[9]);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU");
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, Pink);
    EXPECT_FALSE(c.hasArea("NEXT"));
    EXPECT_FALSE(c.hasArea("HELP"));
    EXPECT_EQ(c.area("BACK")->state, Grey);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR : Exercises");
    EXPECT_EQ(c.area("FIND THE MISTAKE !")->state, Grey);
}
