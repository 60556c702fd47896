#include "today/today_menu.h"

#include <algorithm>
#include <vector>

#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

std::span<const TodayTopic* const> entries;
// One area for each entry, made at start-up and never resized, so that the
// record of what the screen shows can point at them.
std::vector<ClickArea> areas;

// Two columns, the first one the longer; each entry takes two rows of its
// column, the upper one free.
constexpr int columns = 2;
int perColumn() { return (static_cast<int>(entries.size()) + columns - 1) / columns; }

void placeEntry(int i) {
    ClickArea& a = areas[static_cast<std::size_t>(i)];
    const int n = perColumn(), column = i / n, k = i % n + 1;
    a.x1 = screenX(1 + 10 * column, 20);
    a.x2 = screenX(9 + 10 * column, 20);
    a.y1 = stackedY(k, n, 2, -1);
    a.y2 = stackedY(k, n, 2, 0);
}

void drawMenu() {
    drawTitleBar("METAR today : Menu");
    const bool allSeen = std::all_of(areas.begin(), areas.end(), [](const ClickArea& a) { return a.state == Grey; });
    drawNavigationBar({.quit = Grey, .previous = allSeen ? Pink : Grey});
    showStatus(allSeen ? "Click PREVIOUS MENU ." : "Click your choice.");
    settextstyle(TriplexFont, HorizDir, 1);
    for (int i = 0; i < static_cast<int>(areas.size()); ++i) {
        placeEntry(i);
        drawByState(areas[static_cast<std::size_t>(i)]);
    }
    textDefaults();
}

}  // namespace

void initTodayMenu(std::span<const TodayTopic* const> topics) {
    entries = topics;
    areas.clear();
    areas.reserve(entries.size());
    for (const TodayTopic* t : entries) areas.push_back(ClickArea{.caption = t->caption, .state = Pink});
    // Its states last for the run, and a stored run keeps them.
    for (ClickArea& a : areas) keepForTheRun(a);
    for (const TodayTopic* t : entries)
        if (t->init) t->init();
}

void runTodayMenu() {
    for (;;) {
        drawMenu();
        int chosen = -1;
        while (chosen < 0) {
            nextClick();
            if (clicked(previousButton)) return;
            for (int i = 0; i < static_cast<int>(areas.size()) && chosen < 0; ++i)
                if (clicked(areas[static_cast<std::size_t>(i)])) chosen = i;
        }
        const TodayTopic& t = *entries[static_cast<std::size_t>(chosen)];
        if (t.run)
            t.run();
        else
            today::runTopic(t.pages());
        ClickArea& a = areas[static_cast<std::size_t>(chosen)];
        if (!t.done || t.done()) a.state = Grey;
    }
}
