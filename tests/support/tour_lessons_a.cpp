/*
 * Visits the location, time, wind, temperatures and pressure lessons from the detailed-study menu
 * and ends at the main menu. Lessons are opened by caption, but the areas inside them mostly by
 * position. Each pop-up has to be closed before the next step, a nested one before the one beneath
 * it.
 */
#include "support/tour.h"

#include "lessons/pressure.h"
#include "lessons/wind.h"
#include "symbolic/symbolic_form.h"
#include "ui/panel.h"

namespace {
// Lesson areas and pop-up buttons are clicked through their records: on
// small screens a neighbouring line of text may touch them, and a nested
// pop-up's " Back " lies over the first one's.
void clickAndShot(Tour& tour, const ClickArea& a, const std::string& name) {
    // Clicks the centre of the recorded rectangle whether or not the area is shown. Unlike
    // clickCaption(), it does not throw when the area is absent.
    tour.course().click(a);
    tour.shot(name);
}
}  // namespace

void tourLessonsA(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("DETAILED STUDY");

    tour.clickAndShot("loc. indic.", "location-indicator-lesson");
    clickAndShot(tour, icaoArea, "location-indicator-icao");
    c.click(popupPanel.backArea);
    clickAndShot(tour, examplesArea, "location-indicator-examples");
    clickAndShot(tour, popupPanel.backArea, "location-indicator-all-seen");
    c.clickCaption("PREVIOUS MENU");

    tour.clickAndShot("time", "observation-time-lesson");
    c.clickCaption("PREVIOUS MENU");

    tour.clickAndShot("wind", "wind-lesson");
    clickAndShot(tour, windGustSpeedArea, "wind-maximum-speed");
    clickAndShot(tour, windGustsArea, "wind-gust-criterion");
    // Closes only the nested pop-up, so this picture still has the maximum-speed one open; the
    // next click closes that.
    clickAndShot(tour, nestedPopupPanel.backArea, "wind-maximum-speed-gusts-seen");
    c.click(popupPanel.backArea);
    clickAndShot(tour, windUnitArea, "wind-unit");
    clickAndShot(tour, windKnotArea, "wind-knot");
    c.click(nestedPopupPanel.backArea);
    c.click(popupPanel.backArea);
    clickAndShot(tour, windExtremeDirectionsArea, "wind-extreme-directions");
    c.click(popupPanel.backArea);
    // This click yields two pictures: the introduction held by a pause, then the finished screen,
    // which is left by its BACK caption and not by a pop-up's button.
    tour.namePauses({"wind-directions-intro"});
    clickAndShot(tour, windDirectionArea, "wind-directions");
    tour.clickAndShot("BACK", "wind-lesson-all-seen");
    c.clickCaption("PREVIOUS MENU");

    tour.clickAndShot("temperatures", "temperatures-lesson");
    c.clickCaption("PREVIOUS MENU");

    tour.clickAndShot("pressure", "pressure-lesson");
    clickAndShot(tour, qnhArea, "pressure-qnh");
    c.clickCaption("PREVIOUS MENU");

    // The lesson's own PREVIOUS MENU led to the detailed-study menu; this second one leaves that
    // for the main menu.
    c.clickCaption("PREVIOUS MENU");
}
