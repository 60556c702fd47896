// Helpers shared by the drawing and text code of the platform layer; not
// for use above it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/graphics.h"

namespace platform {

inline bool onScreen(int x, int y) {
    return x >= 0 && y >= 0 && x < screen.width && y < screen.height;
}
// Clipped plot; the caller bumps screen.generation once per operation.
inline void plot(int x, int y, int colour) {
    if (onScreen(x, y)) screen.pixels[static_cast<std::size_t>(y) * screen.width + x] = static_cast<std::uint8_t>(colour & 15);
}
// n bytes of colour from p: memset for long runs; for short ones, which
// are most of a shape's outline and of text, two overlapping stores of the
// largest size that fits, which cost less than the call.
inline void fillRun(std::uint8_t* p, std::size_t n, std::uint8_t c) {
    if (n >= 16) {
        std::memset(p, c, n);
    } else if (n >= 8) {
        const std::uint64_t v = 0x0101010101010101ull * c;
        std::memcpy(p, &v, 8);
        std::memcpy(p + n - 8, &v, 8);
    } else if (n >= 4) {
        const std::uint32_t v = 0x01010101u * c;
        std::memcpy(p, &v, 4);
        std::memcpy(p + n - 4, &v, 4);
    } else if (n >= 2) {
        const std::uint16_t v = static_cast<std::uint16_t>(0x0101u * c);
        std::memcpy(p, &v, 2);
        std::memcpy(p + n - 2, &v, 2);
    } else if (n == 1) {
        *p = c;
    }
}
// Clipped horizontal run from x1 to x2 inclusive (either order).
inline void fillSpan(int x1, int x2, int y, int colour) {
    if (y < 0 || y >= screen.height) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, screen.width - 1);
    if (x1 > x2) return;
    fillRun(screen.pixels.data() + static_cast<std::ptrdiff_t>(y) * screen.width + x1,
            static_cast<std::size_t>(x2 - x1 + 1), static_cast<std::uint8_t>(colour & 15));
}
// Clipped one-pixel solid line, both ends included.
void thinLine(int x1, int y1, int x2, int y2, int colour);
inline void touch() { ++screen.generation; }

// Bookkeeping for drawnTexts() and drawnOutlines().
void recordText(std::string_view text, int x, int y);
void recordOutline(const Rect& box);
void clearTextLog();

// Stroke fonts: parses the embedded data of one font; false with the reason
// when the data is unusable.
bool loadStrokedFont(int font, std::string& reason);

}  // namespace platform
