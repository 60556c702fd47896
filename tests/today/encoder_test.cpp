// Today's rules as tables of cases, with the facts sheet's worked pairs.
#include <gtest/gtest.h>

#include "today/check_questions.h"
#include "today/decoder.h"
#include "today/encoder.h"

using namespace today;

namespace {

// A fair-weather starting point that the tests change one condition at a time. Temperatures and
// QNH are in tenths: 75 is 7.5 degrees and becomes 08, 9909 is 990.9 hPa and becomes Q0990. Cloud
// bases are in metres, 30 m to 100 ft, so 1200 m is SCT040. That layer lies below 1500 m and so
// keeps the report from being CAVOK. A changed value here alters the expected texts of the tests
// that build on it.
Observation base() {
    Observation o;
    o.station = "LFPO";
    o.day = 22;
    o.hour = 10;
    o.minute = 30;
    o.wind = {SpeedUnit::Knots, 240, 14, 0, false, 0, 0};
    o.visibility = {false, 20000, 20000, Compass::N, 20000, Compass::N};
    o.clouds = {{3, 1200, Stratocumulus}};
    o.temperature = 75;
    o.dewPoint = -15;
    o.qnh = 9909;
    return o;
}

// Joins the texts of one kind of group with blanks, in report order. A kind that does not occur
// gives an empty string, so a table can expect a group's absence as "".
std::string groupsOf(const Report& r, GroupKind kind) {
    std::string s;
    for (const Group& g : r.groups)
        if (g.kind == kind) s += (s.empty() ? "" : " ") + g.text;
    return s;
}

}  // namespace

// One observation is changed step by step, so each expected text also carries the flags set before
// it.
TEST(TodayEncoder, AWholeReportInOrderWithTheDay) {
    Observation o = base();
    EXPECT_EQ(encode(o).text(), "METAR LFPO 221030Z 24014KT 9999 SCT040 08/M01 Q0990");
    o.name = ReportName::Speci;
    o.corrected = true;
    o.automatic = true;
    EXPECT_EQ(encode(o).text(), "SPECI COR LFPO 221030Z AUTO 24014KT 9999 SCT040 08/M01 Q0990");
    // The corrected and automatic flags are still set here: NIL takes the place of AUTO and of the
    // groups after the time, while COR stays.
    o.missing = true;
    EXPECT_EQ(encode(o).text(), "SPECI COR LFPO 221030Z NIL");
}

