// The generator, the mistakes and the questions over many numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "exercises/observation_sets.h"
#include "lessons/location_indicator.h"
#include "today/check_questions.h"
#include "today/decoder.h"
#include "today/encoder.h"
#include "today/generator.h"
#include "today/practice.h"

using namespace today;

TEST(TodayGenerator, TheSameNumberGivesTheSameWeatherAndTheStreamIsFixed) {
    EXPECT_EQ(encode(generateObservation(12345)).text(), encode(generateObservation(12345)).text());
    // Fixed values of the own random numbers: a change of library or machine changes nothing.
    Random r(1);
    // Pinning one raw output of the stream guards what the first check cannot: if the random
    // numbers changed, both calls there would still agree with each other.
    EXPECT_EQ(r.next(), 0x910A2DEC89025CC1ull);
    // The right report follows from the number alone; the kind decides only what is asked about
    // it.
    EXPECT_EQ(makeQuestion(7, QuestionKind::Right).right.text(), makeQuestion(7, QuestionKind::Mistake).right.text());
}

// ASSERT rather than EXPECT stops the sweep at the first bad number, which the message gives so
// that the report can be generated again.
TEST(TodayGenerator, TenThousandReportsAreValidReportsOfTheirObservations) {
    for (std::uint64_t n = 1; n <= 10000; ++n) {
        const Observation o = generateObservation(n);
        const std::string report = encode(o).text();
        const std::vector<Problem> problems = check(o, report);
        // The streamed message is evaluated only when the assertion fails, so problems[0] is read
        // only when the list has an entry.
        ASSERT_TRUE(problems.empty()) << n << ": " << report << "\n" << problems[0].what;
        ASSERT_LE(o.dewPoint, o.temperature) << n;
        // QNH is held in tenths of a hectopascal, so the range is 950.0 to 1050.0 hPa.
        ASSERT_GE(o.qnh, 9500) << n;
        ASSERT_LE(o.qnh, 10500) << n;
        // Layers must be ordered from the lowest up, and two may share a base. Starting at 1 also
        // skips reports with no layer or just one.
        for (std::size_t i = 1; i < o.clouds.size(); ++i) ASSERT_LE(o.clouds[i - 1].base, o.clouds[i].base) << n;
        // Bases are in metres: 3000 m is about 9,840 ft, just under the limit named in the
        // message.
        for (const Cloud& c : o.clouds) ASSERT_LE(c.base, 3000) << "no base above 10,000 ft: " << n;
        for (const Weather& w : o.weather) {
            // Showers in the vicinity are let off, since their cloud need not be among the
            // station's own layers; a thunderstorm gets no such exception.
            if (w.descriptor == Descriptor::TS || (w.descriptor == Descriptor::SH && !w.vicinity)) {
                // The convective cloud may be a listed layer or a CB known only by detection,
                // which has no entry in o.clouds.
                const bool convective = o.cbDetectedOnly || std::any_of(o.clouds.begin(), o.clouds.end(), [](const Cloud& c) {
                                            return c.genus == Cumulonimbus || c.genus == Towercumulus;
                                        });
                ASSERT_TRUE(convective || o.cloudsNotObserved) << "TS or showers with no CB or TCU: " << n << " " << report;
            }
        }
    }
}

TEST(TodayGenerator, StationsComeFromTheCoursesExamples) {
    std::set<std::string> course = {"LFEM"};  // the observation sets' station
    // The first four characters of an example line are its location indicator; the rest is dropped
    // before comparing.
    for (const char* line : exampleLocationIndicators()) course.insert(std::string(line).substr(0, 4));
    for (const Station& s : generatorStations) EXPECT_TRUE(course.count(std::string(s.indicator))) << s.indicator;
}

