// FIND THE MISTAKE !: nine METAR reports, one wrong group in each.
#pragma once

// Start-up: builds the reports and their explanations (called by
// initExercises).
void initFindTheMistake();

// The introduction and, from its NEXT, the reports; returns on PREVIOUS MENU.
void runFindTheMistake();
