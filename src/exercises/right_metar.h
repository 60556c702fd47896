// THE RIGHT METAR: fourteen observations, three candidate reports each.
#pragma once

// Start-up: the choice table (called by initExercises).
void initRightMetar();

// The introduction and, from its NEXT, the questions; returns on PREVIOUS MENU.
void runRightMetar();

// Which choice (1 to 3) is right in question n.
int rightMetarAnswer(int n);
