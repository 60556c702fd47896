// The short check of the METAR today section: the twelve questions of
// today/check_questions.h as "which of these three reports is today's
// report for this observation?", drawn and answered as the right METAR is;
// a wrong report is explained by the rule it breaks. Its questions count
// toward none of the course's progress.
#pragma once

#include "exercises/exercise.h"
#include "today/today_menu.h"

// Its questions, "today-check-1" to "today-check-12", and its entry in the
// METAR today menu, Grey once every question has been answered right.
extern const Exercise todayCheckExercise;
extern const TodayTopic todayCheckTopic;

// The introduction and, from its NEXT, the questions; returns on PREVIOUS MENU.
void runTodayCheck();
