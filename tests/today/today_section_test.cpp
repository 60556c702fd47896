// The METAR today section as a student meets it: METAR TODAY on the main
// menu, its menu, the topics' pages and the short check; none of it counts
// toward the course's progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "course/main_menu_areas.h"
#include "course/progress.h"
#include "course/registry.h"
#include "platform/graphics.h"
#include "support/exercise_checks.h"
#include "support/scenario.h"
#include "today/check_questions.h"
#include "today/check_screen.h"
#include "today/decoder.h"
#include "today/mistakes.h"
#include "today/today_menu.h"
#include "today/topics.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

// A failed title check is fatal where the next clicks depend on being on that screen. Coming back
// from an entry must show this title again, which proves that PREVIOUS MENU led here and not to
// the main menu.
constexpr const char* menuTitle = "METAR today : Menu";

// The first text drawn with exactly this content.
const DrawnText* drawn(const Course& c, const std::string& text) {
    for (const DrawnText& t : c.texts())
        if (t.text == text) return &t;
    return nullptr;
}

// The course at its main menu, then METAR TODAY.
struct TodayMenu : ::testing::Test {
    Course c;
    void SetUp() override {
        c.toMainMenu();
        c.clickCaption("METAR TODAY");
        // A fatal failure in SetUp keeps gtest from running the test body, so no test clicks on
        // the wrong screen.
        ASSERT_EQ(c.title(), menuTitle);
    }
};

}  // namespace

TEST(MetarToday, TheMainMenuOffersItInAColourOfItsOwnAndTheAdvisorySaysWhere) {
    Course c;
    // The walk goes click by click and not through toMainMenu, because the advisory checked on the
    // way comes before the main menu.
    c.clickCaption("");
    c.clickCaption("");
    c.clickCaption("NEXT");
    c.clickCaption("NEXT");
    ASSERT_EQ(c.title(), "METAR : Advisory");
    EXPECT_TRUE(c.textShown("The code has changed since: see how under"));
    EXPECT_TRUE(c.textShown(" METAR TODAY"));
    c.clickCaption("NEXT");
    ASSERT_EQ(c.title(), "METAR : Main Menu");
    const auto button = c.area("METAR TODAY");
    ASSERT_TRUE(button);
    // In NEXT's place, neither Pink nor Grey, on the navigation bar.
    EXPECT_EQ(rectOf(*button), rectOf(nextButton));
    EXPECT_EQ(c.pixel(button->x1 + 1, button->y1 + 1), Yellow);
    EXPECT_EQ(drawn(c, "METAR TODAY")->colour, Blue);
    // The two buttons share one rectangle, so NEXT has to be hidden while METAR TODAY stands
    // there, or a click would fall in both.
    EXPECT_EQ(nextButton.state, Hidden);
    // Other screens never show it.
    c.clickCaption("GENERALITIES");
    EXPECT_FALSE(c.hasArea("METAR TODAY"));
    EXPECT_EQ(metarTodayButton.state, Hidden);
}

TEST_F(TodayMenu, OneAreaPerEntryPinkUntilSeenAndNoneOfItCountsTowardTheCourse) {
    const std::span<const TodayTopic* const> entries = todayTopics();
    for (const TodayTopic* t : entries) {
        const auto a = c.area(t->caption);
        ASSERT_TRUE(a) << t->caption;
        EXPECT_EQ(a->state, Pink) << t->caption;
    }
    // This button's colours run the other way from the entries': an entry goes from Pink to Grey
    // once seen, while PREVIOUS MENU stays Grey until all is done and then turns Pink.
    EXPECT_EQ(previousButton.state, Grey);
    c.clickCaption("Wind");
    EXPECT_EQ(c.title(), "METAR today : Wind");
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), "METAR today : Wind (2)");
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), "METAR today : Wind");
    c.clickCaption("NEXT");
    c.clickCaption("PREVIOUS MENU");
    ASSERT_EQ(c.title(), menuTitle);
    // Only Wind was opened, so Wind alone may have changed; Clouds stands for the entries not
    // visited.
    EXPECT_EQ(c.area("Wind")->state, Grey);
    EXPECT_EQ(c.area("Clouds")->state, Pink);
    c.clickCaption("PREVIOUS MENU");
    ASSERT_EQ(c.title(), "METAR : Main Menu");
    // The course's progress and QUIT's rule are as before.
    for (const ClickArea& a : mainMenuAreas) EXPECT_EQ(a.state, Pink) << a.caption;
    EXPECT_EQ(quitButton.state, Grey);
    EXPECT_EQ(courseProgress(), (CourseProgress{false, 0, static_cast<int>(courseQuestions().size())}));
}

