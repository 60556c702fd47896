/*
 * Keeps, by question id, when a question was last shown and whether its help was, and adds both to
 * an answer before telling the listener. A restored run gets back the help marks but not the
 * times.
 */
#include "exercises/answers.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/device.h"

std::function<void(const RecordedAnswer&)> answerListener;

namespace {

std::map<std::string, double> shownAtMs;
std::set<std::string> helped;

}  // namespace

std::string questionId(const Exercise& exercise, int n) { return std::string(exercise.id) + "-" + std::to_string(n); }

void initAnswers() {
    shownAtMs.clear();
    helped.clear();
}

void questionShown(const std::string& question) { shownAtMs[question] = platform::device().monotonicMs(); }

void helpShown(const std::string& question) { helped.insert(question); }

bool helpWasShown(const std::string& question) { return helped.count(question) != 0; }

void answered(RecordedAnswer answer) {
    if (answer.question.empty()) return;  // a question with no id is not recorded
    const auto shown = shownAtMs.find(answer.question);
    const double now = platform::device().monotonicMs();
    // Shown at 1000 and answered at 3500 gives 2500. The entry stays, so a second try is timed
    // from the same showing; a question with no entry gets 0.
    answer.latencyMs = shown == shownAtMs.end() ? 0 : std::max(0.0, now - shown->second);
    answer.helped = answer.helped || helpWasShown(answer.question);
    if (answerListener) answerListener(answer);
}

std::vector<std::string> helpedQuestions() { return {helped.begin(), helped.end()}; }

void restoreHelpedQuestions(const std::vector<std::string>& questions) { helped = {questions.begin(), questions.end()}; }
