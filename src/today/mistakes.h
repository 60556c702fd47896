// The mistakes students make with today's code, many of them the 1993
// code's habits: each names the rule it breaks in a line or two and changes
// only the groups that rule governs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "today/observation.h"
#include "today/report.h"

namespace today {

enum class MistakeId : std::uint8_t {
    FewAsScattered,
    SkcForNsc,
    PeForPl,
    WindShearTakeOff,
    ExtremesAfterVrb,
    VrbWithExtremes,
    LowSpeedExtremes,
    TimeWithoutDay,
    MinimumVisibilityFirst,
    MistAbove5000,
    HazeAbove5000,
    FogFrom1000,
    Kmh,
    VisibilityRounding,
    CloudHeightRounding,
    TemperatureHalves,
    MinusZero,
    QnhRounding,
    RvrLeftOut,
    CavokDespiteCbTcu,
    CavokDespiteMinimumVisibility,
    NscInsteadOfCavok,
    CbTcuApart,
    InsignificantCloud,
    GustUnder10,
    RecentShowerWithoutSh,
    VicinityShowerWithType,
    ThunderShower,
    ParallelLetterLeftOut,
    TendencyInvented,
    RangeLimitLeftOut,
    MinimumVisibilityNotNeeded,
};
constexpr int mistakeCount = 32;

struct Mistake {
    MistakeId id;
    const char* name;    // what the student did: "SCT for 1-2 oktas"
    const char* rule;    // today's rule, one or two short lines
    std::uint32_t kinds; // a bit for each kind of group the rule governs
    bool governs(GroupKind k) const { return kinds & (1u << static_cast<int>(k)); }
};
const Mistake& mistake(MistakeId id);

// The report with this mistake made, or nothing when the observation gives
// it no place (no FEW layer to call SCT) or it would change nothing.
std::optional<Report> makeMistake(MistakeId id, const Observation& o, const Report& right);

// Every mistake that has a place in this observation's report.
std::vector<MistakeId> possibleMistakes(const Observation& o, const Report& right);

}  // namespace today
