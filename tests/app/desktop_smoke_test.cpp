// The real program in a window of a private X server, clicked through the
// opening screens to the main menu and out through QUIT, the way a student
// would: every step waits until the window shows the screen that the same
// clicks give on the headless course.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/desktop_driver.h"
#include "support/scenario.h"
#include "ui/frame.h"

namespace {

constexpr unsigned long lightMagenta = 0xFF55FF, lightGray = 0xAAAAAA, lightBlue = 0x5555FF;

TEST(DesktopProgram, OpeningScreensMainMenuAndQuitWithYes) {
    Desktop desktop;
    Course course;  // the same clicks, headless
    ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb: " << desktop.why();
    EXPECT_EQ(desktop.scale(), 2);
    // Credits and title page, then the instructions screen.
    ASSERT_TRUE(desktop.comesToShow(currentFrame())) << "the instructions screen";
    for (const char* screen : {"foreword", "advisory", "main menu"}) {
        auto next = course.area("NEXT");
        ASSERT_TRUE(next.has_value());
        course.clickCaption("NEXT");
        ASSERT_TRUE(desktop.press(*next, currentFrame())) << screen;
    }
    ASSERT_EQ(course.title(), "METAR : Main Menu");
    const ClickArea* generalities = course.area("GENERALITIES")->area;
    EXPECT_EQ(desktop.pixel(generalities->x1 + 2, generalities->y1 + 2), lightMagenta);
    EXPECT_EQ(desktop.pixel(quitButton.x1 + 2, quitButton.y1 + 2), lightGray);
    EXPECT_EQ(desktop.pixel(575, 468), lightBlue);  // no NEXT on the main menu
    desktop.screenshot(testing::TempDir() + "/desktop-main-menu.png");

    auto quit = course.area("QUIT");
    course.clickCaption("QUIT");
    ASSERT_TRUE(desktop.press(*quit, currentFrame())) << "the quit dialog";
    auto yes = course.area("yes");
    ASSERT_TRUE(yes.has_value());
    std::optional<int> code;
    EXPECT_TRUE(desktop.press(rectOf(*yes).centre(), [&] {
        code = desktop.exitCode(0);
        return code.has_value();
    })) << "the course did not end";
    EXPECT_EQ(code, 0);
}

TEST(DesktopProgram, WithoutADisplayItSaysSoAndEndsWithOne) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " METAR_BINARY " 2>/dev/null; echo \"exit $?\"";
    std::string out = shellOutput(command);
    EXPECT_EQ(out.rfind("EGA/VGA: ", 0), 0u) << out;
    auto firstLine = out.find('\n');
    ASSERT_NE(firstLine, std::string::npos);
    EXPECT_EQ(out.substr(firstLine + 1), "exit 1\n") << "one line, then exit code 1: " << out;
}

}  // namespace
