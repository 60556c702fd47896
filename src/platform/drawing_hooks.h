// What the drawing operations tell a listener as they draw, for tools that
// check a screen's layout (which text set which pixels, which boxes were
// filled). Nothing is gathered while no one listens.
#pragma once

#include <functional>
#include <vector>

#include "platform/graphics.h"
#include "platform/rect.h"

namespace platform {

// Pixels x1 .. x2 of row y.
struct PixelRun {
    int y = 0, x1 = 0, x2 = 0;
};

// The pixels one text set.
struct TextInk {
    Rect box{0, 0, -1, -1};      // all its ink, also what fell off the screen; empty for blanks
    std::vector<PixelRun> runs;  // what reached the screen
};

struct DrawingHooks {
    std::function<void()> cleared;                            // by cleardevice
    std::function<void(const Rect&, bool outlined)> filling;  // bar, bar3d: before the fill (colour in screen.state)
    std::function<void(const Rect&)> outlined;                // rectangle: after drawing (colour in screen.state)
    std::function<void(const DrawnText&, const TextInk&)> textDrawn;  // outtext, outtextxy: after drawing
    // getimage after saving, putimage after putting: the rectangle and the
    // image, whose address tells a put of the same saved block.
    std::function<void(const Rect&, const Image&)> saved;
    std::function<void(const Rect&, const Image&)> put;
};
extern DrawingHooks drawingHooks;

}  // namespace platform
