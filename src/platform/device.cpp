// The platform services of the course, on the current device.
#include "platform/device.h"

#include <cstdio>
#include <cstdlib>

#include "platform/graphics.h"

namespace platform {

namespace {
// The setter only stores this pointer and nothing here frees it, so the device must outlive every
// service call.
Device* current = nullptr;
// Last limits sent to the device, which takes all four edges at once while the setters below
// change one axis each.
PointerRange range{0, 0, 0, 0};
std::uint32_t randSeed = 0;
}  // namespace

void setDevice(Device* d) { current = d; }

Device& device() {
    if (!current) {
        std::fputs("no device\n", stderr);
        std::abort();
    }
    return *current;
}

void delay(int milliseconds) {
    // A negative wait counts as zero.
    if (milliseconds < 0) milliseconds = 0;
    device().sleep(screen, milliseconds);
}

void sound(int hertz) { device().startTone(hertz); }
void nosound() { device().stopTone(); }

void gettime(TimeOfDay& time) { time = device().timeOfDay(); }

void randomize() {
    TimeOfDay t = device().timeOfDay();
    // Hundredths of a second since midnight: 01:02:03.04 gives 3723 * 100 + 4 = 372304.
    randSeed = static_cast<std::uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths);
}

int random(int n) {
    // A linear congruential generator: the same seed gives the same sequence
    // on every platform, which the headless runs rely on.
    randSeed = randSeed * 134775813u + 1u;
    // The seed has already advanced, so even a call that returns 0 here uses up one step of the
    // sequence.
    if (n <= 0) return 0;
    // The top 32 bits of the product scale the seed to 0..n-1: seed 2147483648 with n = 6 gives 3.
    return static_cast<int>((static_cast<std::uint64_t>(randSeed) * static_cast<std::uint64_t>(n)) >> 32);
}

void presentFrame() { device().presentFrame(screen); }

void writeLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void endProgram(int code) {
    device().exitProgram(code);
    std::abort();  // a device that returned from exitProgram is broken
}

bool mouseReset() {
    if (!device().mousePresent()) return false;
    // Drops any narrower limits set earlier.
    range = PointerRange{0, 0, getmaxx(), getmaxy()};
    device().setPointerRange(range);
    return true;
}

void mouseShow() { device().showPointer(true); }
void mouseHide() { device().showPointer(false); }

void mouseRead(int& buttons, int& x, int& y) {
    PointerState s = device().pollPointer();
    buttons = s.buttons;
    x = s.x;
    y = s.y;
}

void mouseWaitEvent(int& buttons, int& x, int& y) {
    PointerState s = device().waitPointerEvent(screen);
    buttons = s.buttons;
    x = s.x;
    y = s.y;
}

void mouseSetPosition(int x, int y) { device().setPointerPosition(x, y); }

void mouseSetRangeX(int minX, int maxX) {
    // The y limits stay as last set; before a successful mouseReset they are both 0.
    range.x1 = minX;
    range.x2 = maxX;
    device().setPointerRange(range);
}

void mouseSetRangeY(int minY, int maxY) {
    range.y1 = minY;
    range.y2 = maxY;
    device().setPointerRange(range);
}

// Answers from the stored copy, without asking the device.
PointerRange mouseRange() { return range; }

bool keyRead(KeyInput& key) { return device().takeKey(key); }

}  // namespace platform