TEST(TodayGenerator, FrequenciesOverTenThousandNumbers) {
    struct Bound {
        const char* what;
        int low, high;  // per ten thousand
    } bounds[] = {
        {"climate: maritime", 2000, 3000}, {"climate: continental winter", 2000, 3000}, {"climate: tropical", 2000, 3000},
        {"climate: mountain", 2000, 3000}, {"CAVOK", 800, 2000},  {"NSC", 400, 1500},  {"NCD", 10, 200},
        {"fog (FG)", 400, 1200},           {"mist (BR)", 800, 2000}, {"CB", 800, 2000},  {"TCU", 600, 1600},
        {"RVR", 500, 1400},                {"AUTO", 700, 1300},   {"SPECI", 350, 900}, {"recent weather (RE)", 1000, 2000},
        {"wind shear (WS)", 300, 1000},    {"VRB", 300, 1000},    {"gusts (G)", 800, 1800},
    };
    // With exactly 10,000 numbers a row's count is already its rate per ten thousand: 800 means 8
    // %. Changing the range means rescaling the bounds, which are both inclusive.
    const std::vector<Frequency> rows = generatorFrequencies(1, 10000);
    for (const Bound& b : bounds) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const Frequency& f) { return f.what == b.what; });
        // This has to be an ASSERT, because the checks after it dereference row.
        ASSERT_NE(row, rows.end()) << b.what;
        EXPECT_GE(row->count, b.low) << b.what;
        EXPECT_LE(row->count, b.high) << b.what;
    }
}

TEST(TodayMistakes, EveryDistractorDiffersInItsRulesGroupsAndIsNoValidReport) {
    std::set<int> used;
    for (std::uint64_t n = 1; n <= 3000; ++n) {
        const Observation o = generateObservation(n);
        const Report right = encode(o);
        for (MistakeId id : possibleMistakes(o, right)) {
            // The result is dereferenced unchecked, so possibleMistakes may list only mistakes
            // that makeMistake can really make in this report.
            const Report wrong = *makeMistake(id, o, right);
            const std::vector<GroupKind> kinds = differingKinds(right, wrong);
            ASSERT_FALSE(kinds.empty()) << n;
            // A mistake may alter several groups, but each altered kind must fall under its own
            // rule, or the explanation would not fit what the student sees.
            for (GroupKind k : kinds) ASSERT_TRUE(mistake(id).governs(k)) << n << " " << mistake(id).name << ": " << wrong.text();
            ASSERT_FALSE(validReport(o, wrong.text())) << n << " " << mistake(id).name << ": " << wrong.text();
            used.insert(static_cast<int>(id));
        }
    }
    // Every row of the table has a place in the generated weather, save the
    // two that need a CB and a TCU at one base or ice pellets, which are rare.
    EXPECT_GE(used.size(), static_cast<std::size_t>(mistakeCount - 2));
}

// The questions go round the whole table of mistakes, none of them coming
// up much more often than the others.
TEST(TodayPractice, DistractorsComeFromTheWholeTable) {
    std::map<MistakeId, int> drawn;
    int total = 0;
    for (std::uint64_t n = 1; n <= 3000; ++n)
        for (QuestionKind kind : {QuestionKind::Right, QuestionKind::Mistake})
            for (const Distractor& d : makeQuestion(n, kind).distractors) {
                ++drawn[d.mistake];
                ++total;
            }
    // The map gains a key only when a mistake is drawn, so equal sizes mean that every row of the
    // table came up at least once.
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(mistakeCount));
    // No mistake may reach 12 % of the draws. With two distractors for one kind and one for the
    // other, 3000 numbers give 9000 draws, so a count of 1079 passes and 1080 fails.
    for (const auto& [id, count] : drawn) EXPECT_LT(count * 100, 12 * total) << mistake(id).name << ": " << count;
}

