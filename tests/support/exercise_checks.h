// What the exercise tests look at: the answer tones, and where the course
// leaves the pointer for the student.
#pragma once

#include <functional>

#include "platform/device.h"
#include "platform/headless_device.h"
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

inline CourseOptions watchingThePointer(std::function<void()> screen, int width = 640, int height = 480) {
    CourseOptions o = Course::screen(std::move(screen), width, height);
    o.onSleep = [](int ms) {
        if (ms == 500) pointerAtGuard = dynamic_cast<platform::HeadlessDevice&>(platform::device()).pointer();
    };
    return o;
}

// The pointer was left on the middle of the area.
template <class Area>
bool pointerLeftOn(const Area& a) {
    return platform::Point{pointerAtGuard.x, pointerAtGuard.y} == rectOf(a).centre();
}
