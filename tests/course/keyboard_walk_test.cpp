// The whole course by keyboard alone: the mouse walk is played once, and its
// clicks are then given again as a student without a mouse gives them, with
// Tab and Shift+Tab to the area and Enter on it (Escape for a pop-up's
// " Back "; HELP's pointer is followed by the focus, so Enter alone takes
// the answer it points at). At every wait the course must stand where the
// mouse walk stood: the same title, prompt, tones and virtual time, and the
// same pixels once the ring is lifted; the ring itself changes nothing but
// its own band around the focused area.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "support/scenario.h"
#include "support/walk.h"
#include "ui/focus.h"

namespace {

using platform::Key;
using platform::Rect;

struct Moment {
    std::string title, status;
    double time;
    std::size_t tones;
    std::uint64_t pixels;
};

std::uint64_t hashOf(const std::vector<std::uint8_t>& pixels) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t p : pixels) h = (h ^ p) * 1099511628211ull;
    return h;
}

Moment momentOf(const Course& c) {
    return {c.title(), c.status(), c.now(), c.tones().size(), hashOf(platform::screen.pixels)};
}

struct Click {
    int x, y;
    bool here;
};

struct MouseRun {
    std::vector<Moment> moments;
    std::vector<Click> clicks;
    double endTime = 0;
};

CourseOptions sized(int width, int height) {
    CourseOptions o;
    o.width = width;
    o.height = height;
    return o;
}

MouseRun mouseWalk(int width, int height) {
    MouseRun run;
    Course c(sized(width, height));
    WalkLog log;
    log.beforeInput = [&] { run.moments.push_back(momentOf(c)); };
    log.onClick = [&](int x, int y, bool here) { run.clicks.push_back({x, y, here}); };
    walkWholeCourse(c, &log);
    EXPECT_EQ(c.exitCode(), 0);
    run.endTime = c.now();
    return run;
}

bool strictlyInside(int x, int y, const Rect& r) { return r.x1 < x && x < r.x2 && r.y1 < y && y < r.y2; }

// Pixels that differ between the screen with its ring and without it must
// all lie in the ring's band: outside the focused area, inside the bounds.
void expectOnlyTheRing(const std::vector<std::uint8_t>& withRing, const std::vector<std::uint8_t>& without,
                       const Rect& bounds, int width, const std::string& where) {
    const Rect inner{bounds.x1 + focusRingWidth, bounds.y1 + focusRingWidth, bounds.x2 - focusRingWidth,
                     bounds.y2 - focusRingWidth};
    int stray = 0;
    for (std::size_t i = 0; i < withRing.size(); ++i) {
        if (withRing[i] == without[i]) continue;
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        if (!bounds.contains(x, y) || inner.contains(x, y)) ++stray;
    }
    EXPECT_EQ(stray, 0) << where;
}

class KeyboardWalk : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(KeyboardWalk, FinishesTheCourseWithTheMouseWalksWaitsAndPixels) {
    const auto [width, height] = GetParam();
    const MouseRun mouse = mouseWalk(width, height);
    ASSERT_EQ(mouse.clicks.size(), mouse.moments.size());
    ASSERT_GT(mouse.clicks.size(), 300u);

    Course c(sized(width, height));
    int keys = 0, escapes = 0, followed = 0;
    for (std::size_t i = 0; i < mouse.clicks.size(); ++i) {
        ASSERT_FALSE(c.finished()) << "the course ended before click " << i;
        const std::string where = "click " + std::to_string(i) + " on \"" + c.title() + "\"";
        // Where the course stands, the ring lifted.
        std::vector<std::uint8_t> withRing = platform::screen.pixels;
        Moment now;
        std::vector<std::uint8_t> without;
        {
            const FocusRingLifted lifted;
            now = momentOf(c);
            without = platform::screen.pixels;
        }
        const Moment& then = mouse.moments[i];
        ASSERT_EQ(now.title, then.title) << where;
        ASSERT_EQ(now.status, then.status) << where;
        ASSERT_EQ(now.time, then.time) << where;
        ASSERT_EQ(now.tones, then.tones) << where;
        ASSERT_EQ(now.pixels, then.pixels) << where;
        if (!focusRingBounds().empty()) expectOnlyTheRing(withRing, without, focusRingBounds(), width, where);

        const Click& click = mouse.clicks[i];
        const platform::PointerState p = c.pointer();
        const int x = click.here ? p.x : click.x, y = click.here ? p.y : click.y;
        const std::vector<FocusItem> order = focusOrder();
        int target = -1;
        for (std::size_t k = 0; k < order.size(); ++k)
            if (strictlyInside(x, y, order[k].rect)) target = static_cast<int>(k);
        ASSERT_GE(target, 0) << where << ": no area the keyboard reaches at (" << x << ", " << y << ")";
        const int n = static_cast<int>(order.size());
        if (click.here) {
            // HELP has put the pointer on the answer, and the focus with it.
            ASSERT_EQ(focusIndex(), target) << where;
            ++followed;
        } else if (order[static_cast<std::size_t>(target)].caption == " Back ") {
            c.press(Key::Escape);
            ++escapes;
            continue;
        } else {
            for (int tries = 0; focusIndex() != target || focusRingBounds().empty(); ++tries) {
                ASSERT_LT(tries, 2 * n + 2) << where << ": the focus does not come to area " << target;
                const int from = focusIndex();
                const int ahead = ((target - from) % n + n) % n;
                c.press(ahead <= n - ahead ? Key::Next : Key::Previous);
                ++keys;
                ASSERT_EQ(c.now(), then.time) << where << ": moving the focus took time";
            }
        }
        c.press(Key::Activate);
        ++keys;
    }
    EXPECT_TRUE(c.finished());
    EXPECT_EQ(c.exitCode(), 0);
    EXPECT_EQ(c.now(), mouse.endTime);
    EXPECT_GT(escapes, 10);
    EXPECT_GT(followed, 5);
    RecordProperty("keys", keys);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KeyboardWalk, ::testing::Values(std::pair{640, 480}, std::pair{640, 350}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
