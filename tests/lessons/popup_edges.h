// Whether a pop-up covers what it reaches over whole or leaves it whole:
// the pixels just outside its thick frame, as the screen showed them before
// it opened, must all be blank. Ink there is a line of text, a box or a
// frame that runs on under the edge, or stands right against it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "ui/panel.h"

// The first pixel of the ring one beyond the frame (which reaches one pixel
// outside the panel's rectangle) whose colour in before is not one of blank,
// as "colour C at (x, y)"; empty when there is none.
inline std::string inkBesideFrame(const std::vector<std::uint8_t>& before, const Panel& p,
                                  std::initializer_list<int> blank) {
    const std::set<int> allowed(blank);
    const int w = platform::screen.width, h = platform::screen.height;
    const int x1 = p.x1 - 2, y1 = p.y1 - 2, x2 = p.x2 + 2, y2 = p.y2 + 2;
    auto offending = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        return !allowed.contains(before[static_cast<std::size_t>(y) * w + x]);
    };
    auto told = [&](int x, int y) {
        return "colour " + std::to_string(before[static_cast<std::size_t>(y) * w + x]) + " at (" + std::to_string(x) +
               ", " + std::to_string(y) + ")";
    };
    for (int x = x1; x <= x2; ++x)
        for (int y : {y1, y2})
            if (offending(x, y)) return told(x, y);
    for (int y = y1; y <= y2; ++y)
        for (int x : {x1, x2})
            if (offending(x, y)) return told(x, y);
    return "";
}
