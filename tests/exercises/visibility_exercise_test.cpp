#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/device.h"
#include "platform/headless_device.h"

#include "course/detailed_study.h"
#include "exercises/exercises_menu.h"
#include "exercises/visibility_exercise.h"
#include "exercises/exercises_menu.h"
#include "exercises/visibility_exercise.h"
#include "lessons/screen_sizes.h"
#include "support/exercise_checks.h"
#include "support/scenario.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

// The right and one wrong answer of each question, as the student sees them.
struct Answers {
    const char* right;
    const char* wrong;
};
const Answers answers[visibilityQuestions + 1] = {
    {}, {"1000NE", "1000NE 2000SE"}, {"1200E 6000NW", "1200E"}, {"6000", "6000E"}, {"3000", "3000SW"}, {"1800N", "1800"},
};

// Index of the last drawing of this text, -1 if none.
int lastDrawn(const Course& c, const std::string& text) {
    int last = -1;
    for (int i = 0; i < static_cast<int>(c.texts().size()); ++i)
        if (c.texts()[i].text == text) last = i;
    return last;
}

// From the introduction through question n, solving each on the way.
void solveUpTo(Course& c, int n) {
    c.clickCaption("NEXT");
    for (int q = 1; q <= n; ++q) {
        c.clickCaption(answers[q].right);
        if (q < n) c.clickCaption("NEXT");
    }
}

// The exercise started on its own, on question 1.
struct VisibilityExercise : ::testing::Test {
    Course c{watchingThePointer(runVisibilityExercise)};
    void SetUp() override {
        ASSERT_EQ(c.title(), "VISIBILITY");
        c.clickCaption("NEXT");
    }
    void goTo(int n) {
        for (int q = 1; q < n; ++q) c.clickCaption("NEXT");
        ASSERT_EQ(c.title(), "VISIBILITY : question n° " + std::to_string(n));
    }
};

}  // namespace

TEST_F(VisibilityExercise, QuestionShowsItsObservationWithTheLabelsOnTopOfTheArrows) {
    goTo(3);
    EXPECT_EQ(c.status(), " Click the right answer. ");
    EXPECT_TRUE(c.textShown("MIN VISI : 6000"));
    EXPECT_TRUE(c.textShown("MAX VISI : 8000"));
    for (const char* a : {"6000", "6000E 8000NE", "6000E"}) EXPECT_EQ(c.area(a)->state, Pink) << a;
    EXPECT_FALSE(c.hasArea("HELP"));
    EXPECT_EQ(c.area("BACK")->state, Grey);
    EXPECT_EQ(c.area("NEXT")->state, Grey);
    // Both arrows run past the label radius here (the minimum over "E"): the
    // labels are written again after them.
    for (const char* label : {"E", "NE"}) EXPECT_GT(lastDrawn(c, label), lastDrawn(c, "MAX VISI : 8000")) << label;
}

// Where an arrow runs through or ends at a compass letter, it stops a pixel
// short of the letter's cell: on the example and on every question.
TEST(VisibilityExerciseRose, ArrowsStopShortOfTheCompassLetters) {
    Course c{Course::screen(runVisibilityExercise)};
    for (int screen = 0; screen <= visibilityQuestions; ++screen) {
        if (screen > 0) c.clickCaption("NEXT");
        for (const char* label : {"N", "NE", "E", "SE", "S", "SW", "W", "NW"}) {
            const int i = lastDrawn(c, label);
            ASSERT_GE(i, 0) << label;
            const DrawnText& t = c.texts()[static_cast<std::size_t>(i)];
            const int w = 8 * static_cast<int>(t.text.size());
            for (int y = t.y - 5; y <= t.y + 4; ++y)
                for (int x = t.x - w / 2 - 1; x <= t.x + w / 2; ++x) {
                    const int colour = c.pixel(x, y);
                    EXPECT_TRUE(colour == Black || colour == Yellow)
                        << "screen " << screen << ", " << label << " at (" << x << "," << y << ")";
                }
        }
    }
}

