// A rectangle of screen pixels with both corners included, the way the
// drawing operations and click areas take them: x1 .. x2 by y1 .. y2.
#pragma once

#include <algorithm>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    constexpr int width() const { return x2 - x1 + 1; }
    constexpr int height() const { return y2 - y1 + 1; }
    constexpr bool empty() const { return x2 < x1 || y2 < y1; }
    // Rounds towards zero, as the layout's own integer arithmetic does.
    constexpr Point centre() const { return {(x1 + x2) / 2, (y1 + y2) / 2}; }
    constexpr bool contains(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
    constexpr bool contains(Point p) const { return contains(p.x, p.y); }
    constexpr bool contains(const Rect& r) const { return !r.empty() && contains(r.x1, r.y1) && contains(r.x2, r.y2); }
    constexpr Rect intersection(const Rect& r) const {
        return {std::max(x1, r.x1), std::max(y1, r.y1), std::min(x2, r.x2), std::min(y2, r.y2)};
    }
    constexpr bool intersects(const Rect& r) const { return !empty() && !r.empty() && !intersection(r).empty(); }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
