#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/font_formats.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "platform/raster.h"
#include "platform/rect.h"

using namespace platform;

namespace {

struct Ink {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    int count = 0;
};

// Bounding box and number of the pixels that are not background.
Ink ink() {
    Ink box;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (screen.pixels[static_cast<std::size_t>(y) * screen.width + x] != Black) {
                if (box.count++ == 0) box = {x, y, x, y, 1};
                box.x1 = std::min(box.x1, x), box.x2 = std::max(box.x2, x);
                box.y1 = std::min(box.y1, y), box.y2 = std::max(box.y2, y);
            }
    return box;
}

struct Style {
    const char* name;
    int font, size;
    int multX = 1, divX = 1, multY = 1, divY = 1;
};

void use(const Style& s) {
    settextstyle(s.font, HorizDir, s.size);
    setusercharsize(s.multX, s.divX, s.multY, s.divY);
}

void openScreen(HeadlessDevice& dev) {
    setDevice(&dev);
    int driver = Detect, mode = 0;
    initgraph(driver, mode, " ");
    ASSERT_EQ(graphresult(), grOk);
}

struct TextTest : ::testing::Test {
    HeadlessDevice dev{320, 200};
    void SetUp() override {
        for (int font : {SansSerifFont, TriplexFont, SmallFont}) ASSERT_EQ(registerbgifont(font), font);
        openScreen(dev);
        setcolor(White);
    }
    void clear() { cleardevice(); }
    // Pixels of text drawn alone at (x, y) with the given justification.
    std::vector<std::uint8_t> drawn(std::string_view text, int x = 40, int y = 80, int h = LeftText, int v = TopText) {
        clear();
        settextjustify(h, v);
        outtextxy(x, y, text);
        return screen.pixels;
    }
};

// ---- metrics -------------------------------------------------------------

struct HeightCase {
    Style style;
    int height;
};

const HeightCase heightCases[] = {
    {{"default 1", DefaultFont, 1}, 8},
    {{"default 2", DefaultFont, 2}, 16},
    {{"default 3", DefaultFont, 3}, 24},
    {{"triplex 1", TriplexFont, 1}, 21},
    {{"triplex 2", TriplexFont, 2}, 29},
    {{"triplex 3", TriplexFont, 3}, 34},
    {{"triplex 8", TriplexFont, 8}, 70},
    {{"small 4", SmallFont, 4}, 12},
    {{"small 5", SmallFont, 5}, 16},
    {{"small 6", SmallFont, 6}, 18},
    {{"small 7", SmallFont, 7}, 19},
    {{"sans 1", SansSerifFont, 1}, 21},
    {{"sans 2", SansSerifFont, 2}, 28},
    {{"sans user 1,1,1,1", SansSerifFont, UserCharSize, 1, 1, 1, 1}, 28},
    {{"sans user 1,2,1,1", SansSerifFont, UserCharSize, 1, 2, 1, 1}, 28},
    {{"sans user 1,2,1,2", SansSerifFont, UserCharSize, 1, 2, 1, 2}, 14},
    {{"sans user 3,1,3,1", SansSerifFont, UserCharSize, 3, 1, 3, 1}, 84},
    {{"triplex user 1,1,1,1", TriplexFont, UserCharSize, 1, 1, 1, 1}, 24},
    {{"small user 1,1,1,2", SmallFont, UserCharSize, 1, 1, 1, 2}, 10},
};

// Blank rows that keep lines of `rows` rows of ink apart: one for every
// eight, at least one.
int leadingFor(int rows) { return std::max(1, (rows + 4) / 8); }

// The sizes of the connected regions of ink (or of background) on the
// screen within r, neighbours across a corner counting when diagonal.
std::vector<int> regions(const Rect& r, bool ofInk, bool diagonal) {
    const int w = screen.width;
    const auto inRegion = [&](int x, int y) {
        return x >= std::max(r.x1, 0) && y >= std::max(r.y1, 0) && x <= std::min(r.x2, w - 1) &&
               y <= std::min(r.y2, screen.height - 1) &&
               (screen.pixels[static_cast<std::size_t>(y) * w + x] != Black) == ofInk;
    };
    std::vector<std::uint8_t> seen(screen.pixels.size(), 0);
    std::vector<int> sizes;
    std::vector<std::pair<int, int>> todo;
    for (int y0 = r.y1; y0 <= r.y2; ++y0)
        for (int x0 = r.x1; x0 <= r.x2; ++x0) {
            if (!inRegion(x0, y0) || seen[static_cast<std::size_t>(y0) * w + x0]) continue;
            int area = 0;
            todo.assign(1, {x0, y0});
            seen[static_cast<std::size_t>(y0) * w + x0] = 1;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                ++area;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const bool corner = dx != 0 && dy != 0;
                        if ((dx == 0 && dy == 0) || (corner && !diagonal)) continue;
                        const int nx = x + dx, ny = y + dy;
                        if (!inRegion(nx, ny) || seen[static_cast<std::size_t>(ny) * w + nx]) continue;
                        seen[static_cast<std::size_t>(ny) * w + nx] = 1;
                        todo.emplace_back(nx, ny);
                    }
            }
            sizes.push_back(area);
        }
    return sizes;
}

// Enclosed counters of the ink on the screen (the two loops of an 8, the one
// of a 6): background regions that cannot reach the ink's bounding box, of
// `smallest` pixels or more.
int holes(int smallest = 3) {
    const Ink box = ink();
    const std::vector<int> sizes = regions({box.x1 - 1, box.y1 - 1, box.x2 + 1, box.y2 + 1}, false, false);
    // One region is the one around the ink.
    return static_cast<int>(std::count_if(sizes.begin(), sizes.end(), [&](int a) { return a >= smallest; })) - 1;
}

