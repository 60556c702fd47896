#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics.h"
#include "support/headless_fixture.h"
#include "ui/click_area.h"

using namespace platform;

TEST(ClickArea, HitTestsAreStrictAndIgnoreHiddenAreas) {
    ClickArea a{" x ", Pink, 10, 20, 30, 40};
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {
        {15, 35, true}, {11, 31, true}, {19, 39, true},  // inside
        {10, 35, false}, {20, 35, false}, {15, 30, false}, {15, 40, false},  // outline
        {0, 35, false}, {-15, 35, false}, {15, -35, false},  // voided, negative
    };
    for (const auto& c : cases) EXPECT_EQ(hitTest(c.x, c.y, a), c.hit) << c.x << "," << c.y;
    a.state = Grey;
    EXPECT_TRUE(hitTest(15, 35, a));
    a.state = Hidden;
    EXPECT_FALSE(hitTest(15, 35, a));
}

TEST(ClickArea, PlacedAreaIsAsWideAsItsCaptionAndSixteenPixelsTall) {
    HeadlessScreen s;
    ClickArea a{" wind ", Pink};
    moveto(100, 200);
    placeArea(a);
    EXPECT_EQ(a.x1, 100);
    EXPECT_EQ(a.x2, 100 + textwidth(" wind "));
    EXPECT_EQ(a.y1, 192);
    EXPECT_EQ(a.y2, 208);
    EXPECT_EQ(getx(), a.x2 + metrics.unit);
    EXPECT_EQ(gety(), 200);
    EXPECT_EQ(getpixel(a.x1 + 1, a.y1 + 1), LightMagenta);
}

// A placed box reaches its caption's text height above and below the pen;
// on a short screen it keeps to the closer rows, whatever the font.
TEST(ClickArea, PlacedBoxesKeepToTheRowsOfAShortScreen) {
    struct Case {
        int height, font, size;
        int reach;
    } cases[] = {
        {480, DefaultFont, 1, 8}, {480, TriplexFont, 2, 29}, {480, SmallFont, 6, 18},
        {350, DefaultFont, 1, 5}, {350, TriplexFont, 2, 20}, {350, SmallFont, 6, 12},
        {400, DefaultFont, 1, 6}, {400, TriplexFont, 2, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "640x" << c.height << " font " << c.font << " size " << c.size);
        HeadlessScreen s(640, c.height);
        settextstyle(c.font, HorizDir, c.size);
        ClickArea placed{" wind ", Pink}, centred{" gusts ", Grey};
        moveto(100, 150);
        placeArea(placed);
        EXPECT_EQ(placed.y1, 150 - c.reach);
        EXPECT_EQ(placed.y2, 150 + c.reach);
        EXPECT_EQ(placed.x2 - placed.x1, textwidth(" wind "));
        placeCentred(centred, 400, 150);
        EXPECT_EQ(centred.y1, 150 - c.reach);
        EXPECT_EQ(centred.y2, 150 + c.reach);
        // The caption lies inside its box.
        for (int x = placed.x1; x <= placed.x2; ++x) {
            EXPECT_EQ(getpixel(x, placed.y1 - 1), Black) << x;
            EXPECT_EQ(getpixel(x, placed.y2 + 1), Black) << x;
        }
    }
}

// A framed caption in the bitmap font keeps a blank row inside the frame
// above and below it, in a box just tall enough for its cell (the rows of a
// short screen: 11 rows from edge to edge) and in taller ones.
TEST(ClickArea, FramedCaptionsKeepARowClearOfTheFrame) {
    HeadlessScreen s;
    textDefaults();
    for (int height : {11, 12, 13, 16, 17}) {
        for (const char* caption : {" BKN250 ", " Temperatures "}) {
            SCOPED_TRACE(testing::Message() << "y2 - y1 = " << height << ", \"" << caption << "\"");
            cleardevice();
            const ClickArea a{caption, Pink, 100, 100 + textwidth(caption), 200, 200 + height};
            drawBox(a, Black, White, Green);
            int top = 1 << 30, bottom = -1;
            for (int y = a.y1; y <= a.y2; ++y)
                for (int x = a.x1; x <= a.x2; ++x)
                    if (getpixel(x, y) == White) top = std::min(top, y), bottom = std::max(bottom, y);
            ASSERT_GE(bottom, 0);
            EXPECT_GE(top, a.y1 + 2);
            EXPECT_LE(bottom, a.y2 - 2);
        }
    }
}

