// The real program in a window of a private X server, through what the
// window system does to it: resized, minimised and restored, and asked to
// close, on a plain screen, with a pop-up open and in the middle of a slide;
// and without an audio device. After every change the window must show
// exactly what the same clicks show on the headless course.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/desktop_driver.h"
#include "support/scenario.h"

namespace {

Frame frameOf(const Course&) { return currentFrame(); }

// The desktop and the headless course side by side from the start: every
// click goes to both, and the desktop must come to show what the headless
// course shows.
struct DesktopFaults : testing::Test {
    Desktop desktop;
    Course course;

    explicit DesktopFaults(std::vector<std::pair<std::string, std::string>> env = {}) : desktop(std::move(env)) {}

    void SetUp() override {
        ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb: " << desktop.why();
        ASSERT_TRUE(desktop.comesToShow(frameOf(course))) << "the instructions screen differs";
    }

    // Clicks the area with this caption on both and waits for the desktop.
    void click(const std::string& caption) {
        auto a = course.area(caption);
        ASSERT_TRUE(a.has_value()) << caption << " on " << course.title();
        course.click(*a);
        ASSERT_TRUE(desktop.press(*a, frameOf(course))) << "after " << caption << ": " << course.title();
    }

    void toMainMenu() {
        for (int i = 0; i < 3; ++i) click("NEXT");
        ASSERT_EQ(course.title(), "METAR : Main Menu");
    }

    // Smaller than the picture at scale 2, then back; minimised and restored.
    void shakeTheWindow(const Frame& expected, const char* where) {
        desktop.resize(900, 700);
        EXPECT_EQ(desktop.scale(), 1);
        EXPECT_TRUE(desktop.comesToShow(expected)) << where << ", resized to 900 x 700";
        desktop.resize(1280, 960);
        EXPECT_EQ(desktop.scale(), 2);
        EXPECT_TRUE(desktop.comesToShow(expected)) << where << ", resized back to 1280 x 960";
        desktop.minimise();
        desktop.restore();
        EXPECT_TRUE(desktop.comesToShow(expected)) << where << ", minimised and restored";
    }
};

TEST_F(DesktopFaults, PlainScreenSurvivesResizeAndMinimiseThenClosesWithZero) {
    toMainMenu();
    shakeTheWindow(frameOf(course), "main menu");
    click("GENERALITIES");  // the pointer still lands where the picture is
    EXPECT_EQ(course.title(), "METAR : Generalities");
    desktop.requestClose();
    EXPECT_EQ(desktop.exitCode(), 0);
}

TEST_F(DesktopFaults, OpenPopupSurvivesResizeAndMinimiseThenClosesWithZero) {
    toMainMenu();
    click("QUIT");
    shakeTheWindow(frameOf(course), "quit dialog");
    click("no");  // the pointer, confined to the dialog, still answers it
    EXPECT_EQ(course.title(), "METAR : Main Menu");
    click("QUIT");
    desktop.requestClose();  // with the dialog open
    EXPECT_EQ(desktop.exitCode(), 0);
}

TEST_F(DesktopFaults, SlideSurvivesResizeAndMinimiseThenClosesWithZero) {
    toMainMenu();
    click("DETAILED STUDY");
    const Frame menu = frameOf(course);
    auto wind = course.area("wind");
    ASSERT_TRUE(wind.has_value());
    course.click(*wind);
    const Frame lesson = frameOf(course);

    // Released as soon as the slide shows, then shaken while it runs.
    ASSERT_TRUE(desktop.press(rectOf(*wind).centre(), [&] { return !desktop.shows(menu); }));
    EXPECT_FALSE(desktop.shows(lesson)) << "the slide was over before the window changed";
    desktop.resize(900, 700);
    desktop.minimise();
    desktop.restore();
    desktop.resize(1280, 960);
    EXPECT_TRUE(desktop.comesToShow(lesson)) << "the wind lesson after its slide";

    click("PREVIOUS MENU");
    EXPECT_EQ(course.title(), "Detailed Study : Menu");
    // The lesson slides its formula in again; the close comes during the slide.
    const Frame again = frameOf(course);
    ASSERT_TRUE(desktop.press(rectOf(*wind).centre(), [&] { return !desktop.shows(again); }));
    desktop.requestClose();
    EXPECT_EQ(desktop.exitCode(), 0);
}

// An audio driver that does not exist: the quit dialog's tone is silence,
// and nothing is said about it.
struct DesktopWithoutAudio : DesktopFaults {
    DesktopWithoutAudio() : DesktopFaults({{"SDL_AUDIODRIVER", "nosuchdriver"}}) {}
};

TEST_F(DesktopWithoutAudio, RunsSilentToTheMainMenuAndQuitsWithZero) {
    toMainMenu();
    click("QUIT");
    ASSERT_FALSE(course.tones().empty());  // the dialog asked for its tone
    auto yes = course.area("yes");
    ASSERT_TRUE(yes.has_value());
    std::optional<int> code;
    EXPECT_TRUE(desktop.press(rectOf(*yes).centre(), [&] {
        code = desktop.exitCode(0);
        return code.has_value();
    }));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(desktop.output(), "");
}

}  // namespace