// Separate runs of ink met going n pixels from (x, y) in steps of (dx, dy).
int inkRuns(int x, int y, int dx, int dy, int n) {
    int runs = 0;
    bool inInk = false;
    for (int i = 0; i < n; ++i, x += dx, y += dy) {
        const bool set = screen.pixels[static_cast<std::size_t>(y) * screen.width + x] != Black;
        if (set && !inInk) ++runs;
        inInk = set;
    }
    return runs;
}

// The tallest glyphs of the stroked faces: brackets and slashes reach above
// the capitals, descenders below the baseline, accents above the letters.
const char* const tallest = "|()[]/\\gjpqyé°";

TEST_F(TextTest, HeightCoversTheInkOfEveryGlyphAndALeading) {
    for (const auto& [style, height] : heightCases) {
        SCOPED_TRACE(style.name);
        use(style);
        EXPECT_EQ(textheight("A"), height);
        EXPECT_EQ(textheight("gy"), height);
        EXPECT_EQ(textheight(""), height);
        if (style.font == DefaultFont) {
            drawn("\u2588", 20, 60);  // full block: exactly the cell
            const Ink box = ink();
            EXPECT_EQ(box.y1, 60);
            EXPECT_EQ(box.y2, 60 + height - 1);
            EXPECT_EQ(box.x2 - box.x1 + 1, textwidth("\u2588"));
        } else {
            drawn(tallest, 20, 60);
            const int rows = ink().y2 - ink().y1 + 1;
            // As much ink as the height holds with its leading below.
            EXPECT_LE(rows + leadingFor(rows), height);
            EXPECT_GE(rows + leadingFor(rows), height - 1);
            // The capitals start at the top of a top-justified text.
            drawn("H", 20, 60);
            EXPECT_EQ(ink().y1, 60);
        }
    }
}

// Lines set one text height apart keep blank rows between their ink: one
// for every eight rows of ink, whatever they hold.
TEST_F(TextTest, LinesOneHeightApartNeverTouch) {
    for (const auto& [style, height] : heightCases) {
        if (style.font == DefaultFont) continue;  // its rows are the cells
        SCOPED_TRACE(style.name);
        use(style);
        for (int v : {TopText, CenterText, BottomText}) {
            SCOPED_TRACE(v);
            clear();
            settextjustify(LeftText, v);
            setcolor(White);
            outtextxy(20, 60, std::string("Hgjpqy ") + tallest);
            setcolor(Yellow);
            outtextxy(20, 60 + height, std::string(tallest) + " Hdi");
            Ink upper, lower;
            for (int y = 0; y < screen.height; ++y)
                for (int x = 0; x < screen.width; ++x) {
                    const int c = getpixel(x, y);
                    Ink& box = c == White ? upper : lower;
                    if (c == Black) continue;
                    if (box.count++ == 0) box.y1 = box.y2 = y;
                    box.y1 = std::min(box.y1, y), box.y2 = std::max(box.y2, y);
                }
            ASSERT_GT(upper.count, 0);
            ASSERT_GT(lower.count, 0);
            const int rows = std::min(upper.y2 - upper.y1, lower.y2 - lower.y1) + 1;
            EXPECT_GE(lower.y1 - upper.y2 - 1, leadingFor(rows));
        }
    }
    setcolor(White);
}

TEST_F(TextTest, BitmapWidthIsEightPixelsTimesSizeACharacter) {
    for (int size : {1, 2, 4}) {
        settextstyle(DefaultFont, HorizDir, size);
        EXPECT_EQ(textwidth(""), 0);
        EXPECT_EQ(textwidth("W"), 8 * size);
        EXPECT_EQ(textwidth("i"), 8 * size);
        EXPECT_EQ(textwidth("Météo 25°"), 8 * size * 9);
    }
}

TEST_F(TextTest, StrokedWidthsFollowTheDesignOfEachFont) {
    const std::string sentence = "Routine report";  // fits the screen at size 2
    for (int font : {TriplexFont, SmallFont, SansSerifFont}) {
        SCOPED_TRACE(font);
        settextstyle(font, HorizDir, 2);
        EXPECT_EQ(textwidth(""), 0);
        EXPECT_GT(textwidth("W"), textwidth("i") * 3 / 2);  // proportional, not fixed pitch
        EXPECT_NEAR(textwidth("AVW"), textwidth("A") + textwidth("V") + textwidth("W"), 2);
        const int at2 = textwidth(sentence);
        drawn("|", 10, 20);  // the ink of the whole face, top to bottom
        const int bar2 = ink().y2 - ink().y1;
        settextstyle(font, HorizDir, 8);
        drawn("|", 10, 20);
        const int bar8 = ink().y2 - ink().y1;
        // Widths grow with the glyphs, in the font's own proportions.
        EXPECT_NEAR(textwidth(sentence), at2 * bar8 / bar2, 2);

        // The drawn text lies within its width and fills most of it.
        settextstyle(font, HorizDir, 2);
        drawn(sentence, 10, 50);
        const Ink box = ink();
        EXPECT_GE(box.x1, 10);
        EXPECT_LE(box.x2, 10 + at2);
        EXPECT_GT(box.x2 - box.x1, at2 * 8 / 10);
    }
}

TEST_F(TextTest, UserScaleScalesWidthAndHeightSeparately) {
    const std::string formula = " dddff!Gf";
    use({"", SansSerifFont, UserCharSize, 1, 1, 1, 1});
    const int fullWidth = textwidth(formula);
    const int fullHeight = textheight("A");
    EXPECT_EQ(fullHeight, 28);
    drawn("H", 50, 50);
    const Ink full = ink();

    use({"", SansSerifFont, UserCharSize, 1, 2, 1, 1});
    EXPECT_NEAR(textwidth(formula), fullWidth / 2, 1);
    EXPECT_EQ(textheight("A"), fullHeight);
    drawn("H", 50, 50);
    const Ink half = ink();
    EXPECT_EQ(half.y2 - half.y1, full.y2 - full.y1);
    EXPECT_NEAR(half.x2 - half.x1, (full.x2 - full.x1) / 2, 1);

    use({"", SansSerifFont, UserCharSize, 1, 2, 1, 2});
    EXPECT_NEAR(textwidth(formula), fullWidth / 2, 1);
    EXPECT_EQ(textheight("A"), fullHeight / 2);
    drawn("H", 50, 50);
    EXPECT_NEAR(ink().y2 - ink().y1, (full.y2 - full.y1) / 2, 1);
}

