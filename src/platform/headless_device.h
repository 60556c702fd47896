// A device without a window: any screen size, a virtual clock that a pause
// advances at once, pointer events fed by a script or a test, and a log of
// the tones. Tools and tests drive the course through it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/device.h"

namespace platform {

struct ToneRecord {
    int hertz = 0;
    double startMs = 0;
    double lengthMs = 0;  // negative while the tone still sounds
};

// Thrown when the course waits for a pointer event and none can be had.
struct InputExhausted {};

class HeadlessDevice : public Device {
public:
    HeadlessDevice(int width = 640, int height = 480);

    // Settings for the start-up paths.
    bool videoAvailable = true;
    std::string videoError = "no display";
    bool screenAvailable = true;
    bool mouseAvailable = true;
    TimeOfDay startTime{10, 0, 0, 0};

    // Called when the course waits for a pointer event and none is queued;
    // it may queue events (or throw). If it queues none, InputExhausted.
    std::function<void()> onIdle;
    // Sees every wait with its length in ms, before the clock moves.
    std::function<void(int)> onSleep;
    // Sees every animation frame.
    std::function<void()> onFrame;

    // Queues a pointer state change; one given a later time takes effect when
    // the virtual clock reaches it (a button held for that long).
    void queuePointer(const PointerState& state, double afterMs = 0);
    // A press or release where the pointer is when it comes; a warp by the
    // course in between is kept, as with a real mouse.
    void queueButtons(int buttons, double afterMs = 0);
    void queueClick(int x, int y, int button = 1);
    // A key pressed when the course next waits for an event (or, given a
    // later time, when the virtual clock reaches it).
    void queueKey(const KeyInput& key, double afterMs = 0);
    bool pointerVisible() const { return visible_; }
    PointerState pointer() const { return state_; }
    PointerRange range() const { return range_; }
    const std::vector<ToneRecord>& tones() const { return tones_; }
    double now() const { return clockMs_; }
    int framesPresented() const { return frames_; }
    std::size_t pendingEvents() const { return queue_.size(); }

    bool startVideo(std::string& error) override;
    bool openScreen(int& width, int& height) override;
    void closeScreen() override;
    void present(const Screen& screen) override;
    void presentFrame(const Screen& screen) override;
    bool mousePresent() override;
    void showPointer(bool visible) override;
    PointerState pollPointer() override;
    PointerState waitPointerEvent(const Screen& screen) override;
    bool takeKey(KeyInput& key) override;
    void setPointerPosition(int x, int y) override;
    void setPointerRange(const PointerRange& range) override;
    void startTone(int hertz) override;
    void stopTone() override;
    void sleep(const Screen& screen, int milliseconds) override;
    double monotonicMs() override;
    TimeOfDay timeOfDay() override;
    [[noreturn]] void exitProgram(int code) override;

private:
    struct Event {
        PointerState state;
        double atMs;
        bool moves;
        bool isKey = false;
        KeyInput key{};
    };
    void apply(const Event& event);
    void place(int x, int y);
    int width_, height_;
    double clockMs_ = 0;
    bool visible_ = false;
    int frames_ = 0;
    PointerState state_;
    PointerRange range_;
    std::deque<Event> queue_;
    std::deque<KeyInput> keys_;  // pressed during the last waitPointerEvent
    std::vector<ToneRecord> tones_;
};

// Writes the screen as an 8-bit RGB PNG; false when the file cannot be written.
bool writePng(const Screen& screen, const std::string& path);

}  // namespace platform
