// metar-practice --seed N --count K [--kind right|mistake|clouds] [--json]
// metar-practice --frequencies N
// metar-practice --shots DIR [--size WxH] --seed N --count K [--kind ...]
// Prints practice questions of today's code, one a line, tab-separated: the
// number, the kind, the observation as plain values, the right report, then
// for each distractor its report and the rule it breaks (for a clouds
// question, the scene's layers and the groups they give). Without --kind the
// kinds take turns by number. --json prints one object a line instead, with
// the observation's values and the own reader's verdict, for the tests.
// --frequencies prints how often the generator's weather shows each feature
// over the numbers 1 to N. --shots writes the practice screens of those
// questions as PNG pictures: each question as shown, after a wrong answer,
// after HELP or the right answer, and the practice menu.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/practice_student.h"
#include "support/scenario.h"
#include "today/decoder.h"
#include "today/practice.h"
#include "today/practice_screen.h"

using namespace today;
using nlohmann::json;

namespace {

// Returns the exit code as well as printing, so main can leave with "return usage();". The text
// goes to standard error, which keeps it out of output piped from standard output.
int usage() {
    std::cerr << "usage: metar-practice --seed N --count K [--kind right|mistake|clouds] [--json]\n"
                 "       metar-practice --frequencies N\n"
                 "       metar-practice --shots DIR [--size WxH] --seed N --count K [--kind right|mistake|clouds]\n";
    return 64;
}

std::string plainValues(const Observation& o) {
    std::string s;
    for (const ObservationLine& l : describe(o)) s += (s.empty() ? "" : "; ") + l.label + ": " + l.value;
    return s;
}

// The separator goes in front of a part once s holds something: "A" and "B" with ", " give "A, B",
// and an empty list gives "". An empty part at the front therefore gets no separator after it.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : separator) + p;
    return s;
}

// Four columns common to all kinds come first, then a tail that depends on the kind. The line
// break is left to the caller.
std::string line(const Question& q) {
    std::string s = std::to_string(q.number) + "\t" + questionKindName(q.kind) + "\t" + plainValues(q.observation) + "\t" +
                    q.right.text();
    // A clouds question returns here, so its distractors do not appear in the text form. Its tail
    // columns carry their own labels instead.
    if (q.kind == QuestionKind::Clouds) {
        std::vector<std::string> labels;
        for (const CloudLayer& l : q.scene) labels.push_back(l.area.caption);
        return s + "\tlayers: " + joined(labels, ", ") + "\tgroups: " + joined(q.cloudGroups, " ") +
               "\t1993: " + joined(q.groups1993, " ");
    }
    // Each distractor adds exactly two columns, report and rule, so three of them make a line of 4
    // + 6 = 10 columns.
    for (const Distractor& d : q.distractors) {
        s += "\t" + d.report.text() + "\t";
        // wrongGroup is one index for the whole question but is looked up in each distractor's own
        // groups, so it must be valid in every one of them. The text shown is the group as that
        // distractor has it.
        if (q.kind == QuestionKind::Mistake) s += "wrong: " + d.report.groups[q.wrongGroup].text + ": ";
        s += mistake(d.mistake).rule;
    }
    return s;
}

json weatherJson(const Weather& w) {
    json p = json::array();
    for (int i = 0; i < w.count; ++i) p.push_back(phenomenonCode(w.phenomena[i]));
    // An empty sign stands for two cases: weather that takes no intensity, whatever its field
    // holds, and moderate weather. Of the rest, Light gives "-" and anything else "+".
    const char* intensity = !w.takesIntensity() || w.intensity == Intensity::Moderate ? ""
                            : w.intensity == Intensity::Light                         ? "-"
                                                                                      : "+";
    return {{"intensity", intensity}, {"vicinity", w.vicinity}, {"descriptor", descriptorCode(w.descriptor)}, {"phenomena", p}};
}

