#include "app/course.h"

#include "app/main_menu.h"
#include "app/opening_screens.h"
#include "app/title_screens.h"
#include "course/detailed_study.h"
#include "course/discovering.h"
#include "course/main_menu_areas.h"
#include "course/registry.h"
#include "course/run_state.h"
#include "exercises/observation_sets.h"
#include "lessons/minimum_sector_altitude.h"
#include "lessons/present_weather_table.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

void initCourse() {
    // The name table uses no screen value, so it comes before the display.
    buildPresentWeatherTable();
    startDisplay();
    initNavigationButtons();
    initSymbolicForm();
    // The data of the screens that lessons open and of the exercises'
    // observations, then every lesson and exercise of the registry.
    initMinimumSectorAltitude();
    initObservationSets();
    initLessonsAndExercises();
    forgetLastSection();
    // Last the course introduction: its positions depend on the symbolic form.
    initMainMenuAreas();
    initDiscovering();
    initDetailedStudy();
}

void runCourse() { runCourse(""); }

void runCourse(const std::string& resumedState) {
    initCourse();
    if (!resumedState.empty()) restoreCourseState(resumedState);
    setbkcolor(Black);
    cleardevice();
    creditsScreen();
    titlePage();
    instructionsScreen();
    forewordScreen();
    metarTitlePage();
    mainMenu();
}
