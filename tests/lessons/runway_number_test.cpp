#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "lessons/runway_number.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

TEST(RunwayNumber, LayoutOnTheReferenceScreen) {
    Course c;  // start-up measures the 640 x 480 screen
    const AirfieldLayout a = airfieldLayout();
    EXPECT_EQ(a.runwayWidth, 60);
    EXPECT_EQ(a.runwayLength, 384);
    EXPECT_EQ(a.digitCell, 8);
    EXPECT_EQ(a.aircraftSize, 4);
    EXPECT_EQ(a.aircraft, (GridPoint{64, 241}));

    // Runway 09/27: the rectangle x 192..576, y 211..271, anchored at its east end.
    const RunwayCorners q = runwayCorners(a.runway09Anchor.x, a.runway09Anchor.y, 90, 60, 384);
    EXPECT_EQ(q.q[0], (GridPoint{576, 211}));
    EXPECT_EQ(q.q[1], (GridPoint{576, 271}));
    EXPECT_EQ(q.q[2], (GridPoint{192, 271}));
    EXPECT_EQ(q.q[3], (GridPoint{192, 211}));
    const RunwayMarks m = runwayMarks(576, 211, 90, 60, 384);
    EXPECT_EQ((GridPoint{m.headingOriginX, m.headingOriginY}), (GridPoint{252, 211}));
    EXPECT_EQ((GridPoint{m.reciprocalOriginX, m.reciprocalOriginY}), (GridPoint{516, 271}));
    EXPECT_EQ((GridPoint{m.centreNearX, m.centreNearY}), (GridPoint{576, 241}));
    EXPECT_EQ((GridPoint{m.centreFarX, m.centreFarY}), (GridPoint{192, 241}));

    // Runway 06/24 has the same size and its centre line crosses runway 09/27.
    const RunwayMarks b = runwayMarks(a.runway06Anchor.x, a.runway06Anchor.y, 60, 60, 384);
    const double t = double(241 - b.centreNearY) / (b.centreFarY - b.centreNearY);
    const double x = b.centreNearX + t * (b.centreFarX - b.centreNearX);
    EXPECT_GT(t, 0.0);
    EXPECT_LT(t, 1.0);
    EXPECT_GT(x, 192.0);
    EXPECT_LT(x, 576.0);
}

// Digits are painted from their origin along and across the runway: for the
// two headings of runway 09/27 the grid is a plain square grid.
TEST(RunwayNumber, DigitGridsOfRunway09And27) {
    struct Case {
        int heading, x0, y0;
        int alongX, acrossY;  // screen step per row j and per column i
    } cases[] = {
        {90, 252, 211, -8, 8},   // rows run west, columns south
        {270, 516, 271, 8, -8},  // rows run east, columns north
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading);
        DigitGrid g;
        runwayDigitGrid(k.x0, k.y0, k.heading, 8, g);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 5; ++j)
                EXPECT_EQ(g(i, j), (GridPoint{k.x0 + (j - 1) * k.alongX, k.y0 + i * k.acrossY})) << i << "," << j;
    }
    // Two digits: the second grid starts at the first one's g(3, 1), so
    // "09" spans x 220..252, y 219..259.
    DigitGrid first, second;
    runwayDigitGrid(252, 211, 90, 8, first);
    runwayDigitGrid(first(3, 1).x, first(3, 1).y, 90, 8, second);
    EXPECT_EQ(first(1, 1), (GridPoint{252, 219}));
    EXPECT_EQ(second(3, 5), (GridPoint{220, 259}));
}

// What the student sees, read from the screen.
TEST(RunwayNumber, ScreenPaintsTheAirfield) {
    Course c(Course::screen(runwayNumberScreen));
    EXPECT_EQ(c.title(), "Runway number");
    EXPECT_EQ(c.status(), "Click BACK.");
    struct Case {
        const char* what;
        int x, y, colour;
    } cases[] = {
        {"grass", 600, 300, Green},
        {"runway 09/27", 300, 225, Magenta},
        {"band inside the anchored end", 566, 215, Yellow},
        {"band beyond the far end", 182, 215, Yellow},
        {"grass beyond the band", 168, 215, Green},
        {"first stroke of the 0 of 09", 236, 219, Yellow},
        {"fuselage", 80, 241, White},
        {"cockpit", 96, 241, LightGray},
        {"propeller", 116, 238, DarkGray},
        {"left of the aircraft", 60, 241, Green},
    };
    for (const Case& k : cases) EXPECT_EQ(c.pixel(k.x, k.y), k.colour) << k.what;
    // The centre line between the numbers is dashed: Yellow with gaps.
    int yellow = 0, runway = 0;
    for (int x = 260; x < 370; ++x) (c.pixel(x, 241) == Yellow ? yellow : runway) += 1;
    EXPECT_GT(yellow, 20);
    EXPECT_GT(runway, 20);
}

