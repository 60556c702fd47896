/*
 * Sets up the main-menu entries as one column of equal boxes, all Pink at the start; the course's
 * sections later turn them Grey.
 */
#include "course/main_menu_areas.h"

#include "ui/display.h"

ClickArea mainMenuAreas[6];

void initMainMenuAreas() {
    constexpr const char* captions[6] = {"GENERALITIES", "FIRST APPROACH", "SYMBOLIC FORM",
                                         "DETAILED STUDY", "EXAMPLES", "EXERCISES"};
    for (int i = 1; i <= 6; ++i) {
        ClickArea& a = mainMenuAreas[i - 1];
        a.caption = captions[i - 1];
        a.state = Pink;
        a.x1 = screenX(3, 10);
        a.x2 = screenX(7, 10);
        a.y1 = zoneY(2 * i - 1, 13);
        a.y2 = zoneY(2 * i, 13);
    }
}
