// What a pop-up's edges run through on the screen behind it. A pop-up covers
// what it reaches over whole or leaves it whole: on the ring of pixels one
// beyond its thick frame (which reaches one pixel outside its rectangle)
// there is no ink of a line of text, a box or a frame that runs on under the
// edge or stands right against it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/rect.h"
#include "support/scenario.h"
#include "ui/display.h"
#include "ui/panel.h"

// Calls visit(x, y) for each pixel of that ring that lies on the screen,
// until it returns true; true when it did.
template <class Visit>
bool anyBesideFrame(const platform::Rect& popup, Visit visit) {
    const platform::Rect ring{popup.x1 - 2, popup.y1 - 2, popup.x2 + 2, popup.y2 + 2};
    const auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < metrics.width && y < metrics.height && visit(x, y);
    };
    for (int x = ring.x1; x <= ring.x2; ++x)
        if (at(x, ring.y1) || at(x, ring.y2)) return true;
    for (int y = ring.y1 + 1; y < ring.y2; ++y)
        if (at(ring.x1, y) || at(ring.x2, y)) return true;
    return false;
}

// The pixels in one of these colours on the ring, on the course's screen as
// it is: a line the pop-up cuts shows the rest of its letters there, and one
// that touches the frame its nearest row.
inline int inkBesideFrame(const Course& c, const platform::Rect& popup, std::initializer_list<int> colours) {
    int n = 0;
    anyBesideFrame(popup, [&](int x, int y) {
        n += std::find(colours.begin(), colours.end(), c.pixel(x, y)) != colours.end();
        return false;
    });
    return n;
}

// The first pixel of the ring whose colour in before (the screen as it was
// before the pop-up opened) is none of blank, as "colour C at (x, y)"; empty
// when there is none.
inline std::string inkBesideFrame(const std::vector<std::uint8_t>& before, const Panel& p,
                                  std::initializer_list<int> blank) {
    std::string found;
    anyBesideFrame({p.x1, p.y1, p.x2, p.y2}, [&](int x, int y) {
        const int colour = before[static_cast<std::size_t>(y) * metrics.width + x];
        if (std::find(blank.begin(), blank.end(), colour) != blank.end()) return false;
        found = "colour " + std::to_string(colour) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return true;
    });
    return found;
}
