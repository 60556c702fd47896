// The clouds exercise: eleven cloud scenes in which the student clicks, from
// the lowest to the highest, the layers to report; the clicks build the
// answer line of cloud groups that " end " evaluates.
#pragma once

#include <span>

#include "exercises/cloud_scenes.h"
#include "exercises/exercises_menu.h"
#include "ui/click_area.h"

// " end ": evaluates the answer line. Placed on every question.
extern ClickArea cloudsEndArea;
// The expected groups of question n (from 1), joined by single blanks, as HELP
// shows them; Grey exactly when cloudsSolved[n] is true.
extern ClickArea cloudsExpectedAreas[cloudsQuestions + 1];

// Start-up: builds the " end " area, the sky box and the questions (called by
// initExercises).
void initCloudsExercise();
// The layers of question n (from 1), lowest first, as initCloudsExercise laid
// them out for this screen.
std::span<const CloudLayer> cloudsQuestionLayers(int n);
// The introduction with its worked example, then the questions; returns on
// PREVIOUS MENU (BACK TO COURSE when started from the clouds lesson).
void runCloudsExercise();
