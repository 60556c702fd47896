// What the question-by-question exercises share: the way from their
// introduction through their questions, and the pointer that shows the way.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/click_area.h"
#include "ui/frame.h"

// What the student did to leave a question.
enum class Step { Leave, Back, Forward };

// Writes the four lines of an introduction centred one under the other, in
// the small font at size 6, or at 5 when one of them is wider than the screen.
void drawCentredIntroduction(const char* const (&lines)[4]);

// An exercise's introduction screen: its title, QUIT and PREVIOUS MENU Grey,
// NEXT Pink and its prompt, and the four lines centred.
void drawIntroductionScreen(const char* title, const char* const (&lines)[4]);

// Waits on an introduction screen, where QUIT asks: true for NEXT, false for
// PREVIOUS MENU.
bool introductionLeadsOn();

// lead and the question's number, or " Question n°" and the number where that
// would not fit the title bar as measured in the current text style.
std::string questionTitle(std::string_view lead, int n);
// The same, measured in the title bar's own style.
std::string questionBarTitle(std::string_view lead, int n);

// What a multiple-choice question needs from its exercise.
struct Choices {
    std::function<int()> hit;          // the choice the last click hit, 0 for none
    std::function<bool(int)> right;    // whether that choice answers the question
    std::function<void(int)> solve;    // marks the question solved and shows it, tone and message included
    const ClickArea* answer = nullptr;  // where HELP puts the pointer
    bool helpTurnsGrey = false;        // HELP is Grey once asked, not kept Pink to be asked again
    // For the record of answers: the question's id ("visibility-2"), how a
    // choice reads in it, and the right one read so.
    std::string question = {};
    std::function<std::string(int)> named = {};
    std::vector<std::string> correct = {};
    bool scored = true;  // false for a question outside the course's score
    // Told of a wrong choice before its feedback, and of HELP once it has
    // shown the answer; for what a question says and keeps beyond the
    // course's own exercises.
    std::function<void(int)> wrong = {};
    std::function<void()> helped = {};
};

// Three answer areas, one of them right (1 to 3): the right one, once
// clicked, is framed in LightMagenta in the given font and the question
// marked solved.
Choices threeChoices(ClickArea (&answers)[3], int right, bool& solved, int font, int size);

// The bar of question n of count: QUIT Grey, PREVIOUS MENU as given, BACK
// Grey but on the first, NEXT Grey but on the last.
Navigation questionBar(int n, int count, AreaState previous);

// A question on the screen, its bar drawn from nav, until the student leaves
// it. A wrong choice makes HELP Pink and puts the pointer on it; a right one
// makes the way on Pink: NEXT, or on the last question the third button.
// nav keeps the states the bar shows.
Step askQuestion(Navigation& nav, bool last, const Choices& choices);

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
