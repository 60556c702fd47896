#include "support/tour.h"

void tourOpening(Tour& tour) {
    // The course has run its credits and title pages (shot while held) and
    // waits on the instructions screen.
    Course& c = tour.course();
    tour.shot("instructions");
    tour.namePauses({"instructions-easy", "instructions-part-two"});
    tour.clickAndShot("", "instructions-grey-area");  // the demonstration area
    tour.namePauses({"instructions-understood"});
    tour.clickAndShot("", "instructions-done");
    tour.clickAndShot("NEXT", "foreword");
    tour.namePauses({"metar-title-page"});
    tour.clickAndShot("NEXT", "advisory");
    c.clickCaption("NEXT");
    tour.shot("main-menu");
}

void tourQuit(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("QUIT");
    tour.shot("quit-dialog");
    c.clickCaption("no");
}
