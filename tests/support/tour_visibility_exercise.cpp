#include "support/tour.h"

void tourVisibilityExercise(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("EXERCISES");
    // The introduction builds its worked example step by step.
    tour.namePauses({"visibility-exercise-example-minimum", "visibility-exercise-example-arrows",
                     "visibility-exercise-example-choices", "visibility-exercise-example-right-choice",
                     "visibility-exercise-example-choices-again", "visibility-exercise-example-correct-way"});
    tour.clickAndShot("VISIBILITY", "visibility-exercise-introduction");
    tour.clickAndShot("NEXT", "visibility-exercise-question-1");
    // On small screens the answers can run over each other.
    if (c.hasArea("1000") && c.hasArea("1000NE")) {
        tour.namePauses({"visibility-exercise-wrong-feedback"});
        tour.clickAndShot("1000", "visibility-exercise-wrong-answer");
        if (c.hasArea("HELP")) {
            tour.namePauses({"visibility-exercise-help-message"});
            tour.clickAndShot("HELP", "visibility-exercise-help");
        }
        tour.namePauses({"visibility-exercise-right-feedback"});
        tour.clickAndShot("1000NE", "visibility-exercise-right-answer");
    }
    // Back out through the exercises menu.
    c.clickCaption("PREVIOUS MENU");
    c.clickCaption("PREVIOUS MENU");
}
