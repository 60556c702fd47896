#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "course/detailed_study.h"
#include "exercises/clouds_exercise.h"
#include "lessons/cavok.h"
#include "lessons/clouds.h"
#include "lessons/minimum_sector_altitude.h"
#include "lessons/popup_edges.h"
#include "lessons/screen_sizes.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

namespace {

void openLesson(Course& c) {
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("clouds");
}

bool onRemarks(const Course& c) { return c.title() == "Detailed study : Clouds" && c.textShown("Remarks :"); }
bool onGroupScreen(const Course& c) { return c.title() == "Detailed study : Clouds" && c.hasArea("Height"); }
bool onSpecialCase(const Course& c) { return c.title() == "Detailed study : Clouds" && c.textShown("Special case:"); }
bool onExamples(const Course& c) { return c.title() == "Detailed study : Clouds" && c.textShown("SCT008 BKN040CB"); }

// Where the text was last written, -1 when it was not.
int textY(const Course& c, const std::string& text) {
    for (auto t = c.texts().rbegin(); t != c.texts().rend(); ++t)
        if (t->text == text) return t->y;
    return -1;
}

void expectConfinedTo(const Course& c, const Panel& p) {
    EXPECT_EQ(c.range().x1, p.x1);
    EXPECT_EQ(c.range().y1, p.y1);
    EXPECT_EQ(c.range().x2, p.x2);
    EXPECT_EQ(c.range().y2, p.y2);
}

TEST(CloudsLesson, RemarksSlideTheCloudFormulasToTheBottom) {
    Course c;
    openLesson(c);
    ASSERT_TRUE(onRemarks(c));
    EXPECT_EQ(c.status(), "Click a PINK AREA.");
    EXPECT_EQ(nextButton.state, Grey);
    EXPECT_EQ(backButton.state, Hidden);
    EXPECT_EQ(helpButton.state, Hidden);
    EXPECT_EQ(c.area("rule 1-3-5")->state, Pink);
    EXPECT_EQ(c.area("CAVOK")->state, Pink);
    const ScreenMetrics& m = metrics;
    const Panel& p = movingPanel;
    EXPECT_EQ(p.y2, m.statusTop - 2 * m.lineHeight);
    // The three formulas moved with the picture, keeping their places in it.
    EXPECT_EQ(symbolicForm[CloudsFormula].x1 - 2 * m.unit, p.x1);
    EXPECT_EQ(symbolicForm[CloudsFormula].y1 - 4 * m.unit, p.y1);
    EXPECT_EQ(symbolicForm[VerticalVisibilityFormula].y2 + 3 * m.unit, p.y2);
    EXPECT_EQ(symbolicForm[SkyClearFormula].y1 - symbolicForm[CloudsFormula].y1, zoneY(20, 55) - zoneY(15, 55));
}

struct RemarksCase {
    bool ruleSeen, cavokSeen;
};
class CloudsRemarksNext : public ::testing::TestWithParam<RemarksCase> {};

TEST_P(CloudsRemarksNext, PinkOnlyAfterTheRuleAndCavok) {
    const RemarksCase k = GetParam();
    Course c;
    c.toMainMenu();
    if (k.ruleSeen) cloudsRuleArea.state = Grey;
    if (k.cavokSeen) codeWordCavokArea.state = Grey;
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("clouds");
    const bool ready = k.ruleSeen && k.cavokSeen;
    EXPECT_EQ(nextButton.state, ready ? Pink : Grey);
    EXPECT_EQ(c.status(), ready ? "Click NEXT." : "Click a PINK AREA.");
    // NEXT leads on in either state.
    c.clickCaption("NEXT");
    EXPECT_TRUE(onGroupScreen(c));
}

INSTANTIATE_TEST_SUITE_P(States, CloudsRemarksNext,
                         ::testing::Values(RemarksCase{false, false}, RemarksCase{true, false},
                                           RemarksCase{false, true}, RemarksCase{true, true}));

TEST(CloudsLesson, RuleScreenFromTheRemarks) {
    Course c;
    openLesson(c);
    c.clickCaption("rule 1-3-5");
    EXPECT_EQ(c.title(), "The rule 1-3-5");
    EXPECT_EQ(c.status(), "Click BACK.");
    EXPECT_EQ(backButton.state, Pink);
    EXPECT_EQ(previousButton.state, Hidden);
    EXPECT_EQ(nextButton.state, Hidden);
    EXPECT_TRUE(c.textShown("- Supplementary groups:"));
    EXPECT_TRUE(c.textShown(" are always included in the report."));
    // Hidden PREVIOUS MENU does nothing; QUIT then " no " stays.
    c.click(previousButton);
    EXPECT_EQ(c.title(), "The rule 1-3-5");
    c.clickCaption("QUIT");
    c.clickCaption("no");
    EXPECT_EQ(c.title(), "The rule 1-3-5");
    c.clickCaption("BACK");
    ASSERT_TRUE(onRemarks(c));
    EXPECT_EQ(cloudsRuleArea.state, Grey);
    EXPECT_EQ(c.area("rule 1-3-5")->state, Grey);
    EXPECT_EQ(nextButton.state, Grey);  // the CAVOK lesson is still to be seen
}

TEST(CloudsLesson, RuleScreenAloneReturnsOnBack) {
    Course c{Course::screen(cloudsRuleScreen)};
    EXPECT_EQ(c.title(), "The rule 1-3-5");
    c.clickCaption("BACK");
    EXPECT_TRUE(c.returned());
}

TEST(CloudsLesson, CavokLinkOpensTheCavokLesson) {
    Course c;
    openLesson(c);
    ASSERT_EQ(parameterAreas[CavokGroup].state, Pink);
    c.clickCaption("CAVOK");
    EXPECT_EQ(c.title(), "METAR: Detailed study: CAVOK");
    EXPECT_TRUE(enteredFromLesson);
    EXPECT_EQ(parameterAreas[CavokGroup].state, Grey);
    EXPECT_EQ(symbolicForm[CavokFormula].counter, 1);
    c.clickCaption("BACK");
    EXPECT_FALSE(enteredFromLesson);
    EXPECT_EQ(codeWordCavokArea.state, Grey);
    EXPECT_TRUE(onRemarks(c));
}

// Each area of the group screen opens its pop-up where it belongs; the pointer
// stays inside until " Back ", and the area is Grey afterwards.
TEST(CloudsLesson, GroupScreenPopups) {
    Course c;
    openLesson(c);
    c.clickCaption("NEXT");
    ASSERT_TRUE(onGroupScreen(c));
    EXPECT_EQ(c.status(), "Click a PINK AREA.");
    EXPECT_EQ(nextButton.state, Grey);
    const ScreenMetrics& m = metrics;
    // The picture sits in the middle of the screen.
    EXPECT_EQ(movingPanel.y1, m.centreY - (movingPanel.y2 - movingPanel.y1 + 1) / 2);
    // The top of the horizontal-extension and height pop-ups would run
    // through their own captions: they reach up over them, their text stays
    // on the rows below the top the layout gives. The type pop-up opens
    // below the labels of the upper parts.
    struct Case {
        const char* caption;
        int left, right, top, drawnTop, lines, border;
        AreaState back;
        const char* text;
        int textLine;  // its row: lines below the layout's top
    } cases[] = {
        {"Horizontal extension", 1, 14, zoneY(1, 6), 94, 14, platform::LightBlue, Pink, "It is reported as:", 2},
        {"Height", 1, 14, zoneY(1, 10), 62, 14, platform::Yellow, Grey,
         "a height of 2,280 ft shall be reported as 022.", 10},
        {"Type", 6, 14, zoneY(1, 4), zoneY(1, 4), 24, platform::Yellow, Pink, "The type is given only for clouds", 2},
        {"Vertical visibility", 1, 14, zoneY(7, 10), zoneY(7, 10), 10, platform::Yellow, Grey,
         "When the vertical visibility is not available", 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        EXPECT_NE(nextButton.state, Pink);
        c.clickCaption(k.caption);
        const Panel& p = popupPanel;
        ASSERT_TRUE(panelOpen(p));
        EXPECT_EQ(p.x1, screenX(k.left, 15));
        EXPECT_EQ(p.x2, screenX(k.right, 15));
        EXPECT_EQ(p.y1, k.drawnTop);
        EXPECT_EQ(p.y2, k.top + k.lines * m.lineHeight);
        EXPECT_EQ(c.pixel(p.x1 + 3, p.y1 + 3), platform::Blue);
        EXPECT_EQ(c.pixel(p.x1, (p.y1 + p.y2) / 2), k.border);
        EXPECT_EQ(p.backArea.state, k.back);
        EXPECT_EQ(textY(c, k.text), k.top + k.textLine * m.lineHeight);
        expectConfinedTo(c, p);
        c.click(p.backArea);
        EXPECT_FALSE(panelOpen(p));
        EXPECT_GE(c.range().x2, m.width - 1);
        EXPECT_EQ(c.area(k.caption)->state, Grey);
    }
    // All four seen (the feet conversion does not count): NEXT is suggested.
    EXPECT_EQ(cloudsFeetArea.state, Pink);
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
}

// The conversion pop-up opens from either text pop-up, gives the pointer back
// to its parent, and turns the parent's " Back " Pink, here and in the other
// pop-up from the start.
class CloudsFeet : public ::testing::TestWithParam<bool> {};

TEST_P(CloudsFeet, NestedPopupReturnsThePointerToItsParent) {
    const bool heightFirst = GetParam();
    const char* first = heightFirst ? "Height" : "Vertical visibility";
    const char* second = heightFirst ? "Vertical visibility" : "Height";
    Course c;
    openLesson(c);
    c.clickCaption("NEXT");
    c.clickCaption(first);
    const Panel& parent = popupPanel;
    const Panel& nested = nestedPopupPanel;
    ASSERT_TRUE(panelOpen(parent));
    EXPECT_EQ(parent.backArea.state, Grey);
    c.click(cloudsFeetArea);
    ASSERT_TRUE(panelOpen(nested));
    // Within the text pop-up, over the whole of its lines and its " Back ":
    // down to the foot of that " Back ", or where its frame would run along
    // the picture's frame just below, on the text pop-up's own.
    const int lh = metrics.lineHeight;
    EXPECT_EQ(nested.x1, parent.x1 + metrics.margin / 2);
    EXPECT_EQ(nested.x2, parent.x2 - metrics.margin / 2);
    EXPECT_EQ(nested.y2, heightFirst ? parent.y2 : parent.backArea.y2);
    // Placed from the text pop-up's top as the layout gives it, below the
    // height caption the height pop-up reaches over: the height pop-up
    // shows the line of the feet area and the next one above it; the
    // vertical-visibility pop-up, too short for that, none.
    const int top = heightFirst ? zoneY(1, 10) : zoneY(7, 10);
    EXPECT_EQ(nested.y1, heightFirst ? top + 5 * lh : top + lh / 2);
    EXPECT_TRUE(c.textShown(" 1,000 ft = 300 m; 1,500 m = 5,000 ft; 7,500 m = 25,000 ft"));
    expectConfinedTo(c, nested);
    // Clicks beside its " Back " keep it open.
    c.click(nested.x1 + 5, nested.y1 + 5);
    EXPECT_TRUE(panelOpen(nested));
    c.click(nested.backArea);
    EXPECT_FALSE(panelOpen(nested));
    EXPECT_TRUE(panelOpen(parent));
    expectConfinedTo(c, parent);
    EXPECT_EQ(cloudsFeetArea.state, Grey);
    EXPECT_EQ(parent.backArea.state, Pink);
    EXPECT_EQ(c.area("feet")->state, Grey);
    EXPECT_EQ(c.area("Back")->state, Pink);
    c.click(parent.backArea);
    EXPECT_FALSE(panelOpen(parent));

    c.clickCaption(second);
    EXPECT_EQ(popupPanel.backArea.state, Pink);
    EXPECT_EQ(c.area("feet")->state, Grey);
    c.click(popupPanel.backArea);
    EXPECT_FALSE(panelOpen(popupPanel));
}

INSTANTIATE_TEST_SUITE_P(Order, CloudsFeet, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HeightFirst" : "VerticalVisibilityFirst"; });

// On every screen size the remarks keep clear of the slid picture, the group
// screen's labels stay below the title bar, and no pop-up of the group screen
// leaves one of its areas half covered.
class CloudsOnEverySize : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(CloudsOnEverySize, PictureLabelsAndPopupsKeepClear) {
    Course c(onScreenOf(GetParam()));
    openLesson(c);
    ASSERT_TRUE(onRemarks(c));
    const ScreenMetrics& m = metrics;
    // A row of the default font spans y - 4 to y + 3; the picture's frame
    // comes after a blank row below the last remark's second line.
    EXPECT_GE(movingPanel.y1, zoneY(15, 25) + 5);

    c.clickCaption("NEXT");
    ASSERT_TRUE(onGroupScreen(c));
    const ClickArea* parts[] = {&cloudsHorizontalExtensionArea, &cloudsHeightArea, &cloudsTypeArea,
                                &cloudsVerticalVisibilityArea};
    // The title bar's frame reaches one row below the bar.
    for (const ClickArea* a : parts) EXPECT_GT(a->y1, m.titleHeight + 1) << a->caption;
    for (const ClickArea* opened : parts) {
        SCOPED_TRACE(opened->caption);
        c.click(*opened);
        const Panel& p = popupPanel;
        ASSERT_TRUE(panelOpen(p));
        for (const ClickArea* a : parts) {
            if (a->x1 < p.x1 || a->x2 > p.x2) continue;
            const bool inside = p.y1 <= a->y1 && a->y2 <= p.y2;
            const bool clear = a->y2 < p.y1 - 1 || a->y1 > p.y2 + 1;  // the frame is three rows thick
            EXPECT_TRUE(inside || clear) << a->caption << " against " << ::testing::PrintToString(rectOf(p));
        }
        c.click(p.backArea);
        ASSERT_FALSE(panelOpen(p));
    }
}

// Nothing shows right beside the frame of a pop-up of the group screen but
// the picture's lines (Yellow), nor beside the conversion pop-up's but the
// text pop-up's fill, or where its foot lies on the text pop-up's, the
// screen and the picture's lines: they cover the labels, formulas and lines
// they reach over whole, or leave them whole.
TEST_P(CloudsOnEverySize, PopupsCoverWhatTheyReachOverWholeOrLeaveIt) {
    Course c(onScreenOf(GetParam()));
    openLesson(c);
    c.clickCaption("NEXT");
    ASSERT_TRUE(onGroupScreen(c));
    for (ClickArea* opened : {&cloudsHorizontalExtensionArea, &cloudsHeightArea, &cloudsTypeArea,
                              &cloudsVerticalVisibilityArea}) {
        SCOPED_TRACE(opened->caption);
        const std::vector<std::uint8_t> before = platform::screen.pixels;
        c.click(*opened);
        ASSERT_TRUE(panelOpen(popupPanel));
        EXPECT_EQ(inkBesideFrame(before, popupPanel, {platform::Black, platform::Yellow}), "");
        c.click(popupPanel.backArea);
        ASSERT_FALSE(panelOpen(popupPanel));
    }
    for (const ClickArea* parent : {&cloudsHeightArea, &cloudsVerticalVisibilityArea}) {
        SCOPED_TRACE(parent->caption);
        c.click(*parent);
        ASSERT_TRUE(panelOpen(popupPanel));
        const std::vector<std::uint8_t> underParent = platform::screen.pixels;
        c.click(cloudsFeetArea);
        ASSERT_TRUE(panelOpen(nestedPopupPanel));
        // Its foot may lie on the text pop-up's, over the picture's lines.
        EXPECT_EQ(inkBesideFrame(underParent, nestedPopupPanel, {platform::Blue, platform::Black, platform::Yellow}),
                  "");
        c.click(nestedPopupPanel.backArea);
        c.click(popupPanel.backArea);
        ASSERT_FALSE(panelOpen(popupPanel));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CloudsOnEverySize, everyScreenSize(), sizeName);

TEST(CloudsLesson, SecondVisitShowsTheGroupScreenDone) {
    Course c;
    c.toMainMenu();
    for (ClickArea* a : {&cloudsHorizontalExtensionArea, &cloudsHeightArea, &cloudsTypeArea,
                         &cloudsVerticalVisibilityArea})
        a->state = Grey;
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("clouds");
    c.clickCaption("NEXT");
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
    EXPECT_EQ(c.area("Type")->state, Grey);
}

TEST(CloudsLesson, SpecialCaseSuggestsNextOnceTheRuleIsSeen) {
    Course c;
    openLesson(c);
    c.clickCaption("NEXT");
    c.clickCaption("NEXT");
    ASSERT_TRUE(onSpecialCase(c));
    EXPECT_EQ(nextButton.state, Grey);
    EXPECT_EQ(c.status(), "Click the PINK AREA.");
    c.clickCaption("rule 1-3-5");
    EXPECT_EQ(c.title(), "The rule 1-3-5");
    c.clickCaption("BACK");
    ASSERT_TRUE(onSpecialCase(c));
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
    // The same area on the remarks screen is Grey now.
    c.clickCaption("BACK");
    ASSERT_TRUE(onGroupScreen(c));
    c.clickCaption("BACK");
    ASSERT_TRUE(onRemarks(c));
    EXPECT_EQ(c.area("rule 1-3-5")->state, Grey);
}

// The examples screen suggests the exercise until its exercises-menu entry is
// Grey (the exercise has been started, or all its questions solved).
class CloudsExamples : public ::testing::TestWithParam<AreaState> {};

TEST_P(CloudsExamples, SuggestTheExerciseUntilItsMenuEntryIsGrey) {
    Course c;
    c.toMainMenu();
    cloudsExercise.entry->state = GetParam();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("clouds");
    for (int i = 0; i < 3; ++i) c.clickCaption("NEXT");
    ASSERT_TRUE(onExamples(c));
    const bool started = GetParam() == Grey;
    EXPECT_EQ(nextButton.caption, "EXERCISE");
    EXPECT_EQ(nextButton.state, started ? Grey : Pink);
    EXPECT_EQ(previousButton.state, started ? Pink : Grey);
    EXPECT_EQ(c.status(), started ? "Click PREVIOUS MENU ." : "Click EXERCISE.");
    EXPECT_TRUE(c.textShown("1/8 Cu fra at 250 m,  1/8 Cu con at 700 m, 5/8 Cb at 1,200 m"));
    EXPECT_TRUE(c.textShown("SCT008 SCT023TCU BKN040CB"));
    c.clickCaption("EXERCISE");
    EXPECT_EQ(c.title(), " CLOUDS ");
    EXPECT_TRUE(enteredFromCourse);
    c.clickCaption("BACK TO COURSE");
    EXPECT_FALSE(enteredFromCourse);
    EXPECT_TRUE(onExamples(c));
}

INSTANTIATE_TEST_SUITE_P(MenuEntry, CloudsExamples, ::testing::Values(Hidden, Pink, Grey));

// BACK on each screen draws the one before it again; the group screen's
// BACK slides the formulas back from the centre to the bottom.
TEST(CloudsLesson, BackRedrawsTheScreenBefore) {
    Course c;
    openLesson(c);
    for (int i = 0; i < 3; ++i) c.clickCaption("NEXT");
    ASSERT_TRUE(onExamples(c));
    c.clickCaption("BACK");
    EXPECT_TRUE(onSpecialCase(c));
    c.clickCaption("BACK");
    EXPECT_TRUE(onGroupScreen(c));
    const int centredTop = movingPanel.y1;
    c.clickCaption("BACK");
    EXPECT_TRUE(onRemarks(c));
    EXPECT_LT(centredTop, movingPanel.y1);
    EXPECT_EQ(movingPanel.y2, metrics.statusTop - 2 * metrics.lineHeight);
}

// PREVIOUS MENU from any depth returns to the detailed-study menu, which lays
// the cloud formulas out at their table places again.
class CloudsPreviousMenu : public ::testing::TestWithParam<int> {};

TEST_P(CloudsPreviousMenu, UnwindsToTheDetailedStudyMenu) {
    Course c;
    openLesson(c);
    for (int i = 0; i < GetParam(); ++i) c.clickCaption("NEXT");
    const int waitsBefore = c.waits();
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    EXPECT_EQ(c.waits(), waitsBefore + 1);  // no screen on the way waited
    EXPECT_EQ(symbolicForm[CloudsFormula].y1, zoneY(15, 55));
    EXPECT_EQ(symbolicForm[VerticalVisibilityFormula].y1, zoneY(25, 55));
    EXPECT_EQ(symbolicForm[SkyClearFormula].y1, zoneY(20, 55));
    EXPECT_EQ(parameterAreas[CloudsGroup].state, Grey);
}

INSTANTIATE_TEST_SUITE_P(Depth, CloudsPreviousMenu, ::testing::Values(0, 1, 2, 3));

}  // namespace
