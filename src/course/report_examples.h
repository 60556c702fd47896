// The four worked report examples: observation sets 15 to 18 with their
// METAR lines. Reached from the main menu and from the completed
// detailed-study menu (enteredFromCourse set, which gives example 1 a BACK).
#pragma once

// Returns on PREVIOUS MENU, or on BACK from the first example; the caller
// tells the two apart by testing the last click.
void reportExamples();
