/*
 * Turns a fixed table of observation sets into ready-made questions. A table row holds measured
 * values, two kinds of mistake and the place of the right answer; the right report is not stored
 * but encoded from the values, and the wrong ones are then made from that report. The lookup of a
 * single set goes through the same conversion, so both callers see identical observations. Nothing
 * is cached: the table is built anew on every call.
 */
#include "today/check_questions.h"

#include <stdexcept>

#include "today/encoder.h"
#include "today/then.h"

namespace today {

namespace {

// One set in today's terms. The sets give the wind in m/s and their
// reports in knots; these are the knots of the reports. Set 14's mean
// direction of 240 degrees is assumed, as the variation from 180 to 300
// suggests.
struct SetData {
    // Also the hour of the observation and the key to the 1993 report, so it must be a valid hour.
    int set;
    int direction, speed, gust, from, to;
    bool variable;
    // In metres, and used for the prevailing and the minimum visibility alike, so no set calls for
    // a minimum visibility group.
    int visibility;
    std::vector<Weather> weather;
    std::vector<Cloud> clouds;
    // All three in tenths: 213 is 21.3 degrees and 10153 is 1015.3 hPa.
    int temperature, dewPoint, qnh;
    std::vector<Weather> recent;
    MistakeId first, second;
    // Counted from 0, so 0 to 2; the screen adds 1 to get the answer's number.
    int rightChoice;
};

// The order here is the order of the questions. The number of rows must stay equal to
// checkQuestionCount, which the screen uses to size its table and to find the last question.
std::vector<SetData> sets() {
    using D = Descriptor;
    using P = Phenomenon;
    // A cloud is oktas, base in metres and genus: {3, 1200, Stratocumulus} is 3 oktas at 1200 m.
    return {
        {1, 140, 19, 31, 0, 0, false, 12000, {}, {{3, 1200, Stratocumulus}, {6, 3000, Altocumulus}, {2, 7000, Cirrus}},
         213, 115, 10153, {}, MistakeId::InsignificantCloud, MistakeId::TimeWithoutDay, 1},
        {2, 20, 4, 0, 0, 0, false, 4000, {}, {{2, 110, Stratus}, {2, 800, Stratocumulus}, {8, 2800, Altostratus}},
         196, 178, 10245, {}, MistakeId::FewAsScattered, MistakeId::InsignificantCloud, 0},
        {3, 100, 4, 12, 0, 0, false, 10000, {makeWeather(D::SH, {P::RA}, Intensity::Light)},
         {{3, 1200, Cumulonimbus}, {5, 3000, Altocumulus}, {6, 7500, Cirrus}}, 201, 146, 10139, {},
         MistakeId::GustUnder10, MistakeId::InsignificantCloud, 2},
        {4, 120, 12, 0, 0, 0, false, 4500, {makeWeather(D::TS, {})},
         {{1, 1300, Cumulus}, {1, 1400, Cumulonimbus}, {2, 3000, Altocumulus}, {4, 7500, Cirrus}}, 181, 115, 10115, {},
         MistakeId::FewAsScattered, MistakeId::TimeWithoutDay, 1},
        {5, 240, 8, 0, 0, 0, false, 10000, {makeWeather(D::SH, {P::RA})},
         {{2, 900, Towercumulus}, {2, 1000, Cumulonimbus}, {3, 3200, Altocumulus}}, 214, 176, 9989, {makeWeather(D::TS, {})},
         MistakeId::FewAsScattered, MistakeId::QnhRounding, 2},
        {6, 320, 12, 0, 0, 0, false, 15000, {}, {{4, 2800, Altocumulus}, {2, 7500, Cirrus}}, -15, -19, 10187, {},
         MistakeId::NscInsteadOfCavok, MistakeId::TemperatureHalves, 0},
        {7, 0, 2, 0, 0, 0, true, 1500, {makeWeather(D::None, {P::BR})}, {}, -4, -6, 10179, {}, MistakeId::SkcForNsc,
         MistakeId::MinusZero, 0},
        {11, 0, 2, 0, 0, 0, true, 15000, {},
         {{1, 140, Stratus}, {3, 800, Stratocumulus}, {1, 7100, Cirrocumulus}, {4, 7100, Cirrus}}, 26, -15, 10074, {},
         MistakeId::FewAsScattered, MistakeId::TemperatureHalves, 2},
        {12, 140, 12, 21, 0, 0, false, 10000, {},
         {{1, 270, Cumulus}, {2, 360, Cumulonimbus}, {3, 360, Towercumulus}, {4, 2800, Altocumulus}}, 241, 214, 10098, {},
         MistakeId::CbTcuApart, MistakeId::GustUnder10, 1},
        {14, 240, 14, 0, 180, 300, false, 8000, {makeWeather(D::SH, {}, Intensity::Moderate, true), makeWeather(D::TS, {})},
         {{1, 720, Cumulonimbus}, {2, 750, Towercumulus}, {3, 7500, Cirrus}}, 115, 94, 10142, {},
         MistakeId::ExtremesAfterVrb, MistakeId::FewAsScattered, 2},
        {15, 20, 6, 0, 0, 0, false, 7000, {makeWeather(D::SH, {P::RA, P::GR}, Intensity::Heavy)},
         {{3, 1600, Cumulonimbus}, {3, 3700, Altocumulus}}, 226, 105, 10163, {}, MistakeId::TemperatureHalves,
         MistakeId::MistAbove5000, 0},
        {16, 0, 0, 0, 0, 0, false, 11000, {makeWeather(D::None, {P::FC}, Intensity::Moderate, true)},
         {{1, 180, Stratus}, {1, 330, Cumulonimbus}, {2, 460, Cumulus}, {4, 7800, Cirrus}}, 99, 32, 9921, {},
         MistakeId::FewAsScattered, MistakeId::TimeWithoutDay, 1},
    };
}

// Fields not named here keep the defaults of Observation.
Observation observationOf(const SetData& s) {
    // Set n is observed at n00 UTC.
    Observation o{.day = checkDay,
                  .hour = s.set,
                  .wind = {SpeedUnit::Knots, s.direction, s.speed, s.gust, s.variable, s.from, s.to},
                  .visibility = {false, s.visibility, s.visibility, Compass::N, s.visibility, Compass::N},
                  .weather = s.weather,
                  .clouds = s.clouds,
                  .temperature = s.temperature,
                  .dewPoint = s.dewPoint,
                  .qnh = s.qnh,
                  .recent = s.recent};
    return o;
}

}  // namespace

Observation courseSetObservation(int set) {
    for (const SetData& s : sets())
        if (s.set == set) return observationOf(s);
    throw std::invalid_argument("the check holds no set " + std::to_string(set));
}

// Puts the right report in front of the wrong one at rightChoice: with 1 the order is first wrong,
// right, second wrong. Needs two distractors and a rightChoice from 0 to 2, as insert may not go
// past the end.
std::vector<Report> CheckQuestion::choices() const {
    std::vector<Report> three = {distractors[0].report, distractors[1].report};
    three.insert(three.begin() + rightChoice, right);
    return three;
}

std::vector<CheckQuestion> checkQuestions() {
    std::vector<CheckQuestion> questions;
    for (const SetData& s : sets()) {
        CheckQuestion q;
        q.set = s.set;
        q.observation = observationOf(s);
        // Must come before the distractors, since makeMistake starts from the right report.
        q.right = encode(q.observation);
        // A mistake that yields no report leaves an empty one in its place, so there are two
        // distractors in any case and choices() can index both.
        for (MistakeId id : {s.first, s.second}) q.distractors.push_back({id, makeMistake(id, q.observation, q.right).value_or(Report{})});
        q.rightChoice = s.rightChoice;
        for (const std::string& g : setReport(s.set)) q.report1993 += (q.report1993.empty() ? "" : " ") + g;
        questions.push_back(std::move(q));
    }
    return questions;
}

}  // namespace today