// The logo sets (s/2, h, s/2, h) with h the height at (1, 1, 1, 1) to get
// letters s/2 high: a line of that height, its capitals on the baseline.
TEST_F(TextTest, LogoScaleGivesLettersOfTheRequestedHeight) {
    use({"", SansSerifFont, UserCharSize, 1, 1, 1, 1});
    const int h = textheight("A");
    for (int s : {20, 33, 53, 80, 160}) {
        SCOPED_TRACE(s);
        use({"", SansSerifFont, UserCharSize, s / 2, h, s / 2, h});
        EXPECT_EQ(textheight("A"), s / 2);
        drawn("N", 20, 150, LeftText, BottomText);
        const Ink box = ink();
        EXPECT_EQ(box.y2, 150);
        // The capitals take more than half of the height, the rest is for
        // the descenders and the leading.
        EXPECT_GT(2 * (box.y2 - box.y1 + 1), s / 2);
        EXPECT_LT(box.y2 - box.y1, s / 2 - s / 8);
    }
}

// A text aspect below 1/1 makes the stroked heights and glyphs shorter, in
// step with a screen's rows, and leaves every width and the default font as
// they are; a new graphics mode starts at 1/1 again.
TEST_F(TextTest, TextAspectShortensStrokedTextOnly) {
    const std::string text = "Mean wind speed (kt)";
    struct Measure {
        int height, width, rows;
    };
    const auto measure = [&](const Style& style) {
        use(style);
        drawn(tallest, 20, 60);
        return Measure{textheight("A"), textwidth(text), ink().y2 - ink().y1 + 1};
    };
    const Style styles[] = {{"sans 2", SansSerifFont, 2},
                            {"triplex 2", TriplexFont, 2},
                            {"small 5", SmallFont, 5},
                            {"sans user 1,2,1,2", SansSerifFont, UserCharSize, 1, 2, 1, 2},
                            {"default 1", DefaultFont, 1}};
    for (const Style& style : styles) {
        SCOPED_TRACE(style.name);
        settextaspect(1, 1);
        const Measure tall = measure(style);
        settextaspect(278, 408);
        const Measure shortened = measure(style);
        EXPECT_EQ(shortened.width, tall.width);
        if (style.font == DefaultFont) {
            EXPECT_EQ(shortened.height, tall.height);
            EXPECT_EQ(shortened.rows, tall.rows);
            continue;
        }
        // Shortened with the rows, down to the height below which figures
        // run together, or as tall as at full height where that is less.
        const int scaled = (2 * tall.height * 278 + 408) / (2 * 408);
        const int legible = style.font == TriplexFont ? 19 : 12;
        EXPECT_EQ(shortened.height, std::max(scaled, std::min(tall.height, legible)));
        EXPECT_LE(shortened.rows + leadingFor(shortened.rows), shortened.height);
        EXPECT_LT(shortened.rows, tall.rows);
    }
    HeadlessDevice other{320, 200};
    openScreen(other);
    settextstyle(SansSerifFont, HorizDir, 2);
    EXPECT_EQ(textheight("A"), 28);
}

// On the shortest screens the faces keep every figure its own shape (a 5
// not read as a 6, a 3 or a 6 not as an 8) and the equals sign two bars.
TEST_F(TextTest, FiguresStayDistinctOnShortScreens) {
    const Style styles[] = {
        {"small 4", SmallFont, 4}, {"small 5", SmallFont, 5}, {"sans 1", SansSerifFont, 1}, {"triplex 1", TriplexFont, 1}};
    std::map<std::string, std::vector<int>> countersAtFullHeight;
    for (const auto& [mult, div] : {std::pair{1, 1}, {328, 408}, {278, 408}, {276, 408}}) {
        settextaspect(mult, div);
        for (const Style& style : styles) {
            SCOPED_TRACE(testing::Message() << style.name << " at " << mult << "/" << div);
            use(style);
            std::vector<std::vector<std::uint8_t>> figures;
            std::vector<int> counters;
            for (char d = '0'; d <= '9'; ++d) {
                figures.push_back(drawn(std::string(1, d)));
                counters.push_back(holes());
            }
            // No loop closes that the figure does not have at full height (a 3
            // whose ends meet its middle is an 8, a 6 whose hook meets its bowl
            // too), and none that it has fills in. A pinhole may close: the
            // triplex 9 has one in its tail at full height.
            const auto [full, first] = countersAtFullHeight.try_emplace(style.name, counters);
            for (std::size_t d = 0; d < counters.size(); ++d) {
                EXPECT_LE(counters[d], full->second[d]) << "a loop closed in the " << d;
                EXPECT_EQ(counters[d] > 0, full->second[d] > 0) << "the loops of the " << d;
            }
            // A pixel or two of difference is lost at a glance: every pair
            // differs in at least a few (at full height the closest, 0 and 9
            // of small 4, differ in 6).
            for (std::size_t a = 0; a < figures.size(); ++a)
                for (std::size_t b = a + 1; b < figures.size(); ++b) {
                    const auto differing = std::inner_product(figures[a].begin(), figures[a].end(), figures[b].begin(), 0,
                                                              std::plus<>(), std::not_equal_to<>());
                    EXPECT_GE(differing, 5) << a << " and " << b << " look alike";
                }
            // Down the middle column of "=", ink, a gap, ink again.
            drawn("=");
            const Ink bars = ink();
            ASSERT_GT(bars.count, 0);
            EXPECT_EQ(inkRuns((bars.x1 + bars.x2) / 2, bars.y1, 0, 1, bars.y2 - bars.y1 + 1), 2)
                << "the equals sign's bars";
        }
    }
    settextaspect(1, 1);
}

