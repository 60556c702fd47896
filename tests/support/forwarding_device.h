// A device that passes every call on to another one. The bench and its
// driver derive from it to watch what the course asks of a device (its
// waits, its presents, its frames) without changing the device that answers.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/device.h"

class ForwardingDevice : public platform::Device {
public:
    explicit ForwardingDevice(platform::Device& inner) : inner_(inner) {}

    bool startVideo(std::string& error) override { return inner_.startVideo(error); }
    bool openScreen(int& width, int& height) override { return inner_.openScreen(width, height); }
    void closeScreen() override { inner_.closeScreen(); }
    void present(const platform::Screen& screen) override { inner_.present(screen); }
    void presentFrame(const platform::Screen& screen) override { inner_.presentFrame(screen); }
    bool mousePresent() override { return inner_.mousePresent(); }
    void showPointer(bool visible) override { inner_.showPointer(visible); }
    platform::PointerState pollPointer() override { return inner_.pollPointer(); }
    platform::PointerState waitPointerEvent(const platform::Screen& screen) override {
        return inner_.waitPointerEvent(screen);
    }
    bool takeKey(platform::KeyInput& key) override { return inner_.takeKey(key); }
    void setPointerPosition(int x, int y) override { inner_.setPointerPosition(x, y); }
    void setPointerRange(const platform::PointerRange& range) override { inner_.setPointerRange(range); }
    void startTone(int hertz) override { inner_.startTone(hertz); }
    void stopTone() override { inner_.stopTone(); }
    void sleep(const platform::Screen& screen, int milliseconds) override { inner_.sleep(screen, milliseconds); }
    double monotonicMs() override { return inner_.monotonicMs(); }
    platform::TimeOfDay timeOfDay() override { return inner_.timeOfDay(); }
    [[noreturn]] void exitProgram(int code) override {
        inner_.exitProgram(code);
        std::abort();  // every device ends the program or throws
    }

protected:
    platform::Device& inner_;
};
