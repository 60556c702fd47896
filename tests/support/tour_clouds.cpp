#include "support/tour.h"

#include "lessons/clouds.h"
#include "ui/panel.h"

// The clouds lesson, from the detailed-study menu and back. The minimum-sector-
// altitude screen is reached through the CAVOK lesson and is shot there.
void tourClouds(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("clouds");
    // On small screens the menu's areas can overlap, and another lesson opens.
    while (c.title() != "Detailed study : Clouds" && c.title() != "Detailed Study : Menu") c.clickCaption("PREVIOUS MENU");
    if (c.title() != "Detailed study : Clouds") {
        c.clickCaption("PREVIOUS MENU");
        return;
    }
    tour.shot("clouds-remarks");
    tour.clickAndShot("rule 1-3-5", "clouds-rule-1-3-5");
    c.clickCaption("BACK");
    tour.shot("clouds-remarks-rule-seen");

    tour.clickAndShot("NEXT", "clouds-group");
    tour.clickAndShot("Horizontal extension", "clouds-horizontal-extension");
    c.click(popupPanel.backArea);
    tour.clickAndShot("Height", "clouds-height");
    c.click(cloudsFeetArea);
    tour.shot("clouds-feet");
    c.click(nestedPopupPanel.backArea);
    tour.shot("clouds-height-feet-seen");
    c.click(popupPanel.backArea);
    tour.clickAndShot("Type", "clouds-type");
    c.click(popupPanel.backArea);
    tour.clickAndShot("Vertical visibility", "clouds-vertical-visibility");
    c.click(popupPanel.backArea);
    tour.shot("clouds-group-seen");

    tour.clickAndShot("NEXT", "clouds-special-case");
    tour.clickAndShot("NEXT", "clouds-examples");
    c.clickCaption("PREVIOUS MENU");
    c.clickCaption("PREVIOUS MENU");
}