// Pairs of rows sit on either side of a limit. From 170 to 350 is 180 degrees and gives VRB, 180
// to 300 is 120 and adds the extremes, 200 to 250 is 50 and adds nothing. A gust counts from 10 kt
// above the mean (14 and 24) or 5 m/s (7 and 12). Directions go to the nearest ten, so 248 becomes
// 250, and 3 becomes 0, which is written 360.
TEST(TodayEncoder, Wind) {
    struct Case {
        SpeedUnit unit;
        // Speeds are in the row's own unit. A gust of 0 means none, and from and to both 0 mean
        // that the direction did not vary.
        int direction, speed, gust, from, to;
        // Set when no mean direction can be given: the wind is then VRB even at 14 kt.
        bool noDirection;
        const char* groups;
    } cases[] = {
        {SpeedUnit::Knots, 240, 14, 0, 180, 300, false, "24014KT 180V300"},  // the course's VRB14KT 180V300 today
        {SpeedUnit::Knots, 240, 14, 0, 170, 350, false, "VRB14KT"},          // 180 degrees: VRB, no extremes
        {SpeedUnit::Knots, 240, 2, 0, 180, 300, false, "VRB02KT"},           // under 3 kt
        {SpeedUnit::Knots, 240, 3, 0, 180, 300, false, "24003KT 180V300"},   // 3 kt or more
        {SpeedUnit::Knots, 240, 14, 0, 200, 250, false, "24014KT"},          // under 60 degrees
        {SpeedUnit::Knots, 3, 14, 0, 0, 0, false, "36014KT"},                // north is 360
        {SpeedUnit::Knots, 243, 14, 0, 0, 0, false, "24014KT"},
        {SpeedUnit::Knots, 248, 14, 0, 0, 0, false, "25014KT"},
        {SpeedUnit::Knots, 240, 0, 0, 0, 0, false, "00000KT"},
        {SpeedUnit::Knots, 240, 14, 23, 0, 0, false, "24014KT"},             // 9 kt above the mean
        {SpeedUnit::Knots, 240, 14, 24, 0, 0, false, "24014G24KT"},
        {SpeedUnit::Knots, 270, 120, 150, 0, 0, false, "270P99GP99KT"},
        {SpeedUnit::Knots, 270, 99, 110, 0, 0, false, "27099GP99KT"},
        {SpeedUnit::MetresPerSecond, 270, 7, 11, 0, 0, false, "27007MPS"},   // 4 m/s above
        {SpeedUnit::MetresPerSecond, 270, 7, 12, 0, 0, false, "27007G12MPS"},
        {SpeedUnit::MetresPerSecond, 270, 55, 0, 0, 0, false, "270P49MPS"},
        {SpeedUnit::MetresPerSecond, 240, 1, 0, 180, 300, false, "VRB01MPS"},  // under 1.5 m/s
        {SpeedUnit::MetresPerSecond, 240, 2, 0, 180, 300, false, "24002MPS 180V300"},
        {SpeedUnit::Knots, 240, 14, 0, 0, 0, true, "VRB14KT"},               // a thunderstorm overhead
    };
    for (const Case& c : cases) {
        Observation o = base();
        // The order differs from the table's: the observation's wind takes the missing direction
        // before the two extremes, the rows list it after them.
        o.wind = {c.unit, c.direction, c.speed, c.gust, c.noDirection, c.from, c.to};
        const Report r = encode(o);
        // The extremes are a group of their own kind. They are joined on only when present, so a
        // row such as "VRB14KT" also checks that no extremes follow.
        const std::string wind = groupsOf(r, GroupKind::Wind) + (groupsOf(r, GroupKind::WindVariation).empty() ? "" : " " + groupsOf(r, GroupKind::WindVariation));
        EXPECT_EQ(wind, c.groups) << c.groups;
        // The encoder's report must also pass validReport, which the check questions use to tell
        // the right report from the distractors. A change to one rule has to be made on both
        // sides.
        EXPECT_TRUE(validReport(o, r.text())) << r.text();
    }
}

// The steps grow with the distance: 790 falls to 0750 in steps of 50 m, 4990 to 4900 in steps of
// 100 m, 9990 to 9000 in steps of 1000 m, and 10000 is 9999. A minimum is added below 1500 m, or
// when it is below both 5000 m and half the prevailing value: with 8000, half is 4000, so 3900 is
// given and 4100 is not.
TEST(TodayEncoder, VisibilityRoundedDownAndTheMinimum) {
    struct Case {
        // Equal values mean that the visibility has no lower sector, and no minimum group is
        // expected.
        int prevailing, minimum;
        const char* groups;
    } cases[] = {
        {750, 750, "0750"},  // 50 m steps up to 800 m (the course's 0700)
        {790, 790, "0750"},   {810, 810, "0800"},   {4990, 4990, "4900"}, {5500, 5500, "5000"},
        {9990, 9990, "9000"}, {10000, 10000, "9999"},
        {6000, 1200, "6000 1200SE"},  // the course's 1200SE 6000NE today
        {8000, 3900, "8000 3900SE"},  // below half and below 5000 m
        {8000, 4100, "8000"},         // not below half
        {9000, 5000, "9000"},         // not below 5000 m
        {1400, 1300, "1400 1300SE"},  // below 1500 m, whatever the prevailing
    };
    for (const Case& c : cases) {
        Observation o = base();
        o.visibility = {false, c.prevailing, c.minimum, Compass::SE, c.prevailing, Compass::N};
        o.weather = {makeWeather(Descriptor::None, {Phenomenon::RA})};  // keeps CAVOK away
        const Report r = encode(o);
        std::string vis = groupsOf(r, GroupKind::Visibility);
        // The minimum is a separate kind of group, so its absence has to leave no trailing blank
        // in the compared text.
        if (!groupsOf(r, GroupKind::MinimumVisibility).empty()) vis += " " + groupsOf(r, GroupKind::MinimumVisibility);
        EXPECT_EQ(vis, c.groups) << c.prevailing << " " << c.minimum;
    }
}

