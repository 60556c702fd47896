/*
 * Turns a trend into its groups in report order: the kind, the times, then what changes, with
 * unset fields left out.
 */
#include "today/trend.h"

#include <algorithm>

#include "today/encoder.h"

namespace today {

namespace {
std::string hhmm(int time) {
    const std::string s = std::to_string(time);
    // Pads to four figures: 930 gives 0930 and 0 gives 0000. The min keeps the unsigned
    // subtraction from wrapping if the text is longer.
    return std::string(4 - std::min<std::size_t>(4, s.size()), '0') + s;
}
}  // namespace

std::vector<std::string> trendGroups(const Trend& t) {
    if (t.kind == TrendKind::Nosig) return {"NOSIG"};
    std::vector<std::string> groups{t.kind == TrendKind::Becmg ? "BECMG" : "TEMPO"};
    if (t.from >= 0) groups.push_back("FM" + hhmm(t.from));
    if (t.until >= 0) groups.push_back("TL" + hhmm(t.until));
    if (t.at >= 0) groups.push_back("AT" + hhmm(t.at));
    // CAVOK takes the place of visibility, weather and cloud, so those fields are ignored once it
    // is set.
    if (t.cavok) {
        groups.push_back("CAVOK");
        return groups;
    }
    if (t.visibility >= 0) groups.push_back(visibilityDigits(t.visibility));
    for (const Weather& w : t.weather) groups.push_back(weatherText(w));
    if (t.weatherEnds) groups.push_back("NSW");
    for (const Cloud& c : t.clouds) groups.push_back(cloudGroup(c));
    return groups;
}

}  // namespace today
