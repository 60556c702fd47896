/*
 * Drives the pressure lesson through caption clicks and checks the title, status line, area states
 * and single pixels after each step. Each test builds its own Course, enters through openLesson,
 * then reads results from the Course and from shared globals such as qnhArea, previousButton and
 * movingPanel. Clicking QNH takes the lesson from its waiting state to its finished one, so the
 * tests look before that click, just after it, and on a return visit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lessons/pressure.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

constexpr const char* definition = ": mean sea level pressure computed from the altitude-pressure";

// The order matters: each click needs the screen opened by the step before it.
void openLesson(Course& c) {
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("pressure");
}

TEST(Pressure, FirstVisitWaitsForQnhWithPreviousMenuGrey) {
    Course c;
    openLesson(c);
    EXPECT_EQ(c.title(), "Detailed study : Pressure");
    EXPECT_EQ(c.status(), "Click the PINK AREA.");
    EXPECT_EQ(c.area("QNH")->state, Pink);
    EXPECT_EQ(previousButton.state, Grey);
    EXPECT_FALSE(c.textShown(definition));
    EXPECT_EQ(movingPanel.x1, metrics.indent);
    EXPECT_EQ(movingPanel.y1, metrics.titleHeight + 2 * metrics.lineHeight);
    EXPECT_EQ(c.pixel(movingPanel.x1, movingPanel.y1), Yellow);
    // " QNH " sits in its sentence, right after "The ".
    EXPECT_EQ(qnhArea.x1, metrics.margin + textwidth("The "));
    // zoneY(8, 24) acts as the bottom edge of the caption, so the top lies one text height above
    // it.
    EXPECT_EQ(qnhArea.y1, zoneY(8, 24) - textheight(" QNH "));
}

TEST(Pressure, QnhWritesItsDefinitionAndBecomesPlainText) {
    Course c;
    openLesson(c);
    c.clickCaption("QNH");
    EXPECT_EQ(qnhArea.state, Grey);
    EXPECT_TRUE(c.textShown(definition));
    EXPECT_TRUE(c.textShown("      correspondance defined for the ICAO standard atmosphere."));
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
    // Black box, no border: the corners of the box are the background now.
    EXPECT_EQ(c.pixel(qnhArea.x1, qnhArea.y1), Black);
    EXPECT_EQ(c.pixel(qnhArea.x2, qnhArea.y2), Black);
    ASSERT_TRUE(c.hasArea("QNH"));  // still clickable
    bool whiteCaption = false;
    // The |= accepts a match anywhere in the list, so an entry with the same text in another
    // colour does no harm.
    for (const auto& t : c.texts()) whiteCaption |= t.text == " QNH " && t.colour == White;
    EXPECT_TRUE(whiteCaption);

    // A second click writes the same lines over themselves.
    std::vector<std::uint8_t> before = screen.pixels;
    c.clickCaption("QNH");
    EXPECT_EQ(screen.pixels, before);
    EXPECT_EQ(c.title(), "Detailed study : Pressure");
}

TEST(Pressure, LaterVisitShowsQnhGreyAndPreviousMenuPinkWithoutTheDefinition) {
    Course c;
    openLesson(c);
    c.clickCaption("QNH");
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    // Same Course as before, so the earlier QNH click still counts on this visit.
    c.clickCaption("pressure");
    EXPECT_EQ(c.area("QNH")->state, Grey);
    EXPECT_EQ(c.pixel(qnhArea.x1, qnhArea.y1), LightGray);  // drawn by state again
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
    EXPECT_FALSE(c.textShown(definition));
    c.clickCaption("QUIT");
    c.clickCaption("no");
    EXPECT_EQ(c.title(), "Detailed study : Pressure");
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
}

}  // namespace
