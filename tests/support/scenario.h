// Runs the course on the headless device, as a student at the screen would
// use it. The course runs on a worker thread and hands control back at every
// wait for a click; only one side runs at a time.
//
// Every Course is a fresh course: it begins with the program's own start-up,
// whose steps each set their subsystem's run-long records, so tests can run
// one after another in one process, in any order.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "platform/rect.h"
#include "support/rect_of.h"
#include "ui/click_area.h"

struct CourseOptions {
    int width = 640;
    int height = 480;
    bool mouse = true;
    bool video = true;
    bool takeYourTime = false;
    // What runs: the whole program by default; a test may start one screen
    // after the start-up instead (see Course::screen).
    std::function<void()> program;
    // Sees every wait (pause or delay) with its length, before the clock moves.
    std::function<void(int)> onSleep;
    // Sees every wait for a click, on the course's side, before the test's turn.
    std::function<void()> onWait;
};

class Course {
public:
    // Runs the whole program up to its first wait for a click.
    Course();
    explicit Course(CourseOptions options);
    ~Course();
    Course(const Course&) = delete;
    Course& operator=(const Course&) = delete;

    // Start-up, then one screen operation (pauses calibrated to real time);
    // when it returns the course ends with returned() true.
    static CourseOptions screen(std::function<void()> operation, int width = 640, int height = 480);

    // From the instructions screen (where a new course waits) through the
    // foreword and the advisory to the main menu.
    void toMainMenu();

    // Input; each runs the course until its next wait (or its end).
    void click(int x, int y, int button = 1);
    void click(platform::Point p, int button = 1) { click(p.x, p.y, button); }
    // The centre of the area's rectangle, whether the screen shows the area
    // or not (a click where a hidden or covered area would be).
    void click(const ClickArea& area) { click(rectOf(area).centre()); }
    void click(const VisibleArea& area) { click(rectOf(area).centre()); }
    void rightClick(int x, int y) { click(x, y, 2); }
    void clickHere(int button = 1);  // where the pointer is now
    // The centre of the visible area with this caption (outer blanks ignored);
    // n counts areas sharing it in reading order, from 1.
    void clickCaption(const std::string& caption, int n = 1);
    // A button held down at (x, y) for ms of course time, then released.
    void hold(int x, int y, int ms, int buttons = 1);
    // Raw pointer states, queued in order (afterMs from now), then run.
    void send(const std::vector<platform::PointerState>& states, double afterMs = 0);
    void queue(const platform::PointerState& state, double afterMs = 0);
    void run();
    // A key pressed while the course waits; runs the course until its next
    // wait (a key that moves the focus leaves it waiting again at once).
    void press(platform::Key key, int index = 0);

    // What the screen shows now.
    std::string title() const;
    std::string status() const;
    int pixel(int x, int y) const;
    bool writePng(const std::string& path) const;
    std::vector<VisibleArea> areas() const;
    std::optional<VisibleArea> area(const std::string& caption, int n = 1) const;
    bool hasArea(const std::string& caption) const { return area(caption).has_value(); }
    const std::vector<platform::DrawnText>& texts() const;
    bool textShown(const std::string& text) const;
    platform::PointerState pointer() const { return device_.pointer(); }
    platform::PointerRange range() const { return device_.range(); }
    const std::vector<platform::ToneRecord>& tones() const { return device_.tones(); }
    double now() const { return device_.now(); }
    int waits() const { return waits_; }
    platform::HeadlessDevice& device() { return device_; }

    // How the run ended.
    bool finished() const { return finished_; }
    bool returned() const { return returned_; }
    std::optional<int> exitCode() const { return exitCode_; }

private:
    void start(CourseOptions options);
    void resume();
    void requireWaiting(const char* what) const;
    void worker(std::function<void()> program);

    platform::HeadlessDevice device_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool courseTurn_ = false;
    bool abort_ = false;
    bool finished_ = false;
    bool returned_ = false;
    int waits_ = 0;
    std::optional<int> exitCode_;
    std::exception_ptr failure_;
};

// Caption without its outer blanks.
std::string trimmed(const std::string& caption);
