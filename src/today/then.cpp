/*
 * Makes report texts from the course's own material: the letters of a symbolic formula with values
 * put in, and the groups of an observation set. The set readers go through lookAt, which leaves
 * the loaded set as it was. What cannot be found is refused with std::invalid_argument.
 */
#include "today/then.h"

#include <sstream>
#include <stdexcept>

#include "exercises/observation_sets.h"
#include "lessons/present_weather_table.h"

namespace today {

// "    !S!K!C=" gives "SKC": the marks are skipped, "=" ends the text and the leading blanks go. A
// marked character is taken as it is, even "=".
std::string formulaLetters(const std::string& formula) {
    std::string letters;
    // Character 1 is the placeholder; "!" and "%" only mark the next one.
    for (std::size_t i = 1; i < formula.size() && formula[i] != '='; ++i) {
        if ((formula[i] == '!' || formula[i] == '%') && i + 1 < formula.size()) ++i;
        letters += formula[i];
    }
    // Formulas that open with more blanks than the placeholder ("    !S!K!C=").
    const std::size_t first = letters.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : letters.substr(first);
}

std::string formulaLetters(Formula k) { return formulaLetters(symbolicForm[k].formula); }

std::string filledIn(Formula k, std::initializer_list<Filling> values) {
    std::string text = formulaLetters(k);
    // Each value replaces the first match in the text as filled so far, so their order can matter:
    // "dddff" with "240" for "ddd", then "12" for "ff", gives "24012".
    for (const auto& [run, value] : values) {
        const std::size_t at = text.find(run);
        if (at == std::string::npos)
            throw std::invalid_argument("no \"" + std::string(run) + "\" in \"" + formulaLetters(k) + "\"");
        text.replace(at, run.size(), value);
    }
    return text;
}

namespace {
// The set last loaded is the course's; a look at another leaves it as it was.
ObservationSet lookAt(int set) {
    const ObservationSet kept = observationSet;
    loadObservationSet(set);
    ObservationSet seen = observationSet;
    observationSet = kept;
    return seen;
}
}  // namespace

// The station is group 0 and the set's text follows, cut at blanks, so a group written with a
// blank counts as two here.
std::vector<std::string> setReport(int set) {
    std::vector<std::string> groups{observationStation};
    std::istringstream in(lookAt(set).metar);
    for (std::string g; in >> g;) groups.push_back(g);
    return groups;
}

std::string setTime(int set) {
    // "1500 UTC": hours and minutes before the blank.
    const std::string time = lookAt(set).observationTime;
    return filledIn(TimeFormula, {{"GGgg", time.substr(0, time.find(' '))}});
}

// Groups are counted from the station as 0: first 1 and count 2 give the two after it. A count of
// 0 gives an empty list.
std::vector<std::string> setGroups(int set, int first, int count) {
    const std::vector<std::string> all = setReport(set);
    if (first < 0 || count < 0 || first + count > static_cast<int>(all.size()))
        throw std::invalid_argument("set " + std::to_string(set) + " has no groups " + std::to_string(first) + " to " +
                                    std::to_string(first + count - 1));
    return {all.begin() + first, all.begin() + first + count};
}

// Only the code is looked up, in a table counted from 1; the sign is put before it as given.
std::string weatherCode(std::string_view code, std::string_view sign) {
    for (int g = 1; g <= presentWeatherGroups; ++g)
        for (int e = 1; e <= presentWeatherEntries; ++e)
            if (presentWeatherEntry(g, e).code == code) return std::string(sign) + std::string(code);
    throw std::invalid_argument("the course has no present-weather code \"" + std::string(code) + "\"");
}

}  // namespace today
