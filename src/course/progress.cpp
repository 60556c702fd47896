/*
 * Passes a student's run on to one observer, through the host hooks and the answer listener. At a
 * wait the hook compares the state, title and progress with what was last sent, and calls the
 * observer only for what differs. Progress is not stored but counted afresh from the menu areas
 * and the solved flags.
 */
#include "course/progress.h"

#include <algorithm>
#include <optional>

#include "course/main_menu_areas.h"
#include "course/registry.h"
#include "course/run_state.h"
#include "ui/frame.h"
#include "ui/host_hooks.h"

namespace {

CourseObserver* observer = nullptr;

struct Reported {
    std::string title;
    CourseProgress progress;
};
std::optional<Reported> lastReported;
std::optional<std::string> lastSaved;

void waiting() {
    if (!observer) return;
    const std::string state = courseState();
    // The key joins state and section, so entering another section saves again even when the state
    // text is the same.
    if (const std::string saved = state + '\n' + lastSection(); saved != lastSaved) {
        lastSaved = saved;
        observer->saved(state, lastSection());
    }
    Reported now{currentTitle(), courseProgress()};
    if (lastReported && lastReported->title == now.title && lastReported->progress == now.progress) return;
    lastReported = now;
    observer->waiting(now.title, now.progress);
}

void quitting() {
    if (observer) observer->ended();
}

}  // namespace

void observeCourse(CourseObserver* o) {
    observer = o;
    // Emptied so that a new observer gets both calls at its first wait, whatever the one before it
    // was told.
    lastReported.reset();
    lastSaved.reset();
    answerListener = o ? [](const RecordedAnswer& a) {
        if (observer) observer->answered(a);
    } : std::function<void(const RecordedAnswer&)>{};
    hostHooks.waiting = o ? waiting : nullptr;
    hostHooks.quitting = o ? quitting : nullptr;
}

CourseProgress courseProgress() {
    CourseProgress p;
    p.everySectionSeen = std::none_of(std::begin(mainMenuAreas), std::end(mainMenuAreas),
                                      [](const ClickArea& a) { return a.state != Grey; });
    for (const Exercise* e : courseExercises()) {
        p.questionsSolved += static_cast<int>(std::count(e->solved.begin(), e->solved.end(), true));
        p.questions += e->questions();
    }
    return p;
}
