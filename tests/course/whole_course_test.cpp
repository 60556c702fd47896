// The whole course, walked from program start to QUIT on every supported
// screen size: every section done, every question solved, every area the
// walk needs on the screen, and the run-long records as complete as the
// course says they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/detailed_study.h"
#include "course/main_menu_areas.h"
#include "course/registry.h"
#include "exercises/clouds_exercise.h"
#include "lessons/cavok.h"
#include "lessons/clouds.h"
#include "lessons/minimum_sector_altitude.h"
#include "lessons/present_weather.h"
#include "lessons/pressure.h"
#include "lessons/rvr.h"
#include "lessons/visibility.h"
#include "lessons/wind.h"
#include "support/scenario.h"
#include "support/walk.h"
#include "symbolic/symbolic_form.h"
#include "ui/panel.h"

namespace {

// One screen size in pixels, the parameter of both walks below.
struct Size {
    int width, height;
};

// Every lesson area that lasts for the run; the unused code cells of the
// present-weather lesson stay Hidden and are left out.
std::vector<const ClickArea*> lessonAreas() {
    // Pointers rather than copies, so a check reads the state the walk has left and not the one at
    // the time the list was built.
    std::vector<const ClickArea*> a = {
        &icaoArea, &examplesArea,
        &windDirectionArea, &windGustSpeedArea, &windUnitArea, &windKnotArea, &windGustsArea,
        &windExtremeDirectionsArea,
        &rvrArea, &rvrTendencyArea, &runwayNumberArea, &constantRvrArea, &variableRvrArea,
        &qnhArea,
        &codeWordCavokArea, &cavokRemarkArea, &minimumSectorAltitudeArea, &sectorArea, &exampleArea,
        &minimumVisibilityArea, &minimumDirectionArea, &maximumVisibilityArea, &maximumDirectionArea,
        &eightPointsArea,
        &precipitationRemarkArea, &descriptorsArea, &intensityExampleArea,
        &cloudsRuleArea, &cloudsHorizontalExtensionArea, &cloudsHeightArea, &cloudsFeetArea, &cloudsTypeArea,
        &cloudsVerticalVisibilityArea,
    };
    // Index 0 is left out in these tables: the loops start at 1, for the cells as for the
    // categories and descriptors.
    for (int c = 1; c <= 3; ++c) {
        a.push_back(&categoryAreas[c]);
        for (int j = 1; j <= 8; ++j)
            if (!codeCells[c][j].caption.empty()) a.push_back(&codeCells[c][j]);
    }
    for (int i = 1; i <= 7; ++i) a.push_back(&descriptorAreas[i]);
    for (int i = 1; i <= 3; ++i) a.push_back(&descriptorRemarkAreas[i]);
    return a;
}

// Text makes a failed check readable. It has to be compared with EXPECT_STREQ, which looks at the
// characters and not at the pointers.
const char* name(AreaState s) { return s == Pink ? "Pink" : s == Grey ? "Grey" : "Hidden"; }

// Every entry starts with its own line break, so an empty list adds nothing to a message.
std::string lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& line : v) s += "\n  " + line;
    return s;
}

CourseOptions sized(const Size& size) {
    CourseOptions options;
    options.width = size.width;
    options.height = size.height;
    return options;
}

class WholeCourse : public testing::TestWithParam<Size> {};

