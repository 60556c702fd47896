// What the practice screens say of an answer and keep of it, and the
// observation panel and cloud scene they draw, apart from the screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "exercises/cloud_scenes.h"
#include "exercises/observation_sets.h"
#include "platform/graphics.h"
#include "support/headless_fixture.h"
#include "support/layout_check.h"
#include "today/encoder.h"
#include "today/practice.h"
#include "today/practice_answers.h"
#include "today/practice_panel.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace today;

namespace {

// Builds a report from groups in the order listed. The order matters: the tests below change
// groups by their position.
Report reportOf(std::initializer_list<std::pair<GroupKind, const char*>> groups) {
    Report r;
    for (const auto& [kind, text] : groups) r.add(kind, text);
    return r;
}

// Layers chosen so that each rule of the cloud groups decides one of them:
// 0 the lowest (FEW005); 1 too thin for a second group; 2 the second
// (SCT030); 3 too thin for a third; 4 the third (BKN046); 5 a fourth, which
// the rule leaves out; 6 above the significant height; 7 a CB, always.
Question cloudsFixture() {
    // The bases are metres at 30 m to 100 ft: 600 m is 020, 1400 m is 046, 2800 m is 093. The
    // amounts sit on the limits: layer 1 has 2 oktas where more than 2 are needed, layer 3 has 4
    // where more than 4 are needed.
    Question q;
    q.kind = QuestionKind::Clouds;
    q.observation.clouds = {{1, 150, Stratus},     {2, 600, Stratocumulus}, {4, 900, Stratocumulus},
                            {4, 1200, Altocumulus}, {6, 1400, Altocumulus},  {7, 1450, Altostratus},
                            {3, 2500, Altocumulus}, {2, 2800, Cumulonimbus}};
    // The layers to report are positions in the list of clouds, and the group texts are made from
    // them in the same order.
    q.layersToReport = reportedLayers(q.observation);
    for (int i : q.layersToReport) q.cloudGroups.push_back(cloudGroup(q.observation.clouds[i]));
    return q;
}

}  // namespace

// The id is made of the kind in small letters and the plain number, without padding. Changing its
// form would separate answers already kept under an id from their question.
TEST(PracticeAnswers, QuestionIdsAreStable) {
    EXPECT_EQ(practiceQuestionId(QuestionKind::Right, 1234), "practice-right-1234");
    EXPECT_EQ(practiceQuestionId(QuestionKind::Mistake, 7), "practice-mistake-7");
    EXPECT_EQ(practiceQuestionId(QuestionKind::Clouds, 100000), "practice-clouds-100000");
}

// Three shapes of mistake: a group changed in place, a group left out, and two neighbours changed
// together. The first and last quote the wrong report, the middle one has nothing there to quote
// and names the right group as missing.
TEST(PracticeAnswers, ADistractorIsExplainedByTheGroupsItChangesAndItsRule) {
    using K = GroupKind;
    const Report right = reportOf({{K::Name, "METAR"}, {K::Station, "LFPO"}, {K::Time, "221030Z"}, {K::Wind, "24014KT"},
                                   {K::Visibility, "3700"}, {K::MinimumVisibility, "1200SE"}, {K::RunwayRange, "R27/1400N"},
                                   {K::Cloud, "FEW010"}, {K::Temperatures, "08/M01"}, {K::Pressure, "Q0990"}});
    struct Case {
        MistakeId mistake;
        Report wrong;
        std::string explanation;
    };
    Report scattered = right, leftOut = right, swapped = right;
    // Positions follow the list above, counted from 0: 4 and 5 are the visibility and its minimum,
    // 6 the runway range, 7 the cloud.
    scattered.groups[7].text = "SCT010";
    leftOut.groups.erase(leftOut.groups.begin() + 6);
    swapped.groups[4] = {K::Visibility, "1200SE"};
    // Both groups are of the Visibility kind here, with the lower value first. The explanation
    // must quote them together, as "1200SE 6000NE".
    swapped.groups[5] = {K::Visibility, "6000NE"};
    const Case cases[] = {
        {MistakeId::FewAsScattered, scattered, "SCT010 is wrong: FEW is 1 to 2 oktas; SCT is 3 to 4."},
        {MistakeId::RvrLeftOut, leftOut, "R27/1400N is missing: RVR must be given when the visibility or an RVR is below 1500 m."},
        {MistakeId::MinimumVisibilityFirst, swapped, std::string("1200SE 6000NE is wrong: ") + mistake(MistakeId::MinimumVisibilityFirst).rule},
    };
    for (const Case& c : cases) EXPECT_EQ(explained(explainDistractor(right, {c.mistake, c.wrong})), c.explanation);
}

