/*
 * Runs the course without a display, mouse or real clock: nothing is shown, and input comes from a
 * queue filled beforehand or by the onIdle callback. Time is a virtual clock, moved on by frames,
 * sleeps and waits, and each event is due at a time on it. pollPointer applies what is due,
 * waitPointerEvent jumps to the next event, and both take events in queued order, whatever their
 * times. Tones are recorded, and the program's end is an exception.
 */
#include "platform/headless_device.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"

namespace platform {

HeadlessDevice::HeadlessDevice(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    range_ = PointerRange{0, 0, width_ - 1, height_ - 1};
}

void HeadlessDevice::queuePointer(const PointerState& state, double afterMs) {
    // Due afterMs from now, not from the event queued before.
    queue_.push_back(Event{state, clockMs_ + std::max(afterMs, 0.0), true});
}

void HeadlessDevice::queueButtons(int buttons, double afterMs) {
    queue_.push_back(Event{PointerState{buttons, 0, 0}, clockMs_ + std::max(afterMs, 0.0), false});
}

void HeadlessDevice::queueClick(int x, int y, int button) {
    // All three are due at once: a poll runs through them and returns only the release, while
    // waits see move, press and release one by one.
    queuePointer(PointerState{state_.buttons, x, y});
    queueButtons(button);
    queueButtons(0);
}

void HeadlessDevice::queueKey(const KeyInput& key, double afterMs) {
    queue_.push_back(Event{state_, clockMs_ + std::max(afterMs, 0.0), false, true, key});
}

bool HeadlessDevice::startVideo(std::string& error) {
    if (!videoAvailable) error = videoError;
    return videoAvailable;
}

bool HeadlessDevice::openScreen(int& width, int& height) {
    if (!screenAvailable) return false;
    width = width_;
    height = height_;
    return true;
}

void HeadlessDevice::closeScreen() {}
void HeadlessDevice::present(const Screen&) {}

void HeadlessDevice::presentFrame(const Screen&) {
    ++frames_;
    if (onFrame) onFrame();
    clockMs_ += 1000.0 / 60.0;
}

bool HeadlessDevice::mousePresent() { return mouseAvailable; }
void HeadlessDevice::showPointer(bool visible) { visible_ = visible; }

void HeadlessDevice::place(int x, int y) {
    // Where the confined pointer would be, as on the desktop.
    state_.x = std::clamp(x, std::max(range_.x1, 0), std::min(range_.x2, width_ - 1));
    state_.y = std::clamp(y, std::max(range_.y1, 0), std::min(range_.y2, height_ - 1));
}

void HeadlessDevice::apply(const Event& event) {
    if (event.isKey) return;  // a key leaves no state: taken as it comes, or not at all
    state_.buttons = event.state.buttons;
    if (event.moves) place(event.state.x, event.state.y);
}

PointerState HeadlessDevice::pollPointer() {
    keys_.clear();  // the course is busy, not waiting: keys pressed now are lost
    // Stops at the first event still to come, even if a later one in the queue is already due.
    while (!queue_.empty() && queue_.front().atMs <= clockMs_) {
        apply(queue_.front());
        queue_.pop_front();
    }
    return state_;
}

PointerState HeadlessDevice::waitPointerEvent(const Screen&) {
    if (queue_.empty() && onIdle) onIdle();
    // When onIdle supplies no input either, the wait could never end.
    if (queue_.empty()) throw InputExhausted{};
    // Waiting for an event that is due later lets the virtual time pass.
    clockMs_ = std::max(clockMs_, queue_.front().atMs);
    keys_.clear();
    if (queue_.front().isKey) keys_.push_back(queue_.front().key);
    apply(queue_.front());
    queue_.pop_front();
    return state_;
}

bool HeadlessDevice::takeKey(KeyInput& key) {
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
}

void HeadlessDevice::setPointerPosition(int x, int y) { place(x, y); }

void HeadlessDevice::setPointerRange(const PointerRange& range) {
    range_ = range;
    // The corners are sorted first, since std::clamp in place needs the lower bound below the
    // upper.
    if (range_.x2 < range_.x1) std::swap(range_.x1, range_.x2);
    if (range_.y2 < range_.y1) std::swap(range_.y1, range_.y2);
    place(state_.x, state_.y);
}

void HeadlessDevice::startTone(int hertz) {
    stopTone();
    // A length of -1 marks a tone still sounding, which stopTone looks for.
    tones_.push_back(ToneRecord{hertz, clockMs_, -1});
}

void HeadlessDevice::stopTone() {
    if (!tones_.empty() && tones_.back().lengthMs < 0) tones_.back().lengthMs = clockMs_ - tones_.back().startMs;
}

void HeadlessDevice::sleep(const Screen&, int milliseconds) {
    if (onSleep) onSleep(milliseconds);
    keys_.clear();
    // Events that fall due meanwhile stay queued for the next poll or wait.
    clockMs_ += std::max(milliseconds, 0);
}

double HeadlessDevice::monotonicMs() { return clockMs_; }

TimeOfDay HeadlessDevice::timeOfDay() {
    long long start = ((startTime.hour * 60LL + startTime.minute) * 60 + startTime.second) * 100 + startTime.hundredths;
    // Counts hundredths and wraps at midnight: a start of 23:59:59.50 and a clock of 700 ms give
    // 8639950 + 70 = 8640020, which leaves 20, or 00:00:00.20.
    long long now = (start + static_cast<long long>(std::floor(clockMs_ / 10.0))) % (24LL * 3600 * 100);
    TimeOfDay t;
    t.hundredths = static_cast<int>(now % 100);
    t.second = static_cast<int>(now / 100 % 60);
    t.minute = static_cast<int>(now / 6000 % 60);
    t.hour = static_cast<int>(now / 360000);
    return t;
}

void HeadlessDevice::exitProgram(int code) { throw ProgramExit{code}; }

}  // namespace platform
