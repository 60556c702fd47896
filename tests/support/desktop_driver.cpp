/*
 * Runs the program under test as a separate process on an X server, drives its window with
 * pointer, keyboard and window requests, and compares what the server shows with an expected
 * frame. The constructor brings up the display, the monitors, an optional window manager and then
 * the process; ready() must succeed next, because it finds the window whose id the later calls
 * use. locate() finds that id, and follow() reads the window's place and size into the state that
 * the coordinate conversions share. Requests go out either through xdotool in a shell or through
 * the X connection.
 */
#include "support/desktop_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/graphics.h"
#include "platform/sdl/desktop_picture.h"
#include "support/scenario.h"
#include "support/x_connection.h"

#ifndef METAR_BINARY
#error "METAR_BINARY names the program under test"
#endif

// Blocks until the command closes its output. A pipe that cannot be opened gives an empty string,
// the same as a command that prints nothing.
std::string shellOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pipe) pclose(pipe);
    return out;
}

Frame currentFrame() { return platform::screen.pixels; }

struct Desktop::Connection : XConnection {};

// Each step waits for what the next one needs. A wait that runs out returns before the fork,
// without an exception, so a test has to ask ready() before it does anything else.
Desktop::Desktop(DesktopOptions options)
    : x_(options.serverWidth, options.serverHeight, options.monitors),
      connection_(std::make_unique<Connection>()),
      screenWidth_(options.width),
      screenHeight_(options.height) {
    Connection& c = *connection_;
    if (x_.display.empty() || !eventually([&] { return c.open(x_.display); }, 5000)) return;
    // Every monitor in place before the course asks for them.
    const std::string monitors = "Monitors: " + std::to_string(std::max<std::size_t>(options.monitors.size(), 1));
    // rfind from position 0 is a test of the prefix: the listing has to begin with, say,
    // "Monitors: 2". An empty monitor list still expects one.
    if (!eventually([&] { return shellOutput(env() + "xrandr --listmonitors 2>/dev/null").rfind(monitors, 0) == 0; },
                    5000))
        return;
    if (options.windowManager != WindowManagerKind::Absent) {
        manager_ = std::make_unique<WindowManager>(x_.display, options.windowManager);
        if (!eventually([&] { return c.managed(); })) return;
    }
    static int runs = 0;
    // The process id keeps test programs running side by side apart, and the counter does so for
    // several desktops within one: the second in process 4242 writes to
    // /tmp/metar-desktop-4242-2.out.
    const std::string stem = "/tmp/metar-desktop-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
    output_ = stem + ".out";
    errors_ = stem + ".err";
    course_ = fork();
    if (course_ == 0) {
        // The environment changes in the child only. The order matters: options.env can replace
        // DISPLAY, and a name in options.unset is removed even if options.env has just set it.
        setenv("DISPLAY", x_.display.c_str(), 1);
        for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : options.unset) unsetenv(name.c_str());
        dup2(open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        std::vector<char*> argv{const_cast<char*>(METAR_BINARY)};
        for (std::string& a : options.args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(METAR_BINARY, argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers or
        // flushing the stdio buffers that the child copied from the test.
        _exit(127);
    }
}

Desktop::~Desktop() {
    // The pid must be positive, since kill() with -1, the result of a failed fork, would signal
    // every process it may. Once exitCode() has reaped the child, its pid may belong to another
    // process, so it is left alone.
    if (course_ > 0 && !ended_) {
        kill(course_, SIGKILL);
        waitpid(course_, nullptr, 0);
    }
    manager_.reset();
    connection_->close();
    if (!output_.empty()) std::remove(output_.c_str());
    if (!errors_.empty()) std::remove(errors_.c_str());
}

bool Desktop::ready() { return connection_->display && course_ > 0 && eventually([&] { return locate(); }); }

std::string Desktop::why() const {
    return "display \"" + x_.display + "\" (server " + (x_.running() ? "running" : "gone") + "), connection " +
           (connection_->display ? "open" : "none") + (manager_ ? ", window manager pid " + std::to_string(manager_->pid()) : "") +
           ", course pid " + std::to_string(course_);
}

// Keeps the earlier id when the search finds nothing, and succeeds only if the geometry can be
// read as well.
bool Desktop::locate() {
    // Once mapped: the device sizes and places the window before it shows it.
    std::string id =
        shellOutput(env() + "xdotool search --onlyvisible --name '^METAR course$' 2>/dev/null | head -n 1");
    while (!id.empty() && id.back() == '\n') id.pop_back();
    if (id.empty()) return false;
    id_ = id;
    return follow();
}

// Asks the server afresh, as the window can move or change size between calls. On failure the
// previous place, size and box all stay as they were.
bool Desktop::follow() {
    if (id_.empty()) return false;
    const Window w = std::stoul(id_);
    const auto at = connection_->origin(w);
    const auto size = connection_->size(w);
    if (!at || !size || size->first <= 0 || size->second <= 0) return false;
    left_ = at->first;
    top_ = at->second;
    width_ = size->first;
    height_ = size->second;
    // Where the device puts the picture in a window of that size.
    box_ = platform::letterbox(width_, height_, screenWidth_, screenHeight_);
    return true;
}

// Goes from course to window coordinates through box_, then to the root by adding the window's
// corner: a point that box_ puts at 20,30 in a window at 100,50 becomes 120,80. It relies on the
// geometry of the last follow().
platform::Point Desktop::onRoot(platform::Point course) const {
    const platform::Point at = box_.toWindow(course.x, course.y);
    return {left_ + at.x, top_ + at.y};
}

platform::Rect Desktop::onRoot(const platform::Rect& course) const {
    const platform::Rect r = box_.toWindow(course);
    return {left_ + r.x1, top_ + r.y1, left_ + r.x2, top_ + r.y2};
}

std::optional<platform::WindowFrame> Desktop::frame() {
    const auto extents = connection_->cardinals(std::stoul(id_), "_NET_FRAME_EXTENTS");
    if (extents.size() != 4) return std::nullopt;
    return platform::WindowFrame{static_cast<int>(extents[0]), static_cast<int>(extents[1]),
                                 static_cast<int>(extents[2]), static_cast<int>(extents[3])};
}

// Compares a sample, one pixel in every 8 by 8 block starting at 4,4, so a 640 by 480 screen gives
// at most 80 times 60, or 4800, comparisons. Samples outside the visible part are skipped;
// differences() is the full comparison.
bool Desktop::shows(const Frame& frame) {
    Connection& c = *connection_;
    if (frame.size() != static_cast<std::size_t>(screenWidth_) * screenHeight_ || !follow()) return false;
    // The server shows only what lies on its screen.
    const platform::Rect seen = picture().intersection(serverScreen());
    if (seen.empty()) return false;
    XImage* image = c.getImage(c.display, c.rootWindow(c.display), seen.x1, seen.y1,
                               static_cast<unsigned>(seen.width()), static_cast<unsigned>(seen.height()), AllPlanes,
                               ZPixmap);
    if (!image) return false;
    bool same = true;
    for (int y = 4; y < screenHeight_ && same; y += 8)
        for (int x = 4; x < screenWidth_ && same; x += 8) {
            const platform::Point at = onRoot(platform::Point{x, y});
            if (!seen.contains(at)) continue;
            // The same root point is needed in two systems: relative to the grabbed image here,
            // and relative to the picture inside its borders for the expected colour below.
            const unsigned long shown = XGetPixel(image, at.x - seen.x1, at.y - seen.y1);
            const std::uint32_t expected = platform::picturePixel(frame.data(), box_, at.x - left_ - box_.offsetX,
                                                                  at.y - top_ - box_.offsetY);
            // Only the low 24 bits carry the colour; the top byte may differ without any visible
            // difference.
            same = (shown & 0xFFFFFF) == (expected & 0xFFFFFF);
        }
    XDestroyImage(image);
    return same;
}

// Counts every differing pixel of the picture as scaled in the window. No value means that no
// comparison was possible, for instance with the picture partly off the server's screen, and must
// not be read as zero differences.
std::optional<long> Desktop::differences(const Frame& frame) {
    follow();
    const platform::Rect p = picture();
    if (frame.size() != static_cast<std::size_t>(screenWidth_) * screenHeight_ || !serverScreen().contains(p))
        return std::nullopt;
    const auto rgb = connection_->grab(0, p.x1, p.y1, p.width(), p.height());
    if (rgb.size() != static_cast<std::size_t>(p.width()) * p.height()) return std::nullopt;
    long wrong = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (rgb[static_cast<std::size_t>(y) * p.width() + x] !=
                (platform::picturePixel(frame.data(), box_, x, y) & 0xFFFFFF))
                ++wrong;
    return wrong;
}

std::optional<unsigned long> Desktop::pixel(int cx, int cy) {
    Connection& c = *connection_;
    follow();
    const platform::Point at = onRoot(platform::Point{cx, cy});
    XImage* image = c.getImage(c.display, c.rootWindow(c.display), at.x, at.y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    const unsigned long shown = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return shown;
}

// Leaves the button down until release() is called.
void Desktop::pressAt(int cx, int cy) {
    follow();
    const platform::Point at = onRoot(platform::Point{cx, cy});
    xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " mousedown 1");
}

void Desktop::release() { xdotool("mouseup 1"); }

// The window takes the keyboard first: without a window manager nothing gives
// it the input focus.
void Desktop::key(const std::string& name) { xdotool("windowfocus --sync " + id_ + " key " + name); }

// Here the press is meant to end the program, so the condition handed to press() is its exit and
// not a picture. The lambda keeps the code it sees, and no value comes back if the program was
// never seen to end.
std::optional<int> Desktop::pressToEnd(const VisibleArea& a) {
    std::optional<int> code;
    press(rectOf(a).centre(), [&] {
        code = exitCode(0);
        return code.has_value();
    });
    return code;
}

bool clickOnBoth(Course& course, Desktop& desktop, const std::string& caption) {
    const auto a = course.area(caption);
    if (!a) return false;
    // The click comes first, because currentFrame() below then holds the picture that the desktop
    // is expected to reach after the same press.
    course.click(*a);
    return desktop.press(*a, currentFrame());
}

// Returns once the window has exactly this size, or after the wait has run out; the size is then
// whatever was last read.
void Desktop::resize(int w, int h) {
    xdotool("windowsize " + id_ + " " + std::to_string(w) + " " + std::to_string(h));
    eventually([&] { return locate() && width_ == w && height_ == h; }, 5000);
}

// Waits for any change of place rather than for x, y itself, since a window manager's frame can
// shift the contents. A move to where the window already stands therefore takes the whole wait.
void Desktop::move(int x, int y) {
    const platform::Point before{left_, top_};
    connection_->move(std::stoul(id_), x, y);
    eventually([&] { return locate() && platform::Point{left_, top_} != before; }, 5000);
}

void Desktop::maximise() {
    const platform::Rect before = window();
    connection_->maximise(std::stoul(id_));
    eventually([&] { return locate() && window() != before; }, 5000);
}

void Desktop::destroy() { xdotool("windowclose " + id_); }

void Desktop::nudge(int dx, int dy) {
    // The double dash ends the options, so that a negative distance such as -5 is not taken for
    // one.
    xdotool("mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
}

std::optional<platform::Point> Desktop::rootPointer() {
    Connection& c = *connection_;
    Window root, child;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!c.display || !c.queryPointer(c.display, c.rootWindow(c.display), &root, &child, &rx, &ry, &wx, &wy, &mask))
        return std::nullopt;
    return platform::Point{rx, ry};
}

// The reverse of onRoot(): takes off the window's corner, then lets box_ convert to course
// coordinates.
std::optional<platform::Point> Desktop::pointer() {
    const auto at = rootPointer();
    if (!at || !follow()) return std::nullopt;
    return box_.toScreen(at->x - left_, at->y - top_);
}

// Moves by the difference: from 300,200 to 420,180 on the root is a nudge of 120,-20. The pointer
// is then read back, so the result is true only if it really arrived on that course point.
bool Desktop::reach(platform::Point course) {
    const auto from = rootPointer();
    if (!from || !follow()) return false;
    const platform::Point to = onRoot(course);
    nudge(to.x - from->x, to.y - from->y);
    return pointer() == course;
}

std::optional<std::pair<int, int>> Desktop::minimumSize() { return connection_->minimumSize(std::stoul(id_)); }

std::vector<unsigned long> Desktop::icon() { return connection_->cardinals(std::stoul(id_), "_NET_WM_ICON"); }

// Without a window manager in the private server, windowminimize has nobody
// to act on it; the unmap is what iconifying does to the window.
void Desktop::minimise() {
    xdotool("windowminimize " + id_);
    xdotool("windowunmap " + id_);
}

void Desktop::restore() {
    xdotool("windowmap " + id_);
    xdotool("windowactivate " + id_);
    // Mapping can change the window's place, so the stored geometry is read again.
    locate();
}

void Desktop::requestClose() { connection_->requestClose(std::stoul(id_)); }

void Desktop::screenshot(const std::string& path) {
    shellOutput(env() + "xwd -silent -id " + id_ + " | convert xwd:- " + path + " 2>/dev/null");
}

// waitpid hands out the status of a child only once, so the first success is stored and later
// calls return it at once. An exit with 3 gives 3, death by a signal gives -1, and no value means
// the program was still running after the wait.
std::optional<int> Desktop::exitCode(int ms) {
    if (ended_) return code_;
    int status = 0;
    if (!eventually([&] { return waitpid(course_, &status, WNOHANG) == course_; }, ms)) return std::nullopt;
    ended_ = true;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code_;
}

namespace {
// A file that cannot be opened reads as empty. The stream buffer iterators keep whitespace and
// line ends, which formatted reading would drop.
std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

std::string Desktop::output() const { return contents(output_); }
std::string Desktop::errors() const { return contents(errors_); }

// Waits for xdotool to finish but discards its output and status, so a caller that needs the
// effect has to check it on the window or the pointer.
void Desktop::xdotool(const std::string& args) { shellOutput(env() + "xdotool " + args + " >/dev/null 2>&1"); }
