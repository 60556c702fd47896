/*
 * Walks the chain of introductory screens, Generalities, two First approach screens and the
 * discovering exercise, entering from either of two main-menu entries. Each NEXT opens the
 * following screen from inside the current one, so BACK returns one level and PREVIOUS MENU
 * unwinds them all. The tests describe a place in the chain by its entry and the number of NEXT
 * clicks, then check title, buttons and the main-menu states. A global flag tells the first
 * approach whether it was called from Generalities, which decides if BACK is offered there.
 */
#include <gtest/gtest.h>

#include <string>

#include "course/main_menu_areas.h"
#include "support/scenario.h"
#include "ui/display.h"
#include "ui/frame.h"

namespace {

const std::string generalities = "METAR : Generalities";
// The blanks at both ends are the only difference from the next title. Titles are compared
// exactly, so they tell the two First approach screens apart.
const std::string firstApproach = " METAR : First approach ";
const std::string firstApproach2 = "METAR : First approach";
const std::string discovering = "METAR : Discovering the symbolic form";
const std::string mainMenu = "METAR : Main Menu";

// Enters the chain from a main-menu entry and goes `nexts` screens on.
void enterChain(Course& c, const std::string& entry, int nexts) {
    // The same screen can be reached at two depths: GENERALITIES with 2 and FIRST APPROACH with 1
    // both end on the second First approach screen.
    c.toMainMenu();
    c.clickCaption(entry);
    for (int i = 0; i < nexts; ++i) c.clickCaption("NEXT");
}

struct Depth {
    const char* entry;
    int nexts;
    // Refers to the title strings above, which must therefore be defined earlier in this file than
    // any table that uses them.
    const std::string& title;
};

// Stops at the exercise, where NEXT stays Hidden until the parameters are matched.
const Depth depths[] = {
    {"GENERALITIES", 0, generalities},  {"GENERALITIES", 1, firstApproach},  {"GENERALITIES", 2, firstApproach2},
    {"GENERALITIES", 3, discovering},   {"FIRST APPROACH", 0, firstApproach}, {"FIRST APPROACH", 1, firstApproach2},
    {"FIRST APPROACH", 2, discovering},
};

}  // namespace

TEST(Generalities, EachScreenShowsItsFrame) {
    struct Case {
        const char* entry;
        int nexts;
        const std::string& title;
        const char* status;
        AreaState back;
        const char* someText;
    } cases[] = {
        {"GENERALITIES", 0, generalities, "To directly shift to the symbolic form, click NEXT", Hidden,
         "weather report designed"},
        {"GENERALITIES", 1, firstApproach, "Click NEXT.", Grey, " the relevant letters of the symbolic form"},
        {"FIRST APPROACH", 0, firstApproach, "Click NEXT.", Hidden, " the relevant letters of the symbolic form"},
        {"FIRST APPROACH", 1, firstApproach2, "Click NEXT.", Grey, "In case of wrong answers, help is given."},
    };
    // BACK is Hidden on whichever screen was opened straight from the main menu and Grey deeper
    // in. The first First approach screen appears in both roles, hence its two cases.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.entry) + " + " + std::to_string(k.nexts));
        Course c;
        enterChain(c, k.entry, k.nexts);
        EXPECT_EQ(c.title(), k.title);
        EXPECT_EQ(c.status(), k.status);
        EXPECT_EQ(backButton.state, k.back);
        EXPECT_EQ(helpButton.state, Hidden);
        EXPECT_EQ(quitButton.state, Grey);
        EXPECT_EQ(previousButton.state, Grey);
        EXPECT_EQ(nextButton.state, Pink);
        EXPECT_TRUE(c.textShown(k.someText));
    }
}

