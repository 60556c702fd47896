// FIND THE MISTAKE !: nine METAR reports, one wrong group in each.
#pragma once

#include <string>
#include <vector>

#include "ui/click_area.h"

// One flag per question, from 1 (slot 0 unused): false at start-up, true once
// the question is answered right.
constexpr int mistakeQuestions = 9;
extern bool mistakeSolved[mistakeQuestions + 1];
// " FIND THE MISTAKE !" of the exercises menu.
extern ClickArea findTheMistakeEntry;

// Start-up: builds the reports and their explanations and clears the flags.
void initFindTheMistake();

// The introduction and, from its NEXT, the reports; returns on PREVIOUS MENU.
void runFindTheMistake();

// The wrong group of report n, the one HELP points at.
std::vector<std::string> findTheMistakeAnswer(int n);
