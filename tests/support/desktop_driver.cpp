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

Desktop::Desktop(std::vector<std::pair<std::string, std::string>> env) : connection_(std::make_unique<Connection>()) {
    Connection& c = *connection_;
    if (x_.display.empty() || !eventually([&] { return c.open(x_.display); }, 5000)) return;
    static int runs = 0;
    output_ = "/tmp/metar-desktop-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".out";
    course_ = fork();
    if (course_ == 0) {
        setenv("DISPLAY", x_.display.c_str(), 1);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        int out = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(null, 2);
        execl(METAR_BINARY, METAR_BINARY, static_cast<char*>(nullptr));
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
    scale_ = std::max(1, std::min(w / 640, h / 480));
    offsetX_ = (w - 640 * scale_) / 2;
    offsetY_ = (h - 480 * scale_) / 2;
    return true;
}

bool Desktop::shows(const Frame& frame) {
    Connection& c = *connection_;
    if (frame.size() != 640u * 480u) return false;
    const int x0 = left_ + offsetX_, y0 = top_ + offsetY_;
    XImage* image = c.getImage(c.display, c.rootWindow(c.display), x0, y0, static_cast<unsigned>(640 * scale_),
                                   static_cast<unsigned>(480 * scale_), AllPlanes, ZPixmap);
    if (!image) return false;
    bool same = true;
    for (int y = 4; y < 480 && same; y += 8)
        for (int x = 4; x < 640 && same; x += 8) {
            const unsigned long shown = XGetPixel(image, x * scale_ + scale_ / 2, y * scale_ + scale_ / 2);
            same = (shown & 0xFFFFFF) == rgbOf(frame[static_cast<std::size_t>(y) * 640 + x]);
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

void Desktop::resize(int w, int h) {
    xdotool("windowsize " + id_ + " " + std::to_string(w) + " " + std::to_string(h));
    eventually([&] { return locate() && width_ == w && height_ == h; }, 5000);
}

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

std::string Desktop::output() const {
    std::ifstream in(output_);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Desktop::xdotool(const std::string& args) { shellOutput(env() + "xdotool " + args + " >/dev/null 2>&1"); }
