// The screen sizes a lesson's layout is checked at: the reference screen, a
// larger one, and the short screens whose rows lie closer.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/scenario.h"

struct ScreenSize {
    int width, height;
};
inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

inline auto everyScreenSize() {
    return ::testing::Values(ScreenSize{640, 480}, ScreenSize{800, 600}, ScreenSize{640, 400}, ScreenSize{640, 350},
                             ScreenSize{720, 348});
}
inline std::string sizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
// A whole course on a screen of that size.
inline CourseOptions onScreenOf(const ScreenSize& s) {
    CourseOptions o;
    o.width = s.width;
    o.height = s.height;
    return o;
}
