#include <gtest/gtest.h>

#include <numbers>

#include "platform/graphics.h"
#include "support/headless_fixture.h"
#include "support/scenario.h"
#include "ui/display.h"

using namespace platform;

TEST(Display, ReferenceMetricsAndGridOn640x480) {
    HeadlessScreen s;
    const ScreenMetrics& m = metrics;
    EXPECT_EQ(m.width, 640);
    EXPECT_EQ(m.height, 480);
    EXPECT_EQ(m.centreX, 320);
    EXPECT_EQ(m.centreY, 240);
    EXPECT_EQ(m.thirdY, 160);
    EXPECT_EQ(m.unit, 5);
    EXPECT_EQ(m.margin, 20);
    EXPECT_EQ(m.indent, 40);
    EXPECT_EQ(m.lineHeight, 8);
    EXPECT_EQ(m.titleHeight, 32);
    EXPECT_EQ(m.statusTop, 440);
    EXPECT_EQ(m.navTop, 456);
    EXPECT_EQ(m.zoneHeight, 408);
    EXPECT_EQ(zoneY(0, 20), 32);
    EXPECT_EQ(zoneY(20, 20), 440);
    EXPECT_EQ(zoneY(11, 20), 256);
    EXPECT_EQ(screenX(3, 10), 192);
    EXPECT_EQ(screenY(4, 13), 147);
}

TEST(Display, StartDisplayLeavesTheDefaultTextStyleAndClearsTheFlags) {
    enteredFromCourse = true;
    fullFormFromMainMenu = true;
    HeadlessScreen s;
    EXPECT_FALSE(enteredFromCourse);
    EXPECT_FALSE(fullFormFromMainMenu);
    EXPECT_EQ(screen.state.font, DefaultFont);
    EXPECT_EQ(screen.state.charSize, 1);
    EXPECT_GT(metrics.sansHeight, 0);
}

TEST(Display, PauseBeforeCalibrationWaitsNothingAndAfterItScales) {
    DelayFactor = 2;  // calibrated by a run before this start-up
    HeadlessScreen s;
    std::vector<int> waits;
    s.device.onSleep = [&](int ms) { waits.push_back(ms); };
    pause(1500);
    pause(0);
    DelayFactor = 1.5;
    pause(1001);  // 1501.5 rounds away from zero
    EXPECT_EQ(waits, (std::vector<int>{0, 0, 1502}));
}

// The calibration reads only seconds and hundredths; a run across a minute
// boundary must still measure its five seconds.
TEST(Display, CalibrationMeasuresFiveSecondsEvenAcrossAMinute) {
    struct Case {
        platform::TimeOfDay start;
    };
    for (auto start : {TimeOfDay{10, 0, 0, 0}, TimeOfDay{10, 0, 57, 40}, TimeOfDay{23, 59, 58, 99}}) {
        HeadlessScreen s;
        s.device.startTime = start;
        calibrateDelay();
        EXPECT_DOUBLE_EQ(DelayFactor, 1.0) << start.minute << ":" << start.second;
    }
}

TEST(Display, RadiansFromBearingCountsFromNorthClockwise) {
    EXPECT_NEAR(radiansFromBearing(0), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(radiansFromBearing(90), 0, 1e-12);
    EXPECT_NEAR(radiansFromBearing(180), -std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(nearest(2.5), 3);
    EXPECT_EQ(nearest(-2.5), -3);
}

TEST(Display, NoMouseEndsWithCodeTwoAndNoVideoWithOneAndItsMessage) {
    CourseOptions noMouse;
    noMouse.mouse = false;
    Course a(noMouse);
    EXPECT_EQ(a.exitCode(), 2);
    EXPECT_EQ(a.waits(), 0);
}

TEST(Display, NoVideoEndsWithCodeOne) {
    CourseOptions noVideo;
    noVideo.video = false;
    testing::internal::CaptureStdout();
    Course a(noVideo);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(a.exitCode(), 1);
    EXPECT_EQ(out, "EGA/VGA: no display\n");
}
