// What a learning platform records of every answer to a question: the
// exercises tell each answer here, a layer above listens (the course's
// progress, which a host reports). The course itself keeps only which
// questions' help has shown their answer, for the run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exercises/exercise.h"

struct RecordedAnswer {
    enum class Type { Choice, Sequencing, FillIn };
    std::string question;  // stable id, "visibility-2"
    Type type = Type::Choice;
    std::vector<std::string> response;  // what the student gave, as the record names it
    std::vector<std::string> correct;   // the right response, in the same form
    bool right = false;
    double latencyMs = 0;  // from the question shown to this answer
    bool helped = false;   // the question's help had shown its answer before
    bool scored = true;    // false for a question outside the score
};

// "<id>-<n>": the stable id of question n of an exercise.
std::string questionId(const Exercise& exercise, int n);

// The listener, empty for none; called at each answer, before the screen
// shows its feedback.
extern std::function<void(const RecordedAnswer&)> answerListener;

// Start-up: no question shown yet, no help shown.
void initAnswers();
// The question is on the screen: its answers' latency counts from now.
void questionShown(const std::string& question);
// Its help has shown the answer: every later answer to it is helped.
void helpShown(const std::string& question);
bool helpWasShown(const std::string& question);
// Tells the listener; the latency is filled in here, and the answer is
// helped where it says so or the question's help was shown.
void answered(RecordedAnswer answer);

// The questions whose help has been shown, for a stored run; and back.
std::vector<std::string> helpedQuestions();
void restoreHelpedQuestions(const std::vector<std::string>& questions);
