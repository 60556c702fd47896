#include "desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/graphics.h"
#include "processes.h"
#include "support/scenario.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }


// What the credits show at their first present: the headless course's
// screen when it first waits, which is where the desktop device presents.
std::vector<std::uint8_t> creditsFrame() {
    std::vector<std::uint8_t> frame;
    CourseOptions options;
    // The hook runs at each wait of the course; the emptiness test keeps the first screen and
    // ignores the later ones.
    options.onSleep = [&frame](int) {
        if (frame.empty()) frame = platform::screen.pixels;
    };
    Course c(options);
    return frame;
}

struct Sample {
    int x, y;
    std::uint32_t rgb;
};

// Course pixels that only the credits can explain: one coloured pixel (not
// black or white, the colours of an empty X screen) in each cell of a grid.
std::vector<Sample> samplesOf(const std::vector<std::uint8_t>& frame) {
    // The 4 x 4 grid gives cells of 160 x 120 pixels: cx = 1, cy = 2 covers x 160 to 319 and y 240
    // to 359. A cell with nothing but black and white at the scanned points adds no sample, so
    // there are at most 16.
    std::vector<Sample> samples;
    constexpr int cells = 4;
    for (int cy = 0; cy < cells; ++cy)
        for (int cx = 0; cx < cells; ++cx)
            for (int y = cy * 480 / cells; y < (cy + 1) * 480 / cells; y += 3) {
                bool found = false;
                for (int x = cx * 640 / cells; x < (cx + 1) * 640 / cells && !found; x += 3) {
                    const int c = frame[static_cast<std::size_t>(y) * 640 + x];
                    if (c != platform::Black && c != platform::White) {
                        // The mask leaves the 24 colour bits, the form in which grabbed pixels are
                        // compared.
                        samples.push_back({x, y, platform::egaPalette[c] & 0xFFFFFF});
                        found = true;
                    }
                }
                // The inner loop's condition ends the row; this break ends the cell, which keeps
                // it to one sample.
                if (found) break;
            }
    return samples;
}

struct Desktop {
    XServer& x;
    XConnection& xlib;
    std::string binary;
    std::vector<std::string> args;
    std::string title = "METAR course";
    pid_t pid = -1;
    ::Window window = 0;
    int left = 0, top = 0, width = 0, height = 0, scale = 1;

    ~Desktop() { stop(); }

    void launch() {
        pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", x.display.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
    }
    void stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
        window = 0;
    }
    bool running() { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

    // The window's size and origin on the screen, once it is mapped. A
    // window that is gone was made again (SDL may do so as it starts): the
    // next look finds the new one.
    bool located() {
        if (!window) window = xlib.find(title.c_str());
        if (!window) return false;
        XWindowAttributes a{};
        if (!xlib.attributes(xlib.display, window, &a)) {
            window = 0;
            return false;
        }
        if (a.map_state != IsViewable) return false;
        const auto at = xlib.origin(window);
        if (!at) return false;
        left = at->first;
        top = at->second;
        width = a.width;
        height = a.height;
        scale = std::max(1, std::min(width / 640, height / 480));
        return true;
    }
    std::uint32_t pixel(int cx, int cy) {
        const auto px = xlib.grab(window, cx * scale + scale / 2, cy * scale + scale / 2, 1, 1);
        return px.empty() ? 0xFFFFFFFFu : px[0];
    }
    bool shows(const std::vector<Sample>& samples) {
        for (const Sample& s : samples)
            if (pixel(s.x, s.y) != s.rgb) return false;
        return true;
    }
    // Pixels of the whole window that differ from a course frame.
    long mismatches(const std::vector<std::uint8_t>& frame) {
        const auto rgb = xlib.grab(window, 0, 0, 640 * scale, 480 * scale);
        if (rgb.empty()) return -1;
        long wrong = 0;
        for (int y = 0; y < 480 * scale; ++y)
            for (int xx = 0; xx < 640 * scale; ++xx)
                wrong += rgb[static_cast<std::size_t>(y) * 640 * scale + xx] !=
                         (platform::egaPalette[frame[static_cast<std::size_t>(y / scale) * 640 + xx / scale]] &
                          0xFFFFFF);
        return wrong;
    }
    template <class F>
    bool eventually(F condition, int limitMs = 30000) {
        const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
        while (Clock::now() < end) {
            if (condition()) return true;
            sleepMs(10);
        }
        return false;
    }
    void xdotool(const std::string& args) {
        capture({"sh", "-c", "xdotool " + args}, {"DISPLAY=" + x.display});
    }
    // A click is seen only once the half-second guard after the previous one
    // is over: the button is held until the screen answers.
    bool press(int cx, int cy, int ax, int ay, std::uint32_t rgb) {
        xdotool("mousemove " + std::to_string(left + cx * scale + scale / 2) + " " +
                std::to_string(top + cy * scale + scale / 2) + " mousedown 1");
        const bool ok = eventually([&] { return pixel(ax, ay) == rgb; });
        xdotool("mouseup 1");
        return ok;
    }
};