TEST_F(TodayMenu, PreviousMenuTurnsPinkOnceEveryEntryIsSeen) {
    for (const TodayTopic* t : todayTopics()) {
        // An entry with a run function opens a screen of its own instead of pages to walk with
        // NEXT. It is left unopened here, which is why the button is still Grey after the loop.
        if (t->run) continue;
        c.clickCaption(t->caption);
        while (c.hasArea("NEXT")) c.clickCaption("NEXT");
        c.clickCaption("PREVIOUS MENU");
    }
    EXPECT_EQ(previousButton.state, Grey) << "the check is not done";
    EXPECT_EQ(c.area("SHORT CHECK")->state, Pink);
}

TEST_F(TodayMenu, AChangedGroupIsFramedAndAnUnchangedOneIsNot) {
    c.clickCaption("Wind");
    // Course set 14, the page's first example: VRB14KT became 24014KT;
    // 180V300 stayed.
    for (const char* group : {"VRB14KT", "24014KT", "180V300"}) {
        const DrawnText* t = drawn(c, group);
        ASSERT_TRUE(t) << group;
        const bool framed = std::string(group) != "180V300";
        // The frame is looked for two pixels left of the text. Comparing the two booleans tests
        // both directions: Yellow must be there for a changed group and must not be there for
        // 180V300.
        EXPECT_EQ(c.pixel(t->x - 2, t->y) == Yellow, framed) << group;
        EXPECT_EQ(t->colour, LightGreen) << group;
    }
}

TEST(TodayCheck, AWrongReportIsExplainedByTheRuleItBreaksAndNoneOfItCountsTowardTheCourse) {
    Course c(Course::screen(runTodayCheck));
    ASSERT_EQ(c.title(), "METAR today : Check");
    c.clickCaption("NEXT");
    const today::CheckQuestion q = today::checkQuestions().front();
    // rightChoice counts from 0, the captions from 1 to 3. The wrong caption is the next one
    // round: 1 gives 2, 2 gives 3, 3 gives 1.
    const int right = q.rightChoice + 1, wrong = right % 3 + 1;
    ASSERT_EQ(c.title(), "METAR today : Question n° 1");
    // The panel says what today's report needs that the set does not: the day.
    EXPECT_TRUE(c.textShown("0100 UTC on the 22nd"));
    c.clickCaption(" " + std::to_string(wrong) + " ");
    EXPECT_EQ(tonesOf(c, wrongTone), 1);
    // The distractors leave out the right choice, so a choice after it moves down by one. With
    // rightChoice 1, caption 3 is choice 2 and distractor 1; with rightChoice 2, caption 1 is
    // choice 0 and distractor 0.
    const int d = wrong - 1 > q.rightChoice ? wrong - 2 : wrong - 1;
    EXPECT_TRUE(c.textShown(std::string("Not today's report: ") + today::mistake(q.distractors[d].mistake).rule));
    EXPECT_EQ(helpButton.state, Pink);
    EXPECT_FALSE(todayCheckExercise.solved[0]);
    c.clickCaption(" " + std::to_string(right) + " ");
    EXPECT_EQ(tonesOf(c, rightTone), 1);
    // The wrong try before it does not stop the question from counting as solved in the section's
    // own exercise.
    EXPECT_TRUE(todayCheckExercise.solved[0]);
    EXPECT_EQ(courseProgress().questionsSolved, 0);
}

TEST(TodayCheck, ItsQuestionsAreRowsWithStableIdsApartFromTheCourses) {
    const std::vector<CourseQuestion> today = todayQuestions();
    ASSERT_EQ(today.size(), static_cast<std::size_t>(today::checkQuestionCount));
    std::set<std::string> course;
    for (const CourseQuestion& q : courseQuestions()) course.insert(q.id());
    for (int n = 1; n <= today::checkQuestionCount; ++n) {
        EXPECT_EQ(today[n - 1].id(), "today-check-" + std::to_string(n));
        EXPECT_FALSE(course.count(today[n - 1].id()));
    }
}

