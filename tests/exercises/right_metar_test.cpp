/*
 * Plays THE RIGHT METAR exercise on a headless device and checks what the student meets after each
 * click: texts, title, status line, button states, tones and the place of the pointer. The fixture
 * stands on question 1 when a test body starts, and goTo steps on from there. Right and wrong
 * choices are worked out from rightMetarAnswer, so most clicks need no answer number written in
 * the test. The tests without the fixture go in through the exercises menu or start the exercise
 * on other screen sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/device.h"
#include "platform/headless_device.h"

#include "exercises/exercises_menu.h"
#include "exercises/observation_sets.h"
#include "exercises/right_metar.h"
#include "lessons/screen_sizes.h"
#include "support/exercise_checks.h"
#include "support/scenario.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

// With position 0, rfind can match at the very start of a text only, which makes this a prefix
// test. It suits a report whose end may stand on a second line.
bool textStartingWith(const Course& c, const std::string& start) {
    for (const DrawnText& t : c.texts())
        if (t.text.rfind(start, 0) == 0) return true;
    return false;
}

std::string answer(int n) { return std::to_string(rightMetarAnswer(n)); }
// Steps to the next choice and wraps round: a right answer of 1 gives 2, 2 gives 3, and 3 gives 3
// % 3 + 1 = 1. For answers from 1 to 3 the result is a valid choice other than the right one.
std::string wrongAnswer(int n) { return std::to_string(rightMetarAnswer(n) % 3 + 1); }

// The exercise started on its own, on question 1.
struct RightMetar : ::testing::Test {
    Course c{watchingThePointer(runRightMetar)};
    void SetUp() override {
        // A failed ASSERT ends SetUp before the click, and GoogleTest then skips the test body, so
        // nothing is checked from a wrong starting screen.
        ASSERT_EQ(c.title(), "THE RIGHT METAR");
        c.clickCaption("NEXT");
    }
    // Counts from question 1: goTo(5) clicks NEXT four times. NEXT leads on while it is still
    // Grey, so the questions passed stay unanswered.
    void goTo(int n) {
        for (int q = 1; q < n; ++q) c.clickCaption("NEXT");
    }
};

}  // namespace

TEST_F(RightMetar, QuestionShowsItsObservationAndThreeChoicesWithTheSetsReport) {
    EXPECT_EQ(c.title(), "THE RIGHT METAR : Question n° 1");
    EXPECT_EQ(c.status(), "Click the number of the right answer.");
    EXPECT_TRUE(c.textShown("140° 10 m/s, 16 m/s gusts"));
    EXPECT_FALSE(c.textShown("METAR: "));
    // 10 m/s is about 19 kt and 16 m/s about 31 kt, hence 14019G31KT. The next report differs from
    // it just by lacking the gusts.
    EXPECT_TRUE(c.textShown("14019G31KT 9999 SCT040 BKN100 21/12 Q1015"));
    EXPECT_TRUE(c.textShown("14019KT 9999 SCT040 BKN100 21/12 Q1015"));
    for (const char* k : {"1", "2", "3"}) EXPECT_EQ(c.area(k)->state, Pink) << k;
    EXPECT_FALSE(c.hasArea("HELP"));
    EXPECT_FALSE(c.hasArea("BACK"));
    EXPECT_EQ(c.area("NEXT")->state, Grey);
}

TEST_F(RightMetar, RightAnswerIsRecordedAndHidesTheChoices) {
    // Copied while the choice is still shown: the right answer removes its area, and the copy
    // keeps the place to click afterwards.
    const auto wrong = *c.area(wrongAnswer(1));
    c.clickCaption(answer(1));
    EXPECT_TRUE(rightMetarSolved[1]);
    EXPECT_EQ(tonesOf(c, rightTone), 1);
    for (const char* k : {"1", "2", "3"}) EXPECT_FALSE(c.hasArea(k)) << k;
    EXPECT_EQ(c.status(), "Click NEXT");
    EXPECT_EQ(c.area("NEXT")->state, Pink);
    EXPECT_FALSE(c.hasArea("HELP"));
    // The question cannot be answered again until it is shown anew.
    c.click(wrong);
    EXPECT_EQ(tonesOf(c, wrongTone), 0);
    EXPECT_EQ(tonesOf(c, rightTone), 1);
}

TEST_F(RightMetar, WrongAnswersGiveFeedbackAndPointAtHelp) {
    EXPECT_FALSE(c.hasArea("HELP"));
    // The tones add up over the rounds, and the choices must survive each wrong answer or the next
    // round would have nothing to click.
    for (int i = 1; i <= 3; ++i) {
        c.clickCaption(wrongAnswer(1));
        EXPECT_EQ(tonesOf(c, wrongTone), i);
        ASSERT_TRUE(c.hasArea("HELP"));
        EXPECT_EQ(c.area("HELP")->state, Pink);
        EXPECT_TRUE(pointerLeftOn(helpButton));
        for (const char* k : {"1", "2", "3"}) EXPECT_TRUE(c.hasArea(k)) << k;
    }
    EXPECT_FALSE(rightMetarSolved[1]);
}

TEST_F(RightMetar, HelpTurnsGreyAndMovesThePointerOntoTheRightChoice) {
    goTo(5);  // right choice 3
    c.clickCaption(wrongAnswer(5));
    const auto right = *c.area(answer(5));
    ASSERT_TRUE(pointerLeftOn(helpButton));
    // The wrong answer left the pointer on HELP, so clicking where it stands asks for help. Help
    // moves it onto the right choice, and the same click then answers the question.
    c.click(pointerAtGuard.x, pointerAtGuard.y);
    EXPECT_EQ(c.area("HELP")->state, Grey);
    ASSERT_TRUE(pointerLeftOn(right));
    c.click(pointerAtGuard.x, pointerAtGuard.y);
    EXPECT_TRUE(rightMetarSolved[5]);
    EXPECT_FALSE(c.hasArea("HELP"));
}

TEST_F(RightMetar, LastQuestionSolvedTurnsPreviousMenuPinkUntilTheExerciseIsLeft) {
    goTo(14);
    EXPECT_EQ(c.title(), "THE RIGHT METAR : Question n° 14");
    EXPECT_FALSE(c.hasArea("NEXT"));
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, Grey);
    // The right slot holds the set's report (on one line or two).
    EXPECT_TRUE(textStartingWith(c, "VRB14KT 180V300 8000 "));
    c.clickCaption(answer(14));
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU");
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, Pink);
    EXPECT_FALSE(c.hasArea("NEXT"));
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), "THE RIGHT METAR : Question n° 13");
    // Question 13 was passed unanswered, yet the button keeps the Pink it got from question 14.
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, Pink);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_TRUE(c.returned());
}

TEST(RightMetarIntroduction, StartsGreyAgainAndLeavesWithPreviousMenu) {
    Course c(Course::screen(runExercisesMenu));
    c.clickCaption("THE RIGHT METAR");
    EXPECT_EQ(c.title(), "THE RIGHT METAR");
    EXPECT_EQ(c.status(), "Click NEXT");
    EXPECT_TRUE(c.textShown("select the corresponding METAR report"));
    c.clickCaption("NEXT");
    // Thirteen clicks lead from question 1 to question 14, the one question answered here.
    for (int q = 1; q < 14; ++q) c.clickCaption("NEXT");
    c.clickCaption(answer(14));
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR : Exercises");
    c.clickCaption("THE RIGHT METAR");
    c.clickCaption("NEXT");
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, Grey);
}

TEST(RightMetarTitle, NarrowScreenGetsTheShortTitle) {
    Course c(Course::screen(runRightMetar, 240, 180));
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), " Question n°1");
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), " Question n°2");
}

// The answer's message boxes, wrong and right, and the help message stand on
// blank rows between the lines of the observation and the answers, or cover
// a line whole: nothing shows right beside their frames, whatever the number
// of lines of the observation. (At 720x348 the QNH label reaches under the
// help box's left edge and no blank band of the zone is as tall as a box:
// there the boxes keep the centre.)
class RightMetarOnEverySize : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(RightMetarOnEverySize, MessageBoxesCutNoLine) {
    Course c(watchingThePointer(runRightMetar, GetParam().width, GetParam().height));
    c.clickCaption("NEXT");
    for (int n = 1; n <= rightMetarQuestions; ++n) {
        // The order matters: HELP has no area until a wrong answer is given, and the right answer
        // takes away both HELP and the choices. An empty string means that no ink was found beside
        // the box.
        EXPECT_EQ(inkBesideMessageBox([&] { c.clickCaption(wrongAnswer(n)); }), "") << "wrong answer, question " << n;
        EXPECT_EQ(inkBesideMessageBox([&] { c.clickCaption("HELP"); }), "") << "help, question " << n;
        EXPECT_EQ(inkBesideMessageBox([&] { c.clickCaption(answer(n)); }), "") << "right answer, question " << n;
        if (n < rightMetarQuestions) c.clickCaption("NEXT");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RightMetarOnEverySize,
                         ::testing::Values(ScreenSize{640, 480}, ScreenSize{800, 600}, ScreenSize{640, 400},
                                           ScreenSize{640, 350}),
                         sizeName);
