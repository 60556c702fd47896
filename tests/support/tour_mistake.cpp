#include "support/tour.h"

void tourMistake(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("EXERCISES");
    tour.clickAndShot("FIND THE MISTAKE !", "find-the-mistake-introduction");
    tour.clickAndShot("NEXT", "find-the-mistake-question-1");
    // On small screens the second line of groups can run over the first.
    if (c.hasArea("24002KT") && c.hasArea("FZFG")) {
        tour.namePauses({"find-the-mistake-wrong-feedback"});
        tour.clickAndShot("24002KT", "find-the-mistake-wrong-answer");
        if (c.hasArea("HELP")) {
            tour.namePauses({"find-the-mistake-help-message"});
            tour.clickAndShot("HELP", "find-the-mistake-help");
        }
        tour.namePauses({"find-the-mistake-right-feedback"});
        tour.clickAndShot("FZFG", "find-the-mistake-right-answer");
    }
    // Back out through the exercises menu.
    c.clickCaption("PREVIOUS MENU");
    c.clickCaption("PREVIOUS MENU");
}
