#include "app/course.h"

#include "app/main_menu.h"
#include "app/opening_screens.h"
#include "app/title_screens.h"
#include "course/main_menu_areas.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

void initCourse() {
    startDisplay();
    initNavigationButtons();
    // Data of the lessons and exercises, in their fixed order; the course
    // introduction comes last, its positions depend on the symbolic form.
    initMainMenuAreas();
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