TEST(Generalities, PreviousMenuUnwindsTheWholeChainToTheMainMenu) {
    for (const Depth& d : depths) {
        SCOPED_TRACE(std::string(d.entry) + " + " + std::to_string(d.nexts));
        // A new Course for each depth puts the menu states back to Pink, so an earlier pass cannot
        // satisfy the checks below.
        Course c;
        enterChain(c, d.entry, d.nexts);
        ASSERT_EQ(c.title(), d.title);
        EXPECT_EQ(mainMenuAreas[GeneralitiesEntry].state, Pink);  // only leaving turns it Grey
        c.clickCaption("PREVIOUS MENU");
        EXPECT_EQ(c.title(), mainMenu);
        // Converted to a string because comparing two char pointers would compare addresses, not
        // text.
        const bool fromGeneralities = std::string(d.entry) == "GENERALITIES";
        EXPECT_EQ(mainMenuAreas[GeneralitiesEntry].state, fromGeneralities ? Grey : Pink);
        // The area drawn on the menu must agree with the table, which shows that the menu was
        // redrawn after the state changed.
        EXPECT_EQ(c.area("GENERALITIES")->state, mainMenuAreas[GeneralitiesEntry].state);
        EXPECT_EQ(mainMenuAreas[FirstApproachEntry].state, Pink);  // no match was made
        // The flag must not survive the unwinding, whichever screen PREVIOUS MENU was clicked on.
        EXPECT_FALSE(firstApproachFromGeneralities);
    }
}

TEST(Generalities, BackRedrawsTheCallingScreen) {
    struct Case {
        const char* entry;
        int nexts;
        const std::string& backTo;
        AreaState backThere;
        const char* text;
    } cases[] = {
        {"GENERALITIES", 1, generalities, Hidden, " (HOURLY METAR)"},
        {"GENERALITIES", 2, firstApproach, Grey, " the relevant letters of the symbolic form"},
        {"GENERALITIES", 3, firstApproach2, Grey, "In case of wrong answers, help is given."},
        {"FIRST APPROACH", 1, firstApproach, Hidden, " the relevant letters of the symbolic form"},
        {"FIRST APPROACH", 2, firstApproach2, Grey, "In case of wrong answers, help is given."},
    };
    // For example, GENERALITIES with 2 goes back to the first First approach screen with BACK
    // still Grey, while FIRST APPROACH with 1 goes back to the same screen with BACK Hidden.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.entry) + " + " + std::to_string(k.nexts));
        Course c;
        enterChain(c, k.entry, k.nexts);
        c.clickCaption("BACK");
        EXPECT_EQ(c.title(), k.backTo);
        EXPECT_EQ(backButton.state, k.backThere);
        EXPECT_EQ(nextButton.state, Pink);
        EXPECT_TRUE(c.textShown(k.text));  // drawn afresh since the title bar cleared the screen
        // And it works as before: NEXT leads on once more.
        c.clickCaption("NEXT");
        // Where NEXT leads differs from case to case, so this checks only that the screen was
        // left.
        EXPECT_NE(c.title(), k.backTo);
    }
}

TEST(Generalities, FirstApproachFromTheMainMenuIgnoresTheBackPosition) {
    Course c;
    enterChain(c, "FIRST APPROACH", 0);
    ASSERT_EQ(backButton.state, Hidden);
    const int waits = c.waits();
    c.click(backButton);
    // One more wait proves that the course took the click and went back to waiting; an unchanged
    // title alone would not show that.
    EXPECT_EQ(c.waits(), waits + 1);
    EXPECT_EQ(c.title(), firstApproach);
}

TEST(Generalities, QuitLeftWithNoKeepsTheScreen) {
    Course c;
    enterChain(c, "GENERALITIES", 1);
    // The dialog opens on top of the running screen, so answering no must resume it with its
    // caller intact; the BACK below relies on that.
    c.clickCaption("QUIT");
    c.clickCaption("no");
    EXPECT_EQ(c.title(), firstApproach);
    EXPECT_TRUE(firstApproachFromGeneralities);  // still inside the call from Generalities
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), generalities);
}
