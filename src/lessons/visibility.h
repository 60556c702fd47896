// The visibility lesson: the remarks screen, the group screen with a pop-up
// for each part of the group, and the examples screen that leads into the
// visibility exercise.
#pragma once

#include "lessons/exercise_link.h"
#include "ui/click_area.h"

// The four parts of the group on the group screen, and the inline link of the
// two direction pop-ups that opens the compass pop-up.
extern ClickArea minimumVisibilityArea;
extern ClickArea minimumDirectionArea;
extern ClickArea maximumVisibilityArea;
extern ClickArea maximumDirectionArea;
extern ClickArea eightPointsArea;

// The visibility exercise, from the examples screen.
extern ExerciseLink visibilityExerciseLink;

void visibilityLesson();
void initVisibilityLesson();
