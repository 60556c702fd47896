// Today's code (FM 15 as WMO and ICAO give it now), apart from the 1993
// code that the course teaches: an observation becomes a report of tagged
// groups. Only rules that are settled are built in; where a rule is not
// settled (cloud bases above 10,000 ft, NDV) the generator makes no
// weather that would need it.
#pragma once

#include <string>
#include <vector>

#include "today/observation.h"
#include "today/report.h"

namespace today {

Report encode(const Observation& o);

// The rules that decide whether a group is there, for the questions that
// ask about them.
bool cavokApplies(const Observation& o);
bool minimumVisibilityRequired(const Visibility& v);
bool runwayRangeRequired(const Observation& o);
// A present-weather phenomenon that the visibility allows to be reported
// (FG below 1000 m, BR from 1000 to 5000 m, HZ FU DU SA at 5000 m or less).
bool weatherReportable(const Weather& w, const Visibility& v);
// Clouds of operational significance: below 1500 m (5000 ft) or the highest
// minimum sector altitude, whichever is greater; CB and TCU at any height.
int significanceCeiling(const Observation& o);

// Rounded down as today's code says: 50 m steps below 800 m, 100 m below
// 5000 m, 1000 m below 10 km; 9999 from 10 km.
int roundVisibility(int metres);
std::string visibilityDigits(int metres);  // "0750", "9999"
std::string temperatureText(int tenths);   // halves up, M below zero: "08", "M00", "M01"
std::string weatherText(const Weather& w, bool recent = false);

// The layers the cloud groups report, by their index in o.clouds, lowest
// first; a TCU at the base of a CB goes into the CB's group and is not listed.
std::vector<int> reportedLayers(const Observation& o);
// The group of one layer: "FEW043", "SCT046CB", "BKN025///".
std::string cloudGroup(const Cloud& c);
std::string cloudAmount(int oktas);  // FEW SCT BKN OVC

}  // namespace today
