// METAR today: the wind, where VRB and the extreme directions no longer go
// together, KMH is gone and a wind of 100 kt or more has a form of its own.
#include "today/check_questions.h"
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

// Indexed by pages(): 0 holds the rules on direction, 1 those on units, gusts and strong winds.
constexpr PageWords words[] = {
    {"METAR today : Wind",
     "{VRB} for a variable direction.\n"
     "The extreme directions when the mean speed exceeds 3 kt and the direction varies by 60° or more, after "
     "{VRB} too (course set 14).",
     "Varying 60° to under 180°:\n"
     " 3 kt or more: the mean direction, then the extremes clockwise;\n"
     " under 3 kt: {VRB}, no extremes.\n"
     "Varying 180° or more, or with no one direction (a storm overhead): {VRB}, no extremes."},
    {"METAR today : Wind (2)",
     "Units {KT}, {MPS} or {KMH}.\n"
     "Gusts {G} when they exceed the mean by 10 kt (5 m/s, 20 km/h) or more.",
     "Units {KT} or {MPS}: {KMH} is gone.\n"
     "Gusts when they exceed the mean by 10 kt (5 m/s) or more.\n"
     "100 kt (50 m/s) or more: {P99} ({P49} in m/s).\n"
     "After a marked change of the wind, only the data after it make the mean.",
     "P99 was added by WMO in 2000; when KMH went is not known."},
};

std::vector<TopicPage> pages() {
    const std::string form = symbolicForm[WindFormula].formula;  // unchanged
    // Shared by all the examples, so it names the variation group too, even for winds that give no
    // extreme directions.
    const std::vector<GroupKind> wind = {GroupKind::Wind, GroupKind::WindVariation};
    // Copied before any wind is set; each observation then has its whole wind replaced below, so
    // none takes values from another.
    Observation varying = exampleObservation(), storm = varying, metres = varying;
    // From 150° to 330° is exactly 180°, the least spread at which the page wants {VRB} without
    // extremes, even at 14 kt. The mean of 240° lies midway.
    varying.wind = {SpeedUnit::Knots, 240, 14, 0, false, 150, 330};
    // 120 kt is past the 100 kt limit, so it shows the {P99} form; the gust of 150 kt exceeds the
    // mean by 30 kt, well over the 10 kt needed.
    storm.wind = {SpeedUnit::Knots, 270, 120, 150};
    // No gust or extremes are given, so the example shows the unit alone.
    metres.wind = {SpeedUnit::MetresPerSecond, 240, 8};
    return {page(words[0], {form}, {form},
                 {pair("Course set 14, its mean direction taken as 240°", courseSetObservation(14), {"Wind"},
                       setGroups(14, 1, 2), wind),
                  todayOnly("With more variation", varying, wind, {"Wind"})}),
            page(words[1], {form}, {form},
                 {todayOnly("A storm", storm, wind, {"Wind"}), todayOnly("In metres per second", metres, wind, {"Wind"})})};
}

}  // namespace

constexpr TodayTopic windTopic{"today-wind", " Wind ", pages};

}  // namespace today
