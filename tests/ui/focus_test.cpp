// The keyboard's focus: its order over what the screen shows, the ring that
// marks it and gives back the pixels under it, Escape for a pop-up's way
// out, and keys that mean nothing leaving everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lessons/location_indicator.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/click_area.h"
#include "ui/focus.h"
#include "ui/frame.h"
#include "ui/pointer.h"

namespace {

using platform::Key;
using platform::Rect;

std::vector<std::string> captions() {
    std::vector<std::string> out;
    for (const FocusItem& item : focusOrder()) out.push_back(trimmed(item.caption));
    return out;
}

// Everything a student could notice of a course that waits.
struct Seen {
    std::string title, status;
    double time;
    std::vector<std::uint8_t> pixels;
    platform::PointerRange range;
    bool operator==(const Seen&) const = default;
};
Seen seen(const Course& c) { return {c.title(), c.status(), c.now(), platform::screen.pixels, c.range()}; }

TEST(FocusOrder, ReadsTheScreenInOrderWithTheNavigationBarLastAndStaysInAnOpenDialog) {
    Course c;
    c.toMainMenu();
    EXPECT_EQ(captions(), (std::vector<std::string>{"GENERALITIES", "FIRST APPROACH", "SYMBOLIC FORM", "DETAILED STUDY",
                                                    "EXAMPLES", "EXERCISES", "QUIT", "METAR TODAY"}));
    c.clickCaption("QUIT");
    EXPECT_EQ(captions(), (std::vector<std::string>{"yes", "no"}));
    c.clickCaption("no");
    c.clickCaption("DETAILED STUDY");
    // Rows from the top, each from the left, the bar's buttons last.
    const std::vector<FocusItem> order = focusOrder();
    ASSERT_GT(order.size(), 10u);
    EXPECT_EQ(trimmed(order[order.size() - 2].caption), "QUIT");
    EXPECT_EQ(trimmed(order.back().caption), "PREVIOUS MENU");
    for (std::size_t i = 1; i + 2 < order.size(); ++i) {
        const Rect &a = order[i - 1].rect, &b = order[i].rect;
        const bool sameRow = (b.y1 + b.y2) / 2 <= a.y2 && (a.y1 + a.y2) / 2 >= b.y1;
        EXPECT_TRUE(sameRow ? a.x1 < b.x1 : a.y1 <= b.y1) << order[i - 1].caption << " before " << order[i].caption;
    }
}

TEST(FocusOrder, APopupHoldsTheFocusAsItHoldsThePointer) {
    Course c(Course::screen(locationIndicatorLesson));
    c.click(icaoArea);
    const platform::PointerRange range = c.range();
    const std::vector<FocusItem> order = focusOrder();
    ASSERT_FALSE(order.empty());
    for (const FocusItem& item : order) EXPECT_TRUE(rectOf(range).contains(item.point)) << item.caption;
    EXPECT_EQ(trimmed(order.back().caption), "Back");
}

// The ring lies outside the area, dark, light, light, dark from the inside
// out; only its band changes, and moving on puts every pixel back.
TEST(FocusRing, MarksTheFocusedAreaAndGivesBackWhatItCovered) {
    Course c;
    c.toMainMenu();
    const std::vector<std::uint8_t> before = platform::screen.pixels;
    c.press(Key::Next);
    ASSERT_EQ(focusIndex(), 0);
    const Rect r = focusOrder()[0].rect;
    EXPECT_EQ(focusRingBounds(), (Rect{r.x1 - 4, r.y1 - 4, r.x2 + 4, r.y2 + 4}));
    const int colours[] = {platform::Black, platform::White, platform::White, platform::Black};
    for (int d = 1; d <= focusRingWidth; ++d) {
        EXPECT_EQ(c.pixel(r.x1 - d, (r.y1 + r.y2) / 2), colours[d - 1]) << d;
        EXPECT_EQ(c.pixel((r.x1 + r.x2) / 2, r.y2 + d), colours[d - 1]) << d;
    }
    const int width = platform::screen.width;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        if (!focusRingBounds().contains(x, y) || r.contains(x, y)) {
            ASSERT_EQ(platform::screen.pixels[i], before[i]) << x << "," << y;
        }
    }
    // Round the end of the order and back: the first area's ring is gone.
    c.press(Key::Previous);
    EXPECT_EQ(trimmed(focusOrder()[static_cast<std::size_t>(focusIndex())].caption), "METAR TODAY");
    c.press(Key::Next);
    c.press(Key::Next);
    EXPECT_EQ(focusIndex(), 1);
    {
        const FocusRingLifted lifted;
        EXPECT_EQ(platform::screen.pixels, before);
    }
    // Enter clicks the focused area: the second entry, the first approach.
    c.press(Key::Activate);
    EXPECT_EQ(c.title(), " METAR : First approach ");
}

