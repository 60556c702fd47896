// What the question-by-question exercises share: the way from their
// introduction through their questions, and the pointer that shows the way.
#pragma once

#include "ui/click_area.h"

// What the student did to leave a question.
enum class Step { Leave, Back, Forward };

// Puts the pointer on the middle of an area: HELP after a wrong answer, the
// right answer after HELP.
void pointAt(const ClickArea& a);

// Writes the four lines of an introduction centred one under the other, in
// the small font at size 6, or at 5 when one of them is wider than the screen.
void drawCentredIntroduction(const char* const (&lines)[4]);

// Waits on an introduction screen, where QUIT asks: true for NEXT, false for
// PREVIOUS MENU.
bool introductionLeadsOn();

// Questions 1, 2, ... by BACK and NEXT until one is left by PREVIOUS MENU.
// BACK is hidden on the first question and NEXT on the last, so n stays in
// range.
template <class Question>
void runEachQuestion(Question&& question) {
    int n = 1;
    for (;;) {
        const Step step = question(n);
        if (step == Step::Leave) return;
        n += step == Step::Back ? -1 : 1;
    }
}
