#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "support/headless_fixture.h"
#include "support/scenario.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

// The member s is built before SetUp runs, so the screen already exists when the navigation
// buttons are initialised.
struct Panels : ::testing::Test {
    HeadlessScreen s;
    void SetUp() override { initNavigationButtons(); }
};

// Both corners are included. One step right adds 7 to the colour and one step down adds 3, modulo
// 16, so neighbours differ and a restore shifted by a single pixel fails the comparison: (0,0) is
// 0, (1,0) is 7, (0,1) is 3.
void paintPattern(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) putpixel(x, y, (x * 7 + y * 3) % 16);
}

TEST_F(Panels, OpenAndCloseRestoreExactlyAndFreeThePointer) {
    paintPattern(0, 0, 639, 479);
    std::vector<std::uint8_t> before = screen.pixels;
    Panel p;
    openPanel(p, 100, 100, 300, 200, Blue, Yellow);
    EXPECT_TRUE(panelOpen(p));
    EXPECT_EQ(openPanelCount(), 1);
    EXPECT_EQ(getpixel(200, 150), Blue);
    // While the panel is open the pointer is confined to it, edges included.
    EXPECT_EQ(s.device.range().x1, 100);
    EXPECT_EQ(s.device.range().y2, 200);
    EXPECT_EQ(p.backArea.caption, " Back ");
    // The Back area hangs from the panel's lower right corner: here it ends at x 260 and covers
    // rows 176 to 192.
    EXPECT_EQ(p.backArea.x2, 300 - 40);
    EXPECT_EQ(p.backArea.y1, 200 - 24);
    EXPECT_EQ(p.backArea.y2, 200 - 8);
    closePanel(p);
    EXPECT_FALSE(panelOpen(p));
    EXPECT_EQ(openPanelCount(), 0);
    EXPECT_EQ(screen.pixels, before);
    EXPECT_EQ(s.device.range().x2, 640);  // the whole screen, one past its edge
}

// The inner block ends with both panels still open. The local one goes with its scope, but
// popupPanel is a global and outlives its screen, so setting up the next screen has to close it
// and bring the count back to 0.
TEST(PanelsNewScreen, NoPanelLeftOpenOnTheScreenBeforeIsOpen) {
    {
        HeadlessScreen before;
        openPanel(popupPanel, 100, 100, 300, 200, Blue, Yellow);
        Panel local;
        openPanel(local, 120, 120, 280, 180, Red, Yellow);
        ASSERT_EQ(openPanelCount(), 2);
    }
    HeadlessScreen s;
    EXPECT_FALSE(panelOpen(popupPanel));
    EXPECT_EQ(openPanelCount(), 0);
}

TEST_F(Panels, PanelXSplitsTheWidth) {
    Panel p;
    p.x1 = 100;
    p.x2 = 300;
    // The offset is cut to a whole pixel, not rounded: 200 * 1 / 4 gives 100 + 50, and 200 * 2 /
    // 15 = 26.67 gives 100 + 26.
    EXPECT_EQ(panelX(p, 1, 4), 150);
    EXPECT_EQ(panelX(p, 2, 15), 126);
}

// A slide lands exactly on its target, frame by frame never past it.
TEST_F(Panels, SlidesLandExactlyOnTarget) {
    // The corners say where the area is drawn, tx and ty where its top left corner must end.
    // Centring takes half the size rounded up: the first area is 101 wide and 29 high, so it goes
    // to 320 - 51 = 269 and 240 - 15 = 225.
    struct Case {
        PanelPosition position;
        int x1, y1, x2, y2;
        int tx, ty;
    } cases[] = {
        {Centre, 10, 300, 111, 329, 320 - 51, 240 - 15},
        {TopLeft, 300, 400, 400, 420, 40, 48},
        {BottomCentre, 0, 40, 200, 69, 220, 440 - 16 - 29},
        {TopCentre, 500, 300, 600, 310, 270, 48},
        {UpperQuarter, 20, 400, 120, 429, 270, zoneY(1, 4) - 29},
        {LowerQuarter, 20, 40, 120, 69, 270, zoneY(3, 4)},
    };
    for (const auto& c : cases) {
        // Each case starts from black, so green left by the case before cannot pass for the area
        // that has just landed.
        setbkcolor(Black);
        cleardevice();
        setfillstyle(SolidFill, Green);
        bar(c.x1, c.y1, c.x2, c.y2);
        Panel p;
        capturePanel(p, c.x1, c.y1, c.x2, c.y2);
        int frames = s.device.framesPresented();
        int dx = 0, dy = 0;
        slidePanel(p, c.position, dx, dy);
        EXPECT_EQ(p.x1, c.tx) << c.position;
        EXPECT_EQ(p.y1, c.ty) << c.position;
        EXPECT_EQ(dx, c.tx - c.x1);
        EXPECT_EQ(dy, c.ty - c.y1);
        EXPECT_EQ(p.x2 - p.x1, c.x2 - c.x1);
        EXPECT_EQ(p.y2 - p.y1, c.y2 - c.y1);
        EXPECT_GT(s.device.framesPresented(), frames);
        EXPECT_FALSE(panelOpen(p));
        // Three pixels in lies inside the yellow frame, where the area's own green must have
        // travelled along.
        EXPECT_EQ(getpixel(p.x1 + 3, p.y1 + 3), Green);
        EXPECT_EQ(getcolor(), Yellow);
    }
}