// The letter compares the first and last values: 600 to 550 is a change of 50 m and stays N, 1050
// to 950 is 100 m and gives D. Extremes replace the mean once one lies more than 20 % from it:
// with a mean of 1000, a low of 800 does not count and 790 does.
TEST(TodayEncoder, RunwayVisualRange) {
    struct Case {
        int vis;
        RunwaySide side;
        // Metres throughout. Lower and upper are the limits of what can be measured: a mean of 30
        // under a lower limit of 50 is M0050, and 2500 over an upper limit of 2000 is P2000. First
        // and last are -1 when no tendency was found, and the letter is then left out.
        int mean, low, high, first, last, lower, upper;
        const char* group;
    } cases[] = {
        {1000, RunwaySide::Left, 550, 550, 550, 600, 550, 50, 2000, "R27L/0550N"},
        {1000, RunwaySide::Right, 2500, 2500, 2500, 2400, 2600, 50, 2000, "R27R/P2000U"},
        {100, RunwaySide::None, 30, 30, 30, 60, 30, 50, 2000, "R27/M0050N"},
        {1000, RunwaySide::Left, 550, 550, 550, -1, -1, 50, 2000, "R27L/0550"},      // no tendency found
        {1000, RunwaySide::None, 600, 400, 1000, 500, 700, 50, 2000, "R27/0400V1000U"},
        {1000, RunwaySide::None, 1000, 800, 1200, 1000, 1000, 50, 2000, "R27/1000N"},  // 20 % of the mean is the limit
        {1000, RunwaySide::None, 1000, 790, 1000, 1050, 950, 50, 2000, "R27/0790V1000D"},
        {1000, RunwaySide::None, 1800, 1800, 1800, 1800, 1800, 50, 1500, "R27/P1500N"},
    };
    for (const Case& c : cases) {
        Observation o = base();
        // The visibility is below 1500 m in these rows, which calls for an RVR even where the
        // range itself is higher, as with 2500 or 1800.
        o.visibility = {false, c.vis, c.vis, Compass::N, c.vis, Compass::N};
        o.weather = {makeWeather(Descriptor::None, {Phenomenon::FG})};
        // The measuring limits come before the first and last values here, the reverse of the
        // table's order. They are all plain numbers, so a swap would compile.
        o.runways = {{27, c.side, c.mean, c.low, c.high, c.lower, c.upper, c.first, c.last}};
        const Report r = encode(o);
        EXPECT_EQ(groupsOf(r, GroupKind::RunwayRange), c.group);
        EXPECT_TRUE(validReport(o, r.text())) << r.text();
    }
    // The same 1800 m as the table's last row, but with the 20 km of base(): neither value is
    // below 1500 m now, so the group goes.
    Observation clear = base();
    clear.runways = {{27, RunwaySide::None, 1800, 1800, 1800, 50, 2000, -1, -1}};
    EXPECT_EQ(groupsOf(encode(clear), GroupKind::RunwayRange), "") << "1500 m and more: no RVR";
}

