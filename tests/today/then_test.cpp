// The 1993 side of the METAR today screens: read from the course's own
// tables, and every 1993 group the pages show is one of the course's.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "app/course.h"
#include "course/registry.h"
#include "exercises/cloud_scenes.h"
#include "exercises/observation_sets.h"
#include "lessons/present_weather_table.h"
#include "platform/headless_device.h"
#include "today/then.h"

using namespace today;

namespace {

// The course's start-up on a headless device, which builds the tables the
// pages read.
struct CourseTables : ::testing::Test {
    platform::HeadlessDevice device{640, 480};
    void SetUp() override {
        platform::setDevice(&device);
        initCourse();
    }
    void TearDown() override { platform::setDevice(nullptr); }
};

// The groups of a report the way a formula of the symbolic form allows
// them: fixed letters as they are, each run of symbol letters any value.
// A formula of symbol letters alone (" METAR=", " CAVOK=") would allow any
// word: it allows only its own letters.
std::regex formulaPattern(const std::string& formula) {
    std::string pattern;
    bool inRun = false, anyFixed = false;
    for (std::size_t i = 1; i < formula.size() && formula[i] != '='; ++i) {
        char c = formula[i];
        const bool fixed = c == '!';
        if (c == '!' || c == '%') c = formula[++i];
        anyFixed = anyFixed || (fixed && c != ' ');
        if (!fixed && c != ' ') {
            if (!inRun) pattern += "[0-9A-Z/']+";
            inRun = true;
            continue;
        }
        inRun = false;
        pattern += c;
    }
    if (!anyFixed) pattern = formulaLetters(formula);
    // The table's formulas open with blanks for their layout.
    const std::size_t first = pattern.find_first_not_of(' ');
    return std::regex(first == std::string::npos ? "" : pattern.substr(first));
}

// Every group the course's own data gives: the reports of its observation
// sets and of find the mistake's answers, the cloud groups of the sets'
// layers, and the present-weather codes with their signs.
std::set<std::string> courseGroups() {
    std::set<std::string> groups;
    for (int n = 1; n <= observationSetCount; ++n) {
        for (const std::string& g : setReport(n)) groups.insert(g);
        loadObservationSet(n);
        for (int i = 0; i < observationSet.cloudLineCount; ++i) groups.insert(encodeCloudGroup(observationSet.cloudLines[i]));
    }
    for (int g = 1; g <= presentWeatherGroups; ++g)
        for (int e = 1; e <= presentWeatherEntries; ++e)
            if (entryUsed(g, e))
                for (const char* sign : {"", "-", "+", "VC"}) groups.insert(sign + presentWeatherEntry(g, e).code);
    return groups;
}

}  // namespace

TEST_F(CourseTables, FormulaLettersAreTheSymbolicFormsAsAReportShowsThem) {
    const struct {
        Formula k;
        const char* letters;
    } cases[] = {
        {TimeFormula, "GGggZ"},
        {WindFormula, "dddffGfmfmKT    dndndnVdxdxdx"},
        {SkyClearFormula, "SKC"},
        {VerticalVisibilityFormula, "VVhshshs"},
        {TakeOffWindShearFormula, "WS TKOF RWYDRDR"},
        {RecentWeatherFormula, "REW'W'"},
        {PressureFormula, "QPhPhPhPh"},
        {RvrFormula, "RDRDR/VRVRVRVRi"},
    };
    for (const auto& c : cases) EXPECT_EQ(formulaLetters(c.k), c.letters) << c.k;
}

TEST_F(CourseTables, GroupsAreFilledInFromTheCoursesFormulasSetsAndNames) {
    EXPECT_EQ(filledIn(TakeOffWindShearFormula, {{"DRDR", "24"}}), "WS TKOF RWY24");
    EXPECT_EQ(filledIn(RvrFormula, {{"DRDR", "27"}, {"VRVRVRVR", "0550"}, {"i", "N"}}), "R27/0550N");
    EXPECT_EQ(filledIn(RecentWeatherFormula, {{"W'W'", weatherCode("RA")}}), "RERA");
    EXPECT_EQ(setTime(15), "1500Z");
    EXPECT_EQ(setTime(1), "0100Z");
    EXPECT_EQ(setGroups(14, 1, 2), (std::vector<std::string>{"VRB14KT", "180V300"}));
    EXPECT_EQ(setReport(7).front(), observationStation);
    EXPECT_EQ(weatherCode("PE", "-"), "-PE");
    // Asking for what the course does not hold is a mistake of the page.
    EXPECT_THROW(weatherCode("PL"), std::invalid_argument);
    EXPECT_THROW(filledIn(TimeFormula, {{"YY", "22"}}), std::invalid_argument);
    EXPECT_THROW(setGroups(14, 10, 3), std::invalid_argument);
    // Looking at a set leaves the one the course last loaded as it was.
    loadObservationSet(3);
    setReport(9);
    EXPECT_EQ(observationSet.observationTime, "0300 UTC");
}

TEST_F(CourseTables, EveryGroupThePagesShowFor1993IsTheCourses) {
    const std::set<std::string> known = courseGroups();
    std::vector<std::regex> forms;
    for (const FormulaArea& f : symbolicForm) forms.push_back(formulaPattern(f.formula));
    int pairs = 0;
    for (const TodayTopic* t : todayTopics()) {
        if (!t->pages) continue;
        for (const TopicPage& p : t->pages())
            for (const Example& e : p.examples) {
                pairs += e.then.empty() ? 0 : 1;
                for (const std::string& g : e.then) {
                    const bool fromForm = std::any_of(forms.begin(), forms.end(), [&](const std::regex& r) { return std::regex_match(g, r); });
                    EXPECT_TRUE(known.count(g) || fromForm) << p.title << ": \"" << g << "\" is not a group of the course";
                }
            }
    }
    EXPECT_GE(pairs, 12) << "a worked pair on the pages of most topics";
    // The pattern holds a formula's fixed letters: a group retyped wrong fails it.
    EXPECT_TRUE(std::regex_match("WS TKOF RWY24", formulaPattern(symbolicForm[TakeOffWindShearFormula].formula)));
    EXPECT_FALSE(std::regex_match("WS TKOF R24", formulaPattern(symbolicForm[TakeOffWindShearFormula].formula)));
    EXPECT_FALSE(std::regex_match("R27L/0550", formulaPattern(symbolicForm[TimeFormula].formula)));
    EXPECT_FALSE(std::regex_match("NSC", formulaPattern(symbolicForm[CavokFormula].formula)));
}
