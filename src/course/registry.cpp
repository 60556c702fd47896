/*
 * Holds the fixed tables of sections, lessons, exercises and METAR today entries, and hands them
 * out as spans over static storage, so the spans stay valid for the whole run. Row order carries
 * meaning: a section's index is also its index in mainMenuAreas, and questions are listed in the
 * order of their exercises. The METAR today exercises have a table of their own, so
 * courseProgress, which reads courseExercises, does not count them.
 */
#include "course/registry.h"

#include <algorithm>
#include <iterator>

#include "course/detailed_study.h"
#include "course/generalities.h"
#include "course/main_menu_areas.h"
#include "course/report_examples.h"
#include "exercises/answers.h"
#include "exercises/clouds_exercise.h"
#include "exercises/exercises_menu.h"
#include "exercises/find_the_mistake.h"
#include "exercises/right_metar.h"
#include "exercises/visibility_exercise.h"
#include "lessons/cavok.h"
#include "lessons/clouds.h"
#include "lessons/location_indicator.h"
#include "lessons/observation_time.h"
#include "lessons/present_weather.h"
#include "lessons/pressure.h"
#include "lessons/recent_phenomena.h"
#include "lessons/rvr.h"
#include "lessons/temperatures.h"
#include "lessons/visibility.h"
#include "lessons/wind.h"
#include "lessons/wind_shear.h"
#include "today/check_screen.h"
#include "today/practice_screen.h"
#include "today/topics.h"
#include "ui/display.h"

namespace {

// The full symbolic form, with the detailed-study menu in its full-form mode.
void symbolicFormSection() {
    withFlag(fullFormFromMainMenu, detailedStudyMenu);
    // Set once the menu returns, whatever the student did there, unlike the exercises section.
    mainMenuAreas[SymbolicFormEntry].state = Grey;
}

// The entry turns Grey only when the exercises menu returns true. On false it keeps its state, so
// an entry already Grey stays Grey.
void exercisesSection() {
    if (runExercisesMenu()) mainMenuAreas[ExercisesEntry].state = Grey;
}

// In the order of the main menu's entries.
constexpr Section sections[] = {
    {"generalities", "GENERALITIES", generalitiesScreen},
    {"first-approach", "FIRST APPROACH", firstApproachScreen},
    {"symbolic-form", "SYMBOLIC FORM", symbolicFormSection},
    {"detailed-study", "DETAILED STUDY", detailedStudyMenu},
    {"examples", "EXAMPLES", reportExamples},
    {"exercises", "EXERCISES", exercisesSection},
};
// With more rows than entries, initMainMenuAreas would write past the end of mainMenuAreas. Only
// the counts are compared: two rows swapped still compile, and symbolicFormSection would then grey
// another section's entry.
static_assert(std::size(sections) == mainMenuEntryCount, "one section for each entry of the main menu");

// In the order of the groups they teach, which is the walk's order through
// the detailed-study menu.
constexpr Lesson lessons[] = {
    {"location-indicator", " loc. indic. ", locationIndicatorLesson, initLocationIndicatorLesson, LocationGroup,
     MenuEdge::MiddleLessTwoThirds, LocationFormula, 11, 13},
    {"observation-time", " time ", observationTimeLesson, nullptr, TimeGroup, MenuEdge::MiddleLessThird, TimeFormula,
     11, 13},
    {"wind", " wind ", windLesson, initWindLesson, WindGroup, MenuEdge::MiddleLessHalf, WindFormula, 11, 13},
    {"visibility", " visibility ", visibilityLesson, initVisibilityLesson, VisibilityGroup, MenuEdge::MiddleLessHalf,
     VisibilityFormula, 25, 27},
    {"runway-visual-range", " runway visual range ", rvrLesson, initRvrLesson, RvrGroup, MenuEdge::MiddleLessHalf,
     VariableRvrFormula, 30, 32},
    {"present-weather", " phenomena ", presentWeatherLesson, initPresentWeatherLesson, PhenomenaGroup,
     MenuEdge::MiddleLessTwoThirds, PresentWeatherFormula, 17, 19},
    {"clouds", " clouds ", cloudsLesson, initCloudsLesson, CloudsGroup, MenuEdge::MiddleLessHalf, CloudsFormula, 30,
     32},
    {"cavok", " cavok ", cavokLesson, initCavokLesson, CavokGroup, MenuEdge::RightPlusUnit, CavokFormula, 32, 34},
    {"temperatures", " temperatures ", temperaturesLesson, nullptr, TemperaturesGroup, MenuEdge::MiddleLessHalf,
     TemperaturesFormula, 41, 43},
    {"pressure", " pressure ", pressureLesson, initPressureLesson, PressureGroup, MenuEdge::MiddleLessHalf,
     PressureFormula, 49, 51},
    {"wind-shear", " wind shear ", windShearLesson, nullptr, WindShearGroup, MenuEdge::Left, TakeOffWindShearFormula,
     36, 38},
    {"recent-weather", " recent phenomena ", recentPhenomenaLesson, nullptr, RecentWeatherGroup,
     MenuEdge::RightPlusUnit, RecentWeatherFormula, 45, 47},
};

// In the order of the exercises menu's entries; each exercise's row stands
// beside the exercise.
constexpr const Exercise* exercises[] = {&visibilityExercise, &cloudsExercise, &rightMetarExercise,
                                         &findTheMistakeExercise};

// Kept out of sections, so it takes no slot in mainMenuAreas and has no part in everySectionSeen.
constexpr Section metarToday = {"metar-today", "METAR TODAY", runTodayMenu};

// The METAR today menu's entries, in menu order: the topics, the check, then
// practice. Each entry's row stands beside what it opens.
constexpr const TodayTopic* todayEntries[] = {
    &today::observationTimeTopic, &today::windTopic,       &today::visibilityTopic,    &today::rvrTopic,
    &today::presentWeatherTopic,  &today::cloudsTopic,     &today::cavokTopic,         &today::recentWeatherTopic,
    &today::windShearTopic,       &today::newGroupsTopic,  &today::unchangedTopic,     &today::trendTopic,
    &todayCheckTopic,      &practiceTopic,
};

// The exercises of the METAR today section, whose questions the records list
// apart from the course's.
constexpr const Exercise* todayExerciseRows[] = {&todayCheckExercise};


// Flattens the exercises into one list, with n starting again from 1 for each: exercises of 2 and
// 3 questions give 1, 2, 1, 2, 3. An element points at its exercise rather than copying it, so
// solved() reads the flags as they stand when asked. courseState stores one character per question
// by position in this order.
std::vector<CourseQuestion> questionsOf(std::span<const Exercise* const> rows) {
    std::vector<CourseQuestion> all;
    for (const Exercise* e : rows)
        for (int n = 1; n <= e->questions(); ++n) all.push_back({e, n});
    return all;
}

}  // namespace

