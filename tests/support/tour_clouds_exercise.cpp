#include <initializer_list>
#include <string>

#include "support/tour.h"

namespace {

bool allShown(const Course& c, std::initializer_list<const char*> captions) {
    for (const char* caption : captions)
        if (!c.hasArea(caption)) return false;
    return true;
}

}  // namespace

// The clouds exercise from the exercises menu: the worked example, question 1
// selected, refused, wrong (with the retry and both kinds of HELP) and right,
// then the five-layer refusal on question 8.
void tourCloudsExercise(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("EXERCISES");
    tour.namePauses({"clouds-exercise-introduction-text", "clouds-exercise-introduction-example",
                     "clouds-exercise-introduction-scene", "clouds-exercise-introduction-layer-framed",
                     "clouds-exercise-introduction-group-line"});
    tour.clickAndShot("CLOUDS", "clouds-exercise-introduction");
    tour.clickAndShot("NEXT", "clouds-exercise-question-1");

    // On small screens labels can run over each other; only what can be
    // clicked is walked.
    if (allShown(c, {"1 Cu 700 m", "1 Ac 3300 m", "end"})) {
        tour.clickAndShot("1 Cu 700 m", "clouds-exercise-layer-selected");
        tour.namePauses({"clouds-exercise-already-selected"});
        c.clickCaption("1 Cu 700 m");
        tour.clickAndShot("1 Ac 3300 m", "clouds-exercise-two-layers-selected");
        tour.namePauses({"clouds-exercise-wrong-feedback"});
        tour.clickAndShot("end", "clouds-exercise-retry-dialog");
        tour.clickAndShot("yes", "clouds-exercise-retried");
        tour.clickAndShot("HELP", "clouds-exercise-help-rule-1-3-5");
        tour.clickAndShot("BACK", "clouds-exercise-help-rule-seen");

        tour.namePauses({"clouds-exercise-order-refused"});
        c.clickCaption("1 Ac 3300 m");
        tour.clickAndShot("1 Cu 700 m", "clouds-exercise-order-retry-dialog");
        tour.clickAndShot("no", "clouds-exercise-order-kept");
        tour.namePauses({"clouds-exercise-wrong-feedback-again"});
        c.clickCaption("end");
        tour.clickAndShot("no", "clouds-exercise-wrong-answer");
        tour.clickAndShot("HELP", "clouds-exercise-help-expected-groups");

        // Shown afresh, the question can be answered again.
        c.clickCaption("NEXT");
        c.clickCaption("BACK");
        c.clickCaption("1 Cu 700 m");
        tour.namePauses({"clouds-exercise-right-feedback"});
        tour.clickAndShot("end", "clouds-exercise-right-answer");
    }

    for (int n = 2; n <= 8; ++n) c.clickCaption("NEXT");
    tour.shot("clouds-exercise-question-8");
    const char* lowest[] = {"1 St 80 m", "1 Cu 330 m", "2 Sc 1200 m", "4 Ac 2500 m", "4 As 4000 m"};
    if (allShown(c, {lowest[0], lowest[1], lowest[2], lowest[3], lowest[4]})) {
        for (int k = 0; k < 4; ++k) c.clickCaption(lowest[k]);
        tour.namePauses({"clouds-exercise-too-many"});
        tour.clickAndShot(lowest[4], "clouds-exercise-four-selected");
    }
    // Back out through the exercises menu.
    c.clickCaption("PREVIOUS MENU");
    c.clickCaption("PREVIOUS MENU");
}
