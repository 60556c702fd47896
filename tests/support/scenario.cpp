/*
 * Runs the course on a worker thread that takes turns with the test's thread; courseTurn_, guarded
 * by mutex_, says whose turn it is. Input is queued on the device while the course waits, then
 * resume() hands over the turn and blocks until the course waits again or ends. What the course
 * throws is kept in failure_ and thrown again on the test's side. Queries such as title() or
 * areas() read the screen directly, so they belong to the test's turn.
 */
#include "support/scenario.h"

#include <algorithm>
#include <stdexcept>

#include "app/course.h"
#include "platform/device.h"
#include "ui/display.h"
#include "ui/focus.h"
#include "ui/frame.h"
#include "ui/take_your_time.h"

using namespace platform;

namespace {
// Thrown inside the course to unwind it when a test leaves it waiting.
struct Unwind {};
}  // namespace

std::string trimmed(const std::string& caption) {
    auto first = caption.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    auto last = caption.find_last_not_of(' ');
    return caption.substr(first, last - first + 1);
}

Course::Course() : Course(CourseOptions{}) {}

// The size is read before start() takes the options over by move.
Course::Course(CourseOptions options) : device_(options.width, options.height) { start(std::move(options)); }

CourseOptions Course::screen(std::function<void()> operation, int width, int height) {
    CourseOptions o;
    o.width = width;
    o.height = height;
    o.program = [operation = std::move(operation)] {
        initCourse();
        DelayFactor = 1.0;  // as the credits screen would have calibrated it
        operation();
    };
    return o;
}

void Course::start(CourseOptions options) {
    device_.mouseAvailable = options.mouse;
    device_.videoAvailable = options.video;
    takeYourTime = options.takeYourTime;
    device_.onSleep = options.onSleep;
    device_.onIdle = [this, onWait = options.onWait] {
        // Called before the lock and before the turn changes, so the callback sees the screen
        // while the test is still blocked.
        if (onWait) onWait();
        std::unique_lock lock(mutex_);
        ++waits_;
        courseTurn_ = false;
        cv_.notify_all();
        cv_.wait(lock, [this] { return courseTurn_; });
        // Thrown from within the wait, so the course's own stack unwinds up to worker().
        if (abort_) throw Unwind{};
    };
    std::function<void()> program = options.program ? options.program : [] { runCourse(); };
    setDevice(&device_);
    // Set before the thread exists, so it needs no lock; the wait below then lasts until the
    // course's first wait or its end.
    courseTurn_ = true;
    thread_ = std::thread([this, program] { worker(program); });
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return !courseTurn_; });
    if (failure_) std::rethrow_exception(failure_);
}

void Course::worker(std::function<void()> program) {
    {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return courseTurn_; });
    }
    try {
        program();
        returned_ = true;
    } catch (const ProgramExit& e) {
        exitCode_ = e.code;
    } catch (const Unwind&) {
        // The test left the course waiting.
    } catch (...) {
        failure_ = std::current_exception();
    }
    // However the program ended, the turn goes back to the test, which would otherwise block for
    // good in start() or resume().
    std::unique_lock lock(mutex_);
    finished_ = true;
    courseTurn_ = false;
    cv_.notify_all();
}

Course::~Course() {
    if (thread_.joinable()) {
        {
            std::unique_lock lock(mutex_);
            // A course still waiting wakes, sees abort_ and unwinds; one that has ended has no one
            // waiting, and the join just collects its thread.
            abort_ = true;
            courseTurn_ = true;
            cv_.notify_all();
        }
        thread_.join();
    }
    // Only after the join, since the course may use the device until its thread ends.
    setDevice(nullptr);
}

void Course::requireWaiting(const char* what) const {
    // Once the worker has ended nobody would hand the turn back, and resume() would wait for ever.
    if (finished_) throw std::logic_error(std::string(what) + ": the course has ended");
}

void Course::resume() {
    std::unique_lock lock(mutex_);
    courseTurn_ = true;
    cv_.notify_all();
    cv_.wait(lock, [this] { return !courseTurn_; });
    if (failure_) {
        auto f = failure_;
        // Cleared first, so that one failure is reported once.
        failure_ = nullptr;
        std::rethrow_exception(f);
    }
}

void Course::run() {
    requireWaiting("run");
    resume();
}

void Course::queue(const PointerState& state, double afterMs) {
    requireWaiting("queue");
    device_.queuePointer(state, afterMs);
}

void Course::send(const std::vector<PointerState>& states, double afterMs) {
    // Every state gets the same afterMs; an empty list simply lets the course run on.
    for (const auto& s : states) queue(s, afterMs);
    run();
}

void Course::click(int x, int y, int button) {
    requireWaiting("click");
    device_.queueClick(x, y, button);
    resume();
}

void Course::press(Key key, int index) {
    requireWaiting("press");
    device_.queueKey(KeyInput{key, index});
    resume();
}

void Course::toMainMenu() {
    for (int i = 0; i < 3; ++i) clickCaption("NEXT");
    if (title() != "METAR : Main Menu") throw std::logic_error("not at the main menu but on \"" + title() + "\"");
}

void Course::clickHere(int button) {
    PointerState p = device_.pointer();
    click(p.x, p.y, button);
}

void Course::hold(int x, int y, int ms, int buttons) {
    requireWaiting("hold");
    // The pointer arrives with no button down, so the press happens at (x, y) and the release
    // follows after ms.
    device_.queuePointer(PointerState{0, x, y});
    device_.queueButtons(buttons);
    device_.queueButtons(0, ms);
    resume();
}

std::vector<VisibleArea> Course::areas() const {
    const FocusRingLifted lifted;  // the ring is not the course's drawing
    auto list = visibleAreas();
    // Reading order goes by exact top edge, then left edge: an area at x 300, y 100 comes before
    // one at x 10, y 101.
    std::stable_sort(list.begin(), list.end(), [](const VisibleArea& a, const VisibleArea& b) {
        return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1;
    });
    return list;
}

std::optional<VisibleArea> Course::area(const std::string& caption, int n) const {
    std::string wanted = trimmed(caption);
    int seen = 0;
    for (const auto& a : areas()) {
        // The count rises only on a matching caption; with n = 2 the first match is passed over,
        // and too few matches give nothing.
        if (trimmed(a.caption) == wanted && ++seen == n) return a;
    }
    return std::nullopt;
}

void Course::clickCaption(const std::string& caption, int n) {
    auto a = area(caption, n);
    if (!a) throw std::runtime_error("no visible area \"" + caption + "\" on \"" + title() + "\"");
    click(*a);
}

std::string Course::title() const { return currentTitle(); }
std::string Course::status() const { return currentStatus(); }
int Course::pixel(int x, int y) const { return getpixel(x, y); }
bool Course::writePng(const std::string& path) const { return platform::writePng(platform::screen, path); }
const std::vector<DrawnText>& Course::texts() const { return drawnTexts(); }

bool Course::textShown(const std::string& text) const {
    const auto& log = drawnTexts();
    // The whole text must match, blanks included, unlike the captions in area().
    return std::any_of(log.begin(), log.end(), [&](const DrawnText& t) { return t.text == text; });
}
