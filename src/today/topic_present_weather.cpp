// METAR today: present weather, with PL for ice pellets, new codes, and
// the visibility limits of mist, haze and smoke at 5000 m.
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

// Builds the two present-weather pages, one on the codes and one on the visibility limits, each
// with a single worked example. Both start from the plain observation and change only what the
// weather needs. The 1993 groups come from the course's tables when the menu opens the topic, so a
// code the course lacks throws then and not at start-up.
constexpr PageWords words[] = {
    {"METAR today : Present weather",
     "Ice pellets: {PE}.\n"
     "Descriptors {TS} {SH} {FZ} {MI} {BC} {DR} {BL}.\n"
     "{VC}: closer than 8 km, not at the station.",
     "Ice pellets: {PL}; {PE} is withdrawn.\n"
     "A new descriptor {PR}, partial: {PRFG}, fog on part of the field.\n"
     "{UP}: precipitation of unknown type (automatic systems).\n"
     "{VC}: about 8 to 16 km, set locally; {VCTS} and {VCVA} are new.\n"
     "{TS}: thunder heard or lightning detected in the last 10 minutes.",
     "PL came with ICAO Annex 3 Amendment 71, adopted in March 1998."},
    {"METAR today : Present weather (2)",
     "{BR}, {DU}, {VA}, {HZ}, {FU}, {IC}: only with a visibility of 3 km or less.\n"
     "{FG}: under 1 km.\n"
     "Intensity also for blowing sand, snow and dust.",
     "{BR} (mist): 1000 to 5000 m.\n"
     "{FU}, {HZ}, {DU}, {SA}: 5000 m or less.\n"
     "{VA}: at any visibility.\n"
     "{FG}: under 1000 m, as before.\n"
     "Intensity only for precipitation, {FC}, {DS} and {SS}.\n"
     "Mixed precipitation: one group, the dominant first, one sign."},
};

std::vector<TopicPage> pages() {
    const std::string form = symbolicForm[PresentWeatherFormula].formula;  // unchanged
    Observation pellets = exampleObservation();
    pellets.visibility = {false, 8000, 8000, Compass::N, 8000, Compass::N};
    pellets.weather = {makeWeather(Descriptor::None, {Phenomenon::PL}, Intensity::Light)};
    // In tenths of a degree, like the plain observation's 214: 0.5 and, for the dew point, -1.0,
    // since ice pellets would not fit 21.4.
    pellets.temperature = 5;
    pellets.dewPoint = -10;
    Observation mist = exampleObservation();
    // 4000 m lies between the two limits: above the 3 km up to which the course reports mist,
    // within today's 1000 to 5000 m. So only today's line has a mist group, and it is framed. The
    // value has to match set 2's visibility, or that group would be framed too.
    mist.visibility = {false, 4000, 4000, Compass::N, 4000, Compass::N};
    mist.weather = {makeWeather(Descriptor::None, {Phenomenon::BR})};
    return {page(words[0], {form}, {form},
                 {pair("", pellets, {"Present weather"}, {weatherCode("PE", "-")}, {GroupKind::Weather})}),
            page(words[1], {form}, {form},
                 {pair("Course set 2's visibility, with mist", mist, {"Visibility", "Present weather"},
                       setGroups(2, 2, 1), {GroupKind::Visibility, GroupKind::Weather})})};
}

}  // namespace

constexpr TodayTopic presentWeatherTopic{"today-present-weather", " Present weather ", pages};

}  // namespace today
