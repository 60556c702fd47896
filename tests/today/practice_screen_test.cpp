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
#include "today/encoder.h"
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

// The report on the screen, on one line or broken over two.
bool reportShown(const Course& c, const std::string& report) {
    const std::vector<platform::DrawnText>& t = c.texts();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].text == report || (i + 1 < t.size() && t[i].text + t[i + 1].text == report)) return true;
    return false;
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
        // The question the number makes is the one on the screen.
        const Question q = makeQuestion(number, kind);
        switch (kind) {
            case QuestionKind::Right:
                for (const Report& r : q.choices()) EXPECT_TRUE(reportShown(c, r.text())) << r.text();
                break;
            case QuestionKind::Mistake:
                for (const Group& g : q.distractors[0].report.groups) EXPECT_TRUE(c.hasArea(g.text)) << g.text;
                break;
            case QuestionKind::Clouds:
                for (const CloudLayer& l : q.scene) EXPECT_TRUE(c.hasArea(l.area.caption)) << l.area.caption;
                break;
        }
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
        // The message boxes of the clouds' selection rules.
        c.clickCaption("PREVIOUS MENU");
        student.chooseNumber(cloudsQuestionWithLayers(3));
        c.clickCaption(practiceEntry(QuestionKind::Clouds));
        student.tryCloudsSelectionRules();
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

TEST(PracticeScreens, TheMenuOffersTheKindsPinkUntilTriedAndLeavesByPreviousMenu) {
    Course c(practice());
    for (QuestionKind kind : kinds) EXPECT_EQ(c.area(practiceEntry(kind))->state, Pink);
    EXPECT_EQ(c.area(practiceInTurnEntry)->state, Pink);
    EXPECT_FALSE(c.hasArea("HELP"));
    c.clickCaption(practiceEntry(QuestionKind::Clouds));
    EXPECT_EQ(titledQuestion(c.title())->kind, QuestionKind::Clouds);
    EXPECT_FALSE(c.hasArea("BACK"));
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.area(practiceEntry(QuestionKind::Clouds))->state, Grey);
    EXPECT_EQ(c.area(practiceEntry(QuestionKind::Right))->state, Pink);
    c.clickCaption("PREVIOUS MENU");
    EXPECT_TRUE(c.returned());
}

// The number shown gives the same question again, chosen on the menu or
// reached by BACK, and NEXT goes on to the numbers after it.
TEST(PracticeScreens, TheSameNumberGivesTheSameQuestion) {
    Course c(practice());
    PracticeStudent student(c);
    student.chooseNumber(4711);
    EXPECT_TRUE(c.textShown("The next question is n° 4711.  "));
    c.clickCaption(practiceEntry(QuestionKind::Right));
    EXPECT_EQ(c.title(), "Practice : The right report n° 4711");
    const Question q = makeQuestion(4711, QuestionKind::Right);
    for (const Report& r : q.choices()) EXPECT_TRUE(reportShown(c, r.text())) << r.text();
    const std::vector<platform::DrawnText> first = c.texts();
    student.next();
    EXPECT_EQ(c.title(), "Practice : The right report n° 4712");
    student.next();
    EXPECT_EQ(c.title(), "Practice : The right report n° 4713");
    student.back();
    student.back();
    EXPECT_EQ(c.title(), "Practice : The right report n° 4711");
    EXPECT_FALSE(c.hasArea("BACK"));
    const auto textsOf = [](const std::vector<platform::DrawnText>& texts) {
        std::vector<std::string> s;
        for (const platform::DrawnText& t : texts) s.push_back(t.text);
        return s;
    };
    EXPECT_EQ(textsOf(c.texts()), textsOf(first));
    // The menu goes on after the last number shown; chosen again, 4711 is the same.
    c.clickCaption("PREVIOUS MENU");
    EXPECT_TRUE(c.textShown("The next question is n° 4714.  "));
    student.chooseNumber(4711);
    c.clickCaption(practiceEntry(QuestionKind::Right));
    EXPECT_EQ(textsOf(c.texts()), textsOf(first));
}

TEST(PracticeScreens, TheNumberPopUpTakesFiguresClearAndNoLeadingZero) {
    Course c(practice());
    c.clickCaption("OTHER NUMBER");
    for (const char* figure : {"0", "4", "2", "clear", "0", "9", "1"}) c.clickCaption(figure);
    EXPECT_TRUE(c.textShown("91"));
    c.clickCaption("Back");
    EXPECT_TRUE(c.textShown("The next question is n° 91.  "));
    // Ten figures make a number of nine; Back with none keeps the number.
    c.clickCaption("OTHER NUMBER");
    for (int i = 0; i < 10; ++i) c.clickCaption("7");
    c.clickCaption("Back");
    EXPECT_TRUE(c.textShown("The next question is n° 777777777.  "));
    c.clickCaption("OTHER NUMBER");
    c.clickCaption("Back");
    EXPECT_TRUE(c.textShown("The next question is n° 777777777.  "));
    EXPECT_EQ(c.area("OTHER NUMBER")->state, Grey);
}

