/*
 * Shoots the lessons and exercises of the registry that have no chapter of their own, and names
 * those that do. Two id lists split the registry: tourOthers skips the ids they hold, and
 * touredIds returns them. A lesson is opened and then explored with a shot after each click; an
 * exercise is answered question by question with the answers it gives. Each pass starts on the
 * menu that shows DETAILED STUDY and EXERCISES, so it has to back out there for the next one.
 */
#include <string>
#include <string_view>

#include "course/detailed_study.h"
#include "course/registry.h"
#include "support/explore.h"
#include "support/tour.h"
#include "ui/frame.h"

namespace {

// The rows of the registry that a chapter of the tour shows; every other
// lesson and exercise is shown by tourOthers.
constexpr std::string_view chapteredLessons[] = {
    "location-indicator", "observation-time", "wind",     "temperatures", "pressure",     "runway-visual-range",
    "wind-shear",         "recent-weather",   "visibility", "cavok",      "present-weather", "clouds",
};
constexpr std::string_view chapteredExercises[] = {"right-metar", "visibility", "clouds", "find-the-mistake"};

template <std::size_t N>
bool listed(const std::string_view (&ids)[N], std::string_view id) {
    for (std::string_view i : ids)
        if (i == id) return true;
    return false;
}

// Every screen an area opens, with a shot after each click.
void exploreWithShots(Tour& tour, const std::string& id, const std::string& home) {
    Explorer how;
    how.click = [&tour](const VisibleArea& a) { tour.course().click(a); };
    how.clicked = [&tour, &id](const std::string& caption) { tour.shot(id + "-" + caption); };
    explore(tour.course(), how, home);
}

}  // namespace

// The prefix keeps apart ids found in both lists: "visibility" and "clouds" each name a lesson and
// an exercise.
std::vector<std::string> touredIds() {
    std::vector<std::string> ids;
    for (std::string_view id : chapteredLessons) ids.push_back("lesson " + std::string(id));
    for (std::string_view id : chapteredExercises) ids.push_back("exercise " + std::string(id));
    return ids;
}

void tourOthers(Tour& tour) {
    Course& c = tour.course();
    const std::span<const Lesson> lessons = courseLessons();
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        if (listed(chapteredLessons, lessons[i].id)) continue;
        c.clickCaption("DETAILED STUDY");
        const std::string home = c.title();
        // Area i opens lesson i, so the loop has to count every row, the skipped ones included.
        tour.course().click(parameterAreas[i]);
        tour.shot(std::string(lessons[i].id) + "-lesson");
        exploreWithShots(tour, lessons[i].id, home);
        c.clickCaption("PREVIOUS MENU");
    }
    for (const Exercise* e : courseExercises()) {
        if (listed(chapteredExercises, e->id)) continue;
        c.clickCaption("EXERCISES");
        const std::string id = e->id;
        c.click(*e->entry);
        tour.shot(id + "-introduction");
        tour.clickAndShot("NEXT", id + "-question-1");
        for (int n = 1; n <= e->questions(); ++n) {
            for (const std::string& caption : e->answer(n)) tour.clickAndShot(caption, id + "-question-" + std::to_string(n) + "-answered");
            // There is no NEXT after the last question; the way out below starts from it.
            if (n < e->questions()) tour.clickAndShot("NEXT", id + "-question-" + std::to_string(n + 1));
        }
        c.click(previousButton);
        c.clickCaption("PREVIOUS MENU");
    }
}
