// The real program in a window of a private X server, through what the
// window system does to it: resized, minimised and restored, and asked to
// close, on a plain screen, with a pop-up open and in the middle of a slide;
// moved partly off the screen before a pop-up opens; without an audio
// device. After every change the window must show exactly what the same
// clicks show on the headless course.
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

    explicit DesktopFaults(DesktopOptions options = {}) : desktop(std::move(options)) {}

    void SetUp() override {
        ASSERT_TRUE(desktop.ready()) << "no course window under Xvfb: " << desktop.why();
        ASSERT_TRUE(desktop.comesToShow(frameOf(course))) << "the instructions screen differs";
    }

    // Clicks the area with this caption on both and waits for the desktop.
    void click(const std::string& caption) {
        ASSERT_TRUE(clickOnBoth(course, desktop, caption)) << caption << ", on " << course.title();
    }

    void toMainMenu() {
        for (int i = 0; i < 3; ++i) click("NEXT");
        ASSERT_EQ(course.title(), "METAR : Main Menu");
    }

    // " yes " in the open quit dialog: the course ends with 0.
    void quitWithYes() {
        auto yes = course.area("yes");
        ASSERT_TRUE(yes.has_value());
        EXPECT_EQ(desktop.pressToEnd(*yes), 0) << desktop.errors();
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
    DesktopWithoutAudio() : DesktopFaults(withoutAudio()) {}
    static DesktopOptions withoutAudio() {
        DesktopOptions o;
        o.env = {{"SDL_AUDIODRIVER", "nosuchdriver"}};
        return o;
    }
};

TEST_F(DesktopWithoutAudio, RunsSilentToTheMainMenuAndQuitsWithZero) {
    toMainMenu();
    click("QUIT");
    ASSERT_FALSE(course.tones().empty());  // the dialog asked for its tone
    quitWithYes();
    EXPECT_EQ(desktop.output(), "");
}

// This machine as it is: whatever sound it has (none, on the test machines),
// no Wayland and no session directory. The libraries' own diagnostics stay
// off the terminal as well.
struct DesktopAsItComes : DesktopFaults {
    DesktopAsItComes() : DesktopFaults(asItComes()) {}
    static DesktopOptions asItComes() {
        DesktopOptions o;
        o.unset = {"SDL_AUDIODRIVER", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
        return o;
    }
};

TEST_F(DesktopAsItComes, PrintsNothingFromStartToTheQuitDialogAndOut) {
    toMainMenu();
    click("QUIT");
    ASSERT_FALSE(course.tones().empty());
    quitWithYes();
    EXPECT_EQ(desktop.output(), "");
    EXPECT_EQ(desktop.errors(), "");
}

// Where the student has put the window when a pop-up opens: its size, and
// its top-left corner on the screen (1280 x 1024).
struct Placement {
    const char* name;
    int width, height;
    int x, y;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class DesktopPlacedWindow : public DesktopFaults, public testing::WithParamInterface<Placement> {};

// The pointer, pushed from inside the dialog towards each side, stops at the
// dialog's edge or at the screen's; after " no " it goes where it likes.
TEST_P(DesktopPlacedWindow, QuitDialogHoldsThePointerAndNoThenYesEndsWithZero) {
    const Placement p = GetParam();
    toMainMenu();
    desktop.resize(p.width, p.height);
    desktop.move(p.x, p.y);
    ASSERT_EQ(desktop.window().x1, p.x);
    ASSERT_EQ(desktop.window().y1, p.y);
    ASSERT_FALSE(desktop.serverScreen().contains(desktop.window())) << "the window lies wholly on the screen";
    ASSERT_TRUE(desktop.comesToShow(frameOf(course))) << "the main menu, moved";

    click("QUIT");
    const platform::PointerRange r = course.range();
    const platform::Rect dialog{r.x1, r.y1, r.x2, r.y2};
    ASSERT_EQ(course.title(), "METAR : Main Menu");
    ASSERT_TRUE(course.hasArea("no"));
    for (const platform::Point push : {platform::Point{-3000, 0}, {0, -3000}, {3000, 0}, {0, 3000}}) {
        desktop.nudge(push.x, push.y);
        const auto at = desktop.pointer();
        ASSERT_TRUE(at.has_value());
        EXPECT_TRUE(dialog.contains(*at)) << "pushed by " << push.x << "," << push.y << " to " << at->x << ","
                                          << at->y;
    }

    click("no");
    ASSERT_FALSE(course.hasArea("no"));
    desktop.nudge(3000, 3000);
    const auto free = desktop.pointer();
    ASSERT_TRUE(free.has_value());
    EXPECT_FALSE(dialog.contains(*free)) << "still held at " << free->x << "," << free->y;

    click("QUIT");
    quitWithYes();
}

INSTANTIATE_TEST_SUITE_P(
    DesktopPlacements, DesktopPlacedWindow,
    testing::Values(Placement{"PastTheLeftEdge", 1280, 960, -5, 32}, Placement{"PastTheTopEdge", 1280, 960, 0, -1},
                    // The dialog itself crosses the screen's edges in these two.
                    Placement{"PastTheRightAndBottomEdges", 640, 480, 800, 546},
                    Placement{"PastTheLeftAndTopEdges", 640, 480, -150, -220}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
