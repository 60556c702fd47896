#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "exercises/cloud_scenes.h"
#include "platform/graphics.h"
#include "platform/rect.h"
#include "support/headless_fixture.h"
#include "ui/display.h"

using namespace platform;

namespace {

// Writes the screen when METAR_SHOTS names a directory, for a look at the drawings.
void shoot(const std::string& name) {
    if (const char* dir = std::getenv("METAR_SHOTS")) writePng(screen, std::string(dir) + "/" + name + ".png");
}

int countColour(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += getpixel(x, y) == colour;
    return n;
}

TEST(EncodeCloudGroup, AmountHeightAndType) {
    struct Case {
        const char* label;
        const char* group;
    } cases[] = {
        {"1 Cu 600 m", "SCT020"},
        {"1 Cu 700 m", "SCT023"},
        {"2 St 100 m", "SCT003"},
        {"7 Ac 3200 m", "BKN100"},  // 106 rounded down to tens
        {"5 Cc 6500 m", "BKN210"},
        {"2 Cb 1100 m", "SCT036CB"},
        {"3 TCu 900 m", "SCT030TCU"},
        {"1 St 80 m", "SCT002"},  // two leading zeros under 300 m
        {"4 Sc 2990 m", "SCT099"},
        {"8 St 3000 m", "OVC100"},   // 100 is not above 100: kept
        {"6 Ns 3030 m", "BKN100"},   // 101 becomes 100
        {"5 Ci 7000 m", "BKN230"},   // 233 becomes 230
        {"1 Ci 12000 m", "SCT400"},
        {"4 Ci 30000 m", "SCT999"},  // 1000 is capped
        {"4 Ac 2500 m", "SCT083"},
        {"3 Sc 1200 m", "SCT040"},
        {"2 Sc  950 m", "SCT031"},   // blanks before the height are skipped
        {"2 CB 600 m", "SCT020"},    // only "Cb" exactly gives CB
        {"3 TCu 90 m", "SCT003TCU"},
    };
    for (const Case& c : cases) EXPECT_EQ(encodeCloudGroup(c.label), c.group) << c.label;
}

TEST(CloudLabels, GenusFromTwoOrThreeLetters) {
    for (int g = 0; g < cloudGenusCount; ++g) {
        if (g == Towercumulus) continue;
        std::string label = "2 " + std::string(cloudGenusAbbreviations[g]) + " 900 m";
        EXPECT_EQ(labelGenus(label), g) << label;
    }
    EXPECT_EQ(labelGenus("3 TCu 900 m"), Towercumulus);
    EXPECT_EQ(labelGenus("1 Xy 900 m"), -1);
}

struct Scenes : ::testing::Test {
    HeadlessScreen s;  // 640 x 480: unit 5
};

TEST_F(Scenes, SymbolUnitAndRadiusFollowTheScreenUnit) {
    struct Case {
        int size, u, r;
    } cases[] = {{0, 3, 7}, {1, 5, 11}, {2, 7, 16}, {3, 10, 22}, {4, 15, 34}, {5, 20, 45}};
    ASSERT_EQ(metrics.unit, 5);
    for (const Case& c : cases) {
        EXPECT_EQ(symbolUnit(c.size), c.u) << c.size;
        EXPECT_EQ(symbolRadius(c.size), c.r) << c.size;
    }
}

TEST_F(Scenes, SymbolWidthsAtSizeTwo) {
    struct Case {
        CloudGenus genus;
        int width;
    } cases[] = {
        {Stratus, 28 + 38}, {Stratocumulus, 49}, {Cumulus, 1 + 63}, {Towercumulus, 77},
        {Cumulonimbus, 91}, {Altostratus, 133}, {Altocumulus, 49},  {Cirrus, 63},
        {Cirrocumulus, 35}, {Nimbostratus, 0},  {Cirrostratus, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(cloudSymbolWidth(c.genus, 2), c.width) << c.genus;
}

// Symbols follow the label one margin apart, and only as many as end before xEnd.
TEST_F(Scenes, LayersDrawOneSymbolPerOktaWhileTheyFit) {
    const int w = 49, m = 20, u = 7;  // stratocumulus, size 2
    struct Case {
        const char* label;
        int room;  // from the label's right edge to xEnd
        int symbols;
    } cases[] = {
        {"3 Sc 600 m", 400, 3},
        {"3 Sc 600 m", m + 3 * (w + m), 3},      // the last one ends a margin before xEnd
        {"3 Sc 600 m", m + 3 * (w + m) - 1, 2},
        {"8 Sc 600 m", 220, 2},
        {"8 Sc 600 m", 10, 0},
    };
    const int y = 200;
    for (const Case& c : cases) {
        setfillstyle(SolidFill, LightBlue);
        bar(0, 100, 639, 300);
        textDefaults();
        CloudLayer layer{ClickArea{c.label, Pink}, 40, 0, y, 2};
        // The box reaches two pixels past the caption on either side.
        const int boxRight = 40 + textwidth(c.label) + 2;
        layer.xEnd = boxRight + c.room;
        drawCloudLayer(layer, false);
        EXPECT_EQ(layer.area.x1, 38);
        EXPECT_EQ(layer.area.x2, boxRight);
        EXPECT_EQ(cloudSymbolCount(layer), c.symbols) << c.label << " room " << c.room;
        // Each symbol is filled White from its seed; the next slot stays sky.
        for (int j = 0; j <= c.symbols && j < 8; ++j) {
            const int x = layer.area.x2 + m + j * (w + m);
            EXPECT_EQ(getpixel(x + u, y - u) == White, j < c.symbols) << c.label << " symbol " << j + 1;
        }
    }
}

TEST_F(Scenes, LabelsDrawnPlainOrByState) {
    setfillstyle(SolidFill, LightBlue);
    bar(0, 0, 639, 479);
    CloudLayer plain{ClickArea{"1 Cu 700 m", Pink}, 100, 600, 100, 2};
    CloudLayer byState{ClickArea{"1 Cu 700 m", Pink}, 100, 600, 300, 2};
    drawCloudLayer(plain, false);
    drawCloudLayer(byState, true);
    // Half the caption's cell and two rows, above and below its line.
    EXPECT_EQ(plain.area.y1, 100 - 6);
    EXPECT_EQ(plain.area.y2, 100 + 6);
    EXPECT_EQ(getpixel(plain.area.x1 + 1, plain.area.y1 + 1), LightBlue);
    EXPECT_EQ(getpixel(byState.area.x1 + 1, byState.area.y1 + 1), LightMagenta);

    // An empty label draws nothing at all.
    std::vector<std::uint8_t> before = screen.pixels;
    CloudLayer empty{ClickArea{"", Pink}, 100, 600, 200, 2};
    drawCloudLayer(empty, false);
    EXPECT_EQ(screen.pixels, before);
}

// Framed as selected, a label keeps a clear pixel between its caption and the
// frame on every side, on tall and short screens alike.
TEST(CloudLabels, TheFrameStandsClearOfTheCaption) {
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{640, 350}, std::pair{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        HeadlessScreen s(width, height);
        setbkcolor(LightBlue);
        cleardevice();
        for (const char* label : {"2 Sc 1200 m", "3 TCu 900 m", "5 Cc 6500 m"}) {
            SCOPED_TRACE(label);
            CloudLayer layer{ClickArea{label, Pink}, 100, 0, 200, 2};
            drawCloudLayer(layer, false);
            const ClickArea& a = layer.area;
            drawBox(a, LightBlue, White, LightRed);
            Rect ink{1 << 20, 1 << 20, -1, -1};
            for (int y = a.y1; y <= a.y2; ++y)
                for (int x = a.x1; x <= a.x2; ++x)
                    if (getpixel(x, y) == White)
                        ink = Rect{std::min(ink.x1, x), std::min(ink.y1, y), std::max(ink.x2, x), std::max(ink.y2, y)};
            ASSERT_GE(ink.x2, ink.x1);
            EXPECT_EQ(ink.x1, 100);  // the caption starts at xStart
            EXPECT_GE(ink.x1 - a.x1, 2);
            EXPECT_GE(a.x2 - ink.x2, 2);
            EXPECT_GE(ink.y1 - a.y1, 2);
            EXPECT_GE(a.y2 - ink.y2, 2);
            EXPECT_EQ(getpixel(a.x1, a.y1), LightRed);
        }
        setbkcolor(Black);
    }
}

TEST_F(Scenes, SkyBoxWithAndWithoutGround) {
    setfillstyle(SolidFill, Black);
    bar(0, 0, 639, 479);
    drawSkyBox(35, 50, 35 + 350, 250, true);  // ground step s = 10
    EXPECT_EQ(getpixel(100, 100), LightBlue);
    EXPECT_EQ(getpixel(35 + 30, 250 - 20), Brown);       // under the peak (3, 3)
    EXPECT_EQ(getpixel(35 + 125, 250 - 15), LightBlue);  // the flat stretch (12, 0)-(13, 0)
    EXPECT_EQ(getpixel(35 + 260, 250 - 25), Brown);      // under the peak (26, 3)
    EXPECT_EQ(getpixel(35 + 30, 250 - 45), LightBlue);   // above it
    EXPECT_EQ(getpixel(30, 100), Black);

    drawSkyBox(35, 300, 385, 400, false);
    EXPECT_EQ(countColour(35, 390, 385, 400, Brown), 0);
    EXPECT_EQ(getpixel(35 + 30, 400 - 20), LightBlue);
}

// The hills run the whole width of the sky, whatever its width, and keep to
// the rows of a short screen as the labels over them do.
TEST(SkyBox, TheHillsSpanTheSkyAndKeepToTheRows) {
    struct Size {
        int width, height;
    };
    for (const Size z : {Size{640, 480}, Size{800, 600}, Size{1024, 768}, Size{640, 400}, Size{640, 350},
                         Size{720, 348}, Size{720, 350}}) {
        SCOPED_TRACE(testing::Message() << z.width << "x" << z.height);
        HeadlessScreen s(z.width, z.height);
        const int x1 = screenX(1, 20), y1 = zoneY(3, 25), x2 = screenX(19, 20), y2 = zoneY(18, 25);
        drawSkyBox(x1, y1, x2, y2, true);
        const int step = (x2 - x1) / 35, rise = rowScaled(step);
        // Half a step in from the right edge, the last slope is still ground.
        EXPECT_EQ(getpixel(x2 - step / 2, y2 - rise / 2), Brown);
        // The peak at step 26, three rises high.
        const int peak = x1 + 26 * (x2 - x1) / 35;
        EXPECT_EQ(getpixel(peak, y2 - 3 * rise + 3), Brown);
        EXPECT_EQ(getpixel(peak, y2 - 3 * rise - 3), LightBlue);
    }
}

// Every genus in one sky: the filled symbols White inside a LightGray outline
// that holds the fill, the stratus grey strokes, the cirrus white strokes,
// nimbostratus and cirrostratus nothing.
TEST_F(Scenes, EveryGenusSymbol) {
    enum Look { Filled, GreyStrokes, WhiteStrokes, Nothing };
    struct Case {
        CloudGenus genus;
        int x, y;
        Look look;
        int seedX, seedY;  // in units u
    } cases[] = {
        {Stratus, 20, 120, GreyStrokes, 0, 0},  {Stratocumulus, 180, 120, Filled, 1, -1},
        {Cumulus, 340, 120, Filled, 2, -2},      {Towercumulus, 500, 120, Filled, 3, -2},
        {Cumulonimbus, 20, 240, Filled, 3, -2}, {Altostratus, 180, 240, Filled, 0, -1},
        {Nimbostratus, 340, 240, Nothing, 0, 0}, {Altocumulus, 500, 240, Filled, 1, -1},
        {Cirrus, 20, 340, WhiteStrokes, 0, 0},  {Cirrocumulus, 180, 340, Filled, 1, -1},
        {Cirrostratus, 340, 340, Nothing, 0, 0},
    };
    const int u = symbolUnit(2);
    drawSkyBox(0, metrics.titleHeight, 639, 460, true);
    setcolor(Yellow);
    for (const Case& c : cases) {
        drawCloudSymbol(c.genus, c.x, c.y, 2);
        setcolor(Yellow);
        outtextxy(c.x, c.y + 4 * u, std::string(cloudGenusAbbreviations[c.genus]));
    }
    shoot("cloud-genera");

    const auto box = [&](const Case& c, int colour) {
        return countColour(c.x - 2 * u, c.y - 13 * u, c.x + 20 * u, c.y + 2 * u, colour);
    };
    int whiteInBoxes = 0, greyInBoxes = 0;
    for (const Case& c : cases) {
        const int white = box(c, White), grey = box(c, LightGray);
        whiteInBoxes += white;
        greyInBoxes += grey;
        switch (c.look) {
        case Filled:
            EXPECT_EQ(getpixel(c.x + c.seedX * u, c.y + c.seedY * u), White) << c.genus;
            EXPECT_GT(white, 0) << c.genus;
            EXPECT_GT(grey, 0) << c.genus;
            break;
        case GreyStrokes:
            EXPECT_GT(grey, 7 * 10 * u) << c.genus;  // eight strokes of 6u to 12u
            EXPECT_EQ(white, 0) << c.genus;
            break;
        case WhiteStrokes:
            EXPECT_GT(white, 8 * u) << c.genus;
            EXPECT_EQ(grey, 0) << c.genus;
            break;
        case Nothing:
            EXPECT_EQ(white + grey, 0) << c.genus;
            break;
        }
    }
    // No fill ran out of its outline into the sky.
    EXPECT_EQ(countColour(0, metrics.titleHeight, 639, 380, White), whiteInBoxes);
    EXPECT_EQ(countColour(0, metrics.titleHeight, 639, 380, LightGray), greyInBoxes);
}

// Ink of one colour or another in a rectangle: its rows.
struct Rows {
    int top = 1 << 30, bottom = -1;
    int count = 0;
};
Rows symbolRows(int x1, int y1, int x2, int y2) {
    Rows r;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const int c = getpixel(x, y);
            if (c != White && c != LightGray) continue;
            ++r.count;
            r.top = std::min(r.top, y), r.bottom = std::max(r.bottom, y);
        }
    return r;
}

// On a short screen the symbols keep to the closer rows: as wide as on a
// 480-line one, their height in proportion to the text zone's, and every
// fill still held by its outline.
TEST(ShortScreenScenes, SymbolsKeepToTheRowsAndHoldTheirFill) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{640, 400}, {640, 350}, {720, 348}, {720, 350}, {640, 200}};
    // On the 480-line screen first: the heights to compare with.
    int tallRows[cloudGenusCount][6] = {};
    int tallWidth[cloudGenusCount][6] = {};
    int tallWhite[cloudGenusCount][6] = {};
    {
        HeadlessScreen s(640, 480);
        for (int g = 0; g < cloudGenusCount; ++g)
            for (int size = 0; size <= 5; ++size) {
                cleardevice();
                drawCloudSymbol(static_cast<CloudGenus>(g), 100, 400, size);
                const Rows r = symbolRows(0, 0, 639, 479);
                tallRows[g][size] = r.count ? r.bottom - r.top + 1 : 0;
                tallWidth[g][size] = cloudSymbolWidth(static_cast<CloudGenus>(g), size);
                tallWhite[g][size] = countColour(0, 0, 639, 479, White);
            }
    }
    for (const Size& z : sizes) {
        HeadlessScreen s(z.width, z.height);
        const int y = z.height - 20;
        for (int g = 0; g < cloudGenusCount; ++g)
            for (int size = 0; size <= 5; ++size) {
                SCOPED_TRACE(testing::Message() << z.width << "x" << z.height << " " << cloudGenusAbbreviations[g]
                                                << " size " << size);
                const auto genus = static_cast<CloudGenus>(g);
                setbkcolor(LightBlue);
                cleardevice();
                drawCloudSymbol(genus, 100, y, size);
                EXPECT_EQ(cloudSymbolWidth(genus, size), tallWidth[g][size]);
                const Rows all = symbolRows(0, 0, z.width - 1, z.height - 1);
                if (tallRows[g][size] == 0) {
                    EXPECT_EQ(all.count, 0);
                    continue;
                }
                // Nothing outside the symbol's own reach: no fill ran out.
                const int u = symbolUnit(size), v = symbolUnitY(size);
                EXPECT_EQ(v, rowScaled(u));
                const Rows near = symbolRows(100 - 2 * u, 0, 100 + 20 * u, y + 2 * u);
                EXPECT_EQ(near.count, all.count);
                // As tall as the unit upwards makes it, which is the rows' share
                // of the unit to the nearest pixel.
                EXPECT_NEAR(all.bottom - all.top + 1, tallRows[g][size] * v / u, 2 + tallRows[g][size] / 20);
                // A symbol filled on the tall screen is filled here too, not
                // left a hollow outline by a seed on it; only a unit of one
                // row leaves no room inside the outline.
                const int white = countColour(0, 0, z.width - 1, z.height - 1, White);
                if (tallWhite[g][size] > 0 && v > 1) {
                    EXPECT_GT(white, 0);
                }
            }
        setbkcolor(Black);
    }
}

}  // namespace
