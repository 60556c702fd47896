/*
 * Finds which practice question is on the screen from its title, builds the same question again
 * with makeQuestion and clicks an answer to it by caption. Nothing of the question is kept between
 * calls, so an answer needs the question's own title on the screen when it starts. A wrong answer
 * is picked from the question's data, and the text returned for it is made from that same choice,
 * so the two agree.
 */
#include "support/practice_student.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "today/practice_answers.h"

using namespace today;

namespace {

// Both tables are indexed by the value of QuestionKind, so their order has to follow the
// enumeration: titledQuestion turns an index into a kind, practiceEntry a kind into an index.
constexpr const char* leads[] = {"Practice : The right report n° ", "Practice : Find the mistake n° ",
                                 "Practice : The clouds n° "};
constexpr const char* entries[] = {" THE RIGHT REPORT ", " FIND THE MISTAKE ", " THE CLOUDS "};

// Clicks the layers by their labels, lowest first, or NSC for none; then end.

// A group of the report that is right, and whose caption no other group has.
int rightGroup(const Question& q) {
    const Report& shown = q.distractors.at(0).report;
    for (int i = 0; i < static_cast<int>(shown.groups.size()); ++i) {
        if (i == q.wrongGroup) continue;
        // Clicks go by caption, so a text that two groups share could select the other group; only
        // a text counted once will do.
        const auto same = std::count_if(shown.groups.begin(), shown.groups.end(),
                                        [&](const Group& g) { return g.text == shown.groups[i].text; });
        if (same == 1) return i;
    }
    throw std::runtime_error("no right group to click in " + shown.text());
}

}  // namespace

std::uint64_t cloudsQuestionWithLayers(std::size_t layers, std::uint64_t from) {
    std::uint64_t n = from;
    while (makeQuestion(n, QuestionKind::Clouds).scene.size() < layers) ++n;
    return n;
}

void PracticeStudent::tryCloudsSelectionRules() {
    const Question q = question();
    const auto label = [&](int i) { return q.scene.at(i).area.caption; };
    click(label(1));
    click(label(1));  // already selected
    click("NSC");     // not with a layer
    click(label(0));  // lower than one selected: the selection starts again
    click("NSC");
    click(label(0));  // not with NSC
    click("NSC");     // already selected
}

std::optional<TitledQuestion> titledQuestion(const std::string& title) {
    for (int k = 0; k < 3; ++k) {
        const std::string lead = leads[k];
        // The lead must open the title. "Practice : The clouds n° 12" matches at k = 2, and what
        // follows the lead, "12", becomes the number.
        if (title.rfind(lead, 0) == 0)
            return TitledQuestion{static_cast<QuestionKind>(k), std::stoull(title.substr(lead.size()))};
    }
    return std::nullopt;
}

const char* practiceEntry(QuestionKind kind) { return entries[static_cast<int>(kind)]; }

Question PracticeStudent::question() const {
    const std::optional<TitledQuestion> t = titledQuestion(c_.title());
    if (!t) throw std::runtime_error("no practice question on \"" + c_.title() + "\"");
    return makeQuestion(t->number, t->kind);
}

std::string PracticeStudent::answerWrong() {
    const Question q = question();
    switch (q.kind) {
        case QuestionKind::Right: {
            const int k = (q.rightChoice + 1) % 3;  // from 0
            click(std::to_string(k + 1));
            // The distractors leave out the right report, so those after it sit one index lower:
            // with rightChoice 1, k is 2 and the distractor 1; with rightChoice 2, k wraps to 0
            // and so is the distractor.
            const Distractor& d = q.distractors.at(k < q.rightChoice ? k : k - 1);
            return "In report " + std::to_string(k + 1) + ", " + explained(explainDistractor(q.right, d));
        }
        case QuestionKind::Mistake: {
            const Group& g = q.distractors[0].report.groups[rightGroup(q)];
            click(g.text);
            return explained(explainRightGroup(g));
        }
        case QuestionKind::Clouds: {
            // One layer more than the groups report, or none where they
            // report some, or a layer where they report none.
            std::vector<int> layers = q.layersToReport;
            for (int i = 0; i < static_cast<int>(q.scene.size()); ++i)
                if (std::find(layers.begin(), layers.end(), i) == layers.end()) {
                    layers.push_back(i);
                    break;
                }
            // Layers are clicked lowest first, but the added one went to the end: {0, 2} with 1
            // added is {0, 2, 1} until sorted.
            std::sort(layers.begin(), layers.end());
            if (layers.size() == q.layersToReport.size()) layers.clear();  // every layer is reported
            const CloudsAnswer a{layers, layers.empty() && !q.layersToReport.empty()};
            answerClouds(q, a.layers, a.nsc);
            return explained(judgeClouds(q, a).why);
        }
    }
    return "";
}

void PracticeStudent::answerRight() {
    const Question q = question();
    switch (q.kind) {
        case QuestionKind::Right: click(std::to_string(q.rightChoice + 1)); return;
        case QuestionKind::Mistake: click(q.distractors[0].report.groups[q.wrongGroup].text); return;
        case QuestionKind::Clouds: answerClouds(q, q.layersToReport, q.layersToReport.empty()); return;
    }
}

// Both callers set nsc only when layers is empty, since the screen refuses the two together.
void PracticeStudent::answerClouds(const Question& q, const std::vector<int>& layers, bool nsc) {
    if (nsc) click("NSC");
    for (int i : layers) click(q.scene.at(i).area.caption);
    click("end");
}

void PracticeStudent::askHelp() { click("HELP"); }
void PracticeStudent::next() { click("NEXT"); }
void PracticeStudent::back() { click("BACK"); }

void PracticeStudent::chooseNumber(std::uint64_t number) {
    click("OTHER NUMBER");
    // One click for each figure: 27 is "2", then "7".
    for (char figure : std::to_string(number)) click(std::string(1, figure));
    click("Back");
}