// Copies the fields as they are, without looking at the flags beside them: a direction is written
// even when noDirection is set, so a reader of the JSON must look at the flags first.
json observationJson(const Observation& o) {
    json j;
    j["type"] = o.name == ReportName::Speci ? "SPECI" : "METAR";
    j["corrected"] = o.corrected;
    j["auto"] = o.automatic;
    j["station"] = o.station;
    j["day"] = o.day;
    j["hour"] = o.hour;
    j["minute"] = o.minute;
    const Wind& w = o.wind;
    j["wind"] = {{"unit", w.unit == SpeedUnit::Knots ? "KT" : "MPS"}, {"direction", w.direction}, {"speed", w.speed},
                 {"gust", w.gust}, {"noDirection", w.noDirection}, {"from", w.extremeFrom}, {"to", w.extremeTo}};
    const Visibility& v = o.visibility;
    j["visibility"] = {{"notObserved", v.notObserved}, {"prevailing", v.prevailing}, {"minimum", v.minimum},
                       {"minimumDirection", compassLetters(v.minimumDirection)}};
    // Starting from json::array() makes an observation without runways give [] rather than null;
    // the weather and clouds lists below do the same.
    json runways = json::array();
    for (const RunwayRange& r : o.runways)
        runways.push_back({{"name", runwayDesignator(r.runway, r.side)}, {"mean", r.mean}, {"low", r.oneMinuteLow},
                           {"high", r.oneMinuteHigh}, {"lower", r.lowerLimit}, {"upper", r.upperLimit},
                           {"first", r.firstHalf}, {"last", r.lastHalf}});
    j["runways"] = runways;
    json weather = json::array();
    for (const Weather& x : o.weather) weather.push_back(weatherJson(x));
    j["weather"] = weather;
    json clouds = json::array();
    for (const Cloud& c : o.clouds)
        clouds.push_back({{"oktas", c.oktas}, {"base", c.base}, {"genus", cloudGenusAbbreviations[c.genus]},
                          {"typeNotObserved", c.typeNotObserved}});
    j["clouds"] = clouds;
    j["skyObscured"] = o.skyObscured;
    j["verticalVisibility"] = o.verticalVisibility;
    j["sectorAltitude"] = o.sectorAltitude;
    j["temperature"] = o.temperature;
    j["dewPoint"] = o.dewPoint;
    j["qnh"] = o.qnh;
    return j;
}

// The check is given the report's text, not its groups, so the verdict is on what a reader would
// see. An empty ownCheck means no problem was found; kinds follows the order of the report's
// groups.
json reportJson(const Observation& o, const Report& r) {
    json problems = json::array();
    for (const Problem& p : check(o, r.text())) problems.push_back(std::string(groupKindName(p.kind)) + ": " + p.what);
    json kinds = json::array();
    for (const Group& g : r.groups) kinds.push_back(groupKindName(g.kind));
    return {{"text", r.text()}, {"kinds", kinds}, {"ownCheck", problems}};
}