// The same phenomenon is tried on both sides of its limit. Mist is shown from 1000 to 5000 m, fog
// below 1000 m, haze up to 5000 m. Fog in patches, partial fog or fog in the vicinity is not held
// to the 1000 m limit.
TEST(TodayEncoder, PresentWeatherThresholds) {
    using D = Descriptor;
    using P = Phenomenon;
    struct Case {
        int vis;
        Weather w;
        // Empty when the visibility rules the phenomenon out and the encoder must drop it.
        const char* group;
    } cases[] = {
        {4000, makeWeather(D::None, {P::BR}), "BR"},   // the course's 3 km limit is 5 km today
        {5000, makeWeather(D::None, {P::BR}), "BR"},   {5100, makeWeather(D::None, {P::BR}), ""},
        {900, makeWeather(D::None, {P::BR}), ""},      {900, makeWeather(D::None, {P::FG}), "FG"},
        {1000, makeWeather(D::None, {P::FG}), ""},     {3000, makeWeather(D::BC, {P::FG}), "BCFG"},
        {3000, makeWeather(D::PR, {P::FG}), "PRFG"},   {6000, makeWeather(D::None, {P::FG}, Intensity::Moderate, true), "VCFG"},
        {5000, makeWeather(D::None, {P::HZ}), "HZ"},   {6000, makeWeather(D::None, {P::HZ}), ""},
        {6000, makeWeather(D::None, {P::FU}), ""},     {3000, makeWeather(D::None, {P::PL}, Intensity::Light), "-PL"},
        {3000, makeWeather(D::None, {P::SN, P::RA}, Intensity::Light), "-SNRA"},
        {3000, makeWeather(D::TS, {P::RA, P::GR}, Intensity::Heavy), "+TSRAGR"},
        {8000, makeWeather(D::TS, {}), "TS"},          {8000, makeWeather(D::TS, {}, Intensity::Moderate, true), "VCTS"},
        {8000, makeWeather(D::SH, {}, Intensity::Moderate, true), "VCSH"},
        {8000, makeWeather(D::SH, {P::UP}), "SHUP"},   {8000, makeWeather(D::None, {P::FC}, Intensity::Heavy), "+FC"},
        {3000, makeWeather(D::FZ, {P::DZ}, Intensity::Heavy), "+FZDZ"},
    };
    for (const Case& c : cases) {
        Observation o = base();
        o.visibility = {false, c.vis, c.vis, Compass::N, c.vis, Compass::N};
        o.weather = {c.w};
        // An RVR of 800 m puts a runway group in the report as well. It does not disturb the
        // comparison, which picks out the weather groups alone.
        o.runways = {{9, RunwaySide::None, 800, 800, 800, 50, 2000, 800, 800}};
        EXPECT_EQ(groupsOf(encode(o), GroupKind::Weather), c.group) << c.vis << " " << c.group;
    }
}

// Bases are cut down to the hundred feet at 30 m each: 1400 m gives 46.7 and so 046. In the row
// that ends in FEW048TCU, 4 oktas at 1200 m are passed over because a third group needs more than
// 4, the 8 oktas at 1400 m take that place, and the TCU is added outside the three.
TEST(TodayEncoder, CloudsOfOperationalSignificance) {
    struct Case {
        std::vector<Cloud> clouds;
        // In metres, with 0 for no relief. The limit of 1500 m then holds, so the layer at 2000 m
        // gives NSC with 0 and BKN066 with 2400.
        int sectorAltitude;
        const char* groups;
    } cases[] = {
        // The course's set 4, then SCT043 SCT046CB SCT250.
        {{{1, 1300, Cumulus}, {1, 1400, Cumulonimbus}, {2, 3000, Altocumulus}, {4, 7500, Cirrus}}, 0, "FEW043 FEW046CB"},
        // Set 11, then SCT004 SCT026 BKN230.
        {{{1, 140, Stratus}, {3, 800, Stratocumulus}, {1, 7100, Cirrocumulus}, {4, 7100, Cirrus}}, 0, "FEW004 SCT026"},
        // Set 12: CB and TCU at one base are one CB group, their oktas added.
        {{{1, 270, Cumulus}, {2, 360, Cumulonimbus}, {3, 360, Towercumulus}, {4, 2800, Altocumulus}}, 0, "FEW009 BKN012CB"},
        // 1, then more than 2, then more than 4 oktas; no fourth group.
        {{{1, 300, Stratus}, {2, 600, Stratocumulus}, {3, 900, Stratocumulus}, {4, 1200, Stratocumulus}, {5, 1400, Stratocumulus}},
         0, "FEW010 SCT030 BKN046"},
        {{{2, 300, Stratus}, {3, 900, Stratocumulus}, {4, 1200, Stratocumulus}, {8, 1400, Stratocumulus}, {2, 1450, Towercumulus}},
         0, "FEW010 SCT030 OVC046 FEW048TCU"},
        // Above 5000 ft, a layer counts below the minimum sector altitude.
        {{{5, 2000, Altocumulus}}, 2400, "BKN066"},
        {{{5, 2000, Altocumulus}}, 0, "NSC"},
        {{{1, 2280 * 30 / 100, Cumulus}}, 0, "FEW022"},  // 2,280 ft is 022
    };
    for (const Case& c : cases) {
        Observation o = base();
        o.clouds = c.clouds;
        o.sectorAltitude = c.sectorAltitude;
        // Both are lowered together: with the prevailing value alone changed, the minimum would
        // stay at 20 km, above it.
        o.visibility.prevailing = o.visibility.minimum = 8000;  // no CAVOK
        const Report r = encode(o);
        EXPECT_EQ(groupsOf(r, GroupKind::Cloud), c.groups);
        EXPECT_TRUE(validReport(o, r.text())) << r.text();
    }
}

