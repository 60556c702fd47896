/*
 * Turns the differences between a student's answer and today's report into short explanations, and
 * keeps the run's list of answers. For report questions, difference() locates the groups to quote
 * and the mistakes table supplies the rule. For cloud questions, judgeClouds stops at the first
 * layer on which answer and question disagree, and explainLayer works out that layer's reason from
 * the layers below it. The explanations depend only on their arguments; the shared state is the
 * answer list and the callback told of each addition.
 */
#include "today/practice_answers.h"

#include <algorithm>
#include <iterator>

#include "today/encoder.h"

namespace today {

namespace {

// Today's rule of each kind of group, said of a group that follows it.
constexpr const char* groupRules[groupKindCount] = {
    "METAR for a routine report, SPECI for a special one.",
    "COR after METAR or SPECI marks a corrected report.",
    "The four-letter ICAO location indicator of the aerodrome.",
    "Day, hour and minute UTC, then Z: YYGGggZ.",
    "NIL after the time group: the report is missing.",
    "AUTO before the wind: a report made with no human intervention.",
    "The 10-minute mean direction to the 10 degrees and speed, G when gusts exceed it by 10 kt (5 m/s) or more; KT or MPS.",
    "The extreme directions, clockwise, when the direction varies by 60 to under 180 degrees at 3 kt or more.",
    "The prevailing visibility, rounded down; 9999 for 10 km or more.",
    "The lowest visibility and its direction: below 1500 m, or below half the prevailing and 5000 m.",
    "RVR, with the visibility or an RVR below 1500 m: runway, 10-minute mean, and U, D or N when a tendency is found.",
    "Intensity or VC, descriptor, phenomena: FG below 1000 m, BR from 1000 to 5000 m, HZ and FU at 5000 m or less.",
    "FEW 1-2, SCT 3-4, BKN 5-7, OVC 8 oktas, base in hundreds of feet rounded down; CB and TCU always; NSC when none is significant.",
    "10 km or more, no minimum visibility to report, no weather, no cloud below 5000 ft or the MSA, no CB or TCU.",
    "Whole degrees, halves rounded up; M below zero.",
    "Q and the QNH, rounded down to the whole hectopascal.",
    "RE and the weather that stopped since the last report or hour, with SH for showers, without intensity.",
    "WS and the runway, as WS R24, or WS ALL RWY.",
};

std::string joined(std::vector<Group>::const_iterator first, int count) {
    std::string s;
    for (int i = 0; i < count; ++i, ++first) s += (s.empty() ? "" : " ") + first->text;
    return s;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : " ") + p;
    return s;
}

bool convective(const Cloud& c) { return c.genus == Cumulonimbus || c.genus == Towercumulus; }

bool contains(const std::vector<int>& list, int i) { return std::find(list.begin(), list.end(), i) != list.end(); }

// Why layer i is or is not reported: how many groups the rule 1-3-5 has
// given below it, among the significant layers.
int groupsByRuleBelow(const Observation& o, int i) {
    const int ceiling = significanceCeiling(o);
    constexpr int needed[3] = {0, 2, 4};
    int byRule = 0;
    for (int k = 0; k < i; ++k) {
        const Cloud& c = o.clouds[k];
        // The test byRule < 3 must come before needed[byRule], which has only three entries.
        if (c.base < ceiling && byRule < 3 && c.oktas > needed[byRule]) ++byRule;
    }
    return byRule;
}

std::string significanceRule(const Observation& o) {
    if (o.sectorAltitude > 1500)
        return "only cloud below the minimum sector altitude, here " + std::to_string(o.sectorAltitude) +
               " m, is significant, and CB and TCU at any height.";
    return "only cloud below 1500 m (5000 ft) is significant, and CB and TCU at any height.";
}

// Here reported is what today's rules say of the layer, not what the student chose. Called on a
// disagreement, true therefore means the student left the layer out, and false that they added it.
Explanation explainLayer(const Question& q, int i, bool reported) {
    const Observation& o = q.observation;
    const Cloud& c = o.clouds[i];
    const std::string group = cloudGroup(c);
    const int byRule = groupsByRuleBelow(o, i);
    if (reported) {
        const char* rule = convective(c) ? "CB and TCU are always reported, at any height."
                           : byRule == 0 ? "the lowest significant layer is reported, whatever its amount."
                           : byRule == 1 ? "the next layer above with more than 2 oktas is reported."
                                         : "the next layer above those with more than 4 oktas is reported.";
        return {group, GroupIs::Missing, rule};
    }
    // Height is tested before amount, since a layer at or above the ceiling is left out however
    // many oktas it has.
    if (c.base >= significanceCeiling(o)) return {group, GroupIs::NotToReport, significanceRule(o)};
    const char* rule = byRule == 3   ? "the rule gives three groups at most, CB and TCU apart."
                       : byRule == 1 ? "a second group needs more than 2 oktas (3 or more)."
                                     : "a third group needs more than 4 oktas (5 or more).";
    return {group, GroupIs::NotToReport, rule};
}

// In the order recorded; practiceAnswers() hands out a reference to this list, so later additions
// and clearing show through it.
std::vector<PracticeAnswer> answers;

}  // namespace