TEST(ClickArea, DrawByStateColoursAndHiddenDrawsNothing) {
    HeadlessScreen s;
    ClickArea a{"    ", Grey, 10, 60, 10, 30};
    drawByState(a);
    EXPECT_EQ(getpixel(30, 20), LightGray);
    a.state = Pink;
    drawByState(a);
    EXPECT_EQ(getpixel(30, 20), LightMagenta);
    ClickArea b{"    ", Hidden, 100, 150, 10, 30};
    drawByState(b);
    EXPECT_EQ(getpixel(120, 20), Black);
}

TEST(ClickArea, EraseFillsBlackButKeepsTheState) {
    HeadlessScreen s;
    ClickArea a{"    ", Pink, 10, 60, 10, 30};
    drawByState(a);
    eraseArea(a);
    EXPECT_EQ(getpixel(30, 20), Black);
    EXPECT_EQ(a.state, Pink);
}

TEST(ClickArea, VisibleAreasFollowWhatTheScreenShows) {
    HeadlessScreen s;
    ClickArea a{" one ", Pink, 10, 60, 10, 30};
    ClickArea b{" two ", Grey, 100, 150, 10, 30};
    drawByState(a);
    drawByState(b);
    auto captions = [] {
        std::vector<std::string> v;
        for (const auto& va : visibleAreas()) v.push_back(va.caption);
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(captions(), (std::vector<std::string>{" one ", " two "}));
    setfillstyle(SolidFill, Blue);
    bar(90, 0, 200, 40);  // drawn over " two "
    EXPECT_EQ(captions(), (std::vector<std::string>{" one "}));
    a.state = Hidden;
    EXPECT_TRUE(captions().empty());
    {
        ClickArea local{" three ", Pink, 300, 350, 10, 30};
        drawByState(local);
        EXPECT_EQ(captions(), (std::vector<std::string>{" three "}));
    }
    EXPECT_TRUE(captions().empty());  // a record that is gone is never reported
}

TEST(ClickArea, ANewScreenForgetsTheAreasDrawnBefore) {
    ClickArea before{" one ", Pink, 10, 60, 10, 30};
    {
        HeadlessScreen s;
        drawByState(before);
    }
    HeadlessScreen s;
    ClickArea now{" one ", Pink, 10, 60, 10, 30};  // the same pixels, from another record
    drawByState(now);
    const auto shown = visibleAreas();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].area, &now);
}

// Every pixel of the inside counts, wherever it falls in a row; a pixel set
// back to what it was shows the area again, and the outline never counts.
TEST(ClickArea, ChangingAnyInsidePixelHidesTheAreaUntilItIsPutBack) {
    HeadlessScreen s;
    ClickArea a{" forty-five wide ", Pink, 20, 66, 100, 120};  // inside: 45 x 19 pixels
    drawByState(a);
    auto shown = [] {
        for (const auto& va : visibleAreas())
            if (va.caption == " forty-five wide ") return true;
        return false;
    };
    ASSERT_TRUE(shown());
    struct Case {
        int x, y;
        bool hides;
    } cases[] = {
        {21, 101, true},  {29, 101, true},  {40, 110, true}, {51, 110, true}, {52, 119, true},
        {59, 105, true},  {60, 105, true},  {65, 119, true}, {43, 111, true}, {65, 101, true},
        {20, 110, false}, {66, 110, false}, {40, 100, false}, {40, 120, false},
    };
    for (const Case& c : cases) {
        const int before = getpixel(c.x, c.y);
        putpixel(c.x, c.y, before ^ 1);
        EXPECT_EQ(shown(), !c.hides) << c.x << "," << c.y << " changed";
        putpixel(c.x, c.y, before);
        EXPECT_TRUE(shown()) << c.x << "," << c.y << " put back";
    }
}
