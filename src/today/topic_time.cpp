// METAR today: the observation time, which now gives the day too.
#include "today/check_questions.h"
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

constexpr PageWords words = {
    "METAR today : Observation time",
    "Hours and minutes UTC, then {Z}.\n"
    "Given when national rules ask for it, or when the time differs from the bulletin's by over 10 minutes.",
    "The day of the month {YY}, then hours and minutes UTC and {Z}.\n"
    "Given in every report. In a {SPECI} it is the time of the change that caused the report.\n"
    "Every report starts with {METAR} or {SPECI}.",
    "WMO made the group compulsory in 2000; when that came into force is not known.",
};

// Called through the topic's row, and builds its strings afresh on each call.
std::vector<TopicPage> pages() {
    // Three strings, in the order of the three group kinds marked below: the report's name, the
    // first group of set 15's report, and its time. Keep both lists in step.
    const std::vector<std::string> heading1993 = {formulaLetters(MetarFormula), setReport(15)[0], setTime(15)};
    return {page(words, {symbolicForm[TimeFormula].formula}, {" YYGGgg!Z="},
                 {pair("Course set 15", courseSetObservation(15), {"Observation time"}, heading1993,
                       {GroupKind::Name, GroupKind::Station, GroupKind::Time})})};
}

}  // namespace

// A constexpr at namespace scope is private to its file by default; the extern declaration in
// topics.h gives this row external linkage, so that include must stay.
constexpr TodayTopic observationTimeTopic{"today-observation-time", " Observation time ", pages};

}  // namespace today
