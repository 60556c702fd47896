// What the exercise tests look at: the answer tones, where the course
// leaves the pointer for the student, and what its message boxes stand on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/headless_device.h"
#include "lessons/popup_edges.h"
#include "support/scenario.h"

constexpr int rightTone = 1000, wrongTone = 80;

inline int tonesOf(const Course& c, int hertz) {
    int n = 0;
    for (const platform::ToneRecord& t : c.tones()) n += t.hertz == hertz;
    return n;
}

// Where the course left the pointer before the latest wait: seen during the
// click guard, before the release of the previous click (which the harness
// queues at the click's own position) is applied.
inline platform::PointerState pointerAtGuard;

// The rectangle of the first message box shown since it was last reset: a
// box holds the pointer to itself during its pause.
inline std::optional<platform::Rect> messageBoxSeen;

inline CourseOptions watchingThePointer(std::function<void()> screen, int width = 640, int height = 480) {
    CourseOptions o = Course::screen(std::move(screen), width, height);
    o.onSleep = [](int ms) {
        auto& device = dynamic_cast<platform::HeadlessDevice&>(platform::device());
        if (ms == 500) pointerAtGuard = device.pointer();
        if (ms >= 1000 && !messageBoxSeen) messageBoxSeen = device.range();
    };
    return o;
}

// The pointer was left on the middle of the area.
template <class Area>
bool pointerLeftOn(const Area& a) {
    return platform::Point{pointerAtGuard.x, pointerAtGuard.y} == rectOf(a).centre();
}

// The first pixel beyond the frame of the message box the click opens that is
// not background on the screen as it was before the box opened; empty when
// the box stands on blank rows and columns all round.
template <class Click>
std::string inkBesideMessageBox(Click&& click) {
    const std::vector<std::uint8_t> before = platform::screen.pixels;
    messageBoxSeen.reset();
    click();
    if (!messageBoxSeen) return "no message box";
    Panel box;
    box.x1 = messageBoxSeen->x1;
    box.y1 = messageBoxSeen->y1;
    box.x2 = messageBoxSeen->x2;
    box.y2 = messageBoxSeen->y2;
    return inkBesideFrame(before, box, {platform::Black});
}
