// The practice questions as data, numbered by their seed: the same number
// and kind give the same question on every machine. The screens draw them
// as the course's exercises draw theirs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exercises/cloud_scenes.h"
#include "today/mistakes.h"
#include "today/observation.h"
#include "today/report.h"

namespace today {

enum class QuestionKind : std::uint8_t { Right, Mistake, Clouds };
const char* questionKindName(QuestionKind k);  // "right", "mistake", "clouds"

struct Distractor {
    MistakeId mistake;
    Report report;
};

struct Question {
    std::uint64_t number = 0;
    QuestionKind kind = QuestionKind::Right;
    Observation observation;
    Report right;
    // Right: two wrong reports, each with one mistake. Mistake: one, the
    // report shown. Clouds: none.
    std::vector<Distractor> distractors;
    int rightChoice = 0;  // Right: where the right report stands among the three, 0 to 2
    int wrongGroup = -1;  // Mistake: the index of the wrong group in the report shown

    // Clouds: the scene's layers, labelled as the course's cloud scenes are
    // ("3 Sc 1200 m"), lowest first; which of them the groups report, and
    // today's group of each; the course's 1993 group of every layer beside it.
    std::vector<CloudLayer> scene;
    std::vector<int> layersToReport;
    std::vector<std::string> cloudGroups;  // "NSC" alone when no layer is reported
    std::vector<std::string> groups1993;   // encodeCloudGroup of each layer's label

    std::vector<Report> choices() const;  // Right: the three reports in their order
};

Question makeQuestion(std::uint64_t number, QuestionKind kind);

// Sets the scene's positions and sizes on the current screen, as the
// clouds exercise lays out its layers inside its sky box.
void placeCloudScene(std::vector<CloudLayer>& scene);

// How often the generator's weather shows a feature, over `count`
// numbers from `first`: the climates, CAVOK, NSC, fog, CB, RVR, AUTO ...
struct Frequency {
    std::string what;
    int count = 0;
};
std::vector<Frequency> generatorFrequencies(std::uint64_t first, int count);

// The groups of a wrong report that are not in the right one, found from
// both ends: the unit a student clicks in a find-the-mistake question.
struct Difference {
    int first = 0;       // index of the first differing group in the wrong report
    int wrongCount = 0;  // groups of the wrong report in the difference
    int rightCount = 0;  // groups of the right report it stands for
};
Difference difference(const Report& right, const Report& wrong);

}  // namespace today
