// METAR today: the runway visual range, now required below 1500 m, with the
// runway's letter and a tendency that may be left out.
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

constexpr PageWords words = {
    "METAR today : Runway visual range",
    "Given only where instruments measure it.\n"
    "The 10-minute mean; the 1-minute extremes when they differ from it by over 20 % or 50 m.\n"
    "Tendency {U}, {D} or {N} (100 m).",
    "Required when the visibility or an RVR is under 1500 m; up to four runways, {L}, {C} or {R} after a "
    "parallel runway's number.\n"
    "Extremes: beyond 50 m or 20 %, whichever is greater.\n"
    "No tendency found: no letter.",
};

std::vector<TopicPage> pages() {
    // The form is unchanged.
    const std::vector<std::string> forms = {symbolicForm[RvrFormula].formula, "or",
                                            symbolicForm[VariableRvrFormula].formula};
    Observation parallel = exampleObservation();
    // At 1200 m the visibility is under the 1500 m below which the page says the group is
    // required.
    parallel.visibility = {false, 1200, 1200, Compass::N, 1200, Compass::N};
    parallel.weather = {makeWeather(Descriptor::None, {Phenomenon::BR})};
    // The halves, 540 and 560 m, differ by 20 m, under the 100 m of a tendency, so the caption can
    // say steady; the extremes lie 30 m from the mean, within the 50 m limit.
    parallel.runways = {{.runway = 27, .side = RunwaySide::Left, .mean = 550, .oneMinuteLow = 520,
                         .oneMinuteHigh = 580, .firstHalf = 540, .lastHalf = 560}};
    Observation unknown = parallel;
    // Visibility and weather stay as copied from the first example. Neither half of the period is
    // given, which is the case of no tendency found.
    unknown.runways = {{.runway = 9, .mean = 800, .oneMinuteLow = 760, .oneMinuteHigh = 840}};
    // The 1993 group is filled in with a bare 27, so only today's side of the pair can show the
    // runway's letter.
    const std::string range1993 = filledIn(RvrFormula, {{"DRDR", "27"}, {"VRVRVRVR", "0550"}, {"i", "N"}});
    return {page(words, forms, forms,
                 {pair("Runway 27L, the left of two: 550 m, steady", parallel, {}, {range1993}, {GroupKind::RunwayRange}),
                  todayOnly("Runway 09: 800 m, no tendency found", unknown, {GroupKind::RunwayRange})})};
}

}  // namespace

constexpr TodayTopic rvrTopic{"today-rvr", " Runway visual range ", pages};

}  // namespace today
