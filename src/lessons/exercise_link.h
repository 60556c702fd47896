// How a lesson reaches the exercise its EXERCISE button starts. The
// exercises are the layer above the lessons, so each fills in the link of its
// lesson at start-up.
#pragma once

#include "ui/click_area.h"

struct ExerciseLink {
    void (*run)() = nullptr;
    // The exercise's entry of the exercises menu: Grey once the exercise has
    // been started in this run (or all its questions solved), when the lesson
    // suggests leaving rather than the exercise.
    const ClickArea* menuEntry = nullptr;
};
