// metar-bench [--build DIR] [--report FILE]
// Measures the course against its budgets on this machine and writes one
// markdown table, printed and written to FILE (DIR/bench-report.md unless
// told otherwise):
//   - the desktop program (DIR/metar) under a private Xvfb: start-up to the
//     first pixels of the credits, idle CPU at the main menu, peak memory;
//   - the walk through the whole course, headless, in a process of its own:
//     the drawing time of every screen, its wall time, its peak memory;
//   - DIR/metar_bench, run once against the same X server: the Google
//     Benchmark cases, among them the desktop device's presents and the
//     wind lesson's slide;
//   - the web edition's size and first frame when build-web/ exists beside DIR.
// Exit code 0 when every figure was measured, over budget or not; 1 when a
// measurement failed (the table says which); 64 on bad arguments.
//
// metar-bench --walk runs the walk in this process and prints its figures,
// one a line; the driver runs it so that the peak memory is the walk's own.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "support/x_connection.h"
#include "support/xserver.h"
#include "support/forwarding_device.h"
#include "support/scenario.h"
#include "support/walk.h"
#include "ui/frame.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The steady clock never jumps when the system time is set, so differences stay valid.
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The format must hold exactly one conversion for a double; a result longer than 63 characters is
// cut.
std::string format(const char* fmt, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, value);
    return buffer;
}

// Takes a copy because it sorts. An even count averages the middle two: 3, 1, 2, 10 gives 2.5. No
// values give NAN, which fails every "less than" test, so a missing figure cannot pass as within
// budget.
double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Reads one "Name:   1234 kB" line of a /proc status file. The colon belongs to the key, so a
// longer name with the same beginning does not match, and strtol stops at the unit. The answer is
// -1 when the file or the field is missing, which callers must test before comparing with a limit.
long statusKb(const std::string& statusPath, const char* field) {
    std::ifstream in(statusPath);
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

// --- The walk, headless ------------------------------------------------------

// Times the course's own work, from the wait that hands it a click to its
// next wait for one. The headless device's pauses take no real time, but
// the hooks that see them (screenshots) do: that time is left out.
class TimedDevice : public ForwardingDevice {
public:
    // The device is kept a second time under its own type, because the number of pending events is
    // asked of the headless device itself.
    explicit TimedDevice(platform::HeadlessDevice& headless) : ForwardingDevice(headless), headless_(headless) {}

    struct Screen {
        std::string title;
        double ms;
    };
    std::vector<Screen> screens;

    // The clock starts when a lone left or right button is handed over and stops at the next wait
    // that finds the queue empty. A click is several events: after the press its release is still
    // queued, so the wait that fetches the release does not end the measurement.
    platform::PointerState waitPointerEvent(const platform::Screen& s) override {
        // Only a wait with nothing queued gives control back to the student.
        if (running_ && headless_.pendingEvents() == 0) {
            // Recorded before the inner wait, so waiting is not counted. The title is read now,
            // after drawing, so the time goes to the screen the click led to and not to the one
            // that was clicked.
            screens.push_back({currentTitle(), msSince(since_) - excludedMs_});
            running_ = false;
        }
        const platform::PointerState state = inner_.waitPointerEvent(s);
        // The test of running_ keeps a second press during the same stretch of work from
        // restarting the clock.
        if (!running_ && (state.buttons == 1 || state.buttons == 2)) {
            running_ = true;
            excludedMs_ = 0;
            since_ = Clock::now();
        }
        return state;
    }
    void sleep(const platform::Screen& s, int ms) override {
        const auto t = Clock::now();
        inner_.sleep(s, ms);
        // Summed over all pauses since the click and subtracted when the screen is recorded.
        excludedMs_ += msSince(t);
    }

private:
    platform::HeadlessDevice& headless_;
    bool running_ = false;
    Clock::time_point since_;
    double excludedMs_ = 0;
};

// The workload: the whole course from program start, as the walk plays it.
constexpr const char* walkWorkload = "the whole-course walk";
// The callback runs between building the course and walking it, which is the moment to put another
// device in place.
void walkCourse(const std::function<void(Course&)>& started) {
    Course c;
    started(c);
    walkWholeCourse(c);
}

// Prints the lines that walkRows parses: "screen ms title", "walk-ms" and "vmhwm-kb". The title
// comes last on its line because it may hold blanks. Change both functions together.
int walkMode() {
    std::vector<TimedDevice::Screen> screens;
    // Declared outside the callback: the course goes on using the device after the callback
    // returns, and the screens are read once the course is gone.
    std::unique_ptr<TimedDevice> timed;
    const auto start = Clock::now();
    try {
        walkCourse([&](Course& c) {
            timed = std::make_unique<TimedDevice>(c.device());
            platform::setDevice(timed.get());
        });
    } catch (const std::exception& e) {
        std::printf("error %s\n", e.what());
        // The non-zero code makes the driver report the walk as failed.
        return 1;
    }
    // Taken before any printing, so output does not count as part of the walk.
    const double wallMs = msSince(start);
    for (const auto& s : timed->screens) std::printf("screen %.6f %s\n", s.ms, s.title.c_str());
    std::printf("walk-ms %.3f\n", wallMs);
    std::printf("vmhwm-kb %ld\n", statusKb("/proc/self/status", "VmHWM"));
    return 0;
}

// --- Processes ---------------------------------------------------------------

struct Output {
    // Stays -1 when no pipe could be made; a program ended by a signal gives -1 too.
    int code = -1;
    std::string text;
};

// Runs a program with extra environment; its standard output and exit code.
Output capture(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
               const std::string& errorPath = "/dev/null") {
    Output result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        // From here to _exit is the child: its standard output goes into the pipe and its errors
        // into errorPath, which is emptied first.
        dup2(fds[1], 1);
        const int err = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        close(fds[0]);
        // putenv keeps the pointer instead of copying the text; the strings in env stay alive
        // until execvp replaces the process.
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execvp needs a null pointer after the last argument. It searches PATH, so plain names
        // such as "sh" and "node" work.
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when the program could not be started. _exit leaves the stdio buffers
        // inherited from the parent unflushed, so its output is not written twice; 127 is the
        // shell's code for a command not found.
        _exit(127);
    }
    // The parent must give up its own writing end, or read would never see the end of the output
    // and the loop would hang.
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waits only after the output has been read to its end. The other way round, a child with more
    // output than the pipe holds would block on writing while the parent blocks here.
    waitpid(pid, &status, 0);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}


