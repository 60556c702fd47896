#include "platform/rect.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;

TEST(Rect, CornersAreInside) {
    constexpr Rect r{10, 20, 30, 25};
    static_assert(r.width() == 21 && r.height() == 6);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(30, 25));
    EXPECT_FALSE(r.contains(31, 25));
    EXPECT_FALSE(r.contains(10, 19));
    EXPECT_EQ(r.centre(), (Point{20, 22}));
    // Off the screen's top-left edge, the centre still truncates like the layout.
    EXPECT_EQ((Rect{-3, -1, 0, 0}.centre()), (Point{-1, 0}));
}

TEST(Rect, IntersectionOfTouchingAndDisjointRectangles) {
    const Rect a{0, 0, 9, 9};
    struct Case {
        Rect b;
        bool meets;
        Rect common;
    };
    const Case cases[] = {
        {{9, 9, 20, 20}, true, {9, 9, 9, 9}},     // sharing one corner pixel
        {{10, 0, 20, 9}, false, {10, 0, 9, 9}},  // side by side
        {{2, 3, 4, 5}, true, {2, 3, 4, 5}},       // inside
        {{-5, 4, 15, 4}, true, {0, 4, 9, 4}},     // a row across
    };
    for (const Case& k : cases) {
        EXPECT_EQ(a.intersects(k.b), k.meets);
        EXPECT_EQ(k.b.intersects(a), k.meets);
        EXPECT_EQ(a.intersection(k.b), k.common);
    }
    EXPECT_FALSE(a.intersects(Rect{5, 5, 4, 4}));  // an empty rectangle meets nothing
    EXPECT_TRUE(a.contains(Rect{0, 0, 9, 9}));
    EXPECT_FALSE(a.contains(Rect{0, 0, 10, 9}));
}
