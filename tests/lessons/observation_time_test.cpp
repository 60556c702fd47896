/*
 * Drives the observation time lesson by simulated clicks from the main menu and checks its single
 * page: title, status line, button states, the framed formula and the way back to the menu.
 * openLesson makes the clicks that lead there; the first test makes them itself because it needs
 * the formula's size before the lesson opens.
 */
#include <gtest/gtest.h>

#include "lessons/observation_time.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

void openLesson(Course& c) {
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("time");
}

TEST(ObservationTime, PreviousMenuIsPinkAtOnceAndTheFormulaFramedTopLeft) {
    Course c;
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    // Copied by value before the lesson opens, so that nothing the lesson does to the entry can
    // change the size compared below.
    const FormulaArea f = symbolicForm[TimeFormula];
    c.clickCaption("time");
    EXPECT_EQ(c.title(), "Detailed study : Observation time");
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(quitButton.state, Grey);
    // Captured one unit deeper than the formula, slid to the top left.
    EXPECT_EQ(movingPanel.x1, metrics.indent);
    EXPECT_EQ(movingPanel.y1, metrics.titleHeight + 2 * metrics.lineHeight);
    EXPECT_EQ(movingPanel.x2 - movingPanel.x1, f.x2 - f.x1);
    EXPECT_EQ(movingPanel.y2 - movingPanel.y1, f.y2 - f.y1 + metrics.unit);
    // Bottom left and top right together touch all four edges of the frame.
    EXPECT_EQ(c.pixel(movingPanel.x1, movingPanel.y2), Yellow);
    EXPECT_EQ(c.pixel(movingPanel.x2, movingPanel.y1), Yellow);
    bool greenZ = false;
    for (const auto& t : c.texts()) greenZ |= t.text == "Z." && t.colour == LightGreen;
    EXPECT_TRUE(greenZ);
}

TEST(ObservationTime, OnlyQuitAndPreviousMenuAnswer) {
    Course c;
    openLesson(c);
    for (const ClickArea* hidden : {&helpButton, &backButton, &nextButton}) {
        c.click(*hidden);
        EXPECT_EQ(c.title(), "Detailed study : Observation time");
    }
    // This click has no check of its own; the title checked after the quit dialog covers it too.
    c.click(metrics.centreX, metrics.centreY);
    c.clickCaption("QUIT");
    c.clickCaption("no");
    EXPECT_EQ(c.title(), "Detailed study : Observation time");
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    // A later visit is the same single page.
    c.clickCaption("time");
    EXPECT_EQ(previousButton.state, Pink);
}

}  // namespace
