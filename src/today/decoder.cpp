/*
 * Reads a report back into its fields and judges those fields against an observation. The text is
 * split at spaces and a cursor walks the groups from left to right; a group that is optional is
 * looked at first and taken if it fits, and the first misfit ends the reading with an error that
 * quotes it. The checker then works out from the observation what the groups should say and
 * collects every difference it finds instead of stopping at the first. A report that cannot be
 * read is not compared at all and gives a single problem.
 */
#include "today/decoder.h"

#include <algorithm>
#include <cmath>

namespace today {

namespace {

// The length is tested first, so a string that is too short gives false and is not read past its
// end.
bool digitsAt(std::string_view s, std::size_t at, std::size_t n) {
    if (s.size() < at + n) return false;
    return std::all_of(s.begin() + at, s.begin() + at + n, [](char c) { return c >= '0' && c <= '9'; });
}

// Does not check its input: call it where digitsAt has accepted the same range.
int number(std::string_view s, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

// substr shortens itself to what is there, so an s shorter than p compares unequal.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The order must follow Descriptor from the value 1 up, as readWeather casts the index plus 1; no
// match leaves Descriptor::None.
constexpr std::string_view descriptors[] = {"MI", "BC", "PR", "DR", "BL", "SH", "TS", "FZ"};
// The index is cast straight to Phenomenon, so the order must be that of the enumeration.
constexpr std::string_view phenomena[] = {"DZ", "RA", "SN", "SG", "PL", "IC", "GR", "GS", "UP", "FG", "BR",
                                          "SA", "DU", "HZ", "FU", "VA", "PO", "SQ", "FC", "SS", "DS"};
// Cast straight to Compass, so here too the order counts.
constexpr std::string_view compass[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// The position of s in the table, or -1. The match is exact, so a two-letter code must be cut out
// of its group before the call.
template <std::size_t N>
int indexIn(const std::string_view (&table)[N], std::string_view s) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == s) return static_cast<int>(i);
    return -1;
}

// One present-weather group; recent weather has no intensity and no VC.
bool readWeather(std::string_view s, bool recent, Weather& w) {
    // The caller passes the same w for one token after another; without the reset the phenomena of
    // the last group would be counted on.
    w = Weather{};
    char sign = 0;
    // For recent weather the sign stays in the text, where no code matches it, and the group is
    // refused. The same happens to VC after a sign.
    if (!recent && !s.empty() && (s[0] == '-' || s[0] == '+')) {
        sign = s[0];
        s.remove_prefix(1);
    } else if (!recent && startsWith(s, "VC")) {
        w.vicinity = true;
        s.remove_prefix(2);
    }
    if (s.size() >= 2) {
        const int d = indexIn(descriptors, s.substr(0, 2));
        if (d >= 0) {
            w.descriptor = static_cast<Descriptor>(d + 1);
            s.remove_prefix(2);
        }
    }
    // Takes two letters at a time: SHRAGR leaves RAGR after the descriptor and gives RA, then GR.
    // A single letter left over or an unknown code ends in failure, and the count is tested before
    // storing so that a fourth phenomenon is never written.
    while (!s.empty()) {
        const int p = s.size() >= 2 ? indexIn(phenomena, s.substr(0, 2)) : -1;
        if (p < 0 || w.count == 3) return false;
        w.phenomena[w.count++] = static_cast<Phenomenon>(p);
        s.remove_prefix(2);
    }
    if (w.count == 0) {
        // TS alone, or showers in the vicinity with no type.
        const bool thunder = w.descriptor == Descriptor::TS;
        const bool vicinityShower = w.vicinity && w.descriptor == Descriptor::SH;
        // A sign needs a phenomenon to qualify, so +TS is refused while +TSRA can pass.
        if (!(thunder || vicinityShower) || sign) return false;
    }
    if (sign) {
        if (!w.takesIntensity()) return false;
        w.intensity = sign == '-' ? Intensity::Light : Intensity::Heavy;
    }
    return true;
}

// One RVR figure: P2000 gives prefix P and 2000, while 0600 gives prefix 0 and 600. Exactly four
// figures must remain after the prefix.
bool readRangeValue(std::string_view s, char& prefix, int& value) {
    prefix = 0;
    if (!s.empty() && (s[0] == 'P' || s[0] == 'M')) {
        prefix = s[0];
        s.remove_prefix(1);
    }
    if (s.size() != 4 || !digitsAt(s, 0, 4)) return false;
    value = number(s, 0, 4);
    return true;
}

// Two figures and at most one letter: 24L is runway 24, Left. A third character other than L, C or
// R is refused.
bool readRunway(std::string_view s, int& runway, RunwaySide& side) {
    if (!digitsAt(s, 0, 2)) return false;
    runway = number(s, 0, 2);
    side = RunwaySide::None;
    if (s.size() == 3) {
        const char c = s[2];
        side = c == 'L' ? RunwaySide::Left : c == 'C' ? RunwaySide::Centre : c == 'R' ? RunwaySide::Right : side;
        if (side == RunwaySide::None) return false;
    }
    // Longer strings have passed the side test untouched and are turned away here.
    return s.size() <= 3 && runway >= 1 && runway <= 36;
}

// Reads R24L/0600V1000U as runway 24 Left, 600 to 1000 m, tendency U. r may be partly filled on
// failure, so the caller hands in a fresh one for each try.
bool readRange(std::string_view s, DecodedRange& r) {
    if (!startsWith(s, "R")) return false;
    const auto slash = s.find('/');
    if (slash == std::string_view::npos || !readRunway(s.substr(1, slash - 1), r.runway, r.side)) return false;
    std::string_view v = s.substr(slash + 1);
    // The tendency letter has to go first, because readRangeValue accepts nothing after the four
    // figures.
    if (!v.empty() && (v.back() == 'U' || v.back() == 'D' || v.back() == 'N')) {
        r.tendency = v.back();
        v.remove_suffix(1);
    }
    const auto mid = v.find('V');
    if (mid == std::string_view::npos) return readRangeValue(v, r.prefix, r.value);
    return readRangeValue(v.substr(0, mid), r.prefix, r.value) && readRangeValue(v.substr(mid + 1), r.secondPrefix, r.secondValue);
}

// Amount, height and type sit at fixed places: SCT040CB is SCT, 40 hundreds of feet, CB. Slashes
// may stand for any of the three; with slashes for the height, c.height keeps its default.
bool readCloud(std::string_view s, DecodedCloud& c) {
    if (s.size() < 6) return false;
    c.amount = std::string(s.substr(0, 3));
    if (c.amount != "FEW" && c.amount != "SCT" && c.amount != "BKN" && c.amount != "OVC" && c.amount != "///") return false;
    if (digitsAt(s, 3, 3)) c.height = number(s, 3, 3);
    else if (s.substr(3, 3) != "///") return false;
    c.type = std::string(s.substr(6));
    return c.type.empty() || c.type == "CB" || c.type == "TCU" || c.type == "///";
}

// The sign is returned apart from the value because an int has no minus zero: M00 gives 0 with
// minus set, 00 gives 0 without.
bool readTemperature(std::string_view s, int& value, bool& minus) {
    minus = startsWith(s, "M");
    if (minus) s.remove_prefix(1);
    if (s.size() != 2 || !digitsAt(s, 0, 2)) return false;
    value = minus ? -number(s, 0, 2) : number(s, 0, 2);
    return true;
}

// The wind group: dddff(Gfmfm)KT or MPS, VRB, 00000, P99 and P49.
bool readWind(std::string_view s, DecodedReport& d) {
    // The unit is read from the end first, since it decides whether P99 or P49 is the form for
    // speeds above the scale.
    std::string_view unit;
    if (s.size() > 3 && s.substr(s.size() - 3) == "MPS") {
        d.unit = SpeedUnit::MetresPerSecond;
        unit = "MPS";
    } else if (s.size() > 2 && s.substr(s.size() - 2) == "KT") {
        d.unit = SpeedUnit::Knots;
        unit = "KT";
    } else {
        return false;
    }
    s.remove_suffix(unit.size());
    // Has to come before the direction test, which would refuse 000.
    if (s == "00000") {
        d.calm = true;
        d.speed = 0;
        return true;
    }
    if (startsWith(s, "VRB")) d.variable = true;
    else if (digitsAt(s, 0, 3)) d.direction = number(s, 0, 3);
    else return false;
    // Directions go in tens from 010 to 360; north is 360, so 000 with a speed is refused.
    if (!d.variable && (d.direction % 10 != 0 || d.direction < 10 || d.direction > 360)) return false;
    s.remove_prefix(3);
    const std::string_view above = d.unit == SpeedUnit::Knots ? "P99" : "P49";
    // Reads one speed and removes it from s, so the same code serves the mean and the gust. P99 is
    // stored as 100 and P49 as 50, with the flag set to tell them from a plain figure.
    auto speed = [&](int& value, bool& over) {
        if (startsWith(s, above)) {
            over = true;
            value = number(above, 1, 2) + 1;
            s.remove_prefix(3);
            return true;
        }
        if (!digitsAt(s, 0, 2)) return false;
        value = number(s, 0, 2);
        s.remove_prefix(2);
        return true;
    };
    if (!speed(d.speed, d.speedAbove)) return false;
    // Without a G the gust keeps its negative default, which the checker takes as no gust given.
    if (startsWith(s, "G")) {
        s.remove_prefix(1);
        if (!speed(d.gust, d.gustAbove)) return false;
    }
    // Anything left between the speeds and the unit makes the group invalid.
    return s.empty();
}

// The cursor over the groups. peek gives an empty view at the end, so comparing it with a group is
// harmless there; take has no such guard and needs more() or a successful comparison before it.
// The tokens are views into the report text, which must outlive the reader.
struct Reader {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    bool more() const { return at < tokens.size(); }
    std::string_view peek() const { return more() ? tokens[at] : std::string_view(); }
    std::string_view take() { return tokens[at++]; }
};

// Runs of spaces, also at either end, give no empty tokens. No other character separates groups.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Returns false so that a reader can record the error and give up in one return statement.
bool fail(DecodedReport& d, std::string_view group, const char* why) {
    d.ok = false;
    d.error = "\"" + std::string(group) + "\": " + why;
    return false;
}

// Reads what follows the time and AUTO. The order of the steps is the required order of the
// groups: an optional group that does not match is left where it is, and a later step that cannot
// do without its own group reports it.
bool readBody(Reader& r, DecodedReport& d) {
    // decode has already taken the name, station and time, so at - 1 is a valid index even if
    // nothing follows; the error then quotes the last group read.
    if (!r.more() || !readWind(r.take(), d)) return fail(d, r.tokens[r.at - 1], "not a wind group of today's form");
    // The extreme directions, as in 180V300: three figures, V, three figures.
    if (r.more() && r.peek().size() == 7 && r.peek()[3] == 'V' && digitsAt(r.peek(), 0, 3) && digitsAt(r.peek(), 4, 3)) {
        const std::string_view v = r.take();
        d.extremeFrom = number(v, 0, 3);
        d.extremeTo = number(v, 4, 3);
    }
    // CAVOK stands in place of the visibility, RVR, weather and cloud groups, so the reading goes
    // straight on to the temperatures.
    if (r.peek() == "CAVOK") {
        r.take();
        d.cavok = true;
    } else {
        const std::string_view v = r.more() ? r.take() : "";
        // -2 marks a visibility not measured, a value the four figures cannot give.
        if (v == "////") d.visibility = -2;
        else if (v.size() == 4 && digitsAt(v, 0, 4)) d.visibility = number(v, 0, 4);
        else return fail(d, v, "not a prevailing visibility (four figures, no direction)");
        const std::string_view m = r.peek();
        // Four figures and a compass point of one or two letters, as in 1200SW. If it does not
        // match, nothing is taken and the minimum keeps its negative default.
        if (m.size() >= 5 && m.size() <= 6 && digitsAt(m, 0, 4) && indexIn(compass, m.substr(4)) >= 0) {
            r.take();
            d.minimum = number(m, 0, 4);
            d.minimumDirection = static_cast<Compass>(indexIn(compass, m.substr(4)));
        }
        DecodedRange range;
        // A malformed RVR group ends this loop without an error. It fits no later group either, so
        // it is reported where the temperatures are expected.
        while (r.more() && readRange(r.peek(), range = DecodedRange{})) {
            r.take();
            d.ranges.push_back(range);
        }
        // Tested after the loop, so that all the RVR groups have been taken and the error quotes
        // the last of them.
        if (d.ranges.size() > 4) return fail(d, r.tokens[r.at - 1], "more than four runways");
        Weather w;
        if (r.peek() == "//") {
            r.take();
            d.weatherMissing = true;
        }
        while (r.more() && readWeather(r.peek(), false, w)) {
            r.take();
            d.weather.push_back(w);
        }
        if (d.weather.size() > 3) return fail(d, r.tokens[r.at - 1], "more than three present-weather groups");
        DecodedCloud c;
        // The fixed forms are tested before readCloud, which would accept ////// and its CB and
        // TCU variants as ordinary layers. Combinations such as NSC beside a layer pass here and
        // are left to the checker.
        for (;;) {
            const std::string_view t = r.peek();
            if (t == "NSC") d.nsc = true;
            else if (t == "NCD") d.ncd = true;
            else if (t == "//////") d.cloudsMissing = true;
            else if (t == "//////CB") d.cbOnly = true;
            else if (t == "//////TCU") d.tcuOnly = true;
            else if (t == "VV///") d.verticalVisibility = -1;
            else if (t.size() == 5 && startsWith(t, "VV") && digitsAt(t, 2, 3)) d.verticalVisibility = number(t, 2, 3);
            else if (readCloud(t, c = DecodedCloud{})) d.clouds.push_back(c);
            else break;
            r.take();
        }
    }
    // This group is obligatory, so whatever the optional steps above did not recognise ends up
    // here and is quoted in the error.
    const std::string_view t = r.more() ? r.take() : "";
    const auto slash = t.find('/');
    if (slash == std::string_view::npos || !readTemperature(t.substr(0, slash), d.temperature, d.temperatureMinus) ||
        !readTemperature(t.substr(slash + 1), d.dewPoint, d.dewPointMinus))
        return fail(d, t, "not where the temperatures belong, or not of their form");
    const std::string_view q = r.more() ? r.take() : "";
    if (q.size() != 5 || q[0] != 'Q' || !digitsAt(q, 1, 4)) return fail(d, q, "not a QNH group");
    d.qnh = number(q, 1, 4);
    Weather w;
    while (r.more() && startsWith(r.peek(), "RE")) {
        const std::string_view g = r.take();
        // The two letters RE are cut off and the rest is read as weather without sign or VC, so
        // RERA is read as RA.
        if (!readWeather(g.substr(2), true, w)) return fail(d, g, "not a recent-weather group of today's form");
        d.recent.push_back(w);
    }
    if (d.recent.size() > 3) return fail(d, r.tokens[r.at - 1], "more than three recent-weather groups");
    // WS R24 is two tokens and WS ALL RWY three. The loop allows several runways, one WS for each.
    while (r.peek() == "WS") {
        r.take();
        if (r.peek() == "ALL") {
            r.take();
            if (r.peek() != "RWY") return fail(d, "WS ALL", "WS ALL RWY is the form");
            r.take();
            d.windShearAll = true;
            continue;
        }
        const std::string_view g = r.more() ? r.take() : "";
        int runway;
        RunwaySide side;
        if (!startsWith(g, "R") || !readRunway(g.substr(1), runway, side))
            return fail(d, "WS " + std::string(g), "today's form is WS R24 or WS ALL RWY");
        d.windShear.push_back({runway, side});
    }
    // Catches groups that are valid in themselves but come too late, such as a cloud group after
    // the QNH.
    if (r.more()) return fail(d, r.peek(), "not a group of today's form, or out of its place");
    return true;
}

}  // namespace

// Reads the head of the report here and leaves the rest to readBody. Fields read before an error
// stay filled; kindOfError depends on that.
DecodedReport decode(std::string_view report) {
    DecodedReport d;
    Reader r{split(report)};
    const std::string_view name = r.more() ? r.take() : "";
    if (name != "METAR" && name != "SPECI") {
        fail(d, name, "a report begins with METAR or SPECI");
        return d;
    }
    d.name = name == "SPECI" ? ReportName::Speci : ReportName::Metar;
    if (r.peek() == "COR") {
        r.take();
        d.corrected = true;
    }
    const std::string_view station = r.more() ? r.take() : "";
    if (station.size() != 4 || !std::all_of(station.begin(), station.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        fail(d, station, "not a location indicator");
        return d;
    }
    d.station = std::string(station);
    const std::string_view time = r.more() ? r.take() : "";
    // The shape is tested before the figures are used: 220700Z is day 22, 07:00.
    if (time.size() != 7 || !digitsAt(time, 0, 6) || time[6] != 'Z') {
        fail(d, time, "the time group is day, hour and minute: YYGGggZ");
        return d;
    }
    d.day = number(time, 0, 2);
    d.hour = number(time, 2, 2);
    d.minute = number(time, 4, 2);
    // The month is not in the report, so days up to 31 are accepted.
    if (d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59) {
        fail(d, time, "no such day or time");
        return d;
    }
    if (r.peek() == "NIL") {
        r.take();
        d.missing = true;
        // fail returns false, so ok is true if NIL ends the report and false, with an error, if
        // something follows.
        d.ok = !r.more() || fail(d, r.peek(), "nothing follows NIL");
        return d;
    }
    if (r.peek() == "AUTO") {
        r.take();
        d.automatic = true;
    }
    d.ok = readBody(r, d);
    return d;
}

namespace {

// The rules again, from the reader's side: what each group must say for
// this observation.
struct Checker {
    // References, so the observation and the decoded report must outlive the checker.
    const Observation& o;
    const DecodedReport& d;
    std::vector<Problem> problems;

    // Records a failed rule and goes on, so that one run lists all the differences.
    void expect(bool holds, GroupKind kind, std::string what) {
        if (!holds) problems.push_back({kind, std::move(what)});
    }

    // Brings both units to one scale, at 0.514 m/s to the knot, so that the thresholds are written
    // once.
    static double knotsOf(const Wind& w, int v) { return w.unit == SpeedUnit::Knots ? v : v / 0.514; }

    void wind() {
        const Wind& w = o.wind;
        expect(d.unit == w.unit, GroupKind::Wind, "the unit is not the observation's (KT or MPS)");
        // A calm has no direction, gust or variation to compare, hence the early return.
        if (w.speed == 0) {
            expect(d.calm, GroupKind::Wind, "a calm is 00000");
            expect(d.extremeFrom < 0, GroupKind::WindVariation, "a calm has no extreme directions");
            return;
        }
        // The first speed that is given as P99 or P49, and also the value the reader stores for
        // these.
        const int limit = w.unit == SpeedUnit::Knots ? 100 : 50;
        expect(w.speed >= limit ? d.speedAbove : d.speed == w.speed && !d.speedAbove, GroupKind::Wind, "the mean speed");
        // 9.5 lies between the whole values of both units: 5 m/s is 9.7 kt and counts, 4 m/s is
        // 7.8 kt and 9 kt do not. Without a gust the difference is negative and nothing is
        // expected.
        const bool gustReported = knotsOf(w, w.gust - w.speed) >= 9.5;  // 10 kt, 5 m/s
        if (!gustReported) expect(d.gust < 0, GroupKind::Wind, "gusts under 10 kt (5 m/s) above the mean are not given");
        else expect(w.gust >= limit ? d.gustAbove : d.gust == w.gust && !d.gustAbove, GroupKind::Wind, "the gust");
        const int spread = w.variation();
        // Under 3 kt: 2 kt and 1 m/s (1.9 kt) are slow, 3 kt and 2 m/s (3.9 kt) are not.
        const bool slow = knotsOf(w, w.speed) < 2.9;
        // VRB is due if no direction can be given, from 180 degrees of variation at any speed, and
        // from 60 degrees in a slow wind.
        const bool vrb = w.noDirection || spread >= 180 || (spread >= 60 && slow);
        expect(d.variable == vrb, GroupKind::Wind, vrb ? "the direction is VRB" : "the mean direction is given, not VRB");
        // If the report wrongly says VRB, that has just been recorded, and there is no direction
        // to compare.
        if (!vrb && !d.variable) {
            const int diff = std::abs(d.direction % 360 - w.direction % 360);
            // Measured the short way round: 360 reported for 358 observed differs by 358, which is
            // 2 across north. With a tolerance of 5, both 240 and 250 are accepted for 245.
            expect(std::min(diff, 360 - diff) <= 5 && d.direction != 0, GroupKind::Wind, "the mean direction, to 10 degrees");
        }
        const bool extremes = !vrb && spread >= 60;
        if (extremes) expect(d.extremeFrom == w.extremeFrom && d.extremeTo == w.extremeTo, GroupKind::WindVariation,
                             "the extreme directions, clockwise");
        else expect(d.extremeFrom < 0, GroupKind::WindVariation,
                    vrb ? "VRB takes no extreme directions" : "extremes only from 60 degrees of variation");
    }

    // The step follows from the reported value: 50 m below 800, 100 m below 5000, then 1000 m. For
    // 1560 observed, 1500 passes, as 60 is under 100, and 1550 fails, not being a multiple of 100.
    // The marker -2 fails as no multiple of 50.
    static bool roundedDown(int observed, int reported) {
        if (observed >= 10000) return reported == 9999;
        const int step = reported < 800 ? 50 : reported < 5000 ? 100 : 1000;
        return reported % step == 0 && reported <= observed && observed - reported < step;
    }

    // A minimum below 1500 m is due whenever it is less than the prevailing visibility; one below
    // 5000 m if it is also under half of it. So 2000 is needed beside 4500 but not beside 4000.
    bool minimumNeeded() const {
        const Visibility& v = o.visibility;
        if (v.notObserved || !(v.minimum < v.prevailing)) return false;
        return v.minimum < 1500 || (v.minimum < 5000 && v.minimum * 2 < v.prevailing);
    }

    // Table 4678 visibility conditions of the obscurations.
    bool shown(const Weather& w) const {
        // The conditions concern one obscuration on its own; groups of several phenomena, and
        // those with none such as TS, are expected whatever the visibility.
        if (o.visibility.notObserved || w.count != 1) return true;
        const int vis = o.visibility.prevailing;
        const Phenomenon p = w.phenomena[0];
        const bool exempt = w.vicinity || w.descriptor == Descriptor::MI || w.descriptor == Descriptor::BC ||
                            w.descriptor == Descriptor::PR;
        // Fog needs less than 1000 m, except shallow, in patches, partial or in the vicinity.
        if (p == Phenomenon::FG) return exempt || vis < 1000;
        if (p == Phenomenon::BR) return 1000 <= vis && vis <= 5000;
        if (p == Phenomenon::SA && w.descriptor == Descriptor::DR) return true;
        if (p == Phenomenon::HZ || p == Phenomenon::FU || p == Phenomenon::DU || p == Phenomenon::SA) return vis <= 5000;
        return true;
    }

    // The filter comes before the limit, so a group that is not shown does not use up one of the
    // three places. The order of the observation is kept.
    std::vector<Weather> expectedWeather() const {
        std::vector<Weather> list;
        for (const Weather& w : o.weather)
            if (shown(w) && list.size() < 3) list.push_back(w);
        return list;
    }

    // The equal counts, tested first, keep the comparison of phenomena within both lists. An
    // intensity on a group that takes none is treated as moderate, so it makes no difference.
    // Recent weather skips intensity and vicinity, which its groups cannot express.
    static bool sameWeather(const Weather& a, const Weather& b, bool recent) {
        if (a.descriptor != b.descriptor || a.count != b.count) return false;
        if (!std::equal(a.phenomena.begin(), a.phenomena.begin() + a.count, b.phenomena.begin())) return false;
        if (recent) return true;
        const Intensity ai = a.takesIntensity() ? a.intensity : Intensity::Moderate;
        const Intensity bi = b.takesIntensity() ? b.intensity : Intensity::Moderate;
        return ai == bi && a.vicinity == b.vicinity;
    }

    static bool sameList(const std::vector<Weather>& a, const std::vector<Weather>& b, bool recent) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameWeather(a[i], b[i], recent)) return false;
        return true;
    }

    static bool towering(CloudGenus g) { return g == Cumulonimbus || g == Towercumulus; }

    // The groups the clouds need, as (amount, height, type).
    std::vector<DecodedCloud> expectedClouds() const {
        struct Layer {
            int oktas, hundreds;
            std::string type;
            bool significant;
        };
        // Clouds count as significant below 1500 m or the sector altitude, whichever is higher.
        const int ceiling = std::max(1500, o.sectorAltitude);
        std::vector<Layer> layers;
        for (const Cloud& c : o.clouds) {
            const std::string type = c.typeNotObserved ? "///" : c.genus == Cumulonimbus ? "CB" : c.genus == Towercumulus ? "TCU" : "";
            bool merged = false;
            for (Layer& l : layers)
                if (l.hundreds == c.base / 30 && (l.type == "CB" || l.type == "TCU") && (type == "CB" || type == "TCU")) {
                    l.oktas = std::min(8, l.oktas + c.oktas);
                    if (type == "CB") l.type = "CB";
                    merged = true;
                }
            if (!merged) layers.push_back({c.oktas, c.base / 30, type, c.base < ceiling});
        }
        // The rule below counts from the lowest layer up; the stable sort keeps the observed order
        // among equal heights.
        std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.hundreds < b.hundreds; });
        std::vector<DecodedCloud> groups;
        int byRule = 0;
        for (const Layer& l : layers) {
            // The floor rises with the layers already chosen by the rule. Take 1 okta at 600 ft, 1
            // okta of CB at 1100 ft and 2 oktas at 1500 ft: the first passes, the CB misses the
            // floor of 3 but is given all the same, and the last misses it and is dropped.
            const int floor = byRule == 0 ? 1 : byRule == 1 ? 3 : 5;  // at least 1, 3, 5 oktas
            const bool rule = l.significant && byRule < 3 && l.oktas >= floor;
            if (rule) ++byRule;
            // A CB or TCU is given even where the rule passes it over, and then does not raise the
            // floor for the layers above.
            if (!rule && l.type != "CB" && l.type != "TCU") continue;
            const char* amount = l.oktas <= 2 ? "FEW" : l.oktas <= 4 ? "SCT" : l.oktas <= 7 ? "BKN" : "OVC";
            groups.push_back({amount, l.hundreds, l.type});
        }
        return groups;
    }

    // Any cloud below the ceiling rules CAVOK out, even one too thin to be reported, so this looks
    // at the observed clouds and not at expectedClouds(). The weather is the filtered list: an
    // obscuration that is not shown does not stand in the way.
    bool cavokExpected() const {
        const Visibility& v = o.visibility;
        if (v.notObserved || v.prevailing < 10000 || minimumNeeded() || o.weatherNotObserved) return false;
        if (o.skyObscured || o.cloudsNotObserved || o.cbDetectedOnly || o.tcuDetectedOnly) return false;
        const int ceiling = std::max(1500, o.sectorAltitude);
        for (const Cloud& c : o.clouds)
            if (c.base < ceiling || towering(c.genus) || c.typeNotObserved) return false;
        return expectedWeather().empty();
    }

    void clouds() {
        if (o.skyObscured) {
            // -1 matches the reader's value for VV///; otherwise 90 m gives 3, in hundreds of
            // feet.
            const int vv = o.verticalVisibility < 0 ? -1 : o.verticalVisibility / 30;
            expect(d.verticalVisibility == vv && d.clouds.empty(), GroupKind::Cloud, "the vertical visibility");
            return;
        }
        expect(d.verticalVisibility == -2, GroupKind::Cloud, "no vertical visibility under a sky that is not obscured");
        if (o.cloudsNotObserved) {
            expect(d.cloudsMissing && d.clouds.empty(), GroupKind::Cloud, "clouds not observed are //////");
            return;
        }
        const std::vector<DecodedCloud> want = expectedClouds();
        bool same = want.size() == d.clouds.size();
        // Once same is false the loop ends, so lists of different length are not indexed.
        for (std::size_t i = 0; same && i < want.size(); ++i)
            same = want[i].amount == d.clouds[i].amount && want[i].height == d.clouds[i].height && want[i].type == d.clouds[i].type;
        expect(same, GroupKind::Cloud, "the layers of operational significance, FEW 1-2 oktas, SCT 3-4, BKN 5-7, OVC 8");
        expect(d.cbOnly == o.cbDetectedOnly && d.tcuOnly == o.tcuDetectedOnly, GroupKind::Cloud, "//////CB or //////TCU");
        const bool nothing = want.empty() && !o.cbDetectedOnly && !o.tcuDetectedOnly;
        // With nothing to report, one of two groups is due: NCD if the system is automatic and the
        // observation has no cloud at all, otherwise NSC.
        const bool ncd = nothing && o.automatic && o.clouds.empty();
        expect(d.ncd == ncd, GroupKind::Cloud, "NCD when an automatic system detects no cloud");
        expect(d.nsc == (nothing && !ncd), GroupKind::Cloud, "NSC when no cloud is of operational significance");
    }

    void ranges() {
        // One value below 1500 m, the prevailing visibility or the mean of a single runway, calls
        // for the RVR of all the runways, up to four.
        const bool needed = (!o.visibility.notObserved && o.visibility.prevailing < 1500) ||
                            std::any_of(o.runways.begin(), o.runways.end(), [](const RunwayRange& r) { return r.mean < 1500; });
        const std::size_t count = needed ? std::min<std::size_t>(4, o.runways.size()) : 0;
        expect(d.ranges.size() == count, GroupKind::RunwayRange,
               needed ? "the RVR is given below 1500 m, each runway" : "no RVR group");
        // A wrong number of groups is already recorded; the smaller count keeps both lists in
        // range.
        for (std::size_t i = 0; i < std::min(count, d.ranges.size()); ++i) {
            const RunwayRange& want = o.runways[i];
            const DecodedRange& got = d.ranges[i];
            expect(got.runway == want.runway && got.side == want.side, GroupKind::RunwayRange, "the runway, with L, C or R");
            // Beyond the system's range the limit itself is given with P or M: 2400 m with an
            // upper limit of 2000 must read P2000.
            const auto value = [&](int metres, char prefix, int v) {
                if (metres > want.upperLimit) return prefix == 'P' && v == want.upperLimit;
                if (metres < want.lowerLimit) return prefix == 'M' && v == want.lowerLimit;
                return prefix == 0 && v == metres;
            };
            // The larger of 50 m and a fifth of the mean: a mean of 600 allows 120, so a low of
            // 450 counts as varying; a mean of 200 allows 50, not 40.
            const double allowed = std::max(50.0, 0.2 * want.mean);
            const bool varies = want.mean - want.oneMinuteLow > allowed || want.oneMinuteHigh - want.mean > allowed;
            if (varies)
                expect(got.secondValue >= 0 && value(want.oneMinuteLow, got.prefix, got.value) &&
                           value(want.oneMinuteHigh, got.secondPrefix, got.secondValue),
                       GroupKind::RunwayRange, "a varying RVR gives the 1-minute extremes");
            else
                expect(got.secondValue < 0 && value(want.mean, got.prefix, got.value), GroupKind::RunwayRange, "the RVR, P or M beyond the system's range");
            char tendency = 0;
            // A negative half means that no mean is known for it, and then no letter is expected.
            if (want.firstHalf >= 0 && want.lastHalf >= 0) {
                const int change = want.lastHalf - want.firstHalf;
                tendency = change >= 100 ? 'U' : change <= -100 ? 'D' : 'N';
            }
            expect(got.tendency == tendency, GroupKind::RunwayRange, tendency ? "the tendency, 100 m between the 5-minute means" : "no tendency letter when none can be found");
        }
    }

    static bool temperatureRight(int tenths, int value, bool minus) {
        // Halves go up, also below zero: 19.6 gives 20, -1.5 gives -1. The sign comes from the
        // observed tenths, so -0.4 has to read M00.
        const int whole = static_cast<int>(std::floor(tenths / 10.0 + 0.5));
        return value == whole && minus == (tenths < 0);
    }

    void run() {
        expect(d.name == o.name, GroupKind::Name, "METAR or SPECI");
        expect(d.corrected == o.corrected, GroupKind::Correction, "COR for a correction");
        expect(d.station == o.station, GroupKind::Station, "the station");
        expect(d.day == o.day && d.hour == o.hour && d.minute == o.minute, GroupKind::Time, "the day and time");
        expect(d.missing == o.missing, GroupKind::Missing, "NIL for a missing report");
        // With NIL on either side there are no further groups to compare, and a disagreement about
        // it has just been recorded.
        if (o.missing || d.missing) return;
        expect(d.automatic == o.automatic, GroupKind::Automatic, "AUTO for an automatic report");
        wind();
        const bool cavok = cavokExpected();
        expect(d.cavok == cavok, GroupKind::Cavok, cavok ? "CAVOK" : "CAVOK's conditions do not all hold");
        // If either side has CAVOK, the groups it replaces are absent from the report or not due
        // in it; comparing them would only repeat the one mistake.
        if (!cavok && !d.cavok) {
            const Visibility& v = o.visibility;
            if (v.notObserved) expect(d.visibility == -2, GroupKind::Visibility, "//// for a visibility not measured");
            else expect(roundedDown(v.prevailing, d.visibility), GroupKind::Visibility, "the prevailing visibility, rounded down");
            if (minimumNeeded())
                expect(roundedDown(v.minimum, d.minimum) && d.minimumDirection == v.minimumDirection,
                       GroupKind::MinimumVisibility, "the minimum visibility and its direction");
            else
                expect(d.minimum < 0, GroupKind::MinimumVisibility, "no minimum visibility group");
            ranges();
            expect(d.weatherMissing == o.weatherNotObserved, GroupKind::Weather, "// for weather not observed");
            expect(sameList(d.weather, expectedWeather(), false), GroupKind::Weather, "the present weather");
            clouds();
        }
        expect(temperatureRight(o.temperature, d.temperature, d.temperatureMinus) &&
                   temperatureRight(o.dewPoint, d.dewPoint, d.dewPointMinus),
               GroupKind::Temperatures, "whole degrees, halves up, M below zero");
        // The observation is in tenths of hPa and the division cuts them off: 9989 gives 998, not
        // 999.
        expect(d.qnh == o.qnh / 10, GroupKind::Pressure, "QNH rounded down");
        std::vector<Weather> recent(o.recent.begin(), o.recent.begin() + std::min<std::size_t>(3, o.recent.size()));
        expect(sameList(d.recent, recent, true), GroupKind::RecentWeather, "the recent weather, showers shown");
        // With WS ALL RWY the list of single runways has to be empty.
        expect(d.windShearAll == o.windShearAllRunways && d.windShear == (o.windShearAllRunways ? decltype(o.windShearRunways){} : o.windShearRunways),
               GroupKind::WindShear, "WS R24 per runway or WS ALL RWY");
    }
};

GroupKind kindOfError(const DecodedReport& d) {
    // Which group the reader stopped at: enough for a problem's kind.
    if (d.station.empty()) return GroupKind::Station;
    // The day stays negative until a time group of the right shape has been read.
    if (d.day < 0) return GroupKind::Time;
    return GroupKind::Name;
}

}  // namespace

// An empty result means that the report fits the observation. An unreadable report returns before
// the comparison, where its unfilled fields would each count as a difference.
std::vector<Problem> check(const Observation& o, std::string_view report) {
    const DecodedReport d = decode(report);
    if (!d.ok) return {{kindOfError(d), "unreadable: " + d.error}};
    Checker c{o, d, {}};
    c.run();
    return c.problems;
}

bool validReport(const Observation& o, std::string_view report) { return check(o, report).empty(); }

}  // namespace today
