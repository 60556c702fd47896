// The layout checker over the whole-course walk and the tour.
#include <exception>
#include <functional>
#include <string>

#include "support/layout_check.h"
#include "support/scenario.h"
#include "support/tour.h"
#include "support/walk.h"

namespace {

// A held screen is one a pause keeps for a second or more.
constexpr int heldMs = 1000;

// Returns what the checker gathered even when the run breaks off partway. With a string to write
// to, a std::exception is swallowed and its text stored there; with a null stopped it goes on to
// the caller and no findings are returned.
std::vector<LayoutFinding> keepingWhatWasFound(const LayoutChecker& checker, std::string* stopped,
                                               const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        if (!stopped) throw;
        *stopped = e.what();
    }
    return checker.findings();
}

}  // namespace

std::vector<LayoutFinding> checkWalkLayout(int width, int height, WalkLog* log, std::string* stopped) {
    LayoutChecker checker;
    int waits = 0;
    CourseOptions options;
    options.width = width;
    options.height = height;
    // The count rises before the label is built, so the first wait is "wait 1", and a held pause
    // before it reads "after wait 0".
    options.onWait = [&] { checker.check("wait " + std::to_string(++waits)); };
    options.onSleep = [&](int ms) {
        if (ms >= heldMs) checker.check("pause of " + std::to_string(ms) + " ms after wait " + std::to_string(waits));
    };
    return keepingWhatWasFound(checker, stopped, [&] {
        // Made inside the lambda so that its destructor has joined the course's thread before the
        // findings are read.
        Course c(options);
        walkWholeCourse(c, log);
    });
}

std::vector<LayoutFinding> checkTourLayout(int width, int height, const std::string& outDir, std::string* stopped) {
    LayoutChecker checker;
    return keepingWhatWasFound(checker, stopped, [&] {
        Tour tour(outDir, width, height, [&](const std::string& where) { checker.check(where); });
        tourWholeCourse(tour);
        tour.finish();
    });
}
