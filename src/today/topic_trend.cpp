// METAR today: the trend, a forecast for the next two hours at the end of
// the report, which the course leaves out.
#include "today/check_questions.h"
#include "today/topics.h"

namespace today {

namespace {

constexpr PageWords words = {
    "METAR today : Trend",
    "The course leaves the trend out: its title page says \"without trend forecast\".",
    "A forecast of the next two hours at the end of the report: {BECMG} (becoming) or {TEMPO} (for a time), "
    "then {FM}, {TL} or {AT} and a time, then the groups that change; {NSW}: the weather ends.\n"
    "{NOSIG}: no significant change.",
};

// The trend after the report's last group.
Example withTrend(std::string lead, const Trend& t) {
    Example e = todayOnly(std::move(lead), courseSetObservation(1), {GroupKind::Pressure});
    e.trend = t;
    return e;
}

std::vector<TopicPage> pages() {
    const Trend showers{.kind = TrendKind::Tempo,
                        .visibility = 3000,
                        .weather = {makeWeather(Descriptor::SH, {Phenomenon::RA})},
                        .clouds = {{6, 150, Stratus}}};
    return {page(words, {}, {" !B!E!C!M!G=", "or", " !T!E!M!P!O=", "or", " !N!O!S!I!G="},
                 {withTrend("Rain showers for a time, 3000 m, 6 oktas at 150 m", showers),
                  withTrend("CAVOK from 1030 until 1130", {.kind = TrendKind::Becmg, .from = 1030, .until = 1130, .cavok = true}),
                  withTrend("No change expected", {.kind = TrendKind::Nosig})})};
}

}  // namespace

constexpr TodayTopic trendTopic{"today-trend", " Trend ", pages};

}  // namespace today