TEST(PracticeAnswers, ARightGroupIsExplainedByTheRuleOfItsKind) {
    EXPECT_EQ(explained(explainRightGroup({GroupKind::Pressure, "Q1015"})),
              "Q1015 is right: Q and the QNH, rounded down to the whole hectopascal.");
    EXPECT_EQ(explained(explainRightGroup({GroupKind::Time, "221030Z"})),
              "221030Z is right: Day, hour and minute UTC, then Z: YYGGggZ.");
    // Every kind of group has its rule, in a sentence.
    for (int k = 0; k < groupKindCount; ++k) {
        const Explanation e = explainRightGroup({static_cast<GroupKind>(k), "X"});
        // Stops the test if the rule is missing, since asking an empty string for its last
        // character is undefined.
        ASSERT_GT(e.rule.size(), 20u) << groupKindName(static_cast<GroupKind>(k));
        EXPECT_EQ(e.rule.back(), '.') << e.rule;
    }
}

// Runs over 500 questions so that changed, added and missing groups have a chance to come up. The
// expected sentence is worked out here from the difference between the two reports and compared
// with what solveMistake says.
TEST(PracticeAnswers, TheMistakeFoundSaysWhatTodaysReportHasInstead) {
    for (std::uint64_t n = 1; n <= 500; ++n) {
        const Question q = makeQuestion(n, QuestionKind::Mistake);
        const Report& shown = q.distractors[0].report;
        const Solution s = solveMistake(q);
        ASSERT_EQ(s.wrong.group, shown.groups[q.wrongGroup].text);
        ASSERT_EQ(s.wrong.rule, mistake(q.distractors[0].mistake).rule);
        const Difference d = difference(q.right, shown);
        // No group of the right report in the difference means that the shown report only has
        // something extra, so there is nothing to quote in its place.
        if (d.rightCount == 0) {
            ASSERT_EQ(s.instead, "Today's report leaves it out.") << shown.text();
        } else {
            std::string groups;
            // The differing groups of the right report are a run that starts at d.first; they are
            // quoted together with single blanks.
            for (int i = 0; i < d.rightCount; ++i) groups += (i ? " " : "") + q.right.groups[d.first + i].text;
            ASSERT_EQ(s.instead, "Today's report has " + groups + ".") << shown.text();
        }
    }
}

// A wrong answer gets one explanation, for the lowest layer that is wrong. With no layer chosen,
// four are missing, but only FEW005 is named, and that holds although NSC was given as well.
TEST(PracticeAnswers, CloudsAreJudgedByTheFirstLayerGivenWrongly) {
    const Question q = cloudsFixture();
    // The table below rests on these positions, so the test stops here if the rule picks other
    // layers.
    ASSERT_EQ(q.layersToReport, (std::vector<int>{0, 2, 4, 7}));
    struct Case {
        std::vector<int> layers;
        bool nsc;
        std::string explanation;  // empty for a right answer
    };
    const Case cases[] = {
        {{0, 2, 4, 7}, false, ""},
        {{2, 4, 7}, false, "FEW005 is missing: the lowest significant layer is reported, whatever its amount."},
        {{0, 1, 2, 4, 7}, false, "FEW020 is not to be reported: a second group needs more than 2 oktas (3 or more)."},
        {{0, 2, 3, 4, 7}, false, "SCT040 is not to be reported: a third group needs more than 4 oktas (5 or more)."},
        {{0, 2, 4, 5, 7}, false, "BKN048 is not to be reported: the rule gives three groups at most, CB and TCU apart."},
        {{0, 2, 4, 6, 7},
         false,
         "SCT083 is not to be reported: only cloud below 1500 m (5000 ft) is significant, and CB and TCU at any height."},
        {{0, 2, 4}, false, "FEW093CB is missing: CB and TCU are always reported, at any height."},
        {{0, 4, 7}, false, "SCT030 is missing: the next layer above with more than 2 oktas is reported."},
        {{0, 2, 7}, false, "BKN046 is missing: the next layer above those with more than 4 oktas is reported."},
        {{}, true, "FEW005 is missing: the lowest significant layer is reported, whatever its amount."},
    };
    for (const Case& c : cases) {
        const CloudsVerdict v = judgeClouds(q, {c.layers, c.nsc});
        EXPECT_EQ(v.right, c.explanation.empty()) << c.explanation;
        // The reason is compared only for a wrong answer; a right one has nothing to explain.
        if (!v.right) {
            EXPECT_EQ(explained(v.why), c.explanation);
        }
    }
    // The text of an answer is built from the layers chosen, the expected text from the question.
    // For the right choice the two must read the same.
    EXPECT_EQ((CloudsAnswer{{0, 2, 4, 7}, false}.groups(q)), "FEW005 SCT030 BKN046 FEW093CB");
    EXPECT_EQ(expectedCloudGroups(q), "FEW005 SCT030 BKN046 FEW093CB");
}

