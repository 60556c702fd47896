/*
 * Turns one observation into a report of tagged groups, added in the order they are to be read.
 * encode drives it: name, station and time come first, and a missing report stops there. Otherwise
 * wind is followed by either CAVOK or the visibility, runway range, weather and cloud groups, then
 * temperatures, pressure, recent weather and wind shear. The public predicates decide whether a
 * group is there; the local helpers build its text. Cloud groups need two passes over the same
 * merged layers, tied together by index into the observation's clouds.
 */
#include "today/encoder.h"

#include <algorithm>

namespace today {

namespace {

// Pads on the left with zeros; a value already wider than width is kept whole, not cut.
std::string digits(int value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

bool knots(const Wind& w) { return w.unit == SpeedUnit::Knots; }
const char* unitCode(const Wind& w) { return knots(w) ? "KT" : "MPS"; }

// 100 kt or 50 m/s and more are P99KT and P49MPS.
std::string speedText(const Wind& w, int speed) {
    // Used for mean speed and gust alike, so 99 kt is written 99 and 100 kt becomes P99.
    const int limit = knots(w) ? 100 : 50;
    return speed >= limit ? (knots(w) ? "P99" : "P49") : digits(speed, 2);
}

// 3 kt and more (1.5 m/s): whole metres per second from 2.
bool lowSpeed(const Wind& w) { return knots(w) ? w.speed < 3 : w.speed < 2; }

// VRB when no direction can be given, when the spread is 180 degrees or more, or when it is 60 or
// more in a light wind.
bool variable(const Wind& w) {
    const int v = w.variation();
    return w.noDirection || v >= 180 || (v >= 60 && lowSpeed(w));
}

int meanDirection(const Wind& w) {
    // Rounds to the nearest 10 degrees. 354 gives 350; 355 gives 360, which the modulo turns to 0
    // and the next line back to 360, because 000 is kept for calm.
    const int d = (w.direction + 5) / 10 * 10 % 360;
    return d == 0 ? 360 : d;
}

void addWind(Report& r, const Wind& w) {
    if (w.speed == 0) {
        // Calm returns early, so no gust or variation group can follow it.
        r.add(GroupKind::Wind, std::string("00000") + unitCode(w));
        return;
    }
    std::string g = variable(w) ? "VRB" : digits(meanDirection(w), 3);
    g += speedText(w, w.speed);
    const int gustStep = knots(w) ? 10 : 5;
    // The gust is compared with the mean as measured, before either is cut to P99 or P49. A mean
    // of 12 kt needs a gust of at least 22.
    if (w.gust - w.speed >= gustStep) g += "G" + speedText(w, w.gust);
    r.add(GroupKind::Wind, g + unitCode(w));
    // With VRB ruled out, this leaves spreads of 60 to 179 degrees in a wind that is not light.
    if (!variable(w) && w.variation() >= 60)
        r.add(GroupKind::WindVariation, digits(w.extremeFrom, 3) + "V" + digits(w.extremeTo, 3));
}

// A value equal to a limit is still written plainly; P and M are for values strictly beyond it,
// and carry the limit instead of the value.
std::string rangeValue(const RunwayRange& rr, int metres) {
    if (metres > rr.upperLimit) return "P" + digits(rr.upperLimit, 4);
    if (metres < rr.lowerLimit) return "M" + digits(rr.lowerLimit, 4);
    return digits(metres, 4);
}

std::string rangeGroup(const RunwayRange& rr) {
    std::string g = "R" + runwayDesignator(rr.runway, rr.side) + "/";
    // The 1-minute extremes replace the mean when either departs from it by
    // more than 50 m or 20 %, whichever is greater.
    const int allowed = std::max(50, rr.mean / 5);
    // A mean of 200 allows 50 m, one of 1000 allows 200 m. One extreme beyond that is enough to
    // replace the mean with both.
    if (rr.mean - rr.oneMinuteLow > allowed || rr.oneMinuteHigh - rr.mean > allowed)
        g += rangeValue(rr, rr.oneMinuteLow) + "V" + rangeValue(rr, rr.oneMinuteHigh);
    else
        g += rangeValue(rr, rr.mean);
    // A negative half means there is no tendency to give, and the letter is left off. From 600 to
    // 500 the change is -100, which already counts as D.
    if (rr.firstHalf >= 0 && rr.lastHalf >= 0) {
        const int change = rr.lastHalf - rr.firstHalf;
        g += change >= 100 ? "U" : change <= -100 ? "D" : "N";
    }
    return g;
}

bool convective(CloudGenus g) { return g == Cumulonimbus || g == Towercumulus; }

// The layers as they are reported: a CB and a TCU at one base are one CB
// layer with their oktas added. Each entry names the layer that stands for it.
struct Layer {
    Cloud cloud;
    int index;
};

// Works on copies, so the observation keeps its own oktas and genus. A TCU of 2 oktas and a CB of
// 3 at one base become one CB layer of 5 under the CB's index.
std::vector<Layer> mergedLayers(const Observation& o) {
    std::vector<Layer> layers;
    for (int i = 0; i < static_cast<int>(o.clouds.size()); ++i) {
        const Cloud& c = o.clouds[i];
        auto same = std::find_if(layers.begin(), layers.end(), [&](const Layer& l) {
            return l.cloud.base == c.base && convective(l.cloud.genus) && convective(c.genus) &&
                   !l.cloud.typeNotObserved && !c.typeNotObserved;
        });
        if (same == layers.end()) {
            layers.push_back({c, i});
            continue;
        }
        same->cloud.oktas = std::min(8, same->cloud.oktas + c.oktas);
        if (c.genus == Cumulonimbus) {
            same->cloud.genus = Cumulonimbus;
            same->index = i;
        }
    }
    // reportedLayers counts upwards from the lowest layer and depends on this order; the stable
    // sort keeps layers of equal base as observed.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.cloud.base < b.cloud.base; });
    return layers;
}

bool reportsType(const Cloud& c) { return convective(c.genus) && !c.typeNotObserved; }

void addClouds(Report& r, const Observation& o) {
    if (o.skyObscured) {
        r.add(GroupKind::Cloud, o.verticalVisibility < 0 ? "VV///" : "VV" + digits(o.verticalVisibility / 30, 3));
        return;
    }
    if (o.cloudsNotObserved) {
        r.add(GroupKind::Cloud, "//////");
        return;
    }
    // Both lists come from mergedLayers on the same observation, so each chosen index finds its
    // merged layer. Taking o.clouds[index] instead would lose the added oktas.
    const std::vector<int> layers = reportedLayers(o);
    const std::vector<Layer> merged = mergedLayers(o);
    for (int index : layers)
        for (const Layer& l : merged)
            if (l.index == index) r.add(GroupKind::Cloud, cloudGroup(l.cloud));
    if (o.cbDetectedOnly) r.add(GroupKind::Cloud, "//////CB");
    if (o.tcuDetectedOnly) r.add(GroupKind::Cloud, "//////TCU");
    if (layers.empty() && !o.cbDetectedOnly && !o.tcuDetectedOnly)
        r.add(GroupKind::Cloud, o.automatic && o.clouds.empty() ? "NCD" : "NSC");
}

bool anyWeatherReported(const Observation& o) {
    // Unobserved weather counts as reported because it needs its own // group, which CAVOK would
    // hide.
    if (o.weatherNotObserved) return true;
    return std::any_of(o.weather.begin(), o.weather.end(),
                       [&](const Weather& w) { return weatherReportable(w, o.visibility); });
}

std::string recentText(const Weather& w) { return "RE" + weatherText(w, true); }

}  // namespace

// Integer division rounds down within each band: 799 gives 750, 4999 gives 4900 and 9999 gives
// 9000. Only 10000 and above gives 9999.
int roundVisibility(int metres) {
    if (metres >= 10000) return 9999;
    if (metres < 800) return metres / 50 * 50;
    if (metres < 5000) return metres / 100 * 100;
    return metres / 1000 * 1000;
}

std::string visibilityDigits(int metres) { return digits(roundVisibility(metres), 4); }

bool minimumVisibilityRequired(const Visibility& v) {
    if (v.notObserved || v.minimum >= v.prevailing) return false;
    // Doubling the minimum avoids losing a metre to integer division. A minimum of 3000 is
    // reported with a prevailing 7000 but not with 6000, since it must be less than half.
    return v.minimum < 1500 || (2 * v.minimum < v.prevailing && v.minimum < 5000);
}

// Decides for the whole observation: one runway below 1500 m brings in the others too.
bool runwayRangeRequired(const Observation& o) {
    if (!o.visibility.notObserved && o.visibility.prevailing < 1500) return true;
    return std::any_of(o.runways.begin(), o.runways.end(), [](const RunwayRange& r) { return r.mean < 1500; });
}

bool weatherReportable(const Weather& w, const Visibility& v) {
    // Groups with several phenomena pass at any visibility, and past this line phenomena[0] is the
    // only one.
    if (w.count != 1 || v.notObserved) return true;
    const int vis = v.prevailing;
    switch (w.phenomena[0]) {
        case Phenomenon::FG:
            if (w.vicinity || w.descriptor == Descriptor::MI || w.descriptor == Descriptor::BC ||
                w.descriptor == Descriptor::PR)
                return true;
            return vis < 1000;
        case Phenomenon::BR: return vis >= 1000 && vis <= 5000;
        case Phenomenon::SA:
            if (w.descriptor == Descriptor::DR) return true;
            return vis <= 5000;
        case Phenomenon::HZ:
        case Phenomenon::FU:
        case Phenomenon::DU: return vis <= 5000;
        default: return true;
    }
}

int significanceCeiling(const Observation& o) { return std::max(1500, o.sectorAltitude); }

std::vector<int> reportedLayers(const Observation& o) {
    const int ceiling = significanceCeiling(o);
    std::vector<Layer> layers = mergedLayers(o);
    std::vector<int> chosen;
    // Lowest first, then the next above with more than 2 oktas, then the
    // next above that with more than 4; CB and TCU always.
    constexpr int needed[3] = {0, 2, 4};  // oktas a layer must exceed to be the 1st, 2nd, 3rd group
    int byRule = 0;
    for (const Layer& l : layers) {
        const bool significant = l.cloud.base < ceiling;
        // Oktas of 1, 2, 3 and 6 going up give the 1st, 3rd and 4th layers: 2 does not exceed 2,
        // so the second place waits for the 3. A CB or TCU that meets the rule uses a place; one
        // that fails it, or lies at or above the ceiling, is added below without using one.
        if (significant && byRule < 3 && l.cloud.oktas > needed[byRule]) {
            chosen.push_back(l.index);
            ++byRule;
        } else if (reportsType(l.cloud)) {
            chosen.push_back(l.index);
        }
    }
    return chosen;
}

std::string cloudAmount(int oktas) {
    if (oktas <= 2) return "FEW";
    if (oktas <= 4) return "SCT";
    if (oktas <= 7) return "BKN";
    return "OVC";
}

std::string cloudGroup(const Cloud& c) {
    // Dividing metres by 30 gives hundreds of feet, rounded down: 1319 m becomes 043.
    std::string g = cloudAmount(c.oktas) + digits(c.base / 30, 3);
    if (c.typeNotObserved) return g + "///";
    if (c.genus == Cumulonimbus) g += "CB";
    if (c.genus == Towercumulus) g += "TCU";
    return g;
}

std::string temperatureText(int tenths) {
    // Halves up: floor((t + 5) / 10), and M00 for the halves below zero.
    const int up = tenths + 5;
    // C++ division truncates towards zero, so negative sums are floored by hand. -15 gives up =
    // -10 and M01; -16 gives -11 and M02. -5 gives a whole of 0, and only the test on tenths makes
    // it M00.
    const int whole = up >= 0 ? up / 10 : -((-up + 9) / 10);
    if (whole < 0 || tenths < 0) return "M" + digits(-whole, 2);
    return digits(whole, 2);
}

// Recent weather drops both intensity and VC, keeping descriptor and phenomena.
std::string weatherText(const Weather& w, bool recent) {
    std::string g;
    if (!recent && w.takesIntensity()) {
        if (w.intensity == Intensity::Light) g += '-';
        if (w.intensity == Intensity::Heavy) g += '+';
    }
    if (!recent && w.vicinity) g += "VC";
    g += descriptorCode(w.descriptor);
    for (int i = 0; i < w.count; ++i) g += phenomenonCode(w.phenomena[i]);
    return g;
}

// CAVOK replaces the visibility, runway range, weather and cloud groups at once, so it holds only
// when none of them has anything to tell. A CB, a TCU or a cloud of unobserved type prevents it at
// any height.
bool cavokApplies(const Observation& o) {
    const Visibility& v = o.visibility;
    if (v.notObserved || v.prevailing < 10000 || minimumVisibilityRequired(v)) return false;
    if (o.skyObscured || o.cloudsNotObserved || o.cbDetectedOnly || o.tcuDetectedOnly) return false;
    const int ceiling = significanceCeiling(o);
    for (const Cloud& c : o.clouds)
        if (c.base < ceiling || convective(c.genus) || c.typeNotObserved) return false;
    return !anyWeatherReported(o) && !runwayRangeRequired(o);
}

Report encode(const Observation& o) {
    Report r;
    r.groups.reserve(20);
    r.add(GroupKind::Name, o.name == ReportName::Speci ? "SPECI" : "METAR");
    if (o.corrected) r.add(GroupKind::Correction, "COR");
    r.add(GroupKind::Station, o.station);
    r.add(GroupKind::Time, digits(o.day, 2) + digits(o.hour, 2) + digits(o.minute, 2) + "Z");
    if (o.missing) {
        r.add(GroupKind::Missing, "NIL");
        return r;
    }
    if (o.automatic) r.add(GroupKind::Automatic, "AUTO");
    addWind(r, o.wind);
    if (cavokApplies(o)) {
        r.add(GroupKind::Cavok, "CAVOK");
    } else {
        const Visibility& v = o.visibility;
        r.add(GroupKind::Visibility, v.notObserved ? "////" : visibilityDigits(v.prevailing));
        if (minimumVisibilityRequired(v))
            r.add(GroupKind::MinimumVisibility, visibilityDigits(v.minimum) + compassLetters(v.minimumDirection));
        if (runwayRangeRequired(o))
            for (std::size_t i = 0; i < o.runways.size() && i < 4; ++i) r.add(GroupKind::RunwayRange, rangeGroup(o.runways[i]));
        if (o.weatherNotObserved) {
            r.add(GroupKind::Weather, "//");
        } else {
            // Counts only the groups written, so phenomena the visibility rules out do not use up
            // the three places.
            int shown = 0;
            for (const Weather& w : o.weather)
                if (shown < 3 && weatherReportable(w, v)) {
                    r.add(GroupKind::Weather, weatherText(w));
                    ++shown;
                }
        }
        addClouds(r, o);
    }
    r.add(GroupKind::Temperatures, temperatureText(o.temperature) + "/" + temperatureText(o.dewPoint));
    // Pressure is held in tenths and rounded down: 10139 gives Q1013.
    r.add(GroupKind::Pressure, "Q" + digits(o.qnh / 10, 4));
    for (std::size_t i = 0; i < o.recent.size() && i < 3; ++i) r.add(GroupKind::RecentWeather, recentText(o.recent[i]));
    if (o.windShearAllRunways) {
        r.add(GroupKind::WindShear, "WS ALL RWY");
    } else {
        for (const auto& [runway, side] : o.windShearRunways) r.add(GroupKind::WindShear, "WS R" + runwayDesignator(runway, side));
    }
    return r;
}

}  // namespace today
