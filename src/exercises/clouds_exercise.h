// The clouds exercise: eleven cloud scenes in which the student clicks, from
// the lowest to the highest, the layers to report; the clicks build the
// answer line of cloud groups that " end " evaluates.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "exercises/cloud_scenes.h"
#include "ui/click_area.h"

// One flag per question, from 1 (slot 0 unused): false at start-up, true once
// the question is answered right.
constexpr int cloudsQuestions = 11;
extern bool cloudsSolved[cloudsQuestions + 1];
// " CLOUDS " of the exercises menu, Grey from the introduction on.
extern ClickArea cloudsExerciseEntry;

// " end ": evaluates the answer line. Placed on every question.
extern ClickArea cloudsEndArea;
// The expected groups of question n (from 1), joined by single blanks, as HELP
// shows them; Grey exactly when cloudsSolved[n] is true.
extern ClickArea cloudsExpectedAreas[cloudsQuestions + 1];

// Start-up: clears the flags, builds the " end " area, the sky box and the
// questions, and links the clouds lesson's EXERCISE button to the exercise.
void initCloudsExercise();
// The layers of question n (from 1), lowest first, as initCloudsExercise laid
// them out for this screen.
std::span<const CloudLayer> cloudsQuestionLayers(int n);
// The introduction with its worked example, then the questions; returns on
// PREVIOUS MENU (BACK TO COURSE when started from the clouds lesson).
void runCloudsExercise();

// The labels of the layers that make question n's expected groups, lowest
// first, then " end ".
std::vector<std::string> cloudsAnswer(int n);
