// Flood fill of a region up to a border colour.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/raster.h"

namespace platform {

// Scanline fill with an explicit stack: each popped seed grows into the
// widest run of its row, then one seed is pushed for every run of fillable
// pixels just above and below it. A separate mark per pixel keeps pixels
// that already had the fill colour from being taken for unfilled ones.
void floodfill(int x, int y, int border) {
    touch();
    if (!onScreen(x, y)) return;
    const int width = screen.width, height = screen.height;
    std::uint8_t* pixels = screen.pixels.data();
    const auto borderColour = static_cast<std::uint8_t>(border & 15);
    const auto fillColour = static_cast<std::uint8_t>(screen.state.fillColour & 15);
    const auto at = [width](int px, int py) { return static_cast<std::size_t>(py) * width + px; };
    if (pixels[at(x, y)] == borderColour) return;

    // Kept between calls so that a fill allocates nothing once warmed up,
    // and all clear between them: each fill clears the box it marked, so a
    // small fill costs nothing on the rest of the screen.
    static std::vector<std::uint8_t> doneRows;
    static std::vector<std::pair<int, int>> seeds;
    if (doneRows.size() != screen.pixels.size()) doneRows.assign(screen.pixels.size(), 0);
    seeds.clear();
    std::size_t markedLeft = static_cast<std::size_t>(x), markedRight = markedLeft;  // one past
    int markedTop = y, markedBottom = y;
    std::uint8_t* const done = doneRows.data();
    const auto open = [pixels, done, borderColour](std::size_t i) { return !done[i] && pixels[i] != borderColour; };
    // First index in [i, end) that is open; end when none is.
    const auto nextOpen = [&](std::size_t i, std::size_t end) {
        while (i < end) {
            const void* notDone = std::memchr(done + i, 0, end - i);
            if (!notDone) return end;
            i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(notDone) - done);
            if (pixels[i] != borderColour) return i;
            ++i;
        }
        return end;
    };
    // First index in [i, end) that is not open; end when all are.
    const auto nextClosed = [&](std::size_t i, std::size_t end) {
        const void* d = std::memchr(done + i, 1, end - i);
        const void* b = std::memchr(pixels + i, borderColour, end - i);
        std::size_t stop = end;
        if (d) stop = std::min(stop, static_cast<std::size_t>(static_cast<const std::uint8_t*>(d) - done));
        if (b) stop = std::min(stop, static_cast<std::size_t>(static_cast<const std::uint8_t*>(b) - pixels));
        return stop;
    };

    seeds.emplace_back(x, y);
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        const std::size_t row = at(0, sy);
        if (!open(row + sx)) continue;
        std::size_t left = row + sx;
        while (left > row && open(left - 1)) --left;
        const std::size_t end = nextClosed(row + sx, row + width);  // one past the run
        std::memset(done + left, 1, end - left);
        std::memset(pixels + left, fillColour, end - left);
        markedLeft = std::min(markedLeft, left - row);
        markedRight = std::max(markedRight, end - row);
        markedTop = std::min(markedTop, sy);
        markedBottom = std::max(markedBottom, sy);
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height) continue;
            // The same columns on the next row: a seed at the start of every open run.
            const std::size_t next = at(0, ny), stop = next + (end - row);
            for (std::size_t i = nextOpen(next + (left - row), stop); i < stop; i = nextOpen(nextClosed(i, stop), stop))
                seeds.emplace_back(static_cast<int>(i - next), ny);
        }
    }
    for (int row = markedTop; row <= markedBottom; ++row)
        std::memset(done + at(0, row) + markedLeft, 0, markedRight - markedLeft);
}

}  // namespace platform
