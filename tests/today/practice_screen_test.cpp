// The practice screens as a student meets them: the menu, the three kinds of
// question answered by caption, right and wrong first, the numbers, BACK and
// NEXT, HELP, and what each answer leaves in the record; and the layout
// checker on a scripted student's thirty questions of each kind at every
// screen size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/exercise_checks.h"
#include "support/layout_check.h"
#include "support/practice_student.h"
#include "support/scenario.h"
#include "today/practice_answers.h"
#include "today/practice_screen.h"
#include "ui/frame.h"

using namespace today;

namespace {

CourseOptions practice(int width = 640, int height = 480) {
    return Course::screen(
        [] {
            initPractice();
            runPractice();
        },
        width, height);
}

constexpr QuestionKind kinds[] = {QuestionKind::Right, QuestionKind::Mistake, QuestionKind::Clouds};

// Some text on the screen in this colour begins with start.
bool shownIn(const Course& c, int colour, const std::string& start) {
    return std::any_of(c.texts().begin(), c.texts().end(), [&](const platform::DrawnText& t) {
        return t.colour == colour && t.text.rfind(start, 0) == 0;
    });
}

// thirty questions of one kind from the menu, every third answered wrong
// first, and back to the menu; checks each answer as a student sees it.
void answerThirty(Course& c, QuestionKind kind) {
    PracticeStudent student(c);
    c.clickCaption(practiceEntry(kind));
    std::uint64_t number = 0;
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(c.title());
        const std::optional<TitledQuestion> t = titledQuestion(c.title());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->kind, kind);
        if (i > 0) {
            EXPECT_EQ(t->number, number + 1);
        }
        number = t->number;
        EXPECT_FALSE(c.hasArea("HELP"));
        const std::size_t recorded = practiceAnswers().size();
        if (i % 3 == 0) {
            const int wrongTones = tonesOf(c, wrongTone);
            const std::string explanation = student.answerWrong();
            EXPECT_EQ(tonesOf(c, wrongTone), wrongTones + 1);
            // Its first line, at least, as the rule for that group gives it.
            EXPECT_TRUE(shownIn(c, platform::LightRed, explanation.substr(0, 24))) << explanation;
            EXPECT_EQ(c.area("HELP")->state, Pink);
            ASSERT_EQ(practiceAnswers().size(), recorded + 1);
            EXPECT_FALSE(practiceAnswers().back().correct);
        }
        const int rightTones = tonesOf(c, rightTone);
        student.answerRight();
        EXPECT_EQ(tonesOf(c, rightTone), rightTones + 1);
        EXPECT_EQ(c.area("NEXT")->state, Pink);
        EXPECT_EQ(c.status(), "Click NEXT");
        const PracticeAnswer& a = practiceAnswers().back();
        EXPECT_TRUE(a.correct);
        EXPECT_EQ(a.id, practiceQuestionId(kind, number));
        EXPECT_EQ(a.response, a.correctResponse);
        if (i < 29) student.next();
    }
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR today : Practice");
}

struct ScreenSize {
    int width, height;
};
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }
std::string sizeName(const testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class PracticeStudentAt : public testing::TestWithParam<ScreenSize> {};

}  // namespace

TEST_P(PracticeStudentAt, AnswersThirtyOfEachKindByCaption) {
    Course c(practice(GetParam().width, GetParam().height));
    EXPECT_EQ(c.title(), "METAR today : Practice");
    for (QuestionKind kind : kinds) answerThirty(c, kind);
    EXPECT_EQ(practiceAnswers().size(), 3u * (30 + 10));
}

INSTANTIATE_TEST_SUITE_P(Practice, PracticeStudentAt, testing::Values(ScreenSize{640, 480}, ScreenSize{640, 350}),
                         sizeName);

class PracticeLayoutAt : public testing::TestWithParam<ScreenSize> {};

// The scripted student's questions, checked at every wait and every screen a
// pause holds, on every screen size.
TEST_P(PracticeLayoutAt, NoFindingOnThirtyQuestionsOfEachKind) {
    LayoutChecker checker;
    int waits = 0;
    CourseOptions options = practice(GetParam().width, GetParam().height);
    options.onWait = [&] { checker.check("wait " + std::to_string(++waits)); };
    options.onSleep = [&](int ms) {
        if (ms >= 1000) checker.check("pause of " + std::to_string(ms) + " ms after wait " + std::to_string(waits));
    };
    {
        Course c(options);
        PracticeStudent student(c);
        student.chooseNumber(4711);
        for (QuestionKind kind : kinds) answerThirty(c, kind);
        c.clickCaption(practiceInTurnEntry);
        for (int i = 0; i < 3; ++i) {
            student.answerWrong();
            student.askHelp();
            student.next();
        }
    }
    std::string lines;
    for (const LayoutFinding& f : checker.findings()) lines += "\n  " + describe(f, GetParam().width, GetParam().height);
    EXPECT_TRUE(checker.findings().empty()) << checker.findings().size() << " findings:" << lines;
}

INSTANTIATE_TEST_SUITE_P(Practice, PracticeLayoutAt,
                         testing::Values(ScreenSize{640, 480}, ScreenSize{800, 600}, ScreenSize{1024, 768},
                                         ScreenSize{640, 400}, ScreenSize{640, 350}, ScreenSize{720, 348},
                                         ScreenSize{720, 350}),
                         sizeName);
