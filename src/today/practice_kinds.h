// The three kinds of practice question on the screen, and what they share:
// the frame with the question's number, and the lines that explain an answer.
#pragma once

#include <string>

#include "exercises/question_sequence.h"
#include "today/practice.h"
#include "today/practice_answers.h"
#include "ui/frame.h"

namespace today {

// Each draws its question and runs it until the student leaves it with BACK,
// NEXT or PREVIOUS MENU; nav keeps the states the bar shows.
Step askRightReport(const Question& q, Navigation& nav);
Step askMistake(const Question& q, Navigation& nav);
Step askClouds(const Question& q, Navigation& nav);

// The observation panel, from row 1 of 25 down to the text line y of what
// follows it, in the small font at size: twelve rows at most.
void drawPanelAbove(const Observation& o, int y, int size);

// Title (the kind and the number), navigation bar and prompt of a question.
void drawQuestionFrame(const Question& q, const Navigation& nav, const char* prompt);

// An explanation in the small font at size 5, from the margin on the text
// line y, broken once where it is too long for the screen.
void writeExplanation(int y, int colour, const std::string& text);

// Black from the left edge to the right between y1 and y2: what an answer
// replaces.
void clearBand(int y1, int y2);

// The record of an answer to q.
void recordAnswer(const Question& q, const std::string& response, const std::string& correctResponse, bool correct,
                  bool helped);

}  // namespace today
