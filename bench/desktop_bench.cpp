// The desktop device in a real window: presenting the screens of the walk
// and whole changed frames, and the pace of the wind lesson's slide. They
// need an X display (metar-bench runs this binary against a private Xvfb);
// without one they report an error and the other cases run as usual.
//
// Each case runs in a child process: the course keeps its progress in
// globals for one run, and SDL is started and ended once per process.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/course.h"
#include "lessons/wind.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "platform/sdl/desktop_device.h"
#include "support/forwarding_device.h"
#include "support/scenario.h"
#include "support/walk.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"

using Clock = std::chrono::steady_clock;
using Figures = std::map<std::string, double>;

namespace {

double usSince(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double maximum(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Runs body in a child process; the figures it reports, or an error.
struct ChildResult {
    Figures figures;
    std::string error;
};

ChildResult inChild(const std::function<void(Figures&)>& body) {
    ChildResult result;
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        result.error = "no X display (metar-bench provides one)";
        return result;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        result.error = "no pipe";
        return result;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        alarm(300);  // a window that never answers must not hold the bench
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        Figures f;
        std::string text;
        try {
            body(f);
            for (const auto& [key, value] : f) text += key + " " + std::to_string(value) + "\n";
        } catch (const std::exception& e) {
            text = std::string("error ") + e.what() + "\n";
        }
        if (write(fds[1], text.data(), text.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("error ", 0) == 0) {
            result.error = line.substr(6);
            continue;
        }
        std::istringstream in(line);
        std::string key;
        double value = 0;
        if (in >> key >> value) result.figures[key] = value;
    }
    if (result.error.empty() && result.figures.empty())
        result.error = "the child ended with status " + std::to_string(status);
    return result;
}

// Reports a child's figures as the case's counters; its time is the median
// present (or frame) in microseconds.
void report(benchmark::State& state, const ChildResult& r, const char* timeKey) {
    if (!r.error.empty()) {
        state.SkipWithError(r.error.c_str());
        return;
    }
    for (auto _ : state) state.SetIterationTime(r.figures.at(timeKey) / 1e6);
    for (const auto& [key, value] : r.figures) state.counters[key] = value;
}

void openDesktop(platform::DesktopDevice& dev) {
    std::string error;
    int w = 0, h = 0;
    if (!dev.startVideo(error)) throw std::runtime_error("no video: " + error);
    if (!dev.openScreen(w, h)) throw std::runtime_error("no window");
}

// The window the device opened: SDL numbers windows from 1.
SDL_Window* theWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

int windowScale() {
    SDL_Window* w = theWindow();
    int width = 0, height = 0;
    if (w) SDL_GetWindowSize(w, &width, &height);
    return platform::letterbox(width, height).scale;
}

// Lets the window be mapped and its first exposure be painted.
void settle(platform::DesktopDevice& dev, const platform::Screen& s) {
    for (int i = 0; i < 20; ++i) {
        dev.pollPointer();
        dev.present(s);
        SDL_Delay(10);
    }
}

// --- Every present of the walk ------------------------------------------------

// The course runs headless (its input, its clock); every time the desktop
// device would present, the same screen is presented to a real window and
// timed: at every wait, pause and animation frame, skipped when unchanged.
// The first present of each new screen is kept with the one before it, to
// be presented again, many times, once the walk is over.
class PresentWatch : public ForwardingDevice {
public:
    using ForwardingDevice::ForwardingDevice;

    std::vector<double> all;
    struct Change {
        std::vector<std::uint8_t> before, after;
    };
    std::vector<Change> newScreens;
    std::unique_ptr<platform::DesktopDevice> desktop;

    void presentFrame(const platform::Screen& s) override {
        show(s);
        inner_.presentFrame(s);
    }
    void sleep(const platform::Screen& s, int ms) override {
        show(s);
        inner_.sleep(s, ms);
    }
    platform::PointerState waitPointerEvent(const platform::Screen& s) override {
        show(s);
        return inner_.waitPointerEvent(s);
    }

private:
    void show(const platform::Screen& s) {
        if (!desktop) {
            // Opened by the course's thread, which makes every SDL call.
            desktop = std::make_unique<platform::DesktopDevice>();
            openDesktop(*desktop);
            settle(*desktop, s);
            shownGeneration_ = s.generation;
            shown_ = s.pixels;
            return;
        }
        if (s.generation == shownGeneration_) return;
        shownGeneration_ = s.generation;
        const auto t = Clock::now();
        desktop->present(s);
        all.push_back(usSince(t));
        // A new title: the first present of a screen drawn over the last one.
        const std::string title = currentTitle();
        if (title != lastTitle_) newScreens.push_back({shown_, s.pixels});
        lastTitle_ = title;
        shown_ = s.pixels;
    }
    std::uint64_t shownGeneration_ = ~std::uint64_t{0};
    std::vector<std::uint8_t> shown_;
    std::string lastTitle_;
};

// Each new screen of the walk presented over the one before it, rounds
// times; the median of each, so that a busy machine's slow moments count
// less than in a single pass.
std::vector<double> replayNewScreens(platform::DesktopDevice& dev, const std::vector<PresentWatch::Change>& changes,
                                     int rounds) {
    platform::Screen before, after;
    before.width = after.width = platform::desktopWidth;
    before.height = after.height = platform::desktopHeight;
    std::uint64_t generation = 1u << 30;
    std::vector<std::vector<double>> times(changes.size());
    for (int r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < changes.size(); ++i) {
            before.pixels = changes[i].before;
            before.generation = ++generation;
            dev.present(before);
            after.pixels = changes[i].after;
            after.generation = ++generation;
            const auto t = Clock::now();
            dev.present(after);
            times[i].push_back(usSince(t));
        }
    std::vector<double> medians;
    for (const auto& t : times) medians.push_back(median(t));
    return medians;
}

// The workload: the whole course from program start, as the walk plays it.
constexpr const char* walkWorkload = "the whole-course walk";
void walkCourse(const std::function<void(Course&)>& started) {
    Course c;
    started(c);
    walkWholeCourse(c);
}

void DesktopPresentScreenChanges(benchmark::State& state) {
    const ChildResult r = inChild([](Figures& f) {
        std::unique_ptr<PresentWatch> watch;
        walkCourse([&](Course& c) {
            watch = std::make_unique<PresentWatch>(c.device());
            platform::setDevice(watch.get());
        });
        if (!watch->desktop) throw std::runtime_error("nothing was presented");
        f["presents"] = static_cast<double>(watch->all.size());
        f["median_us"] = median(watch->all);
        f["max_us"] = maximum(watch->all);
        const std::vector<double> changes = replayNewScreens(*watch->desktop, watch->newScreens, 15);
        // How much of the window a new screen changes: the least a present
        // of it must convert and send.
        std::vector<double> fractions;
        for (const PresentWatch::Change& c : watch->newScreens) {
            std::size_t changed = 0;
            for (std::size_t i = 0; i < c.after.size() && i < c.before.size(); ++i) changed += c.before[i] != c.after[i];
            fractions.push_back(c.after.empty() ? 0.0 : double(changed) / double(c.after.size()));
        }
        f["changed_fraction"] = median(fractions);
        f["scale"] = windowScale();
        f["new_screens"] = static_cast<double>(changes.size());
        f["new_screen_median_us"] = median(changes);
        f["new_screen_max_us"] = maximum(changes);
        // The same in a window of 640 x 480, where the scale is 1.
        SDL_Window* w = theWindow();
        if (!w) throw std::runtime_error("no SDL window");
        SDL_SetWindowSize(w, platform::desktopWidth, platform::desktopHeight);
        for (int i = 0; i < 50 && windowScale() != 1; ++i) {
            watch->desktop->pollPointer();
            SDL_Delay(10);
        }
        const std::vector<double> small = replayNewScreens(*watch->desktop, watch->newScreens, 15);
        f["scale_small"] = windowScale();
        f["new_screen_median_us_small"] = median(small);
        f["new_screen_max_us_small"] = maximum(small);
    });
    report(state, r, "new_screen_median_us");
    state.SetLabel(walkWorkload);
}
BENCHMARK(DesktopPresentScreenChanges)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// --- A frame whose every pixel changes ---------------------------------------

// Presents alternating frames that differ in every pixel at the window's
// present scale; then the two halves of it: the conversion alone, into
// memory, and the window upload alone, of an unchanged window surface.
void fullScreenFigures(platform::DesktopDevice& dev, platform::Screen (&frames)[2], std::uint64_t& generation,
                       Figures& f, const std::string& suffix) {
    frames[0].generation = ++generation;
    settle(dev, frames[0]);
    std::vector<double> presents;
    for (int i = 0; i < 300; ++i) {
        platform::Screen& s = frames[(i + 1) % 2];
        s.generation = ++generation;
        const auto t = Clock::now();
        dev.present(s);
        presents.push_back(usSince(t));
    }
    const int scale = windowScale();
    std::vector<std::uint32_t> out(static_cast<std::size_t>(640) * scale * 480 * scale);
    std::vector<double> converts, uploads;
    for (int i = 0; i < 100; ++i) {
        const auto t = Clock::now();
        platform::convertFrame(frames[i % 2], out.data(), 640 * scale, scale);
        benchmark::DoNotOptimize(out.data());
        converts.push_back(usSince(t));
    }
    SDL_Window* w = theWindow();
    for (int i = 0; i < 100 && w; ++i) {
        const auto t = Clock::now();
        SDL_UpdateWindowSurface(w);
        uploads.push_back(usSince(t));
    }
    // The floor under every present: one 16 x 16 rectangle, and a round
    // trip to the X server that carries nothing.
    std::vector<double> smallUploads, trips;
    const SDL_Rect corner{0, 0, 16, 16};
    for (int i = 0; i < 100 && w; ++i) {
        const auto t = Clock::now();
        SDL_UpdateWindowSurfaceRects(w, &corner, 1);
        smallUploads.push_back(usSince(t));
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    using XSyncFn = int (*)(void*, int);
    auto xsync = x11 ? reinterpret_cast<XSyncFn>(dlsym(x11, "XSync")) : nullptr;
    if (w && xsync && SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) {
        for (int i = 0; i < 100; ++i) {
            const auto t = Clock::now();
            xsync(info.info.x11.display, 0);
            trips.push_back(usSince(t));
        }
    }
    f["small_upload_us" + suffix] = median(smallUploads);
    if (!trips.empty()) f["roundtrip_us" + suffix] = median(trips);
    f["scale" + suffix] = scale;
    f["median_us" + suffix] = median(presents);
    f["max_us" + suffix] = maximum(presents);
    f["convert_us" + suffix] = median(converts);
    f["upload_us" + suffix] = median(uploads);
}

void DesktopPresentFullScreen(benchmark::State& state) {
    const ChildResult r = inChild([](Figures& f) {
        platform::DesktopDevice dev;
        openDesktop(dev);
        platform::Screen frames[2];
        for (int k = 0; k < 2; ++k) {
            frames[k].width = platform::desktopWidth;
            frames[k].height = platform::desktopHeight;
            frames[k].pixels.resize(static_cast<std::size_t>(frames[k].width) * frames[k].height);
            // Two busy screens that differ in every pixel.
            for (std::size_t i = 0; i < frames[k].pixels.size(); ++i)
                frames[k].pixels[i] = static_cast<std::uint8_t>((i / 7 + i / 640 + k * 5) % 16);
        }
        std::uint64_t generation = 0;
        fullScreenFigures(dev, frames, generation, f, "");
        // The same in a window of 640 x 480, where the scale is 1.
        SDL_Window* w = theWindow();
        if (!w) throw std::runtime_error("no SDL window");
        SDL_SetWindowSize(w, platform::desktopWidth, platform::desktopHeight);
        for (int i = 0; i < 50 && windowScale() != 1; ++i) {
            dev.pollPointer();
            SDL_Delay(10);
        }
        fullScreenFigures(dev, frames, generation, f, "_small");
    });
    report(state, r, "median_us");
}
BENCHMARK(DesktopPresentFullScreen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// --- The wind lesson's slide --------------------------------------------------

// Counts the slide's frames and when each was presented; the lesson's first
// wait for a click ends the run.
class SlideWatch : public ForwardingDevice {
public:
    using ForwardingDevice::ForwardingDevice;
    struct Done {};
    std::vector<Clock::time_point> frames;
    Clock::time_point start, landed;

    void presentFrame(const platform::Screen& s) override {
        if (frames.empty()) start = Clock::now();
        inner_.presentFrame(s);
        frames.push_back(Clock::now());
    }
    platform::PointerState waitPointerEvent(const platform::Screen& s) override {
        inner_.present(s);
        landed = Clock::now();
        throw Done{};
    }
};

// The detailed-study menu's way into the lesson, after start-up.
int windSlideFrames(platform::Device& dev, SlideWatch* watch) {
    platform::setDevice(&dev);
    initCourse();
    DelayFactor = 1.0;
    symbolicForm[WindFormula].counter = 1;  // the wind group, as the menu marks it
    try {
        windLesson();
    } catch (const SlideWatch::Done&) {
    }
    return watch ? static_cast<int>(watch->frames.size()) : 0;
}

class FrameCounter : public ForwardingDevice {
public:
    using ForwardingDevice::ForwardingDevice;
    int frames = 0;
    void presentFrame(const platform::Screen& s) override {
        ++frames;
        inner_.presentFrame(s);
    }
    platform::PointerState waitPointerEvent(const platform::Screen&) override { throw SlideWatch::Done{}; }
};

void DesktopWindSlide(benchmark::State& state) {
    // How many steps the slide has, from the same lesson on the headless device.
    const ChildResult headless = inChild([](Figures& f) {
        platform::HeadlessDevice h(640, 480);
        FrameCounter counter(h);
        windSlideFrames(counter, nullptr);
        f["frames"] = counter.frames;
    });
    const ChildResult r = inChild([](Figures& f) {
        platform::DesktopDevice desktop;
        SlideWatch watch(desktop);
        const int frames = windSlideFrames(watch, &watch);
        if (frames == 0) throw std::runtime_error("the lesson slid nothing");
        std::vector<double> intervals;
        for (std::size_t i = 1; i < watch.frames.size(); ++i)
            intervals.push_back(std::chrono::duration<double, std::milli>(watch.frames[i] - watch.frames[i - 1]).count());
        SDL_DisplayMode mode{};
        const int rate = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate >= 20 ? mode.refresh_rate : 60;
        f["frames"] = frames;
        f["period_ms"] = 1000.0 / rate;
        f["duration_ms"] = std::chrono::duration<double, std::milli>(watch.landed - watch.start).count();
        f["first_to_last_ms"] = std::chrono::duration<double, std::milli>(watch.frames.back() - watch.frames.front()).count();
        f["interval_median_ms"] = median(intervals);
        f["interval_min_ms"] = intervals.empty() ? 0 : *std::min_element(intervals.begin(), intervals.end());
        f["interval_max_ms"] = maximum(intervals);
        f["frame_us"] = median(intervals) * 1000;
    });
    ChildResult both = r;
    if (both.error.empty() && !headless.error.empty()) both.error = "headless: " + headless.error;
    if (both.error.empty()) both.figures["headless_frames"] = headless.figures.at("frames");
    report(state, both, "frame_us");
}
BENCHMARK(DesktopWindSlide)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