TEST_F(VisibilityExercise, RightAnswerIsRecordedMarkedAndClosesTheQuestion) {
    goTo(4);
    const auto right = *c.area("3000");
    const auto wrong = *c.area("3000SW");
    c.clickCaption("3000");
    EXPECT_TRUE(visibilitySolved[4]);
    EXPECT_EQ(tonesOf(c, rightTone), 1);
    EXPECT_EQ(c.pixel(right.x1, right.y1), LightMagenta);
    for (const char* a : {"3000SW", "3000SW 4000SE", "3000"}) EXPECT_FALSE(c.hasArea(a)) << a;
    EXPECT_EQ(c.status(), "Click NEXT");
    EXPECT_EQ(c.area("NEXT")->state, Pink);
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, Grey);
    EXPECT_FALSE(c.hasArea("HELP"));
    // The question cannot be answered again until it is shown anew.
    c.click(wrong);
    EXPECT_EQ(tonesOf(c, wrongTone), 0);
    EXPECT_EQ(tonesOf(c, rightTone), 1);
}

TEST_F(VisibilityExercise, WrongAnswersPointAtHelpWhichStaysPinkAndPointsAtTheRightAnswer) {
    goTo(2);
    for (int i = 1; i <= 3; ++i) {
        c.clickCaption(i == 2 ? "1200" : "1200E");
        EXPECT_EQ(tonesOf(c, wrongTone), i);
        ASSERT_TRUE(c.hasArea("HELP"));
        EXPECT_EQ(c.area("HELP")->state, Pink);
        EXPECT_TRUE(pointerLeftOn(helpButton));
        for (const char* a : {"1200", "1200E", "1200E 6000NW"}) EXPECT_EQ(c.area(a)->state, Pink) << a;
    }
    EXPECT_FALSE(visibilitySolved[2]);
    const auto right = *c.area("1200E 6000NW");
    c.click(pointerAtGuard.x, pointerAtGuard.y);  // HELP, where the pointer was put
    EXPECT_TRUE(c.textShown(" The cursor points to the correct answer ! "));
    EXPECT_EQ(c.area("HELP")->state, Pink);
    ASSERT_TRUE(pointerLeftOn(right));
    c.click(pointerAtGuard.x, pointerAtGuard.y);
    EXPECT_TRUE(visibilitySolved[2]);
    EXPECT_EQ(tonesOf(c, rightTone), 1);
    EXPECT_FALSE(c.hasArea("HELP"));
}

TEST_F(VisibilityExercise, LastQuestionSuggestsLeavingUntilAnotherQuestionIsShown) {
    goTo(5);
    EXPECT_FALSE(c.hasArea("NEXT"));
    c.clickCaption(answers[5].right);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU");
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, Pink);
    EXPECT_FALSE(c.hasArea("NEXT"));
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), "VISIBILITY : question n° 4");
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, Grey);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_TRUE(c.returned());
}

// ---- The exercises menu entry ----------------------------------------------

TEST(VisibilityExerciseEntry, GreyFromTheIntroductionUntilTheMenuIsDrawnAgain) {
    Course c(Course::screen(runExercisesMenu));
    ASSERT_EQ(c.area("VISIBILITY")->state, Pink);
    c.clickCaption("VISIBILITY");
    EXPECT_EQ(c.title(), "VISIBILITY");
    EXPECT_EQ(visibilityExercise.entry->state, Grey);
    solveUpTo(c, 4);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR : Exercises");
    EXPECT_EQ(c.area("VISIBILITY")->state, Pink);  // question 5 is still open
}

TEST(VisibilityExerciseEntry, AllFiveSolvedTurnItGreyForGood) {
    Course c(Course::screen(runExercisesMenu));
    c.clickCaption("VISIBILITY");
    solveUpTo(c, 5);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.area("VISIBILITY")->state, Grey);
    // Going through the questions again without answering changes nothing.
    c.clickCaption("VISIBILITY");
    c.clickCaption("NEXT");
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.area("VISIBILITY")->state, Grey);
}

// ---- The third button, by the way in ---------------------------------------

