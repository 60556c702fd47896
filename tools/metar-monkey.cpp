// metar-monkey --seed S --clicks N [--size WxH]
// Clicks at random from program start, biased towards the visible click
// areas so that it goes deep, and checks after every click that the run-long
// areas only go from Pink to Grey, that the solved flags only become true
// and that the pointer stays inside its confinement. When the course quits,
// the next run starts in a fresh process, since the run-long state is
// global by design. Exit code 0 when all clicks ran clean, 1 on a broken
// invariant (printed), 64 on bad arguments; a crash ends it as a crash.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/course.h"
#include "course/detailed_study.h"
#include "course/main_menu_areas.h"
#include "course/registry.h"
#include "lessons/cavok.h"
#include "lessons/clouds.h"
#include "lessons/location_indicator.h"
#include "lessons/minimum_sector_altitude.h"
#include "lessons/present_weather.h"
#include "lessons/pressure.h"
#include "lessons/rvr.h"
#include "lessons/visibility.h"
#include "lessons/wind.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "support/rect_of.h"
#include "symbolic/symbolic_form.h"
#include "ui/click_area.h"

using namespace platform;

namespace {

struct Watched {
    const char* name;
    const ClickArea* area;
};

// The areas whose states last for the whole run.
std::vector<Watched> watchedAreas() {
    std::vector<Watched> w;
    for (const ClickArea& a : mainMenuAreas) w.push_back({"main menu", &a});
    for (const ClickArea& a : parameterAreas) w.push_back({"detailed study", &a});
    for (const ClickArea* a : {&icaoArea, &examplesArea}) w.push_back({"location indicator", a});
    for (const ClickArea* a : {&windDirectionArea, &windGustSpeedArea, &windUnitArea, &windKnotArea, &windGustsArea,
                               &windExtremeDirectionsArea})
        w.push_back({"wind", a});
    for (const ClickArea* a : {&rvrArea, &rvrTendencyArea, &runwayNumberArea, &constantRvrArea, &variableRvrArea})
        w.push_back({"runway visual range", a});
    w.push_back({"pressure", &qnhArea});
    for (const ClickArea* a : {&codeWordCavokArea, &cavokRemarkArea, &minimumSectorAltitudeArea, &sectorArea,
                               &exampleArea})
        w.push_back({"CAVOK", a});
    for (const ClickArea* a : {&minimumVisibilityArea, &minimumDirectionArea, &maximumVisibilityArea,
                               &maximumDirectionArea, &eightPointsArea})
        w.push_back({"visibility", a});
    for (const ClickArea& a : categoryAreas) w.push_back({"present weather", &a});
    for (const auto& row : codeCells)
        for (const ClickArea& a : row) w.push_back({"present weather", &a});
    for (const ClickArea& a : descriptorAreas) w.push_back({"present weather", &a});
    for (const ClickArea& a : descriptorRemarkAreas) w.push_back({"present weather", &a});
    for (const ClickArea* a : {&precipitationRemarkArea, &descriptorsArea, &intensityExampleArea})
        w.push_back({"present weather", a});
    for (const ClickArea* a : {&cloudsRuleArea, &cloudsHorizontalExtensionArea, &cloudsHeightArea, &cloudsFeetArea,
                               &cloudsTypeArea, &cloudsVerticalVisibilityArea})
        w.push_back({"clouds", a});
    return w;
}

std::vector<const bool*> solvedFlags() {
    std::vector<const bool*> f;
    for (const Exercise* e : courseExercises())
        for (const bool& solved : e->solved) f.push_back(&solved);
    return f;
}

struct Broken {
    std::string what;
};

class Monkey {
public:
    Monkey(HeadlessDevice& device, std::uint64_t seed, long clicks)
        : device_(device), random_(seed), budget_(clicks), areas_(watchedAreas()), flags_(solvedFlags()) {}

    long used() const { return used_; }

    // At every wait: check, then click somewhere.
    void onWait() {
        check();
        if (used_ >= budget_) throw Done{};
        ++used_;
        click();
    }

