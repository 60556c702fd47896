#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "support/headless_fixture.h"
#include "ui/frame.h"
#include "ui/pointer.h"

using namespace platform;

TEST(Frame, NavigationButtonsOn640x480) {
    HeadlessScreen s;
    initNavigationButtons();
    ClickArea* buttons[] = {&helpButton, &quitButton, &previousButton, &backButton, &nextButton};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(buttons[i]->x1, 128 * i + 5) << i;
        EXPECT_EQ(buttons[i]->x2 - buttons[i]->x1, 118) << i;
        EXPECT_EQ(buttons[i]->y1, 460);
        EXPECT_EQ(buttons[i]->y2, 476);
        EXPECT_EQ(buttons[i]->state, Hidden);
    }
}

TEST(Frame, CaptionsForBackToCourseAndExerciseAndBackAgain) {
    HeadlessScreen s;
    initNavigationButtons();
    drawNavigationBar({.quit = Grey, .previous = Grey, .next = Pink, .backToCourse = true, .exercise = true});
    EXPECT_EQ(helpButton.state, Hidden);
    EXPECT_EQ(quitButton.state, Grey);
    EXPECT_EQ(previousButton.caption, "BACK TO COURSE");
    EXPECT_EQ(previousButton.state, Grey);
    EXPECT_EQ(backButton.state, Hidden);
    EXPECT_EQ(nextButton.caption, "EXERCISE");
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(getpixel(70, 468), LightBlue);  // HELP leaves a gap in the bar
    EXPECT_EQ(getpixel(200, 462), LightGray);
    EXPECT_EQ(getpixel(600, 462), LightMagenta);
    // Redrawn from the stored states, the captions are the plain ones.
    drawNavigationBar({.help = helpButton.state,
                       .quit = quitButton.state,
                       .previous = previousButton.state,
                       .back = backButton.state,
                       .next = nextButton.state});
    EXPECT_EQ(previousButton.caption, "PREVIOUS MENU");
    EXPECT_EQ(nextButton.caption, "NEXT");
}

TEST(Frame, TitleBarClearsVoidsTheClickAndReachesTheEdge) {
    HeadlessScreen s;
    putpixel(300, 300, Red);
    clickX = 77;
    drawTitleBar("METAR : Main Menu");
    EXPECT_EQ(clickX, 0);
    EXPECT_EQ(currentTitle(), "METAR : Main Menu");
    EXPECT_EQ(getpixel(300, 300), Black);
    EXPECT_EQ(getpixel(639, 16), White);  // frame on the last column
    EXPECT_EQ(getpixel(600, 16), LightBlue);  // right of the title
}

// The title bar is as tall on every screen, and so are its title and the
// logo's words; the text of the zone below keeps to the zone's rows, down to
// the height below which its figures would run together.
TEST(Frame, TitleBarLooksTheSameOnShortScreens) {
    std::vector<std::uint8_t> reference;
    for (const int height : {480, 400, 350, 200}) {
        SCOPED_TRACE(height);
        HeadlessScreen s(640, height);
        drawTitleBar("VISIBILITY : question n\u00b0 2");
        std::vector<std::uint8_t> bar(screen.pixels.begin(), screen.pixels.begin() + 640 * (metrics.titleHeight + 2));
        if (reference.empty()) reference = bar;
        EXPECT_EQ(bar, reference);
        settextstyle(TriplexFont, HorizDir, 2);
        EXPECT_EQ(textheight("A"), height > 200 ? rowScaled(29) : 19);  // the bold face stops at 19
    }
}

TEST(Frame, StatusLineFramesThePromptWithStarsAndDots) {
    HeadlessScreen s;
    showStatus("Click NEXT.");
    showStatus(" ");
    ASSERT_FALSE(drawnTexts().empty());
    EXPECT_EQ(drawnTexts().back().text, "* *   ... * *");
    EXPECT_EQ(drawnTexts().back().colour, LightCyan);
    EXPECT_EQ(currentStatus(), " ");
}
