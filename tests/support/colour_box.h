// Where the screen shows a colour, for tests that draw on a screen of their
// own and find what they drew by its colour.
#pragma once

#include <algorithm>

#include "platform/graphics.h"
#include "platform/rect.h"

// The box of the pixels of the screen in this colour; empty when none is.
inline platform::Rect colourBox(int colour) {
    using platform::screen;
    platform::Rect r{0, 0, -1, -1};
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (platform::getpixel(x, y) == colour)
                r = r.empty() ? platform::Rect{x, y, x, y}
                              : platform::Rect{std::min(r.x1, x), std::min(r.y1, y), std::max(r.x2, x),
                                               std::max(r.y2, y)};
    return r;
}
