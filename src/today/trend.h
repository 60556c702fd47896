// The trend: a forecast of the next two hours added at the end of a report
// in today's code, which the course leaves out. Its groups are written with
// today's encoder's own rules for visibility, weather and clouds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "today/observation.h"

namespace today {

enum class TrendKind : std::uint8_t { Becmg, Tempo, Nosig };

struct Trend {
    TrendKind kind = TrendKind::Nosig;
    // Times of the change, hours and minutes UTC; -1 when not given.
    int from = -1, until = -1, at = -1;
    // What is forecast to change; nothing for NOSIG.
    bool cavok = false;
    int visibility = -1;  // metres; -1 when unchanged
    std::vector<Weather> weather{};
    bool weatherEnds = false;  // NSW
    std::vector<Cloud> clouds{};
};

// "TEMPO", "3000", "SHRA", "BKN005"; "BECMG", "FM1030", "TL1130", "CAVOK"; "NOSIG".
std::vector<std::string> trendGroups(const Trend& t);

}  // namespace today
