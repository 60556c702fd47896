/*
 * Measures the whole course from both sides of a process boundary. In the child, walkMode plays
 * the walk through a device wrapper that times each screen, then prints the figures as lines that
 * start with a key. In the parent, walkRows starts that child several times, walkOnce parses the
 * lines back, and the medians go into the report beside their floors. The printed keys and their
 * field order are the contract between the two halves, so a change to one needs the same change in
 * the other.
 */
#include "walk.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/headless_device.h"
#include "processes.h"
#include "support/forwarding_device.h"
#include "support/scenario.h"
#include "support/walk.h"
#include "ui/frame.h"

using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Times the course's own work, from the wait that hands it a click to its
// next wait for one. The headless device's pauses take no real time, but
// the hooks that see them (screenshots) do: that time is left out.
class TimedDevice : public ForwardingDevice {
public:
    explicit TimedDevice(platform::HeadlessDevice& headless) : ForwardingDevice(headless), headless_(headless) {}

    struct Screen {
        std::string title;
        double ms;
    };
    std::vector<Screen> screens;

    // One measurement spans two calls: the clock starts as a call returns a click and stops on
    // entry to a later call that finds the queue empty. Clicks still queued in between belong to
    // the same screen.
    platform::PointerState waitPointerEvent(const platform::Screen& s) override {
        // Only a wait with nothing queued gives control back to the student.
        if (running_ && headless_.pendingEvents() == 0) {
            // Recorded before the inner wait, while the title is still that of the screen just
            // drawn.
            screens.push_back({currentTitle(), msSince(since_) - excludedMs_});
            running_ = false;
        }
        const platform::PointerState state = inner_.waitPointerEvent(s);
        // Only a left or a right button alone starts the clock; no button, or both (3), does not.
        // A click that arrives while the clock runs leaves the start time as it is.
        if (!running_ && (state.buttons == 1 || state.buttons == 2)) {
            running_ = true;
            excludedMs_ = 0;
            since_ = Clock::now();
        }
        return state;
    }
    // The real time spent in the inner sleep is added up and subtracted when the screen is
    // recorded: 5 ms since the click with 3 ms in here counts as 2 ms.
    void sleep(const platform::Screen& s, int ms) override {
        const auto t = Clock::now();
        inner_.sleep(s, ms);
        excludedMs_ += msSince(t);
    }

private:
    platform::HeadlessDevice& headless_;
    bool running_ = false;
    // Means something only while running_ is true; it and excludedMs_ are set afresh at the click
    // that starts a measurement.
    Clock::time_point since_;
    double excludedMs_ = 0;
};

// The workload: the whole course from program start, as the walk plays it.
constexpr const char* walkWorkload = "the whole-course walk";
// The callback runs once the course's set-up exists and before the first step of the walk, which
// is the moment to put another device in place.
void walkCourse(const std::function<void(Course&)>& started) {
    Course c;
    started(c);
    walkWholeCourse(c);
}

}  // namespace

int walkMode() {
    std::vector<TimedDevice::Screen> screens;
    // Held outside the callback because its screens are read after walkCourse has returned.
    std::unique_ptr<TimedDevice> timed;
    // Taken before the Course is built, so the wall time includes its construction and its
    // destruction.
    const auto start = Clock::now();
    try {
        walkCourse([&](Course& c) {
            timed = std::make_unique<TimedDevice>(c.device());
            platform::setDevice(timed.get());
        });
    } catch (const std::exception& e) {
        std::printf("error %s\n", e.what());
        return 1;
    }
    const double wallMs = msSince(start);
    // The title comes last on the line because it may contain spaces; the reader takes the rest of
    // the line as the title.
    for (const auto& s : timed->screens) std::printf("screen %.6f %s\n", s.ms, s.title.c_str());
    std::printf("walk-ms %.3f\n", wallMs);
    // The kernel keeps this peak for the process as a whole, which is why the walk needs a process
    // to itself.
    std::printf("vmhwm-kb %ld\n", statusKb("/proc/self/status", "VmHWM"));
    return 0;
}

