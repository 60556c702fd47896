// What the drawing log keeps of each text and outline, which a pop-up reads
// to know where the lines and frames of the screen lie.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "platform/rect.h"
#include "support/colour_box.h"
#include "support/headless_fixture.h"

using namespace platform;

namespace {

struct Style {
    const char* name;
    int font, size, horizontal, vertical;
};

// A text's ink, measured afterwards in the style it was drawn in, is where
// its pixels are, though the painter has changed since; its line is the ink
// across and, in the bitmap font, the cells' full height.
TEST(DrawingLog, ATextIsMeasuredInTheStyleItWasDrawnIn) {
    HeadlessScreen s;
    const Style styles[] = {
        {"default, centred", DefaultFont, 1, CenterText, CenterText},
        {"default at 2, from the top left", DefaultFont, 2, LeftText, TopText},
        {"small, at the bottom right", SmallFont, 5, RightText, BottomText},
        {"triplex, centred", TriplexFont, 2, CenterText, CenterText},
    };
    for (const Style& k : styles) {
        SCOPED_TRACE(k.name);
        cleardevice();
        settextstyle(k.font, HorizDir, k.size);
        settextjustify(k.horizontal, k.vertical);
        setcolor(Yellow);
        outtextxy(300, 200, "Wind gy");  // a descender in the bitmap font's last row
        const DrawnText t = drawnTexts().back();
        settextstyle(TriplexFont, HorizDir, 4);
        settextjustify(LeftText, TopText);
        EXPECT_EQ(inkOf(t), colourBox(Yellow));
        const Rect line = lineOf(t), ink = colourBox(Yellow);
        EXPECT_EQ(line.x1, ink.x1);
        EXPECT_EQ(line.x2, ink.x2);
        if (k.font == DefaultFont) {
            EXPECT_EQ(line.height(), 8 * k.size);
            EXPECT_LE(line.y1, ink.y1);
            EXPECT_GE(line.y2, ink.y2);
        } else {
            EXPECT_EQ(line, ink);
        }
    }
}

// Outlines are kept with their colour and thickness, in one order with the
// texts, until the screen is cleared.
TEST(DrawingLog, OutlinesAreKeptInTheOrderOfDrawing) {
    HeadlessScreen s;
    cleardevice();
    setcolor(Yellow);
    outtextxy(10, 10, "first");
    setlinestyle(SolidLine, 0, ThickWidth);
    setcolor(LightRed);
    rectangle(40, 30, 20, 50);
    setlinestyle(SolidLine, 0, NormWidth);
    outtextxy(10, 60, "last");
    ASSERT_EQ(drawnOutlines().size(), 1u);
    const DrawnOutline& o = drawnOutlines().back();
    EXPECT_EQ(o.box, (Rect{20, 30, 40, 50}));
    EXPECT_EQ(o.colour, LightRed);
    EXPECT_EQ(o.thickness, ThickWidth);
    const auto& texts = drawnTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_LT(texts[0].serial, o.serial);
    EXPECT_LT(o.serial, texts[1].serial);
    EXPECT_EQ(texts[1].serial, drawingSerial());
    cleardevice();
    EXPECT_TRUE(drawnTexts().empty());
    EXPECT_TRUE(drawnOutlines().empty());
}

}  // namespace
