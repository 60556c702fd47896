// Program entry of the web edition: the course on the browser's device, and
// the page told of each new screen, each answer, the state to resume from and
// the student's progress (host.js keeps the learning platform's record).
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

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
// Lists travel as lines: no response or id holds a line break.
EM_JS(void, host_answer,
      (const char* id, const char* type, const char* response, const char* correct, int right, double latencyMs,
       int helped, int scored),
      {
          function lines(p) {
              var s = UTF8ToString(p);
              return s === "" ? [] : s.split("\n");
          }
          Module.metarHost.answer({
              id : UTF8ToString(id),
              type : UTF8ToString(type),
              response : lines(response),
              correct : lines(correct),
              result : right ? "correct" : "incorrect",
              latencyMs : Math.round(latencyMs),
              helped : helped != 0,
              scored : scored != 0
          });
      });
EM_JS(void, host_save, (const char* state, const char* location),
      { Module.metarHost.save(UTF8ToString(state), UTF8ToString(location)); });
// The stored state of a resumed attempt, read a character at a time: the
// course's state is plain ASCII (courseState), and this needs none of the
// runtime's string helpers, which not every Emscripten puts in reach of
// EM_JS. A state with any other character is none.
EM_JS(int, host_resumed_length, (), {
    var r = Module.metarHost.resumed();
    var s = r && typeof r.state === "string" ? r.state : "";
    return /^[\x20-\x7e]*$/.test(s) ? s.length : 0;
});
EM_JS(int, host_resumed_char, (int i), { return Module.metarHost.resumed().state.charCodeAt(i); });

namespace {

std::string lines(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& item : items) s += (s.empty() ? "" : "\n") + item;
    return s;
}

const char* typeName(RecordedAnswer::Type t) {
    switch (t) {
    case RecordedAnswer::Type::Sequencing: return "sequencing";
    case RecordedAnswer::Type::FillIn: return "fill-in";
    case RecordedAnswer::Type::Choice: break;
    }
    return "choice";
}

struct PageHost : CourseObserver {
    void waiting(const std::string& title, const CourseProgress& p) override {
        host_waiting(title.c_str(), p.everySectionSeen ? 1 : 0, p.questionsSolved, p.questions);
    }
    void ended() override { host_ended(); }
    void answered(const RecordedAnswer& a) override {
        host_answer(a.question.c_str(), typeName(a.type), lines(a.response).c_str(), lines(a.correct).c_str(),
                    a.right ? 1 : 0, a.latencyMs, a.helped ? 1 : 0, a.scored ? 1 : 0);
    }
    void saved(const std::string& state, const std::string& location) override {
        host_save(state.c_str(), location.c_str());
    }
};

std::string resumedState() {
    const int length = host_resumed_length();
    std::string state;
    state.reserve(static_cast<std::size_t>(std::max(length, 0)));
    for (int i = 0; i < length; ++i) state += static_cast<char>(host_resumed_char(i));
    return state;
}

}  // namespace

int main() {
    // Both outlive main's first suspension: the course goes on from browser callbacks.
    static platform::WebDevice web;
    static PageHost host;
    platform::setDevice(&web);
    observeCourse(&host);
    mirrorTheScreen();
    runCourse(resumedState());
}
