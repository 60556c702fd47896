// The fixed check of the METAR today section: twelve of the course's own
// observation sets, each with today's report and two wrong ones from the
// mistakes table, beside the 1993 report that the course's sets hold.
#pragma once

#include <string>
#include <vector>

#include "today/mistakes.h"
#include "today/observation.h"
#include "today/practice.h"

namespace today {

constexpr int checkQuestionCount = 12;
constexpr int checkDay = 22;  // the sets give no day; today's time group needs one

struct CheckQuestion {
    int set = 0;  // the course's observation set, 1 to 18
    Observation observation;
    Report right;
    std::vector<Distractor> distractors;  // two
    int rightChoice = 0;                  // where the right report stands among the three
    std::string report1993;               // "LFEM " and the set's report, as the course holds it
    std::vector<Report> choices() const;
};

std::vector<CheckQuestion> checkQuestions();

// Set n of the course's observation sets in today's terms, for the sets the
// check holds (1 to 7, 11, 12, 14, 15, 16); any other n throws
// std::invalid_argument.
Observation courseSetObservation(int set);

}  // namespace today
