#include "app/course.h"

#include "app/main_menu.h"
#include "app/opening_screens.h"
#include "app/title_screens.h"
#include "course/detailed_study.h"
#include "course/discovering.h"
#include "course/main_menu_areas.h"
#include "exercises/exercises_menu.h"
#include "exercises/observation_sets.h"
#include "lessons/cavok.h"
#include "lessons/clouds.h"
#include "lessons/location_indicator.h"
#include "lessons/minimum_sector_altitude.h"
#include "lessons/present_weather.h"
#include "lessons/present_weather_table.h"
#include "lessons/pressure.h"
#include "lessons/rvr.h"
#include "lessons/visibility.h"
#include "lessons/wind.h"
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
    // The data of the lessons and exercises, in this fixed order.
    initMinimumSectorAltitude();
    initCavokLesson();
    initObservationSets();
    initCloudsLesson();
    initExercises();
    initVisibilityLesson();
    initPressureLesson();
    initWindLesson();
    initPresentWeatherLesson();
    initLocationIndicatorLesson();
    initRvrLesson();
    // Last the course introduction: its positions depend on the symbolic form.
    initMainMenuAreas();
    initDiscovering();
    initDetailedStudy();
}

void runCourse() {
    initCourse();
    setbkcolor(Black);
    cleardevice();
    creditsScreen();
    titlePage();
    instructionsScreen();
    forewordScreen();
    metarTitlePage();
    mainMenu();
}
