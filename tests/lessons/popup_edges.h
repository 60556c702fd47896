// What a pop-up's edges run through on the screen behind it.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "platform/rect.h"
#include "support/scenario.h"
#include "ui/display.h"

// The pixels in one of these colours on the ring just outside a pop-up's
// thick frame. A line of text that the pop-up cuts shows the rest of its
// letters there, and one that touches the frame its nearest row.
inline int inkBesideFrame(const Course& c, const platform::Rect& popup, std::initializer_list<int> colours) {
    const platform::Rect ring{popup.x1 - 2, popup.y1 - 2, popup.x2 + 2, popup.y2 + 2};
    const auto ink = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= metrics.width || y >= metrics.height) return 0;
        return static_cast<int>(std::find(colours.begin(), colours.end(), c.pixel(x, y)) != colours.end());
    };
    int n = 0;
    for (int x = ring.x1; x <= ring.x2; ++x) n += ink(x, ring.y1) + ink(x, ring.y2);
    for (int y = ring.y1 + 1; y < ring.y2; ++y) n += ink(ring.x1, y) + ink(ring.x2, y);
    return n;
}