// Starts a program and looks at its window until every sample shows:
// the milliseconds from the fork to that look, or NaN after 10 s. The
// program is left running.
double timeToFirstPixels(Desktop& p, const std::vector<Sample>& samples, std::vector<double>& polls) {
    const auto t0 = Clock::now();
    p.launch();
    while (msSince(t0) < 10000) {
        const auto look = Clock::now();
        const bool seen = p.located() && p.shows(samples);
        if (p.window) polls.push_back(msSince(look));
        if (seen) return msSince(t0);
    }
    return NAN;
}

struct DesktopFigures {
    std::vector<double> startupMs;
    double pollMs = 0;           // how long one look at the window takes
    long creditsMismatches = -1; // pixels of the window that differ from the credits
    std::vector<Sample> samples;
    int scale = 0;
    bool reachedMenu = false;
    double idleSeconds = 0;
    CpuTime idle;
    long vmhwmKb = -1, rssKb = -1, rssAnonKb = -1, rssFileKb = -1, rssShmemKb = -1;
    std::string error;
};

constexpr std::uint32_t rgbLightGray = 0xAAAAAA, rgbLightMagenta = 0xFF55FF, rgbLightBlue = 0x5555FF;
constexpr int nextX = 575, barY = 468;  // NEXT in the navigation bar at 640 x 480

DesktopFigures measureDesktop(XServer& x, XConnection& xlib, const std::string& binary, int startups) {
    DesktopFigures d;
    const std::vector<std::uint8_t> credits = creditsFrame();
    const std::vector<Sample> samples = samplesOf(credits);
    d.samples = samples;
    if (credits.empty() || samples.empty()) {
        d.error = "no credits frame";
        return d;
    }
    std::vector<double> polls;
    for (int run = 0; run < startups; ++run) {
        Desktop p{x, xlib, binary, {}};
        // From the fork that starts the program to the first look at its
        // window that finds every sample of the credits there.
        const double ms = timeToFirstPixels(p, samples, polls);
        if (std::isnan(ms)) {
            d.error = "the credits did not show";
            return d;
        }
        d.startupMs.push_back(ms);
        d.scale = p.scale;
        if (run + 1 < startups) continue;

        // The last start-up goes on: the whole window must be the credits,
        // then the student clicks through to the main menu.
        d.creditsMismatches = p.mismatches(credits);
        const bool menu = p.eventually([&] { return p.pixel(nextX, barY) == rgbLightGray; }) &&  // instructions
                          p.press(nextX, barY, nextX, barY, rgbLightMagenta) &&                 // foreword
                          p.press(nextX, barY, nextX, barY, rgbLightBlue) &&                    // METAR title
                          p.eventually([&] { return p.pixel(nextX, barY) == rgbLightMagenta; }) &&  // advisory
                          p.press(nextX, barY, 196, 66, rgbLightMagenta);                       // main menu
        if (!menu || !p.running()) {
            d.error = "the desktop course did not reach the main menu";
            return d;
        }
        d.reachedMenu = true;
        sleepMs(1000);  // the click guard and the last events settle
        const auto t = Clock::now();
        const CpuTime before = cpuTime(p.pid);
        sleepMs(10000);
        const CpuTime after = cpuTime(p.pid);
        d.idleSeconds = msSince(t) / 1000;
        d.idle.statSeconds = after.statSeconds - before.statSeconds;
        d.idle.scheduledSeconds = after.scheduledSeconds - before.scheduledSeconds;
        const std::string status = "/proc/" + std::to_string(p.pid) + "/status";
        d.vmhwmKb = statusKb(status, "VmHWM");
        d.rssKb = statusKb(status, "VmRSS");
        d.rssAnonKb = statusKb(status, "RssAnon");
        d.rssFileKb = statusKb(status, "RssFile");
        d.rssShmemKb = statusKb(status, "RssShmem");
    }
    d.pollMs = median(polls);
    return d;
}

// The least any SDL2 program takes to show pixels in a window of the
// course's size: the minimal one, started and looked at as the course is,
// at the same sample points, each run's median; NaN when it never showed.
constexpr std::uint32_t windowFloorRgb = 0x5555FF;

