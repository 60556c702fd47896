// Program entry of the web edition: the course on the browser's device, and
// the page told of each new screen and of the student's progress (host.js).
#include <emscripten.h>

#include "app/course.h"
#include "course/progress.h"
#include "platform/device.h"
#include "platform/web/web_device.h"
#include "mirror.h"

EM_JS(void, host_waiting, (const char* title, int everySectionSeen, int solved, int questions), {
    Module.metarHost.waiting(UTF8ToString(title),
                             {everySectionSeen : everySectionSeen != 0, questionsSolved : solved, questions : questions});
});
EM_JS(void, host_ended, (), { Module.metarHost.ended(); });

namespace {

struct PageHost : CourseObserver {
    void waiting(const std::string& title, const CourseProgress& p) override {
        host_waiting(title.c_str(), p.everySectionSeen ? 1 : 0, p.questionsSolved, p.questions);
    }
    void ended() override { host_ended(); }
};

}  // namespace

int main() {
    // Both outlive main's first suspension: the course goes on from browser callbacks.
    static platform::WebDevice web;
    static PageHost host;
    platform::setDevice(&web);
    observeCourse(&host);
    mirrorTheScreen();
    runCourse();
}
