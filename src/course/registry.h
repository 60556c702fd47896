// The course's registry: its sections, lessons and exercises, one row each.
// The main menu, the detailed-study menu, the exercises menu, progress and
// the learning platform's score, the whole-course walk, the tour and the
// tests all read these rows, so that adding a lesson or an exercise is a row
// here and the screen's own file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/exercise.h"
#include "symbolic/symbolic_form.h"
#include "today/today_menu.h"

// An entry of the main menu.
struct Section {
    const char* id;       // stable, for records
    const char* caption;  // its area on the main menu
    void (*run)();        // returns to the main menu
};

// How a lesson's area in the detailed-study menu finds its left edge from the
// formula it sits under.
enum class MenuEdge { MiddleLessTwoThirds, MiddleLessThird, MiddleLessHalf, RightPlusUnit, Left };

// A lesson of the detailed-study menu: it teaches a group of the symbolic
// form, whose formulas its area reveals.
struct Lesson {
    const char* id;       // stable, for records and the walk
    const char* caption;  // its area in the detailed-study menu
    void (*run)();        // returns on PREVIOUS MENU
    void (*init)();       // sets up its own areas; nullptr when it has none
    Group group;          // what it teaches
    // Its area: left edge from edgeFormula, top and bottom on rows row1 and
    // row2 of 55, clear of the other areas.
    MenuEdge edge;
    Formula edgeFormula;
    int row1, row2;
};

std::span<const Section> courseSections();
// What the course adds to the original: METAR TODAY on the main menu's
// navigation bar, its menu's entries, and the questions of its check, which
// count toward none of the course's progress.
const Section& metarTodaySection();
std::span<const TodayTopic* const> todayTopics();
std::span<const Exercise* const> todayExercises();
const TodayTopic* findTodayTopic(std::string_view id);
std::span<const Lesson> courseLessons();
std::span<const Exercise* const> courseExercises();

// One question of an exercise, from 1.
struct CourseQuestion {
    const Exercise* exercise;
    int n;
    std::string id() const;  // "<exercise id>-<n>", e.g. "visibility-2"
    bool solved() const { return exercise->solved[n - 1]; }
};

// Every question of every exercise, in menu order.
std::vector<CourseQuestion> courseQuestions();
// The questions of the METAR today section, apart from the course's.
std::vector<CourseQuestion> todayQuestions();

// The row with this id, nullptr when there is none.
const Lesson* findLesson(std::string_view id);
const Exercise* findExercise(std::string_view id);

// Start-up of every lesson's areas and of the exercises, in registry order,
// then of the METAR today section.
void initLessonsAndExercises();