    struct Done {};

private:
    void check() {
        if (!started_) {
            for (const auto& w : areas_) states_.push_back(w.area->state);
            for (const bool* f : flags_) solved_.push_back(*f);
            started_ = true;
            return;
        }
        for (std::size_t i = 0; i < areas_.size(); ++i) {
            AreaState now = areas_[i].area->state, before = states_[i];
            if ((before == Grey && now == Pink) || (before != Hidden && now == Hidden))
                throw Broken{std::string(areas_[i].name) + " area \"" + areas_[i].area->caption + "\" went from " +
                             stateName(before) + " to " + stateName(now)};
            states_[i] = now;
        }
        for (std::size_t i = 0; i < flags_.size(); ++i) {
            if (solved_[i] && !*flags_[i]) throw Broken{"solved flag " + std::to_string(i) + " went back to false"};
            solved_[i] = *flags_[i];
        }
        PointerState p = device_.pointer();
        const Rect whole{0, 0, screen.width - 1, screen.height - 1};
        if (!rectOf(device_.range()).contains(p.x, p.y) || !whole.contains(p.x, p.y))
            throw Broken{"pointer at " + std::to_string(p.x) + "," + std::to_string(p.y) + " outside its range"};
    }

    static const char* stateName(AreaState s) { return s == Pink ? "Pink" : s == Grey ? "Grey" : "Hidden"; }

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    void click() {
        int roll = uniform(0, 99);
        auto visible = visibleAreas();
        // QUIT ends the run; clicked as often as the rest, it would keep the
        // monkey near the start.
        if (uniform(0, 49) != 0)
            std::erase_if(visible, [](const VisibleArea& a) { return a.caption == "QUIT"; });
        int x = uniform(0, screen.width - 1), y = uniform(0, screen.height - 1);
        if (roll < 75 && !visible.empty()) {
            const VisibleArea& a = visible[static_cast<std::size_t>(uniform(0, static_cast<int>(visible.size()) - 1))];
            x = uniform(std::min(a.x1 + 1, a.x2), std::max(a.x2 - 1, a.x1));
            y = uniform(std::min(a.y1 + 1, a.y2), std::max(a.y2 - 1, a.y1));
        }
        int kind = uniform(0, 99);
        if (kind < 85) {
            device_.queueClick(x, y, 1);
        } else if (kind < 93) {
            device_.queueClick(x, y, 2);
        } else if (kind < 96) {
            // Both buttons, then one let go: that one counts.
            device_.queuePointer(PointerState{3, x, y});
            device_.queueButtons(1, 50);
            device_.queueButtons(0, 120);
        } else {
            // Held down across a guard or two, so the click repeats.
            device_.queuePointer(PointerState{1, x, y});
            device_.queueButtons(0, uniform(100, 1300));
        }
    }

    HeadlessDevice& device_;
    std::mt19937_64 random_;
    long budget_;
    long used_ = 0;
    bool started_ = false;
    std::vector<Watched> areas_;
    std::vector<const bool*> flags_;
    std::vector<AreaState> states_;
    std::vector<bool> solved_;
};

// One run of the course in this process: the clicks it used, or -1 on a
// broken invariant.
long runOnce(std::uint64_t seed, long clicks, int width, int height) {
    HeadlessDevice device(width, height);
    setDevice(&device);
    Monkey monkey(device, seed, clicks);
    device.onIdle = [&] { monkey.onWait(); };
    try {
        runCourse();
    } catch (const ProgramExit&) {
    } catch (const Monkey::Done&) {
    } catch (const Broken& b) {
        std::cerr << "metar-monkey: seed " << seed << ", click " << monkey.used() << ": " << b.what << "\n";
        return -1;
    }
    return monkey.used();
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    long clicks = 1000;
    int width = 640, height = 480;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--clicks" && i + 1 < argc) {
            clicks = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return 64;
        } else {
            std::cerr << "usage: metar-monkey --seed S --clicks N [--size WxH]\n";
            return 64;
        }
    }
    long done = 0;
    int runs = 0;
    while (done < clicks) {
        // Each run in a fresh process: the course keeps its progress in globals.
        int fds[2];
        if (pipe(fds) != 0) return 1;
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            long used = runOnce(seed + static_cast<std::uint64_t>(runs), clicks - done, width, height);
            if (write(fds[1], &used, sizeof used) != sizeof used) _exit(1);
            _exit(used < 0 ? 1 : 0);
        }
        close(fds[1]);
        long used = -1;
        ssize_t got = read(fds[0], &used, sizeof used);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got != sizeof used || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || used < 0) {
            if (WIFSIGNALED(status)) std::cerr << "metar-monkey: run " << runs << " died of signal " << WTERMSIG(status) << "\n";
            std::cerr << "metar-monkey: failed after " << done << " clicks (seed " << seed << ", size " << width << "x"
                      << height << ")\n";
            return 1;
        }
        done += used;
        ++runs;
        if (used == 0) break;  // a course that never waits cannot be clicked
    }
    std::cout << "metar-monkey: " << done << " clicks in " << runs << " runs, seed " << seed << ", size " << width << "x"
              << height << ": clean\n";
    return 0;
}
