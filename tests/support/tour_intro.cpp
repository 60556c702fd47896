/*
 * Shoots the four report examples, the exercises menu and question 1 of the right-METAR exercise,
 * then returns to the main menu. The question is answered wrongly first, so that the feedback and
 * HELP can be shot before the right answer.
 */
#include <string>

#include "exercises/right_metar.h"
#include "support/tour.h"

void tourIntro(Tour& tour) {
    Course& c = tour.course();
    tour.clickAndShot("EXAMPLES", "report-example-1");
    for (int k = 2; k <= 4; ++k) tour.clickAndShot("NEXT", "report-example-" + std::to_string(k));
    tour.clickAndShot("NEXT", "exercises-menu");
    tour.clickAndShot("THE RIGHT METAR", "right-metar-introduction");
    tour.clickAndShot("NEXT", "right-metar-question-1");
    const int right = rightMetarAnswer(1);
    // Picks a different choice from 1 to 3: 1 gives 2, 2 gives 3 and 3 gives 1.
    const std::string wrong = std::to_string(right % 3 + 1);
    // On small screens the choices' texts can run over their numbers.
    if (c.hasArea(wrong) && c.hasArea(std::to_string(right))) {
        // Set before the click, since the feedback is shot while that click is still running.
        tour.namePauses({"right-metar-wrong-feedback"});
        tour.clickAndShot(wrong, "right-metar-wrong-answer");
        tour.namePauses({"right-metar-help-message"});
        tour.clickAndShot("HELP", "right-metar-help");
        tour.namePauses({"right-metar-right-feedback"});
        tour.clickAndShot(std::to_string(right), "right-metar-right-answer");
    }
    // Back out through the exercises menu and the examples.
    c.clickCaption("PREVIOUS MENU");
    c.clickCaption("PREVIOUS MENU");
}
