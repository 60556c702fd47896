// METAR today: what the course still teaches as it is today.
#include "today/check_questions.h"
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

constexpr PageWords words = {
    "METAR today : Unchanged",
    "The order of the groups.\n"
    "{CCCC}: four letters, for region, country and aerodrome.\n"
    "Temperatures in whole °C, halves up, {M} below zero, as in {M00}.\n"
    "QNH in whole hPa rounded down, in four figures.",
    "Wind: the 10-minute mean, tens of degrees, {360} for north, {00000} calm, gusts from 10 kt above.\n"
    "Visibility in metres, {9999}.\n"
    "RVR tendency {U}, {D}, {N} (100 m).\n"
    "The rule 1-3-5; {CB}, {TCU} joined to their group.\n"
    "The MSA of CAVOK. {RE} with no intensity.",
    "The USA and a few others give the pressure in inches of mercury, outside the WMO form.",
};

std::vector<TopicPage> pages() {
    // One list serves both years: location, temperatures and pressure, in the order in which the
    // page's text treats them.
    const std::vector<std::string> forms = {symbolicForm[LocationFormula].formula,
                                            symbolicForm[TemperaturesFormula].formula,
                                            symbolicForm[PressureFormula].formula};
    // The second list of forms is left empty because the first holds for today as well. The 1993
    // names and today's group kinds both mark temperatures and pressure, so the two sides of the
    // pair point at the same things.
    TopicPage p = page(words, forms, {},
                       {pair("Course set 1", courseSetObservation(1), {"Temperatures", "QNH"}, setGroups(1, 5, 2),
                             {GroupKind::Temperatures, GroupKind::Pressure})});
    // The heading can be replaced only once page() has built the page; it then covers the single
    // list of forms, which oneList goes with.
    p.heads[0] = "the same in 1993 and today";
    p.oneList = true;
    return {p};
}

}  // namespace

constexpr TodayTopic unchangedTopic{"today-unchanged", " Unchanged ", pages};

}  // namespace today
