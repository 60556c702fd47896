// metar-today [--json]
// Prints every report of today's code that the METAR today section shows,
// one a line, tab-separated: where it is shown, the whole report, and the
// groups the screen shows of it. A topic's example shows some groups of a
// report encoded from its observation; the check shows whole reports.
// --json prints one object a line instead, for the tests: the report, the
// groups shown with their kinds, how the course's own reader reads it, and
// that reader's verdict against the observation (nothing when valid); a
// trend's forecast values beside it.
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "course/registry.h"
#include "support/scenario.h"
#include "today/check_questions.h"
#include "today/decoder.h"
#include "today/topic_page.h"

using namespace today;
using nlohmann::json;

namespace {

struct Shown {
    std::string where;
    Observation observation;
    Report report;  // today's encoder's, without the trend
    std::vector<std::string> groups;
    std::optional<Trend> trend;
};

std::string joined(const std::vector<std::string>& groups) {
    std::string s;
    for (const std::string& g : groups) s += (s.empty() ? "" : " ") + g;
    return s;
}

std::string fullText(const Shown& s) {
    return s.trend ? s.report.text() + " " + joined(trendGroups(*s.trend)) : s.report.text();
}

// What the screens show, read from the registry's rows. The pages need the
// course's tables, which its start-up builds.
std::vector<Shown> everythingShown() {
    std::vector<Shown> all;
    Course c(Course::screen([&all] {
        for (const TodayTopic* t : todayTopics()) {
            if (!t->pages) continue;
            const std::vector<TopicPage> pages = t->pages();
            for (std::size_t p = 0; p < pages.size(); ++p)
                for (std::size_t e = 0; e < pages[p].examples.size(); ++e) {
                    const Example& x = pages[p].examples[e];
                    all.push_back({std::string(t->id) + " page " + std::to_string(p + 1) + " example " + std::to_string(e + 1),
                                   x.observation, x.report(), x.now(), x.trend});
                }
        }
        const std::vector<CheckQuestion> questions = checkQuestions();
        for (std::size_t n = 0; n < questions.size(); ++n) {
            const CheckQuestion& q = questions[n];
            all.push_back({"today-check question " + std::to_string(n + 1), q.observation, q.right, {}, std::nullopt});
            for (const today::Group& g : q.right.groups) all.back().groups.push_back(g.text);
        }
    }));
    return all;
}

json weatherJson(const Weather& w) {
    json p = json::array();
    for (int i = 0; i < w.count; ++i) p.push_back(phenomenonCode(w.phenomena[i]));
    const bool signed_ = w.takesIntensity() && w.intensity != Intensity::Moderate;
    return {{"intensity", signed_ ? (w.intensity == Intensity::Light ? "-" : "+") : ""},
            {"vicinity", w.vicinity},
            {"descriptor", descriptorCode(w.descriptor)},
            {"phenomena", p}};
}

}  // namespace


namespace {

// The own reader's reading, in the terms the parser's output is compared
// in, a part of the report at a time.
json decodedJson(const DecodedReport& d) {
    json j;
    j["ok"] = d.ok;
    j["error"] = d.error;
    j["heading"] = {{"type", d.name == ReportName::Speci ? "SPECI" : "METAR"}, {"corrected", d.corrected},
                    {"nil", d.missing}, {"auto", d.automatic}, {"station", d.station}};
    j["time"] = {d.day, d.hour, d.minute};
    j["wind"] = {{"unit", d.unit == SpeedUnit::Knots ? "KT" : "MPS"}, {"calm", d.calm}, {"variable", d.variable},
                 {"above", d.speedAbove || d.gustAbove}, {"direction", d.direction}, {"speed", d.speed},
                 {"gust", d.gust}, {"from", d.extremeFrom}, {"to", d.extremeTo}};
    j["visibility"] = {{"cavok", d.cavok}, {"value", d.visibility}, {"minimum", d.minimum},
                       {"minimumDirection", compassLetters(d.minimumDirection)}};
    for (const DecodedRange& r : d.ranges)
        j["ranges"].push_back({{"name", runwayDesignator(r.runway, r.side)}, {"prefix", std::string(r.prefix ? 1 : 0, r.prefix)},
                               {"value", r.value}, {"secondValue", r.secondValue},
                               {"tendency", std::string(r.tendency ? 1 : 0, r.tendency)}});
    j["weather"] = {{"missing", d.weatherMissing}, {"now", json::array()}, {"recent", json::array()}};
    for (const Weather& w : d.weather) j["weather"]["now"].push_back(weatherJson(w));
    for (const Weather& w : d.recent) j["weather"]["recent"].push_back(weatherJson(w));
    j["clouds"] = {{"layers", json::array()}, {"nsc", d.nsc}, {"ncd", d.ncd}, {"missing", d.cloudsMissing},
                   {"cbOnly", d.cbOnly}, {"tcuOnly", d.tcuOnly}, {"verticalVisibility", d.verticalVisibility}};
    for (const DecodedCloud& c : d.clouds) j["clouds"]["layers"].push_back({c.amount, c.height, c.type});
    // Signed whole degrees; M00 is 0.
    j["temperatures"] = {d.temperature, d.dewPoint};
    j["qnh"] = d.qnh;
    j["windShear"] = {{"all", d.windShearAll}, {"runways", json::array()}};
    for (const auto& [runway, side] : d.windShear) j["windShear"]["runways"].push_back(runwayDesignator(runway, side));
    if (!j.contains("ranges")) j["ranges"] = json::array();
    return j;
}

json trendJson(const Trend& t) {
    json weather = json::array(), clouds = json::array();
    for (const Weather& w : t.weather) weather.push_back(weatherJson(w));
    for (const Cloud& c : t.clouds) clouds.push_back({{"oktas", c.oktas}, {"base", c.base}});
    const char* kinds[] = {"BECMG", "TEMPO", "NOSIG"};
    return {{"kind", kinds[static_cast<int>(t.kind)]}, {"from", t.from}, {"until", t.until}, {"at", t.at},
            {"cavok", t.cavok}, {"visibility", t.visibility}, {"weather", weather}, {"clouds", clouds},
            {"groups", trendGroups(t)}};
}

json shownJson(const Shown& s) {
    json problems = json::array();
    for (const Problem& p : check(s.observation, s.report.text()))
        problems.push_back(std::string(groupKindName(p.kind)) + ": " + p.what);
    // Each group shown with its kind; a trend's are "trend".
    json shown = json::array();
    for (const std::string& g : s.groups) {
        std::string kind = "trend";
        for (const today::Group& r : s.report.groups)
            if (r.text == g) kind = groupKindName(r.kind);
        shown.push_back({{"text", g}, {"kind", kind}});
    }
    json j = {{"where", s.where},
              {"report", fullText(s)},
              {"shown", shown},
              {"decoded", decodedJson(decode(s.report.text()))},
              {"ownCheck", problems}};
    if (s.trend) j["trend"] = trendJson(*s.trend);
    return j;
}

}  // namespace


int main(int argc, char** argv) {
    const std::string option = argc > 1 ? argv[1] : "";
    if (argc > 2 || (argc == 2 && option != "--json")) {
        std::cerr << "usage: metar-today [--json]\n";
        return 64;
    }
    for (const Shown& s : everythingShown()) {
        if (option == "--json")
            std::cout << shownJson(s).dump() << "\n";
        else
            std::cout << s.where << "\t" << fullText(s) << "\t" << joined(s.groups) << "\n";
    }
    return 0;
}
