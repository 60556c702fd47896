// The real program in a window of a private X server, through what the
// window system does to it: resized, minimised and restored, asked to close
// and destroyed, on a plain screen, with a pop-up open and in the middle of
// a slide; placed with a pop-up partly off the screen or near its edges,
// moved while a dialog is open, shrunk and maximised; on two monitors,
// with pop-ups across the line between them; without an audio device.
// After every change the window must show exactly what the same clicks show
// on the headless course.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/desktop_driver.h"
#include "support/scenario.h"

namespace {

using platform::Point;
using platform::Rect;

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

    // The same, but the pointer gets to the area by the student's hand from
    // where it is, as a confinement lets it, rather than by a warp.
    void reachAndClick(const std::string& caption) {
        const auto a = course.area(caption);
        ASSERT_TRUE(a.has_value()) << caption << ", on " << course.title();
        const Point target = rectOf(*a).centre();
        const bool reached = desktop.reach(target);
        const auto at = desktop.pointer();
        ASSERT_TRUE(reached) << caption << " at " << target.x << "," << target.y << " not reached: the pointer is at "
                             << (at ? at->x : -1) << "," << (at ? at->y : -1);
        course.click(*a);
        const Frame next = frameOf(course);
        ASSERT_TRUE(desktop.pressHere([&] { return desktop.shows(next); })) << caption << " did not answer";
    }

    void toMainMenu() {
        for (int i = 0; i < 3; ++i) click("NEXT");
        ASSERT_EQ(course.title(), "METAR : Main Menu");
    }

    // The pointer, pushed from where it is towards each side in turn, stays
    // in the rectangle (course pixels).
    void expectHeldIn(const Rect& r, const char* where) {
        for (const Point push : {Point{-3000, 0}, {0, -3000}, {3000, 0}, {0, 3000}}) {
            desktop.nudge(push.x, push.y);
            const auto at = desktop.pointer();
            ASSERT_TRUE(at.has_value());
            EXPECT_TRUE(r.contains(*at)) << where << ": pushed by " << push.x << "," << push.y << " to " << at->x
                                         << "," << at->y;
        }
    }

    // The pointer's range: the quit dialog's rectangle once QUIT has opened
    // it, or a pop-up's.
    Rect quitDialog() const {
        const platform::PointerRange r = course.range();
        return Rect{r.x1, r.y1, r.x2, r.y2};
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
        EXPECT_EQ(desktop.box().width, 900) << "the picture fills the window's width";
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

// Another program destroys the window (xdotool windowclose): the course
// ends as when it is closed, with 0 and without a word, at a plain screen
// and with a dialog holding the pointer.
class DesktopDestroyed : public DesktopFaults, public testing::WithParamInterface<bool> {};

TEST_P(DesktopDestroyed, EndsWithZeroAndSaysNothing) {
    toMainMenu();
    if (GetParam()) click("QUIT");
    desktop.destroy();
    EXPECT_EQ(desktop.exitCode(), 0);
    EXPECT_EQ(desktop.errors(), "");
    EXPECT_EQ(desktop.output(), "");
}

INSTANTIATE_TEST_SUITE_P(DesktopWindowsDestroyed, DesktopDestroyed, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "WithTheQuitDialog" : "AtTheMainMenu"); });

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

