// The clouds lesson: remarks, the parts of the cloud group, the merging of
// clouds at one level and examples, with the rule 1-3-5 side screen.
#pragma once

#include "lessons/exercise_link.h"
#include "ui/click_area.h"

// Areas of the lesson, Pink at start-up; Grey once seen, for the whole run.
extern ClickArea cloudsRuleArea;                    // " rule 1-3-5 ", remarks and special-case screens
extern ClickArea cloudsHorizontalExtensionArea;     // group screen
extern ClickArea cloudsHeightArea;                  // group screen
extern ClickArea cloudsFeetArea;                    // "feet", inline in the height and vertical-visibility pop-ups
extern ClickArea cloudsTypeArea;                    // group screen
extern ClickArea cloudsVerticalVisibilityArea;      // group screen

// The clouds exercise, from the examples screen.
extern ExerciseLink cloudsExerciseLink;

void initCloudsLesson();
// From the detailed-study menu; returns on PREVIOUS MENU.
void cloudsLesson();
// "The rule 1-3-5"; returns on BACK. The clouds exercise's HELP shows it too.
void cloudsRuleScreen();
