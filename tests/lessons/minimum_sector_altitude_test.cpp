#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lessons/cavok.h"
#include "lessons/minimum_sector_altitude.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

int X(int n) { return screenX(n, 36); }
int Y(int n) { return zoneY(n, 24); }

void shoot(const Course& c, const std::string& name) {
    if (const char* dir = std::getenv("METAR_SHOTS")) c.writePng(std::string(dir) + "/" + name + ".png");
}

struct MsaScreen : ::testing::Test {
    Course c{Course::screen(minimumSectorAltitudeScreen)};
};

TEST_F(MsaScreen, FirstView) {
    EXPECT_EQ(c.title(), "Minimum sector altitude");
    EXPECT_EQ(c.status(), "Click a PINK AREA.");
    EXPECT_EQ(backButton.state, Grey);
    EXPECT_EQ(previousButton.state, Hidden);
    ASSERT_TRUE(c.hasArea("sector"));
    ASSERT_TRUE(c.hasArea("Example"));
    EXPECT_EQ(c.area("sector")->state, Pink);
    EXPECT_EQ(minimumSectorAltitudeArea.state, Pink);
    // Where PREVIOUS MENU would be, nothing answers.
    c.click(previousButton);
    EXPECT_FALSE(c.returned());
    EXPECT_EQ(c.title(), "Minimum sector altitude");
    // BACK leaves even while it is Grey.
    c.clickCaption("BACK");
    EXPECT_TRUE(c.returned());
}

// The picture: sky, ground, mountains, airport, sea, cloud layer and aircraft
// where the grid puts them.
TEST_F(MsaScreen, LandscapeAndAircraft) {
    shoot(c, "minimum-sector-altitude");
    struct Case {
        const char* what;
        int x, y, colour;
    } cases[] = {
        {"sky", X(20), Y(8), LightBlue},
        {"sky over the sea", X(32), Y(18), LightBlue},
        {"ground", X(20), Y(20) + 4, Brown},
        {"slope to the sea", X(27) + 4, Y(22) - 2, Brown},
        {"first mountain", X(10), Y(17), Brown},
        {"highest mountain", X(8) + 3, Y(11), Brown},
        {"small mountain", X(5), Y(17), Brown},
        {"pennant", X(18) + 11, Y(17) + 2, White},
        {"building", X(17) + 6, Y(19) - 3, LightGray},
        {"runway strip", X(22), Y(19) + 4, Magenta},
        {"sea", X(33), Y(21) + 8, Blue},
        {"below the picture", X(20), Y(22) + 3, Black},
    };
    for (const Case& k : cases) EXPECT_EQ(c.pixel(k.x, k.y), k.colour) << k.what;

    // Eight stratocumulus symbols along the cloud base, each filled White.
    const int u = metrics.unit + metrics.unit / 2;
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(c.pixel(X(3 * i) + u, Y(5) - u), White) << "cloud " << i;

    // Scale 480 div 170 = 2: the wings span 80 pixels, 12 above the ground line.
    const int s = 2, ax = X(23), wingY = Y(19) - 6 * s;
    ASSERT_EQ(metrics.height / 170, s);
    EXPECT_EQ(c.pixel(ax - 20 * s, wingY), LightGray);
    EXPECT_EQ(c.pixel(ax + 20 * s, wingY), LightGray);
    EXPECT_NE(c.pixel(ax - 20 * s - 1, wingY), LightGray);
    EXPECT_NE(c.pixel(ax + 20 * s + 1, wingY), LightGray);
    EXPECT_EQ(c.pixel(ax - 2 * s, Y(19)), LightGray);  // a wheel on the ground
    EXPECT_EQ(c.pixel(ax + 3 * s, wingY), White);       // fuselage
    EXPECT_EQ(c.pixel(ax, Y(19) - 8 * s + 1), Black);   // the cockpit windows
}