// The server's side of the watch.
struct Xlib : XConnection {
    // The window's size and origin on the screen, once it is mapped.
    bool geometry(::Window w, int& x, int& y, int& width, int& height) {
        XWindowAttributes a{};
        // A window that is mapped but has an unmapped ancestor is not viewable and counts as not
        // there yet. The results are written only after both queries succeed.
        if (!attributes(display, w, &a) || a.map_state != IsViewable) return false;
        // The attributes give a position relative to the parent window, while mouse moves need one
        // on the whole screen.
        const auto at = origin(w);
        if (!at) return false;
        x = at->first;
        y = at->second;
        width = a.width;
        height = a.height;
        return true;
    }
};

// --- The desktop program -----------------------------------------------------

// What the credits show at their first present: the headless course's
// screen when it first waits, which is where the desktop device presents.
std::vector<std::uint8_t> creditsFrame() {
    // Building the Course is enough to reach the first pause. The hook keeps the first frame and
    // ignores later pauses; if there is none, the frame stays empty and measureDesktop gives up.
    std::vector<std::uint8_t> frame;
    CourseOptions options;
    options.onSleep = [&frame](int) {
        if (frame.empty()) frame = platform::screen.pixels;
    };
    Course c(options);
    return frame;
}

// Position in course pixels, 640 x 480, and the colour as 24 bits without the top byte.
struct Sample {
    int x, y;
    std::uint32_t rgb;
};

// Course pixels that only the credits can explain: one coloured pixel (not
// black or white, the colours of an empty X screen) in each cell of a grid.
std::vector<Sample> samplesOf(const std::vector<std::uint8_t>& frame) {
    std::vector<Sample> samples;
    // Sixteen cells of 160 x 120 pixels give at most 16 samples; a cell with no coloured pixel on
    // the tested points gives none. The cell with cx 1 and cy 2 covers x 160 to 319 and y 240 to
    // 359.
    constexpr int cells = 4;
    for (int cy = 0; cy < cells; ++cy)
        for (int cx = 0; cx < cells; ++cx)
            for (int y = cy * 480 / cells; y < (cy + 1) * 480 / cells; y += 3) {
                // Stops the scan along x through the loop condition and the scan along y through
                // the break below, so a cell yields one sample.
                bool found = false;
                for (int x = cx * 640 / cells; x < (cx + 1) * 640 / cells && !found; x += 3) {
                    const int c = frame[static_cast<std::size_t>(y) * 640 + x];
                    if (c != platform::Black && c != platform::White) {
                        samples.push_back({x, y, platform::egaPalette[c] & 0xFFFFFF});
                        found = true;
                    }
                }
                if (found) break;
            }
    return samples;
}

// One run of the desktop program and its window. The destructor stops the process, so
// measureDesktop can return early on an error without leaving it running. The XServer and Xlib are
// borrowed and must outlive it.
struct Desktop {
    XServer& x;
    Xlib& xlib;
    std::string binary;
    pid_t pid = -1;
    ::Window window = 0;
    int left = 0, top = 0, width = 0, height = 0, scale = 1;

    ~Desktop() { stop(); }

