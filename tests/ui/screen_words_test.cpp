// The screen in words, as a screen reader's mirror tells it: the title, the
// texts in reading order with the coloured pieces of a line joined, the
// prompt, the areas by name in focus order; then only what is new.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/device.h"
#include "support/scenario.h"
#include "ui/focus.h"
#include "ui/screen_words.h"

namespace {

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// As for the web page: a host hears of every wait, and the focus is kept
// for it from the first wait on.
struct Host {
    Host() { focusShown = [](bool) {}; }
    ~Host() { focusShown = nullptr; }
};

TEST(ScreenWords, ANewScreenWholeThenOnlyWhatChanges) {
    const Host host;
    Course c;
    const ScreenWords first = screenWords(false);
    EXPECT_TRUE(first.newScreen);
    EXPECT_EQ(first.title, "NUBILEX : Instructions");
    EXPECT_EQ(first.status, "click the PINK AREA!");
    EXPECT_EQ(first.buttons, (std::vector<std::string>{"pink area", "QUIT", "NEXT"}));
    EXPECT_EQ(first.pink, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(first.focus, 0);
    // In reading order, the line of three coloured pieces as one line, and
    // neither the title bar's words nor the prompt nor a caption among them.
    const auto& l = first.lines;
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l.front(), "Some instructions are shown at the bottom of the screen...");
    EXPECT_TRUE(has(l, "click the pink areas...."));
    const auto follow = std::find(l.begin(), l.end(), "Follow the guide!");
    const auto course = std::find(l.begin(), l.end(), "To progress in the course,");
    EXPECT_LT(follow, course);
    for (const std::string& line : l) {
        EXPECT_EQ(line.find("SOLVA"), std::string::npos) << line;
        EXPECT_EQ(line.find("* *"), std::string::npos) << line;
    }

    const ScreenWords again = screenWords(false);
    EXPECT_FALSE(again.newScreen);
    EXPECT_TRUE(again.lines.empty());

    c.click(*c.area(""));
    const ScreenWords after = screenWords(false);
    EXPECT_FALSE(after.newScreen);
    EXPECT_EQ(after.lines.front(), "Easy, isn't it?");
    EXPECT_TRUE(has(after.lines, "some pink areas become grey after they have been visited..."));
    EXPECT_EQ(after.buttons.front(), "grey area");
    EXPECT_EQ(after.status, "click the GREY AREA");
}

TEST(ScreenWords, AReadingWaitOffersNoArea) {
    CourseOptions o;
    o.takeYourTime = true;
    Course c(o);
    const ScreenWords credits = screenWords(true);
    EXPECT_TRUE(credits.reading);
    EXPECT_TRUE(credits.buttons.empty());
    EXPECT_EQ(credits.focus, -1);
    EXPECT_TRUE(has(credits.lines, "présentent"));
}

// The words are read with the ring off the screen: the area under it is named.
TEST(ScreenWords, TheRingHidesNoArea) {
    Course c;
    c.toMainMenu();
    c.press(platform::Key::Next);
    ASSERT_FALSE(focusRingBounds().empty());
    EXPECT_EQ(screenWords(false).buttons.size(), 8u);  // six sections, QUIT and METAR TODAY
    EXPECT_FALSE(focusRingBounds().empty());
}

}  // namespace