std::span<const Section> courseSections() { return sections; }
std::span<const Lesson> courseLessons() { return lessons; }
std::span<const Exercise* const> courseExercises() { return exercises; }

const Section& metarTodaySection() { return metarToday; }
std::span<const TodayTopic* const> todayTopics() { return todayEntries; }
std::span<const Exercise* const> todayExercises() { return todayExerciseRows; }

std::vector<CourseQuestion> todayQuestions() { return questionsOf(todayExerciseRows); }

const TodayTopic* findTodayTopic(std::string_view id) {
    const auto it = std::find_if(std::begin(todayEntries), std::end(todayEntries),
                                 [id](const TodayTopic* t) { return id == t->id; });
    return it == std::end(todayEntries) ? nullptr : *it;
}

// Goes through questionId, as the clouds exercise does when it calls helpShown, so that
// courseState finds the help marks under the same text.
std::string CourseQuestion::id() const { return questionId(*exercise, n); }

std::vector<CourseQuestion> courseQuestions() { return questionsOf(exercises); }

const Lesson* findLesson(std::string_view id) {
    const auto it = std::find_if(std::begin(lessons), std::end(lessons), [id](const Lesson& l) { return id == l.id; });
    // This table holds the lessons themselves, so the iterator already points at the row; the
    // tables of pointers need a dereference.
    return it == std::end(lessons) ? nullptr : it;
}

// Searches the course's exercises only: an id found just among the METAR today exercises gives
// nullptr.
const Exercise* findExercise(std::string_view id) {
    const auto it = std::find_if(std::begin(exercises), std::end(exercises), [id](const Exercise* e) { return id == e->id; });
    return it == std::end(exercises) ? nullptr : *it;
}

// Has to run before a stored state is put back: an exercise's start-up clears its solved flags, as
// initCloudsExercise does, and would wipe what restoreCourseState wrote.
void initLessonsAndExercises() {
    for (const Lesson& l : lessons)
        if (l.init) l.init();
    initExercises(exercises);
    for (const Exercise* e : todayExerciseRows) e->init();
    initTodayMenu(todayEntries);
}
