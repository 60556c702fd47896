#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/scenario.h"
#include "ui/display.h"

namespace {

// Screens shown while the course pauses, named by their title or first text.
struct PauseLog {
    std::vector<int> lengths;
    CourseOptions options() {
        CourseOptions o;
        o.onSleep = [this](int ms) { lengths.push_back(ms); };
        return o;
    }
};

TEST(Opening, CreditsCalibrateBeforeTheTitlePagesPause) {
    PauseLog log;
    Course c(log.options());
    // The calibration delay, then the title page's 3500 ms already scaled.
    ASSERT_GE(log.lengths.size(), 2u);
    EXPECT_EQ(log.lengths[0], 5000);
    EXPECT_EQ(log.lengths[1], 3500);
    EXPECT_DOUBLE_EQ(DelayFactor, 1.0);
    EXPECT_EQ(c.title(), "NUBILEX : Instructions");
    EXPECT_EQ(c.status(), "click the PINK AREA!");
    EXPECT_TRUE(c.textShown("Follow the guide!"));
}

TEST(Opening, InstructionsTutorialGoesPinkThenGrey) {
    PauseLog log;
    Course c(log.options());
    auto demo = c.area("");
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->state, Pink);
    log.lengths.clear();
    c.clickCaption("");
    // "Easy, isn't it?", the grey lines, then the guard of the next click.
    EXPECT_EQ(log.lengths, (std::vector<int>{1500, 3000, 500}));
    EXPECT_EQ(c.status(), "click the GREY AREA");
    EXPECT_EQ(c.area("")->state, Grey);
    EXPECT_TRUE(c.textShown(" grey areas."));
    c.clickCaption("");
    EXPECT_EQ(c.status(), "Click NEXT.");
    EXPECT_EQ(c.area("NEXT")->state, Pink);
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), "NUBILEX : Foreword");
}

TEST(Opening, NextWhileGreyEndsTheTutorialAtOnceInEitherLoop) {
    {
        Course c;
        EXPECT_EQ(c.area("NEXT")->state, Grey);
        c.clickCaption("NEXT");
        EXPECT_EQ(c.title(), "NUBILEX : Foreword");
    }
    {
        Course c;
        c.clickCaption("");
        c.clickCaption("NEXT");
        EXPECT_EQ(c.title(), "NUBILEX : Foreword");
    }
}

TEST(Opening, QuitAnsweredNoLeavesEachScreenAsItWas) {
    Course c;
    for (const char* title : {"NUBILEX : Instructions", "NUBILEX : Foreword", "METAR : Advisory"}) {
        EXPECT_EQ(c.title(), title);
        auto before = platform::screen.pixels;
        c.clickCaption("QUIT");
        EXPECT_TRUE(c.hasArea("yes"));
        c.clickCaption("no");
        EXPECT_EQ(platform::screen.pixels, before) << title;
        EXPECT_EQ(c.title(), title);
        c.clickCaption("NEXT");
    }
    EXPECT_EQ(c.title(), "METAR : Main Menu");
}

// Rows of the screen that hold ink of another colour than the background,
// counted as runs of consecutive rows: one for each line of text that keeps a
// blank row above and below it.
int inkBands(int background) {
    const platform::Screen& s = platform::screen;
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < s.height; ++y) {
        const auto* row = s.pixels.data() + static_cast<std::size_t>(y) * s.width;
        const bool ink = std::any_of(row, row + s.width, [&](std::uint8_t c) { return c != background; });
        bands += ink && !inBand;
        inBand = ink;
    }
    return bands;
}

// The title pages stack centred lines in several sizes; every line of them,
// the big title included, keeps at least one background row from the next.
TEST(Opening, TitlePagesKeepABlankRowBetweenStackedLines) {
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{640, 350}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        struct Page {
            int lines = 0, bands = 0;
        };
        std::vector<Page> pages;
        CourseOptions o;
        o.width = w;
        o.height = h;
        o.onSleep = [&](int ms) {
            if (platform::screen.state.bkColour != platform::LightBlue || ms < 1000) return;
            pages.push_back({static_cast<int>(platform::drawnTexts().size()), inkBands(platform::LightBlue)});
        };
        Course c(o);
        c.clickCaption("NEXT");
        c.clickCaption("NEXT");
        ASSERT_EQ(c.title(), "METAR : Advisory");
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].lines, 6);  // title, two lines, version, date, credit
        EXPECT_EQ(pages[1].lines, 7);  // title, three lines, version, date, credit
        for (const Page& p : pages) EXPECT_EQ(p.bands, p.lines);
    }
}

TEST(Opening, AdvisoryFollowsTheMetarTitlePage) {
    PauseLog log;
    Course c(log.options());
    c.clickCaption("NEXT");
    log.lengths.clear();
    c.clickCaption("NEXT");
    EXPECT_EQ(log.lengths, (std::vector<int>{2500, 500}));  // and the guard of the next click
    EXPECT_EQ(c.title(), "METAR : Advisory");
    EXPECT_TRUE(c.textShown(" the 1st July 1993."));
}

}  // namespace