// WCAG's relative luminance and contrast of two EGA colours.
double luminance(int colour) {
    const std::uint32_t rgb = platform::egaPalette[colour];
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int k = 0; k < 3; ++k) {
        const double v = ((rgb >> (16 - 8 * k)) & 0xFF) / 255.0;
        sum += weights[k] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}
double contrast(int a, int b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// On every colour of the palette one line of the ring stands out from the
// background by at least 3 to 1, and one from the area's own fill.
TEST(FocusRing, StandsOutOnEveryColourOfThePalette) {
    Course c(Course::screen([] {
        for (int background = 0; background < 16; ++background) {
            platform::setfillstyle(platform::SolidFill, background);
            platform::bar(0, 0, platform::getmaxx(), platform::getmaxy());
            ClickArea a{.caption = " area ", .state = Pink, .x1 = 200, .x2 = 300, .y1 = 200, .y2 = 220};
            drawBox(a, background, background == platform::White ? platform::Black : platform::White, background);
            waitClick(clickX, clickY);
        }
    }));
    for (int background = 0; background < 16; ++background) {
        c.press(Key::Next);
        ASSERT_FALSE(focusRingBounds().empty()) << background;
        double best = 0;
        for (int d = 1; d <= focusRingWidth; ++d) best = std::max(best, contrast(c.pixel(200 - d, 210), background));
        EXPECT_GE(best, 3.0) << "background " << background;
        c.press(Key::Activate);
    }
    EXPECT_TRUE(c.returned());
}

TEST(FocusKeys, EscapeClosesAnOpenPopupByItsBack) {
    Course c(Course::screen(locationIndicatorLesson));
    const Seen lesson = seen(c);
    c.click(icaoArea);
    ASSERT_NE(c.range(), lesson.range);
    c.press(Key::Escape);
    EXPECT_EQ(c.range(), lesson.range);
    EXPECT_EQ(icaoArea.state, Grey);
    EXPECT_EQ(c.title(), lesson.title);
}

TEST(FocusKeys, EscapeInTheQuitDialogStays) {
    Course c;
    c.toMainMenu();
    const Seen menu = seen(c);
    c.clickCaption("QUIT");
    c.press(Key::Escape);
    EXPECT_FALSE(c.finished());
    // As before, but for the time the dialog's tone and the click's guard took.
    EXPECT_EQ(c.title(), menu.title);
    EXPECT_EQ(c.status(), menu.status);
    EXPECT_EQ(platform::screen.pixels, menu.pixels);
    EXPECT_EQ(rectOf(c.range()), (Rect{0, 0, 640, 480}));
}

// A key that means nothing here changes nothing and takes no time: the
// course waits on as it was, ring and all.
TEST(FocusKeys, KeysThatMeanNothingDoNothing) {
    struct Case {
        const char* what;
        platform::KeyInput key;
        bool afterTab;
    };
    const Case cases[] = {
        {"another key", {Key::Other, 0}, false},
        {"another key with the ring shown", {Key::Other, 0}, true},
        {"Escape with no pop-up open", {Key::Escape, 0}, false},
        {"Escape with no pop-up open, the ring shown", {Key::Escape, 0}, true},
        {"Enter before any key has shown the focus", {Key::Activate, 0}, false},
        {"a mirror's place past the end", {Key::FocusAt, 99}, true},
        {"a mirror's click past the end", {Key::ActivateAt, 99}, false},
        {"a mirror's click before the start", {Key::ActivateAt, -1}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Course c;
        c.toMainMenu();
        if (k.afterTab) c.press(Key::Next);
        const Seen before = seen(c);
        const int focus = focusIndex();
        c.press(k.key.key, k.key.index);
        EXPECT_EQ(seen(c), before);
        EXPECT_EQ(focusIndex(), focus);
    }
}

TEST(FocusKeys, AMirrorMovesTheFocusToAPlaceAndClicksThere) {
    Course c;
    c.toMainMenu();
    c.press(Key::FocusAt, 3);
    EXPECT_EQ(focusIndex(), 3);
    EXPECT_FALSE(focusRingBounds().empty());
    c.press(Key::ActivateAt, 0);
    EXPECT_EQ(c.title(), "METAR : Generalities");
}

TEST(FocusKeys, AClickOfTheMousePutsTheRingAwayAndTheFocusGoesOnFromThere) {
    Course c;
    c.toMainMenu();
    c.press(Key::Next);
    ASSERT_FALSE(focusRingBounds().empty());
    c.clickCaption("QUIT");
    c.clickCaption("no");
    EXPECT_TRUE(focusRingBounds().empty());
    // The next key shows the focus where the mouse left it.
    c.press(Key::Next);
    EXPECT_EQ(trimmed(focusOrder()[static_cast<std::size_t>(focusIndex())].caption), "QUIT");
}

}  // namespace
