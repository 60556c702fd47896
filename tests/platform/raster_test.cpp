/*
 * Draws shapes through the platform's graphics functions and checks the pixels they leave in the
 * shared `screen`. The Raster fixture opens a fresh screen with known colours before each test,
 * and its helpers count pixels, find their bounding box or look near a point. The parameterised
 * suites derive from it and run one test body over a table of cases. Expected pixels come from
 * counts worked out by hand or from the geometric definition, evaluated apart from the drawing
 * code. Colours, line style and fill style are global state as well, so a test that changes one
 * has to set it again before relying on the old value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "platform/raster.h"

using namespace platform;

namespace {

// Makes dev the current device and opens graphics on it, in that order. It can be called again to
// switch screens within a test. Just the address of dev is passed on, so dev has to outlive the
// drawing.
void openScreen(HeadlessDevice& dev) {
    setDevice(&dev);
    int driver = Detect, mode = 0;
    initgraph(driver, mode, " ");
}

struct Box {
    // The corners are inclusive. They start inverted so that the first pixel fed through min and
    // max sets all four, and a Box left in this state means that nothing was drawn.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool operator==(const Box&) const = default;
};

// gtest uses this operator to print both boxes when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// A 320 x 200 screen, cleared to Black, drawing in Yellow, filling in Blue.
struct Raster : ::testing::Test {
    HeadlessDevice dev{320, 200};
    void SetUp() override {
        openScreen(dev);
        setcolor(Yellow);
        setfillstyle(SolidFill, Blue);
    }

    static int count(int colour) {
        int n = 0;
        for (auto p : screen.pixels) n += p == colour;
        return n;
    }
    // Anything drawn in Black on the cleared screen is invisible to this count and to drawnBox.
    static int drawn() { return static_cast<int>(screen.pixels.size()) - count(Black); }
    static Box drawnBox() {
        Box b;
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
                if (getpixel(x, y) != Black) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
    // Whether any pixel within `reach` of (x, y) has the colour.
    static bool near(int x, int y, int colour, int reach = 1) {
        // The area searched is a square: a reach of 1 looks at 3 x 3 pixels, a reach of 0 at the
        // pixel alone. Points off the screen are skipped, so a shape near an edge can be probed as
        // well.
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (onScreen(x + dx, y + dy) && getpixel(x + dx, y + dy) == colour) return true;
        return false;
    }
    static void paintAll(int colour) {
        // The fill colour stays changed afterwards. A test that needs Blue again has to set it.
        setfillstyle(SolidFill, colour);
        bar(0, 0, getmaxx(), getmaxy());
    }
};

// ---- Clipping ---------------------------------------------------------------

struct ClipCase {
    std::string name;
    // Runs after SetUp, so it starts with Yellow lines and Blue fill, and it may change the line
    // style first.
    std::function<void()> draw;
    int pixels;  // pixels left non-Black
    // Compared when pixels is above zero. Cases that draw nothing leave it at {}.
    Box box;
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class Clipping : public Raster, public ::testing::WithParamInterface<ClipCase> {};

// The generation has to rise by exactly one per call, also for a shape made of several lines, and
// also when nothing is visible or the arguments are rejected. The size check makes sure that
// drawing past an edge has not resized the pixel buffer.
TEST_P(Clipping, DrawsOnlyTheVisiblePartAndCountsAsOneChange) {
    const auto before = screen.generation;
    const auto size = screen.pixels.size();
    GetParam().draw();
    EXPECT_EQ(screen.generation, before + 1);
    EXPECT_EQ(screen.pixels.size(), size);
    EXPECT_EQ(drawn(), GetParam().pixels);
    if (GetParam().pixels > 0) {
        EXPECT_EQ(drawnBox(), GetParam().box);
    }
}

// Far off the screen, yet even the distance from -Far to Far, 2'000'000'000, fits in a 32-bit int.
// Its square, 10^18, needs 64 bits, so these cases exercise the width of the intermediate results.
constexpr int Far = 1'000'000'000;

// Test names may not contain a minus sign, so -90 becomes Minus90. The value must be above
// INT_MIN, because -v would overflow there.
std::string signedName(int v) { return v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v); }

// The pixel counts follow from inclusive corners. The bar from 300 to 320 shows columns 300 to
// 319, which is 20. The rectangle one larger than the screen shows its top row, 320 pixels, and
// the other 199 of its left column. The one starting at -5 shows two edges of 11 that share a
// corner, so 21. Of the thick rectangle's three-pixel edges two pixels remain visible: four full
// rows of 320, then two columns on both sides for the other 196 rows.
const ClipCase clipCases[] = {
    {"BarReachingOnePastTheCorner", [] { bar(300, 190, 320, 200); }, 20 * 10, {300, 190, 319, 199}},
    {"BarWithReversedCorners", [] { bar(320, 200, 300, 190); }, 20 * 10, {300, 190, 319, 199}},
    {"BarFromNegativeCoordinates", [] { bar(-10, -10, 5, 5); }, 6 * 6, {0, 0, 5, 5}},
    {"BarAcrossTheWholePlane", [] { bar(-Far, 50, Far, 50); }, 320, {0, 50, 319, 50}},
    {"BarEntirelyOffScreen", [] { bar(400, 10, 500, 20); }, 0, {}},
    {"BarOfExtremeInts", [] { bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, 320 * 200, {0, 0, 319, 199}},
    {"RectangleOfTheScreenPlusOne", [] { rectangle(0, 0, 320, 200); }, 320 + 199, {0, 0, 319, 199}},
    {"RectangleStartingOffScreen", [] { rectangle(-5, -5, 10, 10); }, 11 + 11 - 1, {0, 0, 10, 10}},
    {"ThickRectangleOnTheEdges", [] { setlinestyle(SolidLine, 0, ThickWidth); rectangle(0, 0, 319, 199); },
     2 * 320 * 2 + 2 * 196 * 2, {0, 0, 319, 199}},
    {"Bar3dOnePastTheEdge", [] { bar3d(310, 190, 320, 200, 0, true); }, 10 * 10, {310, 190, 319, 199}},
    {"LineToFarCorner", [] { line(0, 0, Far, -Far); }, 1, {0, 0, 0, 0}},
    {"LineAcrossTheRow", [] { line(-Far, 100, Far, 100); }, 320, {0, 100, 319, 100}},
    {"LineDownTheColumn", [] { line(160, -2'000'000'000, 160, 2'000'000'000); }, 200, {160, 0, 160, 199}},
    {"DiagonalOfExtremeInts", [] { line(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, 200, {0, 0, 199, 199}},
    {"ThickLineOutside", [] { setlinestyle(SolidLine, 0, ThickWidth); line(-Far, -2, Far, -2); }, 0, {}},
    {"ThickLineJustOutsideShowsOneRow", [] { setlinestyle(SolidLine, 0, ThickWidth); line(-Far, -1, Far, -1); },
     320, {0, 0, 319, 0}},
    {"HugeCircle", [] { circle(160, 100, Far); }, 0, {}},
    {"NegativeRadius", [] { circle(160, 100, -5); }, 0, {}},
    {"NegativeEllipseRadius", [] { fillellipse(160, 100, -3, 4); }, 0, {}},
    {"EllipseCoveringTheScreen", [] { fillellipse(0, 0, Far, Far); }, 320 * 200, {0, 0, 319, 199}},
    {"PieAroundAFarCentre", [] { pieslice(-Far, -Far, 0, 90, 10); }, 0, {}},
    {"PolygonCoveringTheScreen", [] {
         // The outline runs at a distance of Far and is never visible, so all 64'000 pixels come
         // from the fill.
         const int pts[] = {-Far, -Far, Far, -Far, Far, Far, -Far, Far};
         fillpoly(4, pts);
     }, 320 * 200, {0, 0, 319, 199}},
    {"PolygonWithoutPoints", [] { fillpoly(0, nullptr); }, 0, {}},
    {"PolylineOfNegativeCount", [] { drawpoly(-3, nullptr); }, 0, {}},
    {"FloodFillSeedLeftOfTheScreen", [] { floodfill(-1, 5, White); }, 0, {}},
    {"FloodFillSeedBelowTheScreen", [] { floodfill(5, 200, White); }, 0, {}},
    {"ImageHalfOffTheTopLeft", [] {
         // Rows and columns 5 to 9 of the image land on 0 to 4 of the screen, which gives 25
         // pixels.
         Image img{10, 10, std::vector<std::uint8_t>(100, White)};
         putimage(-5, -5, img, CopyPut);
     }, 25, {0, 0, 4, 4}},
    {"ImageHalfOffTheBottomRight", [] {
         // Columns 0 to 4 fit in x 315 to 319 and rows 0 to 2 in y 197 to 199, which gives 15
         // pixels.
         Image img{10, 10, std::vector<std::uint8_t>(100, White)};
         putimage(315, 197, img, CopyPut);
     }, 5 * 3, {315, 197, 319, 199}},
    {"ImageFarAway", [] {
         // The right edge would be INT_MAX - 3 + 9, which does not fit in an int, so clipping must
         // not compute it as one.
         Image img{10, 10, std::vector<std::uint8_t>(100, White)};
         putimage(INT_MAX - 3, INT_MIN, img, CopyPut);
     }, 0, {}},
    {"ImageShorterThanItsSize", [] {
         // The image claims 100 pixels but holds 50. It has to be refused as a whole; drawing the
         // five complete rows would fail the case.
         Image img{10, 10, std::vector<std::uint8_t>(50, White)};
         putimage(0, 0, img, CopyPut);
     }, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Edges, Clipping, ::testing::ValuesIn(clipCases),
                         [](const auto& info) { return info.param.name; });

// A line clipped by the screen edge shows exactly the pixels the same line
// shows when it lies wholly on a larger screen.
TEST_F(Raster, ClippedLinesMatchTheUnclippedOnes) {
    struct L { int x1, y1, x2, y2; };
    const L lines[] = {{-50, -30, 400, 170}, {370, -90, -45, 260}, {-7, 250, 33, -61}, {-100, 13, 419, 187}};
    // With 200 added to both coordinates, the end points span x 100 to 619 and y 110 to 460, so
    // nothing is clipped on this 720 x 600 screen.
    HeadlessDevice big{320 + 400, 200 + 400};
    for (const L& l : lines) {
        openScreen(dev);
        setcolor(White);
        line(l.x1, l.y1, l.x2, l.y2);
        // A copy is needed because opening the big screen replaces what `screen` and getpixel
        // refer to.
        const auto clipped = screen.pixels;
        openScreen(big);
        setcolor(White);
        line(l.x1 + 200, l.y1 + 200, l.x2 + 200, l.y2 + 200);
        int mismatches = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) mismatches += clipped[y * 320 + x] != getpixel(x + 200, y + 200);
        EXPECT_EQ(mismatches, 0) << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2;
    }
}

// ---- Lines --------------------------------------------------------------------

struct Segment { int x1, y1, x2, y2; };
void PrintTo(const Segment& s, std::ostream* os) { *os << s.x1 << "," << s.y1 << " to " << s.x2 << "," << s.y2; }

class Lines : public Raster, public ::testing::WithParamInterface<Segment> {};

// One pixel per step along the major axis, both ends included, each within
// half a pixel of the true line.
TEST_P(Lines, FollowTheTrueLineOnePixelPerStep) {
    const Segment s = GetParam();
    line(s.x1, s.y1, s.x2, s.y2);
    EXPECT_EQ(getpixel(s.x1, s.y1), Yellow);
    EXPECT_EQ(getpixel(s.x2, s.y2), Yellow);
    // At exactly 45 degrees x counts as the major axis; there both axes have the same number of
    // steps.
    const bool xMajor = std::abs(s.x2 - s.x1) >= std::abs(s.y2 - s.y1);
    const int from = xMajor ? std::min(s.x1, s.x2) : std::min(s.y1, s.y2);
    const int to = xMajor ? std::max(s.x1, s.x2) : std::max(s.y1, s.y2);
    // Together with the one hit per step below, this total rules out stray pixels beyond the two
    // ends.
    EXPECT_EQ(drawn(), to - from + 1);
    for (int u = from; u <= to; ++u) {
        int hits = 0;
        // The whole column or row is scanned, not just the surroundings of the line, so a second
        // pixel anywhere in it is noticed.
        for (int v = 0; v < (xMajor ? screen.height : screen.width); ++v) {
            const int x = xMajor ? u : v, y = xMajor ? v : u;
            if (getpixel(x, y) != Yellow) continue;
            ++hits;
            // Interpolates the minor coordinate from the start point. For 0,0 to 300,7 at x 150
            // this is 150 * 7 / 300 = 3.5, so row 3 and row 4 both pass. The divisor is the major
            // distance, which is nonzero as long as the two ends of a segment differ.
            const double ideal = xMajor ? s.y1 + double(x - s.x1) * (s.y2 - s.y1) / (s.x2 - s.x1)
                                        : s.x1 + double(y - s.y1) * (s.x2 - s.x1) / (s.y2 - s.y1);
            EXPECT_LE(std::abs((xMajor ? y : x) - ideal), 0.5) << "at " << x << "," << y;
        }
        EXPECT_EQ(hits, 1) << "at step " << u;
    }
}

// Several segments appear in both directions, since rounding could depend on which end a line
// starts from. The others cover the exact diagonal, a line of two pixels and one between opposite
// corners of the screen.
INSTANTIATE_TEST_SUITE_P(Slopes, Lines,
                         ::testing::Values(Segment{0, 0, 300, 7}, Segment{300, 7, 0, 0}, Segment{5, 190, 40, 3},
                                           Segment{40, 3, 5, 190}, Segment{10, 10, 190, 190},
                                           Segment{200, 20, 20, 120}, Segment{50, 60, 50, 61},
                                           Segment{0, 199, 319, 0}),
                         [](const auto& info) {
                             // The coordinates go into the name unchanged, so they must not be
                             // negative here; signedName handles that where it is needed.
                             const Segment& s = info.param;
                             return "From" + std::to_string(s.x1) + "_" + std::to_string(s.y1) + "To" +
                                    std::to_string(s.x2) + "_" + std::to_string(s.y2);
                         });

// Lines between random points on and off the screen, solid and dashed,
// against the definition: step i along the major axis is the pixel whose
// minor coordinate is the true one rounded, halves away from the start, and
// a dashed line keeps the steps whose pattern bit (bit 15 first) is set.
TEST_F(Raster, RandomLinesAreTheRoundedTrueLineSolidOrDashed) {
    // The fixed seed repeats the same engine output on each run, so a failing line can be
    // reproduced. The message also gives its end points.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> xs(-60, 380), ys(-60, 260);
    for (int n = 0; n < 300; ++n) {
        const int x1 = xs(random), y1 = ys(random), x2 = xs(random), y2 = ys(random);
        // 0xF8F8 is 11111000 twice: five steps on and three off, with a period of 8.
        for (const auto& [style, pattern] : {std::pair{SolidLine, 0xFFFFu}, {DashedLine, 0xF8F8u}}) {
            std::vector<std::uint8_t> expected(screen.pixels.size(), Black);
            const long long dx = x2 - x1, dy = y2 - y1;
            const bool xMajor = std::llabs(dx) >= std::llabs(dy);
            const long long du = xMajor ? dx : dy, dv = xMajor ? dy : dx, adu = std::llabs(du), adv = std::llabs(dv);
            for (long long i = 0; i <= adu; ++i) {
                // The pattern repeats after 16 steps and is read from the top bit down. For
                // 0xF8F8, step 0 tests bit 15, which is set, and step 5 tests bit 10, which is
                // clear.
                if (!((pattern >> (15 - (i & 15))) & 1u)) continue;
                // Rounds i * adv / adu to the nearest integer with halves going up. With adu 4 and
                // adv 2, step 1 is (2 * 1 * 2 + 4) / 8 = 1, so 0.5 becomes 1. A line of a single
                // point has adu 0 and must not be divided by.
                const long long q = adu ? (2 * i * adv + adu) / (2 * adu) : 0;
                // The sign is applied after rounding the magnitude, which makes halves move away
                // from the start in both directions.
                const long long u = (xMajor ? x1 : y1) + (du < 0 ? -i : i), v = (xMajor ? y1 : x1) + (dv < 0 ? -q : q);
                const long long x = xMajor ? u : v, y = xMajor ? v : u;
                // Steps off the screen are left out but still counted in i. The dashes of a
                // clipped line therefore keep the phase they have from its true start, not from
                // the first visible pixel.
                if (x >= 0 && y >= 0 && x < screen.width && y < screen.height)
                    expected[static_cast<std::size_t>(y * screen.width + x)] = White;
            }
            cleardevice();
            setcolor(White);
            setlinestyle(style, 0, NormWidth);
            line(x1, y1, x2, y2);
            // The whole screen is compared, so misplaced pixels far from the line fail too. ASSERT
            // stops at the first bad line instead of reporting hundreds.
            ASSERT_EQ(screen.pixels, expected) << (style == SolidLine ? "solid " : "dashed ") << x1 << "," << y1
                                               << " to " << x2 << "," << y2;
        }
    }
}

TEST_F(Raster, LineLeavesThePenLinetoAndLinerelMoveIt) {
    moveto(10, 10);
    line(0, 0, 5, 5);
    EXPECT_EQ(getx(), 10);
    EXPECT_EQ(gety(), 10);
    lineto(20, 10);
    EXPECT_EQ(getx(), 20);
    EXPECT_EQ(gety(), 10);
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(getpixel(x, 10), Yellow) << x;
    linerel(0, 5);
    EXPECT_EQ(getx(), 20);
    EXPECT_EQ(gety(), 15);
    for (int y = 10; y <= 15; ++y) EXPECT_EQ(getpixel(20, y), Yellow) << y;
    EXPECT_EQ(getpixel(20, 16), Black);
    linerel(INT_MAX, INT_MAX);  // saturates instead of wrapping
    EXPECT_EQ(getx(), INT_MAX);
    EXPECT_EQ(gety(), INT_MAX);
}

TEST_F(Raster, ThinLineIsSolidWhateverTheStyle) {
    setlinestyle(DashedLine, 0, ThickWidth);
    // Dashes and thick width are both set to show that neither has an effect: the result is one
    // row with 200 - 10 + 1 = 191 pixels, in the colour passed in and not the current one.
    thinLine(10, 50, 200, 50, Red);
    EXPECT_EQ(count(Red), 191);
    EXPECT_EQ(drawnBox(), (Box{10, 50, 200, 50}));
}

TEST_F(Raster, DashedLineLeavesGapsSolidNone) {
    line(10, 40, 200, 40);
    EXPECT_EQ(count(Yellow), 191);
    setlinestyle(DashedLine, 0, NormWidth);
    line(10, 60, 200, 60);
    int on = 0;
    for (int x = 10; x <= 200; ++x) {
        on += getpixel(x, 60) == Yellow;
        // The last eight pixels have no partner on the line to be compared with.
        if (x + 8 <= 200) {
            EXPECT_EQ(getpixel(x, 60), getpixel(x + 8, 60)) << "period 8 at " << x;
        }
    }
    // Five of every eight pixels are on, so 191 pixels, 23 periods and 7 more, give 23 * 5 + 5 =
    // 120. The limits ask just for more than half and less than all.
    EXPECT_GT(on, 191 / 2);
    EXPECT_LT(on, 191);
    EXPECT_EQ(getpixel(10, 60), Yellow);  // the pattern starts on
}

TEST_F(Raster, DashedPatternRunsAlongTheMajorAxis) {
    setlinestyle(DashedLine, 0, NormWidth);
    line(30, 10, 40, 170);  // steep: the pattern counts rows
    int on = 0, rows = 0;
    // The line covers 161 rows while x moves by 10. The strip from 25 to 45 holds all of it with
    // room to spare, so a row without a hit is a gap in the dashes and not a pixel missed by the
    // scan.
    for (int y = 10; y <= 170; ++y) {
        int inRow = 0;
        for (int x = 25; x <= 45; ++x) inRow += getpixel(x, y) == Yellow;
        EXPECT_LE(inRow, 1);
        on += inRow;
        ++rows;
    }
    EXPECT_GT(on, rows / 2);
    EXPECT_LT(on, rows);
}

TEST_F(Raster, DashedRectangleHasGaps) {
    setlinestyle(DashedLine, 0, NormWidth);
    rectangle(20, 20, 120, 80);
    EXPECT_GT(count(Yellow), 0);
    // A solid outline has two rows of 101 pixels and two columns of 59, the corners being counted
    // with the rows.
    EXPECT_LT(count(Yellow), 2 * 101 + 2 * 59);
    EXPECT_EQ(count(Yellow), drawn());
}

struct WidthCase {
    int thickness;
    std::vector<int> rowsOn;   // offsets from the ideal row that are drawn
    std::vector<int> rowsOff;  // and those that are not
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << "thickness " << c.thickness; }

class Widths : public Raster, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(Widths, ThickLinesWidenAcrossTheirMajorAxis) {
    const WidthCase& c = GetParam();
    // The three lines lie far enough apart that the strips scanned below meet one of them at a
    // time.
    setlinestyle(SolidLine, 0, c.thickness);
    line(20, 50, 200, 50);   // horizontal: widened vertically
    line(250, 20, 250, 180); // vertical: widened horizontally
    line(20, 100, 200, 140); // shallow: widened vertically
    for (int x = 20; x <= 200; ++x) {
        for (int k : c.rowsOn) EXPECT_EQ(getpixel(x, 50 + k), Yellow) << x << " +" << k;
        for (int k : c.rowsOff) EXPECT_EQ(getpixel(x, 50 + k), Black) << x << " +" << k;
        int column = 0;
        for (int y = 90; y <= 150; ++y) column += getpixel(x, y) == Yellow;
        // The count is taken straight down a column, not at right angles to the line, so a sloping
        // line has the same number of pixels per column as a level one.
        EXPECT_EQ(column, c.thickness) << "shallow line at x " << x;
    }
    for (int y = 20; y <= 180; ++y) {
        for (int k : c.rowsOn) EXPECT_EQ(getpixel(250 + k, y), Yellow) << y << " +" << k;
        for (int k : c.rowsOff) EXPECT_EQ(getpixel(250 + k, y), Black) << y << " +" << k;
    }
}

// An even thickness cannot be centred: with 2 the extra pixel goes below a horizontal line and to
// the right of a vertical one.
INSTANTIATE_TEST_SUITE_P(Thickness, Widths,
                         ::testing::Values(WidthCase{1, {0}, {-1, 1}}, WidthCase{2, {0, 1}, {-1, 2}},
                                           WidthCase{3, {-1, 0, 1}, {-2, 2}}),
                         [](const auto& info) { return "Thickness" + std::to_string(info.param.thickness); });

TEST_F(Raster, ThickRectangleIsAFrameWithSquareCorners) {
    setlinestyle(SolidLine, 0, ThickWidth);
    rectangle(50, 50, 100, 80);
    // The frame covers 49..101 x 49..81 minus the inside 52..98 x 52..78.
    for (int y = 45; y <= 85; ++y)
        for (int x = 45; x <= 105; ++x) {
            const bool inFrame = x >= 49 && x <= 101 && y >= 49 && y <= 81 && !(x >= 52 && x <= 98 && y >= 52 && y <= 78);
            EXPECT_EQ(getpixel(x, y), inFrame ? Yellow : Black) << x << "," << y;
        }
}

TEST_F(Raster, RectangleIsOutlineOnlyAndBarHasNoOutline) {
    rectangle(10, 10, 40, 30);
    EXPECT_EQ(getpixel(25, 20), Black);
    EXPECT_EQ(count(Yellow), 2 * 31 + 2 * 19);
    // The bar includes its corners, 31 x 21 pixels, all in the fill colour. The unchanged Yellow
    // count shows that it adds no outline of its own.
    bar(60, 10, 90, 30);
    EXPECT_EQ(count(Blue), 31 * 21);
    EXPECT_EQ(count(Yellow), 2 * 31 + 2 * 19);
}

TEST_F(Raster, Bar3dFillsInTheFillColourAndOutlinesInTheDrawingColour) {
    setlinestyle(SolidLine, 0, ThickWidth);
    bar3d(60, 20, 20, 50, 0, true);  // reversed corners
    EXPECT_EQ(getpixel(40, 35), Blue);
    EXPECT_EQ(getpixel(22, 22), Blue);
    for (int k = -1; k <= 1; ++k) {
        EXPECT_EQ(getpixel(40, 20 + k), Yellow);
        EXPECT_EQ(getpixel(40, 50 + k), Yellow);
        EXPECT_EQ(getpixel(20 + k, 35), Yellow);
        EXPECT_EQ(getpixel(60 + k, 35), Yellow);
    }
    // The thick edges meet in a full square, so the corner at (19, 19) is covered although it lies
    // diagonally outside (20, 20).
    EXPECT_EQ(getpixel(19, 19), Yellow);
    EXPECT_EQ(getpixel(18, 18), Black);
    // The frame takes one pixel inwards on both sides of the ideal edge. Blue remains in columns
    // 22 to 58 and rows 22 to 48, which is 37 x 27.
    EXPECT_EQ(count(Blue), (60 - 20 - 3) * (50 - 20 - 3));
}

TEST_F(Raster, Bar3dWithDepthDrawsTheRecedingFaces) {
    bar3d(20, 40, 60, 80, 8, true);
    // A depth of 8 moves the back face 8 to the right and 6 up, so the corner (60, 40) goes to
    // (68, 34).
    EXPECT_EQ(getpixel(68, 34), Yellow);  // back top right corner
    EXPECT_EQ(getpixel(68, 60), Yellow);  // back right edge
    EXPECT_EQ(getpixel(40, 34), Yellow);  // back top edge
    setfillstyle(SolidFill, Black);
    // A Black bar wipes the first drawing, which would otherwise show through in the checks of the
    // second one. Blue has to be set again after it.
    bar(0, 0, 319, 199);
    setfillstyle(SolidFill, Blue);
    bar3d(20, 40, 60, 80, 8, false);
    EXPECT_EQ(getpixel(68, 60), Yellow);
    EXPECT_EQ(getpixel(40, 34), Black);  // no top face on a stacked bar
}

// ---- Circles and arcs -------------------------------------------------------

struct ArcCase {
    int start, end;
    bool quadrant[4];  // drawn near 45, 135, 225, 315 degrees
};
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.start << " to " << c.end; }

class Arcs : public Raster, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(Arcs, RunCounterClockwiseFromStartToEnd) {
    const ArcCase& c = GetParam();
    const int cx = 160, cy = 100, r = 60;
    arc(cx, cy, c.start, c.end, r);
    for (int q = 0; q < 4; ++q) {
        // One probe in the middle of each quadrant. Angles grow counter-clockwise from 3 o'clock
        // while screen y grows downwards, hence the minus for y. For 45 degrees the offsets are 60
        // * 0.707 = 42.4, which gives (202, 58).
        const double a = (45 + 90 * q) * std::numbers::pi / 180;
        const int x = cx + static_cast<int>(std::lround(r * std::cos(a)));
        const int y = cy - static_cast<int>(std::lround(r * std::sin(a)));
        EXPECT_EQ(near(x, y, Yellow), c.quadrant[q]) << "quadrant " << q + 1;
    }
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (getpixel(x, y) == Yellow) {
                // Applied to all Yellow pixels on the screen, so an arc that also drew its radii
                // or a chord would fail.
                EXPECT_LE(std::abs(std::hypot(x - cx, y - cy) - r), 1.0) << x << "," << y;
            }
}

// An end below the start means passing through 0: 300 to 120 covers the probes at 315 and 45.
// Negative angles and angles above 360 wrap, and 100 to 440 leaves out just the part between 80
// and 100 degrees, which holds no probe.
INSTANTIATE_TEST_SUITE_P(Directions, Arcs,
                         ::testing::Values(ArcCase{0, 90, {true, false, false, false}},
                                           ArcCase{90, 180, {false, true, false, false}},
                                           ArcCase{300, 120, {true, false, false, true}},
                                           ArcCase{180, 270, {false, false, true, false}},
                                           ArcCase{270, 360, {false, false, false, true}},
                                           ArcCase{0, 360, {true, true, true, true}},
                                           ArcCase{-90, 90, {true, false, false, true}},
                                           ArcCase{100, 440, {true, true, true, true}}),
                         [](const auto& info) {
                             return "From" + signedName(info.param.start) + "To" + signedName(info.param.end);
                         });

TEST_F(Raster, ArcIncludesBothEndsAndNothingBeyond) {
    arc(160, 100, 0, 90, 50);
    EXPECT_EQ(getpixel(210, 100), Yellow);
    EXPECT_EQ(getpixel(160, 50), Yellow);
    EXPECT_FALSE(near(110, 100, Yellow, 3));
    EXPECT_FALSE(near(160, 150, Yellow, 3));
    EXPECT_FALSE(near(205, 104, Yellow, 2));  // just below 3 o'clock
}

TEST_F(Raster, ArcWithoutSweepIsThePointAtItsAngle) {
    // Equal angles are a sweep of zero and give one pixel, unlike 0 to 360, which is the full
    // circle.
    arc(160, 100, 90, 90, 50);
    EXPECT_EQ(getpixel(160, 50), Yellow);
    EXPECT_EQ(getpixel(160, 150), Black);  // not the opposite ray
    EXPECT_EQ(drawn(), 1);
}

// An ellipse's arc is the part of its outline between the points where the
// circle's ends land when it is stretched to the radii.
TEST_F(Raster, EllipseArcRunsBetweenTheStretchedEndsOfTheCircle) {
    const int cx = 160, cy = 100;
    // Whole: the outline fillellipse draws.
    setfillstyle(SolidFill, Black);
    // Filled in Black on a Black screen, fillellipse leaves nothing but its outline, which can
    // then be compared with what ellipse draws.
    fillellipse(cx, cy, 60, 20);
    const std::vector<std::uint8_t> outline = screen.pixels;
    cleardevice();
    ellipse(cx, cy, 0, 360, 60, 20);
    EXPECT_EQ(screen.pixels, outline);

    // From 45 to 135 degrees of the circle: x within 60 cos 45 of the centre,
    // on the upper side.
    cleardevice();
    ellipse(cx, cy, 45, 135, 60, 20);
    // The circle's point at 45 degrees, stretched to the radii, is 60 * 0.707 = 42 across and 20 *
    // 0.707 = 14 up. The arc has to end there, and the limits on the box below allow one pixel of
    // rounding.
    EXPECT_TRUE(near(cx + 42, cy - 14, Yellow));
    EXPECT_TRUE(near(cx - 42, cy - 14, Yellow));
    EXPECT_EQ(getpixel(cx, cy - 20), Yellow);
    const Box box = drawnBox();
    EXPECT_GE(box.left, cx - 43);
    EXPECT_LE(box.right, cx + 43);
    EXPECT_GE(box.bottom, cy - 15);
    EXPECT_LE(box.bottom, cy - 13);
    EXPECT_FALSE(near(cx + 50, cy - 11, Yellow, 0));  // on the ellipse, but at 34 degrees

    // Equal radii: the circle's arc, to the pixel.
    for (const auto& [start, end] : {std::pair{0, 90}, {300, 120}, {63, 117}, {243, 297}}) {
        cleardevice();
        arc(cx, cy, start, end, 37);
        const std::vector<std::uint8_t> circular = screen.pixels;
        cleardevice();
        // Both functions have to agree on every pixel, including the end points, also for sweeps
        // through 0 and for ends that fall between pixels.
        ellipse(cx, cy, start, end, 37, 37);
        EXPECT_EQ(screen.pixels, circular) << start << " to " << end;
    }
}

TEST_F(Raster, CircleIsSymmetricThinAndClosed) {
    const int cx = 160, cy = 100, r = 37;
    circle(cx, cy, r);
    // The scan goes two pixels past the radius, so an asymmetric bump outside the circle is found
    // as well. Two mirrorings and the swap of dx and dy together give all eight symmetries.
    for (int dy = -r - 2; dy <= r + 2; ++dy)
        for (int dx = -r - 2; dx <= r + 2; ++dx) {
            const int p = getpixel(cx + dx, cy + dy);
            ASSERT_EQ(p, getpixel(cx - dx, cy + dy)) << dx << "," << dy;
            ASSERT_EQ(p, getpixel(cx + dx, cy - dy)) << dx << "," << dy;
            ASSERT_EQ(p, getpixel(cx + dy, cy + dx)) << dx << "," << dy;
        }
    // Thin: one pixel on every column of the upper half near the top, one on
    // every row near 3 o'clock.
    for (int dx = -10; dx <= 10; ++dx) {
        int n = 0;
        // Counts columns alone; the rows near 3 o'clock follow from the swap symmetry asserted
        // above. The range stops at 10 because further round, where the curve gets steep, a column
        // can hold several pixels.
        for (int dy = -r - 2; dy < 0; ++dy) n += getpixel(cx + dx, cy + dy) == Yellow;
        EXPECT_EQ(n, 1) << dx;
    }
    // Closed: a fill from the centre stays inside.
    setfillstyle(SolidFill, Green);
    floodfill(cx, cy, Yellow);
    // A gap in the circle would let the fill out and turn these two pixels Green.
    EXPECT_EQ(getpixel(0, 0), Black);
    EXPECT_EQ(getpixel(cx + r + 1, cy), Black);
    EXPECT_EQ(getpixel(cx, cy), Green);
}

TEST_F(Raster, ThickCircleIsThreePixelsWideWithoutHoles) {
    const int cx = 160, cy = 100, r = 50;
    setlinestyle(SolidLine, 0, ThickWidth);
    circle(cx, cy, r);
    EXPECT_EQ(getpixel(cx + r - 2, cy), Black);
    EXPECT_EQ(getpixel(cx + r - 1, cy), Yellow);
    EXPECT_EQ(getpixel(cx + r, cy), Yellow);
    EXPECT_EQ(getpixel(cx + r + 1, cy), Yellow);
    EXPECT_EQ(getpixel(cx + r + 2, cy), Black);
    // Every pixel within one of the radius is drawn, none beyond one and a half.
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            // Distance of the pixel centre from the ideal circle. Between 1 and 1.5 either colour
            // is accepted, because rounding decides there.
            const double off = std::abs(std::hypot(x - cx, y - cy) - r);
            if (off <= 1.0) {
                EXPECT_EQ(getpixel(x, y), Yellow) << x << "," << y;
            } else if (off > 1.5) {
                EXPECT_EQ(getpixel(x, y), Black) << x << "," << y;
            }
        }
}

struct PieCase {
    int start, end;
    int insideDeg;   // a direction inside the sector
    int outsideDeg;  // and one outside it
};
void PrintTo(const PieCase& c, std::ostream* os) { *os << c.start << " to " << c.end; }

class Pies : public Raster, public ::testing::WithParamInterface<PieCase> {};

TEST_P(Pies, AreFilledAndOutlinedByArcAndRadii) {
    const PieCase& c = GetParam();
    const int cx = 160, cy = 100, r = 60;
    pieslice(cx, cy, c.start, c.end, r);
    // Writes the pixel at an angle and distance from the centre into x and y, which the checks
    // below reuse. For 45 degrees and distance 30 it gives (181, 79).
    auto at = [&](int deg, double dist, int& x, int& y) {
        const double a = deg * std::numbers::pi / 180;
        x = cx + static_cast<int>(std::lround(dist * std::cos(a)));
        y = cy - static_cast<int>(std::lround(dist * std::sin(a)));
    };
    int x, y;
    at(c.insideDeg, r / 2.0, x, y);
    EXPECT_EQ(getpixel(x, y), Blue);
    at(c.insideDeg, r, x, y);
    EXPECT_TRUE(near(x, y, Yellow));
    at(c.outsideDeg, r / 2.0, x, y);
    EXPECT_EQ(getpixel(x, y), Black);
    at(c.outsideDeg, r, x, y);
    // A reach of 2 is stricter here than 1, since this asserts that nothing is found.
    EXPECT_FALSE(near(x, y, Yellow, 2));
    // Probes both straight edges at 15, 30 and 45 pixels from the centre. One pixel of tolerance
    // covers the rounding of the edge's end point.
    for (int deg : {c.start, c.end})
        for (double d : {r / 4.0, r / 2.0, r * 3 / 4.0}) {
            at(deg, d, x, y);
            EXPECT_TRUE(near(x, y, Yellow)) << "radius at " << deg << ", " << d;
        }
    // The outline is closed: a fill from outside does not reach inside.
    setfillstyle(SolidFill, Green);
    floodfill(0, 0, Yellow);
    at(c.insideDeg, r / 2.0, x, y);
    EXPECT_EQ(getpixel(x, y), Blue);
}

// The sectors include one through 0 degrees and one of 270 degrees, wider than a half circle,
// where a test for being between the two edges has to work the other way round.
INSTANTIATE_TEST_SUITE_P(Sectors, Pies,
                         ::testing::Values(PieCase{0, 90, 45, 200}, PieCase{90, 180, 135, 300},
                                           PieCase{300, 120, 10, 200}, PieCase{200, 340, 270, 90},
                                           PieCase{30, 300, 180, 330}),
                         [](const auto& info) {
                             return "From" + signedName(info.param.start) + "To" + signedName(info.param.end);
                         });

TEST_F(Raster, FullPieIsAFilledDisc) {
    pieslice(160, 100, 0, 360, 30);
    // This point is 18 pixels from the centre, well inside the radius of 30, and away from the ray
    // at 0 degrees, so a radius drawn there would not affect it.
    EXPECT_EQ(getpixel(160 - 15, 100 + 10), Blue);
    EXPECT_EQ(getpixel(160 + 30, 100), Yellow);
    EXPECT_EQ(getpixel(160 - 30, 100), Yellow);
}

TEST_F(Raster, FillEllipseIsFilledAndOutlined) {
    const int cx = 160, cy = 100, rx = 60, ry = 30;
    fillellipse(cx, cy, rx, ry);
    EXPECT_EQ(getpixel(cx, cy), Blue);
    EXPECT_EQ(getpixel(cx + rx - 2, cy), Blue);
    EXPECT_EQ(getpixel(cx, cy - ry + 2), Blue);
    for (auto [x, y] : {std::pair{cx + rx, cy}, {cx - rx, cy}, {cx, cy - ry}, {cx, cy + ry}})
        EXPECT_EQ(getpixel(x, y), Yellow) << x << "," << y;
    // The first two points lie one pixel beyond the outline. The third is inside the bounding box
    // but outside the ellipse: (45/60)^2 + (25/30)^2 is about 1.26.
    for (auto [x, y] : {std::pair{cx + rx + 1, cy}, {cx, cy - ry - 1}, {cx + 45, cy - 25}})
        EXPECT_EQ(getpixel(x, y), Black) << x << "," << y;
    // Every pixel is inside the ellipse grown by half a pixel.
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (getpixel(x, y) != Black) {
                const double u = (x - cx) / (rx + 0.5), v = (y - cy) / (ry + 0.5);
                EXPECT_LE(u * u + v * v, 1.0) << x << "," << y;
            }
    setfillstyle(SolidFill, Green);
    floodfill(0, 0, Yellow);
    // Green has replaced all Black outside. A Black pixel left now would be a hole between outline
    // and fill, and a Green centre would mean a leak.
    EXPECT_EQ(count(Black), 0);
    EXPECT_EQ(getpixel(cx, cy), Blue);
}

// The digital ellipse of radii (rx, ry): the offsets within half a pixel of
// it, (dx / (rx + 1/2))^2 + (dy / (ry + 1/2))^2 <= 1. Its outline drawn with
// a pen of offsets lo .. hi is every pixel of the ellipse grown by hi that is
// not inside the one grown by lo: in it with its four neighbours.
bool inEllipse(long long rx, long long ry, long long dx, long long dy) {
    // A negative radius stands for an empty ellipse. This happens when a radius of 0 is shrunk by
    // the thick pen's -1.
    if (rx < 0 || ry < 0) return false;
    // Twice the half-pixel radii, which keeps the whole test in integers, without rounding.
    const long long a = 2 * rx + 1, b = 2 * ry + 1;
    // The inequality multiplied by a^2 * b^2. For radii 60 and 30, a is 121 and b is 61: at dx 60,
    // dy 0 the left side is 53'582'400 against 54'479'161, inside; at dx 61 it is 55'383'364,
    // outside.
    return 4 * dx * dx * b * b + 4 * dy * dy * a * a <= a * a * b * b;
}

TEST_F(Raster, FilledEllipsesAreTheDigitalEllipseOutlinedByItsBoundary) {
    struct E {
        // Radii of 0 give a point or a line, some centres lie near or past an edge, and a radius
        // of 2000 leaves just a band of the ellipse visible.
        int cx, cy, rx, ry;
    } ellipses[] = {{160, 100, 0, 0},   {160, 100, 1, 0},  {160, 100, 0, 3},    {100, 60, 5, 2},
                    {160, 100, 60, 30}, {50, 40, 7, 33},   {300, 190, 40, 25},  {-20, 50, 40, 30},
                    {160, -10, 90, 12}, {160, 100, 150, 100}, {160, 100, 2000, 30}, {160, 100, 30, 2000}};
    for (const int thickness : {NormWidth, ThickWidth}) {
        // Offsets of the pen from the ideal outline: 0 to 0 for the normal width, -1 to 1 for the
        // thick one.
        const int lo = thickness == NormWidth ? 0 : -1, hi = -lo;
        for (const E& e : ellipses) {
            cleardevice();
            setlinestyle(SolidLine, 0, thickness);
            fillellipse(e.cx, e.cy, e.rx, e.ry);
            int wrong = 0;
            for (int y = 0; y < screen.height; ++y)
                for (int x = 0; x < screen.width; ++x) {
                    const long long dx = x - e.cx, dy = y - e.cy;
                    const long long ix = e.rx + lo, iy = e.ry + lo;
                    // Asking for all four neighbours makes the outline closed for a fill that
                    // spreads in four directions. With both radii 0 the single pixel has no
                    // neighbour in the ellipse, so it counts as outline and is Yellow.
                    const bool inside = inEllipse(ix, iy, dx, dy) && inEllipse(ix, iy, dx - 1, dy) &&
                                        inEllipse(ix, iy, dx + 1, dy) && inEllipse(ix, iy, dx, dy - 1) &&
                                        inEllipse(ix, iy, dx, dy + 1);
                    // The outline is tested before the fill, as it covers the fill where the two
                    // overlap.
                    const int expected = inEllipse(e.rx + hi, e.ry + hi, dx, dy) && !inside ? Yellow
                                         : inEllipse(e.rx, e.ry, dx, dy)                  ? Blue
                                                                                          : Black;
                    // Mismatches are counted so that a wrong ellipse gives one message and not
                    // thousands.
                    wrong += getpixel(x, y) != expected;
                }
            EXPECT_EQ(wrong, 0) << "thickness " << thickness << ", centre " << e.cx << "," << e.cy << ", radii "
                                << e.rx << "," << e.ry;
        }
    }
}

// ---- Polygons ---------------------------------------------------------------

struct PolyCase {
    std::string name;
    // x and y alternate, so the number of points is half the size.
    std::vector<int> points;
    std::vector<std::pair<int, int>> inside, outside;
};
void PrintTo(const PolyCase& c, std::ostream* os) { *os << c.name; }

class Polygons : public Raster, public ::testing::WithParamInterface<PolyCase> {};

TEST_P(Polygons, AreFilledInsideAndOutlinedAtTheVertices) {
    const PolyCase& c = GetParam();
    const int n = static_cast<int>(c.points.size()) / 2;
    fillpoly(n, c.points.data());
    for (auto [x, y] : c.inside) EXPECT_EQ(getpixel(x, y), Blue) << x << "," << y;
    for (auto [x, y] : c.outside) EXPECT_EQ(getpixel(x, y), Black) << x << "," << y;
    // The vertices need to be on the screen, because each is read back directly.
    for (int i = 0; i < n; ++i) EXPECT_EQ(getpixel(c.points[2 * i], c.points[2 * i + 1]), Yellow) << "vertex " << i;
    // Closed outline, even without the first point repeated.
    setfillstyle(SolidFill, Green);
    floodfill(0, 0, Yellow);
    for (auto [x, y] : c.inside) EXPECT_EQ(getpixel(x, y), Blue) << x << "," << y;
}

// Builds a star around (160, 100) whose corners alternate between radius 90 at even i and 40 at
// odd i. `points` counts corners, so 30 gives 15 tips. It has to be even, or the first and last
// corner would both be tips.
std::vector<int> star(int points) {
    std::vector<int> v;
    for (int i = 0; i < points; ++i) {
        const double a = i * 2 * std::numbers::pi / points;
        const double r = i % 2 ? 40 : 90;
        v.push_back(160 + static_cast<int>(std::lround(r * std::cos(a))));
        v.push_back(100 - static_cast<int>(std::lround(r * std::sin(a))));
    }
    return v;
}

std::vector<std::pair<int, int>> starOutside() {
    // Between two tips, farther out than the inner corners.
    std::vector<std::pair<int, int>> v;
    // Odd i are the directions of the inner corners, where the star ends at 40, so a point at 60
    // lies in the notch. For i = 1, at 12 degrees, that is (219, 88).
    for (int i = 1; i < 30; i += 2) {
        const double a = i * 2 * std::numbers::pi / 30;
        v.emplace_back(160 + static_cast<int>(std::lround(60 * std::cos(a))),
                       100 - static_cast<int>(std::lround(60 * std::sin(a))));
    }
    return v;
}

// In the concave shape (160, 40) lies above the notch at (160, 60) and is inside, while (160, 120)
// lies below it and is outside. The star reaches 90 to the right, where it has a tip, but 40 to
// the left, where it has an inner corner, hence the inside points at 60 and 35.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Polygons,
    ::testing::Values(PolyCase{"Triangle", {20, 180, 160, 20, 300, 180}, {{160, 120}, {40, 175}, {290, 176}},
                               {{30, 30}, {290, 30}, {160, 190}}},
                      PolyCase{"Concave", {20, 20, 300, 20, 300, 180, 160, 60, 20, 180},
                               {{40, 40}, {160, 40}, {280, 160}, {30, 170}}, {{160, 120}, {160, 190}}},
                      PolyCase{"QuadClosedExplicitly", {50, 30, 250, 60, 270, 150, 30, 170, 50, 30},
                               {{150, 100}, {55, 40}}, {{20, 20}, {300, 100}}},
                      PolyCase{"ThirtyPointStar", star(30), {{160, 100}, {160 + 60, 100}, {160 - 35, 100}},
                               starOutside()}),
    [](const auto& info) { return info.param.name; });

TEST_F(Raster, FillPolyCoversAnAxisAlignedRectangleExactly) {
    const int pts[] = {10, 10, 50, 10, 50, 30, 10, 30};
    fillpoly(4, pts);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            // The far edges, x 50 and y 30, belong to the figure just as the near ones do, so the
            // rectangle covers 41 x 21 pixels.
            const bool edge = (x == 10 || x == 50) && y >= 10 && y <= 30;
            const bool side = (y == 10 || y == 30) && x >= 10 && x <= 50;
            const bool in = x > 10 && x < 50 && y > 10 && y < 30;
            EXPECT_EQ(getpixel(x, y), edge || side ? Yellow : in ? Blue : Black) << x << "," << y;
        }
}

TEST_F(Raster, DrawPolyConnectsThePointsInOrderWithoutClosing) {
    const int open[] = {20, 20, 120, 20, 120, 90};
    drawpoly(3, open);
    EXPECT_EQ(getpixel(70, 20), Yellow);
    EXPECT_EQ(getpixel(120, 55), Yellow);
    EXPECT_FALSE(near(70, 55, Yellow));  // no closing edge
    EXPECT_EQ(count(Blue), 0);
    const int closed[] = {150, 20, 250, 20, 250, 90, 150, 20};
    drawpoly(4, closed);
    // Repeating the first point draws the edge back from (250, 90) to (150, 20), whose middle is
    // (200, 55).
    EXPECT_TRUE(near(200, 55, Yellow));
    const int two[] = {10, 150, 100, 150};
    drawpoly(2, two);
    EXPECT_EQ(getpixel(55, 150), Yellow);
    // A single point has no edge to draw, yet both functions must accept it and its pixel must end
    // up Yellow.
    const int one[] = {5, 190};
    drawpoly(1, one);
    fillpoly(1, one);
    EXPECT_EQ(getpixel(5, 190), Yellow);
}

// ---- Flood fill -----------------------------------------------------------

TEST_F(Raster, FloodFillStopsAtTheBorderColour) {
    setcolor(White);
    rectangle(10, 10, 100, 80);
    setcolor(Red);
    line(30, 30, 60, 30);          // not the border colour: filled over
    putpixel(50, 50, Green);       // already the fill colour
    setfillstyle(SolidFill, Green);
    floodfill(50, 40, White);
    // The inside is x 11 to 99 and y 11 to 79. A full count means that the fill went over the Red
    // line and did not stop at the pixel that was Green already.
    EXPECT_EQ(count(Green), 89 * 69);
    EXPECT_EQ(count(White), 2 * 91 + 2 * 69);
    EXPECT_EQ(count(Red), 0);
    EXPECT_EQ(getpixel(5, 5), Black);
    EXPECT_EQ(getpixel(101, 40), Black);
}

TEST_F(Raster, FloodFillDoesNotLeakThroughADiagonalOutline) {
    setcolor(White);
    // The edges run at exactly 45 degrees, so their pixels touch only at the corners. A fill that
    // also spread diagonally would slip through between them.
    const int diamond[] = {100, 20, 160, 80, 100, 140, 40, 80, 100, 20};
    drawpoly(5, diamond);
    setfillstyle(SolidFill, Green);
    floodfill(100, 80, White);
    EXPECT_EQ(getpixel(100, 80), Green);
    EXPECT_EQ(getpixel(100, 22), Green);
    EXPECT_EQ(getpixel(0, 0), Black);
    EXPECT_EQ(getpixel(140, 30), Black);
    EXPECT_EQ(getpixel(200, 150), Black);
}

TEST_F(Raster, FloodFillFollowsAWindingRegion) {
    setcolor(White);
    // Walls from alternate edges make a corridor that snakes up and down.
    for (int x = 20; x < 300; x += 20) {
        // Odd walls leave rows 181 to 199 open at the bottom, even ones rows 0 to 18 at the top.
        // The fill has to turn round at each wall to reach the last corridor, right of x 280.
        if ((x / 20) % 2) line(x, 0, x, 180);
        else line(x, 19, x, 199);
    }
    setfillstyle(SolidFill, Green);
    floodfill(5, 100, White);
    EXPECT_EQ(count(Black), 0);
    EXPECT_EQ(count(Green) + count(White), 320 * 200);
}

TEST_F(Raster, FloodFillFromABorderPixelDoesNothing) {
    setcolor(White);
    rectangle(10, 10, 100, 80);
    const auto before = screen.pixels;
    setfillstyle(SolidFill, Green);
    // The seed lies on the left edge of the rectangle and so has the border colour itself.
    floodfill(10, 40, White);
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(Raster, FloodFillWithTheBorderColourAsFillTerminates) {
    setcolor(White);
    rectangle(10, 10, 100, 80);
    setfillstyle(SolidFill, White);
    floodfill(50, 40, White);
    // The fill has the border colour, so the 89 x 69 inside and the outline of 320 pixels add up
    // to the full 91 x 71.
    EXPECT_EQ(count(White), 91 * 71);
}

// ---- Images -----------------------------------------------------------------

TEST_F(Raster, ImageSizeIsHeaderPlusOneBytePerPixel) {
    // Corners are inclusive, so 0 to 9 is 10 pixels each way. Reversed corners give the same size,
    // and negative coordinates count in full: -5 to 5 is 11.
    EXPECT_EQ(imagesize(0, 0, 9, 9), 4u + 100u);
    EXPECT_EQ(imagesize(9, 9, 0, 0), 4u + 100u);
    EXPECT_EQ(imagesize(-5, 0, 5, 0), 4u + 11u);
}

TEST_F(Raster, PutImageRestoresExactly) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) putpixel(x, y, (x * 7 + y * 3) % 16);
    const auto original = screen.pixels;
    Image img;
    getimage(40, 30, 139, 89, img);
    ASSERT_EQ(img.width, 100);
    ASSERT_EQ(img.height, 60);
    setfillstyle(SolidFill, Black);
    // Wipes the saved area; without this, a putimage that did nothing would pass the comparison.
    bar(40, 30, 139, 89);
    const auto before = screen.generation;
    putimage(40, 30, img, CopyPut);
    EXPECT_EQ(screen.generation, before + 1);
    EXPECT_EQ(screen.pixels, original);
}

TEST_F(Raster, PartlyOffScreenImageSavesBlackAndRestoresOnlyTheVisiblePart) {
    paintAll(White);
    Image img;
    getimage(-5, -3, 10, 10, img);  // 16 x 14, of which 11 x 11 visible
    ASSERT_EQ(img.width, 16);
    ASSERT_EQ(img.height, 14);
    int white = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Column 5 and row 3 of the image correspond to x 0 and y 0 of the screen.
            const bool visible = x >= 5 && y >= 3;
            EXPECT_EQ(img.pixels[y * img.width + x], visible ? White : Black) << x << "," << y;
            white += img.pixels[y * img.width + x] == White;
        }
    EXPECT_EQ(white, 11 * 11);
    paintAll(Red);
    putimage(-5, -3, img, CopyPut);
    EXPECT_EQ(count(White), 11 * 11);
    EXPECT_EQ(count(Red), 320 * 200 - 11 * 11);  // the off-screen part stays off
    // Put near the far corner: only what fits is written.
    paintAll(Red);
    putimage(312, 190, img, CopyPut);
    int changed = 0;
    for (int y = 190; y < 200; ++y)
        for (int x = 312; x < 320; ++x) {
            EXPECT_EQ(getpixel(x, y), img.pixels[(y - 190) * img.width + (x - 312)]) << x << "," << y;
            // The 8 x 10 part that fits holds White and Black but no Red, so all 80 pixels change.
            // The Black ones saved from off the screen are copied like the others, not treated as
            // transparent.
            changed += getpixel(x, y) != Red;
        }
    EXPECT_EQ(count(Red), 320 * 200 - changed);
}

TEST_F(Raster, GetImageWithReversedCornersSavesTheSameRectangle) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) putpixel(x, y, (x + 5 * y) % 16);
    Image a, b;
    getimage(10, 20, 30, 25, a);
    getimage(30, 25, 10, 20, b);
    EXPECT_EQ(a.width, 21);
    EXPECT_EQ(a.height, 6);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.pixels, b.pixels);
    // Pixels are stored row by row from the top left, whichever corner was given first.
    EXPECT_EQ(a.pixels[0], getpixel(10, 20));
    EXPECT_EQ(a.pixels.back(), getpixel(30, 25));
}

}  // namespace