// The yellow pixels of the screen within box, in 8-connected pieces, and
// the piece that holds a given pixel.
struct YellowPieces {
    platform::Rect box;
    std::vector<int> piece;  // per pixel of box: its piece, or -1
    std::vector<int> sizes;
    YellowPieces(const Course& c, const platform::Rect& b) : box(b), piece(std::size_t(b.width()) * b.height(), -1) {
        for (int y = box.y1; y <= box.y2; ++y)
            for (int x = box.x1; x <= box.x2; ++x) {
                if (c.pixel(x, y) != Yellow || at(x, y) >= 0) continue;
                const int id = static_cast<int>(sizes.size());
                sizes.push_back(0);
                std::vector<std::pair<int, int>> todo{{x, y}};
                at(x, y) = id;
                while (!todo.empty()) {
                    const auto [px, py] = todo.back();
                    todo.pop_back();
                    ++sizes[std::size_t(id)];
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int qx = px + dx, qy = py + dy;
                            if (!box.contains(qx, qy) || at(qx, qy) >= 0 || c.pixel(qx, qy) != Yellow) continue;
                            at(qx, qy) = id;
                            todo.push_back({qx, qy});
                        }
                }
            }
    }
    int& at(int x, int y) { return piece[std::size_t(y - box.y1) * box.width() + (x - box.x1)]; }
};

// At every size the runways and their bands stay on the airfield; below 480
// lines they are narrowed to fit it. The band at the anchored end lies on the
// runway, and the number there keeps a strip of runway as wide as its
// strokes between its ink and the band, the other runway's band and number
// too: between the band's yellow and each piece of the numbers' (the dashes
// of the centre line are smaller) lie at least three pixels every way.
TEST(RunwayNumber, RunwaysStayOnTheAirfieldAndTheNumbersOffTheBandsAtEverySize) {
    struct Case {
        int width, height, runwayWidth;
    } cases[] = {
        {640, 480, 60}, {800, 600, 75}, {1024, 768, 96}, {640, 400, 49},
        {640, 350, 41}, {720, 348, 40}, {720, 350, 41},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height));
        Course c(Course::screen(runwayNumberScreen, k.width, k.height));
        const AirfieldLayout a = airfieldLayout();
        EXPECT_EQ(a.runwayWidth, k.runwayWidth);
        int outside = 0, inside = 0;
        for (int y = metrics.titleHeight; y < metrics.statusTop; ++y)
            for (int x = 0; x < metrics.width; ++x) {
                const bool runway = c.pixel(x, y) == Magenta;
                (a.field.contains(x, y) ? inside : outside) += runway;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 0);

        const int w = a.runwayWidth;
        YellowPieces yellow(c, a.field);
        const std::pair<GridPoint, int> runways[] = {{a.runway09Anchor, 90}, {a.runway06Anchor, 60}};
        // On either runway's dashed centre line, which runs on to its ends.
        const auto onACentreLine = [&](int x, int y) {
            for (const auto& [anchor, heading] : runways) {
                const RunwayMarks m = runwayMarks(anchor.x, anchor.y, heading, w, a.runwayLength);
                const double dx = m.centreFarX - m.centreNearX, dy = m.centreFarY - m.centreNearY;
                const double across = std::abs((x - m.centreNearX) * dy - (y - m.centreNearY) * dx) / std::hypot(dx, dy);
                if (across < 1.5) return true;
            }
            return false;
        };
        for (const auto& [anchor, heading] : runways) {
            const double phi = (450 - heading) * std::numbers::pi / 180.0, cs = std::cos(phi), sn = std::sin(phi);
            // The middle of the band at the anchored end.
            const int bx = nearest(anchor.x + w / 2 * sn - metrics.margin / 2 * cs);
            const int by = nearest(anchor.y + w / 2 * cs + metrics.margin / 2 * sn);
            const int band = yellow.at(bx, by);
            ASSERT_GE(band, 0) << "runway " << heading;
            for (int y = a.field.y1; y <= a.field.y2; ++y)
                for (int x = a.field.x1; x <= a.field.x2; ++x) {
                    const int p = yellow.at(x, y);
                    if (p < 0 || p == band || yellow.sizes[std::size_t(p)] < 20 || onACentreLine(x, y)) continue;
                    bool byTheBand = false;
                    for (int dy = -ThickWidth; dy <= ThickWidth; ++dy)
                        for (int dx = -ThickWidth; dx <= ThickWidth; ++dx)
                            byTheBand |= a.field.contains(x + dx, y + dy) && yellow.at(x + dx, y + dy) == band;
                    EXPECT_FALSE(byTheBand) << "runway " << heading << ": ink at " << x << "," << y << " by the band";
                }
        }
    }
}

TEST(RunwayNumber, OnlyBackAndQuitLeadAnywhere) {
    Course c(Course::screen(runwayNumberScreen));
    EXPECT_EQ(helpButton.state, Hidden);
    EXPECT_EQ(quitButton.state, Grey);
    EXPECT_EQ(previousButton.state, Hidden);
    EXPECT_EQ(backButton.state, Pink);
    EXPECT_EQ(nextButton.state, Hidden);
    c.click(previousButton);
    c.click(400, 240);
    EXPECT_FALSE(c.returned());
    c.clickCaption("QUIT");
    c.clickCaption("no");
    EXPECT_FALSE(c.returned());
    EXPECT_EQ(c.title(), "Runway number");
    c.clickCaption("BACK");
    EXPECT_TRUE(c.returned());
}

}  // namespace
