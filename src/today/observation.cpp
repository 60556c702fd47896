/*
 * Turns an Observation into labelled lines of plain words, and supplies the code letters and small
 * tests that other code shares. describe sets the order of the lines and hands the wind,
 * visibility, runways, weather and clouds to one helper each, which return text and change
 * nothing. Enum values index the constant tables directly, with no range check. An enum and its
 * tables must therefore change together, in the same order.
 */
#include "today/observation.h"

#include <algorithm>

namespace today {

namespace {

constexpr const char* climateNames[climateCount] = {"maritime", "continental winter", "tropical", "mountain"};
constexpr const char* compassNames[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
// This table and phenomenonNames take their length from their contents, so a forgotten entry still
// compiles; it shifts the later words, and the last enum value then reads past the end.
constexpr const char* phenomenonCodes[] = {"DZ", "RA", "SN", "SG", "PL", "IC", "GR", "GS", "UP", "FG", "BR",
                                           "SA", "DU", "HZ", "FU", "VA", "PO", "SQ", "FC", "SS", "DS"};
constexpr const char* phenomenonNames[] = {
    "drizzle", "rain", "snow", "snow grains", "ice pellets", "ice crystals", "hail", "small hail",
    "precipitation of unknown type", "fog", "mist", "sand", "dust", "haze", "smoke", "volcanic ash",
    "dust whirls", "squalls", "funnel cloud", "sandstorm", "duststorm"};
constexpr const char* descriptorCodes[] = {"", "MI", "BC", "PR", "DR", "BL", "SH", "TS", "FZ"};
constexpr const char* descriptorNames[] = {"", "shallow", "patches of", "partial", "low drifting", "blowing",
                                           "showers of", "thunderstorm with", "freezing"};
constexpr const char* sideLetters[] = {"", "L", "C", "R"};

std::string metres(int m) { return std::to_string(m) + " m"; }

// The separator goes in only once some text is there, so an empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : separator) + p;
    return s;
}

std::string speed(const Wind& w, int value) {
    return std::to_string(value) + (w.unit == SpeedUnit::Knots ? " kt" : " m/s");
}

std::string describeWind(const Wind& w) {
    // Calm is settled first because the direction has no meaning then.
    if (w.speed == 0) return "calm";
    std::string s = w.noDirection ? "no mean direction, " : std::to_string(w.direction) + "° ";
    s += speed(w, w.speed);
    // A gust of 0 stands for none and fails this test as well.
    if (w.gust > w.speed) s += ", gusts " + speed(w, w.gust);
    if (w.variation() > 0)
        s += ", varying from " + std::to_string(w.extremeFrom) + "° to " + std::to_string(w.extremeTo) + "°";
    return s;
}

std::string describeVisibility(const Visibility& v) {
    if (v.notObserved) return "not measured";
    std::string s = "prevailing " + metres(v.prevailing);
    // The minimum must be set equal to the prevailing value to stay out of the text, since one
    // left at 0 would read as a lowest visibility of 0 m. A maximum left at 0 drops out by itself.
    if (v.minimum < v.prevailing) s += ", lowest " + metres(v.minimum) + " to the " + compassLetters(v.minimumDirection);
    if (v.maximum > v.prevailing) s += ", highest " + metres(v.maximum) + " to the " + compassLetters(v.maximumDirection);
    return s;
}

// A left runway 27 with mean 600 reads, for example, "27L: 600 m (1 min 500-700 m; 5 min 550 then
// 650 m; measures 50-2000 m)".
std::string describeRange(const RunwayRange& r) {
    std::string s = runwayDesignator(r.runway, r.side) + ": " + metres(r.mean) + " (1 min " +
                    std::to_string(r.oneMinuteLow) + "-" + metres(r.oneMinuteHigh) + "; ";
    // One missing half is enough, since a tendency needs both means.
    if (r.firstHalf < 0 || r.lastHalf < 0)
        s += "tendency unknown";
    else
        s += "5 min " + std::to_string(r.firstHalf) + " then " + metres(r.lastHalf);
    return s + "; measures " + std::to_string(r.lowerLimit) + "-" + metres(r.upperLimit) + ")";
}

std::string describeClouds(const Observation& o) {
    // An obscured sky hides whatever the cloud list holds, so it is tested before the layers.
    if (o.skyObscured)
        return o.verticalVisibility < 0 ? "sky obscured, vertical visibility not measured"
                                        : "sky obscured, vertical visibility " + metres(o.verticalVisibility);
    if (o.cloudsNotObserved) return "not observed";
    std::vector<std::string> parts;
    for (const Cloud& c : o.clouds) parts.push_back(describeCloud(c));
    if (o.cbDetectedOnly) parts.push_back("Cb detected, amount and height unknown");
    if (o.tcuDetectedOnly) parts.push_back("TCu detected, amount and height unknown");
    // An automatic system can only say that it detected nothing, while an observer can call the
    // sky clear.
    return parts.empty() ? (o.automatic ? "none detected" : "clear sky") : joined(parts, ", ");
}

std::string describeWeatherList(const std::vector<Weather>& list) {
    std::vector<std::string> parts;
    for (const Weather& w : list) parts.push_back(describeWeather(w));
    return joined(parts, ", ");
}

}  // namespace

const char* climateName(Climate c) { return climateNames[static_cast<int>(c)]; }
const char* compassLetters(Compass c) { return compassNames[static_cast<int>(c)]; }
const char* phenomenonCode(Phenomenon p) { return phenomenonCodes[static_cast<int>(p)]; }
const char* descriptorCode(Descriptor d) { return descriptorCodes[static_cast<int>(d)]; }
// Relies on the enum order: the precipitation values come first and UP is the last of them, so a
// new kind of precipitation has to go before UP.
bool isPrecipitation(Phenomenon p) { return p <= Phenomenon::UP; }

// Adding 360 keeps the dividend from going negative when the sector crosses north: from 350 to 20
// gives 30. Equal extremes give 0, which describeWind takes as no variation.
int Wind::variation() const { return (extremeTo - extremeFrom + 360) % 360; }

std::string runwayDesignator(int runway, RunwaySide side) {
    return std::string(runway < 10 ? "0" : "") + std::to_string(runway) + sideLetters[static_cast<int>(side)];
}

// Only the first count entries are searched. The unused ones hold the zero value, which is DZ, so
// a search of the whole array would find drizzle in nearly everything.
bool Weather::has(Phenomenon p) const { return std::find(phenomena.begin(), phenomena.begin() + count, p) != phenomena.begin() + count; }

bool Weather::takesIntensity() const {
    for (int i = 0; i < count; ++i) {
        const Phenomenon p = phenomena[i];
        if (isPrecipitation(p) || p == Phenomenon::FC || p == Phenomenon::DS || p == Phenomenon::SS) return true;
    }
    return false;
}

Weather makeWeather(Descriptor d, std::initializer_list<Phenomenon> phenomena, Intensity i, bool vicinity) {
    Weather w;
    w.intensity = i;
    w.descriptor = d;
    w.vicinity = vicinity;
    // The array has three places and the loop does not check, so the list must hold at most three
    // phenomena.
    for (Phenomenon p : phenomena) w.phenomena[w.count++] = p;
    return w;
}

std::string describeWeather(const Weather& w) {
    std::string s;
    // Moderate gets no word. With no phenomenon listed takesIntensity is false, so a thunderstorm
    // alone never reads as light or heavy.
    if (w.takesIntensity() && w.intensity != Intensity::Moderate)
        s += w.intensity == Intensity::Light ? "light " : "heavy ";
    if (w.count == 0) {
        // TS alone, or a shower in the vicinity with no type.
        s += w.descriptor == Descriptor::TS ? "thunderstorm" : "showers";
    } else {
        // Heavy SH with RA and GR becomes "heavy showers of rain and hail".
        if (w.descriptor != Descriptor::None) s += std::string(descriptorNames[static_cast<int>(w.descriptor)]) + " ";
        std::vector<std::string> names;
        for (int i = 0; i < w.count; ++i) names.push_back(phenomenonNames[static_cast<int>(w.phenomena[i])]);
        s += joined(names, " and ");
    }
    if (w.vicinity) s += " in the vicinity";
    return s;
}

// The practice questions use this text as a layer's caption and get the cloud group and the genus
// back from it, so its format matters beyond display.
std::string describeCloud(const Cloud& c) {
    // The genus field keeps its default, Stratocumulus, when the type is unknown, so the flag must
    // be tested first.
    const std::string genus = c.typeNotObserved ? "??" : cloudGenusAbbreviations[c.genus].data();
    return std::to_string(c.oktas) + " " + genus + " " + metres(c.base);
}

std::string describeTenths(int tenths) {
    // The sign is handled apart because integer division would lose it: -5 gives 0 and 5, and so
    // "-0.5".
    const int a = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

std::vector<ObservationLine> describe(const Observation& o) {
    std::vector<ObservationLine> lines;
    std::string report = o.name == ReportName::Speci ? "special (SPECI)" : "routine (METAR)";
    if (o.corrected) report += ", a correction";
    if (o.automatic) report += ", automatic";
    if (o.missing) report += ", missing";
    lines.push_back({"Report", report});
    lines.push_back({"Station", o.station});
    const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    lines.push_back({"Observation time", "day " + std::to_string(o.day) + ", " + two(o.hour) + two(o.minute) + " UTC"});
    // Nothing past the time is read in a missing report.
    if (o.missing) return lines;
    lines.push_back({"Wind", describeWind(o.wind)});
    lines.push_back({"Visibility", describeVisibility(o.visibility)});
    if (!o.runways.empty()) {
        std::vector<std::string> parts;
        for (const RunwayRange& r : o.runways) parts.push_back(describeRange(r));
        lines.push_back({"Runway visual range", joined(parts, ", ")});
    }
    // The flag comes before the list, so that an empty list is not shown as "none" when nobody
    // looked.
    lines.push_back({"Present weather", o.weatherNotObserved ? "not observed"
                                        : o.weather.empty() ? "none"
                                                            : describeWeatherList(o.weather)});
    lines.push_back({"Clouds", describeClouds(o)});
    if (o.sectorAltitude > 0) lines.push_back({"Minimum sector altitude", metres(o.sectorAltitude)});
    lines.push_back({"Temperatures", "T = " + describeTenths(o.temperature) + "°C, Td = " + describeTenths(o.dewPoint) + "°C"});
    lines.push_back({"QNH", describeTenths(o.qnh) + " hPa"});
    if (!o.recent.empty()) lines.push_back({"Recent weather", describeWeatherList(o.recent)});
    // The flag for all runways outranks the list, and with neither set the line is left out.
    if (o.windShearAllRunways) {
        lines.push_back({"Wind shear", "all runways"});
    } else if (!o.windShearRunways.empty()) {
        std::vector<std::string> parts;
        for (const auto& [runway, side] : o.windShearRunways) parts.push_back("runway " + runwayDesignator(runway, side));
        lines.push_back({"Wind shear", joined(parts, ", ")});
    }
    return lines;
}

}  // namespace today
