// METAR today: recent weather, over a shorter period, showers shown, and a
// few new codes.
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

constexpr PageWords words = {
    "METAR today : Recent weather",
    "Weather of the hour before the observation, not seen at it.\n"
    "No intensity, and never the shower {SH}.",
    "Up to three {RE} groups, for the time since the last routine report or the last hour, whichever is "
    "shorter; not seen at the time.\n"
    "Showers are shown: {RESH}...\n"
    "New: {REDZ}, {REPL}, {REFC}, and {REUP} from automatic systems.\n"
    "Still no intensity.",
};

std::vector<TopicPage> pages() {
    // The course's RE, with the course's own code for rain.
    const std::string recent1993 = filledIn(RecentWeatherFormula, {{"W'W'", weatherCode("RA")}});
    const Observation shower =
        exampleWith([](Observation& o) { o.recent = {makeWeather(Descriptor::SH, {Phenomenon::RA})}; });
    const std::string form = symbolicForm[RecentWeatherFormula].formula;  // unchanged
    return {page(words, {form}, {form},
                 {pair("A rain shower ended 20 minutes ago", shower, {"Recent weather"}, {recent1993},
                       {GroupKind::RecentWeather})})};
}

}  // namespace

constexpr TodayTopic recentWeatherTopic{"today-recent-weather", " Recent weather ", pages};

}  // namespace today
