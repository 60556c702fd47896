/*
 * Plays the clouds exercise by clicking captions on a headless screen and checks the titles, area
 * states, tones, texts and pixels that follow. Most tests share a fixture that starts the exercise
 * alone and stops on question 1; others enter it from the exercises menu or the lesson, and one
 * draws the question layers with no course running. What was drawn is read from the text log,
 * while what is still visible is read from pixels, because a text can be wiped from the screen
 * after it was logged. Layers have to be clicked from low to high, and "end" submits the answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless_device.h"

#include "exercises/clouds_exercise.h"
#include "exercises/exercises_menu.h"
#include "support/exercise_checks.h"
#include "support/headless_fixture.h"
#include "support/scenario.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

// Matched as a whole string by shownSince, so the trailing blank counts.
constexpr const char* reportedText = "The cloud group shall be reported: ";

// The answer line as drawn since the screen was last cleared: the groups
// placed on row 23, in order.
std::string answerLine(const Course& c, std::size_t fromText = 0) {
    std::string line;
    const auto& log = c.texts();
    for (std::size_t i = fromText; i < log.size(); ++i) {
        const DrawnText& t = log[i];
        // Font, colour and row together pick out the answer line. The groups that HELP shows are
        // LightRed, so they are not taken for an answer. Two groups drawn apart, SCT030 then
        // SCT090, come back as "SCT030 SCT090".
        if (t.font == TriplexFont && t.colour == Yellow && t.y == zoneY(23, 25)) line += (line.empty() ? "" : " ") + t.text;
    }
    return line;
}

// Whether the start of the answer line is on the screen: any ink in the
// first letters' cell on row 23.
bool answerLineShown(const Course& c) {
    // Looks at pixels, not the log, to tell whether the line has been wiped. The cell is three
    // units wide and nine rows high, 15 by 9 pixels at 640x480 where the unit is 5, and a single
    // pixel that is not Black is enough.
    const int y = zoneY(23, 25);
    for (int x = metrics.margin; x < metrics.margin + 3 * metrics.unit; ++x)
        for (int dy = -4; dy <= 4; ++dy)
            if (c.pixel(x, y + dy) != Black) return true;
    return false;
}

// Take fromText from c.texts().size() just before the action under test, so that an equal text
// drawn earlier cannot satisfy the check. The index only holds while the same log goes on; do not
// carry it over to another question.
bool shownSince(const Course& c, std::size_t fromText, const std::string& text, int colour) {
    const auto& log = c.texts();
    for (std::size_t i = fromText; i < log.size(); ++i)
        if (log[i].text == text && log[i].colour == colour) return true;
    return false;
}

// The labels to click for the right answer of each question: the lowest
// layer, the next with 3 oktas or more, the next with 5 or more, and every
// CB or TCU.
const std::vector<std::string> rightLayers[cloudsQuestions + 1] = {
    {},
    {"1 Cu 700 m"},
    {"2 Sc 900 m", "3 Ac 2700 m"},
    {"2 St 100 m", "4 Sc 1200 m", "7 Ac 3200 m"},
    {"1 St 100 m", "4 Sc 1500 m"},
    {"2 St 120 m"},
    {"3 Sc 1200 m", "3 Ac 2700 m"},
    {"1 Cu 800 m", "5 Ac 3500 m", "5 Ci 7000 m"},
    {"1 St 80 m", "4 Ac 2500 m", "5 Cc 6500 m"},
    {"2 Cb 600 m", "3 Ac 3600 m"},
    {"1 St 300 m", "2 Cb 1100 m", "3 Ac 3300 m", "5 Ci 7000 m"},
    {"1 St 250 m", "3 TCu 900 m"},
};
// Indexed by question number, so entry 0 is an empty filler, as in rightLayers. Each text is what
// the labels of rightLayers give in click order. For question 3, 100 m gives 003, 1200 m gives
// 040, and 3200 m gives 106, which drops to the ten below, 100; 7 oktas make that last group BKN.
const char* const expectedGroups[cloudsQuestions + 1] = {
    "",
    "SCT023",
    "SCT030 SCT090",
    "SCT003 SCT040 BKN100",
    "SCT003 SCT050",
    "SCT004",
    "SCT040 SCT090",
    "SCT026 BKN110 BKN230",
    "SCT002 SCT083 BKN210",
    "SCT020CB SCT120",
    "SCT010 SCT036CB SCT110 BKN230",
    "SCT008 SCT030TCU",
};

// The exercise on its own, on question 1.
struct CloudsExercise : ::testing::Test {
    // Built anew for each test, so a selection made in one test never reaches the next. If an
    // assertion in SetUp fails, the test body is not run.
    Course c{Course::screen(runCloudsExercise)};
    void SetUp() override {
        ASSERT_EQ(c.title(), " CLOUDS ");
        c.clickCaption("NEXT");
        ASSERT_EQ(c.title(), "CLOUDS : question n° 1");
    }
    // Counts from question 1: it clicks NEXT n - 1 times, so calling it from a later question
    // overshoots. Its assertion leaves only this helper, and the calling test goes on.
    void goTo(int n) {
        for (int q = 1; q < n; ++q) c.clickCaption("NEXT");
        ASSERT_EQ(c.title(), "CLOUDS : question n° " + std::to_string(n));
    }
    // Clicks in the order given, which must run from the lowest layer to the highest, or the
    // exercise refuses the click.
    void select(const std::vector<std::string>& labels) {
        for (const std::string& label : labels) c.clickCaption(label);
    }
    // A label that cannot be clicked reads as Hidden, so a comparison with Pink or Grey fails
    // cleanly instead of reading an empty optional.
    AreaState layerState(const std::string& label) const {
        auto a = c.area(label);
        return a ? a->state : Hidden;
    }
};

}  // namespace

TEST(CloudsExerciseIntroduction, PlaysTheExampleAndLeavesThePointerOnNext) {
    // The first check sits inside the lambda because the entry has to be read once the course is
    // up but before the exercise starts and turns it Grey.
    Course c(Course::screen([] {
        EXPECT_EQ(cloudsExercise.entry->state, Hidden);
        runCloudsExercise();
    }));
    ASSERT_EQ(c.title(), " CLOUDS ");
    // Started is enough for the menu entry to stop being suggested.
    EXPECT_EQ(cloudsExercise.entry->state, Grey);
    EXPECT_EQ(c.status(), "Click NEXT");
    EXPECT_TRUE(c.textShown(" Click the cloud layers which have to be reported"));
    EXPECT_TRUE(c.textShown("EXAMPLE:"));
    EXPECT_TRUE(c.textShown("1 Cu 600 m"));
    EXPECT_TRUE(c.textShown("1 Ci 12000 m"));
    EXPECT_TRUE(c.textShown(reportedText));
    EXPECT_TRUE(c.textShown("SCT020"));
    // The example is only shown: its labels cannot be clicked.
    EXPECT_FALSE(c.hasArea("1 Cu 600 m"));
    EXPECT_EQ(c.area("NEXT")->state, Pink);
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, Grey);
    EXPECT_FALSE(c.hasArea("HELP"));
    EXPECT_FALSE(c.hasArea("BACK"));
    // The pointer rests in the middle of NEXT, so the student can go on without moving it.
    EXPECT_EQ(c.pointer().x, (nextButton.x1 + nextButton.x2) / 2);
    EXPECT_EQ(c.pointer().y, (nextButton.y1 + nextButton.y2) / 2);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_TRUE(c.returned());
}

TEST_F(CloudsExercise, RightAnswerClosesTheQuestionUntilItIsShownAgain) {
    EXPECT_EQ(c.status(), "Click a cloud layer or end.");
    EXPECT_FALSE(c.hasArea("HELP"));
    EXPECT_FALSE(c.hasArea("BACK"));
    EXPECT_EQ(c.area("end")->state, Pink);
    EXPECT_EQ(layerState("1 Cu 700 m"), Pink);
    // Copied while the label can still be clicked: once the question is closed c.area finds
    // nothing, yet the test needs the box for its corner pixel and for a later click.
    const auto cumulus = *c.area("1 Cu 700 m");

    c.clickCaption("1 Cu 700 m");
    EXPECT_EQ(layerState("1 Cu 700 m"), Grey);
    EXPECT_EQ(c.pixel(cumulus.x1, cumulus.y1), LightRed);  // framed as selected
    EXPECT_EQ(answerLine(c), "SCT023");
    EXPECT_TRUE(c.tones().empty());

    c.clickCaption("end");
    EXPECT_EQ(tonesOf(c, rightTone), 1);
    EXPECT_EQ(tonesOf(c, wrongTone), 0);
    EXPECT_TRUE(cloudsSolved[1]);
    EXPECT_EQ(cloudsExpectedAreas[1].state, Grey);
    EXPECT_EQ(c.status(), "Click NEXT");
    EXPECT_EQ(c.area("NEXT")->state, Pink);
    EXPECT_FALSE(c.hasArea("HELP"));
    // The answer line stays; " end " and the layers no longer react.
    EXPECT_TRUE(answerLineShown(c));
    EXPECT_FALSE(c.hasArea("end"));
    EXPECT_FALSE(c.hasArea("1 Cu 700 m"));
    EXPECT_FALSE(c.hasArea("1 Ac 3300 m"));
    // Clicks on the old places of a layer and of " end " must leave no trace: no new text, and no
    // tone beyond the one for the right answer.
    const std::size_t before = c.texts().size();
    c.click(cumulus);
    c.click(cloudsEndArea);
    EXPECT_EQ(c.texts().size(), before);
    EXPECT_EQ(c.tones().size(), 1u);

    // Shown again, the question is open and unanswered; it stays solved.
    c.clickCaption("NEXT");
    c.clickCaption("2 Sc 900 m");
    c.clickCaption("BACK");
    ASSERT_EQ(c.title(), "CLOUDS : question n° 1");
    EXPECT_EQ(layerState("1 Cu 700 m"), Pink);
    EXPECT_EQ(c.area("end")->state, Pink);
    EXPECT_TRUE(cloudsSolved[1]);
    c.clickCaption("NEXT");
    EXPECT_EQ(layerState("2 Sc 900 m"), Pink);  // the selection was left behind
    EXPECT_EQ(answerLine(c), "");
}

// One answer to submit: the labels to click in order, the line they must produce, and whether that
// line is the expected one. No layers and an empty line stand for clicking "end" at once.
struct Answer {
    int question;
    std::vector<std::string> layers;
    const char* line;
    bool right;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// Answer. It names the case readably in failure messages.
void PrintTo(const Answer& a, std::ostream* os) { *os << "question " << a.question << " \"" << a.line << "\""; }

// Adds the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class CloudsAnswer : public CloudsExercise, public ::testing::WithParamInterface<Answer> {};

TEST_P(CloudsAnswer, IsComparedWithTheExpectedGroups) {
    const Answer& k = GetParam();
    goTo(k.question);
    select(k.layers);
    EXPECT_EQ(answerLine(c), k.line);
    c.clickCaption("end");
    EXPECT_EQ(tonesOf(c, rightTone), k.right ? 1 : 0);
    EXPECT_EQ(tonesOf(c, wrongTone), k.right ? 0 : 1);
    EXPECT_EQ(cloudsSolved[k.question], k.right);
    if (!k.right) {
        // A wrong answer offers a retry; HELP is on offer behind it.
        EXPECT_TRUE(c.textShown("Do you wish to retry the exercise?"));
        // Read from the button itself while the retry prompt is up, then looked up on the screen
        // once the prompt has been declined.
        EXPECT_EQ(helpButton.state, Pink);
        c.clickCaption("no");
        EXPECT_EQ(c.area("HELP")->state, Pink);
    }
    // The last question has no NEXT, so the way out becomes the suggested button there. This holds
    // for right and wrong answers alike.
    const bool last = k.question == cloudsQuestions;
    EXPECT_EQ(c.status(), last ? "Click PREVIOUS MENU" : "Click NEXT");
    EXPECT_EQ(c.area("PREVIOUS MENU")->state, last ? Pink : Grey);
    EXPECT_EQ(c.hasArea("NEXT"), !last);
    // Submitting closes the layers whatever the result. With nothing selected this loop checks
    // nothing.
    for (const std::string& label : k.layers) EXPECT_FALSE(c.hasArea(label)) << label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloudsAnswer,
    ::testing::Values(Answer{4, {"1 St 100 m", "4 Sc 1500 m"}, "SCT003 SCT050", true},
                      // 4 oktas do not make a third group.
                      Answer{4, {"1 St 100 m", "4 Sc 1500 m", "4 Ac 3300 m"}, "SCT003 SCT050 SCT110", false},
                      // The towering cumulus is always reported; the 3 oktas above it are not.
                      Answer{11, {"1 St 250 m", "3 TCu 900 m"}, "SCT008 SCT030TCU", true},
                      Answer{11, {"1 St 250 m", "3 TCu 900 m", "3 Sc 1200 m"}, "SCT008 SCT030TCU SCT040", false},
                      Answer{11, {"1 St 250 m"}, "SCT008", false},
                      Answer{1, {}, "", false}),
    [](const ::testing::TestParamInfo<Answer>& info) {
        // Test names must be unique and hold only letters, digits and underscores. The index
        // separates the two wrong answers to question 11, which become Question11Wrong3 and
        // Question11Wrong4.
        return "Question" + std::to_string(info.param.question) + (info.param.right ? "Right" : "Wrong") +
               std::to_string(info.index);
    });

TEST_F(CloudsExercise, WrongAnswersAreNeitherCountedNorLimited) {
    for (int i = 1; i <= 3; ++i) {
        c.clickCaption("1 Ac 3300 m");
        c.clickCaption("end");
        // The count of wrong tones grows with each round, so the third round expects 3 and the
        // exercise must still offer a retry.
        EXPECT_EQ(tonesOf(c, wrongTone), i);
        EXPECT_EQ(c.area("end")->state, Grey);
        c.clickCaption("yes");
        // The retry clears the selection and the answer line.
        EXPECT_EQ(layerState("1 Ac 3300 m"), Pink);
        EXPECT_EQ(layerState("1 Cu 700 m"), Pink);
        EXPECT_FALSE(answerLineShown(c));
        EXPECT_TRUE(c.hasArea("end"));
        EXPECT_EQ(c.area("HELP")->state, Pink);
        EXPECT_FALSE(cloudsSolved[1]);
    }
    // Leaves out the texts of the three wrong rounds. Each drew SCT110, which would otherwise be
    // joined in front of SCT023 if still in the log.
    const std::size_t before = c.texts().size();
    c.clickCaption("1 Cu 700 m");
    EXPECT_EQ(answerLine(c, before), "SCT023");
    c.clickCaption("end");
    EXPECT_EQ(tonesOf(c, rightTone), 1);
    EXPECT_TRUE(cloudsSolved[1]);
    EXPECT_FALSE(c.hasArea("HELP"));
}

TEST_F(CloudsExercise, HelpShowsTheRuleUntilARetryIsDeclinedThenTheExpectedGroups) {
    // An empty answer counts as wrong, and it is the wrong answer that puts HELP on offer at all.
    c.clickCaption("end");  // nothing selected
    EXPECT_EQ(tonesOf(c, wrongTone), 1);
    c.clickCaption("yes");
    c.clickCaption("1 Ac 3300 m");
    c.clickCaption("HELP");
    EXPECT_EQ(c.title(), "The rule 1-3-5");
    c.clickCaption("BACK");
    // The question comes back with its selection; HELP has been seen.
    ASSERT_EQ(c.title(), "CLOUDS : question n° 1");
    EXPECT_EQ(c.area("HELP")->state, Grey);
    EXPECT_EQ(layerState("1 Ac 3300 m"), Grey);
    EXPECT_EQ(answerLine(c), "SCT110");
    EXPECT_EQ(c.status(), "Click a cloud layer or end.");

    c.clickCaption("end");
    EXPECT_EQ(tonesOf(c, wrongTone), 2);
    // HELP was Grey after its first use; a new wrong answer makes it suggested again.
    EXPECT_EQ(helpButton.state, Pink);
    c.clickCaption("no");
    EXPECT_FALSE(c.hasArea("1 Ac 3300 m"));
    EXPECT_FALSE(answerLineShown(c));  // answer line gone
    // Taken before the click because the same group could have been logged earlier; only what HELP
    // draws now should count.
    const std::size_t before = c.texts().size();
    c.clickCaption("HELP");
    EXPECT_EQ(c.title(), "CLOUDS : question n° 1");
    EXPECT_TRUE(shownSince(c, before, reportedText, LightRed));
    EXPECT_TRUE(shownSince(c, before, "SCT023", LightRed));
    ASSERT_TRUE(c.hasArea("SCT023"));
    // The expected group is looked up as an area, which also proves where it is placed: three
    // indents from the left.
    EXPECT_EQ(c.area("SCT023")->x1, 3 * metrics.indent);
    EXPECT_FALSE(c.hasArea("HELP"));
    EXPECT_FALSE(cloudsSolved[1]);
    EXPECT_EQ(c.status(), "Click NEXT");
}

TEST_F(CloudsExercise, SelectionsAreRefusedOutOfOrderTwiceOrPastFour) {
    // Twice the same layer.
    c.clickCaption("1 Cu 700 m");
    // The second click is refused without a second group, so the line stays SCT023 and not "SCT023
    // SCT023".
    c.clickCaption("1 Cu 700 m");
    EXPECT_TRUE(c.textShown("Layer already selected!"));
    EXPECT_EQ(answerLine(c), "SCT023");

    // A lower layer after a higher one: yes clears the whole selection, no keeps it.
    goTo(3);
    // "yes" has to come first: it empties the selection, so the second round can click 4 Sc again.
    // After "no" that layer stays selected, and another click would be refused as a repeat.
    for (const char* retry : {"yes", "no"}) {
        SCOPED_TRACE(retry);
        const std::size_t before = c.texts().size();
        c.clickCaption("4 Sc 1200 m");
        c.clickCaption("2 St 100 m");
        EXPECT_TRUE(shownSince(c, before, "Click layers from lower to higher level.", Yellow));
        EXPECT_TRUE(shownSince(c, before, "Do you wish to retry the exercise?", Yellow));
        c.clickCaption(retry);
        const bool kept = std::string(retry) == "no";
        EXPECT_EQ(layerState("4 Sc 1200 m"), kept ? Grey : Pink);
        EXPECT_EQ(layerState("2 St 100 m"), Pink);
        EXPECT_EQ(answerLineShown(c), kept);
    }

    // A fifth layer, above or in between, is refused.
    for (int q = 3; q < 8; ++q) c.clickCaption("NEXT");
    ASSERT_EQ(c.title(), "CLOUDS : question n° 8");
    // Four layers are the limit, and they are accepted although they are not the right answer;
    // right or wrong is decided only at "end". Their heights of 80, 330, 1200 and 2500 m give 002,
    // 011, 040 and 083.
    select({"1 St 80 m", "1 Cu 330 m", "2 Sc 1200 m", "4 Ac 2500 m"});
    for (const char* label : {"4 As 4000 m", "2 Ci 7500 m"}) {
        SCOPED_TRACE(label);
        const std::size_t before = c.texts().size();
        c.clickCaption(label);
        EXPECT_TRUE(shownSince(c, before, "Too many cloud layers selected !", Yellow));
        // Unlike a click out of order, one layer too many gets only the message, with no retry
        // prompt, and the four selected layers stay.
        EXPECT_FALSE(shownSince(c, before, "Do you wish to retry the exercise?", Yellow));
        EXPECT_EQ(layerState(label), Pink);
    }
    EXPECT_EQ(answerLine(c), "SCT002 SCT011 SCT040 SCT083");
    EXPECT_TRUE(c.tones().empty());
}

// In every question, at every screen size, the symbols of one layer keep
// apart from those of every other: a row of cirrus never runs into an anvil,
// nor a tower into its neighbours' clouds. Drawn White on White, such a merge
// leaves no edge to see.
TEST(CloudsExerciseScenes, NoLayerDrawingMeetsAnother) {
    struct Size {
        int width, height;
    };
    for (const Size z : {Size{640, 480}, Size{800, 600}, Size{1024, 768}, Size{640, 400}, Size{640, 350},
                         Size{720, 348}, Size{720, 350}}) {
        HeadlessScreen s(z.width, z.height);
        // No course runs here, so the exercise's data is set up by hand, after the screen exists
        // and again for each size.
        cloudsExercise.init();
        for (int n = 1; n <= cloudsQuestions; ++n) {
            SCOPED_TRACE(testing::Message() << z.width << "x" << z.height << " question " << n);
            // Each layer alone on an empty sky: where its symbols are.
            std::vector<std::vector<std::uint8_t>> symbols;
            std::vector<std::string> labels;
            for (const CloudLayer& layer : cloudsQuestionLayers(n)) {
                setbkcolor(LightBlue);
                cleardevice();
                // Drawing writes the label's box back into the layer, so a copy is drawn and the
                // question's own layer stays as it was.
                CloudLayer alone = layer;
                drawCloudLayer(alone, false);
                // One flag per pixel, row after row, so pixel (x, y) is at y * width + x. White
                // and LightGray are the two colours symbols are drawn in, and neither is the
                // sky's.
                std::vector<std::uint8_t> mask(screen.pixels.size());
                for (std::size_t i = 0; i < mask.size(); ++i)
                    mask[i] = screen.pixels[i] == White || screen.pixels[i] == LightGray;
                symbols.push_back(std::move(mask));
                labels.push_back(layer.area.caption);
            }
            setbkcolor(Black);
            // Each pair is compared once, with b always after a.
            for (std::size_t a = 0; a < symbols.size(); ++a)
                for (std::size_t b = a + 1; b < symbols.size(); ++b) {
                    // Stays -1 while no meeting is found. A hit is at least 1, since the scan
                    // starts there, so the sign alone tells the result and also ends both scan
                    // loops.
                    int meetX = -1, meetY = -1;
                    // The outermost rows and columns are left out as centres, so that looking one
                    // pixel to each side never leaves the mask.
                    for (int y = 1; y + 1 < z.height && meetX < 0; ++y)
                        for (int x = 1; x + 1 < z.width && meetX < 0; ++x) {
                            if (!symbols[a][static_cast<std::size_t>(y * z.width + x)]) continue;
                            // Touching counts as meeting, even at a corner: a pixel of one layer
                            // at (10, 10) and one of the other at (11, 11) fail the test.
                            for (int dy = -1; dy <= 1; ++dy)
                                for (int dx = -1; dx <= 1; ++dx)
                                    if (symbols[b][static_cast<std::size_t>((y + dy) * z.width + x + dx)]) meetX = x, meetY = y;
                        }
                    EXPECT_LT(meetX, 0) << labels[a] << " meets " << labels[b] << " at (" << meetX << ", " << meetY << ")";
                }
        }
    }
}

TEST(CloudsExerciseTitle, NarrowScreensGetTheShortTitle) {
    struct Case {
        int width;
        int question;
        const char* title;
    };
    // Measured in the default font, 8 pixels a character.
    for (Case k : {Case{201, 1, "CLOUDS : question n° 1"}, Case{200, 1, " Question n°1"},
                   Case{211, 10, "CLOUDS : question n° 10"}, Case{210, 10, " Question n°10"}}) {
        SCOPED_TRACE(k.width);
        Course c(Course::screen(runCloudsExercise, k.width, 480));
        c.clickCaption("NEXT");
        for (int q = 1; q < k.question; ++q) c.clickCaption("NEXT");
        EXPECT_EQ(c.title(), k.title);
    }
}

TEST(CloudsExerciseFromTheLesson, ShowsBackToCourseAndReturnsToTheExamples) {
    // Starts the whole course rather than the exercise alone, because the button under test
    // depends on how the exercise was entered.
    Course c;
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("clouds");
    for (int i = 0; i < 3; ++i) c.clickCaption("NEXT");
    c.clickCaption("EXERCISE");
    ASSERT_EQ(c.title(), " CLOUDS ");
    EXPECT_EQ(c.area("BACK TO COURSE")->state, Grey);
    EXPECT_FALSE(c.hasArea("PREVIOUS MENU"));
    c.clickCaption("NEXT");
    EXPECT_EQ(c.area("BACK TO COURSE")->state, Grey);
    // Passes the first ten questions unanswered. Only the last is solved, so BACK TO COURSE turns
    // Pink for finishing that question and not for a full score.
    for (int q = 1; q < cloudsQuestions; ++q) c.clickCaption("NEXT");
    for (const std::string& label : rightLayers[cloudsQuestions]) c.clickCaption(label);
    c.clickCaption("end");
    EXPECT_EQ(c.status(), "Click BACK TO COURSE");
    EXPECT_EQ(c.area("BACK TO COURSE")->state, Pink);
    c.clickCaption("BACK TO COURSE");
    EXPECT_EQ(c.title(), "Detailed study : Clouds");
    EXPECT_FALSE(enteredFromCourse);
    // Started, the exercise is no longer suggested.
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
    EXPECT_EQ(c.area("EXERCISE")->state, Grey);
}

TEST(CloudsExerciseMenu, EntryTurnsGreyWhenAllElevenAreSolved) {
    Course c(Course::screen(runExercisesMenu));
    ASSERT_EQ(c.area("CLOUDS")->state, Pink);
    c.clickCaption("CLOUDS");
    // Starting the exercise greys the entry at once, but that lasts only until the menu is drawn
    // again with questions still unsolved.
    EXPECT_EQ(cloudsExercise.entry->state, Grey);
    c.clickCaption("PREVIOUS MENU");
    // Drawn again, the menu goes by the solved flags.
    EXPECT_EQ(c.area("CLOUDS")->state, Pink);

    c.clickCaption("CLOUDS");
    c.clickCaption("NEXT");
    for (int n = 1; n <= cloudsQuestions; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(c.title(), "CLOUDS : question n° " + std::to_string(n));
        for (const std::string& label : rightLayers[n]) c.clickCaption(label);
        // Reads the whole log with no starting index, which works because the log starts over with
        // each question. The tones do not: their count runs on, so after question n it is n.
        EXPECT_EQ(answerLine(c), expectedGroups[n]);
        EXPECT_EQ(cloudsExpectedAreas[n].caption, expectedGroups[n]);
        c.clickCaption("end");
        EXPECT_EQ(tonesOf(c, rightTone), n);
        EXPECT_TRUE(cloudsSolved[n]);
        if (n < cloudsQuestions) c.clickCaption("NEXT");
    }
    EXPECT_EQ(tonesOf(c, wrongTone), 0);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR : Exercises");
    EXPECT_EQ(c.area("CLOUDS")->state, Grey);
}