    void launch() {
        pid = fork();
        if (pid == 0) {
            // Sends the program to the private server. The two variables are removed because they
            // could lead SDL to the user's own desktop or to another video driver.
            setenv("DISPLAY", x.display.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    void stop() {
        // The test matters beyond saving a call: kill with -1 would signal every process the user
        // may signal. Waiting afterwards collects the child, so none stays behind as a zombie, and
        // resetting pid makes a second stop do nothing.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
        window = 0;
    }
    // waitpid with WNOHANG gives 0 while the child lives and its pid once it has ended, which also
    // collects it.
    bool running() { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

    // The window is looked up by title until found and then kept, but its geometry is read anew on
    // every call.
    bool located() {
        if (!window) window = xlib.find("METAR course");
        if (!window || !xlib.geometry(window, left, top, width, height)) return false;
        // The largest whole factor that fits both ways, at least 1: a 1280 x 960 window gives 2, a
        // 1000 x 700 one gives 1.
        scale = std::max(1, std::min(width / 640, height / 480));
        return true;
    }
    // Looks at the middle of the block that one course pixel fills: at scale 2, column 10 is read
    // at 21. A failed grab returns a value with its top byte set, which no 24-bit colour equals,
    // so comparisons simply fail.
    std::uint32_t pixel(int cx, int cy) {
        const auto px = xlib.grab(window, cx * scale + scale / 2, cy * scale + scale / 2, 1, 1);
        return px.empty() ? 0xFFFFFFFFu : px[0];
    }
    // Each sample is a grab of its own, and the first wrong one ends the look, so a look before
    // the credits are complete is shorter than a successful one.
    bool shows(const std::vector<Sample>& samples) {
        for (const Sample& s : samples)
            if (pixel(s.x, s.y) != s.rgb) return false;
        return true;
    }
    // Pixels of the whole window that differ from a course frame.
    long mismatches(const std::vector<std::uint8_t>& frame) {
        // Grabs the window in one piece and divides each position by the scale to find its course
        // pixel: at scale 2, window pixel (21, 7) belongs to (10, 3). The answer is -1 when the
        // grab fails, which is not the same as 0 differences.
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
    // Tries the condition about every 10 ms and gives up after the limit. It may be called many
    // times, so it must bear repeating.
    template <class F>
    bool eventually(F condition, int limitMs = 30000) {
        const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
        while (Clock::now() < end) {
            if (condition()) return true;
            sleepMs(10);
        }
        return false;
    }
    // The shell splits the arguments into words. capture returns only when xdotool has ended, so
    // the pointer has been sent on its way before the caller looks at the screen.
    void xdotool(const std::string& args) {
        capture({"sh", "-c", "xdotool " + args}, {"DISPLAY=" + x.display});
    }
    // A click is seen only once the half-second guard after the previous one
    // is over: the button is held until the screen answers.
    bool press(int cx, int cy, int ax, int ay, std::uint32_t rgb) {
        // Clicks at (cx, cy) and watches (ax, ay) for the colour that proves the next screen is
        // there. Both are course pixels; the window's origin is added only here because xdotool
        // counts from the corner of the screen.
        xdotool("mousemove " + std::to_string(left + cx * scale + scale / 2) + " " +
                std::to_string(top + cy * scale + scale / 2) + " mousedown 1");
        const bool ok = eventually([&] { return pixel(ax, ay) == rgb; });
        // Released even when the wait timed out, so the button is not left down for whatever
        // follows.
        xdotool("mouseup 1");
        return ok;
    }
};

// Both figures are held in seconds. The first advances in clock ticks, 10 ms each at 100 a second,
// too coarse for a nearly idle program; the second shows what happens below a tick.
struct CpuTime {
    double statSeconds = 0;     // utime + stime, in clock ticks
    double scheduledSeconds = 0;  // on-CPU time of every thread, in ns
};

CpuTime cpuTime(pid_t pid) {
    CpuTime t;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which may hold blanks: state is field 3.
    const auto close = text.rfind(')');
    if (close != std::string::npos) {
        // Skips the bracket and the blank after it. Field 3 becomes f[0], so field n is f[n - 3].
        std::istringstream fields(text.substr(close + 2));
        std::vector<std::string> f;
        for (std::string s; fields >> s;) f.push_back(s);
        // utime and stime are fields 14 and 15, here 11 and 12 from 0.
        if (f.size() > 12) t.statSeconds = (std::stod(f[11]) + std::stod(f[12])) / sysconf(_SC_CLK_TCK);
    }
    // With an error code the listing does not throw when the process has gone; the sum then stays
    // 0.
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        // The first number in schedstat is the thread's time on a CPU. Only threads alive now are
        // listed, so one that has ended no longer adds to the sum.
        if (schedstat >> ns) t.scheduledSeconds += ns / 1e9;
    }
    return t;
}

// Filled in as far as the measurement gets. The report shows start-up times if there are any and
// the idle figures if reachedMenu is set; error says where it stopped, and -1 means a figure was
// not read.
struct DesktopFigures {
    std::vector<double> startupMs;
    double pollMs = 0;           // how long one look at the window takes
    long creditsMismatches = -1; // pixels of the window that differ from the credits
    int samples = 0;
    int scale = 0;
    bool reachedMenu = false;
    double idleSeconds = 0;
    CpuTime idle;
    long vmhwmKb = -1, rssKb = -1, rssAnonKb = -1, rssFileKb = -1, rssShmemKb = -1;
    std::string error;
};

// Colours as the grabbed pixels hold them. The colour at NEXT tells one screen from the next while
// clicking through.
constexpr std::uint32_t rgbLightGray = 0xAAAAAA, rgbLightMagenta = 0xFF55FF, rgbLightBlue = 0x5555FF;
constexpr int nextX = 575, barY = 468;  // NEXT in the navigation bar at 640 x 480

// Starts the program several times for the start-up figure, then uses the last run for the picture
// check, the way to the menu and the idle figures. On a failure it returns at once with error set
// and keeps what was measured so far.
DesktopFigures measureDesktop(XServer& x, Xlib& xlib, const std::string& binary, int startups) {
    DesktopFigures d;
    const std::vector<std::uint8_t> credits = creditsFrame();
    const std::vector<Sample> samples = samplesOf(credits);
    d.samples = static_cast<int>(samples.size());
    // Without samples, shows would be true for any window and the start-up time would mean
    // nothing.
    if (credits.empty() || samples.empty()) {
        d.error = "no credits frame";
        return d;
    }
    std::vector<double> polls;
    for (int run = 0; run < startups; ++run) {
        // Lives inside the loop, so one program is stopped and collected before the next is
        // started.
        Desktop p{x, xlib, binary};
        // From the fork that starts the program to the first look at its
        // window that finds every sample of the credits there.
        const auto t0 = Clock::now();
        p.launch();
        bool seen = false;
        int looks = 0;
        // There is no sleep between looks: a pause would be added to the start-up time. The
        // precision is therefore about one look.
        while (msSince(t0) < 10000 && !seen) {
            const auto look = Clock::now();
            seen = p.located() && p.shows(samples);
            // Looks made before the window exists are left out, because they time only the search
            // for it.
            if (p.window) {
                ++looks;
                polls.push_back(msSince(look));
            }
        }
        if (!seen) {
            d.error = "the credits did not show";
            return d;
        }
        // Read after the successful look, so the figure includes that look.
        d.startupMs.push_back(msSince(t0));
        d.scale = p.scale;
        if (run + 1 < startups) continue;

        // The last start-up goes on: the whole window must be the credits,
        // then the student clicks through to the main menu.
        d.creditsMismatches = p.mismatches(credits);
        // The order matters: each step waits for the colour of NEXT on its screen before the next
        // click goes out. The title screen is not clicked; it gives way by itself, so only a wait
        // stands there. At the menu another point, (196, 66), is watched. The first step that
        // fails skips the rest.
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
        // The time that really passed, a little over 10 s, so the percentages do not depend on how
        // exact the sleep is.
        d.idleSeconds = msSince(t) / 1000;
        d.idle.statSeconds = after.statSeconds - before.statSeconds;
        d.idle.scheduledSeconds = after.scheduledSeconds - before.scheduledSeconds;
        // Must be read while the program still runs: its /proc entry goes when p is destroyed at
        // the end of this pass.
        const std::string status = "/proc/" + std::to_string(p.pid) + "/status";
        d.vmhwmKb = statusKb(status, "VmHWM");
        d.rssKb = statusKb(status, "VmRSS");
        d.rssAnonKb = statusKb(status, "RssAnon");
        d.rssFileKb = statusKb(status, "RssFile");
        d.rssShmemKb = statusKb(status, "RssShmem");
    }
    // Taken over the looks of all runs together.
    d.pollMs = median(polls);
    return d;
}

// --- Google Benchmark's JSON -------------------------------------------------

struct Json {
    // Exactly one alternative is held; a default Json is null, the first of them. Objects are
    // maps, so their keys come out sorted and not in the order of the text.
    std::variant<std::nullptr_t, bool, double, std::string, std::vector<Json>, std::map<std::string, Json>> v;
    // Gives a pointer into this value, valid as long as the value lives, or nullptr when this is
    // no object or lacks the key. The accessors below build on it and fall back to a default for a
    // missing key or another type.
    const Json* get(const std::string& key) const {
        const auto* o = std::get_if<std::map<std::string, Json>>(&v);
        if (!o) return nullptr;
        auto it = o->find(key);
        return it == o->end() ? nullptr : &it->second;
    }
    // The NAN default fails comparisons with a budget, and isnan can tell an absent figure from 0.
    double number(const std::string& key, double otherwise = NAN) const {
        const Json* j = get(key);
        const double* d = j ? std::get_if<double>(&j->v) : nullptr;
        return d ? *d : otherwise;
    }
    std::string text(const std::string& key) const {
        const Json* j = get(key);
        const std::string* s = j ? std::get_if<std::string>(&j->v) : nullptr;
        return s ? *s : std::string();
    }
    bool flag(const std::string& key) const {
        const Json* j = get(key);
        const bool* b = j ? std::get_if<bool>(&j->v) : nullptr;
        return b && *b;
    }
};

// A recursive descent parser: value calls itself for members and elements, and i_ is the next
// character not yet read. A failure at any depth returns nullopt, which each caller passes up. The
// text is held by reference and must outlive the parser; the parsed result holds its own copies.
class JsonParser {
public:
    explicit JsonParser(const std::string& s) : s_(s) {}
    std::optional<Json> parse() {
        auto j = value();
        skip();
        // Anything but blanks after the value makes the whole text invalid.
        if (!j || i_ != s_.size()) return std::nullopt;
        return j;
    }

private:
    void skip() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Skips blanks and takes the character only if it matches; otherwise it stays for the next
    // attempt. That lets value test for an optional comma or bracket.
    bool eat(char c) {
        skip();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    std::optional<std::string> string() {
        if (!eat('"')) return std::nullopt;
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            // After a backslash the next character is taken as it stands, so an escaped quote does
            // not end the string; n, t and u are translated.
            if (c == '\\' && i_ < s_.size()) {
                c = s_[i_++];
                switch (c) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case 'u':
                    i_ += 4;  // names and keys are ASCII; other characters are not needed
                    c = '?';
                    break;
                default: break;
                }
            }
            out += c;
        }
        // No closing quote was found. An escape cut short at the end of the text arrives here too,
        // with i_ past the size.
        if (i_ >= s_.size()) return std::nullopt;
        ++i_;
        return out;
    }
    std::optional<Json> value() {
        skip();
        if (i_ >= s_.size()) return std::nullopt;
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            std::map<std::string, Json> o;
            // An empty object is settled first, because the loop insists on a key; the array below
            // does the same for its first value.
            if (eat('}')) return Json{o};
            do {
                auto key = string();
                if (!key || !eat(':')) return std::nullopt;
                auto v = value();
                if (!v) return std::nullopt;
                // emplace does not overwrite, so the first of two equal keys counts.
                o.emplace(*key, *v);
            } while (eat(','));
            if (!eat('}')) return std::nullopt;
            return Json{o};
        }
        if (c == '[') {
            ++i_;
            std::vector<Json> a;
            if (eat(']')) return Json{a};
            do {
                auto v = value();
                if (!v) return std::nullopt;
                a.push_back(*v);
            } while (eat(','));
            if (!eat(']')) return std::nullopt;
            return Json{a};
        }
        if (c == '"') {
            auto s = string();
            if (!s) return std::nullopt;
            return Json{*s};
        }
        for (const auto& [word, j] : {std::pair<const char*, Json>{"true", Json{true}}, {"false", Json{false}},
                                      {"null", Json{nullptr}}}) {
            // Only the word's own letters are compared; leftovers directly after it are rejected
            // by whoever reads on.
            if (s_.compare(i_, std::strlen(word), word) == 0) {
                i_ += std::strlen(word);
                return j;
            }
        }
        char* end = nullptr;
        const double d = std::strtod(s_.c_str() + i_, &end);
        // strtod did not move, so no number starts here and the text is invalid.
        if (end == s_.c_str() + i_) return std::nullopt;
        i_ = static_cast<std::size_t>(end - s_.c_str());
        return Json{d};
    }
    const std::string& s_;
    std::size_t i_ = 0;
};

// Real time of a case in microseconds.
double microseconds(const Json& b) {
    const double t = b.number("real_time");
    const std::string unit = b.text("time_unit");
    // 2500 ns gives 2.5. Any other unit, or none, is taken as microseconds already, and a missing
    // time stays NAN.
    if (unit == "ns") return t / 1000;
    if (unit == "ms") return t * 1000;
    if (unit == "s") return t * 1e6;
    return t;
}

// --- The report ---------------------------------------------------------------

struct Row {
    // The four cells of a table line; verdict is empty for a figure without a budget.
    std::string figure, budget, measured, verdict;
};

class Report {
public:
    // Leaving out the last argument gives no verdict. An exceeded budget is only marked in the
    // table and does not touch failures_, so it leaves the exit code alone.
    void row(const std::string& figure, const std::string& budget, const std::string& measured,
             std::optional<bool> within = std::nullopt) {
        rows_.push_back({figure, budget, measured, within ? (*within ? "within" : "**over**") : ""});
    }
    void failed(const std::string& figure, const std::string& why) {
        rows_.push_back({figure, "", "not measured: " + why, "**failed**"});
        failures_ = true;
    }
    // The report is one single table, so a section is a row with only a bold first cell.
    void section(const std::string& title) { rows_.push_back({"**" + title + "**", "", "", ""}); }
    // Notes are gathered apart and printed under the table, whatever order they are added in.
    void note(const std::string& text) { notes_.push_back(text); }
    bool failures() const { return failures_; }

    std::string markdown(const std::string& machine) const {
        std::ostringstream out;
        out << "# Budgets measured on " << machine << "\n\n";
        out << "| Figure | Budget | Measured | |\n|---|---|---|---|\n";
        for (const Row& r : rows_)
            out << "| " << r.figure << " | " << r.budget << " | " << r.measured << " | " << r.verdict << " |\n";
        if (!notes_.empty()) {
            out << "\n";
            for (const std::string& n : notes_) out << "- " << n << "\n";
        }
        return out.str();
    }

private:
    std::vector<Row> rows_;
    std::vector<std::string> notes_;
    bool failures_ = false;
};

std::string machineName() {
    std::string model = "this machine";
    std::ifstream cpu("/proc/cpuinfo");
    for (std::string line; std::getline(cpu, line);)
        if (line.rfind("model name", 0) == 0) {
            // Skips the colon and the blank after it. The first processor's line is enough.
            model = line.substr(line.find(':') + 2);
            break;
        }
    // The array is zeroed and its last byte withheld from gethostname, so a name that was cut
    // still ends in a zero.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return std::string(host) + " (" + model + ", " + std::to_string(std::thread::hardware_concurrency()) +
           " threads)";
}

void walkRows(Report& report, const std::string& self) {
    report.section(std::string("Headless, ") + walkWorkload);
    // Runs this program again as a child, so that nothing the driver did before counts in its
    // memory peak.
    const Output walk = capture({self, "--walk"});
    std::vector<std::pair<double, std::string>> screens;
    double wallMs = NAN;
    long hwm = -1;
    std::istringstream lines(walk.text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        // "screen 0.412000 Main menu" gives 0.412 and "Main menu": the title is the rest of the
        // line. Lines with an unknown key, such as the error line, are passed over.
        if (key == "screen") {
            double ms = 0;
            in >> ms;
            std::string title;
            std::getline(in >> std::ws, title);
            screens.emplace_back(ms, title);
        } else if (key == "walk-ms") {
            in >> wallMs;
        } else if (key == "vmhwm-kb") {
            in >> hwm;
        }
    }
    // An empty list is a failure even with code 0, because the median and the slowest screen below
    // need at least one entry.
    if (walk.code != 0 || screens.empty()) {
        report.failed("walk", "metar-bench --walk ended with " + std::to_string(walk.code));
        return;
    }
    std::vector<double> ms;
    for (const auto& s : screens) ms.push_back(s.first);
    const double med = median(ms);
    // Slowest first: the front is the maximum, and the first three are named.
    std::sort(screens.begin(), screens.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    report.row("Drawing a screen, median of " + std::to_string(screens.size()) + " screens", "< 1 ms",
               format("%.3f ms", med), med < 1.0);
    report.row("Drawing a screen, maximum", "", format("%.3f ms", screens.front().first));
    std::string slowest;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, screens.size()); ++i)
        slowest += (i ? "; " : "") + std::string("\"") + screens[i].second + "\" " +
                   format("%.3f ms", screens[i].first);
    report.row("Slowest screens", "", slowest);
    // If the walk printed no time, wallMs is still NAN and the row comes out as over.
    report.row("Whole walk, wall time", "< 2 s", format("%.2f s", wallMs / 1000), wallMs < 2000);
    // The test for 0 or more is needed because -1, an unread figure, would pass as under the
    // limit.
    report.row("Whole walk, peak resident memory (VmHWM)", "< 10 MB", format("%.1f MB", hwm / 1024.0),
               hwm >= 0 && hwm < 10 * 1024);
    report.note("Drawing time: real time from the wait that hands the course a click to its next wait for one, "
                "measured around the headless device; pauses take no real time there, and the time of the hooks "
                "that see them (screenshots) is left out.");
}

void desktopRows(Report& report, XServer& x, Xlib& xlib, const fs::path& build) {
    report.section("Desktop program under Xvfb (1280 x 1024, 24-bit)");
    // An odd number, so the median is the time of an actual run.
    constexpr int startups = 5;
    const DesktopFigures d = measureDesktop(x, xlib, (build / "metar").string(), startups);
    // What was measured is reported even when a later step failed; the error gets its own row at
    // the end.
    if (!d.startupMs.empty()) {
        const double med = median(d.startupMs);
        std::string all;
        for (double t : d.startupMs) all += (all.empty() ? "" : ", ") + format("%.0f", t);
        report.row("Start-up to the credits' first pixels, median of " + std::to_string(d.startupMs.size()),
                   "< 100 ms", format("%.1f ms", med) + " (runs: " + all + " ms)", med < 100);
        report.note("Start-up: from the fork that starts build/metar to the first look at its window (Xlib, a tight "
                    "loop of XGetImage) that finds all " +
                    std::to_string(d.samples) +
                    " sample pixels of the credits there; one look takes " + format("%.2f ms", d.pollMs) +
                    ". The whole window then differed from the headless credits in " +
                    std::to_string(d.creditsMismatches) + " pixels (scale " + std::to_string(d.scale) + ").");
    }
    if (d.reachedMenu) {
        // Share of one core: 0.05 s of CPU time in 10 s is 0.5 %. Only this tick-based figure is
        // held against the budget; the finer one is shown beside it.
        const double pct = 100 * d.idle.statSeconds / d.idleSeconds;
        const double precise = 100 * d.idle.scheduledSeconds / d.idleSeconds;
        report.row("Idle CPU at the main menu, " + format("%.0f s", d.idleSeconds), "< 1 % of a core",
                   format("%.2f %%", pct) + " (utime+stime; on-CPU time of all threads " + format("%.3f %%", precise) +
                       ")",
                   pct < 1.0);
        report.row("Peak resident memory at the main menu (VmHWM)", "< 40 MB",
                   format("%.1f MB", d.vmhwmKb / 1024.0) + " (now " + format("%.1f", d.rssKb / 1024.0) + ": anon " +
                       format("%.1f", d.rssAnonKb / 1024.0) + ", files " + format("%.1f", d.rssFileKb / 1024.0) +
                       ", shared " + format("%.1f", d.rssShmemKb / 1024.0) + ")",
                   d.vmhwmKb >= 0 && d.vmhwmKb < 40 * 1024);
    }
    if (!d.error.empty()) report.failed("desktop program", d.error);
}

void benchmarkRows(Report& report, XServer& x, const fs::path& build) {
    const fs::path json = build / "bench.json";
    const fs::path console = build / "bench-console.txt";
    std::error_code ignored;
    // Removes the results of an earlier run, so that a benchmark that dies early cannot be
    // reported with old figures. An absent file is no error here.
    fs::remove(json, ignored);
    const Output run = capture({(build / "metar_bench").string(), "--benchmark_format=json",
                                "--benchmark_out=" + json.string(), "--benchmark_out_format=json"},
                               {"DISPLAY=" + x.display}, console.string());
    std::ifstream in(json);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto parsed = JsonParser(text).parse();
    // list, cases and the pointers in byName all point into parsed, which must stay alive and
    // unchanged to the end of this function.
    const Json* list = parsed ? parsed->get("benchmarks") : nullptr;
    const auto* cases = list ? std::get_if<std::vector<Json>>(&list->v) : nullptr;
    if (run.code != 0 || !cases) {
        report.failed("metar_bench", "it ended with " + std::to_string(run.code) + ", see " + console.string());
        return;
    }
    std::map<std::string, const Json*> byName;
    for (const Json& b : *cases) byName[b.text("name")] = &b;

    report.section("Desktop device under Xvfb (metar_bench)");
    // Looks by the beginning of the name because Google Benchmark may add its settings after a
    // slash. A case that is missing or ended in an error is reported as failed here, so the
    // callers only skip their rows on nullptr.
    auto desktopCase = [&](const std::string& prefix) -> const Json* {
        for (const auto& [name, b] : byName)
            if (name.rfind(prefix, 0) == 0) {
                if (b->flag("error_occurred")) {
                    report.failed(prefix, b->text("error_message"));
                    return nullptr;
                }
                return b;
            }
        report.failed(prefix, "no such case");
        return nullptr;
    };
    // The counters are in microseconds: 850 is printed as 0.850.
    auto ms = [](const Json* b, const std::string& key) { return format("%.3f", b->number(key) / 1000); };
    if (const Json* b = desktopCase("DesktopPresentScreenChanges")) {
        const double med = b->number("new_screen_median_us") / 1000;
        const double small = b->number("new_screen_median_us_small") / 1000;
        const std::string n = format("%.0f", b->number("new_screens"));
        report.row("Present, a new screen of the walk over the one before it, median of " + n + " (scale " +
                       format("%.0f", b->number("scale")) + ")",
                   "< 1 ms", format("%.3f ms", med) + " (max " + ms(b, "new_screen_max_us") + ")", med < 1.0);
        report.row("The same in a 640 x 480 window (scale " + format("%.0f", b->number("scale_small")) + ")",
                   "< 1 ms", format("%.3f ms", small) + " (max " + ms(b, "new_screen_max_us_small") + ")",
                   small < 1.0);
        const double all = b->number("median_us") / 1000;
        report.row("Present, every present of the walk as it goes, median of " + format("%.0f", b->number("presents")),
                   "< 1 ms", format("%.3f ms", all) + " (max " + ms(b, "max_us") + ")", all < 1.0);
    }
    if (const Json* b = desktopCase("DesktopPresentFullScreen")) {
        // The same counters exist for two window sizes, told apart by the ending: "median_us" and
        // "median_us_small".
        for (const std::string suffix : {"", "_small"}) {
            const double med = b->number("median_us" + suffix) / 1000;
            report.row("Present, every pixel changed (scale " + format("%.0f", b->number("scale" + suffix)) + ")",
                       "< 1 ms",
                       format("%.3f ms", med) + " (conversion alone " + ms(b, "convert_us" + suffix) +
                           ", upload of the unchanged window alone " + ms(b, "upload_us" + suffix) + ")",
                       med < 1.0);
        }
        report.row("X server floor: a 16 x 16 upload; a round trip", "",
                   ms(b, "small_upload_us") + " ms; " + ms(b, "roundtrip_us") + " ms");
        report.note("Presents: the desktop device in a window of the private Xvfb. New screens: the first present "
                    "of each screen of the walk whose title differs from the one before, presented again over its "
                    "predecessor 15 times (median of each, then median over the screens). Every pixel changed: "
                    "two frames that differ everywhere, alternately, 300 times. The conversion alone writes the "
                    "same frame into memory of this process; the upload alone is SDL_UpdateWindowSurface of a "
                    "window whose pixels did not change, which is the X server copying them.");
    }
    if (const Json* b = desktopCase("DesktopWindSlide")) {
        const double frames = b->number("frames"), expected = b->number("headless_frames");
        const double period = b->number("period_ms"), span = b->number("first_to_last_ms");
        const double lo = b->number("interval_min_ms"), hi = b->number("interval_max_ms");
        // Whole counts held as doubles, so comparing them exactly is sound; one dropped or extra
        // frame puts the row over.
        report.row("Wind lesson slide: frames", "one per step: " + format("%.0f", expected), format("%.0f", frames),
                   frames == expected);
        // Each interval may be off by half a period: at 16.67 ms, from 8.33 to 25.00. A skipped
        // refresh, about 33 ms, is over.
        report.row("Wind lesson slide: pace", "one frame per refresh (" + format("%.2f ms", period) + ")",
                   "intervals " + format("%.2f", lo) + " .. " + format("%.2f ms", hi) + ", median " +
                       format("%.2f ms", b->number("interval_median_ms")),
                   lo >= period / 2 && hi <= period * 1.5);
        // Between the first and last of n frames lie n - 1 periods: 61 frames at 16.67 ms should
        // span about 1000 ms, give or take half a period.
        report.row("Wind lesson slide: duration", format("%.0f", expected) + " x " + format("%.2f ms", period) + " = " +
                                                      format("%.0f ms", expected * period),
                   format("%.1f ms", b->number("duration_ms")) + " from the first frame to the landed picture (first "
                       "to last frame " + format("%.1f ms", span) + ")",
                   std::abs(span - (frames - 1) * period) <= period / 2);
        report.note("Slide: the wind lesson itself (start-up, then the detailed-study menu's way into it) on the "
                    "desktop device in a window of the private Xvfb, each frame of the slide timed as it returns "
                    "from the device; the first frame is presented at once, each next one a refresh later, so the "
                    "motion spans (frames - 1) refresh periods and the picture lands with the lesson's first wait.");
    }

    report.section("Google Benchmark cases (metar_bench)");
    for (const Json& b : *cases) {
        const std::string name = b.text("name");
        // These already have their rows above.
        if (name.rfind("Desktop", 0) == 0) continue;
        if (b.flag("error_occurred")) {
            report.failed(name, b.text("error_message"));
            continue;
        }
        // Three decimals below 10 and one from there on: 2.5 is shown as 2.500 and 250 as 250.0.
        std::string measured = format(microseconds(b) < 10 ? "%.3f µs" : "%.1f µs", microseconds(b));
        const double bytes = b.number("bytes_per_second"), items = b.number("items_per_second");
        // Cases that do not count bytes or items have no such key, and the part is left out.
        if (!std::isnan(bytes)) measured += format(", %.2f GB/s", bytes / 1e9);
        if (!std::isnan(items)) measured += format(", %.1f M items/s", items / 1e6);
        report.row("`" + name + "`", "", measured);
    }
}

void webRows(Report& report, const fs::path& build) {
    // The web build is sought beside the build directory. For the default "build" the parent is an
    // empty path, so the names are relative to the current directory.
    const fs::path web = build.parent_path() / "build-web";
    if (!fs::exists(web / "metar.wasm") || !fs::exists(web / "metar.js")) {
        // A note and not a failure: the web build is optional, so its absence leaves the exit code
        // at 0. The same holds for the browser test below.
        report.note("The web edition's size and first frame are measured when " + web.string() +
                    " holds a build (make web).");
        return;
    }
    report.section("Web edition (" + web.string() + ")");
    // The budget is for both files together, with 1 MB as 1048576 bytes.
    const auto bytes = fs::file_size(web / "metar.wasm") + fs::file_size(web / "metar.js");
    report.row("metar.wasm + metar.js", "< 2 MB", format("%.2f MB", bytes / 1048576.0), bytes < 2u * 1048576u);
    const fs::path test = build.parent_path() / "web" / "test" / "course.test.mjs";
    if (!fs::exists(build.parent_path() / "web" / "test" / "node_modules" / "playwright-core")) {
        report.note("The web edition's first frame needs its browser test (make test-web installs what it needs).");
        return;
    }
    // The paths are made absolute because the test may resolve them from another directory.
    const Output run = capture({"node", "--test", test.string()},
                               {"METAR_WEB_DIR=" + fs::absolute(web).string(),
                                "METAR_DRIVE=" + fs::absolute(build / "tools" / "metar-drive").string()});
    // The figure is picked out of the test's printed text, so this wording and the test's must
    // stay the same.
    const auto at = run.text.find("first frame drawn ");
    if (at == std::string::npos) {
        report.failed("web first frame", "the browser test printed none");
        return;
    }
    const double ms = std::strtod(run.text.c_str() + at + std::strlen("first frame drawn "), nullptr);
    report.row("First frame in headless Chromium, after navigation", "< 500 ms", format("%.1f ms", ms), ms < 500);
}

// Runs the measurements one after another, so that they do not compete for the processor. A part
// that fails leaves its row in the report and the others still run.
int driverMode(const fs::path& build, fs::path reportPath, const std::string& self) {
    if (reportPath.empty()) reportPath = build / "bench-report.md";
    Report report;
    XServer x;
    Xlib xlib;
    if (x.display.empty() || !xlib.open(x.display)) {
        report.failed("desktop", "no private Xvfb");
    } else {
        // Progress goes to standard error, so standard output carries nothing but the report.
        std::cerr << "metar-bench: the desktop program\n";
        desktopRows(report, x, xlib, build);
    }
    std::cerr << "metar-bench: the walk\n";
    walkRows(report, self);
    if (!x.display.empty()) {
        std::cerr << "metar-bench: metar_bench\n";
        benchmarkRows(report, x, build);
    }
    xlib.close();
    webRows(report, build);
    const std::string text = report.markdown(machineName());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the report is printed.
    std::ofstream(reportPath) << text;
    std::cout << text;
    return report.failures() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path build = "build", reportPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes effect as soon as it is met; arguments after it are not looked at.
        if (a == "--walk") return walkMode();
        // An option without a value, as in a final "--build", fails this test and ends in the
        // usage message.
        if (a == "--build" && i + 1 < argc) {
            build = argv[++i];
        } else if (a == "--report" && i + 1 < argc) {
            reportPath = argv[++i];
        } else {
            std::cerr << "usage: metar-bench [--build DIR] [--report FILE]\n";
            return 64;
        }
    }
    // The resolved path of the running binary lets walkRows start it again whatever the current
    // directory or argv[0] is.
    return driverMode(build, reportPath, fs::canonical("/proc/self/exe").string());
}