TEST_P(WholeCourse, EverySectionDoneEveryQuestionSolvedThenMetarTodayThenQuitWithZero) {
    Course c(sized(GetParam()));

    WalkLog log;
    std::vector<std::string> panelsLeftOpen;
    log.onWait = [&](const std::string& title) {
        if (title == "METAR : Main Menu" && openPanelCount() != 0)
            panelsLeftOpen.push_back(std::to_string(openPanelCount()) + " at wait " + std::to_string(log.waits));
    };
    try {
        walkToCompletedMainMenu(c, &log);
    } catch (const WalkError& e) {
        FAIL() << e.what() << "\nnotes:" << lines(log.notes);
    }
    EXPECT_TRUE(log.offScreen.empty()) << "areas off the screen:" << lines(log.offScreen);

    ASSERT_EQ(c.title(), "METAR : Main Menu");
    EXPECT_EQ(openPanelCount(), 0);
    EXPECT_TRUE(panelsLeftOpen.empty()) << "panels open at the main menu:" << lines(panelsLeftOpen);
    for (const ClickArea& a : mainMenuAreas) EXPECT_STREQ(name(a.state), "Grey") << a.caption;
    auto quit = c.area("QUIT");
    ASSERT_TRUE(quit.has_value());
    EXPECT_STREQ(name(quit->state), "Pink");

    for (const ClickArea& a : parameterAreas) EXPECT_STREQ(name(a.state), "Grey") << a.caption;
    for (const FormulaArea& f : symbolicForm) EXPECT_EQ(f.counter, 1) << f.formula;
    for (const ClickArea* a : lessonAreas()) EXPECT_STREQ(name(a->state), "Grey") << a->caption;
    for (const Exercise* e : courseExercises()) EXPECT_STREQ(name(e->entry->state), "Grey") << e->caption;
    for (const CourseQuestion& q : courseQuestions()) EXPECT_TRUE(q.solved()) << q.id();

    // What the course adds, by caption: every entry seen, every question of
    // the check solved, and the course's own record as it was.
    try {
        walkMetarToday(c, &log);
    } catch (const WalkError& e) {
        FAIL() << e.what() << "\nnotes:" << lines(log.notes);
    }
    ASSERT_EQ(c.title(), "METAR : Main Menu");
    EXPECT_EQ(openPanelCount(), 0);
    for (const CourseQuestion& q : todayQuestions()) EXPECT_TRUE(q.solved()) << q.id();
    for (const ClickArea& a : mainMenuAreas) EXPECT_STREQ(name(a.state), "Grey") << a.caption;
    EXPECT_STREQ(name(c.area("QUIT")->state), "Pink");
    EXPECT_TRUE(log.offScreen.empty()) << "areas off the screen:" << lines(log.offScreen);

    quitFromMainMenu(c, &log);
    EXPECT_TRUE(c.finished());
    EXPECT_EQ(c.exitCode(), 0);
}

// Gives names such as "640x350". GoogleTest accepts only letters, digits and underscores here, and
// the names must differ within one suite.
std::string sizeName(const testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeCourse,
                         testing::Values(Size{640, 350}, Size{720, 348}, Size{640, 400}, Size{720, 350},
                                         Size{640, 480}, Size{800, 600}, Size{1024, 768}),
                         sizeName);

// A student finds the clouds-exercise labels by what they read: every label
// an answer needs must be shown whole enough to be told by its caption.
class WholeCourseByCaption : public testing::TestWithParam<Size> {};

TEST_P(WholeCourseByCaption, CloudsExerciseLabelsClickedByTheirCaptions) {
    Course c(sized(GetParam()));
    WalkLog log;
    // Must be set before the walk starts, since the walk takes its way of finding the labels from
    // the log.
    log.labelsByCaption = true;
    try {
        // This walk includes QUIT, so the exit code can be checked below without quitFromMainMenu.
        walkWholeCourse(c, &log);
    } catch (const WalkError& e) {
        FAIL() << e.what();
    }
    for (int n = 1; n <= cloudsQuestions; ++n) EXPECT_TRUE(cloudsSolved[n]) << "clouds " << n;
    EXPECT_EQ(c.exitCode(), 0);
}

// Together with the next instantiation this covers the same seven sizes as WholeCourse. The two
// prefixes have to differ, as they are part of the test names.
INSTANTIATE_TEST_SUITE_P(Sizes, WholeCourseByCaption,
                         testing::Values(Size{640, 480}, Size{800, 600}, Size{1024, 768}), sizeName);
// Below 480 lines the labels' boxes keep to the closer rows.
INSTANTIATE_TEST_SUITE_P(Short, WholeCourseByCaption,
                         testing::Values(Size{640, 350}, Size{720, 348}, Size{640, 400}, Size{720, 350}), sizeName);

}  // namespace