// Where the student has put the window when the quit dialog opens: its
// size, and its top-left corner on the screen (1280 x 1024). At scale 2 the
// dialog spans (256, 430)-(1025, 595) of the window, at scale 1 (128,
// 215)-(512, 297).
struct Placement {
    const char* name;
    int width, height;
    int x, y;
    bool moves;  // the dialog lies partly off the screen there
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class DesktopPlacedWindow : public DesktopFaults, public testing::WithParamInterface<Placement> {
protected:
    void placeAt(const Placement& p) {
        toMainMenu();
        desktop.resize(p.width, p.height);
        desktop.move(p.x, p.y);
        ASSERT_EQ(desktop.window().x1, p.x);
        ASSERT_EQ(desktop.window().y1, p.y);
        ASSERT_FALSE(desktop.serverScreen().contains(desktop.window())) << "the window lies wholly on the screen";
        ASSERT_TRUE(desktop.comesToShow(frameOf(course))) << "the main menu, moved";
    }
};

// The dialog opens wholly on the screen, the window moved the least for it
// where it would not; the pointer, pushed from inside the dialog towards
// each side, stops at the dialog's edge; the student's hand reaches " no ",
// and the window goes back to where the student had it.
TEST_P(DesktopPlacedWindow, QuitDialogOpensOnTheScreenHoldsThePointerAndNoIsReached) {
    const Placement p = GetParam();
    placeAt(p);
    click("QUIT");
    const Rect dialog = quitDialog();
    ASSERT_TRUE(course.hasArea("no"));
    ASSERT_TRUE(desktop.follow());
    EXPECT_TRUE(desktop.serverScreen().contains(desktop.onRoot(dialog))) << "the dialog is partly off the screen";
    EXPECT_EQ(desktop.window().x1 != p.x || desktop.window().y1 != p.y, p.moves) << "the window moved, or did not";
    expectHeldIn(dialog, "in the dialog");

    reachAndClick("no");
    ASSERT_FALSE(course.hasArea("no"));
    EXPECT_TRUE(eventually([&] { return desktop.follow() && desktop.window().x1 == p.x && desktop.window().y1 == p.y; }))
        << "the window is not back at " << p.x << "," << p.y;
    desktop.nudge(3000, 3000);
    const auto free = desktop.pointer();
    ASSERT_TRUE(free.has_value());
    EXPECT_FALSE(dialog.contains(*free)) << "still held at " << free->x << "," << free->y;

    click("QUIT");
    quitWithYes();
}

// QUIT itself stays on the screen in each: it lies below the dialog, so
// that the dialog cannot reach past the bottom edge while QUIT is in sight.
INSTANTIATE_TEST_SUITE_P(
    DesktopPlacements, DesktopPlacedWindow,
    testing::Values(Placement{"PastTheLeftEdge", 1280, 960, -300, 32, true},
                    Placement{"PastTheTopEdge", 1280, 960, 0, -500, true},
                    Placement{"PastTheRightEdge", 1280, 960, 600, 32, true},
                    Placement{"PartlyOffTheBottomEdge", 640, 480, 0, 553, false},
                    // The dialog's edge on the screen's: nothing to move.
                    Placement{"NearTheLeftEdge", 1280, 960, -256, 32, false},
                    Placement{"NearTheTopEdge", 1280, 960, 0, -430, false},
                    Placement{"NearTheRightEdge", 1280, 960, 254, 32, false},
                    Placement{"PastTheRightAndBottomEdges", 640, 480, 800, 546, true},
                    Placement{"PastTheLeftAndTopEdges", 640, 480, -150, -220, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A lesson's pop-up below the area that opens it, past the bottom edge: the
// window moves up for it, the student's hand reaches Back, and the window
// goes back down.
TEST_F(DesktopPlacedWindow, PopupPastTheBottomEdgeMovesTheWindowUpUntilBack) {
    toMainMenu();
    click("DETAILED STUDY");
    click("loc. indic.");
    const auto icao = course.area("ICAO");
    ASSERT_TRUE(icao.has_value());
    course.click(*icao);
    const Rect popup = quitDialog();
    // The screen's bottom edge across the pop-up's middle, the area above it.
    const int y = 1023 - 2 * ((popup.y1 + popup.y2) / 2);
    desktop.move(0, y);
    ASSERT_EQ(desktop.window().y1, y);
    ASSERT_TRUE(desktop.serverScreen().contains(desktop.onRoot(icao->rect())));
    ASSERT_TRUE(desktop.press(*icao, frameOf(course))) << "ICAO";
    ASSERT_TRUE(desktop.follow());
    EXPECT_LT(desktop.window().y1, y) << "the window did not move up";
    EXPECT_TRUE(desktop.serverScreen().contains(desktop.onRoot(popup))) << "the pop-up is partly off the screen";
    reachAndClick("Back");
    EXPECT_TRUE(eventually([&] { return desktop.follow() && desktop.window().y1 == y; })) << "the window stayed up";
}

// The student drags the window while the moved dialog is open: the pointer
// stays held in the dialog where it is now, and the window stays there.
TEST_F(DesktopPlacedWindow, WindowMovedDuringTheDialogStaysWhereTheStudentPutIt) {
    placeAt(Placement{"PastTheRightEdge", 1280, 960, 600, 32, true});
    click("QUIT");
    desktop.move(-100, 40);
    ASSERT_EQ(desktop.window().x1, -100);
    expectHeldIn(quitDialog(), "after the move");
    reachAndClick("no");
    EXPECT_EQ(course.title(), "METAR : Main Menu");
    ASSERT_TRUE(desktop.follow());
    EXPECT_EQ(desktop.window().x1, -100);
    EXPECT_EQ(desktop.window().y1, 40);
}

// The window's size as the window system leaves it: shrunk by 10 pixels,
// or maximised under a window manager. The picture fills it, sharp, and
// clicks and confinement land where the picture shows them.
struct Sizing {
    const char* name;
    WindowManagerKind manager;
    int serverWidth = 1280, serverHeight = 1024;
};

void PrintTo(const Sizing& s, std::ostream* os) { *os << s.name; }

struct DesktopResizedWindow : DesktopFaults, testing::WithParamInterface<Sizing> {
    DesktopResizedWindow() : DesktopFaults(on(GetParam())) {}
    static DesktopOptions on(const Sizing& s) {
        DesktopOptions o;
        o.windowManager = s.manager;
        o.serverWidth = s.serverWidth;
        o.serverHeight = s.serverHeight;
        return o;
    }
};

TEST_P(DesktopResizedWindow, ThePictureFillsItAndTheQuitDialogAnswers) {
    toMainMenu();
    if (GetParam().manager == WindowManagerKind::Absent)
        desktop.resize(1270, 950);
    else
        desktop.maximise();
    const Rect window = desktop.window();
    const platform::Letterbox box = desktop.box();
    ASSERT_EQ(box.scale, 0) << "a whole multiple of the screen: " << window.width() << " x " << window.height();
    // The largest picture of the screen's aspect: no room for a step of
    // 4 x 3 more.
    EXPECT_TRUE(box.width + 4 > window.width() || box.height + 3 > window.height())
        << box.width << " x " << box.height << " in " << window.width() << " x " << window.height();
    ASSERT_TRUE(desktop.comesToShow(frameOf(course)));
    EXPECT_EQ(desktop.differences(frameOf(course)), 0) << "the main menu, scaled sharp";

    click("QUIT");
    expectHeldIn(quitDialog(), "in the dialog");
    reachAndClick("no");
    click("GENERALITIES");
    EXPECT_EQ(course.title(), "METAR : Generalities");
}

INSTANTIATE_TEST_SUITE_P(DesktopSizings, DesktopResizedWindow,
                         testing::Values(Sizing{"ShrunkByTenPixels", WindowManagerKind::Absent},
                                         // A laptop's screen, on which no whole multiple fits.
                                         Sizing{"MaximisedOn1366x768", WindowManagerKind::Openbox, 1366, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window manager moves the window while the quit dialog is open: the
// pointer is held in the dialog where it is now from the first push on.
struct DesktopUnderOpenbox : DesktopFaults {
    DesktopUnderOpenbox() : DesktopFaults(DesktopResizedWindow::on(Sizing{"", WindowManagerKind::Openbox})) {}
};

TEST_F(DesktopUnderOpenbox, ConfinementFollowsTheWindowAsItMoves) {
    toMainMenu();
    click("QUIT");
    const Rect before = desktop.window();
    desktop.move(before.x1 - 200, before.y1 - 20);
    ASSERT_NE(desktop.window().x1, before.x1) << "the window manager did not move the window";
    expectHeldIn(quitDialog(), "after the move");
    reachAndClick("no");
    EXPECT_EQ(course.title(), "METAR : Main Menu");
}

// Two monitors side by side, 1920 x 1080 and 1280 x 1024 to its right, tops
// aligned (Xorg's dummy driver, one output each).
struct DesktopTwoMonitors : DesktopFaults {
    DesktopTwoMonitors() : DesktopFaults(twoMonitors()) {}
    static DesktopOptions twoMonitors() {
        DesktopOptions o;
        o.monitors = {Rect{0, 0, 1919, 1079}, Rect{1920, 0, 3199, 1023}};
        return o;
    }

    // Clicks the caption on the headless course, moves the window so that
    // the line between the monitors crosses the pop-up it opens at the
    // course column lineAt gives, then presses the caption on the desktop.
    template <class Column>
    void openAcrossTheLine(const std::string& caption, Column lineAt) {
        const auto a = course.area(caption);
        ASSERT_TRUE(a.has_value()) << caption;
        course.click(*a);
        const Point column = desktop.box().toWindow(lineAt(), 0);
        desktop.move(1920 - column.x, 0);
        ASSERT_TRUE(desktop.press(*a, frameOf(course))) << caption;
        const Rect popup = desktop.onRoot(Rect{course.range().x1, course.range().y1, course.range().x2, course.range().y2});
        ASSERT_LT(popup.x1, 1920);
        ASSERT_GT(popup.x2, 1920);
        ASSERT_LT(popup.y2, 1024) << "partly below the right monitor";
    }
};

TEST_F(DesktopTwoMonitors, BackAndNoAcrossTheLineAreReachedByHandAndTheCourseGoesOn) {
    toMainMenu();
    click("DETAILED STUDY");
    click("loc. indic.");
    // Back, in the pop-up's bottom-right corner, on the right monitor.
    openAcrossTheLine("ICAO", [&] { return course.area("Back") ? course.area("Back")->x1 - 8 : 0; });
    const auto back = course.area("Back");
    ASSERT_TRUE(back.has_value());
    ASSERT_GE(desktop.onRoot(rectOf(*back)).x1, 1920) << "Back is not on the right monitor";
    reachAndClick("Back");
    EXPECT_FALSE(course.hasArea("Back"));

    // " no " on the right monitor, " yes " on the left.
    openAcrossTheLine("QUIT", [] { return 350; });
    reachAndClick("no");
    EXPECT_EQ(course.title(), "Detailed study : Location indicator");
    click("PREVIOUS MENU");
    EXPECT_EQ(course.title(), "Detailed Study : Menu");
}

}  // namespace
