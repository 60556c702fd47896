/*
 * Clicks through the main menu on the headless course to check where its boxes stand, which clicks
 * count and how the areas change colour. Each test makes its own Course and goes to the menu
 * first. The states are read from the shared mainMenuAreas and buttons, and one test also writes
 * them, in place of visiting every section.
 */
#include <gtest/gtest.h>

#include "course/main_menu_areas.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "ui/frame.h"

TEST(MainMenu, SixBoxesInOneCentredColumn) {
    Course c;
    c.toMainMenu();
    // The step is 63 rows, but 62 from the second box to the third, so no single pitch gives these
    // values.
    int tops[] = {63, 126, 188, 251, 314, 377};
    int bottoms[] = {94, 157, 220, 283, 345, 408};
    for (int i = 0; i < 6; ++i) {
        const ClickArea& a = mainMenuAreas[i];
        EXPECT_EQ(a.x1, 192);
        EXPECT_EQ(a.x2, 448);
        EXPECT_EQ(a.y1, tops[i]) << a.caption;
        EXPECT_EQ(a.y2, bottoms[i]) << a.caption;
        EXPECT_EQ(a.state, Pink);
    }
    EXPECT_EQ(quitButton.state, Grey);
    for (ClickArea* b : {&helpButton, &previousButton, &backButton, &nextButton}) EXPECT_EQ(b->state, Hidden);
}

TEST(MainMenu, ClicksBetweenAreasOrOnOutlinesDoNothing) {
    Course c;
    c.toMainMenu();
    int waits = c.waits();
    platform::putpixel(5, 100, platform::Red);  // a redraw would clear it
    c.click(300, 110);                          // between boxes 1 and 2
    c.click(192, 80);                           // on an outline
    // Row 94 is the first box's bottom edge, as column 192 is its left.
    c.click(300, 94);
    // A click that hits nothing still ends one wait.
    EXPECT_EQ(c.waits(), waits + 3);
    EXPECT_EQ(platform::getpixel(5, 100), platform::Red);
    EXPECT_EQ(c.title(), "METAR : Main Menu");
}

TEST(MainMenu, QuitIsPinkOnceAllSixAreGreyAndWorksEitherWay) {
    Course c;
    c.toMainMenu();
    // Leaves one of the six Pink, so QUIT must still be Grey after the first return.
    for (int i = 0; i < 5; ++i) mainMenuAreas[i].state = Grey;
    c.clickCaption("EXAMPLES");  // the menu redraws when the section returns
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(quitButton.state, Grey);
    mainMenuAreas[ExercisesEntry].state = Grey;
    c.clickCaption("EXAMPLES");
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(quitButton.state, Pink);
    c.clickCaption("QUIT");
    c.clickCaption("yes");
    EXPECT_EQ(c.exitCode(), 0);
}

TEST(MainMenu, SymbolicFormTurnsGreyAfterItsFirstUse) {
    Course c;
    c.toMainMenu();
    c.clickCaption("SYMBOLIC FORM");
    EXPECT_EQ(c.title(), "METAR : Symbolic Form");
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR : Main Menu");
    EXPECT_EQ(mainMenuAreas[SymbolicFormEntry].state, Grey);
    EXPECT_EQ(c.area("SYMBOLIC FORM")->state, Grey);
}
