/*
 * Turns a number into one complete weather observation by drawing each value in turn from a random
 * stream seeded with that number. generateObservation picks a climate and a station, then a
 * regime, whose value indexes the tables behind temperature, wind and cloud and selects the cases
 * for visibility and weather. The helpers share only the Random and the Observation handed to
 * them, so their order matters: weatherFor may rewrite the visibility, and the runway ranges and
 * clouds read it afterwards. Adding, removing or moving a draw shifts the later ones, so existing
 * numbers would give other observations.
 */
#include "today/generator.h"

#include <algorithm>
#include <initializer_list>

namespace today {

// The state only moves on by a fixed step, wrapping at 64 bits; the shifts and multiplications
// scramble a copy of it. The nth value thus depends on the seed and n alone.
std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The upper 32 bits scaled by n: the same on every machine, no modulo bias worth the name.
int Random::below(int n) { return n <= 1 ? 0 : static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(n)) >> 32); }
// An empty or reversed range gives lo and draws nothing, as below does for n of 1 or less. A draw
// is spent only when there is a choice to make.
int Random::between(int lo, int hi) { return hi <= lo ? lo : lo + below(hi - lo + 1); }
bool Random::chance(int percent) { return below(100) < percent; }

namespace {

// The kind of weather of the hour; the climate sets how often each comes.
enum class Regime : std::uint8_t { Fair, Cloudy, Fog, Mist, Haze, Drizzle, Rain, Snow, Showers, Thunderstorm };
constexpr int regimeCount = 10;

struct ClimateData {
    int regimeWeights[regimeCount];  // per cent, in the order of Regime
    int tLow, tHigh;                 // tenths of a degree
    int qnhLow, qnhHigh;             // tenths of a hectopascal
    int windExtra;                   // knots added to the regime's mean
};
// Indexed by the value of Climate, so the rows must stay in that enum's order. The weights of each
// row add up to 100, which pickRegime relies on. In tenths, 20 to 220 is 2.0 to 22.0 degrees.
constexpr ClimateData climates[climateCount] = {
    // Fair Cloudy Fog Mist Haze Drizzle Rain Snow Showers TS
    {{20, 20, 6, 8, 2, 12, 16, 2, 10, 4}, 20, 220, 9700, 10350, 5},     // maritime
    {{22, 16, 14, 10, 4, 4, 6, 18, 4, 2}, -150, 60, 10050, 10450, 0},   // continental winter
    {{26, 8, 2, 6, 12, 2, 8, 0, 18, 18}, 240, 360, 10000, 10180, 0},    // tropical
    {{26, 16, 8, 6, 2, 2, 8, 14, 10, 8}, -80, 180, 9900, 10400, 3},     // mountain
};

// Takes the weights off the roll one by one until it falls below zero. A maritime roll of 47 goes
// to 27, 7, 1 and then -7 at the fourth weight, which is Mist.
Regime pickRegime(Random& r, Climate c) {
    int roll = r.below(100);
    for (int i = 0; i < regimeCount; ++i) {
        roll -= climates[static_cast<int>(c)].regimeWeights[i];
        if (roll < 0) return static_cast<Regime>(i);
    }
    return Regime::Fair;
}

Intensity pickIntensity(Random& r, int light, int moderate) {
    const int roll = r.below(100);
    return roll < light ? Intensity::Light : roll < light + moderate ? Intensity::Moderate : Intensity::Heavy;
}

int tens(Random& r, int lo, int hi) { return r.between(lo / 10, hi / 10) * 10; }

// Visibility in metres, observed to the ten: the code's rounding has work to do.
int visibilityFor(Random& r, Regime g, Intensity i) {
    switch (g) {
        case Regime::Fair: return r.chance(90) ? tens(r, 10000, 40000) : tens(r, 7000, 9990);
        case Regime::Cloudy: return tens(r, 6000, 30000);
        case Regime::Fog: return tens(r, 60, 990);
        case Regime::Mist: return tens(r, 1000, 5000);
        case Regime::Haze: return tens(r, 1200, 5000);
        case Regime::Drizzle: return tens(r, 2000, 9000);
        case Regime::Rain:
            return i == Intensity::Light ? tens(r, 4000, 15000) : i == Intensity::Moderate ? tens(r, 2500, 9000) : tens(r, 900, 4000);
        case Regime::Snow:
            return i == Intensity::Light ? tens(r, 1500, 8000) : i == Intensity::Moderate ? tens(r, 800, 4000) : tens(r, 200, 1200);
        case Regime::Showers:
            return i == Intensity::Light ? tens(r, 5000, 20000) : i == Intensity::Moderate ? tens(r, 3000, 12000) : tens(r, 1000, 5000);
        case Regime::Thunderstorm: return tens(r, 2000, 15000);
    }
    return 10000;
}

Compass anyDirection(Random& r) { return static_cast<Compass>(r.below(8)); }

// Appends in the order of the calls, with no check of neighbouring bases; tidyLayers must run
// afterwards to sort and thin the list.
void addLayer(Random& r, std::vector<Cloud>& clouds, CloudGenus g, int baseLo, int baseHi, int oktasLo, int oktasHi) {
    clouds.push_back({r.between(oktasLo, oktasHi), tens(r, baseLo, baseHi), g, false});
}

bool convective(CloudGenus g) { return g == Cumulonimbus || g == Towercumulus; }

// Bases rise; no two layers share a base or its hundred of feet, except a
// TCU at the base of a CB, which the code merges.
void tidyLayers(std::vector<Cloud>& clouds) {
    std::stable_sort(clouds.begin(), clouds.end(), [](const Cloud& a, const Cloud& b) { return a.base < b.base; });
    std::vector<Cloud> kept;
    for (const Cloud& c : clouds) {
        if (!kept.empty()) {
            const Cloud& last = kept.back();
            const bool merged = last.base == c.base && convective(last.genus) && convective(c.genus) && last.genus != c.genus;
            // Bases are compared in whole hundreds of feet, 30 m each, and must be two apart. 450
            // and 500 m give 15 and 16, so one of them goes; 510 m gives 17 and is kept. Replacing
            // the lower layer keeps the order, as c is never below it.
            if (!merged && c.base / 30 - last.base / 30 < 2) {
                // Too close to the layer below: the CB or TCU that the
                // weather needs is the one to keep.
                if (convective(c.genus) && !convective(last.genus)) kept.back() = c;
                continue;
            }
        }
        kept.push_back(c);
    }
    // Nothing is seen above an overcast layer.
    const auto overcast = std::find_if(kept.begin(), kept.end(), [](const Cloud& c) { return c.oktas == 8; });
    if (overcast != kept.end()) kept.erase(overcast + 1, kept.end());
    if (kept.size() > 5) kept.resize(5);
    clouds = kept;
}

void convectiveLayers(Random& r, std::vector<Cloud>& clouds, bool thunder) {
    const CloudGenus g = thunder || r.chance(50) ? Cumulonimbus : Towercumulus;
    const int base = tens(r, 450, 1500);
    clouds.push_back({r.between(1, thunder ? 6 : 4), base, g, false});
    // The partner has the very same base, which makes it the pair that tidyLayers spares. Failing
    // that, three times in ten a second layer gets a base of its own, and tidyLayers may drop it
    // if it lies too close.
    if (r.chance(10)) clouds.push_back({r.between(1, 3), base, g == Cumulonimbus ? Towercumulus : Cumulonimbus, false});
    else if (r.chance(30)) addLayer(r, clouds, g == Cumulonimbus ? Towercumulus : Cumulus, 450, 1500, 1, 3);
}

// The layers each regime may have, lowest first, each with its chance in
// per cent; CB and TCU come from convectiveLayers.
struct LayerSpec {
    int percent;
    CloudGenus genus;
    int baseLo, baseHi, oktasLo, oktasHi;
};
// One row per Regime value, in the enum's order. Slots not written out are zero-filled, and their
// 0 per cent makes cloudsFor skip them. Each slot is rolled by itself, so a row need not add up to
// 100.
constexpr LayerSpec regimeLayers[regimeCount][4] = {
    {{60, Cumulus, 600, 1800, 1, 3}, {24, Stratocumulus, 1500, 2700, 1, 4}, {18, Altocumulus, 2400, 2990, 1, 5}, {5, Towercumulus, 900, 1800, 1, 2}},
    {{60, Stratocumulus, 400, 1500, 5, 8}, {40, Altocumulus, 1600, 2990, 5, 8}, {50, Cumulus, 300, 900, 1, 3}, {40, Altostratus, 2000, 2990, 3, 8}},
    {{50, Stratus, 60, 300, 2, 8}},
    {{100, Stratus, 90, 450, 1, 8}, {50, Stratocumulus, 450, 1500, 3, 8}},
    {{30, Cumulus, 900, 2500, 1, 4}, {30, Stratocumulus, 900, 2500, 1, 4}},
    {{100, Stratus, 60, 300, 5, 8}, {50, Stratocumulus, 300, 1200, 5, 8}},
    {{60, Stratus, 150, 600, 1, 5}, {100, Stratocumulus, 450, 1500, 5, 8}, {50, Altostratus, 2000, 2990, 6, 8}},
    {{50, Stratus, 150, 450, 1, 5}, {100, Stratocumulus, 300, 1200, 5, 8}, {40, Altostratus, 1800, 2990, 5, 8}},
    {{50, Cumulus, 450, 900, 1, 3}, {40, Stratocumulus, 1200, 2400, 3, 6}, {30, Altocumulus, 2100, 2990, 2, 6}},
    {{40, Stratocumulus, 600, 2000, 2, 6}, {40, Altocumulus, 2100, 2990, 2, 7}},
};

void cloudsFor(Random& r, Observation& o, Regime g) {
    // Reads the visibility that weatherFor may have raised: fog in patches has 1200 m or more by
    // now and cannot hide the sky. So cloudsFor has to run after weatherFor.
    if (g == Regime::Fog && o.visibility.prevailing < 600 && r.chance(60)) {
        o.skyObscured = true;
        o.verticalVisibility = o.automatic && r.chance(10) ? -1 : tens(r, 30, 200);
        return;
    }
    for (const LayerSpec& l : regimeLayers[static_cast<int>(g)])
        if (l.percent > 0 && r.chance(l.percent)) addLayer(r, o.clouds, l.genus, l.baseLo, l.baseHi, l.oktasLo, l.oktasHi);
    if (g == Regime::Showers || g == Regime::Thunderstorm) convectiveLayers(r, o.clouds, g == Regime::Thunderstorm);
    tidyLayers(o.clouds);
}

void weatherFor(Random& r, Observation& o, Regime g, Intensity i) {
    std::vector<Weather>& w = o.weather;
    const bool freezing = o.temperature < 0;
    // Adds BR only while the visibility is 1000 to 5000 m, the range in which mist is reported,
    // and looks at the visibility as it stands at the call.
    const auto mist = [&](int percent) {
        const int vis = o.visibility.prevailing;
        if (vis >= 1000 && vis <= 5000 && r.chance(percent)) w.push_back(makeWeather(Descriptor::None, {Phenomenon::BR}));
    };
    switch (g) {
        case Regime::Fair:
        case Regime::Cloudy: break;
        case Regime::Fog: {
            const int kind = r.below(100);
            if (kind < 70) {
                w.push_back(makeWeather(freezing && r.chance(70) ? Descriptor::FZ : Descriptor::None, {Phenomenon::FG}));
            } else {
                // Fog in patches, in part of the aerodrome or shallow: the
                // prevailing visibility stays above 1000 m.
                o.visibility.prevailing = tens(r, 1200, 9000);
                const Descriptor d = kind < 80 ? Descriptor::BC : kind < 90 ? Descriptor::PR : Descriptor::MI;
                // MI leaves minimum and prevailing equal, so generateObservation may still lower
                // the minimum. For BC and PR the minimum is set here to 100 to 900 m, where the
                // fog is, and the later step then leaves it alone.
                o.visibility.minimum = o.visibility.prevailing;
                if (d != Descriptor::MI) {
                    o.visibility.minimum = tens(r, 100, 900);
                    o.visibility.minimumDirection = anyDirection(r);
                }
                w.push_back(makeWeather(d, {Phenomenon::FG}));
                if (o.visibility.prevailing <= 5000) mist(80);
            }
            break;
        }
        case Regime::Mist:
            if (r.chance(10)) w.push_back(makeWeather(Descriptor::None, {Phenomenon::DZ}, Intensity::Light));
            w.push_back(makeWeather(Descriptor::None, {Phenomenon::BR}));
            break;
        case Regime::Haze: w.push_back(makeWeather(Descriptor::None, {r.chance(85) ? Phenomenon::HZ : Phenomenon::FU})); break;
        case Regime::Drizzle:
            w.push_back(makeWeather(freezing ? Descriptor::FZ : Descriptor::None, {Phenomenon::DZ}, i));
            mist(80);
            break;
        case Regime::Rain:
            if (freezing && r.chance(40)) w.push_back(makeWeather(Descriptor::FZ, {Phenomenon::RA}, i));
            else if (r.chance(15)) w.push_back(makeWeather(Descriptor::None, {Phenomenon::RA, Phenomenon::DZ}, i));
            else w.push_back(makeWeather(Descriptor::None, {Phenomenon::RA}, i));
            mist(70);
            break;
        case Regime::Snow:
            if (o.climate == Climate::ContinentalWinter && r.chance(12)) w.push_back(makeWeather(Descriptor::None, {Phenomenon::PL}, i));
            else if (o.temperature >= 0 && r.chance(50)) w.push_back(makeWeather(Descriptor::None, {Phenomenon::SN, Phenomenon::RA}, i));
            else w.push_back(makeWeather(Descriptor::None, {Phenomenon::SN}, i));
            mist(30);
            break;
        case Regime::Showers: {
            // Temperatures are in tenths, so showers turn to snow below 3.0 degrees; the
            // thunderstorm case draws the line at 2.0.
            const Phenomenon p = o.temperature < 30 ? Phenomenon::SN : Phenomenon::RA;
            if (i == Intensity::Heavy && p == Phenomenon::RA && r.chance(25)) w.push_back(makeWeather(Descriptor::SH, {Phenomenon::RA, Phenomenon::GR}, i));
            else if (r.chance(5)) w.push_back(makeWeather(Descriptor::SH, {Phenomenon::GS}, i));
            else w.push_back(makeWeather(Descriptor::SH, {p}, i));
            if (r.chance(15)) w.push_back(makeWeather(Descriptor::SH, {}, Intensity::Moderate, true));
            break;
        }
        case Regime::Thunderstorm: {
            const int kind = r.below(100);
            if (kind < 10) {
                w.push_back(makeWeather(Descriptor::TS, {}, Intensity::Moderate, true));
            } else if (kind < 35) {
                w.push_back(makeWeather(Descriptor::TS, {}));
                if (r.chance(30)) w.push_back(makeWeather(Descriptor::SH, {}, Intensity::Moderate, true));
            } else {
                const Phenomenon p = o.temperature < 20 ? Phenomenon::SN : Phenomenon::RA;
                if (p == Phenomenon::RA && r.chance(10)) w.push_back(makeWeather(Descriptor::TS, {Phenomenon::RA, Phenomenon::GR}, i));
                else w.push_back(makeWeather(Descriptor::TS, {p}, i));
            }
            break;
        }
    }
    // An automatic system that cannot tell the type of a precipitation.
    if (o.automatic && !w.empty() && w[0].count > 0 && isPrecipitation(w[0].phenomena[0]) && r.chance(20)) {
        w[0].phenomena[0] = Phenomenon::UP;
        w[0].count = 1;
    }
}

// Works in knots and converts at the end, so the thresholds for gusts and variation are the same
// whichever unit is reported.
void windFor(Random& r, Observation& o, Regime g) {
    Wind& w = o.wind;
    constexpr int meanHigh[regimeCount] = {14, 20, 4, 7, 10, 25, 25, 20, 28, 30};
    constexpr int meanLow[regimeCount] = {0, 3, 0, 0, 2, 5, 5, 3, 8, 5};
    const int gi = static_cast<int>(g);
    int speed = r.between(meanLow[gi], meanHigh[gi] + climates[static_cast<int>(o.climate)].windExtra);
    if (r.chance(g == Regime::Fog ? 40 : 5)) speed = 0;
    w.direction = r.between(1, 360);
    if (w.direction % 10 == 5) ++w.direction;  // no mean direction half-way between two tens
    int gust = 0;
    // The excess is 5 to 20 kt, so some gusts fall short of the 10 kt that a gust group needs. The
    // GustUnder10 mistake depends on those.
    if (speed >= 10 && r.chance(g == Regime::Showers || g == Regime::Thunderstorm ? 60 : 25)) gust = speed + r.between(5, 20);
    int span = 0;
    if (speed >= 3 && r.chance(15)) span = r.between(6, 17) * 10;
    else if (speed >= 3 && r.chance(3)) span = r.between(18, 30) * 10;
    else if (speed > 0 && speed < 3 && r.chance(50)) span = r.between(6, 17) * 10;
    if (g == Regime::Thunderstorm && r.chance(15)) w.noDirection = true;
    if (span > 0) {
        const int mean = (w.direction + 5) / 10 * 10;
        // The mean falls strictly inside the sector, at least 10 degrees from either end.
        // Direction 14 rounds to 10; with a span of 60 and before at 40, the extremes are 330 and
        // 30.
        const int before = r.between(1, span / 10 - 1) * 10;
        // Adding 720 keeps the left side of % positive. Taking off 10 before the remainder and
        // adding it after gives 10 to 360, so north comes out as 360 and never as 0.
        w.extremeFrom = (mean - before + 720 - 10) % 360 + 10;
        w.extremeTo = (w.extremeFrom + span - 10) % 360 + 10;
    }
    if (r.chance(15)) {
        // Metres per second, as some states report.
        w.unit = SpeedUnit::MetresPerSecond;
        // Halves and rounds up: 15 kt gives 8 m/s and a gust of 0 stays 0. The 3 kt limit survives
        // as 1.5 m/s, since 2 gives 1 and 3 gives 2.
        speed = (speed + 1) / 2;
        gust = (gust + 1) / 2;
    }
    w.speed = speed;
    w.gust = gust;
}

void runwaysFor(Random& r, Observation& o) {
    const int runway = r.between(1, 36);
    const bool parallel = r.chance(30);
    const int count = parallel ? 2 : 1;
    const int upper = r.chance(80) ? 2000 : 1500;
    for (int k = 0; k < count; ++k) {
        RunwayRange rr;
        rr.runway = runway;
        rr.side = parallel ? (k == 0 ? RunwaySide::Left : RunwaySide::Right) : RunwaySide::None;
        rr.upperLimit = upper;
        const int vis = o.visibility.prevailing;
        int mean = vis * r.between(90, 250) / 100;
        // Steps of 50 m, rounded down. A mean under 50 m would end at 0, so it gets 10 to 40 m
        // instead.
        mean = mean < 50 ? r.between(1, 4) * 10 : mean / 50 * 50;
        rr.mean = mean;
        const int allowed = std::max(50, mean / 5);
        if (r.chance(30)) {
            // These extremes lie past the allowed distance. With a mean of 600, allowed is 120,
            // and a draw of 90 gives a high of 810, cut to 800 and still beyond 720. The draw
            // starts at 50 so that the rounding cannot bring the high back inside.
            rr.oneMinuteLow = std::max(0, (mean - allowed - r.between(10, 300)) / 50 * 50);
            rr.oneMinuteHigh = (mean + allowed + r.between(50, 400)) / 50 * 50;
        } else {
            rr.oneMinuteLow = std::max(0, mean - r.between(0, allowed) / 50 * 50);
            rr.oneMinuteHigh = mean + r.between(0, allowed) / 50 * 50;
        }
        if (r.chance(80)) {
            rr.firstHalf = std::max(0, (mean + r.between(-200, 200)) / 50 * 50);
            // Mirrors the first half about the mean, so the two average out to it: a mean of 600
            // with 500 first gives 700. Stopping at 0 can break this only for means under 200 m.
            rr.lastHalf = std::max(0, 2 * mean - rr.firstHalf);
        }
        o.runways.push_back(rr);
    }
}

// Compares only the phenomena in use, up to count. Intensity plays no part, so light rain now and
// recent rain are the same weather.
bool sameWeather(const Weather& a, const Weather& b) {
    return a.descriptor == b.descriptor && a.count == b.count && std::equal(a.phenomena.begin(), a.phenomena.begin() + a.count, b.phenomena.begin());
}

void recentFor(Random& r, Observation& o) {
    const bool cold = o.temperature < 20;
    // UP must stay last: the draw below covers all eight options for an automatic station and only
    // the first seven otherwise.
    const Weather options[] = {
        makeWeather(Descriptor::SH, {cold ? Phenomenon::SN : Phenomenon::RA}),
        makeWeather(Descriptor::None, {cold ? Phenomenon::SN : Phenomenon::RA}),
        makeWeather(Descriptor::TS, {}),
        makeWeather(Descriptor::TS, {Phenomenon::RA}),
        makeWeather(Descriptor::None, {Phenomenon::DZ}),
        makeWeather(cold ? Descriptor::FZ : Descriptor::SH, {Phenomenon::RA}),
        makeWeather(Descriptor::None, {cold ? Phenomenon::PL : Phenomenon::GR}),
        makeWeather(Descriptor::None, {Phenomenon::UP}),
    };
    const int count = r.chance(90) ? 1 : r.chance(80) ? 2 : 3;
    // Duplicates are thrown away, so three tries are allowed per group wanted. The list can end up
    // shorter than count, but the loop is sure to end.
    for (int k = 0; k < count * 3 && static_cast<int>(o.recent.size()) < count; ++k) {
        const Weather& w = options[r.below(o.automatic ? 8 : 7)];
        const auto same = [&](const Weather& x) { return sameWeather(x, w); };
        if (std::any_of(o.weather.begin(), o.weather.end(), same) || std::any_of(o.recent.begin(), o.recent.end(), same)) continue;
        o.recent.push_back(w);
    }
}

// Takes things out of a finished observation. It must run after recentFor, which compares its
// choices with the present weather that may be cleared here.
void automaticGaps(Random& r, Observation& o) {
    if (r.chance(8)) o.visibility.notObserved = true;
    if (r.chance(10)) {
        o.weather.clear();
        o.weatherNotObserved = true;
    }
    if (o.skyObscured) return;
    if (r.chance(8)) {
        o.clouds.clear();
        o.cloudsNotObserved = true;
        return;
    }
    for (std::size_t i = 0; i < o.clouds.size(); ++i)
        if (o.clouds[i].genus == Cumulonimbus && r.chance(30)) {
            o.clouds.erase(o.clouds.begin() + i);
            o.cbDetectedOnly = true;
            break;
        }
    for (Cloud& c : o.clouds)
        if (c.genus != Cumulonimbus && c.genus != Towercumulus && r.chance(15)) {
            c.typeNotObserved = true;
            break;
        }
}

}  // namespace

