// METAR today: the groups the course never teaches: the special and the
// corrected report, the missing one, the automatic one and its solidi, and
// the P and M of values beyond a system's range.
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

// Builds three pages of groups that have no 1993 counterpart, so the examples carry today's groups
// alone and nothing is framed. Each observation is the plain one from exampleWith with a few
// fields changed, and the kinds given to todayOnly pick which of its encoded groups appear. The
// leads are typed by hand and have to agree with the fields set here.
constexpr const char* notTaught = "The course teaches none of these.";

constexpr PageWords words[] = {
    {"METAR today : New groups", notTaught,
     "{SPECI}: a special report, in the form of a METAR.\n"
     "{COR}: a corrected report.\n"
     "{NIL} after the time: the report is missing.\n"
     "{AUTO} before the wind: made with no human intervention."},
    {"METAR today : New groups (2)", notTaught,
     "What an automatic system cannot observe is replaced by solidi: {////} visibility, {//} weather, {///} "
     "cloud type; {//////CB}: a CB found, amount and height unknown; {NCD}: no cloud detected.\n"
     "Some automatic systems add {NDV} when they cannot give a direction; its WMO status is not settled."},
    {"METAR today : New groups (3)", notTaught,
     "Beyond a system's range: {P} and its upper limit, {M} and its lower one: the RVR over 2000 m is {P2000}; a "
     "wind of 100 kt or more {P99}.\n"
     "{RMK}: national remarks at the end, not for exchange abroad."},
};

std::vector<TopicPage> pages() {
    // A filter, not an order: the groups appear as the encoder orders them, and a kind the report
    // lacks is passed over.
    const std::vector<GroupKind> heading = {GroupKind::Name, GroupKind::Correction, GroupKind::Station,
                                            GroupKind::Time, GroupKind::Missing, GroupKind::Automatic};
    const Observation corrected = exampleWith([](Observation& o) { o.corrected = true; });
    const Observation special = exampleWith([](Observation& o) {
        o.name = ReportName::Speci;
        o.minute = 12;
    });
    // Shown with no kinds named, which means every group of the report, so anything the encoder
    // still gave after the missing mark would be seen.
    const Observation missing = exampleWith([](Observation& o) { o.missing = true; });
    const Observation automatic = exampleWith([](Observation& o) {
        o.automatic = true;
        o.visibility.notObserved = true;
        o.weatherNotObserved = true;
        // Takes away the plain observation's cumulus layer, as the lead says that no cloud was
        // found.
        o.clouds = {};
    });
    const Observation detected = exampleWith([](Observation& o) {
        o.automatic = true;
        // Six oktas lie in the 5 to 7 of broken cloud, which the lead names.
        o.clouds = {{.oktas = 6, .base = 760, .typeNotObserved = true}};
        o.cbDetectedOnly = true;
    });
    // Only the runway groups of this one are shown. The reduced visibility and the mist keep the
    // observation consistent, 1000 m being the lowest at which mist is reported.
    const Observation beyond = exampleWith([](Observation& o) {
        o.visibility = {false, 1000, 1000, Compass::N, 1000, Compass::N};
        o.weather = {makeWeather(Descriptor::None, {Phenomenon::BR})};
        // Every value of 27R, from 2150 to 2250, lies over the 2000 m limit, and every value of
        // 09, from 30 to 45, under 50 m. Equal first and last halves make both steady, as the lead
        // says.
        o.runways = {{.runway = 27, .side = RunwaySide::Right, .mean = 2200, .oneMinuteLow = 2150,
                      .oneMinuteHigh = 2250, .firstHalf = 2200, .lastHalf = 2200},
                     {.runway = 9, .mean = 40, .oneMinuteLow = 30, .oneMinuteHigh = 45, .firstHalf = 40, .lastHalf = 40}};
    });
    // Both 120 and 150 kt reach the 100 kt from which the page's rule gives P99.
    const Observation storm = exampleWith([](Observation& o) { o.wind = {SpeedUnit::Knots, 270, 120, 150}; });
    const std::vector<std::string> heading1993 = {symbolicForm[MetarFormula].formula, symbolicForm[LocationFormula].formula,
                                                  symbolicForm[TimeFormula].formula};
    // The second and third pages have no 1993 formulas, and the third has none for today either.
    // drawPage still leaves room for one formula line, so the third page's rules start on row 2 +
    // (5 + 1) / 2 = 5.
    return {
        page(words[0], heading1993,
             {" METAR=", "or", " SPECI=", " !C!O!R=", " CCCC=", " YYGGgg!Z=", " !N!I!L=", " !A!U!T!O="},
             {todayOnly("A correction", corrected, heading),
              todayOnly("A special report, 12 minutes later", special, heading),
              todayOnly("A report missing", missing, {})}),
        page(words[1], {}, {" !A!U!T!O="},
             {todayOnly("No visibility or weather measured, no cloud found", automatic,
                        {GroupKind::Automatic, GroupKind::Visibility, GroupKind::Weather, GroupKind::Cloud}),
              todayOnly("Broken cloud of unknown type, and a CB found", detected, {GroupKind::Automatic, GroupKind::Cloud})}),
        page(words[2], {}, {},
             {todayOnly("RVR 27R over 2000 m and 09 under 50 m, both steady", beyond, {GroupKind::RunwayRange}),
              todayOnly("A storm", storm, {GroupKind::Wind}, {"Wind"})}),
    };
}

}  // namespace

constexpr TodayTopic newGroupsTopic{"today-new-groups", " New groups ", pages};

}  // namespace today
