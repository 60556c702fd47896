#include <string>

#include "course/registry.h"
#include "support/explore.h"
#include "support/tour.h"
#include "today/check_screen.h"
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

}  // namespace

void tourToday(Tour& tour) {
    Course& c = tour.course();
    tour.clickAndShot("METAR TODAY", "today-menu");
    for (const TodayTopic* row : todayTopics()) {
            const TodayTopic& t = *row;
        const std::string id = t.id;
        tour.clickAndShot(t.caption, id);
        if (id == todayCheckExercise.id) {
            tourCheck(tour);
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
