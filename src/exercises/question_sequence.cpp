/*
 * Carries multiple-choice questions from the introduction screen to the click that leaves them.
 * askQuestion runs the click loop and knows a question only through the functions in Choices;
 * threeChoices builds those for the case of three boxes. The bar's states live in the caller's
 * Navigation, which the loop changes before it redraws the bar, so the caller can read them
 * afterwards. The Step returned is what runEachQuestion turns into the next question's number.
 */
#include "exercises/question_sequence.h"

#include <string>

#include "exercises/answers.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/state_saver.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

void drawCentredIntroduction(const char* const (&lines)[4]) {
    setcolor(Yellow);
    // Size 6 must be set before the loop, since textwidth measures in the current style. One line
    // that is too wide puts all four in size 5.
    settextstyle(SmallFont, HorizDir, 6);
    for (const char* line : lines)
        if (textwidth(line) > metrics.width) settextstyle(SmallFont, HorizDir, 5);
    settextjustify(CenterText, CenterText);
    for (int i = 0; i < 4; ++i) outtextxy(metrics.centreX, zoneY(6 + 4 * i, 25), lines[i]);
    textDefaults();
}

void drawIntroductionScreen(const char* title, const char* const (&lines)[4]) {
    drawTitleBar(title);
    drawNavigationBar({.quit = Grey, .previous = Grey, .next = Pink});
    showStatus("Click NEXT");
    drawCentredIntroduction(lines);
}

std::string questionTitle(std::string_view lead, int n) {
    std::string title = std::string(lead) + std::to_string(n);
    // The indent is counted on both sides, and a title that fills the width exactly already gets
    // the short form.
    if (textwidth(title) + 2 * metrics.indent >= metrics.width) title = " Question n°" + std::to_string(n);
    return title;
}

std::string questionBarTitle(std::string_view lead, int n) {
    const DrawingStateSaver saved;
    settextstyle(TriplexFont, HorizDir, 2);
    return questionTitle(lead, n);
}

// The functions keep references to answers and solved, so both must outlive the returned Choices;
// right, font and size are copied. right must be 1 to 3, because it also picks the area HELP
// points at.
Choices threeChoices(ClickArea (&answers)[3], int right, bool& solved, int font, int size) {
    return Choices{
        .hit =
            [&answers] {
                for (int k = 1; k <= 3; ++k)
                    if (clicked(answers[k - 1])) return k;
                return 0;
            },
        .right = [right](int k) { return k == right; },
        .solve =
            [&answers, &solved, font, size](int k) {
                // Hiding the areas closes the question: hit finds none of them from here on.
                for (ClickArea& a : answers) a.state = Hidden;
                solved = true;
                settextstyle(font, HorizDir, size);
                drawBox(answers[k - 1], Black, White, LightMagenta);
                textDefaults();
                answerFeedback(true, BoxPlace::Apart);
            },
        .answer = &answers[right - 1],
        .question = {},
        .named = [](int k) { return std::to_string(k); },
        .correct = {std::to_string(right)},
    };
}

Navigation questionBar(int n, int count, AreaState previous) {
    // With a count of 14, question 1 hides BACK and question 14 hides NEXT; a count of 1 would
    // hide both.
    return {.quit = Grey, .previous = previous, .back = n == 1 ? Hidden : Grey, .next = n == count ? Hidden : Grey};
}

Step askQuestion(Navigation& nav, bool last, const Choices& choices) {
    questionShown(choices.question);
    for (;;) {
        nextClick();
        if (const int hit = choices.hit(); hit != 0) {
            const bool right = choices.right(hit);
            // A question without an id is played as usual but leaves no record of its answers.
            if (!choices.question.empty())
                answered({.question = choices.question,
                          .response = {choices.named(hit)},
                          .correct = choices.correct,
                          .right = right,
                          .scored = choices.scored});
            if (right) {
                choices.solve(hit);
                if (last) {
                    nav.next = Hidden;
                    nav.previous = Pink;
                    showStatus(nav.backToCourse ? "Click BACK TO COURSE" : "Click PREVIOUS MENU");
                } else {
                    showStatus("Click NEXT");
                    nav.next = Pink;
                }
                nav.help = Hidden;
                drawNavigationBar(nav);
            } else {
                // Wrong answers are neither counted nor limited.
                nav.help = Pink;
                // The callback may change the text style, so the defaults are set again before the
                // feedback.
                if (choices.wrong) choices.wrong(hit);
                textDefaults();
                answerFeedback(false, BoxPlace::Apart);
                drawNavigationBar(nav);
                pointAt(helpButton);
            }
            continue;
        }
        if (clicked(helpButton)) {
            helpShown(choices.question);
            if (choices.helpTurnsGrey) {
                nav.help = Grey;
                drawNavigationBar(nav);
            }
            messageBox(" The cursor points to the correct answer ! ", LightBlue, Yellow, Yellow, BoxPlace::Apart);
            pointAt(*choices.answer);
            if (choices.helped) choices.helped();
            continue;
        }
        // Leaving does not depend on the question being solved. A click that matches nothing goes
        // round the loop again.
        if (clicked(previousButton)) return Step::Leave;
        if (clicked(nextButton)) return Step::Forward;
        if (clicked(backButton)) return Step::Back;
    }
}

// The buttons are told apart by address, so waitForOneOf has to return the button object itself.
bool introductionLeadsOn() { return &waitForOneOf({&previousButton, &nextButton}) == &nextButton; }
