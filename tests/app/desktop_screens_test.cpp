// The real program on private X servers, with and without a window
// manager's frame: the window opens at the largest of the course's screen
// sizes whose window fits the screen with its frame, wholly on it, as large
// as the room allows, and can be made no smaller than that screen size; the
// course runs to the main menu there and out through QUIT on its navigation
// bar. And what the window asks of a window manager.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/desktop_driver.h"
#include "support/scenario.h"
#include "ui/display.h"

namespace {

using platform::Rect;

struct DisplayCase {
    const char* name;
    int width, height;  // of the server's screen
    WindowManagerKind manager;
    int screenWidth, screenHeight;  // the course's screen on it
};

void PrintTo(const DisplayCase& d, std::ostream* os) { *os << d.name; }

class DesktopServerSizes : public testing::TestWithParam<DisplayCase> {};

TEST_P(DesktopServerSizes, OpensAtTheLargestScreenThatFitsWithItsFrameRunsToTheMainMenuAndQuitsWithZero) {
    const DisplayCase d = GetParam();
    DesktopOptions options;
    options.serverWidth = d.width;
    options.serverHeight = d.height;
    options.windowManager = d.manager;
    options.width = d.screenWidth;
    options.height = d.screenHeight;
    Desktop desktop(options);
    CourseOptions headless;
    headless.width = d.screenWidth;
    headless.height = d.screenHeight;
    Course course(headless);  // the same clicks, headless, at the size expected
    ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb: " << desktop.why();
    ASSERT_TRUE(desktop.comesToShow(currentFrame())) << "the instructions screen";
    const Rect window = desktop.window();
    platform::WindowFrame frame;
    if (d.manager != WindowManagerKind::Absent) {
        ASSERT_TRUE(eventually([&] { return desktop.frame().has_value(); })) << "no frame around the window";
        frame = *desktop.frame();
    }
    // The window and its frame are on the screen, but for side borders of a
    // few pixels where the course needs the screen's whole width.
    const bool thinSides = frame.left <= 4 && frame.right <= 4 && window.width() == d.width;
    const int left = thinSides ? 0 : frame.left, right = thinSides ? 0 : frame.right;
    const Rect framed{window.x1 - left, window.y1 - frame.top, window.x2 + right, window.y2 + frame.bottom};
    EXPECT_TRUE(desktop.serverScreen().contains(framed))
        << "window and frame at " << framed.x1 << "," << framed.y1 << ", " << framed.width() << " x " << framed.height();
    // As large as the room in the frame allows: no room for another step
    // of the screen's aspect.
    const platform::Letterbox box = desktop.box();
    EXPECT_EQ(box.width, window.width());
    const platform::Letterbox room = platform::letterbox(d.width - left - right, d.height - frame.top - frame.bottom,
                                                         d.screenWidth, d.screenHeight);
    EXPECT_EQ(box.width, room.width);
    EXPECT_EQ(desktop.minimumSize(), std::make_pair(d.screenWidth, d.screenHeight));

    for (const char* screen : {"foreword", "advisory", "main menu"})
        ASSERT_TRUE(clickOnBoth(course, desktop, "NEXT")) << screen;
    ASSERT_EQ(course.title(), "METAR : Main Menu");
    EXPECT_TRUE(desktop.serverScreen().contains(
        desktop.onRoot(Rect{0, metrics.navTop, metrics.width - 1, metrics.height - 1})))
        << "the navigation bar is partly off the screen";
    ASSERT_TRUE(clickOnBoth(course, desktop, "QUIT")) << "the quit dialog";
    auto yes = course.area("yes");
    ASSERT_TRUE(yes.has_value());
    EXPECT_EQ(desktop.pressToEnd(*yes), 0) << desktop.errors();
}

INSTANTIATE_TEST_SUITE_P(
    DesktopServers, DesktopServerSizes,
    testing::Values(DisplayCase{"Bare640x400", 640, 400, WindowManagerKind::Absent, 640, 400},
                    DisplayCase{"Bare320x200", 320, 200, WindowManagerKind::Absent, 320, 200},
                    // Openbox's side borders of a pixel lie past the edges.
                    DisplayCase{"Openbox640x480", 640, 480, WindowManagerKind::Openbox, 640, 400},
                    DisplayCase{"Metacity640x480", 640, 480, WindowManagerKind::Metacity, 640, 400},
                    DisplayCase{"Metacity1280x1024", 1280, 1024, WindowManagerKind::Metacity, 640, 480}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame that leaves 1270 x 960 of a 1280 x 1024 screen, where no whole
// multiple of 640 x 480 fits: the picture fills the window all the same, and
// is sharp: every pixel as the device's sharp scaling makes it, which the
// device's own tests hold to the screen repeated and filtered down, blending
// only on the edges between its pixels.
TEST(DesktopThickFrame, ThePictureIsAtLeast1240PixelsWideAndSharp) {
    DesktopOptions options;
    options.windowManager = WindowManagerKind::OpenboxThick;
    Desktop desktop(options);
    Course course;
    ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb: " << desktop.why();
    ASSERT_TRUE(eventually([&] { return desktop.frame().has_value(); })) << "no frame around the window";
    const platform::WindowFrame frame = *desktop.frame();
    ASSERT_EQ(1280 - frame.left - frame.right, 1270);
    ASSERT_EQ(1024 - frame.top - frame.bottom, 960);
    EXPECT_GE(desktop.box().width, 1240);
    EXPECT_EQ(desktop.scale(), 0);
    ASSERT_TRUE(desktop.comesToShow(currentFrame())) << "the instructions screen";
    for (const char* screen : {"foreword", "advisory", "main menu"})
        ASSERT_TRUE(clickOnBoth(course, desktop, "NEXT")) << screen;
    EXPECT_EQ(desktop.differences(currentFrame()), 0) << "the main menu, scaled sharp";
    ASSERT_TRUE(clickOnBoth(course, desktop, "QUIT")) << "the quit dialog";
    auto yes = course.area("yes");
    ASSERT_TRUE(yes.has_value());
    EXPECT_EQ(desktop.pressToEnd(*yes), 0) << desktop.errors();
}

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