// A person and an automatic station word the same sky differently: without clouds the first gives
// NSC, the second NCD. Slashes stand for what was not observed: the height in VV///, the whole
// group in //////, the cloud type after BKN025.
TEST(TodayEncoder, ObscuredAndAutomaticSkies) {
    struct Case {
        bool automatic, obscured, notObserved, cbOnly, typeUnknown;
        // Vertical visibility in metres, cut down like a cloud base: 60 m is VV002. With an
        // obscured sky, -1 means it was not measured.
        int vv;
        std::vector<Cloud> clouds;
        const char* groups;
    } cases[] = {
        {false, true, false, false, false, 60, {}, "VV002"},
        {true, true, false, false, false, -1, {}, "VV///"},
        {true, false, true, false, false, -1, {}, "//////"},
        {true, false, false, false, false, -1, {}, "NCD"},
        {false, false, false, false, false, -1, {}, "NSC"},
        {true, false, false, true, false, -1, {}, "//////CB"},
        {true, false, false, false, true, -1, {{6, 760, Stratocumulus}}, "BKN025///"},
    };
    for (const Case& c : cases) {
        Observation o = base();
        o.automatic = c.automatic;
        o.skyObscured = c.obscured;
        o.verticalVisibility = c.vv;
        o.cloudsNotObserved = c.notObserved;
        o.cbDetectedOnly = c.cbOnly;
        o.clouds = c.clouds;
        // The table holds this flag once for the row, so it is copied into the row's layers after
        // they are assigned.
        for (Cloud& cl : o.clouds) cl.typeNotObserved = c.typeUnknown;
        // At the 20 km of base() the row that expects NSC, with no cloud and no weather, would be
        // reported as CAVOK and have no cloud group.
        o.visibility.prevailing = o.visibility.minimum = 4000;
        const Report r = encode(o);
        EXPECT_EQ(groupsOf(r, GroupKind::Cloud), c.groups);
        EXPECT_TRUE(validReport(o, r.text())) << r.text();
    }
}

// One observation passes through the conditions for CAVOK. Each one that blocks it is undone
// before the next is tried, so a failure points to a single rule. The layer at 2800 m is harmless
// until the sector altitude is raised to 3000 m.
TEST(TodayEncoder, Cavok) {
    Observation o = base();
    o.clouds = {{4, 2800, Altocumulus}};
    EXPECT_EQ(groupsOf(encode(o), GroupKind::Cavok), "CAVOK");
    o.clouds = {{2, 900, Towercumulus}};  // the course's CAVOK; today 9999 FEW030TCU
    EXPECT_EQ(encode(o).text(), "METAR LFPO 221030Z 24014KT 9999 FEW030TCU 08/M01 Q0990");
    o.clouds = {{4, 2800, Altocumulus}};
    o.visibility.minimum = 1200;  // a minimum to report blocks it
    EXPECT_EQ(groupsOf(encode(o), GroupKind::Cavok), "");
    o.visibility.minimum = o.visibility.prevailing;
    o.sectorAltitude = 3000;  // in relief the layer is below the minimum sector altitude
    EXPECT_EQ(groupsOf(encode(o), GroupKind::Cavok), "");
    o.sectorAltitude = 0;
    o.weather = {makeWeather(Descriptor::None, {Phenomenon::BR})};  // mist is not shown at 20 km
    EXPECT_EQ(groupsOf(encode(o), GroupKind::Cavok), "CAVOK");
}

