/*
 * Checks the screen measures, the scaling of text and rows, the delay calibration and the exit
 * codes of a failed start. Building a HeadlessScreen starts the display for one size, and the
 * tests then read the globals that start-up has set: metrics, the text style, the course flags and
 * DelayFactor. Tests of start-up therefore put wrong values into those globals first and build the
 * screen afterwards. The last two tests run a whole Course instead, with the mouse or the video
 * missing.
 */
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
    // Positions are cut to whole pixels: 32 + 11 * 408 / 20 is 256.4, giving 256, and 4 * 480 / 13
    // below is 147.7, giving 147 where rounding would give 148.
    EXPECT_EQ(zoneY(11, 20), 256);
    EXPECT_EQ(screenX(3, 10), 192);
    EXPECT_EQ(screenY(4, 13), 147);
}

// Below 480 lines the frame keeps its height and the text zone's rows lie
// closer; the vertical measures drawn between them shrink with the zone,
// and the stroked text with them. From 480 lines up nothing shrinks.
TEST(Display, VerticalMeasuresFollowTheRowsOfAShortScreen) {
    struct Case {
        int width, height;
        int zoneHeight, eight, sansHeight, triplexTwo;
    } cases[] = {
        {640, 480, 408, 8, 28, 29}, {800, 600, 528, 8, 28, 29}, {1024, 768, 696, 8, 28, 29},
        {640, 400, 328, 6, 23, 23}, {640, 350, 278, 5, 19, 20}, {720, 348, 276, 5, 19, 20},
        {720, 350, 278, 5, 19, 20},
    };
    // Heights are rounded, not cut: on 640x350 the zone has 278 rows, so 8 * 278 / 408 = 5.45
    // gives 5 and 29 * 278 / 408 = 19.76 gives 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        HeadlessScreen s(c.width, c.height);
        EXPECT_EQ(metrics.lineHeight, 8);
        EXPECT_EQ(metrics.titleHeight, 32);
        EXPECT_EQ(metrics.zoneHeight, c.zoneHeight);
        EXPECT_EQ(rowScaled(8), c.eight);
        // The full reference zone maps onto the whole of a shorter zone, and stays 408 on a taller
        // one.
        EXPECT_EQ(rowScaled(408), c.zoneHeight < 408 ? c.zoneHeight : 408);
        EXPECT_EQ(rowScaled(0), 0);
        EXPECT_EQ(metrics.sansHeight, c.sansHeight);
        settextstyle(TriplexFont, HorizDir, 2);
        EXPECT_EQ(textheight("A"), c.triplexTwo);
        // The bitmap font keeps its 8 rows on each of these screens; only the stroked fonts
        // shrink.
        settextstyle(DefaultFont, HorizDir, 1);
        EXPECT_EQ(textheight("A"), 8);
    }
}

TEST(Display, StartDisplayLeavesTheDefaultTextStyleAndClearsTheFlags) {
    // Both flags are raised before start-up, so finding them false afterwards proves that start-up
    // lowers them.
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
    // An uncalibrated pause still reaches the device, with 0 ms, which is why the list below
    // begins with two zeros.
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
    // The second start runs from 57.40 s to 2.40 s of the next minute, and the third also crosses
    // midnight, so a plain difference of the seconds would be negative.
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
    // Halves go away from zero on both sides.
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
    // The course runs inside its constructor, so the capture has to begin before the object is
    // built.
    testing::internal::CaptureStdout();
    Course a(noVideo);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(a.exitCode(), 1);
    EXPECT_EQ(out, "EGA/VGA: no display\n");
}
