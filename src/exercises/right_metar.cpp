/*
 * Runs the questions that ask which of three reports encodes the observation shown. The number n
 * ties the data together: question n uses observation set n, table entry n - 1 and flag
 * rightMetarSolved[n]. The right report is not in the question table; drawQuestion copies it from
 * observationSet once the panel has loaded the set. initRightMetar must have run before
 * runRightMetar, which shows the introduction and then lets runQuestions alternate between
 * drawQuestion and askQuestion.
 */
#include "exercises/right_metar.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "exercises/answers.h"
#include "exercises/observation_sets.h"
#include "exercises/question_sequence.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

// Indexed by the question's number directly, hence the extra element; slot 0 belongs to no
// question.
bool rightMetarSolved[rightMetarQuestions + 1];

namespace {

// right and the null slot must agree: question 1 has right = 2 and its second choice null. Were
// they to differ, the set's report would overwrite a wrong choice and the null slot would show as
// an empty line.
struct Question {
    int right;                // 1 to 3
    const char* choices[3];   // the right slot is filled from the observation set
};

// The order is that of observation sets 1 to 14, so moving an entry would pair it with another
// observation. The texts leave out the station, which is written in front of them when drawn.
constexpr Question questions[rightMetarQuestions] = {
    {2, {"14019G31KT 9999 SCT040 BKN100 SCT230 21/12 Q1015", nullptr, "14019KT 9999 SCT040 BKN100 21/12 Q1015"}},
    {1, {nullptr, "02004KT 4000 SCT003 SCT026 OVC093  20/18 Q1025", "02004KT 4000 SCT003 OVC093 20/18 Q1025"}},
    {2,
     {"12004KT 9999 SHRA SCT040CB BKN100 BKN250 20/15 Q1013", nullptr,
      "12004G12KT 9999 -SHRA SCT040CB BKN100 BKN250 20/15 Q1013"}},
    {1,
     {nullptr, "12008KT 4500 TS SCT043 SCT046CB 18/12 Q1011",
      "12008KT 4500 VCTS SCT043TCU SCT046CB SCT250 18/12 Q1011"}},
    {3,
     {"24008KT 9999 SHRA SCT030TCU SCT033CB SCT100 21/18 Q0998",
      "24008KT 9999 SHRA SCT030TCU SCT033CB 21/18 Q0998 RETS", nullptr}},
    {1, {nullptr, "32012KT 9999 CAVOK M02/M02 Q1018", "32012KT 9999 SCT070 SCT250 M01/M02 Q1018"}},
    {2, {"VRB02KT 1500 SKC M00/M01 Q1018", nullptr, "VRB02KT 1500 BR SKC M00/M01 Q1018"}},
    {2, {"00000KT 0250 FG VV/// M04/M04 Q1027", nullptr, "00000KT 0250 FZFG M04/M04 Q1027"}},
    {1, {nullptr, "14006KT 2500 -RADZ OVC002 02/01 Q1020", "14006KT 2500 -RA BR OVC002 02/01 Q1020"}},
    {3, {"12006KT 3000 SCT003 10/02 Q1003", "12006KT 3000 BR SCT003 10/02 Q1003", nullptr}},
    {1,
     {nullptr, "VRB02KT 9999 SCT004 SCT026 SCT230 03/M01 Q1007",
      "VRB02KT 9999 SCT004 SCT026 SCT230 03/M02 Q1007"}},
    {2,
     {"14012KT 9999 SCT009 BKN012CB SCT070 24/21 Q1009", nullptr,
      "14012KT 9999 SCT009 SCT012CB SCT012TCU 24/21 Q1009"}},
    {1, {nullptr, "00000KT 1400 BR SCT017 08/07 Q1012", "00000KT 1400SE BR SCT017 08/07 Q1012"}},
    {3,
     {"VRB14KT 8000 VCSH TS SCT024CB SCT025TCU SCT250 12/09 Q1014",
      "VRB14KT 8000 TS SCT024CB SCT025TCU SCT250 12/09 Q1014", nullptr}},
};

// The working copy of the table's texts. A right slot stays empty until its question is first
// drawn.
std::string choices[rightMetarQuestions][3];

constexpr const char* introductionLines[4] = {
    "This exercise is proposed in Multiple Choice Questionnaire form.",
    "From the different observation sets which are presented,",
    "select the corresponding METAR report",
    "among three possible choices.",
};

void drawIntroduction() { drawIntroductionScreen("THE RIGHT METAR", introductionLines); }

// Narrow screens get the short form.
std::string titleOf(int n) { return questionBarTitle("THE RIGHT METAR : Question n° ", n); }

void drawQuestion(int n, ClickArea (&answers)[3], const Navigation& nav) {
    const ScreenMetrics& m = metrics;
    drawTitleBar(titleOf(n));
    drawNavigationBar(nav);
    showStatus("Click the number of the right answer.");
    // The three areas serve all the questions and are hidden when one is solved, so they are
    // opened again here, also for a solved question the student comes back to.
    for (ClickArea& a : answers) a.state = Pink;
    // This must come before the next line: it loads set n into observationSet, whose report is
    // then the right choice. For question 5, with right = 3, the report goes to choices[4][2].
    drawObservationPanel(n, false);
    choices[n - 1][questions[n - 1].right - 1] = observationSet.metar;

    settextstyle(SmallFont, HorizDir, 6);
    setcolor(White);
    settextjustify(LeftText, CenterText);
    outtextxy(m.margin, zoneY(14, 25), "Answers:");
    for (int j = 1; j <= 3; ++j) {
        // The answers stand on rows 16, 19 and 22 of 25, which leaves room for a long report to
        // run on to a second line.
        const int y = zoneY(3 * j + 13, 25);
        moveto(m.unit, y);
        placeBox(answers[j - 1], LightBlue, White, White);
        setcolor(White);
        const std::string station = std::string(observationStation) + " ";
        outtextxy(m.indent, y, station);
        // The report starts where the station ends, measured in the style the station was just
        // written in.
        drawWrappedLineLeft(m.indent + textwidth(station), y, choices[n - 1][j - 1]);
    }
    textDefaults();
}

// The questions, from question 1, until PREVIOUS MENU. PREVIOUS MENU turns
// Pink once question 14 has been solved, and stays so for the rest of the run
// of the exercise.
void runQuestions() {
    ClickArea answers[3] = {{.caption = " 1 ", .state = Pink}, {.caption = " 2 ", .state = Pink},
                            {.caption = " 3 ", .state = Pink}};
    AreaState previous = Grey;
    runEachQuestion([&](int n) {
        Navigation nav = questionBar(n, rightMetarQuestions, previous);
        drawQuestion(n, answers, nav);
        // This local hides the table of the same name inside the lambda.
        Choices choices = threeChoices(answers, questions[n - 1].right, rightMetarSolved[n], SmallFont, 6);
        // HELP goes Grey after use, but a further wrong answer turns it Pink again.
        choices.helpTurnsGrey = true;
        // threeChoices leaves the id empty, and without one askQuestion would record no answers.
        choices.question = questionId(rightMetarExercise, n);
        const Step step = askQuestion(nav, n == rightMetarQuestions, choices);
        // askQuestion changes nav.previous only when the last question is solved; copying it back
        // hands that colour to the bars drawn later.
        previous = nav.previous;
        return step;
    });
}

void initRightMetar() {
    std::fill(std::begin(rightMetarSolved), std::end(rightMetarSolved), false);
    // A null slot becomes an empty string, because a std::string must not be built from a null
    // pointer.
    for (int n = 0; n < rightMetarQuestions; ++n)
        for (int j = 0; j < 3; ++j) choices[n][j] = questions[n].choices[j] ? questions[n].choices[j] : "";
}

// Written with the spaces of the box captions: question 1 gives " 2 ".
std::vector<std::string> rightAnswer(int n) { return {" " + std::to_string(questions[n - 1].right) + " "}; }

ClickArea entry;

}  // namespace

// Where its entry overlaps a neighbour's on a short screen, a click there is
// the right METAR's.
constexpr Exercise rightMetarExercise{"right-metar", " THE RIGHT METAR ", &entry, initRightMetar, runRightMetar,
                                      questionFlags(rightMetarSolved), rightAnswer, true};

// n must be 1 to 14; it is not checked.
int rightMetarAnswer(int n) { return questions[n - 1].right; }

void runRightMetar() {
    drawIntroduction();
    if (introductionLeadsOn()) runQuestions();
}
