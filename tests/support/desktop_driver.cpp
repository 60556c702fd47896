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
#include "support/scenario.h"
#include "support/x_connection.h"

#ifndef METAR_BINARY
#error "METAR_BINARY names the program under test"
#endif

std::string shellOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pipe) pclose(pipe);
    return out;
}

Frame currentFrame() { return platform::screen.pixels; }

namespace {

unsigned long rgbOf(std::uint8_t index) { return platform::egaPalette[index & 15]; }

}  // namespace

struct Desktop::Connection : XConnection {};

Desktop::Desktop(DesktopOptions options)
    : x_(options.serverWidth, options.serverHeight),
      connection_(std::make_unique<Connection>()),
      screenWidth_(options.width),
      screenHeight_(options.height) {
    Connection& c = *connection_;
    if (x_.display.empty() || !eventually([&] { return c.open(x_.display); }, 5000)) return;
    static int runs = 0;
    const std::string stem = "/tmp/metar-desktop-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
    output_ = stem + ".out";
    errors_ = stem + ".err";
    course_ = fork();
    if (course_ == 0) {
        setenv("DISPLAY", x_.display.c_str(), 1);
        for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : options.unset) unsetenv(name.c_str());
        dup2(open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        std::vector<char*> argv{const_cast<char*>(METAR_BINARY)};
        for (std::string& a : options.args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(METAR_BINARY, argv.data());
        _exit(127);
    }
}

Desktop::~Desktop() {
    if (course_ > 0 && !ended_) {
        kill(course_, SIGKILL);
        waitpid(course_, nullptr, 0);
    }
    connection_->close();
    if (!output_.empty()) std::remove(output_.c_str());
    if (!errors_.empty()) std::remove(errors_.c_str());
}

bool Desktop::ready() { return connection_->display && course_ > 0 && eventually([&] { return locate(); }); }

std::string Desktop::why() const {
    return "display \"" + x_.display + "\" (server " + (x_.running() ? "running" : "gone") + "), connection " +
           (connection_->display ? "open" : "none") + ", course pid " + std::to_string(course_);
}

bool Desktop::locate() {
    std::string id = shellOutput(env() + "xdotool search --name '^METAR course$' 2>/dev/null | head -n 1");
    while (!id.empty() && id.back() == '\n') id.pop_back();
    if (id.empty()) return false;
    id_ = id;
    std::istringstream geometry(shellOutput(env() + "xdotool getwindowgeometry --shell " + id_));
    int w = 0, h = 0;
    for (std::string line; std::getline(geometry, line);) {
        if (line.rfind("X=", 0) == 0) left_ = std::stoi(line.substr(2));
        if (line.rfind("Y=", 0) == 0) top_ = std::stoi(line.substr(2));
        if (line.rfind("WIDTH=", 0) == 0) w = std::stoi(line.substr(6));
        if (line.rfind("HEIGHT=", 0) == 0) h = std::stoi(line.substr(7));
    }
    if (w <= 0 || h <= 0) return false;
    width_ = w;
    height_ = h;
    // Letter-boxed at the largest integer scale that fits, centred.
    scale_ = std::max(1, std::min(w / screenWidth_, h / screenHeight_));
    offsetX_ = (w - screenWidth_ * scale_) / 2;
    offsetY_ = (h - screenHeight_ * scale_) / 2;
    return true;
}

bool Desktop::shows(const Frame& frame) {
    Connection& c = *connection_;
    if (frame.size() != static_cast<std::size_t>(screenWidth_) * screenHeight_) return false;
    const int x0 = left_ + offsetX_, y0 = top_ + offsetY_;
    // The server shows only what lies on its screen.
    const platform::Rect picture{x0, y0, x0 + screenWidth_ * scale_ - 1, y0 + screenHeight_ * scale_ - 1};
    const platform::Rect seen = picture.intersection(serverScreen());
    if (seen.empty()) return false;
    XImage* image = c.getImage(c.display, c.rootWindow(c.display), seen.x1, seen.y1,
                               static_cast<unsigned>(seen.width()), static_cast<unsigned>(seen.height()), AllPlanes,
                               ZPixmap);
    if (!image) return false;
    bool same = true;
    for (int y = 4; y < screenHeight_ && same; y += 8)
        for (int x = 4; x < screenWidth_ && same; x += 8) {
            const int rx = x0 + x * scale_ + scale_ / 2, ry = y0 + y * scale_ + scale_ / 2;
            if (!seen.contains(rx, ry)) continue;
            const unsigned long shown = XGetPixel(image, rx - seen.x1, ry - seen.y1);
            same = (shown & 0xFFFFFF) == rgbOf(frame[static_cast<std::size_t>(y) * screenWidth_ + x]);
        }
    XDestroyImage(image);
    return same;
}

std::optional<unsigned long> Desktop::pixel(int cx, int cy) {
    Connection& c = *connection_;
    XImage* image = c.getImage(c.display, c.rootWindow(c.display), left_ + offsetX_ + cx * scale_ + scale_ / 2,
                                   top_ + offsetY_ + cy * scale_ + scale_ / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    const unsigned long shown = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return shown;
}

void Desktop::pressAt(int cx, int cy) {
    xdotool("mousemove " + std::to_string(left_ + offsetX_ + cx * scale_ + scale_ / 2) + " " +
            std::to_string(top_ + offsetY_ + cy * scale_ + scale_ / 2) + " mousedown 1");
}

void Desktop::release() { xdotool("mouseup 1"); }

// The window takes the keyboard first: without a window manager nothing gives
// it the input focus.
void Desktop::key(const std::string& name) { xdotool("windowfocus --sync " + id_ + " key " + name); }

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
    course.click(*a);
    return desktop.press(*a, currentFrame());
}

void Desktop::resize(int w, int h) {
    xdotool("windowsize " + id_ + " " + std::to_string(w) + " " + std::to_string(h));
    eventually([&] { return locate() && width_ == w && height_ == h; }, 5000);
}

void Desktop::move(int x, int y) {
    connection_->move(std::stoul(id_), x, y);
    eventually([&] { return locate() && left_ == x && top_ == y; }, 5000);
}

void Desktop::nudge(int dx, int dy) {
    xdotool("mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
}

std::optional<platform::Point> Desktop::pointer() {
    Connection& c = *connection_;
    Window root, child;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!c.display || !c.queryPointer(c.display, c.rootWindow(c.display), &root, &child, &rx, &ry, &wx, &wy, &mask))
        return std::nullopt;
    auto course = [this](int at, int offset) {
        const int d = at - offset;
        return d >= 0 ? d / scale_ : -((-d + scale_ - 1) / scale_);
    };
    return platform::Point{course(rx, left_ + offsetX_), course(ry, top_ + offsetY_)};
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
    locate();
}

void Desktop::requestClose() { connection_->requestClose(std::stoul(id_)); }

void Desktop::screenshot(const std::string& path) {
    shellOutput(env() + "xwd -silent -id " + id_ + " | convert xwd:- " + path + " 2>/dev/null");
}

std::optional<int> Desktop::exitCode(int ms) {
    if (ended_) return code_;
    int status = 0;
    if (!eventually([&] { return waitpid(course_, &status, WNOHANG) == course_; }, ms)) return std::nullopt;
    ended_ = true;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code_;
}

namespace {
std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

std::string Desktop::output() const { return contents(output_); }
std::string Desktop::errors() const { return contents(errors_); }

void Desktop::xdotool(const std::string& args) { shellOutput(env() + "xdotool " + args + " >/dev/null 2>&1"); }
