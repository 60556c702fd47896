// THE RIGHT METAR: fourteen observations, three candidate reports each.
#pragma once

#include <string>
#include <vector>

#include "ui/click_area.h"

// One flag per question, from 1 (slot 0 unused): false at start-up, true once
// the question is answered right.
constexpr int rightMetarQuestions = 14;
extern bool rightMetarSolved[rightMetarQuestions + 1];
// " THE RIGHT METAR " of the exercises menu.
extern ClickArea rightMetarEntry;

// Start-up: the choice table and the cleared flags.
void initRightMetar();

// The introduction and, from its NEXT, the questions; returns on PREVIOUS MENU.
void runRightMetar();

// Which choice (1 to 3) is right in question n.
int rightMetarAnswer(int n);
// Its caption, " 1 " to " 3 ".
std::vector<std::string> rightMetarClicks(int n);