// The labels stand clear of the dashed lines that run through their places
// and of the mountain's slopes: round each, only its ground and its letters.
TEST_F(MsaScreen, LabelsStandOnAPatchOfTheirGround) {
    struct Case {
        const char* text;
        int column, row, ground, ink;
    } cases[] = {
        {"Security margin", 8, 7, LightBlue, LightCyan},
        {"(1,000 ft or 300 m)", 8, 8, LightBlue, LightCyan},
        {"altitude", 16, 12, LightBlue, LightCyan},
        {"of the clouds for", 26, 12, LightBlue, LightCyan},
        {"CAVOK", 26, 13, LightBlue, LightCyan},
        {"Highest", 8, 12, Brown, Yellow},
    };
    for (const Case& k : cases) {
        const int x = X(k.column), y = Y(k.row), w = textwidth(k.text), h = textheight(k.text);
        int letters = 0;
        for (int py = y - h / 2 - 1; py <= y - h / 2 + h; ++py)
            for (int px = x - w / 2 - 1; px <= x - w / 2 + w; ++px) {
                const int colour = c.pixel(px, py);
                EXPECT_TRUE(colour == k.ground || colour == k.ink) << k.text << " at " << px << "," << py;
                letters += colour == k.ink;
            }
        EXPECT_GT(letters, 0) << k.text;
    }
}

// The CAVOK screen's link turns Grey only once both pop-ups have been seen,
// whichever comes last.
class MsaPopups : public ::testing::TestWithParam<bool> {};

TEST_P(MsaPopups, BothPopupsSeenGreyTheCavokLink) {
    Course c{Course::screen(minimumSectorAltitudeScreen)};
    const bool sectorFirst = GetParam();
    ClickArea* order[2] = {&sectorArea, &exampleArea};
    if (!sectorFirst) std::swap(order[0], order[1]);
    for (int i = 0; i < 2; ++i) {
        c.click(*order[i]);
        const Panel& p = nestedPopupPanel;
        EXPECT_TRUE(panelOpen(p));
        EXPECT_EQ(c.range().x1, p.x1);
        EXPECT_EQ(c.range().y1, p.y1);
        EXPECT_EQ(c.range().x2, p.x2);
        EXPECT_EQ(c.range().y2, p.y2);
        if (order[i] == &sectorArea) {
            // From above the labels of row 11 down over the whole of the
            // " sector " box (279..295 on this screen).
            EXPECT_EQ(p.x1, screenX(1, 15));
            EXPECT_EQ(p.y1, 193);
            EXPECT_EQ(p.y2, 296);
            EXPECT_TRUE(c.textShown("25 nautical mile area (46 km)"));
        } else {
            // Down over the whole of the " Example " box (415..431 on this
            // screen), and right over it and the "Sea" label (556..579).
            EXPECT_EQ(p.y2, 432);
            EXPECT_EQ(p.y1, p.y2 - 16 * metrics.lineHeight);
            EXPECT_EQ(p.x2, 586);
            EXPECT_TRUE(c.textShown("2,000 (mountain altitude) + 300 (security) = 2,300 m"));
        }
        // Clicks beside " Back " keep the pop-up open.
        c.click(p.x1 + 5, p.y1 + 5);
        EXPECT_TRUE(panelOpen(p));
        c.click(p.backArea);
        EXPECT_FALSE(panelOpen(p));
        EXPECT_GE(c.range().x2, metrics.width - 1);
        EXPECT_EQ(order[i]->state, Grey);
        EXPECT_EQ(c.area(order[i]->caption)->state, Grey);
        if (i == 0) {
            EXPECT_EQ(minimumSectorAltitudeArea.state, Pink);
            EXPECT_EQ(backButton.state, Grey);
            EXPECT_EQ(c.status(), "Click a PINK AREA.");
        }
    }
    EXPECT_EQ(minimumSectorAltitudeArea.state, Grey);
    EXPECT_EQ(backButton.state, Pink);
    EXPECT_EQ(c.status(), "Click BACK.");
    c.clickCaption("BACK");
    EXPECT_TRUE(c.returned());
}

INSTANTIATE_TEST_SUITE_P(Order, MsaPopups, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SectorFirst" : "ExampleFirst"; });

TEST_F(MsaScreen, QuitDialogLeftWithNoKeepsTheScreen) {
    c.clickCaption("QUIT");
    c.clickCaption("no");
    EXPECT_FALSE(c.returned());
    EXPECT_EQ(c.title(), "Minimum sector altitude");
    EXPECT_EQ(sectorArea.state, Pink);
}

}  // namespace
