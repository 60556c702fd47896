/*
 * Visits the runway visual range, wind shear and recent phenomena lessons from the detailed-study
 * menu, and ends at the main menu. Pages are shot again after BACK to record how they look once
 * their topics have been seen.
 */
#include "support/tour.h"

void tourLessonsB(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("DETAILED STUDY");

    tour.clickAndShot("runway visual range", "rvr-lesson");
    tour.clickAndShot("NEXT", "rvr-group");
    tour.clickAndShot("RVR", "rvr-types");
    // The message shows only during a pause, so it is shot under this name before clickAndShot()
    // takes its own picture.
    tour.namePauses({"rvr-constant-message"});
    tour.clickAndShot("constant RVR", "rvr-types-constant-seen");
    tour.clickAndShot("variable RVR", "rvr-variable-panel");
    // Captions are matched with their case: "Back" closes the panel, while "BACK" below leaves the
    // screen.
    tour.clickAndShot("Back", "rvr-types-done");
    c.clickCaption("BACK");
    tour.clickAndShot("RVR tendancy", "rvr-tendency");
    c.clickCaption("BACK");
    tour.clickAndShot("Runway number", "runway-number");
    tour.clickAndShot("BACK", "rvr-group-done");
    tour.clickAndShot("BACK", "rvr-lesson-again");
    c.clickCaption("PREVIOUS MENU");

    tour.clickAndShot("wind shear", "wind-shear-lesson");
    tour.clickAndShot("NEXT", "wind-shear-forms");
    tour.clickAndShot("BACK", "wind-shear-lesson-again");
    // The second page has its picture already, so this pass takes none and leaves the lesson from
    // there.
    c.clickCaption("NEXT");
    c.clickCaption("PREVIOUS MENU");

    tour.clickAndShot("recent phenomena", "recent-phenomena");
    tour.clickAndShot("NEXT", "recent-phenomena-remarks");
    tour.clickAndShot("BACK", "recent-phenomena-again");
    c.clickCaption("PREVIOUS MENU");
    tour.shot("detailed-study-after-lessons-b");
    c.clickCaption("PREVIOUS MENU");
}
