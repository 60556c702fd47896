#include "support/tour.h"
#include "ui/panel.h"

namespace {

// The minimum-sector-altitude screen, opened from the CAVOK screen, with its
// two pop-ups; back on the CAVOK screen afterwards.
void tourMinimumSectorAltitude(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("minimum sector altitude");
    if (c.title() != "Minimum sector altitude") return;  // not built yet: CAVOK is back
    tour.shot("minimum-sector-altitude");
    tour.clickAndShot("sector", "minimum-sector-altitude-sector");
    c.clickCaption("Back");
    tour.clickAndShot("Example", "minimum-sector-altitude-example");
    c.clickCaption("Back");
    tour.shot("minimum-sector-altitude-done");
    c.clickCaption("BACK");
}

}  // namespace

void tourVisibility(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("DETAILED STUDY");
    tour.clickAndShot("visibility", "visibility-remarks");

    // CAVOK from the lesson: left with BACK.
    tour.clickAndShot("CAVOK", "cavok-from-lesson");
    tour.clickAndShot("Remark", "cavok-remark");
    c.clickCaption("Back");
    tourMinimumSectorAltitude(tour);
    tour.shot("cavok-from-lesson-after");
    tour.clickAndShot("BACK", "visibility-remarks-after-cavok");

    tour.clickAndShot("NEXT", "visibility-group");
    tour.clickAndShot("minimum visibility", "visibility-minimum-popup");
    c.clickCaption("Back");
    tour.clickAndShot("direction", "visibility-minimum-direction-popup");
    tour.clickAndShot("eight points of the compass", "visibility-compass-popup");
    c.click(nestedPopupPanel.backArea);  // the compass's, over the other's
    tour.shot("visibility-minimum-direction-after-compass");
    c.clickCaption("Back");
    tour.clickAndShot("maximum visibility", "visibility-maximum-popup");
    c.clickCaption("Back");
    tour.clickAndShot("direction", "visibility-maximum-direction-popup", 2);
    c.clickCaption("Back");
    tour.shot("visibility-group-done");

    tour.clickAndShot("NEXT", "visibility-examples");
    // The exercise's worked example runs through its pauses first.
    tour.namePauses({"visibility-exercise-example-1", "visibility-exercise-example-2", "visibility-exercise-example-3",
                     "visibility-exercise-example-4", "visibility-exercise-example-5", "visibility-exercise-example-6"});
    c.clickCaption("EXERCISE");
    tour.namePauses({});
    if (c.title() != "Visibility : examples") {
        tour.shot("visibility-exercise-from-lesson");
        c.clickCaption("BACK TO COURSE");
        tour.shot("visibility-examples-after-exercise");
    }
    c.clickCaption("PREVIOUS MENU");

    // CAVOK from the menu: left with PREVIOUS MENU.
    tour.clickAndShot("cavok", "cavok-from-menu");
    c.clickCaption("PREVIOUS MENU");
    c.clickCaption("PREVIOUS MENU");
}
