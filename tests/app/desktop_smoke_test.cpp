// The real program in a window of a private X server, clicked through the
// opening screens to the main menu, into METAR TODAY and back, and out
// through QUIT, the way a student would: every step waits until the window shows the screen that the same
// clicks give on the headless course.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/desktop_driver.h"
#include "support/scenario.h"
#include "ui/frame.h"

namespace {

constexpr unsigned long lightMagenta = 0xFF55FF, lightGray = 0xAAAAAA, yellow = 0xFFFF55;

TEST(DesktopProgram, OpeningScreensMainMenuAndQuitWithYes) {
    Desktop desktop;
    Course course;  // the same clicks, headless
    ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb: " << desktop.why();
    EXPECT_EQ(desktop.scale(), 2);
    // Credits and title page, then the instructions screen.
    ASSERT_TRUE(desktop.comesToShow(currentFrame())) << "the instructions screen";
    for (const char* screen : {"foreword", "advisory", "main menu"})
        ASSERT_TRUE(clickOnBoth(course, desktop, "NEXT")) << screen;
    ASSERT_EQ(course.title(), "METAR : Main Menu");
    const ClickArea* generalities = course.area("GENERALITIES")->area;
    EXPECT_EQ(desktop.pixel(generalities->x1 + 2, generalities->y1 + 2), lightMagenta);
    EXPECT_EQ(desktop.pixel(quitButton.x1 + 2, quitButton.y1 + 2), lightGray);
    // No NEXT on the main menu: METAR TODAY in its place, in its own colour.
    EXPECT_EQ(desktop.pixel(nextButton.x1 + 2, nextButton.y1 + 2), yellow);
    desktop.screenshot(testing::TempDir() + "/desktop-main-menu.png");
    ASSERT_TRUE(clickOnBoth(course, desktop, "METAR TODAY")) << "the METAR today menu";
    ASSERT_EQ(course.title(), "METAR today : Menu");
    ASSERT_TRUE(clickOnBoth(course, desktop, "Wind")) << "a topic";
    ASSERT_TRUE(clickOnBoth(course, desktop, "PREVIOUS MENU")) << "the METAR today menu again";
    ASSERT_TRUE(clickOnBoth(course, desktop, "PREVIOUS MENU")) << "the main menu again";
    ASSERT_EQ(course.title(), "METAR : Main Menu");

    ASSERT_TRUE(clickOnBoth(course, desktop, "QUIT")) << "the quit dialog";
    auto yes = course.area("yes");
    ASSERT_TRUE(yes.has_value());
    EXPECT_EQ(desktop.pressToEnd(*yes), 0) << "the course did not end with 0";
}

// No display at all, and a display with no server behind it; no Wayland
// either, nor a session directory. The one line is all that is printed,
// on standard output or standard error.
TEST(DesktopProgram, WithoutADisplayItSaysSoAndEndsWithOne) {
    int unused = 900;
    while (std::ifstream("/tmp/.X11-unix/X" + std::to_string(unused)) ||
           std::ifstream("/tmp/.X" + std::to_string(unused) + "-lock"))
        ++unused;
    for (const std::string& display : {std::string("-u DISPLAY"), "DISPLAY=:" + std::to_string(unused)}) {
        const std::string command = "env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR " + display + " " METAR_BINARY
                                    " 2>&1; echo \"exit $?\"";
        const std::string out = shellOutput(command);
        EXPECT_EQ(out.rfind("EGA/VGA: ", 0), 0u) << display << ": " << out;
        auto firstLine = out.find('\n');
        ASSERT_NE(firstLine, std::string::npos) << display;
        EXPECT_EQ(out.substr(firstLine + 1), "exit 1\n") << display << ": one line, then exit code 1: " << out;
    }
}

}  // namespace
