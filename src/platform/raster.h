// Helpers shared by the drawing and text code of the platform layer; not
// for use above it.
#pragma once

#include <string>
#include <string_view>

#include "platform/graphics.h"

namespace platform {

inline bool onScreen(int x, int y) {
    return x >= 0 && y >= 0 && x < screen.width && y < screen.height;
}
// Clipped plot; the caller bumps screen.generation once per operation.
inline void plot(int x, int y, int colour) {
    if (onScreen(x, y)) screen.pixels[static_cast<std::size_t>(y) * screen.width + x] = static_cast<std::uint8_t>(colour & 15);
}
// Clipped horizontal run from x1 to x2 inclusive (either order).
void fillSpan(int x1, int x2, int y, int colour);
// Clipped one-pixel solid line, both ends included.
void thinLine(int x1, int y1, int x2, int y2, int colour);
inline void touch() { ++screen.generation; }

// Text bookkeeping for drawnTexts().
void recordText(std::string_view text, int x, int y);
void clearTextLog();

// Stroke fonts: parses the embedded data of one font; false with the reason
// when the data is unusable.
bool loadStrokedFont(int font, std::string& reason);

}  // namespace platform
