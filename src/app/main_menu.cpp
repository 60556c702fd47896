/*
 * Runs the menu that the whole course returns to. Each pass repaints it, waits for a click that
 * picks a section, notes the section as entered and runs it. When the section returns, the next
 * pass repaints, so area states changed meanwhile show.
 */
#include "app/main_menu.h"

#include "course/main_menu_areas.h"
#include "course/registry.h"
#include "course/run_state.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

void drawMainMenu() {
    drawTitleBar("METAR : Main Menu");
    showStatus("Click your choice.");
    settextstyle(TriplexFont, HorizDir, 2);
    // One pink area is enough to keep QUIT grey; it turns pink once none is left.
    bool anyPink = false;
    for (const ClickArea& a : mainMenuAreas) {
        drawByState(a);
        anyPink = anyPink || a.state == Pink;
    }
    settextstyle(DefaultFont, HorizDir, 1);
    drawNavigationBar({.quit = anyPink ? Grey : Pink, .metarToday = true});
}

}  // namespace

void mainMenu() {
    const std::span<const Section> sections = courseSections();
    for (;;) {
        drawMainMenu();
        const Section* chosen = nullptr;
        while (!chosen) {
            nextClick();
            if (clicked(metarTodayButton)) chosen = &metarTodaySection();
            // Area i opens section i, so both lists must keep the same order.
            for (std::size_t i = 0; i < sections.size() && !chosen; ++i)
                if (clicked(mainMenuAreas[i])) chosen = &sections[i];
        }
        sectionEntered(*chosen);
        chosen->run();
    }
}