TEST(PracticeAnswers, CloudsAboveTheSectorAltitudeAndNoSignificantCloud) {
    // In the mountains the significant height is the sector altitude.
    Question high = cloudsFixture();
    // With 5 oktas the upper layer is thick enough for a second group, so only its height, 2000 m
    // against a sector altitude of 1900 m, can rule it out.
    high.observation.clouds = {{3, 1350, Stratocumulus}, {5, 2000, Altocumulus}};
    high.observation.sectorAltitude = 1900;
    high.layersToReport = reportedLayers(high.observation);
    ASSERT_EQ(high.layersToReport, std::vector<int>{0});
    EXPECT_EQ(explained(judgeClouds(high, {{0, 1}, false}).why),
              "BKN066 is not to be reported: only cloud below the minimum sector altitude, here 1900 m, is significant, and "
              "CB and TCU at any height.");

    // Nothing significant: NSC alone is right; nothing, or a layer, is wrong.
    Question none;
    // Both layers are above 1500 m with no sector altitude set, and neither is a CB or TCU, so the
    // list of layers to report is empty.
    none.observation.clouds = {{3, 1600, Stratocumulus}, {4, 2400, Altocumulus}};
    none.layersToReport = reportedLayers(none.observation);
    ASSERT_TRUE(none.layersToReport.empty());
    EXPECT_TRUE(judgeClouds(none, {{}, true}).right);
    EXPECT_EQ(explained(judgeClouds(none, {{}, false}).why),
              "NSC is missing: with no significant cloud, no CB or TCU, and no CAVOK, the group is NSC.");
    // Choosing a layer here is explained as a group too many, not as a missing NSC.
    EXPECT_EQ(judgeClouds(none, {{0}, false}).why.is, GroupIs::NotToReport);
    EXPECT_EQ((CloudsAnswer{{}, true}.groups(none)), "NSC");
    EXPECT_EQ((CloudsAnswer{{}, false}.groups(none)), "");
}

// The second answer has the same id as the first. Both must be kept, in order, and the listener
// must be told of each: a later try does not replace an earlier one.
TEST(PracticeAnswers, EveryAnswerIsKeptAndTold) {
    // The answers are kept outside the test, so what an earlier test left behind would spoil the
    // count of two.
    clearPracticeAnswers();
    std::vector<std::string> told;
    // The listener is shared by the program and holds a reference to the local list. It is taken
    // away again before the list goes out of scope, as a later answer would otherwise write to a
    // dead object.
    practiceAnswered = [&](const PracticeAnswer& a) { told.push_back(a.id + (a.correct ? " right" : " wrong")); };
    recordPracticeAnswer({.id = "practice-right-5", .kind = QuestionKind::Right, .number = 5, .response = "METAR A",
                          .correctResponse = "METAR B", .correct = false});
    recordPracticeAnswer({.id = "practice-right-5", .kind = QuestionKind::Right, .number = 5, .response = "METAR B",
                          .correctResponse = "METAR B", .correct = true, .helped = true});
    practiceAnswered = nullptr;
    ASSERT_EQ(practiceAnswers().size(), 2u);
    EXPECT_TRUE(practiceAnswers()[1].helped);
    EXPECT_EQ(told, (std::vector<std::string>{"practice-right-5 wrong", "practice-right-5 right"}));
    clearPracticeAnswers();
    EXPECT_TRUE(practiceAnswers().empty());
}