TEST(TodayPractice, QuestionsOfTheThreeKinds) {
    for (std::uint64_t n = 1; n <= 500; ++n) {
        const Question right = makeQuestion(n, QuestionKind::Right);
        ASSERT_EQ(right.distractors.size(), 2u);
        const std::vector<Report> three = right.choices();
        ASSERT_EQ(three[right.rightChoice], right.right);
        // All three pairs are compared, since two equal choices would leave the student nothing to
        // tell them apart by.
        ASSERT_NE(three[0], three[1]);
        ASSERT_NE(three[1], three[2]);
        ASSERT_NE(three[0], three[2]);
        for (const Distractor& d : right.distractors) ASSERT_FALSE(validReport(right.observation, d.report.text()));

        const Question m = makeQuestion(n, QuestionKind::Mistake);
        ASSERT_EQ(m.distractors.size(), 1u);
        const Report& shown = m.distractors[0].report;
        const Difference d = difference(m.right, shown);
        ASSERT_EQ(d.wrongCount, 1) << shown.text();
        // The index stored in the question must be that of the one differing group, because it
        // decides which click counts as right.
        ASSERT_EQ(d.first, m.wrongGroup);
        ASSERT_TRUE(mistake(m.distractors[0].mistake).governs(shown.groups[m.wrongGroup].kind)) << shown.text();

        const Question c = makeQuestion(n, QuestionKind::Clouds);
        ASSERT_GE(c.scene.size(), 2u);
        ASSERT_EQ(c.groups1993.size(), c.scene.size());
        // The groups are those of the whole report.
        std::string groups;
        for (const Group& g : c.right.groups)
            if (g.kind == GroupKind::Cloud) groups += (groups.empty() ? "" : " ") + g.text;
        std::string answer;
        for (const std::string& g : c.cloudGroups) answer += (answer.empty() ? "" : " ") + g;
        // No CAVOK, which would leave no cloud group to answer with: NSC
        // stands in the report where no layer is reported.
        ASSERT_FALSE(groups.empty()) << c.right.text();
        ASSERT_EQ(answer, groups) << c.right.text();
        for (const CloudLayer& l : c.scene) ASSERT_GE(labelGenus(l.area.caption), 0) << l.area.caption;
    }
}

TEST(TodayCheck, TheObservationsAgreeWithTheCoursesSets) {
    // Temperatures and QNH as the sets write them in plain language.
    for (const CheckQuestion& q : checkQuestions()) {
        SCOPED_TRACE(q.set);
        // loadObservationSet overwrites the global observationSet, so a copy is kept and put back
        // at the end of each round; the EXPECTs between do not return early.
        const ObservationSet kept = observationSet;
        loadObservationSet(q.set);
        const std::string t = observationSet.temperatures;
        // The text holds two values, each after an equals sign: the first is the temperature, the
        // last the dew point. atof stops at whatever follows the number.
        const double temperature = std::atof(t.substr(t.find('=') + 1).c_str());
        const double dewPoint = std::atof(t.substr(t.rfind('=') + 1).c_str());
        // The cast cuts towards zero, so half a unit is added away from zero first: -2.5 becomes
        // -25.5 and then -25 tenths. Without it, a product a hair below a whole number would lose
        // a tenth.
        EXPECT_EQ(static_cast<int>(temperature * 10 + (temperature < 0 ? -0.5 : 0.5)), q.observation.temperature);
        EXPECT_EQ(static_cast<int>(dewPoint * 10 + (dewPoint < 0 ? -0.5 : 0.5)), q.observation.dewPoint);
        EXPECT_EQ(static_cast<int>(std::atof(observationSet.qnh.c_str()) * 10 + 0.5), q.observation.qnh);
        // A clear sky still takes up one line of the set, though it stands for no layer.
        EXPECT_EQ(static_cast<int>(q.observation.clouds.size()),
                  observationSet.cloudLines[0] == "clear sky" ? 0 : observationSet.cloudLineCount);
        for (std::size_t i = 0; i < q.observation.clouds.size(); ++i) {
            const std::string& line = observationSet.cloudLines[i];
            EXPECT_EQ(line[0] - '0', q.observation.clouds[i].oktas) << line;
            // The base is the line's last number: "1 Cu  1300 m", "8 St  80m".
            const std::size_t end = line.find_last_of("0123456789") + 1;
            // The walk goes back from the last digit, as the line's first number is the oktas. In
            // "1 Cu  1300 m" end is 10 and start stops at 6, giving "1300". With no digit at all,
            // npos + 1 wraps to 0 and the base reads as 0.
            std::size_t start = end;
            while (start > 0 && std::isdigit(static_cast<unsigned char>(line[start - 1]))) --start;
            EXPECT_EQ(std::atoi(line.substr(start, end - start).c_str()), q.observation.clouds[i].base) << line;
        }
        observationSet = kept;
    }
}
