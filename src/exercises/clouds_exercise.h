// The clouds exercise: eleven cloud scenes in which the student clicks, from
// the lowest to the highest, the layers to report; the clicks build the
// answer line of cloud groups that " end " evaluates.
#pragma once

#include <span>

#include "exercises/cloud_scenes.h"
#include "exercises/exercise.h"
#include "ui/click_area.h"

// Question n is solved once cloudsSolved[n] (from 1) is true. The exercise's
// entry, " CLOUDS ", turns Grey when the introduction starts; its start-up
// builds the " end " area, the sky box and the questions, and links the
// clouds lesson's EXERCISE button to the exercise.
constexpr int cloudsQuestions = 11;
extern bool cloudsSolved[cloudsQuestions + 1];
extern const Exercise cloudsExercise;

// " end ": evaluates the answer line. Placed on every question.
extern ClickArea cloudsEndArea;
// The expected groups of question n (from 1), joined by single blanks, as HELP
// shows them; Grey exactly when cloudsSolved[n] is true.
extern ClickArea cloudsExpectedAreas[cloudsQuestions + 1];

// The layers of question n (from 1), lowest first, as initCloudsExercise laid
// them out for this screen.
std::span<const CloudLayer> cloudsQuestionLayers(int n);
// The introduction with its worked example, then the questions; returns on
// PREVIOUS MENU (BACK TO COURSE when started from the clouds lesson).
void runCloudsExercise();
