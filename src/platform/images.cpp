// Saving and restoring rectangles of pixels.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/drawing_hooks.h"
#include "platform/graphics.h"
#include "platform/raster.h"

namespace platform {

namespace {
using i64 = std::int64_t;
// Larger rectangles are not saved (an empty image); none of them fits any
// real screen.
constexpr i64 MaxImagePixels = i64(1) << 26;
constexpr i64 ImageHeaderBytes = 4;
}  // namespace

// A saved image takes a four-byte header (its width and height) and one
// byte per pixel.
unsigned imagesize(int x1, int y1, int x2, int y2) {
    const i64 w = (x2 > x1 ? i64(x2) - x1 : i64(x1) - x2) + 1;
    const i64 h = (y2 > y1 ? i64(y2) - y1 : i64(y1) - y2) + 1;
    if (w > MaxImagePixels || h > MaxImagePixels || w * h > MaxImagePixels) return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(ImageHeaderBytes + w * h);
}

void getimage(int x1, int y1, int x2, int y2, Image& image) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const i64 w = i64(x2) - x1 + 1, h = i64(y2) - y1 + 1;
    image.width = image.height = 0;
    image.pixels.clear();
    if (w > MaxImagePixels || h > MaxImagePixels || w * h > MaxImagePixels) return;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.pixels.assign(static_cast<std::size_t>(w * h), Black);
    const i64 xa = std::max<i64>(x1, 0), xb = std::min<i64>(x2, screen.width - 1);
    const i64 ya = std::max<i64>(y1, 0), yb = std::min<i64>(y2, screen.height - 1);
    if (xa <= xb)
        for (i64 y = ya; y <= yb; ++y)
            std::memcpy(image.pixels.data() + (y - y1) * w + (xa - x1),
                        screen.pixels.data() + y * screen.width + xa, static_cast<std::size_t>(xb - xa + 1));
    if (drawingHooks.saved) drawingHooks.saved(Rect{x1, y1, x2, y2}, image);
}

// Only the copy mode is used; every mode copies.
void putimage(int x, int y, const Image& image, int) {
    touch();
    const i64 w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || image.pixels.size() < static_cast<std::size_t>(w * h)) return;
    const i64 xa = std::max<i64>(x, 0), xb = std::min<i64>(i64(x) + w - 1, screen.width - 1);
    const i64 ya = std::max<i64>(y, 0), yb = std::min<i64>(i64(y) + h - 1, screen.height - 1);
    if (xa <= xb)
        for (i64 row = ya; row <= yb; ++row)
            std::memcpy(screen.pixels.data() + row * screen.width + xa,
                        image.pixels.data() + (row - y) * w + (xa - x), static_cast<std::size_t>(xb - xa + 1));
    if (drawingHooks.put)
        drawingHooks.put(Rect{x, y, static_cast<int>(x + w - 1), static_cast<int>(y + h - 1)}, image);
}

}  // namespace platform