namespace {

// The defaults remain when the child's output lacks the line in question.
struct WalkFigures {
    std::vector<std::pair<double, std::string>> screens;  // drawing time (ms) and title
    double wallMs = NAN;
    long hwmKb = -1;
};

// Appends to w, so it expects a fresh one. Lines with an unknown key are skipped, and a run counts
// as good when the child exits with 0 and reported at least one screen.
bool walkOnce(const std::string& self, WalkFigures& w) {
    const Output walk = capture({self, "--walk"});
    std::istringstream lines(walk.text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "screen") {
            double ms = 0;
            in >> ms;
            std::string title;
            // Skipping the blank first keeps it out of the title. An empty title still leaves an
            // entry, so the screen count stays right.
            std::getline(in >> std::ws, title);
            w.screens.emplace_back(ms, title);
        } else if (key == "walk-ms") {
            in >> w.wallMs;
        } else if (key == "vmhwm-kb") {
            in >> w.hwmKb;
        }
    }
    return walk.code == 0 && !w.screens.empty();
}

}  // namespace

void walkRows(Report& report, const std::string& self, const Floors& floors) {
    report.section(std::string("Headless, ") + walkWorkload + ", median of 5 runs");
    // The section title above spells this number out, so the two have to change together.
    constexpr int runs = 5;
    std::vector<WalkFigures> all(runs);
    // The medians below pair screens by position, so a run with a different number of screens ends
    // the measurement with one failed row. The first run is compared with itself and passes that
    // test.
    for (WalkFigures& w : all)
        if (!walkOnce(self, w) || w.screens.size() != all.front().screens.size()) {
            report.failed("walk", "metar-bench --walk did not end well");
            return;
        }
    // Each screen's median over the runs; the walk is the same every time.
    std::vector<std::pair<double, std::string>> screens = all.front().screens;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        std::vector<double> times;
        for (const WalkFigures& w : all) times.push_back(w.screens[i].first);
        screens[i].first = median(times);
    }
    std::vector<double> walls, ms;
    // Memory takes the largest peak of the runs, where the times take a median.
    long hwm = 0;
    for (const WalkFigures& w : all) {
        walls.push_back(w.wallMs);
        hwm = std::max(hwm, w.hwmKb);
    }
    for (const auto& s : screens) ms.push_back(s.first);
    const double med = median(ms), wallMs = median(walls);
    // Slowest first, so the front is the maximum and the first three are the ones named. The sort
    // has to come after the per-position medians, which rely on the order of the walk.
    std::sort(screens.begin(), screens.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const double frameUs = floors.frameMemsetUs();
    const std::string frameWhat = "a hot memset of one indexed frame";
    // The screen times are in ms and the frame floor in µs, hence the factor of 1000.
    report.row("Drawing a screen, median of " + std::to_string(screens.size()) + " screens", "< 1 ms",
               format("%.3f ms", med), med < 1.0, timeFloor(med * 1000, frameUs, frameWhat));
    std::string slowest;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, screens.size()); ++i)
        slowest += (i ? "; " : "") + std::string("\"") + screens[i].second + "\" " +
                   format("%.3f ms", screens[i].first);
    report.row("Drawing a screen, maximum", "", format("%.3f ms", screens.front().first) + " (slowest: " + slowest + ")",
               std::nullopt, timeFloor(screens.front().first * 1000, frameUs, frameWhat));
    // In µs: a start of 1 ms and 100 screens at 10 µs give 1000 + 1000 = 2000.
    const double walkFloorUs = floors.processStartMs * 1000 + static_cast<double>(screens.size()) * frameUs;
    std::string runsText;
    for (const double t : walls) runsText += (runsText.empty() ? "" : ", ") + format("%.1f", t);
    report.row("Whole walk, wall time", "< 2 s", duration(wallMs * 1000) + " (runs: " + runsText + " ms)",
               wallMs < 2000,
               timeFloor(wallMs * 1000, walkFloorUs,
                         "a process start and " + frameWhat + " for each of its " + std::to_string(screens.size()) +
                             " screens"));
    const long held = heldFramesKb(self, 0);
    // The budget is compared in kB, so 10240 kB prints as "10.0 MB" and is already over.
    report.row("Whole walk, peak resident memory (VmHWM)", "< 10 MB", format("%.1f MB", hwm / 1024.0),
               hwm >= 0 && hwm < 10 * 1024,
               Floor{static_cast<double>(held), static_cast<double>(hwm), "this build's metar-bench holding one screen",
                     format("%.1f MB", held / 1024.0)});
    report.note("Drawing time: real time from the wait that hands the course a click to its next wait for one, "
                "measured around the headless device; pauses take no real time there, and the time of the hooks "
                "that see them (screenshots) is left out.");
}
