/*
 * Shoots the symbolic form and the detailed study menu; the first function belongs before any
 * lesson is opened, the second after all, both starting from the main menu.
 */
#include "support/tour.h"

void tourSymbolicForm(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("SYMBOLIC FORM");
    tour.shot("symbolic-form");
    c.clickCaption("PREVIOUS MENU");
    c.clickCaption("DETAILED STUDY");
    tour.shot("detailed-study-nothing-visited");
    c.clickCaption("PREVIOUS MENU");
}

void tourDetailedStudyDone(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("DETAILED STUDY");
    tour.shot("detailed-study-all-visited");
    c.clickCaption("PREVIOUS MENU");
    tour.shot("main-menu-after-detailed-study");
}