TEST(TodayCheck, TheEntryTurnsGreyOnceEveryQuestionIsAnsweredRight) {
    // This one goes in through the menus, not straight to the check's screen, because the entry's
    // colour can only be read on the menu afterwards.
    Course c;
    c.toMainMenu();
    c.clickCaption("METAR TODAY");
    c.clickCaption("SHORT CHECK");
    c.clickCaption("NEXT");
    const Exercise& e = todayCheckExercise;
    for (int n = 1; n <= e.questions(); ++n) {
        ASSERT_EQ(c.title(), "METAR today : Question n° " + std::to_string(n));
        // An answer is a list of captions, clicked in order, so a question may take more than one
        // click.
        for (const std::string& caption : e.answer(n)) c.clickCaption(caption);
        if (n < e.questions()) c.clickCaption("NEXT");
    }
    EXPECT_EQ(previousButton.state, Pink);
    c.clickCaption("PREVIOUS MENU");
    ASSERT_EQ(c.title(), menuTitle);
    EXPECT_EQ(c.area("SHORT CHECK")->state, Grey);
}

TEST(TodaySection, EveryReportThePagesShowIsValidForItsObservation) {
    Course c(Course::screen([] {
        for (const TodayTopic* t : todayTopics()) {
            if (!t->pages) continue;
            const std::vector<today::TopicPage> pages = t->pages();
            // A failed ASSERT returns from the lambda only: the topics after it go unchecked, but
            // the test still counts as failed.
            ASSERT_FALSE(pages.empty()) << t->id;
            for (const today::TopicPage& p : pages) {
                EXPECT_EQ(p.title.rfind("METAR today : ", 0), 0u) << p.title;
                for (const today::Example& e : p.examples) {
                    const std::string report = e.report().text();
                    const std::vector<today::Problem> problems = today::check(e.observation, report);
                    // gtest evaluates the streamed message only on failure, so front() is never
                    // called on an empty list.
                    EXPECT_TRUE(problems.empty()) << p.title << ": " << report << ": " << problems.front().what;
                    EXPECT_FALSE(e.now().empty()) << p.title;
                }
            }
        }
    }));
    EXPECT_TRUE(c.returned());
}

TEST(TodaySection, TheRowsHaveUniqueIdsOfTheSectionAndAreFoundByThem) {
    std::set<std::string> ids;
    for (const TodayTopic* t : todayTopics()) {
        EXPECT_EQ(std::string(t->id).rfind("today-", 0), 0u) << t->id;
        EXPECT_TRUE(ids.insert(t->id).second) << t->id;
        EXPECT_EQ(findTodayTopic(t->id), t);
        // Comparing the two null tests for inequality asks for exactly one of pages and run: both
        // set fails, and so does neither.
        EXPECT_NE(t->pages == nullptr, t->run == nullptr) << t->id << ": a topic's pages or a screen of its own";
    }
    EXPECT_EQ(findTodayTopic("wind"), nullptr);
    EXPECT_EQ(todayTopics().size(), 14u) << "twelve topics, the check and practice";
}

// The menu lays out any number of entries: two columns, within the zone,
// apart from each other, at every size.
TEST(TodaySection, TheMenuPlacesAnyNumberOfEntriesApart) {
    static const TodayTopic more[] = {
        {"a", " A "}, {"b", " B "}, {"c", " C "}, {"d", " D "}, {"e", " E "}, {"f", " F "}, {"g", " G "},
        {"h", " H "}, {"i", " I "}, {"j", " J "}, {"k", " K "}, {"l", " L "}, {"m", " M "}, {"n", " N "},
    };
    // The menu takes a span of pointers, so the rows need this second array. Being static, it can
    // be used in the lambda without a capture.
    static const TodayTopic* rows[std::size(more)];
    for (std::size_t i = 0; i < std::size(more); ++i) rows[i] = &more[i];
    for (const auto& [w, h] : {std::pair{640, 350}, std::pair{640, 480}, std::pair{1024, 768}})
        for (int n : {1, 2, 7, 13, 14}) {
            Course c(Course::screen(
                [n] {
                    initTodayMenu(std::span<const TodayTopic* const>(rows, static_cast<std::size_t>(n)));
                    runTodayMenu();
                },
                w, h));
            std::vector<VisibleArea> entries;
            // The navigation bar's areas are listed too; those lying wholly above the status line
            // are the entries. An entry placed too low is dropped here and shows up as a wrong
            // count below.
            for (const VisibleArea& a : c.areas())
                if (a.y2 < metrics.statusTop) entries.push_back(a);
            ASSERT_EQ(entries.size(), static_cast<std::size_t>(n)) << w << "x" << h;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                EXPECT_GT(entries[i].y1, metrics.titleHeight) << entries[i].caption;
                // Starting j below i compares each pair once, 91 pairs for 14 entries.
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(rectOf(entries[i]).intersects(rectOf(entries[j])))
                        << entries[i].caption << " meets " << entries[j].caption << " at " << w << "x" << h;
            }
        }
}