// Where the text asks for it (the observation panels' data, read letter by
// letter), the small face on the short screens also keeps its small letters
// what they are, as they are at full height: an s with neither side drawn
// in one stroke from top to bottom (a 3, or one reversed), a degree sign
// that is a ring (not a dot), an e open below its eye, an a whose stem
// stands apart from its bowl at the top (not an o). Elsewhere the face
// shrinks as before.
TEST_F(TextTest, SmallLettersStayDistinctOnShortScreensWhereTheTextAsksForIt) {
    const Style small5{"small 5", SmallFont, 5};
    for (const auto& [mult, div] : {std::pair{1, 1}, {328, 408}, {278, 408}, {276, 408}}) {
        SCOPED_TRACE(testing::Message() << "at " << mult << "/" << div);
        settextaspect(mult, div);
        settextfloor(FigureFloor);
        use(small5);
        const int figuresOnly = textheight("A");
        settextfloor(LetterFloor);
        use(small5);
        EXPECT_GE(textheight("A"), figuresOnly);
        EXPECT_LE(textheight("A"), 16);  // never above its full height

        drawn("s");
        Ink box = ink();
        const int rows = box.y2 - box.y1 + 1;
        EXPECT_EQ(inkRuns(box.x1, box.y1, 0, 1, rows), 2) << "the s's left side";
        EXPECT_EQ(inkRuns(box.x2, box.y1, 0, 1, rows), 2) << "the s's right side";
        drawn("°");
        EXPECT_EQ(holes(1), 1) << "the degree sign's ring";
        drawn("e");
        EXPECT_EQ(holes(1), 1) << "the e's eye, and no more";
        drawn("a");
        box = ink();
        EXPECT_EQ(holes(1), 1) << "the a's bowl";
        EXPECT_EQ(inkRuns(box.x1, box.y1, 1, 0, box.x2 - box.x1 + 1), 2) << "the a's bowl and stem at the top";
    }
    // A new graphics mode asks for the figures' floor again.
    HeadlessDevice other{320, 200};
    openScreen(other);
    settextaspect(278, 408);
    use(small5);
    EXPECT_EQ(textheight("A"), 12);
    settextfloor(FigureFloor);
    settextaspect(1, 1);
}

// ---- placement -------------------------------------------------------------

struct JustifyCase {
    int horizontal, vertical;
};

const JustifyCase justifyCases[] = {
    {LeftText, TopText}, {LeftText, CenterText}, {LeftText, BottomText},
    {CenterText, TopText}, {CenterText, CenterText}, {CenterText, BottomText},
    {RightText, TopText}, {RightText, CenterText}, {RightText, BottomText},
};

TEST_F(TextTest, BitmapTextCellIsPlacedByTheJustification) {
    constexpr int x = 160, y = 100;
    for (int size : {1, 2}) {
        settextstyle(DefaultFont, HorizDir, size);
        const int w = textwidth("\u2588\u2588"), h = textheight("A");
        for (const auto [hj, vj] : justifyCases) {
            SCOPED_TRACE(testing::Message() << "size " << size << " justify " << hj << "," << vj);
            drawn("\u2588\u2588", x, y, hj, vj);
            const Ink box = ink();
            const int left = hj == LeftText ? x : hj == CenterText ? x - w / 2 : x - w;
            const int top = vj == TopText ? y : vj == CenterText ? y - h / 2 : y - h + 1;
            EXPECT_EQ(box.x1, left);
            EXPECT_EQ(box.x2, left + w - 1);
            EXPECT_EQ(box.y1, top);
            EXPECT_EQ(box.y2, top + h - 1);
        }
    }
}

TEST_F(TextTest, StrokedCapitalsArePlacedByTheJustification) {
    constexpr int x = 160, y = 100;
    for (const Style& style : {Style{"triplex 3", TriplexFont, 3}, Style{"sans 2", SansSerifFont, 2},
                               Style{"small 7", SmallFont, 7}}) {
        use(style);
        const int h = textheight("A");
        const int w = textwidth("HOH");
        drawn("H", x, y);
        const int capitals = ink().y2 - ink().y1;
        for (const auto [hj, vj] : justifyCases) {
            SCOPED_TRACE(testing::Message() << style.name << " justify " << hj << "," << vj);
            drawn("HOH", x, y, hj, vj);
            const Ink box = ink();
            // Side bearings are a small part of the height.
            if (hj == LeftText) {
                EXPECT_GE(box.x1, x);
                EXPECT_LE(box.x1, x + h / 3);
            } else if (hj == RightText) {
                EXPECT_LT(box.x2, x);
                EXPECT_GE(box.x2, x - h / 3);
            } else {
                EXPECT_NEAR((box.x1 + box.x2) / 2.0, x, 1.5);
            }
            EXPECT_LE(box.x2 - box.x1 + 1, w);
            if (vj == TopText) {
                EXPECT_EQ(box.y1, y);
            } else if (vj == BottomText) {
                EXPECT_EQ(box.y2, y);
            } else {
                EXPECT_NEAR((box.y1 + box.y2) / 2.0, y, 1.0);
            }
            EXPECT_NEAR(box.y2 - box.y1, capitals, 1);  // the O may overshoot
        }
    }
}

