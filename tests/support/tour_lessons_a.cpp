#include "support/tour.h"

#include "ui/panel.h"

namespace {
// The " Back " of the second-level pop-up: the first one's lies under it.
void clickNestedBack(Course& c) {
    const ClickArea& b = nestedPopupPanel.backArea;
    c.click((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
}
}  // namespace

void tourLessonsA(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("DETAILED STUDY");

    tour.clickAndShot("loc. indic.", "location-indicator-lesson");
    tour.clickAndShot("ICAO", "location-indicator-icao");
    c.clickCaption("Back");
    tour.clickAndShot("Examples", "location-indicator-examples");
    tour.clickAndShot("Back", "location-indicator-all-seen");
    c.clickCaption("PREVIOUS MENU");

    tour.clickAndShot("time", "observation-time-lesson");
    c.clickCaption("PREVIOUS MENU");

    tour.clickAndShot("wind", "wind-lesson");
    tour.clickAndShot("Maximum speed", "wind-maximum-speed");
    tour.clickAndShot("gusts.", "wind-gust-criterion");
    clickNestedBack(c);
    tour.shot("wind-maximum-speed-gusts-seen");
    c.clickCaption("Back");
    tour.clickAndShot("Wind speed unit indicator", "wind-unit");
    tour.clickAndShot("knot", "wind-knot");
    clickNestedBack(c);
    c.clickCaption("Back");
    tour.clickAndShot("Extreme directions", "wind-extreme-directions");
    c.clickCaption("Back");
    tour.namePauses({"wind-directions-intro"});
    tour.clickAndShot("Direction", "wind-directions");
    tour.clickAndShot("BACK", "wind-lesson-all-seen");
    c.clickCaption("PREVIOUS MENU");

    tour.clickAndShot("temperatures", "temperatures-lesson");
    c.clickCaption("PREVIOUS MENU");

    tour.clickAndShot("pressure", "pressure-lesson");
    tour.clickAndShot("QNH", "pressure-qnh");
    c.clickCaption("PREVIOUS MENU");

    c.clickCaption("PREVIOUS MENU");
}
