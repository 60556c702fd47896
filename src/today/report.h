// A report as a list of groups, each tagged with what it reports, so that
// a question can show the groups as units and compare two reports group by
// group. A group may hold a blank ("WS R24", "WS ALL RWY").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace today {

enum class GroupKind : std::uint8_t {
    Name,               // METAR or SPECI
    Correction,         // COR
    Station,
    Time,
    Missing,            // NIL
    Automatic,          // AUTO
    Wind,
    WindVariation,
    Visibility,
    MinimumVisibility,
    RunwayRange,
    Weather,
    Cloud,              // also NSC, NCD and vertical visibility
    Cavok,
    Temperatures,
    Pressure,
    RecentWeather,
    WindShear,
};
constexpr int groupKindCount = 18;
const char* groupKindName(GroupKind k);

struct Group {
    GroupKind kind;
    std::string text;
    bool operator==(const Group&) const = default;
};

struct Report {
    std::vector<Group> groups;
    std::string text() const;  // the groups joined by single blanks
    bool operator==(const Report&) const = default;
    void add(GroupKind kind, std::string text) { groups.push_back({kind, std::move(text)}); }
};

// The kinds in which two reports differ: for each kind, its groups in
// order, compared whole. The result holds each differing kind once.
std::vector<GroupKind> differingKinds(const Report& a, const Report& b);

}  // namespace today