Observation generateObservation(std::uint64_t number) {
    Random r(number);
    Observation o;
    o.climate = static_cast<Climate>(r.below(climateCount));
    std::vector<const Station*> stations;
    for (const Station& s : generatorStations)
        if (s.climate == o.climate) stations.push_back(&s);
    // Each climate needs at least one row in generatorStations: for an empty list below(0) gives
    // 0, and there would be no element 0 to read.
    o.station = std::string(stations[r.below(static_cast<int>(stations.size()))]->indicator);
    const ClimateData& cd = climates[static_cast<int>(o.climate)];

    o.name = r.chance(6) ? ReportName::Speci : ReportName::Metar;
    o.corrected = r.chance(3);
    o.automatic = r.chance(10);
    o.day = r.between(1, 28);
    o.hour = r.between(0, 23);
    constexpr int routineMinutes[] = {0, 20, 30, 50};
    o.minute = o.name == ReportName::Speci ? r.between(0, 59) : routineMinutes[r.below(4)];
    if (o.climate == Climate::Mountain) o.sectorAltitude = tens(r, 1800, 3000);

    const Regime g = pickRegime(r, o.climate);
    o.temperature = r.between(cd.tLow, cd.tHigh);
    // A second draw, from -6.0 to 1.5 degrees, caps the temperature, because a climate such as the
    // mountain one reaches 18.0 degrees, far too warm for snow.
    if (g == Regime::Snow) o.temperature = std::min(o.temperature, r.between(-60, 15));
    constexpr int spreadHigh[regimeCount] = {150, 100, 5, 15, 120, 15, 20, 15, 60, 60};
    constexpr int spreadLow[regimeCount] = {20, 10, 0, 0, 30, 0, 0, 0, 10, 10};
    const int gi = static_cast<int>(g);
    // The spread is never negative, so the dew point cannot exceed the temperature; in fog they
    // are at most half a degree apart.
    o.dewPoint = o.temperature - r.between(spreadLow[gi], spreadHigh[gi]);
    o.qnh = r.between(cd.qnhLow, cd.qnhHigh);

    windFor(r, o, g);
    const Intensity intensity = g == Regime::Drizzle ? pickIntensity(r, 60, 30) : pickIntensity(r, 45, 40);
    Visibility& v = o.visibility;
    v.prevailing = visibilityFor(r, g, intensity);
    // Equal values stand for no separate minimum. weatherFor may change both for fog in patches,
    // and the test after it looks at whether they are still equal.
    v.minimum = v.prevailing;
    v.minimumDirection = anyDirection(r);
    weatherFor(r, o, g, intensity);
    // The percentage is cut down to a ten: 4370 m at 50 per cent gives 2185, then 2180.
    if (v.minimum == v.prevailing && r.chance(25)) v.minimum = v.prevailing * r.between(30, 95) / 100 / 10 * 10;
    v.maximum = std::min(50000, v.prevailing * r.between(100, 180) / 100 / 10 * 10);
    // Two to six points further round the eight, so the maximum never lies in the minimum's
    // direction or next to it.
    v.maximumDirection = static_cast<Compass>((static_cast<int>(v.minimumDirection) + r.between(2, 6)) % 8);
    if (v.prevailing < 1500) runwaysFor(r, o);
    cloudsFor(r, o, g);

    if (r.chance(15)) recentFor(r, o);
    if (r.chance(g == Regime::Showers || g == Regime::Thunderstorm ? 15 : 4)) {
        if (r.chance(25)) {
            o.windShearAllRunways = true;
        } else {
            // Takes the first runway that has a range, side included, so that both parts of the
            // observation speak of the same runway.
            const int runway = o.runways.empty() ? r.between(1, 36) : o.runways[0].runway;
            o.windShearRunways.push_back({runway, o.runways.empty() ? RunwaySide::None : o.runways[0].side});
        }
    }
    if (o.automatic) automaticGaps(r, o);
    return o;
}

}  // namespace today
