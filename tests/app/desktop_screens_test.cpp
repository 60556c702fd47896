// The real program on private X servers too small for 640 x 480: the window
// opens at the largest of the course's screen sizes that fits the screen,
// wholly on it, and can be made no smaller than that screen size; the course
// runs to the main menu there and out through QUIT. And what the window
// asks of a window manager.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/desktop_driver.h"
#include "support/scenario.h"

namespace {

struct DisplayCase {
    int width, height;            // of the server's screen
    int screenWidth, screenHeight;  // the course's screen on it, at scale 1
};

void PrintTo(const DisplayCase& d, std::ostream* os) { *os << d.width << "x" << d.height; }

class DesktopServerSizes : public testing::TestWithParam<DisplayCase> {};

TEST_P(DesktopServerSizes, OpensAtTheLargestScreenThatFitsRunsToTheMainMenuAndQuitsWithZero) {
    const DisplayCase d = GetParam();
    DesktopOptions options;
    options.serverWidth = d.width;
    options.serverHeight = d.height;
    options.width = d.screenWidth;
    options.height = d.screenHeight;
    Desktop desktop(options);
    CourseOptions headless;
    headless.width = d.screenWidth;
    headless.height = d.screenHeight;
    Course course(headless);  // the same clicks, headless, at the size expected
    ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb: " << desktop.why();
    const platform::Rect window = desktop.window();
    EXPECT_TRUE(desktop.serverScreen().contains(window))
        << "window at " << window.x1 << "," << window.y1 << ", " << window.width() << " x " << window.height();
    EXPECT_EQ(desktop.scale(), 1);
    EXPECT_EQ(desktop.minimumSize(), std::make_pair(d.screenWidth, d.screenHeight));

    ASSERT_TRUE(desktop.comesToShow(currentFrame())) << "the instructions screen";
    for (const char* screen : {"foreword", "advisory", "main menu"})
        ASSERT_TRUE(clickOnBoth(course, desktop, "NEXT")) << screen;
    ASSERT_EQ(course.title(), "METAR : Main Menu");
    ASSERT_TRUE(clickOnBoth(course, desktop, "QUIT")) << "the quit dialog";
    auto yes = course.area("yes");
    ASSERT_TRUE(yes.has_value());
    EXPECT_EQ(desktop.pressToEnd(*yes), 0) << desktop.errors();
}

INSTANTIATE_TEST_SUITE_P(DesktopServers, DesktopServerSizes,
                         testing::Values(DisplayCase{640, 400, 640, 400}, DisplayCase{320, 200, 320, 200}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The RGB bytes of a PNG, through ImageMagick.
std::string rgbOfPng(const std::string& png) {
    const std::string raw = testing::TempDir() + "/desktop-icon.rgb";
    std::remove(raw.c_str());
    shellOutput("convert '" + png + "' -depth 8 'rgb:" + raw + "' 2>/dev/null");
    std::ifstream in(raw, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::remove(raw.c_str());
    return bytes;
}

// Where 640 x 480 fits, the window can be made no smaller than that; and its
// icon is the desktop entry's, pixel for pixel, and opaque.
TEST(DesktopWindowManagerHints, MinimumSizeIsOneScreenAndTheIconIsTheDesktopEntrysLogo) {
    Desktop desktop;
    ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb: " << desktop.why();
    EXPECT_EQ(desktop.minimumSize(), std::make_pair(640, 480));
    const auto icon = desktop.icon();
    ASSERT_GE(icon.size(), 2u) << "no _NET_WM_ICON";
    const unsigned long size = icon[0];
    ASSERT_EQ(icon[1], size);
    ASSERT_EQ(icon.size(), 2 + size * size);
    const std::string entry = rgbOfPng(METAR_BUILD_DIR "/icons/" + std::to_string(size) + "x" + std::to_string(size) +
                                       "/metar-course.png");
    ASSERT_EQ(entry.size(), 3 * size * size) << "the desktop entry has no icon of " << size << " pixels";
    std::size_t differ = 0;
    for (std::size_t i = 0; i < size * size; ++i) {
        const unsigned long argb = icon[2 + i] & 0xFFFFFFFFul;
        const unsigned long rgb = static_cast<unsigned long>(static_cast<unsigned char>(entry[3 * i])) << 16 |
                                  static_cast<unsigned long>(static_cast<unsigned char>(entry[3 * i + 1])) << 8 |
                                  static_cast<unsigned char>(entry[3 * i + 2]);
        if (argb != (0xFF000000ul | rgb)) ++differ;
    }
    EXPECT_EQ(differ, 0u) << "of " << size * size << " pixels";
}

}  // namespace
