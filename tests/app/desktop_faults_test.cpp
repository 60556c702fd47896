// The real program in a window of a private X server, through what the
// window system does to it: resized, minimised and restored, and asked to
// close, on a plain screen, with a pop-up open and in the middle of a slide;
// and without an audio device. After every change the window must show
// exactly what the same clicks show on the headless course.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "support/scenario.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int limitMs = 30000;  // a bound for conditions, never a measurement

std::string shell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pipe) pclose(pipe);
    return out;
}

template <class F>
bool eventually(F condition, int ms = limitMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// The few Xlib calls the tests need, loaded at run time: the test program
// does not link the X library, SDL loads it for itself.
struct Xlib {
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    template <class F>
    F get(const char* name) const {
        return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
    }
    decltype(&XOpenDisplay) openDisplay = get<decltype(&XOpenDisplay)>("XOpenDisplay");
    decltype(&XCloseDisplay) closeDisplay = get<decltype(&XCloseDisplay)>("XCloseDisplay");
    decltype(&XDefaultRootWindow) rootWindow = get<decltype(&XDefaultRootWindow)>("XDefaultRootWindow");
    decltype(&XGetImage) getImage = get<decltype(&XGetImage)>("XGetImage");
    decltype(&XInternAtom) internAtom = get<decltype(&XInternAtom)>("XInternAtom");
    decltype(&XSendEvent) sendEvent = get<decltype(&XSendEvent)>("XSendEvent");
    decltype(&XFlush) flush = get<decltype(&XFlush)>("XFlush");
    decltype(&XSetErrorHandler) setErrorHandler = get<decltype(&XSetErrorHandler)>("XSetErrorHandler");
    bool complete() const {
        return openDisplay && closeDisplay && rootWindow && getImage && internAtom && sendEvent && flush &&
               setErrorHandler;
    }
    ~Xlib() {
        if (library) dlclose(library);
    }
};

// A window that goes away under a request is no reason to end the test.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

struct XServer {
    pid_t pid = -1;
    std::string display;
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        ssize_t n = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        if (n > 0) display = ":" + std::string(number, static_cast<std::size_t>(n - (number[n - 1] == '\n')));
    }
    ~XServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// What the headless course shows after the same clicks: the palette index
// of every pixel of the 640 x 480 screen.
using Frame = std::vector<std::uint8_t>;
Frame frameOf(const Course&) { return platform::screen.pixels; }

constexpr unsigned long ega[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The course running as build/metar on the private server.
class Desktop {
public:
    explicit Desktop(std::vector<std::pair<std::string, std::string>> env = {}) {
        if (x_.display.empty() || !lib_.complete()) return;
        lib_.setErrorHandler(ignoreXErrors);
        connection_ = lib_.openDisplay(x_.display.c_str());
        output_ = testing::TempDir() + "/desktop-faults-" + std::to_string(getpid()) + ".out";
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
    ~Desktop() {
        if (course_ > 0 && !ended_) {
            kill(course_, SIGKILL);
            waitpid(course_, nullptr, 0);
        }
        if (connection_) lib_.closeDisplay(connection_);
    }

    bool ready() { return connection_ && course_ > 0 && eventually([&] { return locate(); }); }

    // Finds the window and where the course's pixels lie in it.
    bool locate() {
        std::string id = shell(env() + "xdotool search --name '^METAR course$' 2>/dev/null | head -n 1");
        while (!id.empty() && id.back() == '\n') id.pop_back();
        if (id.empty()) return false;
        id_ = id;
        std::istringstream geometry(shell(env() + "xdotool getwindowgeometry --shell " + id_));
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

    int scale() const { return scale_; }

    // Every eighth pixel of the window's picture against the frame.
    bool shows(const Frame& frame) {
        const int x0 = left_ + offsetX_, y0 = top_ + offsetY_;
        XImage* image = lib_.getImage(connection_, lib_.rootWindow(connection_), x0, y0, 640 * scale_,
                                      480 * scale_, AllPlanes, ZPixmap);
        if (!image) return false;
        bool same = true;
        for (int y = 4; y < 480 && same; y += 8)
            for (int x = 4; x < 640 && same; x += 8) {
                const unsigned long shown = XGetPixel(image, x * scale_ + scale_ / 2, y * scale_ + scale_ / 2);
                same = (shown & 0xFFFFFF) == ega[frame[static_cast<std::size_t>(y) * 640 + x]];
            }
        XDestroyImage(image);
        return same;
    }
    bool comesToShow(const Frame& frame) { return eventually([&] { return shows(frame); }); }

    // A click counts only once the half-second guard after the previous one
    // is over, so the button is held until the course has answered.
    template <class F>
    bool press(int cx, int cy, F answered) {
        xdotool("mousemove " + std::to_string(left_ + offsetX_ + cx * scale_ + scale_ / 2) + " " +
                std::to_string(top_ + offsetY_ + cy * scale_ + scale_ / 2) + " mousedown 1");
        const bool ok = eventually(answered);
        xdotool("mouseup 1");
        return ok;
    }
    bool press(const VisibleArea& a, const Frame& next) {
        return press((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2, [&] { return shows(next); });
    }

    void resize(int w, int h) {
        xdotool("windowsize " + id_ + " " + std::to_string(w) + " " + std::to_string(h));
        eventually([&] { return locate() && width_ == w && height_ == h; }, 5000);
    }
    // Without a window manager in the private server, windowminimize has
    // nobody to act on it; the unmap is what iconifying does to the window.
    void minimise() {
        xdotool("windowminimize " + id_);
        xdotool("windowunmap " + id_);
    }
    void restore() {
        xdotool("windowmap " + id_);
        xdotool("windowactivate " + id_);
        locate();
    }
    // What a window manager sends when the window's close box is clicked.
    void requestClose() {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = std::stoul(id_);
        e.xclient.message_type = lib_.internAtom(connection_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(lib_.internAtom(connection_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        lib_.sendEvent(connection_, e.xclient.window, False, NoEventMask, &e);
        lib_.flush(connection_);
    }

    // The course's exit code once it has ended by itself, waiting up to ms.
    std::optional<int> exitCode(int ms = limitMs) {
        if (ended_) return code_;
        int status = 0;
        if (!eventually([&] { return waitpid(course_, &status, WNOHANG) == course_; }, ms)) return std::nullopt;
        ended_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
    }
    std::string output() const {
        std::ifstream in(output_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string env() const { return "DISPLAY=" + x_.display + " "; }
    void xdotool(const std::string& args) { shell(env() + "xdotool " + args + " >/dev/null 2>&1"); }

    XServer x_;
    Xlib lib_;
    Display* connection_ = nullptr;
    pid_t course_ = -1;
    bool ended_ = false;
    int code_ = -1;
    std::string output_;
    std::string id_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0, scale_ = 1, offsetX_ = 0, offsetY_ = 0;
};

// The desktop and the headless course side by side from the start: every
// click goes to both, and the desktop must come to show what the headless
// course shows.
struct DesktopFaults : testing::Test {
    Desktop desktop;
    Course course;

    explicit DesktopFaults(std::vector<std::pair<std::string, std::string>> env = {}) : desktop(std::move(env)) {}

    void SetUp() override {
        ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb";
        ASSERT_TRUE(desktop.comesToShow(frameOf(course))) << "the instructions screen differs";
    }

    // Clicks the area with this caption on both and waits for the desktop.
    void click(const std::string& caption) {
        auto a = course.area(caption);
        ASSERT_TRUE(a.has_value()) << caption << " on " << course.title();
        course.click((a->x1 + a->x2) / 2, (a->y1 + a->y2) / 2);
        ASSERT_TRUE(desktop.press(*a, frameOf(course))) << "after " << caption << ": " << course.title();
    }

    void toMainMenu() {
        for (int i = 0; i < 3; ++i) click("NEXT");
        ASSERT_EQ(course.title(), "METAR : Main Menu");
    }

    // Smaller than the picture at scale 2, then back; minimised and restored.
    void shakeTheWindow(const Frame& expected, const char* where) {
        desktop.resize(900, 700);
        EXPECT_EQ(desktop.scale(), 1);
        EXPECT_TRUE(desktop.comesToShow(expected)) << where << ", resized to 900 x 700";
        desktop.resize(1280, 960);
        EXPECT_EQ(desktop.scale(), 2);
        EXPECT_TRUE(desktop.comesToShow(expected)) << where << ", resized back to 1280 x 960";
        desktop.minimise();
        desktop.restore();
        EXPECT_TRUE(desktop.comesToShow(expected)) << where << ", minimised and restored";
    }
};

TEST_F(DesktopFaults, PlainScreenSurvivesResizeAndMinimiseThenClosesWithZero) {
    toMainMenu();
    shakeTheWindow(frameOf(course), "main menu");
    click("GENERALITIES");  // the pointer still lands where the picture is
    EXPECT_EQ(course.title(), "METAR : Generalities");
    desktop.requestClose();
    EXPECT_EQ(desktop.exitCode(), 0);
}

TEST_F(DesktopFaults, OpenPopupSurvivesResizeAndMinimiseThenClosesWithZero) {
    toMainMenu();
    click("QUIT");
    shakeTheWindow(frameOf(course), "quit dialog");
    click("no");  // the pointer, confined to the dialog, still answers it
    EXPECT_EQ(course.title(), "METAR : Main Menu");
    click("QUIT");
    desktop.requestClose();  // with the dialog open
    EXPECT_EQ(desktop.exitCode(), 0);
}

TEST_F(DesktopFaults, SlideSurvivesResizeAndMinimiseThenClosesWithZero) {
    toMainMenu();
    click("DETAILED STUDY");
    const Frame menu = frameOf(course);
    auto wind = course.area("wind");
    ASSERT_TRUE(wind.has_value());
    course.click((wind->x1 + wind->x2) / 2, (wind->y1 + wind->y2) / 2);
    const Frame lesson = frameOf(course);

    // Released as soon as the slide shows, then shaken while it runs.
    ASSERT_TRUE(desktop.press((wind->x1 + wind->x2) / 2, (wind->y1 + wind->y2) / 2, [&] { return !desktop.shows(menu); }));
    EXPECT_FALSE(desktop.shows(lesson)) << "the slide was over before the window changed";
    desktop.resize(900, 700);
    desktop.minimise();
    desktop.restore();
    desktop.resize(1280, 960);
    EXPECT_TRUE(desktop.comesToShow(lesson)) << "the wind lesson after its slide";

    click("PREVIOUS MENU");
    EXPECT_EQ(course.title(), "Detailed Study : Menu");
    // The lesson slides its formula in again; the close comes during the slide.
    const Frame again = frameOf(course);
    ASSERT_TRUE(desktop.press((wind->x1 + wind->x2) / 2, (wind->y1 + wind->y2) / 2, [&] { return !desktop.shows(again); }));
    desktop.requestClose();
    EXPECT_EQ(desktop.exitCode(), 0);
}

// An audio driver that does not exist: the quit dialog's tone is silence,
// and nothing is said about it.
struct DesktopWithoutAudio : DesktopFaults {
    DesktopWithoutAudio() : DesktopFaults({{"SDL_AUDIODRIVER", "nosuchdriver"}}) {}
};

TEST_F(DesktopWithoutAudio, RunsSilentToTheMainMenuAndQuitsWithZero) {
    toMainMenu();
    click("QUIT");
    ASSERT_FALSE(course.tones().empty());  // the dialog asked for its tone
    auto yes = course.area("yes");
    ASSERT_TRUE(yes.has_value());
    std::optional<int> code;
    EXPECT_TRUE(desktop.press((yes->x1 + yes->x2) / 2, (yes->y1 + yes->y2) / 2, [&] {
        code = desktop.exitCode(0);
        return code.has_value();
    }));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(desktop.output(), "");
}

}  // namespace
