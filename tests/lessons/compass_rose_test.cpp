/*
 * Draws the compass rose and the visibility arrows on a headless screen and checks the result
 * pixel by pixel and text by text. Each test starts from a fresh fixture that clears the screen
 * and puts the pen on the centre, because the drawing calls receive no centre of their own and
 * work from the pen. Expected positions come from a separate bearing-to-pixel conversion, so the
 * geometry is checked independently. Pauses are not waited for: a hook records their length and
 * what was on the screen when they began, which shows the drawing order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "lessons/compass_rose.h"
#include "platform/graphics.h"
#include "platform/rect.h"
#include "support/headless_fixture.h"
#include "ui/display.h"

using namespace platform;

namespace {

// The middle of a 640 x 480 screen; all expected positions are offsets from it.
constexpr int cx = 320, cy = 240;

// A cleared screen with the pen on the centre and real-time pauses recorded.
struct Drawing : HeadlessScreen {
    struct Sleep {
        // With DelayFactor at 1.0 the tests expect the delay they passed in: 300 gives 300.
        int ms;
        std::size_t textsSoFar;
        std::vector<int> probes;  // colours at the probe points when the pause starts
    };
    std::vector<Sleep> sleeps;
    // Set by a test before it draws; left empty, each recorded pause simply has no probes.
    std::vector<std::pair<int, int>> probePoints;

    Drawing() {
        DelayFactor = 1.0;
        // The hook holds this object's address, so a Drawing has to stay where it was built while
        // anything can still pause.
        device.onSleep = [this](int ms) {
            Sleep s{ms, drawnTexts().size(), {}};
            for (auto [x, y] : probePoints) s.probes.push_back(getpixel(x, y));
            sleeps.push_back(s);
        };
        cleardevice();
        moveto(cx, cy);
    }
};

// Bearings run clockwise from north, while cos and sin want angles anticlockwise from east, hence
// 90 - bearing. Screen y grows downwards, so the sine is subtracted. With r = 81, bearing 90 gives
// phi 0 and (401, 240); bearing 360 gives phi -270 degrees and (320, 159), straight up.
std::pair<int, int> atBearing(double r, int bearing) {
    const double phi = (90 - bearing) * std::numbers::pi / 180;
    return {cx + nearest(r * std::cos(phi)), cy - nearest(r * std::sin(phi))};
}

// Returns the first exact match. The pointer goes into the recorded list itself, so use it before
// anything more is drawn.
const DrawnText* findText(const std::string& text) {
    for (const DrawnText& t : drawnTexts())
        if (t.text == text) return &t;
    return nullptr;
}

// Scans the whole screen, one byte to a pixel, so a result of 0 proves the colour appears nowhere.
int countColour(int colour) {
    int n = 0;
    for (std::uint8_t p : screen.pixels) n += p == colour;
    return n;
}

TEST(CompassRose, LabelsComeInCompassOrderEachAfterItsSpokeAndPauses) {
    Drawing d;
    const int spoke = 68, radius = 81;
    // The NE spoke's far end and the E spoke's far end.
    d.probePoints = {atBearing(spoke - 1, 45), atBearing(spoke - 1, 90)};
    drawCompassRose(spoke, radius, 300);

    const char* order[8] = {"NE", "E", "SE", "S", "SW", "W", "NW", "N"};
    ASSERT_EQ(drawnTexts().size(), 8u);
    for (int k = 0; k < 8; ++k) {
        const DrawnText& t = drawnTexts()[k];
        EXPECT_EQ(t.text, order[k]);
        // k = 0 is bearing 45 (NE) and k = 7 is 360 (N), so north comes last.
        const auto [x, y] = atBearing(radius, 45 * (k + 1));
        EXPECT_EQ(t.x, x) << order[k];
        EXPECT_EQ(t.y, y) << order[k];
        EXPECT_EQ(t.colour, Yellow);
    }
    // These two do not go through atBearing, so a mistake in its signs cannot hide here.
    EXPECT_EQ(findText("N")->y, cy - radius);
    EXPECT_EQ(findText("E")->x, cx + radius);

    // Eight pauses, the first after the NE label, when E is not drawn yet.
    ASSERT_EQ(d.sleeps.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(d.sleeps[i].ms, 300);
        EXPECT_EQ(d.sleeps[i].textsSoFar, i + 1);
    }
    // At the first pause the NE spoke is there and the E spoke is still black; one pause later
    // both are drawn. This fixes the order spoke, label, pause.
    EXPECT_EQ(d.sleeps[0].probes, (std::vector<int>{Yellow, Black}));
    EXPECT_EQ(d.sleeps[1].probes, (std::vector<int>{Yellow, Yellow}));

    // The pen has to come back to the centre, since a drawing that follows takes its own centre
    // from it.
    EXPECT_EQ(getx(), cx);
    EXPECT_EQ(gety(), cy);
    EXPECT_EQ(screen.state.hJustify, LeftText);
    EXPECT_EQ(screen.state.vJustify, CenterText);
}

TEST(CompassRose, WithoutDelayDrawsEverythingAtOnce) {
    Drawing d;
    drawCompassRose(52, 59, 0);
    // A delay of 0 must skip the pause altogether, not ask for one of 0 ms.
    EXPECT_TRUE(d.sleeps.empty());
    EXPECT_EQ(drawnTexts().size(), 8u);
    for (int b = 45; b <= 360; b += 45) {
        const auto [x, y] = atBearing(51, b);
        EXPECT_EQ(getpixel(x, y), Yellow) << b;
    }
}

// A label's cell, centred on its point as the default font writes it, and
// the blank pixel kept round it.
Rect keptClear(const DrawnText& t) {
    // Measured in the font current at the time of the call, so call it while the labels' font is
    // still set.
    const int w = textwidth(t.text), h = textheight(t.text);
    // Both corners are inclusive. A 16 x 8 text at (100, 100) fills x 92 to 107 and y 96 to 103;
    // with the blank pixel that becomes 91 to 108 and 95 to 104.
    return {t.x - w / 2 - 1, t.y - h / 2 - 1, t.x - w / 2 + w, t.y - h / 2 + h};
}

// What the labels alone look like there: the same rose without spokes on a
// cleared screen.
std::vector<std::uint8_t> labelsAlone(int labelRadius) {
    // This wipes the screen and draws new texts, so the caller must copy the pixels and labels it
    // wants to keep first.
    cleardevice();
    moveto(cx, cy);
    drawCompassRose(0, labelRadius, 0);
    return screen.pixels;
}

// Spokes of the visibility pictures at several screen sizes, some reaching
// into the labels' cells if they ran their full length.
TEST(CompassRose, SpokesStopABlankPixelShortOfTheirLabels) {
    const int cases[][2] = {{52, 59}, {45, 50}, {35, 40}, {68, 81}, {40, 50}};
    for (const auto& [spoke, radius] : cases) {
        SCOPED_TRACE(std::to_string(spoke) + " to " + std::to_string(radius));
        Drawing d;
        drawCompassRose(spoke, radius, 0);
        // Taken before labelsAlone draws over the screen.
        const std::vector<std::uint8_t> rose = screen.pixels;
        const std::vector<DrawnText> labels = drawnTexts();
        const std::vector<std::uint8_t> alone = labelsAlone(radius);
        ASSERT_EQ(labels.size(), 8u);
        int spokePixels = 0;
        for (const DrawnText& t : labels) {
            const Rect r = keptClear(t);
            for (int y = r.y1; y <= r.y2; ++y)
                for (int x = r.x1; x <= r.x2; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * screen.width + x;
                    // Labels and spokes are both Yellow, so colour alone cannot tell them apart.
                    // Comparing with the picture without spokes shows any spoke pixel that strayed
                    // into the cell.
                    EXPECT_EQ(rose[i], alone[i]) << t.text << " at " << x << "," << y;
                }
            // The spoke still runs most of its way.
            const auto [sx, sy] = atBearing(spoke - 4, 45 * (&t - labels.data() + 1));
            spokePixels += rose[static_cast<std::size_t>(sy) * screen.width + sx] == Yellow;
        }
        EXPECT_EQ(spokePixels, 8);
    }
}

// Written again over arrows that cross them, the labels stand on a patch of
// black: no arrow ink touches them.
TEST(CompassRose, LabelsWrittenAgainStandOnAClearPatch) {
    Drawing d;
    // A background in a colour the rose does not use: any of it left inside a cell shows that the
    // patch is missing there.
    setfillstyle(SolidFill, LightRed);
    bar(0, 0, screen.width - 1, screen.height - 1);
    moveto(cx, cy);
    drawCompassRose(0, 59, 0);
    ASSERT_EQ(drawnTexts().size(), 8u);
    for (const DrawnText& t : drawnTexts()) {
        const Rect r = keptClear(t);
        int yellow = 0;
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) {
                const int p = getpixel(x, y);
                EXPECT_TRUE(p == Black || p == Yellow) << t.text << " at " << x << "," << y;
                // Guards against a patch of plain black, which would pass the colour check without
                // a label.
                yellow += p == Yellow;
            }
        EXPECT_GT(yellow, 0) << t.text;
        EXPECT_EQ(getpixel(r.x1 - 1, r.y1 - 1), LightRed) << t.text;  // the patch ends there
    }
}

// Minimum towards 90 (to the right), maximum towards 270 (to the left), so
// each shaft ends on the centre row.
TEST(VisibilitySectors, ShaftsAreInProportionToTheVisibilities) {
    struct Case {
        // The shaft is length * minimum / maximum, rounded to the nearest pixel: 72 * 3000 / 4000
        // = 54.
        int minimum, maximum, length, shaft;
    } cases[] = {
        {3000, 4000, 72, 54},
        {1200, 6000, 80, 16},
        {2600, 4500, 72, 42},  // 41.6
        {4000, 4000, 72, 72},  // one arrow, full length
    };
    for (const Case& k : cases) {
        Drawing d;
        // The maximum and its direction come before the minimum and its direction.
        drawVisibilitySectors(k.maximum, k.minimum, 270, 90, k.length, false, 0);
        SCOPED_TRACE(std::to_string(k.minimum) + " of " + std::to_string(k.maximum));
        EXPECT_EQ(getpixel(cx + k.shaft, cy), LightBlue);
        // Black one pixel further on pins the exact length, not just a lower limit.
        EXPECT_EQ(getpixel(cx + k.shaft + 1, cy), Black);
        if (k.minimum == k.maximum) {
            // When both values are equal the single arrow is the minimum's, in LightBlue.
            EXPECT_EQ(countColour(LightRed), 0);
        } else {
            EXPECT_EQ(getpixel(cx - k.length, cy), LightRed);
            EXPECT_EQ(getpixel(cx - k.length - 1, cy), Black);
        }
        EXPECT_EQ(getx(), cx);
        EXPECT_EQ(gety(), cy);
        EXPECT_EQ(screen.state.thickness, NormWidth);
        EXPECT_EQ(screen.state.font, DefaultFont);
    }
}

TEST(VisibilitySectors, LabelSideFollowsTheRawDirection) {
    // For an arrow of 80 the label sits 120 to the side and 80 up or down: direction 30 puts it at
    // (440, 160).
    const int length = 80, spread = 120;
    struct Case {
        int direction;
        bool right, above;
    } cases[] = {
        {30, true, true},    {89, true, true},    {90, true, false},   {179, true, false}, {180, false, false},
        {290, false, false}, {291, false, true},  {390, false, true},
    };
    for (const Case& k : cases) {
        Drawing d;
        drawVisibilitySectors(8000, 8000, k.direction, k.direction, length, true, 0);
        const DrawnText* t = findText("MIN VISI : 8000");
        ASSERT_NE(t, nullptr) << k.direction;
        EXPECT_EQ(t->x, k.right ? cx + spread : cx - spread) << k.direction;
        EXPECT_EQ(t->y, k.above ? cy - length : cy + length) << k.direction;
        EXPECT_EQ(t->colour, LightBlue);
        EXPECT_EQ(t->font, TriplexFont);
        // Equal values give one arrow and therefore one label, the minimum's.
        EXPECT_EQ(findText("MAX VISI : 8000"), nullptr);
    }
}

TEST(VisibilitySectors, BothLabelsCarryTheirValues) {
    Drawing d;
    drawVisibilitySectors(14000, 8000, 90, 180, 80, true, 0);
    const DrawnText* max = findText("MAX VISI : 14000");
    const DrawnText* min = findText("MIN VISI : 8000");
    ASSERT_NE(max, nullptr);
    ASSERT_NE(min, nullptr);
    EXPECT_EQ(max->colour, LightRed);
    EXPECT_EQ(min->colour, LightBlue);
}

TEST(VisibilitySectors, ThreeHundredNinetyDrawsTheArrowOfThirty) {
    std::vector<std::uint8_t> thirty;
    {
        Drawing d;
        // Labels are off, since the label for 390 stands on the other side from that for 30 and
        // the pictures would differ.
        drawVisibilitySectors(6000, 1200, 30, 150, 72, false, 0);
        thirty = screen.pixels;
    }
    Drawing d;
    drawVisibilitySectors(6000, 1200, 390, 150, 72, false, 0);
    EXPECT_EQ(screen.pixels, thirty);
    EXPECT_EQ(getpixel(atBearing(72, 30).first, atBearing(72, 30).second), LightRed);
}

TEST(VisibilitySectors, PausesBetweenTheArrowsOnlyWhenThereAreTwo) {
    {
        Drawing d;
        // The ends of the two shafts: 72 * 3000 / 4000 = 54 to the right, and the full 72 to the
        // left.
        d.probePoints = {{cx + 54, cy}, {cx - 72, cy}};
        drawVisibilitySectors(4000, 3000, 270, 90, 72, false, 1000);
        ASSERT_EQ(d.sleeps.size(), 1u);
        EXPECT_EQ(d.sleeps[0].ms, 1000);
        // The minimum arrow is complete when the pause starts and the maximum one has not begun.
        EXPECT_EQ(d.sleeps[0].probes, (std::vector<int>{LightBlue, Black}));
        EXPECT_EQ(getpixel(cx - 72, cy), LightRed);
    }
    Drawing same;
    // Different directions do not matter here: equal values mean one arrow, so the delay of 1000
    // goes unused.
    drawVisibilitySectors(4000, 4000, 270, 90, 72, true, 1000);
    EXPECT_TRUE(same.sleeps.empty());
}

TEST(VisibilitySectors, FollowTheRoseFromTheSameCentre) {
    Drawing d;
    drawCompassRose(40, 50, 0);
    // No moveto in between: the second call depends on the rose leaving the pen on the centre.
    drawVisibilitySectors(2000, 1000, 160, 45, 80, true, 0);
    // The minimum shaft is 80 * 1000 / 2000 = 40 long, the same as the spoke beneath it, so
    // LightBlue has to replace Yellow at (348, 212).
    const auto [x, y] = atBearing(40, 45);
    EXPECT_EQ(getpixel(x, y), LightBlue);  // the minimum arrow starts on the rose's centre
    EXPECT_EQ(getx(), cx);
    EXPECT_EQ(gety(), cy);
}

}  // namespace
