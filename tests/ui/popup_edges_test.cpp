// Where a pop-up's and a message box's edges go, on small screens drawn for
// the purpose: an edge that is clear stays; one that would cut a line, lie
// against it or run along a frame goes to the middle of the nearest blank
// that holds its frame; a message box moves whole first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/rect.h"
#include "support/headless_fixture.h"
#include "ui/click_area.h"
#include "ui/display.h"
#include "ui/panel.h"
#include "ui/popup_edges.h"

using namespace platform;

namespace {

// A line of the default font with its cells' top at y: they span y to y + 7.
void writeLine(int x, int y, const std::string& text, int colour = White) {
    settextstyle(DefaultFont, HorizDir, 1);
    settextjustify(LeftText, TopText);
    setcolor(colour);
    outtextxy(x, y, text);
    textDefaults();
}

const std::string wide = "a line of text as wide as most of the screen";  // 44 cells: 352 pixels

struct EdgeCase {
    const char* what;
    std::function<void()> draw;
    Rect wanted;
    Rect expected;
};

struct PopupEdges : ::testing::Test {
    HeadlessScreen s;
};

TEST_F(PopupEdges, AnEdgeThatMeetsSomethingGoesToTheMiddleOfTheNearestBlank) {
    // Lines at 100 and 130 hold rows 100-107 and 130-137: the blank between
    // holds a frame, with a blank row on each side, for edges 110 to 127.
    const auto twoLines = [] {
        writeLine(100, 100, wide);
        writeLine(100, 130, wide);
    };
    const EdgeCase cases[] = {
        {"clear of every line, it stays", twoLines, {60, 60, 560, 118}, {60, 60, 560, 118}},
        {"through a line, out over it to the blank below", twoLines, {60, 60, 560, 103}, {60, 60, 560, 118}},
        {"through the next line's top, back to the same blank", twoLines, {60, 60, 560, 132}, {60, 60, 560, 124}},
        {"a line covered whole, its frame against it inside: clear", twoLines, {60, 60, 560, 107},
         {60, 60, 560, 107}},
        {"the top edge through a line, out over it to the blank above",
         [] { writeLine(100, 100, wide); },
         {60, 103, 560, 200},
         {60, 81, 560, 200}},  // two lines into the blank, not its middle
        {"a side through a long line, out to the blank columns beyond it",
         [] { writeLine(20, 150, wide); },
         {100, 120, 560, 200},
         {9, 120, 560, 200}},
    };
    for (const EdgeCase& k : cases) {
        SCOPED_TRACE(k.what);
        cleardevice();
        k.draw();
        EXPECT_EQ(popupPlace(k.wanted), k.expected);
    }
}

// The middle of a blank may lie inside what the pop-up must hold: the edge
// then stops at that.
TEST_F(PopupEdges, AnEdgeStepsInNoFurtherThanWhatThePopupHolds) {
    writeLine(100, 100, wide);
    writeLine(100, 130, wide);
    const Rect wanted{60, 60, 560, 128};  // against the second line
    EXPECT_EQ(popupPlace(wanted), (Rect{60, 60, 560, 120}));  // a line above, its default
    EXPECT_EQ(popupPlace(wanted, {70, 70, 550, 124}), (Rect{60, 60, 560, 124}));
}

// A frame drawn round a picture is crossed by an edge, never run along, and
// never left round nothing: the pop-up then covers it whole.
TEST_F(PopupEdges, FramesAreCrossedNotRunAlongNorLeftEmpty) {
    const auto framed = [] {
        writeLine(120, 120, "upper");
        writeLine(120, 150, "lower");
        setcolor(Yellow);
        rectangle(110, 110, 200, 170);
    };
    const EdgeCase cases[] = {
        {"across its sides between the lines it holds: clear", framed, {50, 40, 300, 138}, {50, 40, 300, 138}},
        {"just over its top", framed, {50, 40, 300, 112}, {50, 40, 300, 138}},
        {"over all it holds, the foot left: down over the foot", framed, {50, 40, 300, 163}, {50, 40, 300, 194}},
    };
    for (const EdgeCase& k : cases) {
        SCOPED_TRACE(k.what);
        cleardevice();
        k.draw();
        const Rect r = popupPlace(k.wanted);
        EXPECT_EQ(r, k.expected);
    }
}

// What was drawn on a pop-up closed since is gone with it; what a slid
// picture held has moved with it.
TEST_F(PopupEdges, ItSeesTheScreenAsThePanelsLeftIt) {
    Panel first;
    openPanel(first, 50, 50, 400, 250, Blue, Yellow);
    writeLine(70, 100, "a line of the first pop-up");
    closePanel(first);
    EXPECT_EQ(popupPlace({60, 60, 560, 103}), (Rect{60, 60, 560, 103}));

    cleardevice();
    writeLine(100, 300, "slid");
    Panel picture;
    capturePanel(picture, 90, 290, 150, 320);
    int dx = 0, dy = 0;
    slidePanel(picture, TopLeft, dx, dy);  // to (40, 48)
    EXPECT_EQ(popupPlace({20, 30, 300, 300}), (Rect{20, 30, 300, 300}));  // nothing at the old place now
    const Rect wanted{20, 30, 300, 62};  // through the slid line, at 58 to 65
    EXPECT_NE(popupPlace(wanted), wanted);
}

// A second pop-up's frame lies on the first one's, where it opens as wide,
// or a blank row clear of it; and it covers the first one's lines whole or
// leaves them whole.
TEST_F(PopupEdges, ASecondPopupOverTheFirst) {
    Panel first;
    openPanel(first, 50, 50, 400, 250, Blue, Yellow);
    writeLine(70, 100, "a line of the first pop-up");
    EXPECT_EQ(popupPlace({50, 140, 400, 240}), (Rect{50, 140, 400, 240}));  // as wide: its frame on the first's
    EXPECT_NE(popupPlace({52, 140, 398, 240}).x1, 52);                      // frames a row apart: off
    EXPECT_NE(popupPlace({60, 104, 390, 240}).y1, 104);                     // through the first one's line
    closePanel(first);
}

struct MessageCase {
    const char* what;
    std::function<void()> draw;
    BoxPlace place;
    Rect box;  // where it stands during its pause
};

// A message box keeps the middle of the screen (x 176 to 464, y 224 to 256
// on 640 x 480) while it cuts nothing; otherwise it moves up or down, whole,
// to the nearest place that is clear, and on a line into the blank there.
TEST_F(PopupEdges, AMessageBoxMovesWholeToTheNearestClearPlace) {
    DelayFactor = 1;
    const MessageCase cases[] = {
        {"nothing under it", [] {}, BoxPlace::Centred, {176, 224, 464, 256}},
        {"a line under it, covered whole", [] { writeLine(200, 236, "covered"); }, BoxPlace::Centred, {176, 224, 464, 256}},
        {"a line its side cuts: down, clear of it", [] { writeLine(100, 236, wide); }, BoxPlace::Centred,
         {176, 254, 464, 286}},
        {"a line right above it, the question's box: into the blank below", [] { writeLine(100, 216, wide); },
         BoxPlace::Apart, {176, 234, 464, 266}},
        {"a drawing across it, the question's box: off it",
         [] {
             setcolor(LightRed);
             line(320, 150, 330, 250);
         },
         BoxPlace::Apart, {176, 262, 464, 294}},
        {"a drawing across it: covered, it stays",
         [] {
             setcolor(LightRed);
             line(320, 150, 330, 250);
         },
         BoxPlace::Centred, {176, 224, 464, 256}},
    };
    for (const MessageCase& k : cases) {
        SCOPED_TRACE(k.what);
        cleardevice();
        forgetDrawnAreas();
        k.draw();
        const std::vector<std::uint8_t> before = screen.pixels;
        Rect during{};
        s.device.onSleep = [&](int) { during = s.device.range(); };
        messageBox(" *** Correct answer ! *** ", LightCyan, Blue, Blue, k.place);
        EXPECT_EQ(during, k.box);
        EXPECT_EQ(screen.pixels, before);
    }
}

}  // namespace