TEST_F(TextTest, OuttextMovesThePenOnlyWhenLeftJustified) {
    for (int font : {DefaultFont, TriplexFont, SmallFont, SansSerifFont}) {
        settextstyle(font, HorizDir, font == SmallFont ? 5 : 1);
        for (const auto [hj, vj] : justifyCases) {
            SCOPED_TRACE(testing::Message() << "font " << font << " justify " << hj << "," << vj);
            settextjustify(hj, vj);
            moveto(30, 70);
            const int w = textwidth("Temp 25°");
            outtext("Temp 25°");
            EXPECT_EQ(getx(), hj == LeftText ? 30 + w : 30);
            EXPECT_EQ(gety(), 70);
            outtextxy(200, 20, "elsewhere");
            EXPECT_EQ(getx(), hj == LeftText ? 30 + w : 30);
            EXPECT_EQ(gety(), 70);
        }
    }
}

TEST_F(TextTest, FragmentsDrawnWithOuttextJoinIntoTheWholeLine) {
    settextstyle(DefaultFont, HorizDir, 2);
    const auto whole = drawn("Q1013 hPa", 10, 40);
    clear();
    settextjustify(LeftText, TopText);
    moveto(10, 40);
    outtext("Q");
    outtext("1013");
    outtext(" hPa");
    EXPECT_EQ(screen.pixels, whole);
}

// Pieces of ink that touch nowhere, not even at a corner: one per letter
// when the letters are drawn in one stroke each and no two of them touch.
int inkPieces() {
    return static_cast<int>(regions({0, 0, screen.width - 1, screen.height - 1}, true, true).size());
}

// At the narrow scales of the formulas and the small texts, letters whose
// ink reaches across their whole advance ran into each other ("VV" read as
// a "W"), and keeping them apart must not cost a letter any of its strokes.
TEST_F(TextTest, NeighbouringLettersNeverTouchAndKeepTheirShape) {
    const Style styles[] = {
        {"sans user 1,2,1,1", SansSerifFont, UserCharSize, 1, 2, 1, 1},
        {"sans user 1,2,1,2", SansSerifFont, UserCharSize, 1, 2, 1, 2},
        {"sans 1", SansSerifFont, 1},
        {"triplex 1", TriplexFont, 1},
        {"triplex 2", TriplexFont, 2},
        {"small 4", SmallFont, 4},
        {"small 5", SmallFont, 5},
        {"small 6", SmallFont, 6},
    };
    const char* const runs[] = {"VVVVVVVV", "WWWWWW", "AVAVAVAV", "MMMMMM", "KTKTKT",
                                "LDGLDG",   "LILILI", "ededed",   "pepepe", "303030"};
    constexpr int x = 10, y = 60;
    for (const Style& style : styles)
        for (const char* letters : runs)
            // Leading blanks move where the rounding of the letters' cells falls.
            for (int blanks = 0; blanks < 6; ++blanks) {
                SCOPED_TRACE(std::string(style.name) + " \"" + letters + "\" after " + std::to_string(blanks) + " blanks");
                const std::string text = std::string(static_cast<std::size_t>(blanks), ' ') + letters;
                const int count = static_cast<int>(std::string_view(letters).size());
                use(style);
                const auto run = drawn(text, x, y);
                EXPECT_EQ(inkPieces(), count);
                // Every letter of the run as it looks drawn alone where the run puts it.
                clear();
                for (std::size_t i = static_cast<std::size_t>(blanks); i < text.size(); ++i)
                    outtextxy(x + textwidth(text.substr(0, i)), y, text.substr(i, 1));
                EXPECT_EQ(screen.pixels, run);
                // A letter at a time, as the formulas draw their fixed letters.
                clear();
                moveto(x, y);
                for (char c : text) outtext(std::string(1, c));
                EXPECT_EQ(inkPieces(), count);
            }
}

// The runs of ink along row y of the screen, as their widths.
std::vector<int> inkRunsInRow(int y) {
    std::vector<int> runs;
    for (int x = 0; x < screen.width; ++x) {
        if (screen.pixels[static_cast<std::size_t>(y) * screen.width + x] == Black) continue;
        if (x > 0 && screen.pixels[static_cast<std::size_t>(y) * screen.width + x - 1] != Black)
            ++runs.back();
        else
            runs.push_back(1);
    }
    return runs;
}

// At the half width of the formulas and in the small sizes, the two arms of a
// V (or of an A) are a few columns apart; they keep to their own columns down
// to the point where they meet, so that the letter shows no stem and never
// reads as a Y (or, upside down, as an arrow): only the point's own row is a
// lone pixel.
TEST_F(TextTest, ArmsThatMeetAtAPointKeepApartAtNarrowScales) {
    const Style styles[] = {
        {"formula letters", SansSerifFont, UserCharSize, 1, 2, 1, 1},
        {"formula subscripts", SansSerifFont, UserCharSize, 1, 2, 1, 2},
        {"small 4", SmallFont, 4},
        {"small 5", SmallFont, 5},
    };
    struct Letter {
        const char* text;
        bool pointAtTheTop;
    } const letters[] = {{"V", false}, {"v", false}, {"A", true}};
    for (const auto& [mult, div] : {std::pair{1, 1}, std::pair{278, 408}})
        for (const Style& style : styles)
            for (const Letter& letter : letters) {
                SCOPED_TRACE(std::string(style.name) + " \"" + letter.text + "\" at aspect " + std::to_string(mult) + "/" +
                             std::to_string(div));
                settextaspect(mult, div);
                use(style);
                drawn(letter.text);
                const Ink box = ink();
                ASSERT_GT(box.count, 0);
                const int point = letter.pointAtTheTop ? box.y1 : box.y2;
                EXPECT_EQ(inkRunsInRow(point), std::vector<int>{1});
                for (int y = box.y1; y <= box.y2; ++y) {
                    if (y == point) continue;
                    EXPECT_NE(inkRunsInRow(y), std::vector<int>{1}) << "row " << y - box.y1;
                }
            }
    settextaspect(1, 1);
}

