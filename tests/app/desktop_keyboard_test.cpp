// The real program read from the keyboard under a private X server: Tab
// shows the ring where the headless course shows it, Return clicks, Escape
// closes the quit dialog; and with --untimed the credits stay until a key.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/desktop_driver.h"
#include "support/scenario.h"
#include "ui/focus.h"

namespace {

using platform::Key;

TEST(DesktopKeyboard, TabReturnAndEscapeAsTheHeadlessCourseTakesThem) {
    Desktop desktop;
    Course course;
    ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb: " << desktop.why();
    ASSERT_TRUE(desktop.comesToShow(currentFrame())) << "the instructions screen";
    struct Step {
        const char* x;
        Key key;
        const char* what;
    };
    const Step steps[] = {
        {"Tab", Key::Next, "the ring on the pink area"},
        {"shift+Tab", Key::Previous, "round to NEXT"},
        {"Right", Key::Next, "back to the pink area"},
        {"Return", Key::Activate, "the pink area clicked, then grey"},
        {"KP_Enter", Key::Activate, "the grey area clicked"},
        {"space", Key::Activate, "the grey area clicked again"},
        {"Down", Key::Next, "QUIT"},
        {"Return", Key::Activate, "the quit dialog"},
        {"Escape", Key::Escape, "its \" no \""},
        {"a", Key::Other, "a key that means nothing"},
    };
    for (const Step& s : steps) {
        course.press(s.key);
        desktop.key(s.x);
        ASSERT_TRUE(desktop.comesToShow(currentFrame())) << s.what;
        // The ring's white line, which the comparison's sparse pixels may
        // miss, tells that the window waits again: the half-second guard
        // after a click is over, and a key pressed in it is not kept, as a
        // click is not.
        const platform::Rect ring = focusRingBounds();
        ASSERT_FALSE(ring.empty()) << s.what;
        EXPECT_TRUE(eventually([&] { return desktop.pixel(ring.x1 + 2, (ring.y1 + ring.y2) / 2) == 0xFFFFFFu; }))
            << s.what;
    }
    EXPECT_EQ(course.status(), "Click NEXT.");
}

TEST(DesktopKeyboard, UntimedTheCreditsStayUntilAKey) {
    DesktopOptions options;
    options.args = {"--untimed"};
    Desktop desktop(options);
    CourseOptions untimed;
    untimed.takeYourTime = true;
    Course course(untimed);
    ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb: " << desktop.why();
    ASSERT_TRUE(desktop.comesToShow(currentFrame())) << "the credits";
    // Past the five seconds they take to calibrate the pauses, they are still there.
    std::this_thread::sleep_for(std::chrono::milliseconds(6500));
    EXPECT_TRUE(desktop.shows(currentFrame()));
    course.press(Key::Other);
    desktop.key("x");
    EXPECT_TRUE(desktop.comesToShow(currentFrame())) << "the title page";
}

}  // namespace