// The screens of questions first to first + count - 1, each entered from the
// practice menu with its number chosen.
int writeShots(const std::string& dir, int width, int height, std::uint64_t first, long count, int kind) {
    Course c(Course::screen([] { runPractice(); }, width, height));
    int failed = 0;
    // A picture that cannot be written is counted and the run goes on, so one failure still leaves
    // the others on disk and only the exit code tells of it.
    const auto shot = [&](const std::string& name) {
        if (!c.writePng(dir + "/" + name + ".png")) ++failed;
    };
    shot("menu");
    c.clickCaption("OTHER NUMBER");
    shot("number");
    // Returns from the number screen, because the loop below starts each question from the
    // practice menu.
    c.clickCaption("Back");
    PracticeStudent student(c);
    for (long i = 0; i < count; ++i) {
        const std::uint64_t number = first + i;
        // Must stay the same rule as in main, so that a number's pictures and its printed line are
        // the same question.
        const auto k = static_cast<QuestionKind>(kind >= 0 ? kind : static_cast<int>(number % 3));
        const std::string name = std::to_string(number) + "-" + questionKindName(k);
        student.chooseNumber(number);
        c.clickCaption(practiceEntry(k));
        shot(name + "-1-question");
        // The wrong answer comes before both endings, so the third picture always shows a question
        // that has already been missed once.
        student.answerWrong();
        shot(name + "-2-wrong");
        // Goes by position, not by number: the first question gets HELP, the second the right
        // answer. With the kinds changing every three and the endings every two, six questions in
        // a row show each kind with both endings.
        if (i % 2 == 0) {
            student.askHelp();
            shot(name + "-3-help");
        } else {
            student.answerRight();
            shot(name + "-3-right");
        }
        // Leaves the question for the menu, where the next round chooses its number.
        c.clickCaption("PREVIOUS MENU");
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    long count = 1, frequencies = 0;
    // -1 means no kind was asked for; 0 to 2 are the values cast to QuestionKind.
    int kind = -1;
    bool asJson = false;
    std::string shots;
    int width = 640, height = 480;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but stands last matches none of its branches and ends in
        // the usage message.
        const bool value = i + 1 < argc;
        if (a == "--seed" && value) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--count" && value) count = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--frequencies" && value) frequencies = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--json") asJson = true;
        else if (a == "--shots" && value) shots = argv[++i];
        else if (a == "--size" && value) {
            // Both numbers must be read, so "640" alone is refused, as is anything under 320x200.
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 320 || height < 200) return usage();
        }
        else if (a == "--kind" && value) {
            const std::string k = argv[++i];
            // -2 marks an unknown word, kept apart from the -1 of an option not given.
            kind = k == "right" ? 0 : k == "mistake" ? 1 : k == "clouds" ? 2 : -2;
            if (kind == -2) return usage();
        } else {
            return usage();
        }
    }
    // Zero passes: a count of 0 prints no questions and exits with 0, and a frequencies of 0 is
    // the same as leaving the option out.
    if (count < 0 || frequencies < 0) return usage();
    // The modes are tried in this order, so --shots wins over --frequencies, and both ignore
    // --json.
    if (!shots.empty()) return writeShots(shots, width, height, seed, count, kind);
    if (frequencies > 0) {
        std::cout << "feature\tcount\tper cent\n";
        for (const Frequency& f : generatorFrequencies(1, static_cast<int>(frequencies)))
        {
            char share[16];
            // The 100.0 makes the division a floating-point one: 1 in 8 prints as 12.5, where
            // whole numbers would lose the fraction.
            std::snprintf(share, sizeof share, "%.1f", 100.0 * f.count / frequencies);
            std::cout << f.what << "\t" << f.count << "\t" << share << "\n";
        }
        return 0;
    }
    for (long i = 0; i < count; ++i) {
        const std::uint64_t number = seed + i;
        // Seed 5 with count 3 and no --kind gives 5, 6 and 7, with remainders 2, 0 and 1: clouds,
        // right, mistake.
        const auto k = static_cast<QuestionKind>(kind >= 0 ? kind : static_cast<int>(number % 3));
        const Question q = makeQuestion(number, k);
        if (!asJson) {
            std::cout << line(q) << "\n";
            continue;
        }
        // The object has the same keys for every kind. A clouds question's layers and groups are
        // in the text form only, while its distractors are in this one.
        json j = {{"number", q.number}, {"kind", questionKindName(q.kind)}, {"observation", observationJson(q.observation)},
                  {"right", reportJson(q.observation, q.right)}};
        json distractors = json::array();
        // Distractors are checked against the same observation as the right report, so their
        // verdicts can be compared directly.
        for (const Distractor& d : q.distractors)
            distractors.push_back({{"report", reportJson(q.observation, d.report)}, {"rule", mistake(d.mistake).rule}});
        j["distractors"] = distractors;
        // dump() without an indent writes no line breaks and escapes those inside strings, which
        // keeps each object on one line.
        std::cout << j.dump() << "\n";
    }
    return 0;
}