// textbounds tells, without drawing, the box of the ink outtextxy sets.
TEST_F(TextTest, BoundsAreTheBoxOfTheInkDrawn) {
    const Style styles[] = {
        {"default 1", DefaultFont, 1},      {"default 2", DefaultFont, 2},
        {"triplex 2", TriplexFont, 2},      {"small 5", SmallFont, 5},
        {"sans 2", SansSerifFont, 2},       {"sans user 1,2,1,1", SansSerifFont, UserCharSize, 1, 2, 1, 1},
    };
    for (const Style& style : styles)
        for (int h : {LeftText, CenterText, RightText})
            for (int v : {BottomText, CenterText, TopText})
                for (const char* text : {" Temps ", "Q", "-", "pé "}) {
                    SCOPED_TRACE(std::string(style.name) + " \"" + text + "\" justified " + std::to_string(h) + "," +
                                 std::to_string(v));
                    use(style);
                    settextjustify(h, v);
                    const Rect bounds = textbounds(160, 100, text);
                    drawn(text, 160, 100, h, v);
                    const Ink box = ink();
                    EXPECT_EQ(bounds, (Rect{box.x1, box.y1, box.x2, box.y2}));
                }
    use({"default 1", DefaultFont, 1});
    EXPECT_TRUE(textbounds(10, 10, "   ").empty());
}

TEST_F(TextTest, DrawingRecordsTheReferencePointAndTouchesTheScreenOnce) {
    settextstyle(SansSerifFont, HorizDir, 2);
    settextjustify(CenterText, CenterText);
    auto before = screen.generation;
    outtextxy(100, 50, "Meteorological Codes");
    EXPECT_EQ(screen.generation, before + 1);
    ASSERT_FALSE(drawnTexts().empty());
    EXPECT_EQ(drawnTexts().back().text, "Meteorological Codes");
    EXPECT_EQ(drawnTexts().back().x, 100);
    EXPECT_EQ(drawnTexts().back().y, 50);
    EXPECT_EQ(drawnTexts().back().font, SansSerifFont);

    moveto(12, 34);
    before = screen.generation;
    outtext("FM15");
    EXPECT_EQ(screen.generation, before + 1);
    EXPECT_EQ(drawnTexts().back().x, 12);
    EXPECT_EQ(drawnTexts().back().y, 34);
}

TEST_F(TextTest, EmptyTextDrawsAndRecordsNothing) {
    settextstyle(TriplexFont, HorizDir, 2);
    clear();
    const auto records = drawnTexts().size();
    const auto before = screen.generation;
    outtextxy(50, 50, "");
    moveto(60, 60);
    outtext("");
    EXPECT_EQ(ink().count, 0);
    EXPECT_EQ(drawnTexts().size(), records);
    EXPECT_EQ(screen.generation, before);
    EXPECT_EQ(getx(), 60);
}

// ---- characters --------------------------------------------------------------

const Style characterStyles[] = {
    {"default 1", DefaultFont, 1}, {"default 2", DefaultFont, 2}, {"triplex 2", TriplexFont, 2},
    {"triplex 1", TriplexFont, 1}, {"small 7", SmallFont, 7},     {"small 5", SmallFont, 5},
    {"sans 2", SansSerifFont, 2},  {"sans 1", SansSerifFont, 1},
};

TEST_F(TextTest, AccentedLettersAddTheirAccentToTheLetter) {
    for (const Style& style : characterStyles) {
        SCOPED_TRACE(style.name);
        use(style);
        const auto plain = drawn("e");
        const int plainCount = ink().count;
        const Ink plainBox = ink();
        std::vector<std::vector<std::uint8_t>> accented;
        for (const char* letter : {"é", "è", "ê", "ë"}) {
            SCOPED_TRACE(letter);
            accented.push_back(drawn(letter));
            const Ink box = ink();
            EXPECT_GT(box.count, plainCount);
            EXPECT_LT(box.y1, plainBox.y1);  // the accent sits above the letter
            EXPECT_EQ(textwidth(letter), textwidth("e"));
            if (style.font != DefaultFont) {
                // The stroked forms are the font's own 'e' with the accent added.
                for (std::size_t i = 0; i < plain.size(); ++i) {
                    if (plain[i] != Black) {
                        ASSERT_NE(accented.back()[i], Black) << "pixel " << i;
                    }
                }
            }
        }
        for (std::size_t a = 0; a < accented.size(); ++a)
            for (std::size_t b = a + 1; b < accented.size(); ++b) EXPECT_NE(accented[a], accented[b]) << a << " vs " << b;
    }
}