TEST_F(Panels, SlideToTheSamePlacePutsNoFrameAndStillFramesYellow) {
    setfillstyle(SolidFill, Green);
    int w = 100, h = 29;
    // Half of 100, rounded up, is 50, so the area is drawn at x 270, y 48, which is already the
    // TopCentre target.
    int x1 = 320 - (w + 1) / 2, y1 = 48;
    bar(x1, y1, x1 + w, y1 + h);
    Panel p;
    capturePanel(p, x1, y1, x1 + w, y1 + h);
    int frames = s.device.framesPresented();
    // Both start at 1, so the zeros below show that slidePanel writes them even when nothing
    // moves.
    int dx = 1, dy = 1;
    slidePanel(p, TopCentre, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(s.device.framesPresented(), frames);
    EXPECT_FALSE(panelOpen(p));
    EXPECT_EQ(getpixel(x1, y1 + 10), Yellow);
    EXPECT_EQ(getpixel(x1 + w, y1 + 10), Yellow);
}

TEST(PanelsNarrow, StepIsAtLeastOnePixelOnA320PixelScreen) {
    HeadlessScreen s(320, 200);
    Panel p;
    capturePanel(p, 0, 150, 3, 152);  // tiny: every division gives 0 but margin / 10
    int dx, dy;
    slidePanel(p, TopLeft, dx, dy);
    EXPECT_EQ(p.x1, metrics.indent);
    EXPECT_EQ(p.y1, metrics.titleHeight + 2 * metrics.lineHeight);
    // One frame for each row between y 150 and the target means that no step was longer than a
    // pixel and none was empty.
    EXPECT_EQ(s.device.framesPresented(), 150 - (metrics.titleHeight + 2 * metrics.lineHeight));
}

TEST_F(Panels, MessageBoxHoldsForOneAndAHalfSecondsThenRestores) {
    paintPattern(0, 0, 639, 479);
    std::vector<std::uint8_t> before = screen.pixels;
    DelayFactor = 1;
    std::vector<int> sleeps;
    // The hook runs during the hold, the only moment to see the box: by the time messageBox
    // returns, the screen is restored.
    s.device.onSleep = [&](int ms) {
        sleeps.push_back(ms);
        EXPECT_EQ(getpixel(320, 232), LightCyan);
    };
    messageBox("Easy, isn't it?", LightCyan, Blue, Blue);
    EXPECT_EQ(sleeps, (std::vector<int>{1500}));
    EXPECT_EQ(screen.pixels, before);
}

// A message box opens over whatever screen is there. Where one of its edges
// would cut through the caption of an area it covers in part, or its frame
// would lie on an area's own frame or against it, it steps back a line or two
// if that leaves the area whole and clear, and otherwise reaches over that
// area whole; where it cannot, it moves down or up, whole, clear of it, and
// on a line into the blank rows there; elsewhere it keeps its place (on
// 640 x 480 from x 176 to 464 and y 224 to 256, its frame a line beyond).
TEST_F(Panels, MessageBoxCoversOrClearsTheAreasUnderItsEdges) {
    DelayFactor = 1;
    struct Case {
        const char* what;
        int x1, y1, x2, y2;  // the area
        bool framed;
        Rect box;  // the message box
    } cases[] = {
        {"caption cut by the bottom edge", 200, 250, 300, 266, false, {176, 224, 464, 266}},
        {"caption cut by the top edge", 200, 212, 300, 230, false, {176, 212, 464, 256}},
        {"caption inside", 200, 230, 300, 250, false, {176, 224, 464, 256}},
        {"caption clear above, box under the frame", 200, 200, 300, 232, false, {176, 224, 464, 256}},
        {"caption cut, but beside the box", 560, 250, 620, 266, false, {176, 224, 464, 256}},
        {"caption cut by the left edge", 140, 232, 220, 248, false, {140, 224, 464, 256}},
        {"caption cut by the right edge", 430, 232, 510, 248, false, {176, 224, 510, 256}},
        {"caption clear of the left edge, box under the frame", 80, 232, 200, 248, false, {176, 224, 464, 256}},
        {"caption cut, the area reaching the screen's edge: moved below it", 0, 232, 340, 248, false,
         {176, 260, 464, 292}},
        {"frame on the bottom frame, caption clear below", 200, 257, 300, 277, true, {176, 224, 464, 254}},
        {"frame against the left frame, caption clear beside it", 90, 232, 174, 248, true, {177, 224, 464, 256}},
        {"frame's top line just above the top frame", 200, 222, 300, 250, true, {176, 222, 464, 256}},
        {"box against the bottom frame, not framed", 200, 257, 300, 277, false, {176, 224, 464, 256}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cleardevice();
        forgetDrawnAreas();
        textDefaults();
        const ClickArea area{" SCT023 ", Pink, k.x1, k.x2, k.y1, k.y2};
        drawBox(area, LightMagenta, White, k.framed ? LightRed : LightMagenta);
        const std::vector<std::uint8_t> before = screen.pixels;
        Rect during{};
        s.device.onSleep = [&](int) { during = s.device.range(); };
        messageBox(" *** Correct answer ! *** ", LightCyan, Blue, Blue);
        EXPECT_EQ(during, k.box);
        EXPECT_EQ(screen.pixels, before);
    }
}

TEST_F(Panels, AnswerFeedbackTones) {
    DelayFactor = 1;
    answerFeedback(true);
    answerFeedback(false);
    ASSERT_EQ(s.device.tones().size(), 2u);
    // Tones are listed in the order of the calls: the right answer first, then the wrong one.
    EXPECT_EQ(s.device.tones()[0].hertz, 1000);
    EXPECT_DOUBLE_EQ(s.device.tones()[0].lengthMs, 100);
    EXPECT_EQ(s.device.tones()[1].hertz, 80);
    EXPECT_DOUBLE_EQ(s.device.tones()[1].lengthMs, 200);
}

}  // namespace

// The dialogs wait for clicks, so they run inside a course.
TEST(Dialogs, QuitDialogGeometryToneAndNoVoidsTheClick) {
    Course c(Course::screen([] {
        // A value other than 0, so that the 0 expected afterwards must come from quitDialog.
        clickX = 123;
        quitDialog();
        // " no ": back with the click voided.
        EXPECT_EQ(clickX, 0);
        EXPECT_EQ(openPanelCount(), 0);
    }));
    // The dialog is still waiting here, so its panel can be measured before any click is sent.
    EXPECT_EQ(popupPanel.x1, 128);
    EXPECT_EQ(popupPanel.y1, 215);
    EXPECT_EQ(popupPanel.x2, 512);
    EXPECT_EQ(popupPanel.y2, 297);
    auto yes = c.area("yes");
    auto no = c.area("no");
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(std::make_tuple(yes->x1, yes->y1, yes->x2, yes->y2), std::make_tuple(192, 256, 256, 276));
    EXPECT_EQ(std::make_tuple(no->x1, no->y1, no->x2, no->y2), std::make_tuple(384, 256, 448, 276));
    EXPECT_EQ(no->state, Grey);
    ASSERT_EQ(c.tones().size(), 1u);
    EXPECT_EQ(c.tones()[0].hertz, 220);
    EXPECT_EQ(c.range().x1, 128);  // confined to the dialog
    c.click(300, 230);             // outside both answers: ignored
    EXPECT_FALSE(c.finished());
    c.clickCaption("no");
    EXPECT_TRUE(c.returned());
}

TEST(Dialogs, QuitDialogYesEndsWithZero) {
    Course c(Course::screen([] { quitDialog(); }));
    c.clickCaption("yes");
    // The yes answer ends the course instead of returning to the caller, so the exit code is
    // checked here.
    EXPECT_EQ(c.exitCode(), 0);
}

TEST(Dialogs, RetryDialogGeometryAndAnswers) {
    for (bool wanted : {true, false}) {
        // Starts as the opposite of the expected answer, so a dialog that leaves it alone fails.
        bool answer = !wanted;
        Course c(Course::screen([&] { askRetry(answer); }));
        ASSERT_TRUE(c.hasArea("yes"));
        // A third of a row of 25 outside the zone's rows 10 (y 195) and 15 (y 276).
        EXPECT_EQ(c.range().x1, 128);
        // A row is 480 / 25 = 19.2 pixels and a third of it 6: 195 - 6 = 189, and 276 + 6 = 282
        // below.
        EXPECT_EQ(c.range().y1, 189);
        EXPECT_EQ(c.range().x2, 512);
        EXPECT_EQ(c.range().y2, 282);
        c.clickCaption(wanted ? "yes" : "no");
        EXPECT_TRUE(c.returned());
        EXPECT_EQ(answer, wanted);
        EXPECT_EQ(clickX, 0);
    }
}
