// The frame of every course screen: title bar with the maker's logo, status
// line with the current prompt, navigation bar with five buttons.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "ui/click_area.h"

extern ClickArea helpButton;
extern ClickArea quitButton;
extern ClickArea previousButton;
extern ClickArea backButton;
extern ClickArea nextButton;
// The main menu's way into what the course adds to the original: in NEXT's
// place, in a colour of its own, neither Pink nor Grey, for it is no step of
// the course's progress.
extern ClickArea metarTodayButton;

// Sets up the five navigation buttons (start-up, after the metrics exist).
void initNavigationButtons();

void drawTitleBar(const std::string& title);
// What the navigation bar shows: the state of each button (Hidden leaves a
// gap) and which caption the third and fifth buttons carry.
struct Navigation {
    AreaState help = Hidden;
    AreaState quit = Hidden;
    AreaState previous = Hidden;
    AreaState back = Hidden;
    AreaState next = Hidden;
    bool backToCourse = false;  // "BACK TO COURSE" instead of "PREVIOUS MENU"
    bool exercise = false;      // "EXERCISE" instead of "NEXT"
    bool metarToday = false;    // "METAR TODAY" where NEXT would be, which stays Hidden
};
// Stores the states in the five buttons and draws the bar.
void drawNavigationBar(const Navigation& bar);
void showStatus(const std::string& prompt);

// The bar drawn again with the way on Pink, and the prompt that names it:
// what a screen shows once everything on it has been visited.
void offerWayOn(const Navigation& bar, const std::string& prompt);

// Waits for the student's next click (clickX, clickY), as every screen does:
// a click on QUIT runs the quit dialog at once, and when the student stays
// the click is void and hits nothing.
void nextClick();

// Waits until a click hits one of the areas, tested in this order, and
// returns it; QUIT runs the quit dialog meanwhile.
const ClickArea& waitForOneOf(std::initializer_list<const ClickArea*> areas);

// An area of a screen that opens another screen or a pop-up. Once that
// returns, the area has been visited: a screen's area turns Grey and the
// screen draws itself again; a pop-up's is drawn Grey where it stands.
enum class Opens { Screen, Popup };
struct ScreenLink {
    ClickArea& area;
    void (*open)();
    Opens opens = Opens::Screen;
};

// The click loop of a screen, as the course's screens go: draw draws it;
// QUIT asks, BACK and PREVIOUS MENU return, NEXT runs next (none where NEXT
// is never shown), a link opens what it opens. After next the same click is
// tested once more: its PREVIOUS MENU unwinds this screen too, its BACK draws
// this screen again. Any other click goes to onClick, which tests the
// screen's own areas. Before each wait, once every area of toVisit is Grey,
// the screen offers wayOn with its prompt.
struct ScreenLoop {
    void (*draw)();
    void (*next)() = nullptr;
    std::initializer_list<ScreenLink> links = {};
    void (*onClick)() = nullptr;
    std::initializer_list<const ClickArea*> toVisit = {};
    Navigation wayOn = {};
    const char* wayOnPrompt = "";
};
void runScreen(const ScreenLoop& screen);

// The maker's logo: a square of side size at (x, y) and two words to its right.
void drawLogo(int x, int y, int size);

// The title and prompt last passed, for tests and tools.
const std::string& currentTitle();
const std::string& currentStatus();

// Told when one of the three parts has just been drawn, for tools that check
// a screen's layout.
enum class FramePart { TitleBar, NavigationBar, StatusLine };
extern std::function<void(FramePart)> frameDrawn;
