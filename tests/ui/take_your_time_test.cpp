// Take your time: on, what a timed pause would take away stays until the
// student clicks or presses a key, and that click hits nothing behind it;
// off, every pause keeps its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lessons/present_weather.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "ui/display.h"

namespace {

using platform::Key;

CourseOptions withTime(bool on, std::vector<int>* pauses = nullptr) {
    CourseOptions o;
    o.takeYourTime = on;
    if (pauses) o.onSleep = [pauses](int ms) { pauses->push_back(ms); };
    return o;
}

// With the setting on, the credits and the title page wait for a key first.
void pastTheTitlePages(Course& c) {
    c.press(Key::Other);
    c.press(Key::Other);
}

// The instructions' pink area, clicked: "Easy, isn't it?" in a box.
constexpr const char* easy = "Easy, isn't it?";

TEST(TakeYourTime, OnAMessageBoxStaysUntilAClickThatHitsNothingElse) {
    std::vector<int> pauses;
    Course c(withTime(true, &pauses));
    pastTheTitlePages(c);
    ASSERT_EQ(c.title(), "NUBILEX : Instructions");
    const auto demo = c.area("");
    ASSERT_TRUE(demo);
    pauses.clear();
    const double clicked = c.now();
    c.click(*demo);
    EXPECT_TRUE(c.textShown(easy));
    EXPECT_EQ(c.now(), clicked);
    EXPECT_TRUE(pauses.empty());
    // The box holds the pointer; its fill is what the screen shows there.
    const platform::Point fill{c.range().x1 + metrics.indent / 2, rectOf(c.range()).centre().y};
    EXPECT_EQ(c.pixel(fill.x, fill.y), platform::LightCyan);
    EXPECT_EQ(c.status(), "click the PINK AREA!");
    // A click where the pink area lies under the box: the box goes, and the
    // area (Grey by then) is not clicked through it.
    c.click(*demo);
    EXPECT_EQ(c.status(), "click the GREY AREA");
    EXPECT_NE(c.pixel(fill.x, fill.y), platform::LightCyan);
}

TEST(TakeYourTime, OnAKeyEndsTheWaitToo) {
    Course c(withTime(true));
    pastTheTitlePages(c);
    c.click(*c.area(""));
    ASSERT_TRUE(c.textShown(easy));
    const int waits = c.waits();
    c.press(Key::Other);
    EXPECT_EQ(c.status(), "click the GREY AREA");
    EXPECT_EQ(c.waits(), waits + 1);
}

TEST(TakeYourTime, OffTheBoxLastsItsTimeAndTheCourseGoesOn) {
    std::vector<int> pauses;
    Course c(withTime(false, &pauses));
    ASSERT_EQ(c.title(), "NUBILEX : Instructions");
    pauses.clear();
    const int waits = c.waits();
    c.click(*c.area(""));
    // The box for 1500 ms, the screen's own 3000 ms, then the click's guard.
    EXPECT_EQ(pauses, (std::vector<int>{1500, 3000, 500}));
    EXPECT_EQ(c.waits(), waits + 1);
    EXPECT_EQ(c.status(), "click the GREY AREA");
}

// The title pages: 3500 ms and 2500 ms off, a wait each on.
TEST(TakeYourTime, TheTitlePagesWaitWhenOn) {
    std::vector<int> off, on;
    Course timed(withTime(false, &off));
    EXPECT_EQ(timed.waits(), 1);
    EXPECT_NE(std::find(off.begin(), off.end(), 3500), off.end());
    Course untimed(withTime(true, &on));
    // The credits after their calibration, then the title page.
    EXPECT_TRUE(untimed.textShown("présentent"));
    untimed.press(Key::Other);
    EXPECT_TRUE(untimed.textShown("Meteorological Codes"));
    untimed.press(Key::Other);
    EXPECT_EQ(untimed.waits(), 3);
    EXPECT_EQ(std::find(on.begin(), on.end(), 3500), on.end());
    EXPECT_EQ(untimed.title(), "NUBILEX : Instructions");
}

void toCategories(Course& c) {
    pastTheTitlePages(c);
    c.clickCaption("NEXT");
    c.clickCaption("NEXT");
    EXPECT_TRUE(c.textShown("FM15 IX EXT."));  // the METAR title page waits too
    c.press(Key::Other);
    c.clickCaption("NEXT");
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("phenomena");
    c.clickCaption("NEXT");
    c.click(categoryAreas[1]);
}

// A code's name lines stay one by one until a key or a click.
TEST(TakeYourTime, OnEachNameLineOfAPresentWeatherCodeStays) {
    Course c(withTime(true));
    toCategories(c);
    const ClickArea& hail = codeCells[1][7];  // GR: three lines
    c.click(hail);
    EXPECT_TRUE(c.textShown("GRêle"));
    EXPECT_FALSE(c.textShown("Hail"));
    c.press(Key::Activate);
    EXPECT_TRUE(c.textShown("Hail"));
    c.press(Key::Escape);
    EXPECT_TRUE(c.textShown("diameter > 5 mm"));
    EXPECT_EQ(hail.state, Pink);
    c.press(Key::Next);
    EXPECT_EQ(hail.state, Grey);
}

}  // namespace
