#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "support/headless_fixture.h"
#include "symbolic/formula.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"

using namespace platform;

namespace {

// The screen is a member, so it is in place before SetUp lays the form out on it.
struct Symbolic : ::testing::Test {
    HeadlessScreen s;
    void SetUp() override { initSymbolicForm(); }

    // Half the font's width at full height. The font and scale stay selected afterwards.
    static int normalWidth(const std::string& text) {
        settextstyle(SansSerifFont, HorizDir, UserCharSize);
        setusercharsize(1, 2, 1, 1);
        return textwidth(text);
    }
    // The horizontal factor is the same half as for normal letters; only the height is halved as
    // well.
    static int subscriptWidth(const std::string& text) {
        settextstyle(SansSerifFont, HorizDir, UserCharSize);
        setusercharsize(1, 2, 1, 2);
        return textwidth(text);
    }
    // Bounding box of the pixels of one colour in a rectangle.
    static bool box(int colour, int x1, int y1, int x2, int y2, int& bx1, int& by1, int& bx2, int& by2) {
        // The box starts inside out, so the first matching pixel sets all four sides. With no
        // match bx2 stays -1, which no real column can be, and the result is false.
        bx1 = by1 = 1 << 30;
        bx2 = by2 = -1;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (getpixel(x, y) == colour) {
                    bx1 = std::min(bx1, x);
                    by1 = std::min(by1, y);
                    bx2 = std::max(bx2, x);
                    by2 = std::max(by2, y);
                }
        return bx2 >= 0;
    }
};

TEST_F(Symbolic, WidthsCountTheEqualsSignButNotTheMarks) {
    // The marks take no width: "!" makes the next letter a fixed one and "%" makes it a subscript.
    // Thus " !QP%hP%hP%hP%h=" measures as " QPPPP=" at normal size plus "hhhh" at subscript size,
    // while leading blanks and the equals sign count.
    struct Case {
        const char* formula;
        const char* normal;
        const char* subscripts;
    } cases[] = {
        {" CAVOK=", " CAVOK=", ""},
        {"    !S!K!C=", "    SKC=", ""},
        {" !QP%hP%hP%hP%h=", " QPPPP=", "hhhh"},
        {" dddff!Gf%mf%m!K!T=", " dddffGffKT=", "mm"},
    };
    for (const auto& c : cases) {
        FormulaArea f{c.formula};
        EXPECT_EQ(formulaWidth(f), normalWidth(c.normal) + subscriptWidth(c.subscripts)) << c.formula;
    }
    EXPECT_EQ(screen.state.font, DefaultFont);
}

TEST_F(Symbolic, TableRowsOn640x480) {
    // Pairs of an index into symbolicForm and the top expected for it. A difference of 29 between
    // top and bottom makes the first row run from 76 to 105.
    const int rows[][2] = {{0, 76}, {5, 143}, {4, 180}, {6, 217}, {10, 261}, {13, 321}, {11, 358}, {14, 395}};
    for (const auto& r : rows) {
        EXPECT_EQ(symbolicForm[r[0]].y1, r[1]) << r[0];
        EXPECT_EQ(symbolicForm[r[0]].y2 - symbolicForm[r[0]].y1, 29) << r[0];
    }
    // The first line chains METAR, CCCC, GGggZ and the wind one unit apart.
    EXPECT_EQ(symbolicForm[MetarFormula].x1, metrics.margin);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(symbolicForm[k].x1, symbolicForm[k - 1].x2 + metrics.unit);
    EXPECT_EQ(symbolicForm[TakeOffWindShearFormula].x1, symbolicForm[PressureFormula].x2 + 2 * metrics.unit);
    EXPECT_EQ(symbolicForm[SkyClearFormula].x1, symbolicForm[PresentWeatherFormula].x2 + metrics.unit);
    for (int k = 0; k < formulaCount; ++k)
        EXPECT_EQ(symbolicForm[k].x2, symbolicForm[k].x1 + formulaWidth(symbolicForm[k]));
    EXPECT_EQ(symbolicForm[MetarFormula].counter, 1);
    for (int k = 1; k < formulaCount; ++k) EXPECT_EQ(symbolicForm[k].counter, 0);
}

TEST_F(Symbolic, FixedLettersAreGreenAndSubscriptsHangFromTheMiddleLine) {
    // The right edge is 0 for now, because it depends on the width measured from the formula
    // itself.
    FormulaArea f{" !QP%hP%hP%hP%h=", 1, 100, 0, 100, 129};
    f.x2 = f.x1 + formulaWidth(f);
    // Fill and frame are both black, so the green and white boxes below can hold nothing but
    // letters.
    drawFormula(f, Black, White, Black);
    EXPECT_EQ(screen.state.font, DefaultFont);
    int gx1, gy1, gx2, gy2, wx1, wy1, wx2, wy2;
    ASSERT_TRUE(box(LightGreen, f.x1, f.y1, f.x2, f.y2, gx1, gy1, gx2, gy2));
    ASSERT_TRUE(box(White, f.x1, f.y1, f.x2, f.y2, wx1, wy1, wx2, wy2));
    EXPECT_LT(gx2, wx1);  // the green Q comes first
    const int middle = f.y1 + metrics.sansHeight / 2 + formulaLetterDrop;
    EXPECT_LT(gy1, middle);  // normal letters are centred on the middle line
    EXPECT_GE(gy1, f.y1 + 2);  // a frame on the rectangle leaves their tops whole
    EXPECT_GT(gy2, middle);
    // The first subscript h: after the blank, Q and P at normal size, it
    // lies below the middle line and is half as tall as the letters.
    int hx = f.x1 + normalWidth(" QP");
    int sx1, sy1, sx2, sy2;
    // box includes its last column, so 1 is taken off to keep the first column of the following P
    // out.
    ASSERT_TRUE(box(White, hx, f.y1, hx + subscriptWidth("h") - 1, f.y2, sx1, sy1, sx2, sy2));
    EXPECT_GE(sy1, middle);
    EXPECT_LE(sy2 - sy1 + 1, metrics.sansHeight / 2 + 1);
}

TEST_F(Symbolic, FillOnlyWhenTextColourEqualsFill) {
    // The text colour given is the fill colour, so no letters may appear: the middle of the
    // rectangle stays blue and its left edge shows the red frame.
    FormulaArea f{" CAVOK=", 1, 100, 200, 100, 129};
    drawFormula(f, Blue, Blue, Red);
    int x1, y1, x2, y2;
    EXPECT_FALSE(box(White, 100, 100, 200, 129, x1, y1, x2, y2));
    EXPECT_EQ(getpixel(150, 115), Blue);
    EXPECT_EQ(getpixel(100, 115), Red);
}

TEST_F(Symbolic, GroupsDrawOnlyWithTheirFirstCounterAndNeverPastEleven) {
    for (int g : {0, 4, 6, 10, 11, 12, 13, 255, -1}) {
        cleardevice();
        drawGroup(g);
        EXPECT_TRUE(std::all_of(screen.pixels.begin(), screen.pixels.end(), [](auto p) { return p == Black; })) << g;
    }
    // With every counter set, a blank screen can no longer be put down to a missing counter, so
    // the group number alone must stop the drawing.
    for (int k = 0; k < formulaCount; ++k) symbolicForm[k].counter = 1;
    for (int g : {12, 13, 100}) {
        cleardevice();
        drawGroup(g);
        EXPECT_TRUE(std::all_of(screen.pixels.begin(), screen.pixels.end(), [](auto p) { return p == Black; })) << g;
    }
    cleardevice();
    drawGroup(RvrGroup);  // both RVR forms, the brace and "or"
    int x1, y1, x2, y2;
    ASSERT_TRUE(box(Yellow, 0, 0, 639, 479, x1, y1, x2, y2));
    const FormulaArea& f5 = symbolicForm[RvrFormula];
    const FormulaArea& f6 = symbolicForm[VariableRvrFormula];
    // The brace sets these limits: its point lies a unit left of the forms and its ends a unit
    // above the first and below the second.
    EXPECT_EQ(x1, f5.x1 - metrics.unit);
    EXPECT_EQ(y1, f5.y1 - metrics.unit);
    EXPECT_EQ(y2, f6.y2 + metrics.unit);
}

// On a short screen the rows lie closer and the brace reaches less far up
// and down, as far as the rows have shrunk; across it is a unit as ever.
// The "or" before SKC and before VVhshshs keeps where it stands on 480 lines
// against the letters: a blank of three columns or more before the first
// letter, and its foot no lower than theirs, at every size.
TEST(SymbolicJoiningWords, StandBeforeTheLettersOnTheirLineAtEverySize) {
    for (const auto& [width, height] : {std::pair{640, 480}, {800, 600}, {1024, 768}, {640, 400}, {640, 350},
                                       {720, 348}, {720, 350}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        HeadlessScreen s(width, height);
        initSymbolicForm();
        for (int k = 0; k < formulaCount; ++k) symbolicForm[k].counter = 1;
        cleardevice();
        drawGroup(CloudsGroup);
        struct Inked {
            std::string text;
            Rect ink;
        };
        std::vector<Inked> joining, letters;
        for (const DrawnText& t : drawnTexts()) (t.text == "or" ? joining : letters).push_back({t.text, inkOf(t)});
        ASSERT_EQ(joining.size(), 2u);
        for (const Inked& word : joining) {
            // The first letter after it on its line.
            const Inked* next = nullptr;
            for (const Inked& l : letters)
                if (!l.ink.empty() && l.ink.x1 > word.ink.x2 && l.ink.y2 >= word.ink.y1 && l.ink.y1 <= word.ink.y2 &&
                    (!next || l.ink.x1 < next->ink.x1))
                    next = &l;
            ASSERT_NE(next, nullptr);
            EXPECT_GE(next->ink.x1 - word.ink.x2 - 1, 3) << "before \"" << next->text << "\"";
            EXPECT_LE(word.ink.y2, next->ink.y2) << "before \"" << next->text << "\"";
        }
    }
}

// On a short screen the rows lie closer and the brace reaches less far up
// and down, as far as the rows have shrunk; across it is a unit as ever.
TEST(SymbolicBrace, SpansBeyondItsEndsByOneUnitOfTheRowsAndOpensRight) {
    const struct Case {
        int width, height, reach;
    } cases[] = {{640, 480, 5}, {1024, 768, 8}, {640, 350, 3}, {640, 400, 4}};
    // A new screen for each size, since the unit and the reach follow from it. At 640x350 the
    // reach of 3 puts the ends given as 100 and 200 at 97 and 203, while the width still goes by
    // the unit.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height));
        HeadlessScreen s(k.width, k.height);
        // drawBrace takes no colour, so the current one has to be set first.
        setcolor(Yellow);
        drawBrace(300, 100, 200);
        int x1, y1, x2, y2;
        ASSERT_TRUE(Symbolic::box(Yellow, 0, 0, k.width - 1, k.height - 1, x1, y1, x2, y2));
        const int r = metrics.unit;
        EXPECT_EQ(braceReach(), k.reach);
        EXPECT_EQ(y1, 100 - k.reach);
        EXPECT_EQ(y2, 200 + k.reach);
        EXPECT_EQ(x1, 300 - r);  // the point, at mid height
        EXPECT_EQ(x2, 300 + r);  // the hooks
        EXPECT_EQ(getpixel(300 - r, 150), Yellow);
    }
}

TEST_F(Symbolic, ShuffleGivesOneOfThreeOrdersLocationIndicatorFirst) {
    // The orders step through the seven buttons by 3, 4 and 5, wrapping past 7: by 3 it goes 1, 4,
    // 7, then 10 - 7 = 3, 6, 9 - 7 = 2, 5.
    const std::vector<int> orders[] = {{1, 4, 7, 3, 6, 2, 5}, {1, 5, 2, 6, 3, 7, 4}, {1, 6, 4, 2, 7, 5, 3}};
    std::set<int> seen;
    for (int second = 0; second < 40; ++second) {
        // The start time is all that varies between rounds, and the times are fixed, so the run is
        // repeatable. Hundredths move by 7 and wrap: second 15 gives 105 % 100 = 5.
        s.device.startTime = TimeOfDay{10, 0, second, second * 7 % 100};
        shuffleParameterButtons();
        // The order on screen is recovered by sorting the button numbers by left edge; numbering
        // starts at 1.
        std::vector<int> order{1, 2, 3, 4, 5, 6, 7};
        std::sort(order.begin(), order.end(),
                  [](int a, int b) { return parameterButtons[a].x1 < parameterButtons[b].x1; });
        int which = -1;
        for (int o = 0; o < 3; ++o)
            if (order == orders[o]) which = o;
        ASSERT_NE(which, -1);
        seen.insert(which);
        for (int i = 1; i <= 7; ++i) {
            const ClickArea& b = parameterButtons[i];
            EXPECT_EQ(b.state, Pink);
            EXPECT_EQ(b.y1, zoneY(21, 25));
            EXPECT_EQ(b.y2, zoneY(22, 25));
            EXPECT_EQ(b.x2 - b.x1, textwidth(b.caption) - 2 * metrics.unit);
        }
        EXPECT_EQ(parameterButtons[1].x1, metrics.unit);
    }
    // Forty start times must bring up all three orders, so a shuffle stuck on one of them fails
    // here.
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
