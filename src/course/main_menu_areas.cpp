/*
 * Lays out the main menu's click areas from the registry's sections, one area per row, all
 * starting Pink.
 */
#include "course/main_menu_areas.h"

#include "course/registry.h"
#include "ui/display.h"

ClickArea mainMenuAreas[mainMenuEntryCount];

void initMainMenuAreas() {
    const std::span<const Section> sections = courseSections();
    const int n = static_cast<int>(sections.size());
    for (int i = 1; i <= n; ++i) {
        // i runs from 1 for stackedY, so the array and the sections take i - 1.
        ClickArea& a = mainMenuAreas[i - 1];
        a.caption = sections[i - 1].caption;
        a.state = Pink;
        a.x1 = screenX(3, 10);
        a.x2 = screenX(7, 10);
        // Two rows of the zone each, the upper one free.
        a.y1 = stackedY(i, n, 2, -1);
        a.y2 = stackedY(i, n, 2, 0);
        keepForTheRun(a);
    }
}
