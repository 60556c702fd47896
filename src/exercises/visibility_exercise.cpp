#include "exercises/visibility_exercise.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "exercises/answers.h"
#include "exercises/question_sequence.h"
#include "lessons/compass_rose.h"
#include "lessons/visibility.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

bool visibilitySolved[visibilityQuestions + 1];

namespace {

ClickArea entry;

// An observed visibility: metres and bearings in degrees.
struct Observation {
    int minimum;
    int minimumDirection;
    int maximum;
    int maximumDirection;
};

struct Question {
    Observation seen;
    const char* answers[3];
    int right;  // 1 to 3
};

constexpr Question questions[visibilityQuestions] = {
    {{1000, 45, 2000, 160}, {" 1000 ", " 1000NE 2000SE ", " 1000NE "}, 3},
    {{1200, 90, 6000, 300}, {" 1200 ", " 1200E ", " 1200E 6000NW"}, 3},
    {{6000, 90, 8000, 45}, {" 6000 ", " 6000E 8000NE ", " 6000E "}, 1},
    {{3000, 210, 4000, 130}, {" 3000SW ", " 3000SW 4000SE ", " 3000 "}, 3},
    {{1800, 350, 4000, 45}, {" 1800 ", " 1800N ", " 1800N 4000NE "}, 2},
};

// The worked example of the introduction; its areas are only shown.
constexpr Observation example = {8000, 180, 14000, 90};
constexpr const char* exampleAnswers[3] = {" 8000S ", " 8000S 9999E ", " 8000 "};
constexpr int exampleRight = 3;

constexpr const char* introductionLines[4] = {
    "This exercise is proposed in Multiple Choice Questionnaire form.",
    "From the different observation sets which are presented,",
    "select the right way to report the METAR visibility group",
    "among three possible choices.",
};

// The answer areas of each question; captions set at start-up, Pink while
// the question is open, Hidden once it has been answered.
ClickArea answerAreas[visibilityQuestions][3];

// The compass rose and the two arrows around (cx, cy). On a screen shorter
// than 480 lines the picture shrinks with the rows, as the text above and
// below it does; its letters keep their size, and so their two units of
// space beyond the spokes.
void drawObservation(int cx, int cy, const Observation& o, int roseDelay, int arrowDelay) {
    const ScreenMetrics& m = metrics;
    const int spokeLength = rowScaled(m.indent);
    const int labelRadius = spokeLength + 2 * m.unit;
    textDefaults();  // the compass labels are written in the default font
    moveto(cx, cy);
    drawCompassRose(spokeLength, labelRadius, roseDelay);
    moveto(cx, cy);
    drawVisibilitySectors(o.maximum, o.minimum, o.maximumDirection, o.minimumDirection, rowScaled(2 * m.indent),
                          true, arrowDelay);
    textDefaults();
}

void smallText(int colour) {
    settextstyle(SmallFont, HorizDir, 5);
    settextjustify(LeftText, CenterText);
    setcolor(colour);
}

void introduction() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("VISIBILITY");
    // The third button reads BACK TO COURSE when the exercise was started
    // from the course rather than from the exercises menu.
    drawNavigationBar({.quit = Grey, .previous = Grey, .next = Pink, .backToCourse = enteredFromCourse});
    entry.state = Grey;

    smallText(Yellow);
    for (int i = 0; i < 4; ++i) outtextxy(m.margin, zoneY(2 + i, 25), introductionLines[i]);
    setcolor(White);
    settextjustify(CenterText, CenterText);
    outtextxy(m.centreX, zoneY(6, 25), "EXAMPLE :");
    settextjustify(LeftText, CenterText);
    outtextxy(m.margin, zoneY(10, 25), "The observed visibility is: ");

    drawObservation(m.centreX, m.centreY, example, 250, 1000);

    setcolor(Yellow);
    pause(2000);
    // The choices' boxes are taller than the rows between the lines above
    // and below them leave free: the line above goes one row up, and the
    // boxes stand midway between it and the line below.
    smallText(Yellow);
    outtextxy(m.margin, zoneY(19, 25), "Possible choices: ");

    ClickArea shown[3];
    settextstyle(TriplexFont, HorizDir, 2);
    moveto(m.indent, zoneY(43, 50));
    for (int i = 0; i < 3; ++i) {
        shown[i].caption = exampleAnswers[i];
        placeBox(shown[i], Black, White, LightBlue);
    }
    const ClickArea& right = shown[exampleRight - 1];
    pause(1500);
    drawBox(right, Black, White, LightMagenta);
    pause(1500);
    drawBox(right, Black, White, LightBlue);
    pause(1500);

    smallText(Yellow);
    const char* lead = "Correct way to report the visibility group: ";
    outtextxy(m.margin, zoneY(24, 25), lead);
    pause(1000);
    outtextxy(m.margin + textwidth(lead), zoneY(24, 25), exampleAnswers[exampleRight - 1]);
    textDefaults();
    showStatus("Click NEXT");
}

void drawQuestion(int n, const Navigation& nav) {
    const ScreenMetrics& m = metrics;
    ClickArea(&answers)[3] = answerAreas[n - 1];
    for (ClickArea& a : answers) a.state = Pink;
    // Measured in the default font, the style the title bar finds.
    textDefaults();
    drawTitleBar(questionTitle("VISIBILITY : question n° ", n));
    drawNavigationBar(nav);
    showStatus(" Click the right answer. ");

    smallText(Yellow);
    outtextxy(m.margin, zoneY(2, 25), "The observed visibility is: ");
    outtextxy(m.margin, zoneY(16, 25), "Possible choices: ");

    drawObservation(m.centreX, m.thirdY, questions[n - 1].seen, 0, 0);
    pause(250);

    settextstyle(TriplexFont, HorizDir, 2);
    moveto(m.indent, zoneY(20, 25));
    for (ClickArea& a : answers) placeBox(a, Black, White, LightBlue);
    textDefaults();
}

// Question n until the student leaves it. HELP keeps its colour here: it
// can be asked for again.
Step runQuestion(int n) {
    Navigation nav{.quit = Grey,
                   .previous = Grey,
                   .back = n == 1 ? Hidden : Grey,
                   .next = n == visibilityQuestions ? Hidden : Grey,
                   .backToCourse = enteredFromCourse};
    drawQuestion(n, nav);
    Choices choices = threeChoices(answerAreas[n - 1], questions[n - 1].right, visibilitySolved[n], TriplexFont, 2);
    choices.question = questionId(visibilityExercise, n);
    return askQuestion(nav, n == visibilityQuestions, choices);
}

void initVisibilityExercise() {
    std::fill(std::begin(visibilitySolved), std::end(visibilitySolved), false);
    visibilityExerciseLink = {runVisibilityExercise, &entry};
    for (int n = 0; n < visibilityQuestions; ++n)
        for (int k = 0; k < 3; ++k) {
            answerAreas[n][k].caption = questions[n].answers[k];
            answerAreas[n][k].state = Hidden;
        }
}

std::vector<std::string> rightAnswer(int n) {
    const Question& q = questions[n - 1];
    return {q.answers[q.right - 1]};
}

}  // namespace

constexpr Exercise visibilityExercise{"visibility", " VISIBILITY ", &entry, initVisibilityExercise,
                                      runVisibilityExercise, questionFlags(visibilitySolved), rightAnswer};

void runVisibilityExercise() {
    introduction();
    if (introductionLeadsOn()) runEachQuestion(runQuestion);
}
