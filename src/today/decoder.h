// A reader of today's code of its own, for checking: it reads a report
// group by group in today's form only (a group of the 1993 form, KMH, SKC or
// PE is an error), and checks what it read against an observation, rule by
// rule, apart from the encoder. It reads what the independent parser drops
// or misreads (RE, WS, NCD, VV///, P99KT, RVR without tendency) as well.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "today/observation.h"
#include "today/report.h"

namespace today {

struct DecodedRange {
    int runway = 0;
    RunwaySide side = RunwaySide::None;
    char prefix = 0, secondPrefix = 0;  // 'P', 'M' or none
    int value = 0, secondValue = -1;    // secondValue: the 1-minute maximum, -1 when not variable
    char tendency = 0;                  // 'U', 'D', 'N' or none
};

struct DecodedCloud {
    std::string amount;  // FEW SCT BKN OVC, "///" when not observed
    int height = -1;     // hundreds of feet; -1 for ///
    std::string type;    // CB TCU /// or empty
};

struct DecodedReport {
    bool ok = false;
    std::string error;  // the first group it could not read, and why
    ReportName name = ReportName::Metar;
    bool corrected = false, missing = false, automatic = false;
    std::string station;
    int day = -1, hour = -1, minute = -1;
    SpeedUnit unit = SpeedUnit::Knots;
    bool calm = false, variable = false, speedAbove = false, gustAbove = false;
    int direction = -1, speed = -1, gust = -1, extremeFrom = -1, extremeTo = -1;
    bool cavok = false;
    int visibility = -1;  // metres; -2 for ////, -1 when there is none
    int minimum = -1;
    Compass minimumDirection = Compass::N;
    std::vector<DecodedRange> ranges;
    std::vector<Weather> weather;
    bool weatherMissing = false;
    std::vector<DecodedCloud> clouds;
    bool nsc = false, ncd = false, cloudsMissing = false, cbOnly = false, tcuOnly = false;
    int verticalVisibility = -2;  // hundreds of feet; -1 for VV///, -2 when there is none
    int temperature = 0, dewPoint = 0;  // whole degrees
    bool temperatureMinus = false, dewPointMinus = false;
    int qnh = -1;
    std::vector<Weather> recent;
    bool windShearAll = false;
    std::vector<std::pair<int, RunwaySide>> windShear;
};

DecodedReport decode(std::string_view report);

struct Problem {
    GroupKind kind;
    std::string what;
};
// What in the report breaks today's rules for this observation; empty for
// a valid report of it.
std::vector<Problem> check(const Observation& o, std::string_view report);
bool validReport(const Observation& o, std::string_view report);

}  // namespace today
