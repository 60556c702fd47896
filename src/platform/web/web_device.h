// The course in a browser tab: the framebuffer on a canvas, the pointer from
// pointer events (mouse, pen or touch), tones through Web Audio. Every wait
// hands the tab back to the browser, so the page never freezes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/device.h"

namespace platform {

class WebDevice : public Device {
public:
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
    // Takes one event the page has queued; false when there is none. A key
    // is kept only while the course waits for an event.
    bool takeEvent(bool keepKeys);
    // Applies every queued event: what happened while the course was busy
    // leaves its state, never a click.
    void drain();
    void place(int x, int y);
    void showOverlay();

    int width_ = 640, height_ = 480;
    bool visible_ = false;
    PointerState state_;
    std::vector<KeyInput> keys_;
    PointerRange range_{0, 0, 639, 479};
    std::uint64_t presented_ = 0;
    bool presentedOnce_ = false;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace platform
