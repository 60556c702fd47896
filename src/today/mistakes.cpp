/*
 * Turns a correct weather report into a wrong one that shows one known mistake, when the
 * observation behind it gives room for that mistake. makeMistake hands the work to mistakeIn,
 * which finds the group concerned, edits a copy of the report and returns nothing where the
 * mistake cannot arise. possibleMistakes tries them in turn and lists those that fit. The table
 * holds each mistake's texts and the kinds of group it alters. The code relies on a report's
 * groups standing in the order of GroupKind, and on the table standing in the order of MistakeId.
 */
#include "today/mistakes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string_view>

#include "today/encoder.h"

namespace today {

namespace {

using K = GroupKind;

// The names stand in the order of GroupKind, because kinds() turns an index here into a bit and
// removeKinds tests the bit of the enum's value. Reordering one without the other would make the
// masks point at the wrong groups.
constexpr std::string_view kindNames[groupKindCount] = {
    "Name", "Correction", "Station", "Time", "Missing", "Automatic", "Wind", "WindVariation", "Visibility",
    "MinimumVisibility", "RunwayRange", "Weather", "Cloud", "Cavok", "Temperatures", "Pressure", "RecentWeather", "WindShear",
};

// "Cloud Weather" -> the mask of those kinds; an unknown name does not compile.
constexpr std::uint32_t kinds(std::string_view names) {
    std::uint32_t mask = 0;
    while (!names.empty()) {
        const std::size_t end = names.find(' ');
        const std::string_view name = names.substr(0, end);
        int k = 0;
        while (kindNames[k] != name) ++k;  // past the end: not a constant expression
        // Weather is at index 11 and Cloud at 12, so "Weather Cloud" gives 2048 + 4096 = 6144.
        mask |= 1u << k;
        names = end == std::string_view::npos ? std::string_view() : names.substr(end + 1);
    }
    return mask;
}

// The last column names the kinds of group in which the wrong report can differ from the right
// one, so it has to follow any change to the matching case in mistakeIn.
constexpr Mistake table[mistakeCount] = {
    {MistakeId::FewAsScattered, "SCT for 1-2 oktas", "FEW is 1 to 2 oktas; SCT is 3 to 4.", kinds("Cloud")},
    {MistakeId::SkcForNsc, "SKC for no significant cloud", "No cloud of operational significance is NSC: SKC is not in today's code.", kinds("Cloud")},
    {MistakeId::PeForPl, "PE for ice pellets", "Ice pellets are PL: PE was withdrawn.", kinds("Weather")},
    {MistakeId::WindShearTakeOff, "WS TKOF RWY", "Wind shear is WS R24 for a runway, WS ALL RWY for all: TKOF and LDG are gone.", kinds("WindShear")},
    {MistakeId::ExtremesAfterVrb, "VRB before the extremes", "A variation of 60 to under 180 degrees gives the mean direction, then the extremes; VRB takes none.", kinds("Wind")},
    {MistakeId::VrbWithExtremes, "extremes after VRB", "A variation of 180 degrees or more is VRB, with no extreme directions.", kinds("WindVariation")},
    {MistakeId::LowSpeedExtremes, "extremes under 3 kt", "Under 3 kt (1.5 m/s) a wind varying 60 degrees or more is VRB, with no extremes.", kinds("Wind WindVariation")},
    {MistakeId::TimeWithoutDay, "the time without the day", "The time group gives the day too: YYGGggZ, as in 221030Z.", kinds("Time")},
    {MistakeId::MinimumVisibilityFirst, "the minimum visibility first", "The first group is the prevailing visibility, with no direction; the minimum, with its direction, follows it.", kinds("Visibility MinimumVisibility")},
    {MistakeId::MistAbove5000, "BR above 5000 m", "BR (mist) is reported only with a visibility from 1000 to 5000 m.", kinds("Weather")},
    {MistakeId::HazeAbove5000, "HZ above 5000 m", "HZ, FU, DU and SA are reported only with a visibility of 5000 m or less.", kinds("Weather")},
    {MistakeId::FogFrom1000, "FG from 1000 m", "FG is fog below 1000 m; from 1000 to 5000 m it is mist, BR.", kinds("Weather")},
    {MistakeId::Kmh, "KMH", "The wind is given in KT or MPS: KMH is not in today's code.", kinds("Wind")},
    {MistakeId::VisibilityRounding, "visibility rounded the wrong way", "Visibility is rounded down: 50 m steps below 800 m, 100 m below 5000 m, 1000 m below 10 km.", kinds("Visibility")},
    {MistakeId::CloudHeightRounding, "cloud base rounded up", "Cloud bases are rounded down to the 100 ft (30 m) below.", kinds("Cloud")},
    {MistakeId::TemperatureHalves, "a half degree rounded down", "Whole degrees, halves rounded up: 7.5 gives 08, -1.5 gives M01.", kinds("Temperatures")},
    {MistakeId::MinusZero, "00 below zero", "Below 0 degrees the M stays: -0.4 gives M00.", kinds("Temperatures")},
    {MistakeId::QnhRounding, "QNH rounded up", "QNH is rounded down to the whole hectopascal.", kinds("Pressure")},
    {MistakeId::RvrLeftOut, "RVR left out", "RVR must be given when the visibility or an RVR is below 1500 m.", kinds("RunwayRange")},
    {MistakeId::CavokDespiteCbTcu, "CAVOK with CB or TCU", "CAVOK needs no CB and no TCU, at any height.", kinds("Cavok Visibility MinimumVisibility RunwayRange Weather Cloud")},
    {MistakeId::CavokDespiteMinimumVisibility, "CAVOK with a minimum visibility", "CAVOK needs no minimum visibility to report (below 1500 m, or below half the prevailing and 5000 m).", kinds("Cavok Visibility MinimumVisibility RunwayRange Weather Cloud")},
    {MistakeId::NscInsteadOfCavok, "NSC where CAVOK holds", "10 km or more, no weather, no cloud below 5000 ft (or the MSA), no CB or TCU: CAVOK.", kinds("Cavok Visibility Cloud")},
    {MistakeId::CbTcuApart, "CB and TCU apart at one base", "CB and TCU at one base are one group, reported as CB, their amounts added.", kinds("Cloud")},
    {MistakeId::InsignificantCloud, "a cloud of no operational significance", "Only clouds below 5000 ft (or the MSA) are reported, and CB and TCU at any height.", kinds("Cloud")},
    {MistakeId::GustUnder10, "gusts under 10 kt above the mean", "Gusts are given when they exceed the mean by 10 kt (5 m/s) or more.", kinds("Wind")},
    {MistakeId::RecentShowerWithoutSh, "a recent shower without SH", "Recent showers are shown: RESHRA, not RERA.", kinds("RecentWeather")},
    {MistakeId::VicinityShowerWithType, "VCSH with its type", "VCSH takes no type of precipitation.", kinds("Weather")},
    {MistakeId::ThunderShower, "TS with SH", "TS and SH are not combined: a thunderstorm with rain is TSRA.", kinds("Weather")},
    {MistakeId::ParallelLetterLeftOut, "the runway letter left out", "Parallel runways carry L, C or R: R27L.", kinds("RunwayRange")},
    {MistakeId::TendencyInvented, "a tendency that was not found", "When no RVR tendency can be found, the letter is left out.", kinds("RunwayRange")},
    {MistakeId::RangeLimitLeftOut, "P or M left out", "Beyond the system's range the RVR is P + its limit (P2000) or M + its limit (M0050).", kinds("RunwayRange")},
    {MistakeId::MinimumVisibilityNotNeeded, "a minimum visibility not needed", "The minimum is given below 1500 m, or below half the prevailing and below 5000 m.", kinds("MinimumVisibility")},
};


constexpr bool inOrder() {
    for (int i = 0; i < mistakeCount; ++i)
        if (static_cast<int>(table[i].id) != i) return false;
    return true;
}
static_assert(inOrder(), "one row per mistake, in the order of MistakeId");

// Gives the index of the first group of the kind whose text passes the test, or -1. Without a
// test, any group of the kind will do.
int find(const Report& r, GroupKind kind, const std::function<bool(const std::string&)>& holds = nullptr) {
    for (int i = 0; i < static_cast<int>(r.groups.size()); ++i)
        if (r.groups[i].kind == kind && (!holds || holds(r.groups[i].text))) return i;
    return -1;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Where a group of this kind goes: after every group of its kind or an earlier one.
void insert(Report& r, GroupKind kind, std::string text) {
    // Stops at the first group of a later kind, so a new group goes after those of its own kind
    // and repeated inserts keep their order. With no later kind it goes to the end.
    auto at = std::find_if(r.groups.begin(), r.groups.end(), [&](const Group& g) { return g.kind > kind; });
    r.groups.insert(at, {kind, std::move(text)});
}

void removeKinds(Report& r, std::uint32_t kinds) {
    std::erase_if(r.groups, [&](const Group& g) { return kinds & (1u << static_cast<int>(g.kind)); });
}

std::optional<Report> replaced(Report r, int index, std::string text) {
    // Takes the -1 of a failed find, or a text that changes nothing, as no mistake, so callers can
    // pass find's result straight on. Those that build the text from the group itself must test
    // the index first.
    if (index < 0 || r.groups[index].text == text) return std::nullopt;
    r.groups[index].text = std::move(text);
    return r;
}

// Pads with zeros on the left and never cuts: digits(60, 3) is "060", while a longer number keeps
// its length. The value must not be negative, as the zeros would go in front of the minus sign.
std::string digits(int value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

bool convective(CloudGenus g) { return g == Cumulonimbus || g == Towercumulus; }

// The report with CAVOK in place of what it replaces.
std::optional<Report> asCavok(const Report& right) {
    if (find(right, K::Cavok) >= 0) return std::nullopt;
    Report r = right;
    removeKinds(r, kinds("Visibility MinimumVisibility RunwayRange Weather Cloud"));
    insert(r, K::Cavok, "CAVOK");
    return r;
}

// The right report is never changed, as each case works on a copy. Several cases use the Time or
// Wind group without testing the index, so both must be there; makeMistake turns a missing
// observation away before it gets here.
std::optional<Report> mistakeIn(MistakeId id, const Observation& o, const Report& right) {
    const Wind& w = o.wind;
    switch (id) {
        case MistakeId::FewAsScattered: {
            // rfind with position 0 tests the start of the text. Only the first three letters
            // change, so FEW030CB becomes SCT030CB, with height and type kept.
            const int i = find(right, K::Cloud, [](const std::string& t) { return t.rfind("FEW", 0) == 0; });
            return i < 0 ? std::nullopt : replaced(right, i, "SCT" + right.groups[i].text.substr(3));
        }
        case MistakeId::SkcForNsc: return replaced(right, find(right, K::Cloud, [](const std::string& t) { return t == "NSC"; }), "SKC");
        case MistakeId::PeForPl: {
            const int i = find(right, K::Weather, [](const std::string& t) { return contains(t, "PL"); });
            if (i < 0) return std::nullopt;
            std::string t = right.groups[i].text;
            t.replace(t.find("PL"), 2, "PE");
            return replaced(right, i, t);
        }
        case MistakeId::WindShearTakeOff: {
            // The R in the test leaves out WS ALL RWY. Cutting four characters keeps the runway
            // number: WS R24 becomes WS TKOF RWY24.
            const int i = find(right, K::WindShear, [](const std::string& t) { return t.rfind("WS R", 0) == 0; });
            return i < 0 ? std::nullopt : replaced(right, i, "WS TKOF RWY" + right.groups[i].text.substr(4));
        }
        case MistakeId::ExtremesAfterVrb: {
            const int i = find(right, K::Wind);
            if (find(right, K::WindVariation) < 0) return std::nullopt;
            return replaced(right, i, "VRB" + right.groups[i].text.substr(3));
        }
        case MistakeId::VrbWithExtremes: {
            // A calm has no direction to vary, and extremes already in the report would be doubled
            // by the insert.
            if (w.speed == 0 || w.variation() < 180 || find(right, K::WindVariation) >= 0) return std::nullopt;
            Report r = right;
            insert(r, K::WindVariation, digits(w.extremeFrom, 3) + "V" + digits(w.extremeTo, 3));
            return r;
        }
        case MistakeId::LowSpeedExtremes: {
            const int i = find(right, K::Wind);
            const int v = w.variation();
            // noDirection is ruled out because the VRB then has another cause than the low speed.
            // What remains is a VRB group whose wind varies by 60 to 179 degrees.
            if (w.speed == 0 || w.noDirection || v < 60 || v >= 180 || right.groups[i].text.rfind("VRB", 0) != 0) return std::nullopt;
            // Rounds to the nearest ten, with north written as 360: a direction of 358 gives 360,
            // which the remainder turns into 0 and the next line back into 360.
            const int mean = (w.direction + 5) / 10 * 10 % 360;
            // replaced has a value here: the new text starts with digits and the old one with VRB,
            // so the two cannot be equal.
            Report r = *replaced(right, i, digits(mean == 0 ? 360 : mean, 3) + right.groups[i].text.substr(3));
            insert(r, K::WindVariation, digits(w.extremeFrom, 3) + "V" + digits(w.extremeTo, 3));
            return r;
        }
        case MistakeId::TimeWithoutDay: {
            const int i = find(right, K::Time);
            // The day is the first two digits: 221030Z becomes 1030Z.
            return replaced(right, i, right.groups[i].text.substr(2));
        }
        case MistakeId::MinimumVisibilityFirst: {
            const int i = find(right, K::MinimumVisibility);
            if (i < 0) return std::nullopt;
            // As the course's code wrote it: the minimum with its direction,
            // then the maximum with its own below 1500 m.
            const Visibility& v = o.visibility;
            Report r = right;
            removeKinds(r, kinds("Visibility MinimumVisibility"));
            // Both groups go in as Visibility, so insert leaves them in the order of the calls,
            // minimum before maximum.
            insert(r, K::Visibility, visibilityDigits(v.minimum) + compassLetters(v.minimumDirection));
            if (v.minimum < 1500 && v.maximum >= 5000)
                insert(r, K::Visibility, visibilityDigits(v.maximum) + compassLetters(v.maximumDirection));
            return r;
        }
        case MistakeId::MistAbove5000:
        case MistakeId::HazeAbove5000: {
            const Visibility& v = o.visibility;
            if (find(right, K::Visibility) < 0 || v.notObserved || v.prevailing <= 5000) return std::nullopt;
            const char* code = id == MistakeId::MistAbove5000 ? "BR" : "HZ";
            // The code must not be there already, and a // group, for weather not observed, leaves
            // no room for one beside it.
            if (find(right, K::Weather, [&](const std::string& t) { return contains(t, code) || t == "//"; }) >= 0) return std::nullopt;
            Report r = right;
            if (std::count_if(r.groups.begin(), r.groups.end(), [](const Group& g) { return g.kind == K::Weather; }) == 3) return std::nullopt;
            insert(r, K::Weather, code);
            return r;
        }
        case MistakeId::FogFrom1000: return replaced(right, find(right, K::Weather, [](const std::string& t) { return t == "BR"; }), "FG");
        case MistakeId::Kmh: {
            if (w.unit != SpeedUnit::Knots || w.speed == 0) return std::nullopt;
            const int i = find(right, K::Wind);
            // A knot is 1.852 km/h: 31015G27KT becomes 31028G50KMH, from 27.78 and 50.004 rounded.
            const auto kmh = [](int kt) { return digits(static_cast<int>(std::lround(kt * 1.852)), 2); };
            std::string t = right.groups[i].text.substr(0, 3) + kmh(w.speed);
            if (contains(right.groups[i].text, "G")) t += "G" + kmh(w.gust);
            return replaced(right, i, t + "KMH");
        }
        case MistakeId::VisibilityRounding: {
            const int i = find(right, K::Visibility);
            const int p = o.visibility.prevailing;
            if (i < 0 || o.visibility.notObserved || p >= 10000) return std::nullopt;
            // Steps that are too coarse come first, then rounding to the nearest. 760 m gives 700
            // where 750 is right. 740 m gives 700, which is right, so the second way makes it 750.
            // From 800 m on only the second way counts: 4370 gives 4400 in place of 4300.
            int wrong = p / 100 * 100;  // 100 m steps below 800 m as well
            if (p >= 800 || wrong == roundVisibility(p)) {
                const int step = p < 800 ? 50 : p < 5000 ? 100 : 1000;
                wrong = (p + step / 2) / step * step;  // to the nearest
            }
            // 9700 m would round to 10000, which does not fit the four digits, and 720 m comes out
            // right both ways; neither makes a mistake.
            if (wrong >= 10000 || wrong == roundVisibility(p)) return std::nullopt;
            return replaced(right, i, digits(wrong, 4));
        }
        case MistakeId::CloudHeightRounding: {
            for (int index : reportedLayers(o)) {
                const Cloud& c = o.clouds[index];
                // In the lower half of a 30 m step, rounding to the nearest gives the right height
                // too, so the layer is passed over. 470 m is 15 steps and 20 m: 015 is right and
                // 016 is the mistake.
                if (c.base % 30 < 15) continue;
                const std::string group = cloudGroup(c);
                const int i = find(right, K::Cloud, [&](const std::string& t) { return t.substr(0, 6) == group.substr(0, 6); });
                if (i < 0) continue;
                std::string t = right.groups[i].text;
                t.replace(3, 3, digits(c.base / 30 + 1, 3));
                return replaced(right, i, t);
            }
            return std::nullopt;
        }
        case MistakeId::TemperatureHalves:
        case MistakeId::MinusZero: {
            const auto wrong = [&](int tenths) {
                if (id == MistakeId::MinusZero) return tenths < 0 && tenths >= -5 ? std::string("00") : temperatureText(tenths);
                // The remainder keeps the sign, so -15 % 10 is -5; adding 10 and taking it again
                // gives 5 for both 75 and -15.
                if ((tenths % 10 + 10) % 10 != 5) return temperatureText(tenths);
                // One tenth less tips the half the other way: 75 becomes 74 and gives 07 in place
                // of 08, and -15 becomes -16 and gives M02 in place of M01.
                return temperatureText(tenths - 1);  // the half rounded down
            };
            const int i = find(right, K::Temperatures);
            // When the mistake touches neither value, the text equals the right one and replaced
            // returns nothing.
            return replaced(right, i, wrong(o.temperature) + "/" + wrong(o.dewPoint));
        }
        // 10137 is 1013.7 hPa: Q1013 is right and Q1014 is the mistake. Below a half, rounding to
        // the nearest agrees with rounding down, so there is none.
        case MistakeId::QnhRounding: return o.qnh % 10 >= 5 ? replaced(right, find(right, K::Pressure), "Q" + digits(o.qnh / 10 + 1, 4)) : std::nullopt;
        case MistakeId::RvrLeftOut: {
            if (find(right, K::RunwayRange) < 0) return std::nullopt;
            Report r = right;
            removeKinds(r, kinds("RunwayRange"));
            return r;
        }
        case MistakeId::CavokDespiteCbTcu: {
            // Asks whether CAVOK would hold if the CB and TCU were not there. If cavokApplies
            // accepts this copy, they were the only thing in its way, and the mistake is to
            // overlook them.
            Observation without = o;
            std::erase_if(without.clouds, [](const Cloud& c) { return convective(c.genus); });
            without.tcuDetectedOnly = without.cbDetectedOnly = false;
            // Nothing was taken out, neither a layer nor a detection flag, so there is no CB or
            // TCU to overlook.
            if (without.clouds.size() == o.clouds.size() && !o.cbDetectedOnly && !o.tcuDetectedOnly) return std::nullopt;
            // The weather that comes with a CB (showers, TS) blocks CAVOK anyway.
            return cavokApplies(without) ? asCavok(right) : std::nullopt;
        }
        case MistakeId::CavokDespiteMinimumVisibility: {
            if (find(right, K::MinimumVisibility) < 0) return std::nullopt;
            Observation without = o;
            without.visibility.minimum = without.visibility.prevailing;
            return cavokApplies(without) ? asCavok(right) : std::nullopt;
        }
        case MistakeId::NscInsteadOfCavok: {
            if (find(right, K::Cavok) < 0) return std::nullopt;
            Report r = right;
            removeKinds(r, kinds("Cavok"));
            insert(r, K::Visibility, "9999");
            insert(r, K::Cloud, "NSC");
            return r;
        }
        case MistakeId::CbTcuApart: {
            for (const Cloud& tcu : o.clouds) {
                if (tcu.genus != Towercumulus) continue;
                const auto cb = std::find_if(o.clouds.begin(), o.clouds.end(),
                                             [&](const Cloud& c) { return c.genus == Cumulonimbus && c.base == tcu.base; });
                if (cb == o.clouds.end()) continue;
                Cloud merged = *cb;
                // The amounts are added, up to 8: a CB of 2 oktas and a TCU of 3 at 600 m are
                // BKN020CB when right and FEW020CB SCT020TCU when wrong. Finding the merged group
                // first makes sure that this pair was reported as one.
                merged.oktas = std::min(8, cb->oktas + tcu.oktas);
                const int i = find(right, K::Cloud, [&](const std::string& t) { return t == cloudGroup(merged); });
                if (i < 0) continue;
                Report r = right;
                r.groups[i].text = cloudGroup(*cb);
                r.groups.insert(r.groups.begin() + i + 1, {K::Cloud, cloudGroup(tcu)});
                return r;
            }
            return std::nullopt;
        }
        case MistakeId::InsignificantCloud: {
            const int ceiling = significanceCeiling(o);
            // Looks for the first layer at or above the ceiling that is not a CB or TCU and so has
            // no place in the right report.
            const auto layer = std::find_if(o.clouds.begin(), o.clouds.end(), [&](const Cloud& c) {
                // Not above 3000 m: how higher bases are coded today is not settled.
                return c.base >= ceiling && c.base <= 3000 && !convective(c.genus) && !c.typeNotObserved && c.oktas > 2;
            });
            if (layer == o.clouds.end() || find(right, K::Cavok) >= 0 || find(right, K::Cloud) < 0) return std::nullopt;
            Report r = right;
            std::erase_if(r.groups, [](const Group& g) { return g.kind == K::Cloud && (g.text == "NSC" || g.text == "NCD"); });
            // In height order among the cloud groups.
            const std::string group = cloudGroup(*layer);
            auto at = std::find_if(r.groups.begin(), r.groups.end(), [&](const Group& g) {
                // Heights are three digits with leading zeros, so comparing them as text gives the
                // order of height: 045 comes after 030. Groups under six characters have no height
                // to compare and are passed over.
                return g.kind > K::Cloud || (g.kind == K::Cloud && g.text.size() >= 6 && g.text.substr(3, 3) > group.substr(3, 3));
            });
            r.groups.insert(at, {K::Cloud, group});
            return r;
        }
        case MistakeId::GustUnder10: {
            const int step = w.unit == SpeedUnit::Knots ? 10 : 5;
            if (w.speed == 0 || w.gust <= w.speed || w.gust - w.speed >= step) return std::nullopt;
            const int i = find(right, K::Wind);
            std::string t = right.groups[i].text;
            // The gust goes in before the unit, which is two letters for KT and three for MPS:
            // 31015KT with a gust of 22 becomes 31015G22KT.
            t.insert(t.size() - (w.unit == SpeedUnit::Knots ? 2 : 3), "G" + digits(w.gust, 2));
            return replaced(right, i, t);
        }
        case MistakeId::RecentShowerWithoutSh: {
            // The length test skips a bare RESH, which would be left as RE alone.
            const int i = find(right, K::RecentWeather, [](const std::string& t) { return t.rfind("RESH", 0) == 0 && t.size() > 4; });
            return i < 0 ? std::nullopt : replaced(right, i, "RE" + right.groups[i].text.substr(4));
        }
        case MistakeId::VicinityShowerWithType:
            return replaced(right, find(right, K::Weather, [](const std::string& t) { return t == "VCSH"; }), "VCSHRA");
        case MistakeId::ThunderShower: {
            // Something must follow TS: TSRA becomes TSSHRA, while a bare TS has no precipitation
            // to turn into a shower.
            const int i = find(right, K::Weather, [](const std::string& t) { return contains(t, "TS") && t.size() > t.find("TS") + 2; });
            if (i < 0) return std::nullopt;
            std::string t = right.groups[i].text;
            t.insert(t.find("TS") + 2, "SH");
            return replaced(right, i, t);
        }
        case MistakeId::ParallelLetterLeftOut: {
            // R and two digits come first, so the character at index 3 is the slash or the runway
            // letter: R27L/1200 becomes R27/1200.
            const int i = find(right, K::RunwayRange, [](const std::string& t) { return t.size() > 3 && t[3] != '/'; });
            if (i < 0) return std::nullopt;
            std::string t = right.groups[i].text;
            return replaced(right, i, t.erase(3, 1));
        }
        case MistakeId::TendencyInvented: {
            // A group that ends in a digit has no tendency letter yet, so an N can be added:
            // R24/1200 becomes R24/1200N.
            const int i = find(right, K::RunwayRange, [](const std::string& t) { return std::isdigit(static_cast<unsigned char>(t.back())); });
            return i < 0 ? std::nullopt : replaced(right, i, right.groups[i].text + "N");
        }
        case MistakeId::RangeLimitLeftOut: {
            // The letter right after the slash goes and the limit stays, as if it had been
            // measured: R24/P2000 becomes R24/2000.
            const int i = find(right, K::RunwayRange, [](const std::string& t) { return contains(t, "/P") || contains(t, "/M"); });
            if (i < 0) return std::nullopt;
            std::string t = right.groups[i].text;
            return replaced(right, i, t.erase(t.find('/') + 1, 1));
        }
        case MistakeId::MinimumVisibilityNotNeeded: {
            const Visibility& v = o.visibility;
            if (find(right, K::Visibility) < 0 || v.notObserved || find(right, K::MinimumVisibility) >= 0) return std::nullopt;
            // The two must still differ after rounding, or the extra group would only repeat the
            // prevailing figure.
            if (v.minimum >= v.prevailing || roundVisibility(v.minimum) == roundVisibility(v.prevailing)) return std::nullopt;
            Report r = right;
            insert(r, K::MinimumVisibility, visibilityDigits(v.minimum) + compassLetters(v.minimumDirection));
            return r;
        }
    }
    return std::nullopt;
}

}  // namespace

const Mistake& mistake(MistakeId id) { return table[static_cast<int>(id)]; }

std::optional<Report> makeMistake(MistakeId id, const Observation& o, const Report& right) {
    // mistakeIn indexes some groups without a test, and a report of a missing observation need not
    // have them, so it stops here.
    if (o.missing) return std::nullopt;
    std::optional<Report> r = mistakeIn(id, o, right);
    if (r && *r == right) return std::nullopt;
    return r;
}

// Builds each wrong report in full and keeps only whether there was one, so the list cannot
// disagree with makeMistake. The ids come out in the order of the enum.
std::vector<MistakeId> possibleMistakes(const Observation& o, const Report& right) {
    std::vector<MistakeId> ids;
    for (int i = 0; i < mistakeCount; ++i)
        if (makeMistake(static_cast<MistakeId>(i), o, right)) ids.push_back(static_cast<MistakeId>(i));
    return ids;
}

}  // namespace today