// The panel and the scene as a screen draws them.
class PracticePictures : public testing::TestWithParam<std::pair<int, int>> {
protected:
    // Built with the fixture, before SetUp runs, so the buttons and observation sets are prepared
    // with a screen of this size in place.
    HeadlessScreen screen{GetParam().first, GetParam().second};
    void SetUp() override {
        initNavigationButtons();
        initObservationSets();
    }
};

TEST_P(PracticePictures, ThePanelFitsItsRowsAndTheScreen) {
    // As many rows as there is room for above the answers, from row 1.
    const int rows = panelRowsAbove(zoneY(27, 50) - 10);
    // Fewer than 11 rows would leave too little room for the panel even on the shortest screen
    // tried; above 12 the room is not used.
    ASSERT_GE(rows, 11);
    const int room = std::min(rows, 12);
    // textwidth measures in the current font, so the panel's own font must be set before the rows
    // are measured.
    platform::settextstyle(platform::SmallFont, platform::HorizDir, 5);
    for (std::uint64_t n = 1; n <= 3000; ++n) {
        // The remainder alternates between the kinds numbered 0 and 1.
        const Question q = makeQuestion(n, static_cast<QuestionKind>(n % 2));
        const std::vector<PanelRow> panel = panelRows(q.observation, room);
        ASSERT_LE(static_cast<int>(panel.size()), room) << n;
        for (const PanelRow& r : panel) {
            const int x = 2 * metrics.margin + observationLabelWidth;
            // A row with a second label holds two values on one line; its width then includes
            // three blanks, that label and its value. The end must stay more than a unit clear of
            // the right edge.
            const int end = x + platform::textwidth(r.label2.empty() ? r.value : r.value + "   " + r.label2 + r.value2);
            ASSERT_LT(end + metrics.unit, metrics.width) << n << ": " << r.value;
        }
    }
    // A short screen's rows lie a font's height apart, so that no line's ink
    // meets the next one's.
    platform::settextstyle(platform::SmallFont, platform::HorizDir, 5);
    EXPECT_GE(panelRowY(1) - panelRowY(0), platform::textheight("A"));
    // Puts the default font back, since the text settings are shared by whatever draws next.
    platform::settextstyle(platform::DefaultFont, platform::HorizDir, 1);
}

// Every scene of many numbers drawn in the questions' sky, under the layout
// checker: no label touched or covered by the symbols of another layer, no
// label's box over a symbol, nothing out of the sky.
TEST_P(PracticePictures, ScenesKeepTheirLayersApartInTheSky) {
    // Made before anything is drawn and used for the whole run: its findings add up over the
    // scenes and are judged once at the end.
    LayoutChecker checker;
    const int skyTop = zoneY(3, 25);
    for (std::uint64_t n = 1; n <= 1000; ++n) {
        const Question q = makeQuestion(n, QuestionKind::Clouds);
        // A copy, because the question is constant and placing the scene changes its layers.
        std::vector<CloudLayer> scene = q.scene;
        placeCloudScene(scene);
        drawTitleBar("Scene " + std::to_string(n));
        drawSkyBox(screenX(1, 20), skyTop, screenX(19, 20), zoneY(18, 25), true);
        for (CloudLayer& layer : scene) drawCloudLayer(layer, false);
        textDefaults();
        checker.check("scene " + std::to_string(n));
        // Screen rows count downwards, so a layer that is higher in the sky has the smaller y. The
        // list runs from the lowest layer up, and equal heights on the screen are not allowed
        // either.
        for (std::size_t i = 1; i < scene.size(); ++i) ASSERT_LT(scene[i].y, scene[i - 1].y) << n << ": lowest lowest";
    }
    // The findings go into one message, so a failure shows the faults of all scenes and not just
    // the first.
    std::string lines;
    for (const LayoutFinding& f : checker.findings()) lines += "\n  " + describe(f, metrics.width, metrics.height);
    EXPECT_TRUE(checker.findings().empty()) << lines;
}

INSTANTIATE_TEST_SUITE_P(Practice, PracticePictures,
                         testing::Values(std::pair{640, 480}, std::pair{1024, 768}, std::pair{640, 350},
                                         std::pair{720, 348}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             // Names the runs by size, as "640x350". A name for googletest may
                             // hold only letters, digits and underscores, and must be different
                             // for each size.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
