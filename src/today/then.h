// The 1993 side of the METAR today screens: every group as the course's own
// tables and encoders give it (the symbolic form, the observation sets, the
// present-weather names, the cloud-group encoding), never typed again, so
// that the two sides cannot drift apart.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "symbolic/symbolic_form.h"

namespace today {

// The letters of a formula of the symbolic form as a report shows them,
// the symbol letters standing in for the values: "GGggZ", "WS TKOF RWYDRDR".
std::string formulaLetters(const std::string& formula);
std::string formulaLetters(Formula k);

// The formula's letters with each run of symbol letters replaced by its
// value: filledIn(TakeOffWindShearFormula, {{"DRDR", "24"}}) is
// "WS TKOF RWY24". A run it does not hold is a mistake of the caller and
// throws std::invalid_argument.
using Filling = std::pair<std::string_view, std::string_view>;
std::string filledIn(Formula k, std::initializer_list<Filling> values);

// The course's report of observation set n, group by group: the location
// indicator, then the groups of the set's report (which leaves out the time).
std::vector<std::string> setReport(int set);
// The set's time group as the course's formula reads it: "1500Z".
std::string setTime(int set);
// Groups `first` to `first + count - 1` of setReport.
std::vector<std::string> setGroups(int set, int first, int count);

// A code of the course's present-weather names ("PE"), with a sign before
// it; throws std::invalid_argument when the course has no such code.
std::string weatherCode(std::string_view code, std::string_view sign = "");

}  // namespace today
