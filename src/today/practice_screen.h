// PRACTICE, the last entry of the METAR today section: questions on
// generated weather, coded by today's rules, without end. Its menu offers the
// three kinds of question, each alone or the three in turn; every question
// shows its number, which gives the same question again.
#pragma once

#include <cstdint>

#include "today/today_menu.h"

// PRACTICE in the METAR today menu.
extern const TodayTopic practiceTopic;

namespace today {

// The practice menu until PREVIOUS MENU. It needs nothing set up before it:
// called in a run without initPractice, it starts as initPractice would.
void runPractice();

// Start-up: the menu's entries still to be tried, no answer recorded, and
// the first question's number taken from the time of day.
void initPractice();

// The number the next new question will have, and the way to choose it.
std::uint64_t nextPracticeNumber();
void setNextPracticeNumber(std::uint64_t number);

}  // namespace today
