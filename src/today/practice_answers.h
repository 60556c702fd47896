// What the practice screens say about an answer, and what they keep of it:
// the group a wrong answer got wrong and the rule it breaks, the judgement
// of a clouds answer, and the record of every answer given, which a host
// around the course (a learning platform) can take as it comes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "today/practice.h"

namespace today {

// The question's stable id, for records: "practice-right-1234",
// "practice-mistake-1234", "practice-clouds-1234".
std::string practiceQuestionId(QuestionKind kind, std::uint64_t number);

// An answer explained: the group it concerns, what is wrong or right with
// it, and the rule, in a line or two.
enum class GroupIs { Wrong, Missing, NotToReport, Right };
struct Explanation {
    std::string group;  // "SCT004", "R27L/0550N"
    GroupIs is = GroupIs::Wrong;
    std::string rule;   // today's rule, from the mistakes table or the rules of the groups
};
// "SCT004 is wrong: FEW is 1 to 2 oktas; SCT is 3 to 4."
std::string explained(const Explanation& e);

// A distractor of a right-report question: the groups in which it differs
// from the right report, and the rule of its mistake.
Explanation explainDistractor(const Report& right, const Distractor& d);

// A group of a find-the-mistake report that is right: the group and the rule
// it follows, without a word of the group that is wrong.
Explanation explainRightGroup(const Group& g);

// The wrong group of a find-the-mistake question once found: the group, its
// rule, and what today's report has instead.
struct Solution {
    Explanation wrong;
    std::string instead;  // "Today's report has NSC."
};
Solution solveMistake(const Question& q);

// A clouds answer: the layers selected, by their index in the scene, lowest
// first, or NSC alone.
struct CloudsAnswer {
    std::vector<int> layers;
    bool nsc = false;
    std::string groups(const Question& q) const;  // "FEW024TCU", "NSC", "" when nothing was given
};
struct CloudsVerdict {
    bool right = false;
    Explanation why;  // for a wrong answer: the first layer it reports wrongly, or leaves out
};
CloudsVerdict judgeClouds(const Question& q, const CloudsAnswer& a);
// The groups a clouds question asks for, joined by blanks.
std::string expectedCloudGroups(const Question& q);

// One answer given to a practice question, as a learning platform records an
// interaction.
struct PracticeAnswer {
    std::string id;               // practiceQuestionId
    QuestionKind kind = QuestionKind::Right;
    std::uint64_t number = 0;
    // What the student gave and what was asked for: the report chosen and the
    // right report; the group clicked and the wrong group; the cloud groups
    // given ("" for none) and those to report.
    std::string response;
    std::string correctResponse;
    bool correct = false;
    bool helped = false;          // HELP had shown the answer before it was given
};

// Every answer given in this run, in order.
const std::vector<PracticeAnswer>& practiceAnswers();
void recordPracticeAnswer(const PracticeAnswer& a);
// Told of each answer as it is recorded; empty when nothing listens.
extern std::function<void(const PracticeAnswer&)> practiceAnswered;

// Start-up: no answer recorded yet.
void clearPracticeAnswers();

}  // namespace today
