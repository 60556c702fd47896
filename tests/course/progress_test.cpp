// The observer a host follows the course with: the title at each new
// screen, the progress as the sections and questions are done, and the end
// through " yes ".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/progress.h"
#include "course/registry.h"
#include "support/scenario.h"
#include "support/walk.h"

namespace {

int questionCount() { return static_cast<int>(courseQuestions().size()); }

struct Report {
    std::string title;
    CourseProgress progress;
};

struct Recorder : CourseObserver {
    std::vector<Report> reports;
    int endings = 0;
    void waiting(const std::string& title, const CourseProgress& progress) override {
        reports.push_back({title, progress});
    }
    void ended() override { ++endings; }
};

TEST(CourseProgress, ReportsEachNewScreenOnceAndTheEndThroughYes) {
    Recorder r;
    observeCourse(&r);
    Course c;
    c.toMainMenu();
    c.clickCaption("GENERALITIES");
    c.clickCaption("PREVIOUS MENU");
    c.click(10, 240);  // nothing there: the same screen, no report
    const std::vector<std::string> titles = {"NUBILEX : Instructions", "NUBILEX : Foreword", "METAR : Advisory",
                                             "METAR : Main Menu", "METAR : Generalities", "METAR : Main Menu"};
    ASSERT_EQ(r.reports.size(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(r.reports[i].title, titles[i]);
        EXPECT_EQ(r.reports[i].progress, (CourseProgress{false, 0, questionCount()})) << titles[i];
    }
    c.clickCaption("QUIT");
    EXPECT_EQ(r.endings, 0);
    c.clickCaption(" no ");
    EXPECT_EQ(r.endings, 0);
    c.clickCaption("QUIT");
    c.clickCaption(" yes ");
    EXPECT_EQ(c.exitCode(), 0);
    EXPECT_EQ(r.endings, 1);
    observeCourse(nullptr);
}

TEST(CourseProgress, CountsEveryQuestionOnceAndEverySectionAtTheEnd) {
    Recorder r;
    observeCourse(&r);
    Course c;
    walkToCompletedMainMenu(c);
    ASSERT_FALSE(r.reports.empty());
    int solved = 0;
    for (std::size_t i = 0; i + 1 < r.reports.size(); ++i) {
        const CourseProgress& p = r.reports[i].progress;
        // One question at a time, never back, each counted once.
        EXPECT_GE(p.questionsSolved, solved);
        EXPECT_LE(p.questionsSolved, solved + 1);
        solved = p.questionsSolved;
        EXPECT_FALSE(p.everySectionSeen) << r.reports[i].title;
    }
    EXPECT_EQ(r.reports.back().title, "METAR : Main Menu");
    EXPECT_EQ(r.reports.back().progress, (CourseProgress{true, questionCount(), questionCount()}));
    EXPECT_EQ(courseProgress(), (CourseProgress{true, questionCount(), questionCount()}));
    EXPECT_EQ(r.endings, 0);
    observeCourse(nullptr);
}

}  // namespace
