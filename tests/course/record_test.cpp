// What a learning platform is told of a run: every answer with its question,
// result and help, and a state from which a later session resumes the run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/course.h"
#include "course/main_menu_areas.h"
#include "course/progress.h"
#include "course/registry.h"
#include "course/run_state.h"
#include "support/scenario.h"
#include "support/walk.h"
#include "symbolic/symbolic_form.h"
#include "ui/click_area.h"

namespace {

struct Recorder : CourseObserver {
    std::vector<RecordedAnswer> answers;
    std::vector<std::pair<std::string, std::string>> saves;
    void waiting(const std::string&, const CourseProgress&) override {}
    void ended() override {}
    void answered(const RecordedAnswer& a) override { answers.push_back(a); }
    void saved(const std::string& state, const std::string& location) override { saves.push_back({state, location}); }
};

struct Observed {
    Recorder r;
    Observed() { observeCourse(&r); }
    ~Observed() { observeCourse(nullptr); }
};

CourseOptions resumed(const std::string& state) {
    CourseOptions o;
    o.program = [state] { runCourse(state); };
    return o;
}

std::vector<AreaState> states() {
    std::vector<AreaState> s;
    for (const ClickArea* a : runLongAreas()) s.push_back(a->state);
    return s;
}

TEST(CourseRecord, EveryQuestionIsAnsweredRightAndHelpedAnswersSaySo) {
    Observed o;
    Course c;
    walkToCompletedMainMenu(c);
    std::map<std::string, std::vector<RecordedAnswer>> byQuestion;
    for (const RecordedAnswer& a : o.r.answers) byQuestion[a.question].push_back(a);
    for (const CourseQuestion& q : courseQuestions()) {
        SCOPED_TRACE(q.id());
        const auto it = byQuestion.find(q.id());
        ASSERT_NE(it, byQuestion.end());
        const RecordedAnswer& last = it->second.back();
        EXPECT_TRUE(last.right);
        EXPECT_FALSE(last.correct.empty());
        for (const RecordedAnswer& a : it->second) EXPECT_GE(a.latencyMs, 0);
        // A right answer with no help shown gives what the record calls correct.
        if (!last.helped && q.exercise->id != std::string("find-the-mistake")) {
            EXPECT_EQ(last.response, last.correct);
        }
    }
    // The walk answers the first right-METAR question wrong, asks for HELP and
    // then clicks where it points: that answer is helped, the wrong one not.
    const std::vector<RecordedAnswer>& first = byQuestion["right-metar-1"];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_FALSE(first[0].right);
    EXPECT_FALSE(first[0].helped);
    EXPECT_TRUE(first[1].right);
    EXPECT_TRUE(first[1].helped);
    EXPECT_EQ(first[1].type, RecordedAnswer::Type::Choice);
    // The second right-METAR question is answered right at once.
    ASSERT_EQ(byQuestion["right-metar-2"].size(), 1u);
    EXPECT_FALSE(byQuestion["right-metar-2"][0].helped);
    // The clouds exercise's answers are its groups.
    const RecordedAnswer& clouds = byQuestion["clouds-3"].back();
    EXPECT_EQ(clouds.type, RecordedAnswer::Type::FillIn);
    EXPECT_EQ(clouds.correct, (std::vector<std::string>{"SCT003", "SCT040", "BKN100"}));
}

// A later session starts from the stored state: the opening screens, then the
// main menu as it was left, pixel for pixel.
TEST(CourseRecord, AResumedRunComesBackToTheMainMenuAsItWasLeft) {
    std::string state;
    std::vector<AreaState> before;
    std::vector<std::uint8_t> menu;
    {
        Observed o;
        Course c;
        c.toMainMenu();
        c.clickCaption("GENERALITIES");
        c.clickCaption("PREVIOUS MENU");
        c.clickCaption("DETAILED STUDY");
        c.clickCaption("wind");
        c.clickCaption("PREVIOUS MENU");
        c.clickCaption("PREVIOUS MENU");
        ASSERT_FALSE(o.r.saves.empty());
        state = o.r.saves.back().first;
        EXPECT_EQ(o.r.saves.back().second, "DETAILED STUDY");
        EXPECT_EQ(state, courseState());
        EXPECT_LT(state.size(), 3000u);
        before = states();
        menu = platform::screen.pixels;
    }
    Course d(resumed(state));
    d.toMainMenu();
    EXPECT_EQ(states(), before);
    EXPECT_EQ(mainMenuAreas[GeneralitiesEntry].state, Grey);
    EXPECT_TRUE(platform::screen.pixels == menu);
    d.clickCaption("DETAILED STUDY");
    EXPECT_EQ(d.area("wind")->state, Grey);
    EXPECT_EQ(symbolicForm[WindFormula].counter, 1);  // the wind group stays revealed
    EXPECT_EQ(symbolicForm[VisibilityFormula].counter, 0);
}

TEST(CourseRecord, AStateOfAnotherBuildOrDamagedStartsAfresh) {
    std::string state;
    {
        Course c;
        walkToCompletedMainMenu(c);
        state = courseState();
    }
    std::string otherAreas = state;
    otherAreas[otherAreas.find('|') + 1] ^= 1;  // another build's fingerprint
    for (const std::string& bad : {std::string("garbage"), state.substr(0, state.size() / 2), otherAreas,
                                   state + "|1"}) {
        SCOPED_TRACE(bad.substr(0, 40));
        Course d(resumed(bad));
        d.toMainMenu();
        for (const ClickArea& a : mainMenuAreas) EXPECT_EQ(a.state, Pink) << a.caption;
        for (const CourseQuestion& q : courseQuestions()) EXPECT_FALSE(q.solved()) << q.id();
    }
    Course e(resumed(state));
    e.toMainMenu();
    for (const ClickArea& a : mainMenuAreas) EXPECT_EQ(a.state, Grey) << a.caption;
    for (const CourseQuestion& q : courseQuestions()) EXPECT_TRUE(q.solved()) << q.id();
    EXPECT_EQ(e.area("QUIT")->state, Pink);
}

}  // namespace