TEST_F(TextTest, DegreeSignIsASmallRaisedMark) {
    for (const Style& style : characterStyles) {
        SCOPED_TRACE(style.name);
        use(style);
        drawn("H", 40, 80, LeftText, TopText);
        const int h = ink().y2 - ink().y1 + 1;  // the capitals
        drawn("°", 40, 80, LeftText, TopText);
        const Ink box = ink();
        ASSERT_GT(box.count, 0);
        EXPECT_LE(box.y2, 80 + h / 2);  // in the upper half of the capitals
        EXPECT_LE(box.x2 - box.x1, h * 3 / 4);
        if (style.font != DefaultFont && h >= 16) {
            // Hollow: a ring, not a blob.
            EXPECT_EQ(getpixel((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2), Black);
        }
    }
}

TEST_F(TextTest, MissingCharactersAndInvalidBytesDrawTheReplacementBox) {
    for (const Style& style : characterStyles) {
        SCOPED_TRACE(style.name);
        use(style);
        const auto snowman = drawn("\u2603");
        EXPECT_GT(ink().count, 0);
        EXPECT_EQ(drawn("\u4E2D"), snowman);
        EXPECT_EQ(drawn("\xFF"), snowman);
        EXPECT_EQ(drawn("\xC3"), snowman);  // truncated sequence
        EXPECT_NE(drawn("e"), snowman);
        EXPECT_EQ(textwidth("a\u2603b"), textwidth("a\xFF" "b"));
    }
    settextstyle(SansSerifFont, HorizDir, 2);
    EXPECT_EQ(drawn("\x7F"), drawn("\u2603"));  // past the printable range of the Hershey set
}

struct Utf8Case {
    const char* text;
    std::size_t characters;
};

const Utf8Case utf8Cases[] = {
    {"", 0},
    {"METAR", 5},
    {"présentent", 10},
    {"GRêle", 5},
    {"n° 14", 5},
    {"\xE2\x82\xAC", 1},          // three-byte character
    {"\xF0\x9F\x98\x80", 1},      // four-byte character
    {"\xC3", 1},                  // truncated at the end
    {"a\x80" "b", 3},             // stray continuation byte
    {"\xC0\xAF", 2},              // overlong form
    {"\xED\xA0\x80", 3},          // surrogate
    {"\xF4\x90\x80\x80", 4},      // beyond U+10FFFF
    {"\xE2\x82" "A", 3},          // sequence cut short by an ASCII byte
};

TEST_F(TextTest, TextLengthsCountCharactersNotBytes) {
    settextstyle(DefaultFont, HorizDir, 1);
    for (const auto& [text, characters] : utf8Cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(utf8Length(text), characters);
        EXPECT_EQ(textwidth(text), static_cast<int>(8 * characters));
    }
    std::size_t pos = 0;
    EXPECT_EQ(nextUtf8("é°", pos), U'é');
    EXPECT_EQ(nextUtf8("é°", pos), U'°');
    EXPECT_EQ(pos, 4u);
}

// ---- clipping ------------------------------------------------------------

// Text running off every edge shows exactly the part that a larger screen
// shows at the same place: nothing wraps to the other side or another row.
TEST_F(TextTest, TextAtTheEdgesIsClippedToTheScreen) {
    constexpr int margin = 100;
    HeadlessDevice big(320 + 2 * margin, 200 + 2 * margin);
    struct Placement {
        int x, y, h, v;
    };
    const Placement placements[] = {
        {-7, 5, LeftText, TopText},     {315, 50, LeftText, CenterText}, {160, -3, CenterText, TopText},
        {160, 205, CenterText, BottomText}, {4, 100, RightText, CenterText}, {330, 199, RightText, BottomText},
        {-40, -40, LeftText, TopText},  {0, 0, CenterText, CenterText},  {319, 199, LeftText, TopText},
    };
    for (const Style& style : {Style{"default 3", DefaultFont, 3}, Style{"triplex 8", TriplexFont, 8},
                               Style{"small 7", SmallFont, 7}, Style{"sans 2", SansSerifFont, 2}}) {
        for (const Placement& p : placements) {
            SCOPED_TRACE(testing::Message() << style.name << " at " << p.x << "," << p.y);
            const std::string text = "Wégy°\u2603";
            openScreen(big);
            use(style);
            settextjustify(p.h, p.v);
            outtextxy(p.x + margin, p.y + margin, text);
            const auto reference = screen.pixels;
            const int bigWidth = screen.width;

            openScreen(dev);
            use(style);
            settextjustify(p.h, p.v);
            outtextxy(p.x, p.y, text);
            ASSERT_EQ(screen.pixels.size(), 320u * 200u);
            int mismatches = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x)
                    mismatches += screen.pixels[static_cast<std::size_t>(y) * 320 + x] !=
                                  reference[static_cast<std::size_t>(y + margin) * bigWidth + x + margin];
            EXPECT_EQ(mismatches, 0);
        }
    }
}

TEST_F(TextTest, UserScalesBeyondAnyScreenAreHeldAtAThousandPixels) {
    use({"", SansSerifFont, UserCharSize, 100000, 1, 100000, 1});
    EXPECT_EQ(textheight("A"), 1000);
    settextjustify(CenterText, CenterText);
    outtextxy(160, 100, "H");  // the crossbar of a 1000-pixel H crosses the screen
    EXPECT_GT(ink().count, 0);
}

// ---- loading -----------------------------------------------------------

TEST(TextLoading, StrokedFontsLoadOnFirstUseWithoutRegistration) {
    HeadlessDevice dev{200, 100};
    openScreen(dev);
    settextstyle(SansSerifFont, HorizDir, 2);
    EXPECT_EQ(textheight("A"), 28);
    EXPECT_GT(textwidth("W"), 2 * textwidth("i"));
}

