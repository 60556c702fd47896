// The METAR today section's menu, "METAR today : Menu": one area for each
// entry the course's registry lists (the topics, the short check, practice),
// Pink until seen and Grey after, laid out from their number. Its states are
// its own and count toward none of the course's progress.
#pragma once

#include <span>
#include <vector>

#include "today/topic_page.h"

// An entry of the menu. Each stands beside what it opens: a topic's row in
// its file (today/topic_*.cpp), the check's in today/check_screen.cpp.
struct TodayTopic {
    const char* id;       // stable, for records and the walk: "today-wind"
    const char* caption;  // its area in the menu
    // A topic: its pages, which the menu shows with runTopic.
    std::vector<today::TopicPage> (*pages)() = nullptr;
    // Anything else: its screen, which returns on PREVIOUS MENU.
    void (*run)() = nullptr;
    // Whether its area is Grey; nullptr: once it has been opened.
    bool (*done)() = nullptr;
    // Start-up of what it opens; nullptr when it needs none.
    void (*init)() = nullptr;
};

// Start-up: the menu's entries, in menu order; they must outlive the run.
// Every area turns Pink, and each entry's own start-up runs.
void initTodayMenu(std::span<const TodayTopic* const> topics);

// Shows the menu until PREVIOUS MENU is clicked.
void runTodayMenu();