std::function<void(const PracticeAnswer&)> practiceAnswered;

std::string practiceQuestionId(QuestionKind kind, std::uint64_t number) {
    return std::string("practice-") + questionKindName(kind) + "-" + std::to_string(number);
}

std::string explained(const Explanation& e) {
    // Indexed by GroupIs, so the order must follow its enumerators.
    constexpr const char* says[] = {" is wrong: ", " is missing: ", " is not to be reported: ", " is right: "};
    return e.group + says[static_cast<int>(e.is)] + e.rule;
}

// With right groups A B C D and wrong report A B D, first is 2, wrongCount 0 and rightCount 1.
// Nothing in the wrong report can be quoted, so C is taken from the right one and called missing;
// first serves both reports because they agree up to it.
Explanation explainDistractor(const Report& right, const Distractor& d) {
    const Difference diff = difference(right, d.report);
    const std::string rule = mistake(d.mistake).rule;
    if (diff.wrongCount > 0) return {joined(d.report.groups.begin() + diff.first, diff.wrongCount), GroupIs::Wrong, rule};
    return {joined(right.groups.begin() + diff.first, diff.rightCount), GroupIs::Missing, rule};
}

// The kind is the index into groupRules, so a new kind of group needs its rule at the same
// position in that table.
Explanation explainRightGroup(const Group& g) { return {g.text, GroupIs::Right, groupRules[static_cast<int>(g.kind)]}; }

// Needs a question with a distractor and a valid wrongGroup; otherwise at() throws.
Solution solveMistake(const Question& q) {
    const Distractor& d = q.distractors.at(0);
    const Difference diff = difference(q.right, d.report);
    Solution s;
    s.wrong = {d.report.groups.at(q.wrongGroup).text, GroupIs::Wrong, mistake(d.mistake).rule};
    // A rightCount of 0 means the wrong group was an extra one, with nothing in its place.
    s.instead = diff.rightCount > 0 ? "Today's report has " + joined(q.right.groups.begin() + diff.first, diff.rightCount) + "."
                                    : "Today's report leaves it out.";
    return s;
}

std::string CloudsAnswer::groups(const Question& q) const {
    if (nsc) return "NSC";
    std::vector<std::string> parts;
    for (int i : layers) parts.push_back(cloudGroup(q.observation.clouds.at(i)));
    return joined(parts);
}

std::string expectedCloudGroups(const Question& q) { return joined(q.cloudGroups); }

// Compares membership layer by layer, so the order of selection has no effect. If layers 0 and 2
// are expected and 0 and 1 given, the verdict is about layer 1, not to be reported; the missing
// layer 2 goes unmentioned.
CloudsVerdict judgeClouds(const Question& q, const CloudsAnswer& a) {
    const std::vector<int>& expected = q.layersToReport;
    for (int i = 0; i < static_cast<int>(q.observation.clouds.size()); ++i) {
        const bool reported = contains(expected, i);
        if (reported != contains(a.layers, i)) return {false, explainLayer(q, i, reported)};
    }
    // Past the loop the layers agree, so with none expected the student selected none either, and
    // only NSC can still be lacking.
    if (expected.empty() && !a.nsc)
        return {false, {"NSC", GroupIs::Missing, "with no significant cloud, no CB or TCU, and no CAVOK, the group is NSC."}};
    // The explanation left at its defaults has no meaning here; why is to be read only when right
    // is false.
    return {true, {}};
}

const std::vector<PracticeAnswer>& practiceAnswers() { return answers; }

void recordPracticeAnswer(const PracticeAnswer& a) {
    answers.push_back(a);
    // Stored first, so a listener that reads practiceAnswers() finds this answer last. Calling an
    // empty std::function would throw, hence the test.
    if (practiceAnswered) practiceAnswered(a);
}

void clearPracticeAnswers() { answers.clear(); }

}  // namespace today
