// The outside world as the course sees it: one narrow interface, so that the
// desktop window, the headless driver and later a browser all stand behind it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rect.h"

namespace platform {

struct Screen;

struct PointerState {
    int buttons = 0;  // 1 left, 2 right, 4 middle
    int x = 0;
    int y = 0;
};

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The keys the course reads, as the devices name them: a focus moved over the
// click areas (Tab and the arrows), the focused area clicked (Enter, Space),
// an open pop-up closed (Escape), and any other key, which only ends a wait
// for a click or a key. A page that mirrors the click areas (the web
// edition's) also moves the focus to, or clicks, the area at a place in the
// focus order.
enum class Key { Next, Previous, Activate, Escape, Other, FocusAt, ActivateAt };
struct KeyInput {
    Key key = Key::Other;
    int index = 0;  // FocusAt, ActivateAt: the area's place in the focus order, from 0
};

// Where the pointer may go: both corners included.
using PointerRange = Rect;

// Thrown by devices that do not end the process (headless) when the program
// ends; drivers and tests catch it.
struct ProgramExit {
    int code;
};

class Device {
public:
    virtual ~Device() = default;

    // The built-in display driver: false with a reason when video is unavailable.
    virtual bool startVideo(std::string& error) = 0;
    // The graphics mode: the screen size, or false when it cannot be opened.
    virtual bool openScreen(int& width, int& height) = 0;
    virtual void closeScreen() = 0;

    // Shows the framebuffer (the device may skip it when nothing changed).
    virtual void present(const Screen& screen) = 0;
    // One frame of an animation: presented once, paced at the display refresh.
    virtual void presentFrame(const Screen& screen) = 0;

    virtual bool mousePresent() = 0;
    virtual void showPointer(bool visible) = 0;
    // Applies the pointer events that are pending, without waiting, and
    // returns the state they leave.
    virtual PointerState pollPointer() = 0;
    // Presents, then blocks until the next pointer event or key press and
    // returns the pointer's state after it.
    virtual PointerState waitPointerEvent(const Screen& screen) = 0;
    // A key pressed during the last waitPointerEvent, oldest first; false when
    // there is none. Keys pressed while the course is busy are not kept, as
    // button presses are not. A device without a keyboard has none.
    virtual bool takeKey(KeyInput&) { return false; }
    virtual void setPointerPosition(int x, int y) = 0;
    virtual void setPointerRange(const PointerRange& range) = 0;

    virtual void startTone(int hertz) = 0;
    virtual void stopTone() = 0;

    // Presents, then waits; pointer events that arrive meanwhile update the
    // state but are not kept as clicks.
    virtual void sleep(const Screen& screen, int milliseconds) = 0;
    virtual double monotonicMs() = 0;
    virtual TimeOfDay timeOfDay() = 0;

    [[noreturn]] virtual void exitProgram(int code) = 0;
};

void setDevice(Device* device);
Device& device();

// Services of the course's platform, on the current device.
void delay(int milliseconds);
void sound(int hertz);
void nosound();
void gettime(TimeOfDay& time);
void randomize();
int random(int n);  // 0 .. n-1
void presentFrame();
void writeLine(const std::string& line);  // standard output
[[noreturn]] void endProgram(int code);

// Pointer driver functions.
bool mouseReset();
void mouseShow();
void mouseHide();
void mouseRead(int& buttons, int& x, int& y);
void mouseWaitEvent(int& buttons, int& x, int& y);
void mouseSetPosition(int x, int y);
void mouseSetRangeX(int minX, int maxX);
void mouseSetRangeY(int minY, int maxY);
// The range last set, both corners included.
PointerRange mouseRange();

// Keyboard.
bool keyRead(KeyInput& key);

}  // namespace platform
