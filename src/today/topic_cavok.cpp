// METAR today: CAVOK, which a TCU or a minimum visibility to report now
// rules out.
#include "today/check_questions.h"
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

// Gives the menu the CAVOK topic's one page, where both sides share a formula and two observations
// are coded then and now, today's groups being encoded as the page is drawn.
constexpr PageWords words = {
    "METAR today : CAVOK",
    "In place of the visibility, weather and cloud groups when: 10 km or more; no precipitation, {TS}, {CB}, "
    "{DS} or {SS}, no drifting dust, sand or snow, no shallow fog; no cloud under 1500 m (5000 ft) or the MSA.",
    "In place of the RVR group too, when: a prevailing visibility of 10 km or more, no minimum to report; no "
    "cloud under 1500 m (5000 ft) or the highest MSA, whichever is greater, no {CB} and no {TCU}; no "
    "significant weather.\n"
    "The MSA is as before.",
};

std::vector<TopicPage> pages() {
    const std::string form = symbolicForm[CavokFormula].formula;  // unchanged
    const Observation towering = exampleWith([](Observation& o) { o.clouds = {{2, 910, Towercumulus}}; });
    // CAVOK stands here with the groups it can replace, so the example shows whichever of them the
    // encoder gives. With CAVOK alone, an observation that does not get it would leave today's
    // line empty.
    const std::vector<GroupKind> replaced = {GroupKind::Cavok, GroupKind::Visibility, GroupKind::MinimumVisibility,
                                             GroupKind::Weather, GroupKind::Cloud};
    // The first example has no lead, so its words begin with the described lines.
    return {page(words, {form}, {form},
                 {pair("", towering, {"Visibility", "Present weather", "Clouds"}, {formulaLetters(CavokFormula)},
                       replaced),
                  pair("Course set 6", courseSetObservation(6), {"Clouds"}, setGroups(6, 2, 1), replaced)})};
}

}  // namespace

constexpr TodayTopic cavokTopic{"today-cavok", " CAVOK ", pages};

}  // namespace today