struct Route {
    const char* name;
    std::function<void(Course&)> reach;  // from the main menu to the introduction
    const char* caption;
    const char* leadsTo;  // the title after leaving
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

const Route routes[] = {
    {"ExercisesMenu", [](Course& c) {
         c.clickCaption("EXERCISES");
         c.clickCaption("VISIBILITY");
     },
     "PREVIOUS MENU", "METAR : Exercises"},
    {"VisibilityLesson", [](Course& c) {
         c.clickCaption("DETAILED STUDY");
         c.clickCaption("visibility");
         c.clickCaption("NEXT");
         c.clickCaption("NEXT");
         c.clickCaption("EXERCISE");
     },
     "BACK TO COURSE", "Visibility : examples"},
    {"ReportExamplesFromTheDetailedStudy", [](Course& c) {
         for (ClickArea& a : parameterAreas) a.state = Grey;  // every lesson seen
         c.clickCaption("DETAILED STUDY");
         for (int k = 1; k <= 4; ++k) c.clickCaption("NEXT");
         c.clickCaption("NEXT");
         c.clickCaption("VISIBILITY");
     },
     "BACK TO COURSE", "METAR : Exercises"},
};

class VisibilityExerciseRoutes : public ::testing::TestWithParam<Route> {};

TEST_P(VisibilityExerciseRoutes, ThirdButtonIsCaptionedByTheWayIn) {
    const Route& r = GetParam();
    const std::string caption = r.caption;
    Course c;
    c.toMainMenu();
    r.reach(c);
    ASSERT_EQ(c.title(), "VISIBILITY");
    EXPECT_EQ(c.area(caption)->state, Grey);
    solveUpTo(c, 5);
    EXPECT_EQ(c.status(), "Click " + caption);
    EXPECT_EQ(c.area(caption)->state, Pink);
    c.clickCaption(caption);
    EXPECT_EQ(c.title(), r.leadsTo);
}

INSTANTIATE_TEST_SUITE_P(Routes, VisibilityExerciseRoutes, ::testing::ValuesIn(routes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Narrow screens ----------------------------------------------------------

struct Narrow {
    int width, height;
    const char* title1;
    const char* title2;
};

void PrintTo(const Narrow& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class VisibilityExerciseTitle : public ::testing::TestWithParam<Narrow> {};

// The long title is measured in the default font: it is kept down to the
// width where it and two indents no longer fit.
TEST_P(VisibilityExerciseTitle, ShortTitleOnlyWhereTheLongOneDoesNotFit) {
    const Narrow& s = GetParam();
    Course c(Course::screen(runVisibilityExercise, s.width, s.height));
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), s.title1);
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), s.title2);
}

INSTANTIATE_TEST_SUITE_P(Widths, VisibilityExerciseTitle,
                         ::testing::Values(Narrow{236, 177, " Question n°1", " Question n°2"},
                                           Narrow{240, 180, "VISIBILITY : question n° 1",
                                                  "VISIBILITY : question n° 2"}),
                         [](const auto& info) { return "Width" + std::to_string(info.param.width); });

// The answer's message boxes, wrong and right, and the help message stand on
// blank rows clear of the rose, its arrows and their labels, and of the
// choices. On the short screens the wide ones (wrong answer, help) find no
// blank band as tall as they are in the zone and keep the centre, over the
// rose: there only the right answer's is looked at.
struct BoxesAt {
    ScreenSize size;
    bool wide;
};
void PrintTo(const BoxesAt& b, std::ostream* os) { PrintTo(b.size, os); }

class VisibilityExerciseOnEverySize : public ::testing::TestWithParam<BoxesAt> {};

TEST_P(VisibilityExerciseOnEverySize, MessageBoxesCutNoLine) {
    const BoxesAt& at = GetParam();
    Course c(watchingThePointer(runVisibilityExercise, at.size.width, at.size.height));
    c.clickCaption("NEXT");
    for (int n = 1; n <= visibilityQuestions; ++n) {
        if (at.wide) {
            EXPECT_EQ(inkBesideMessageBox([&] { c.clickCaption(answers[n].wrong); }), "")
                << "wrong answer, question " << n;
            EXPECT_EQ(inkBesideMessageBox([&] { c.clickCaption("HELP"); }), "") << "help, question " << n;
        }
        EXPECT_EQ(inkBesideMessageBox([&] { c.clickCaption(answers[n].right); }), "") << "right answer, question " << n;
        if (n < visibilityQuestions) c.clickCaption("NEXT");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, VisibilityExerciseOnEverySize,
                         ::testing::Values(BoxesAt{{640, 480}, true}, BoxesAt{{800, 600}, true},
                                           BoxesAt{{640, 400}, true}, BoxesAt{{640, 350}, false},
                                           BoxesAt{{720, 348}, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.size.width) + "x" +
                                    std::to_string(info.param.size.height);
                         });
