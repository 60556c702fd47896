// The whole course as a scripted student goes through it: from program start
// along NEXT through generalities, first approach, the matching exercise, the
// full symbolic form with every lesson (the visibility and clouds lessons
// lead into their exercises), the report examples and the exercises menu,
// opening every pink area and pop-up and solving all 39 questions, back to a
// completed main menu, then the METAR today section the course adds, and
// out through QUIT. Areas are found in the record
// of what the screen shows, so the walk follows the layout on any screen
// size. Written once, for the scenario test, the tour and the benchmarks.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scenario.h"

struct WalkLog {
    // Just before each input the walk gives, and at every wait the course
    // reaches (the first one included), with the title then shown.
    std::function<void()> beforeInput;
    std::function<void(const std::string& title)> onWait;
    // Every click the walk gives: at (x, y), or where the course has put the
    // pointer when here is true (the student does not move the mouse).
    std::function<void(int x, int y, bool here)> onClick;

    // Areas the walk needed whose rectangle was not wholly on the screen or
    // whose click point lay outside the pointer's reach. The walk clicks them
    // anyway where it can, as a student would try to.
    std::vector<std::string> offScreen;
    // Layout remarks, each once: areas overlapping other areas, areas drawn
    // over by later drawing (clicked through their records), exercises not
    // built yet.
    std::vector<std::string> notes;

    int waits = 0;

    // The clouds-exercise labels are clicked by caption alone, only where the
    // screen shows them, as a student would find them; otherwise a label
    // drawn over is clicked through its record.
    bool labelsByCaption = false;
};

// The walk cannot go on: an area it needs is missing, or a screen other
// than the expected one is shown.
struct WalkError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// From a course just started (waiting on its instructions screen) to the
// main menu with every section done, where the course waits.
void walkToCompletedMainMenu(Course& c, WalkLog* log = nullptr);
// From the main menu: METAR TODAY, every entry of its menu (each topic's
// pages, every question of the check), back to the main menu.
void walkMetarToday(Course& c, WalkLog* log = nullptr);
// From the main menu: QUIT and " yes ". The course has ended afterwards.
void quitFromMainMenu(Course& c, WalkLog* log = nullptr);
// The three, in this order.
void walkWholeCourse(Course& c, WalkLog* log = nullptr);

// The lessons and exercises the walk has a script of its own for, as
// "lesson <id>" and "exercise <id>"; every other row of the registry is
// explored.
std::vector<std::string> scriptedIds();
