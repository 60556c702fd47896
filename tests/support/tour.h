// The tour: walks the course headless and writes one PNG per screen, in
// course order, with a contact sheet. Each chapter starts and ends at the
// main menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/scenario.h"

class Tour {
public:
    // onScreen, when given, sees every wait for a click and every screen held
    // by a pause (after it is shot), with where the tour is.
    Tour(const std::string& outDir, int width, int height,
         std::function<void(const std::string& where)> onScreen = {});
    ~Tour();

    Course& course() { return *course_; }
    // Writes the screen as NNN-name.png.
    void shot(const std::string& name);
    // Writes the contact sheet; returns the number of screens written.
    int finish();

    // Names for the screens held by the next pauses (a pause of a second or
    // more is shot by itself); without one, the title names it.
    void namePauses(std::vector<std::string> names);

    // Convenience: click a caption, then shoot.
    void clickAndShot(const std::string& caption, const std::string& name, int n = 1);

private:
    void pauseShot(int ms);
    std::string lastShot() const { return files_.empty() ? "the start" : files_.back(); }
    std::string outDir_;
    std::function<void(const std::string&)> onScreen_;
    int counter_ = 0;
    std::vector<std::string> files_;
    std::vector<std::string> pauseNames_;
    Course* course_ = nullptr;
    std::vector<Course*> owned_;
};

// Every chapter below, in this order.
void tourWholeCourse(Tour& tour);

// Chapters, in course order.
void tourOpening(Tour& tour);       // credits to the main menu
void tourQuit(Tour& tour);          // the quit dialog, left with " no "
void tourDiscovering(Tour& tour);   // generalities, first approach, the matching exercise
void tourSymbolicForm(Tour& tour);  // the full form from the main menu, the untouched menu
void tourDetailedStudyDone(Tour& tour);  // the detailed-study menu with all twelve visited
void tourIntro(Tour& tour);         // report examples, exercises menu, the right METAR
void tourVisibilityExercise(Tour& tour);  // the visibility exercise, from the exercises menu
void tourCloudsExercise(Tour& tour); // the clouds exercise
void tourLessonsB(Tour& tour);      // runway visual range, runway number, wind shear, recent phenomena
void tourLessonsA(Tour& tour);      // location, time, wind, temperatures, pressure lessons
void tourClouds(Tour& tour);        // the clouds lesson
void tourVisibility(Tour& tour);    // visibility and CAVOK lessons, through the detailed-study menu
void tourWeather(Tour& tour);       // the present-weather lesson, every screen and pop-up
void tourMistake(Tour& tour);       // find the mistake
void tourOthers(Tour& tour);        // every lesson and exercise of the registry no chapter above shows
void tourToday(Tour& tour);         // METAR TODAY: its menu, every topic's pages, the check

// The lessons and exercises a chapter shows, as "lesson <id>" and "exercise <id>".
std::vector<std::string> touredIds();

// A name usable in a file name.
std::string slug(const std::string& text);