TEST(TodayEncoder, TemperaturesPressureRecentWeatherAndWindShear) {
    struct Case {
        // Tenths of a degree, rounded to the nearest whole with halves going up to the warmer one:
        // 11.5 is 12, -1.5 is M01, -4.5 is M04. The M follows the sign before rounding, so -0.4 is
        // M00 and not 00.
        int tenths;
        const char* text;
    } temps[] = {{75, "08"}, {-15, "M01"}, {-5, "M00"}, {-4, "M00"}, {0, "00"}, {-6, "M01"}, {-45, "M04"}, {213, "21"}, {115, "12"}};
    for (const Case& c : temps) EXPECT_EQ(temperatureText(c.tenths), c.text) << c.tenths;
    Observation o = base();
    o.qnh = 10009;
    // Four are given to exceed the limit of three; the ice pellets, last in the list, are the ones
    // left out.
    o.recent = {makeWeather(Descriptor::SH, {Phenomenon::RA}), makeWeather(Descriptor::FZ, {Phenomenon::DZ}),
                makeWeather(Descriptor::TS, {}), makeWeather(Descriptor::None, {Phenomenon::PL})};
    o.windShearRunways = {{24, RunwaySide::None}, {27, RunwaySide::Left}};
    const Report r = encode(o);
    EXPECT_EQ(groupsOf(r, GroupKind::Pressure), "Q1000");
    EXPECT_EQ(groupsOf(r, GroupKind::RecentWeather), "RESHRA REFZDZ RETS") << "up to three, showers shown";
    EXPECT_EQ(groupsOf(r, GroupKind::WindShear), "WS R24 WS R27L");
    // The two runways stay in the list: the flag must win over them and give a single group.
    o.windShearAllRunways = true;
    EXPECT_EQ(groupsOf(encode(o), GroupKind::WindShear), "WS ALL RWY");
}

// Checks the whole question set by rule first, then a few reports letter by letter. The right
// report must be valid and both distractors invalid, and a distractor may differ only in groups
// that its mistake governs, so that its explanation fits.
TEST(TodayCheck, TwelveCourseSetsWithTheSheetsWorkedPairs) {
    const std::vector<CheckQuestion> questions = checkQuestions();
    ASSERT_EQ(questions.size(), static_cast<std::size_t>(checkQuestionCount));
    for (const CheckQuestion& q : questions) {
        SCOPED_TRACE(q.set);
        EXPECT_TRUE(validReport(q.observation, q.right.text())) << q.right.text();
        ASSERT_EQ(q.distractors.size(), 2u);
        for (const Distractor& d : q.distractors) {
            // An empty report here means that the mistake could not be made with this set's
            // weather.
            ASSERT_FALSE(d.report.groups.empty()) << mistake(d.mistake).name << " has no place in set " << q.set;
            EXPECT_FALSE(validReport(q.observation, d.report.text())) << d.report.text();
            for (GroupKind k : differingKinds(q.right, d.report)) EXPECT_TRUE(mistake(d.mistake).governs(k)) << d.report.text();
        }
        EXPECT_NE(q.distractors[0].report, q.distractors[1].report);
        EXPECT_EQ(q.choices()[q.rightChoice], q.right);
        // Finding the text at position 0 is a test of the beginning: the 1993 form opens with the
        // station, without METAR or a time.
        EXPECT_EQ(q.report1993.rfind("LFEM ", 0), 0u);
    }
    // Returns the whole question of a set, by value. An unknown number gives a default question,
    // so a missing set shows up as a failed comparison of texts.
    const auto reportOf = [&](int set) {
        for (const CheckQuestion& q : questions)
            if (q.set == set) return q;
        return CheckQuestion{};
    };
    EXPECT_EQ(reportOf(4).right.text(), "METAR LFEM 220400Z 12012KT 4500 TS FEW043 FEW046CB 18/12 Q1011");
    EXPECT_EQ(reportOf(4).report1993, "LFEM 12012KT 4500 TS SCT043 SCT046CB SCT250 18/12 Q1011");
    EXPECT_EQ(reportOf(7).right.text(), "METAR LFEM 220700Z VRB02KT 1500 BR NSC M00/M01 Q1017");
    EXPECT_EQ(reportOf(11).right.text(), "METAR LFEM 221100Z VRB02KT 9999 FEW004 SCT026 03/M01 Q1007");
    EXPECT_EQ(reportOf(14).right.text(), "METAR LFEM 221400Z 24014KT 180V300 8000 VCSH TS FEW024CB FEW025TCU 12/09 Q1014");
    EXPECT_EQ(reportOf(6).right.text(), "METAR LFEM 220600Z 32012KT CAVOK M01/M02 Q1018");
}
