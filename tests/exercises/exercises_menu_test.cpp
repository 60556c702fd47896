#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "course/main_menu_areas.h"
#include "course/registry.h"
#include "exercises/exercises_menu.h"
#include "exercises/right_metar.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

constexpr const char* menuTitle = "METAR : Exercises";

AreaState entry(const char* id) { return findExercise(id)->entry->state; }

// Solves questions first..last of the right METAR from the exercises menu,
// skipping the others with NEXT, and comes back to the menu.
void solveRightMetar(Course& c, int first, int last) {
    // Must start on the exercises menu. The ASSERT at the end leaves this helper alone, so a
    // calling test runs on after a failure.
    c.clickCaption("THE RIGHT METAR");
    c.clickCaption("NEXT");  // the introduction
    for (int n = 1; n <= last; ++n) {
        if (n >= first) c.clickCaption(std::to_string(rightMetarAnswer(n)));
        // The last question has no following one, so NEXT is clicked between questions and not
        // after the final one.
        if (n < rightMetarQuestions) c.clickCaption("NEXT");
    }
    c.clickCaption("PREVIOUS MENU");
    ASSERT_EQ(c.title(), menuTitle);
}

void solveAll() {
    for (const Exercise* e : courseExercises()) std::fill(e->solved.begin(), e->solved.end(), true);
}

}  // namespace

TEST(ExercisesMenu, EntriesAreHiddenUntilTheMenuIsFirstDrawnThenPink) {
    Course c;
    c.toMainMenu();
    for (const Exercise* e : courseExercises()) EXPECT_EQ(e->entry->state, Hidden) << e->id;
    c.clickCaption("EXERCISES");
    EXPECT_EQ(c.title(), menuTitle);
    for (const char* caption : {"VISIBILITY", "CLOUDS", "THE RIGHT METAR", "FIND THE MISTAKE !"}) {
        auto a = c.area(caption);
        ASSERT_TRUE(a) << caption;
        EXPECT_EQ(a->state, Pink) << caption;
    }
    EXPECT_FALSE(c.hasArea("HELP"));
    EXPECT_FALSE(c.hasArea("BACK"));
    EXPECT_FALSE(c.hasArea("NEXT"));
}

TEST(ExercisesMenu, RightMetarEntryTurnsGreyWithTheFourteenthAnswer) {
    Course c(Course::screen(runExercisesMenu));
    solveRightMetar(c, 1, 13);
    EXPECT_EQ(c.area("THE RIGHT METAR")->state, Pink);
    solveRightMetar(c, 14, 14);
    EXPECT_EQ(c.area("THE RIGHT METAR")->state, Grey);
    for (const char* e : {"visibility", "clouds", "find-the-mistake"}) EXPECT_EQ(entry(e), Pink) << e;
}

TEST(ExercisesMenu, ExercisesEntryTurnsGreyOnlyWhenLeftWithEveryEntryGrey) {
    struct Case {
        const char* name;
        const char* unsolvedExercise;  // its last question open; nullptr: all solved
    };
    for (Case k : {Case{"all solved", nullptr}, Case{"visibility open", "visibility"},
                   Case{"clouds open", "clouds"}, Case{"right metar open", "right-metar"},
                   Case{"mistake open", "find-the-mistake"}}) {
        SCOPED_TRACE(k.name);
        Course c;
        c.toMainMenu();
        solveAll();
        if (k.unsolvedExercise) findExercise(k.unsolvedExercise)->solved.back() = false;
        c.clickCaption("EXERCISES");
        // Entering and leaving is not enough to change anything by itself.
        EXPECT_EQ(mainMenuAreas[ExercisesEntry].state, Pink);
        c.clickCaption("PREVIOUS MENU");
        EXPECT_EQ(c.title(), "METAR : Main Menu");
        EXPECT_EQ(mainMenuAreas[ExercisesEntry].state, k.unsolvedExercise ? Pink : Grey);
    }
}

TEST(ExercisesMenu, ClicksOutsideTheEntriesDoNothing) {
    Course c(Course::screen(runExercisesMenu));
    const int waits = c.waits();
    const ClickArea &first = *courseExercises()[0]->entry, &second = *courseExercises()[1]->entry;
    c.click(metrics.centreX, (first.y2 + second.y1) / 2);  // between two entries
    // HELP, BACK and NEXT are hidden and cannot be hit.
    for (const ClickArea* b : {&helpButton, &backButton, &nextButton}) c.click(*b);
    EXPECT_EQ(c.title(), menuTitle);
    EXPECT_FALSE(c.returned());
    EXPECT_EQ(c.waits(), waits + 4);
}

// The common band is 4/10 of the screen; a caption as wide or wider gets a
// box of its own width, centred.
TEST(ExercisesMenu, CaptionTooWideForTheBandIsCentredOnItsOwnWidth) {
    for (int width : {640, 320}) {
        SCOPED_TRACE(width);
        Course c(Course::screen(runExercisesMenu, width, width * 3 / 4));
        const int left = screenX(3, 10), right = screenX(7, 10);
        for (const Exercise* e : courseExercises()) {
            const ClickArea& a = *e->entry;
            SCOPED_TRACE(a.caption);
            // Measured in the style the caption was drawn in.
            const auto drawn = std::find_if(c.texts().begin(), c.texts().end(),
                                            [&a](const DrawnText& t) { return t.text == a.caption; });
            ASSERT_NE(drawn, c.texts().end());
            settextstyle(drawn->font, HorizDir, drawn->charSize);
            const int w = textwidth(a.caption), h = textheight(a.caption);
            textDefaults();
            auto shown = c.area(a.caption);
            ASSERT_TRUE(shown);
            // A stroked caption's box reaches its height above and below the
            // row (the default font, for many entries, keeps its cell's).
            if (drawn->font != DefaultFont) {
                EXPECT_EQ(shown->y2 - shown->y1, 2 * h);
            }
            if (w < right - left) {
                EXPECT_EQ(shown->x1, left);
                EXPECT_EQ(shown->x2, right);
            } else {
                EXPECT_EQ(shown->x1, width / 2 - w / 2);
                EXPECT_EQ(shown->x2, width / 2 + w / 2);
            }
        }
    }
}
