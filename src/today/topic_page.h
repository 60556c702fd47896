// A page of the METAR today section: the 1993 group and today's, side by
// side in the course's formula notation, each with its rule in a few lines,
// and worked examples: the same observation coded then and now, with the
// groups that changed framed. A topic is one or more pages, in a file of its
// own (today/topic_*.cpp), written as data for this page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "today/observation.h"
#include "today/report.h"
#include "today/trend.h"

namespace today {

// One side of the page: its groups in the course's formula notation, in a
// row (an entry ending in "=" is a formula, any other a joining word such as
// "or"), and its rule, broken to the column's width at blanks and at "\n".
// Codes stand in braces ("Ice pellets: {PL}."), drawn in the codes' colour.
struct Column {
    std::vector<std::string> formulas{};
    std::string rule{};
};

// An observation coded then and now. Today's groups are today's encoder's:
// the groups of encode(observation) of the kinds named (all of them when
// none is), then those of the trend, when there is one. The 1993 groups come from the course's
// tables (today/then.h); none when the course had no such group.
struct Example {
    std::string lead{};                 // "Course set 14"; may be empty
    Observation observation{};
    std::vector<std::string> labels{};  // the lines of describe(observation) shown, by label
    std::vector<std::string> then{};
    std::vector<GroupKind> kinds{};
    std::optional<Trend> trend{};

    std::string words() const;             // the lead and the lines shown: "Course set 14. Wind: 240° 14 kt, ..."
    Report report() const;                 // encode(observation)
    std::vector<std::string> now() const;  // today's groups as shown
};

// The same observation coded then and now.
Example pair(std::string lead, const Observation& o, std::vector<std::string> labels, std::vector<std::string> then,
             std::vector<GroupKind> kinds);
// Today's groups alone, where the course has none.
Example todayOnly(std::string lead, const Observation& o, std::vector<GroupKind> kinds,
                  std::vector<std::string> labels = {});

struct TopicPage {
    std::string title{};  // "METAR today : Wind"
    Column then{}, now{};
    std::vector<Example> examples{};
    std::string note{};  // last, in the remarks' colour: dates, what is not known
    const char* heads[2] = {"1993", "today"};
    bool oneList = false;  // both columns one list, under the first head, in one colour
};

// The words of a page, as a topic's table of them holds them.
struct PageWords {
    const char* title;
    const char* then;  // the rules, as Column's
    const char* now;
    const char* note = "";
};
TopicPage page(const PageWords& words, std::vector<std::string> thenForms, std::vector<std::string> nowForms,
               std::vector<Example> examples);

// The pages one after the other, NEXT and BACK between them, until PREVIOUS
// MENU.
void runTopic(const std::vector<TopicPage>& pages);

// A plain observation at the course's aerodrome on the check's day, for the
// examples to change what they show.
Observation exampleObservation();
// The plain observation as change leaves it.
template <class Change>
Observation exampleWith(Change change) {
    Observation o = exampleObservation();
    change(o);
    return o;
}

// The groups of one line in which it differs from the other: framed.
std::vector<bool> changedGroups(const std::vector<std::string>& line, const std::vector<std::string>& other);

// A text with codes in braces broken into lines no wider than width in the
// current text style, at blanks and at "\n"; a line is its runs, each a
// code or not. Braces open in one line carry on into the next.
struct Run {
    bool code;
    std::string text;
};
std::vector<std::vector<Run>> brokenLines(const std::string& text, int width);

}  // namespace today
