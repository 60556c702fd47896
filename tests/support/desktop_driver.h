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

#include "support/rect_of.h"
#include "support/xserver.h"
#include "ui/click_area.h"

using DesktopClock = std::chrono::steady_clock;
constexpr int desktopLimitMs = 30000;  // a bound for conditions, never a measurement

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

// What the headless course shows: the palette index of every pixel of the
// 640 x 480 screen.
using Frame = std::vector<std::uint8_t>;
Frame currentFrame();

// The course running as build/metar on a private server.
class Desktop {
public:
    explicit Desktop(std::vector<std::pair<std::string, std::string>> env = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool ready();
    std::string why() const;
    // Finds the window and where the course's pixels lie in it.
    bool locate();
    int scale() const { return scale_; }
    // Every eighth pixel of the window's picture against the frame.
    bool shows(const Frame& frame);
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

    void resize(int w, int h);
    void minimise();
    void restore();
    // What a window manager sends when the window's close box is clicked.
    void requestClose();
    // The window as a PNG, as the X server shows it.
    void screenshot(const std::string& path);

    // The course's exit code once it has ended by itself, waiting up to ms.
    std::optional<int> exitCode(int ms = desktopLimitMs);
    std::string output() const;

private:
    void pressAt(int cx, int cy);
    void release();
    std::string env() const { return "DISPLAY=" + x_.display + " "; }
    void xdotool(const std::string& args);

    struct Connection;
    XServer x_;
    std::unique_ptr<Connection> connection_;
    pid_t course_ = -1;
    bool ended_ = false;
    int code_ = -1;
    std::string output_;
    std::string id_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0, scale_ = 1, offsetX_ = 0, offsetY_ = 0;
};
