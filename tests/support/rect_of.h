// The one rectangle type for records that keep four loose corners.
#pragma once

#include <ostream>

#include "platform/rect.h"

// The rectangle of anything that keeps its corners as x1, y1, x2, y2: click
// areas (as recorded or as drawn), formulas, panels, the pointer's range.
template <class Corners>
constexpr platform::Rect rectOf(const Corners& r) {
    return {.x1 = r.x1, .y1 = r.y1, .x2 = r.x2, .y2 = r.y2};
}

namespace platform {
// How test failures show them.
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
}
}  // namespace platform
