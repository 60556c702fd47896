// METAR today: clouds, with FEW for one or two oktas, only the clouds of
// operational significance, and NSC where the course writes SKC.
#include "today/check_questions.h"
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

// Builds the two cloud pages, which share their formula rows and take their 1993 groups from the
// course's observation sets. Each set is used twice: setGroups gives the old groups, and
// courseSetObservation the observation that today's encoder codes when the page is drawn. The menu
// reaches pages through cloudsTopic.
constexpr PageWords words[] = {
    {"METAR today : Clouds",
     "{SCT} 1 to 4 oktas, {BKN} 5 to 7, {OVC} 8.\n"
     "Layers by the rule 1-3-5, {CB} and {TCU} always; high cloud too.",
     "{FEW} 1 to 2 oktas, {SCT} 3 to 4, {BKN} 5 to 7, {OVC} 8.\n"
     "Only cloud under 1500 m (5000 ft) or the highest MSA, whichever is greater, and {CB} and {TCU} at any "
     "height. Still the rule 1-3-5.\n"
     "Under 10,000 ft, in steps of 100 ft, rounded down."},
    {"METAR today : Clouds (2)",
     "{SKC}: a clear sky, when CAVOK cannot be used.\n"
     "{VV///}: the vertical visibility is not available.",
     "{NSC}: no cloud of operational significance, no {CB}, no {TCU}, no vertical visibility, and CAVOK not "
     "fit. {SKC} is not in the code.\n"
     "{VV///}: the value is missing, a sensor or system has failed.",
     "NSC was added beside SKC by WMO in 2000; when SKC went and FEW came is not known."},
};

std::vector<TopicPage> pages() {
    const std::vector<std::string> forms1993 = {symbolicForm[CloudsFormula].formula, "or",
                                                symbolicForm[VerticalVisibilityFormula].formula, "or",
                                                symbolicForm[SkyClearFormula].formula};
    std::vector<std::string> formsToday = forms1993;
    // Overwrites the sky-clear formula, which therefore has to stay last in forms1993. The closing
    // = marks a formula; without it drawFormulas would write the entry as a joining word.
    formsToday.back() = " !N!S!C=";
    const std::vector<GroupKind> clouds = {GroupKind::Cloud};
    const auto set = [&](int n, int first, int count) {
        return pair("Course set " + std::to_string(n), courseSetObservation(n), {"Clouds"}, setGroups(n, first, count),
                    clouds);
    };
    // Set 4 shows groups 4 to 6 of its report, set 7 group 4 alone and set 11 groups 3 to 5, so
    // these positions hold only while the groups before them stay.
    return {page(words[0], forms1993, formsToday, {set(4, 4, 3)}),
            page(words[1], forms1993, formsToday, {set(7, 4, 1), set(11, 3, 3)})};
}

}  // namespace

constexpr TodayTopic cloudsTopic{"today-clouds", " Clouds ", pages};

}  // namespace today
