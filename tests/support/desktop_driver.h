// The real program in a window of a private X server, driven the way a
// student would drive it and watched through the server's pixels. For the
// desktop tests and the benchmarks.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/rect.h"
#include "platform/sdl/desktop_geometry.h"
#include "support/rect_of.h"
#include "support/xserver.h"
#include "ui/click_area.h"

using DesktopClock = std::chrono::steady_clock;
constexpr int desktopLimitMs = 30000;  // a bound for conditions, never a measurement

class Course;

// Output of a shell command.
std::string shellOutput(const std::string& command);

template <class F>
bool eventually(F condition, int ms = desktopLimitMs) {
    const auto end = DesktopClock::now() + std::chrono::milliseconds(ms);
    while (DesktopClock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// What the headless course shows: the palette index of every pixel of its
// screen.
using Frame = std::vector<std::uint8_t>;
Frame currentFrame();

struct DesktopOptions {
    // Set in the course's environment, and taken out of it.
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> unset;
    // The program's arguments.
    std::vector<std::string> args;
    // The private server's screen, and the course's screen on it.
    int serverWidth = 1280, serverHeight = 1024;
    int width = 640, height = 480;
    // Several monitors instead of the one screen (their box is the server's
    // screen), and the window manager that frames the window.
    std::vector<platform::Rect> monitors;
    WindowManagerKind windowManager = WindowManagerKind::Absent;
};

// The course running as build/metar-course on a private server.
class Desktop {
public:
    explicit Desktop(DesktopOptions options = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool ready();
    std::string why() const;
    // Finds the window and where the course's pixels lie in it; follow
    // finds them again in the window found.
    bool locate();
    bool follow();
    // The whole factor of the picture, 0 for any other size.
    int scale() const { return box_.scale; }
    const platform::Letterbox& box() const { return box_; }
    // The window on the server's root window, the picture in it, the frame
    // a window manager put around it, and the server's screen.
    platform::Rect window() const { return {left_, top_, left_ + width_ - 1, top_ + height_ - 1}; }
    platform::Rect picture() const {
        return {left_ + box_.offsetX, top_ + box_.offsetY, left_ + box_.offsetX + box_.width - 1,
                top_ + box_.offsetY + box_.height - 1};
    }
    std::optional<platform::WindowFrame> frame();
    platform::Rect serverScreen() const { return {0, 0, x_.width - 1, x_.height - 1}; }
    // A course pixel's centre, and a course rectangle, on the root window.
    platform::Point onRoot(platform::Point course) const;
    platform::Rect onRoot(const platform::Rect& course) const;
    // Every eighth pixel of the window's picture against the frame, where
    // the picture lies on the server's screen.
    bool shows(const Frame& frame);
    // Every pixel of the picture against the frame's, as the device scales
    // it; how many differ, or nullopt when the picture cannot be read whole.
    std::optional<long> differences(const Frame& frame);
    bool comesToShow(const Frame& frame) { return eventually([&] { return shows(frame); }); }
    // The colour of one course pixel as the window shows it, 0xRRGGBB.
    std::optional<unsigned long> pixel(int cx, int cy);

    // A click counts only once the half-second guard after the previous one
    // is over, so the button is held until the course has answered.
    template <class F>
    bool press(int cx, int cy, F answered) {
        pressAt(cx, cy);
        const bool ok = eventually(answered);
        release();
        return ok;
    }
    template <class F>
    bool press(platform::Point at, F answered) {
        return press(at.x, at.y, answered);
    }
    bool press(const VisibleArea& a, const Frame& next) {
        return press(rectOf(a).centre(), [&] { return shows(next); });
    }
    // The same where the pointer is now, without moving it.
    template <class F>
    bool pressHere(F answered) {
        xdotool("mousedown 1");
        const bool ok = eventually(answered);
        release();
        return ok;
    }
    // Holds the button on the area until the course ends: its exit code, or
    // nullopt if it does not end.
    std::optional<int> pressToEnd(const VisibleArea& a);

    void resize(int w, int h);
    // Asks for the window at (x, y) (a window manager may put its frame
    // there instead), and waits until it has moved.
    void move(int x, int y);
    // A window manager's maximise box, and another program destroying the
    // window.
    void maximise();
    void destroy();
    // The system pointer moved by the student's hand (not warped), and where
    // it is now in course pixels.
    void nudge(int dx, int dy);
    std::optional<platform::Point> pointer();
    std::optional<platform::Point> rootPointer();
    // Moves the pointer by hand from where it is to the centre of a course
    // pixel; true when it got there.
    bool reach(platform::Point course);
    // What the window asks of a window manager.
    std::optional<std::pair<int, int>> minimumSize();
    std::vector<unsigned long> icon();
    void minimise();
    void restore();
    // What a window manager sends when the window's close box is clicked.
    void requestClose();
    // The window as a PNG, as the X server shows it.
    void screenshot(const std::string& path);

    // A key pressed and released where the pointer is, by its X name
    // ("Tab", "shift+Tab", "Return").
    void key(const std::string& name);

    // The course's exit code once it has ended by itself, waiting up to ms.
    std::optional<int> exitCode(int ms = desktopLimitMs);
    // What the course wrote on its standard output and standard error.
    std::string output() const;
    std::string errors() const;


private:
    void pressAt(int cx, int cy);
    void release();
    std::string env() const { return "DISPLAY=" + x_.display + " "; }
    void xdotool(const std::string& args);

    struct Connection;
    XServer x_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<WindowManager> manager_;
    pid_t course_ = -1;
    bool ended_ = false;
    int code_ = -1;
    std::string output_, errors_;
    std::string id_;
    int screenWidth_, screenHeight_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    platform::Letterbox box_;
};

// The area with this caption clicked on the headless course, and pressed on
// the desktop until the window shows what the course then shows; false if
// the course has no such area or the window does not follow.
bool clickOnBoth(Course& course, Desktop& desktop, const std::string& caption);