TEST(PracticeScreens, InTurnTheNumbersDecideTheKinds) {
    Course c(practice());
    PracticeStudent student(c);
    student.chooseNumber(30);
    c.clickCaption(practiceInTurnEntry);
    for (std::uint64_t n = 30; n < 36; ++n) {
        const std::optional<TitledQuestion> t = titledQuestion(c.title());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->number, n);
        EXPECT_EQ(t->kind, static_cast<QuestionKind>(n % 3));
        student.next();
    }
}

// An answer given after HELP has shown it is recorded as helped; a clouds
// question's HELP shows today's groups and closes the question.
TEST(PracticeScreens, HelpShowsTheAnswerAndTheRecordSaysSo) {
    Course c(watchingThePointer([] {
        initPractice();
        runPractice();
    }));
    PracticeStudent student(c);
    student.chooseNumber(500);
    c.clickCaption(practiceEntry(QuestionKind::Mistake));
    const Question q = student.question();
    student.answerWrong();
    EXPECT_TRUE(pointerLeftOn(helpButton));
    student.askHelp();
    EXPECT_TRUE(pointerLeftOn(*c.area(q.distractors[0].report.groups[q.wrongGroup].text)));
    student.answerRight();
    ASSERT_EQ(practiceAnswers().size(), 2u);
    EXPECT_FALSE(practiceAnswers()[0].helped);
    EXPECT_TRUE(practiceAnswers()[1].helped);
    EXPECT_TRUE(practiceAnswers()[1].correct);
    EXPECT_TRUE(c.textShown(solveMistake(q).instead));

    c.clickCaption("PREVIOUS MENU");
    c.clickCaption(practiceEntry(QuestionKind::Clouds));
    const Question clouds = student.question();
    student.answerWrong();
    student.askHelp();
    EXPECT_TRUE(c.textShown(expectedCloudGroups(clouds)));
    EXPECT_FALSE(c.hasArea("end"));
    EXPECT_FALSE(c.hasArea(clouds.scene[0].area.caption));
    EXPECT_EQ(c.area("NEXT")->state, Pink);
    EXPECT_EQ(practiceAnswers().size(), 3u);
}

TEST(PracticeScreens, CloudLayersAreClickedFromTheLowestAndNscAlone) {
    Course c(practice());
    PracticeStudent student(c);
    student.chooseNumber(cloudsQuestionWithLayers(3));
    c.clickCaption(practiceEntry(QuestionKind::Clouds));
    const Question q = student.question();
    const auto label = [&](int i) { return q.scene[i].area.caption; };
    c.clickCaption(label(1));
    EXPECT_EQ(c.area(label(1))->state, Grey);
    c.clickCaption("NSC");  // not with a layer
    EXPECT_EQ(c.area("NSC")->state, Pink);
    c.clickCaption(label(0));  // lower than one selected: the selection starts again
    EXPECT_EQ(c.area(label(1))->state, Pink);
    EXPECT_EQ(c.area(label(0))->state, Pink);
    EXPECT_EQ(tonesOf(c, wrongTone), 0);
    c.clickCaption("NSC");
    EXPECT_EQ(c.area("NSC")->state, Grey);
    c.clickCaption(label(0));  // not with NSC
    EXPECT_EQ(c.area(label(0))->state, Pink);
    c.clickCaption("end");
    ASSERT_EQ(practiceAnswers().size(), 1u);
    EXPECT_EQ(practiceAnswers()[0].response, "NSC");
    EXPECT_EQ(practiceAnswers()[0].correctResponse, expectedCloudGroups(q));

    // Every refusal says why, and none is an answer.
    c.clickCaption("PREVIOUS MENU");
    student.chooseNumber(cloudsQuestionWithLayers(3, q.number + 1));
    c.clickCaption(practiceEntry(QuestionKind::Clouds));
    student.tryCloudsSelectionRules();
    for (const char* message : {"Layer already selected!", "NSC is given alone: no layer goes with it.",
                                "Click layers from lower to higher level.", "NSC already selected!"})
        EXPECT_TRUE(c.textShown(message)) << message;
    EXPECT_EQ(c.area("NSC")->state, Grey);
    EXPECT_EQ(practiceAnswers().size(), 1u);
}