double minimalWindowMs(XServer& x, XConnection& xlib, const std::string& binary, int scale,
                       std::vector<Sample> samples, int runs) {
    for (Sample& s : samples) s.rgb = windowFloorRgb;
    char rgb[16];
    std::snprintf(rgb, sizeof rgb, "%06X", static_cast<unsigned>(windowFloorRgb));
    std::vector<double> times, polls;
    for (int run = 0; run < runs; ++run) {
        Desktop p{x, xlib, binary, {std::to_string(640 * scale), std::to_string(480 * scale), rgb}};
        p.title = "METAR bench window";
        const double ms = timeToFirstPixels(p, samples, polls);
        if (std::isnan(ms)) return NAN;
        times.push_back(ms);
    }
    return median(times);
}

}  // namespace

void desktopRows(Report& report, XServer& x, XConnection& xlib, const fs::path& build,
                 const std::string& self) {
    report.section("Desktop program under Xvfb (1280 x 1024, 24-bit)");
    constexpr int startups = 5;
    const DesktopFigures d = measureDesktop(x, xlib, (build / "metar-course").string(), startups);
    if (!d.startupMs.empty()) {
        const double med = median(d.startupMs);
        std::string all;
        for (double t : d.startupMs) all += (all.empty() ? "" : ", ") + format("%.0f", t);
        const fs::path minimal = build / "tools" / "metar-bench-window";
        const std::string size = std::to_string(640 * d.scale) + " x " + std::to_string(480 * d.scale);
        const double floorMs =
            fs::exists(minimal) ? minimalWindowMs(x, xlib, minimal.string(), d.scale, d.samples, startups) : NAN;
        const std::string floorWhat = "a minimal SDL2 program showing a " + size + " window of one colour";
        if (std::isnan(floorMs))
            report.failed(floorWhat, fs::exists(minimal) ? "its window did not show" : "no " + minimal.string());
        else
            report.floorRow("Start-up of " + floorWhat + ", median of " + std::to_string(startups),
                            format("%.1f ms", floorMs));
        report.row("Start-up to the credits' first pixels, median of " + std::to_string(d.startupMs.size()),
                   "< 100 ms", format("%.1f ms", med) + " (runs: " + all + " ms)", med < 100,
                   Floor{floorMs, med, floorWhat + ", started and looked at the same way", format("%.1f ms", floorMs)});
        report.note("Start-up: from the fork that starts build/metar-course to the first look at its window (Xlib, a tight "
                    "loop of XGetImage) that finds all " +
                    std::to_string(d.samples.size()) +
                    " sample pixels of the credits there; one look takes " + format("%.2f ms", d.pollMs) +
                    ". The whole window then differed from the headless credits in " +
                    std::to_string(d.creditsMismatches) + " pixels (scale " + std::to_string(d.scale) +
                    "). Its floor is build/tools/metar-bench-window, which starts SDL's video, opens a window of "
                    "the same size, fills it with one colour and shows it, timed in this run from its fork to the "
                    "first look that finds that colour at the same sample points.");
    }
    if (d.reachedMenu) {
        const long held = heldFramesKb(self, d.scale);
        const double pct = 100 * d.idle.statSeconds / d.idleSeconds;
        const double precise = 100 * d.idle.scheduledSeconds / d.idleSeconds;
        report.row("Idle CPU at the main menu, " + format("%.0f s", d.idleSeconds), "< 1 % of a core",
                   format("%.2f %%", pct) + " (utime+stime; on-CPU time of all threads " + format("%.3f %%", precise) +
                       ")",
                   pct < 1.0, Floor{0, pct, "nothing to do", "0 %"});
        report.row("Peak resident memory at the main menu (VmHWM)", "< 40 MB",
                   format("%.1f MB", d.vmhwmKb / 1024.0) + " (now " + format("%.1f", d.rssKb / 1024.0) + ": anon " +
                       format("%.1f", d.rssAnonKb / 1024.0) + ", files " + format("%.1f", d.rssFileKb / 1024.0) +
                       ", shared " + format("%.1f", d.rssShmemKb / 1024.0) + ")",
                   d.vmhwmKb >= 0 && d.vmhwmKb < 40 * 1024,
                   Floor{static_cast<double>(held), static_cast<double>(d.vmhwmKb),
                         "this build's metar-bench holding the screen, its shown copy and the window's pixels at scale " +
                             std::to_string(d.scale),
                         format("%.1f MB", held / 1024.0)});
    }
    if (!d.error.empty()) report.failed("desktop program", d.error);
}

