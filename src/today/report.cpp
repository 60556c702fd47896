/*
 * Joins a report's groups into its text and finds the kinds of group in which two reports differ.
 */
#include "today/report.h"

#include <algorithm>

namespace today {

namespace {

// Indexed by the value of GroupKind, so the names must keep the enum's order and change with it.
constexpr const char* kindNames[groupKindCount] = {
    "name", "correction", "station", "time", "missing", "automatic", "wind", "wind variation", "visibility",
    "minimum visibility", "runway visual range", "present weather", "clouds", "CAVOK", "temperatures",
    "pressure", "recent weather", "wind shear",
};

std::vector<std::string> groupsOf(const Report& r, GroupKind kind) {
    std::vector<std::string> texts;
    for (const Group& g : r.groups)
        if (g.kind == kind) texts.push_back(g.text);
    return texts;
}

}  // namespace

const char* groupKindName(GroupKind k) { return kindNames[static_cast<int>(k)]; }

std::string Report::text() const {
    std::string s;
    for (const Group& g : groups) {
        if (!s.empty()) s += ' ';
        s += g.text;
    }
    return s;
}

std::vector<GroupKind> differingKinds(const Report& a, const Report& b) {
    std::vector<GroupKind> kinds;
    for (int k = 0; k < groupKindCount; ++k) {
        const auto kind = static_cast<GroupKind>(k);
        // Whole lists are compared, so "FEW020 BKN040" against "BKN040 FEW020" differs in clouds,
        // as does a group too many. The order of groups of different kinds does not count.
        if (groupsOf(a, kind) != groupsOf(b, kind)) kinds.push_back(kind);
    }
    return kinds;
}

}  // namespace today
