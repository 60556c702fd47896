#include <gtest/gtest.h>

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