TEST(TextLoading, UnknownFontIsRefusedWithAReason) {
    std::string reason;
    EXPECT_FALSE(loadStrokedFont(DefaultFont, reason));
    EXPECT_FALSE(reason.empty());
    reason.clear();
    EXPECT_FALSE(loadStrokedFont(17, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(registerbgifont(17), grInvalidFont);
    EXPECT_EQ(graphresult(), grInvalidFont);
    EXPECT_FALSE(grapherrormsg(grInvalidFont).empty());
}

std::string sansData() {
    return std::string(reinterpret_cast<const char*>(fontDataSansSerif), fontDataSansSerifSize);
}

struct CorruptCase {
    const char* name;
    std::string data;
    const char* reasonPart;
};

TEST(TextLoading, CorruptStrokeDataIsRefusedWithAReason) {
    const std::string good = sansData();
    const std::size_t secondLine = good.find('\n') + 1;
    std::string badCount = good;
    badCount.replace(secondLine + 5, 3, "1x3");
    std::string tooMany = good;
    tooMany.replace(secondLine + 5, 3, "  2");  // fewer pairs announced than given
    std::string inverted = good;
    inverted.replace(secondLine + 8, 2, "ZJ");  // right margin left of the left one
    // Twenty characters into the record of 'R', a long one.
    std::size_t lineR = 0;
    for (int i = 0; i < 'R' - ' '; ++i) lineR = good.find('\n', lineR) + 1;
    std::string control = good;
    control[secondLine + 12] = '\x01';
    const CorruptCase cases[] = {
        {"empty", "", "glyphs"},
        {"blank lines only", "\n\n  \n", "glyphs"},
        {"first half", good.substr(0, good.size() / 2), ""},
        {"cut inside a record", good.substr(0, lineR + 20), "ends inside"},
        {"header too short", "  12\n", "header"},
        {"count not numeric", badCount, "numeric"},
        {"count too small", tooMany, "more coordinates"},
        {"margins inverted", inverted, "margin"},
        {"control character", control, "coordinate"},
        {"not a font", "this is not a font\n", ""},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeFont font;
        std::string reason;
        EXPECT_FALSE(parseJhf(c.data, 1, font, reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << reason;
    }
}

// The .jhf format lets a record run on over several lines.
TEST(TextLoading, WrappedRecordsParseLikeSingleLines) {
    const std::string good = sansData();
    std::string wrapped;
    std::size_t start = 0;
    while (start < good.size()) {
        std::size_t end = good.find('\n', start);
        if (end == std::string::npos) end = good.size();
        const std::string line = good.substr(start, end - start);
        for (std::size_t i = 0; i < line.size(); i += 72) wrapped += line.substr(i, 72) + "\n";
        start = end + 1;
    }
    ASSERT_NE(wrapped, good);
    StrokeFont a, b;
    std::string reason;
    ASSERT_TRUE(parseJhf(good, 1, a, reason)) << reason;
    ASSERT_TRUE(parseJhf(wrapped, 1, b, reason)) << reason;
    EXPECT_EQ(a.capTop, b.capTop);
    EXPECT_EQ(a.baseline, b.baseline);
    EXPECT_EQ(a.inkTop, b.inkTop);
    EXPECT_EQ(a.inkBottom, b.inkBottom);
    for (char32_t c = U' '; c <= U'~'; ++c) {
        const StrokeGlyph &ga = a.glyph(c), &gb = b.glyph(c);
        ASSERT_EQ(ga.left, gb.left);
        ASSERT_EQ(ga.right, gb.right);
        ASSERT_EQ(ga.strokes.size(), gb.strokes.size()) << static_cast<char>(c);
        for (std::size_t s = 0; s < ga.strokes.size(); ++s) {
            ASSERT_EQ(ga.strokes[s].size(), gb.strokes[s].size());
            for (std::size_t p = 0; p < ga.strokes[s].size(); ++p) {
                EXPECT_EQ(ga.strokes[s][p].x, gb.strokes[s][p].x);
                EXPECT_EQ(ga.strokes[s][p].y, gb.strokes[s][p].y);
            }
        }
    }
    // 'A' of the simplex design: margins -9..9, apex at the top of the capitals.
    EXPECT_EQ(a.glyph(U'A').advance(), 18);
    EXPECT_EQ(a.capHeight(), 21);
    // Its brackets reach 4 units above the capitals, its descenders 7 below
    // the baseline: the whole face is 32 units tall.
    EXPECT_EQ(a.capTop - a.inkTop, 4);
    EXPECT_EQ(a.inkBottom - a.baseline, 7);
}

// A PSF1 file: 256 glyphs of 8 rows, then the Unicode table.
std::vector<unsigned char> psf(const std::vector<std::vector<char16_t>>& table) {
    std::vector<unsigned char> data{0x36, 0x04, 0x02, 8};
    for (int g = 0; g < 256; ++g)
        for (int r = 0; r < 8; ++r) data.push_back(static_cast<unsigned char>(g));
    for (std::size_t g = 0; g < 256; ++g) {
        if (g < table.size())
            for (char16_t c : table[g]) data.push_back(c & 0xFF), data.push_back(c >> 8);
        data.push_back(0xFF), data.push_back(0xFF);
    }
    return data;
}

TEST(TextLoading, BitmapFontMapsCharactersThroughItsUnicodeTable) {
    // Glyph 1 is U+263A and U+00E9; glyph 2 is 'e' with a combining sequence
    // that must not be taken for a character of its own.
    const auto data = psf({{}, {0x263A, 0x00E9}, {u'e', 0xFFFE, u'e', 0x0301}});
    BitmapFont font;
    std::string reason;
    ASSERT_TRUE(parsePsf(data, font, reason)) << reason;
    EXPECT_EQ(font.height, 8);
    ASSERT_NE(font.glyph(0x263A), nullptr);
    EXPECT_EQ(font.glyph(0x263A)[0], 1);
    ASSERT_NE(font.glyph(U'é'), nullptr);
    EXPECT_EQ(font.glyph(U'é')[0], 1);
    ASSERT_NE(font.glyph(U'e'), nullptr);
    EXPECT_EQ(font.glyph(U'e')[0], 2);
    EXPECT_EQ(font.glyph(0x0301), nullptr);
    EXPECT_EQ(font.glyph(U'A'), nullptr);

    const std::span<const unsigned char> embedded(fontDataDefault, fontDataDefaultSize);
    ASSERT_TRUE(parsePsf(embedded, font, reason)) << reason;
    EXPECT_EQ(font.height, 8);
    for (char32_t c : {U'A', U'e', U'é', U'è', U'ê', U'ë', U'°'}) EXPECT_NE(font.glyph(c), nullptr);
}

TEST(TextLoading, CorruptBitmapDataIsRefusedWithAReason) {
    const auto good = psf({});
    auto badMagic = good;
    badMagic[0] = 0x72;
    auto noHeight = good;
    noHeight[3] = 0;
    const std::vector<unsigned char> shortGlyphs(good.begin(), good.begin() + 4 + 100);
    const std::vector<unsigned char> shortTable(good.begin(), good.end() - 3);
    for (const auto& data : {badMagic, noHeight, shortGlyphs, shortTable, std::vector<unsigned char>{}}) {
        BitmapFont font;
        std::string reason;
        EXPECT_FALSE(parsePsf(data, font, reason));
        EXPECT_FALSE(reason.empty());
    }
}

}  // namespace
