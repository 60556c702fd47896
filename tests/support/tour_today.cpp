/*
 * Shoots the METAR today section, from the click that opens it to the one that leaves it.
 * tourToday opens each topic by its caption and picks one of three ways through it: the check and
 * the practice have tours of their own, and other topics are explored. Each way has to end on the
 * section's menu, because the next topic's caption is clicked there. Names for pauses are given
 * before the click that runs through them.
 */
#include <stdexcept>
#include <string>

#include "course/registry.h"
#include "support/explore.h"
#include "support/practice_student.h"
#include "support/tour.h"
#include "today/check_screen.h"
#include "today/practice_screen.h"
#include "ui/frame.h"

namespace {

constexpr const char* menuTitle = "METAR today : Menu";

// The check: a wrong report and its explanation, HELP, then the right one,
// on every question.
void tourCheck(Tour& tour) {
    Course& c = tour.course();
    const Exercise& e = todayCheckExercise;
    tour.shot("today-check-introduction");
    tour.clickAndShot("NEXT", "today-check-question-1");
    for (int n = 1; n <= e.questions(); ++n) {
        const std::string name = "today-check-question-" + std::to_string(n);
        // The answer's caption is a number with blanks round it. Of the three reports, right % 3 +
        // 1 is then a wrong one: 1 gives 2, 2 gives 3 and 3 gives 1.
        const int right = std::stoi(trimmed(e.answer(n).front()));
        tour.namePauses({name + "-wrong-feedback"});
        tour.clickAndShot(" " + std::to_string(right % 3 + 1) + " ", name + "-explained");
        if (n == 1) {
            tour.namePauses({name + "-help-message"});
            tour.clickAndShot("HELP", name + "-help");
        }
        tour.namePauses({name + "-right-feedback"});
        tour.clickAndShot(e.answer(n).front(), name + "-answered");
        if (n < e.questions()) tour.clickAndShot("NEXT", "today-check-question-" + std::to_string(n + 1));
    }
    c.clickCaption("PREVIOUS MENU");
}

// PRACTICE, which never ends: a question of each kind answered wrong, with
// its explanation, then HELP; the next one answered right; and the pop-up
// that chooses a question's number.
void tourPractice(Tour& tour) {
    Course& c = tour.course();
    const std::string menu = c.title();
    PracticeStudent student(c);
    for (today::QuestionKind kind :
         {today::QuestionKind::Right, today::QuestionKind::Mistake, today::QuestionKind::Clouds}) {
        const std::string name = std::string("today-practice-") + today::questionKindName(kind);
        tour.clickAndShot(practiceEntry(kind), name + "-question");
        student.answerWrong();
        tour.shot(name + "-wrong-answer");
        student.askHelp();
        tour.shot(name + "-help");
        student.next();
        tour.shot(name + "-next-question");
        student.answerRight();
        tour.shot(name + "-right-answer");
        c.clickCaption("PREVIOUS MENU");
    }
    tour.clickAndShot("OTHER NUMBER", "today-practice-number");
    // Clicks 4, 7, 1 and 1 in turn, each a caption of one character.
    for (char figure : std::string("4711")) c.clickCaption(std::string(1, figure));
    tour.shot("today-practice-number-4711");
    c.clickCaption("Back");
    tour.clickAndShot(practiceInTurnEntry, "today-practice-in-turn-4711");
    c.clickCaption("PREVIOUS MENU");
    // Checked before the last click, which would otherwise leave from some other screen and fail
    // later, far from the cause.
    if (c.title() != menu) throw std::runtime_error("tour: not back on the practice menu");
    c.clickCaption("PREVIOUS MENU");
}

}  // namespace

void tourToday(Tour& tour) {
    Course& c = tour.course();
    tour.clickAndShot("METAR TODAY", "today-menu");
    for (const TodayTopic* row : todayTopics()) {
            const TodayTopic& t = *row;
        const std::string id = t.id;
        tour.clickAndShot(t.caption, id);
        // id is a std::string, so these comparisons are by text and not by pointer.
        if (id == todayCheckExercise.id) {
            tourCheck(tour);
        } else if (id == practiceTopic.id) {
            tourPractice(tour);
        } else {
            Explorer how;
            how.click = [&c](const VisibleArea& a) { c.click(a); };
            how.clicked = [&tour, &id](const std::string& caption) { tour.shot(id + "-" + caption); };
            explore(c, how, menuTitle);
        }
    }
    tour.shot("today-menu-all-seen");
    c.clickCaption("PREVIOUS MENU");
}
