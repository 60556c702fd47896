// The registry every enumeration of the course reads: its rows are whole,
// the score and the walk see every question, the answers it gives are right,
// and the menus it fills place any number of entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "course/progress.h"
#include "course/registry.h"
#include "exercises/exercises_menu.h"
#include "support/scenario.h"
#include "support/tour.h"
#include "support/walk.h"
#include "ui/display.h"
#include "ui/frame.h"

namespace {

TEST(Registry, IdsAreUniqueAndQuestionsAreNumberedFromOne) {
    std::set<std::string> ids;
    for (const Section& s : courseSections()) EXPECT_TRUE(ids.insert(std::string("section ") + s.id).second) << s.id;
    for (const Lesson& l : courseLessons()) EXPECT_TRUE(ids.insert(std::string("lesson ") + l.id).second) << l.id;
    for (const Exercise* e : courseExercises()) {
        EXPECT_TRUE(ids.insert(std::string("exercise ") + e->id).second) << e->id;
        EXPECT_GE(e->questions(), 1) << e->id;
    }
    std::set<std::string> questions;
    for (const CourseQuestion& q : courseQuestions()) EXPECT_TRUE(questions.insert(q.id()).second) << q.id();
    EXPECT_TRUE(questions.count("visibility-2"));
    EXPECT_TRUE(questions.count("right-metar-14"));
    EXPECT_FALSE(questions.count("right-metar-0"));
}

TEST(Registry, EveryGroupOfTheSymbolicFormIsTaughtByALesson) {
    for (int g = 0; g < groupCount; ++g)
        EXPECT_TRUE(std::any_of(courseLessons().begin(), courseLessons().end(),
                                [g](const Lesson& l) { return l.group == g; }))
            << "group " << g;
}

// The score a learning platform gets counts each question of every exercise
// the registry lists, and only once.
TEST(Registry, ProgressCountsEveryQuestionOfEveryExercise) {
    Course c(Course::screen([] { nextClick(); }));
    const std::vector<CourseQuestion> all = courseQuestions();
    EXPECT_EQ(courseProgress().questions, static_cast<int>(all.size()));
    int solved = 0;
    for (const CourseQuestion& q : all) {
        q.exercise->solved[q.n - 1] = true;
        EXPECT_EQ(courseProgress().questionsSolved, ++solved) << q.id();
        q.exercise->solved[q.n - 1] = true;
        EXPECT_EQ(courseProgress().questionsSolved, solved) << q.id() << " again";
    }
}

TEST(Registry, TheWalkAndTheTourScriptOnlyRowsOfTheRegistry) {
    std::vector<std::string> scripts = scriptedIds();
    const std::vector<std::string> toured = touredIds();
    scripts.insert(scripts.end(), toured.begin(), toured.end());
    for (const std::string& s : scripts) {
        const std::string id = s.substr(s.find(' ') + 1);
        if (s.starts_with("lesson "))
            EXPECT_NE(findLesson(id), nullptr) << s;
        else
            EXPECT_NE(findExercise(id), nullptr) << s;
    }
}

// What each exercise says answers a question right does, from the question
// as first shown: the walk of a new exercise and the platform's record of the
// correct response rely on it.
TEST(Registry, EveryExerciseAnswerSolvesItsQuestion) {
    for (const Exercise* e : courseExercises()) {
        SCOPED_TRACE(e->id);
        Course c(Course::screen(e->run));
        c.clickCaption("NEXT");  // its introduction
        for (int n = 1; n <= e->questions(); ++n) {
            for (const std::string& caption : e->answer(n)) c.clickCaption(caption);
            EXPECT_TRUE(e->solved[n - 1]) << "question " << n;
            if (n < e->questions()) c.clickCaption("NEXT");
        }
    }
}

void noData() {}
void noRun() {}
std::vector<std::string> noAnswer(int) { return {}; }

// The exercises menu stacks its entries from their number: none overlaps
// another, and all stand in the text zone.
TEST(ExercisesMenu, EntriesOfAnyNumberStandApartInTheZone) {
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{640, 350}, std::pair{1024, 768}}) {
        for (int n : {1, 4, 5, 8, 12}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " + std::to_string(n) + " entries");
            std::vector<ClickArea> entries(n);
            bool flags[13] = {};
            std::vector<Exercise> rows;
            for (int i = 0; i < n; ++i)
                rows.push_back({"scratch", " SCRATCH ", &entries[i], noData, noRun, std::span<bool>(flags + i, 1),
                                noAnswer});
            std::vector<const Exercise*> menu;
            for (const Exercise& r : rows) menu.push_back(&r);
            Course c(Course::screen(
                [&menu] {
                    initExercises(menu);
                    runExercisesMenu();
                },
                width, height));
            for (int i = 0; i < n; ++i) {
                const ClickArea& a = entries[i];
                EXPECT_GT(a.y1, metrics.titleHeight) << i;
                EXPECT_LT(a.y2, metrics.navTop) << i;
                if (i > 0) {
                    EXPECT_LT(entries[i - 1].y2, a.y1) << i;
                }
            }
        }
    }
}

}  // namespace
