// THE RIGHT METAR: fourteen observations, three candidate reports each.
#pragma once

#include "exercises/exercise.h"

// Question n is solved once rightMetarSolved[n] (from 1) is true; the
// exercise's start-up builds the choice table.
constexpr int rightMetarQuestions = 14;
extern bool rightMetarSolved[rightMetarQuestions + 1];
extern const Exercise rightMetarExercise;

// The introduction and, from its NEXT, the questions; returns on PREVIOUS MENU.
void runRightMetar();

// Which choice (1 to 3) is right in question n.
int rightMetarAnswer(int n);
