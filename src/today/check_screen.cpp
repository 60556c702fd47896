#include "today/check_screen.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "exercises/answers.h"
#include "exercises/observation_sets.h"
#include "exercises/question_sequence.h"
#include "platform/graphics.h"
#include "today/check_questions.h"
#include "today/mistakes.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

bool todayCheckSolved[today::checkQuestionCount + 1];
std::vector<today::CheckQuestion> questions;
ClickArea answers[3];

constexpr const char* introductionLines[4] = {
    "Twelve observations of the course, coded by today's rules.",
    "Each one comes with three reports of today's form:",
    "select the one that is today's report",
    "for this observation.",
};

// "1st", "22nd", "13th": a day of the month. Neither a comma nor a letter
// below the line, which would touch the panel's next line on a short screen.
std::string ordinal(int day) {
    const int last = day % 10;
    const char* suffix = day / 10 == 1 || last == 0 || last > 3 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : "rd";
    return std::to_string(day) + suffix;
}

// The course's own panel of the set, with what today's report needs and the
// set does not say: the day, and a mean direction the set leaves out.
void drawPanel(const today::CheckQuestion& q) {
    loadObservationSet(q.set);
    ObservationSet& s = observationSet;
    s.observationTime += " on the " + ordinal(q.observation.day);
    const today::Wind& w = q.observation.wind;
    const std::string mean = std::to_string(w.direction) + "°";
    if (w.speed > 0 && !w.noDirection && s.wind.find(mean) == std::string::npos) s.wind = mean + " " + s.wind;
    // Set 0 is none: the panel draws the set as it stands now.
    drawObservationPanel(0, false);
}

// Today's reports are longer than the course's: in the panel's own size of
// the small font most keep to one line, and the longest take two, as the
// course's longest does.
constexpr int reportSize = 5;
int answerY(int j) { return zoneY(3 * j + 13, 25); }

void drawQuestion(int n, const Navigation& nav) {
    const ScreenMetrics& m = metrics;
    const today::CheckQuestion& q = questions[static_cast<std::size_t>(n - 1)];
    drawTitleBar(questionBarTitle("METAR today : Question n° ", n));
    drawNavigationBar(nav);
    showStatus("Click the number of today's report.");
    for (ClickArea& a : answers) a.state = Pink;
    drawPanel(q);
    settextstyle(SmallFont, HorizDir, 6);
    setcolor(White);
    settextjustify(LeftText, CenterText);
    outtextxy(m.margin, zoneY(14, 25), "Answers:");
    settextstyle(SmallFont, HorizDir, reportSize);
    const std::vector<today::Report> choices = q.choices();
    for (int j = 1; j <= 3; ++j) {
        const int y = answerY(j);
        moveto(m.unit, y);
        placeBox(answers[j - 1], LightBlue, White, White);
        setcolor(White);
        drawWrappedLineLeft(m.indent, y, choices[static_cast<std::size_t>(j - 1)].text());
    }
    textDefaults();
}

// A wrong report gives its place to the rule it breaks, in the lines the
// report took, so that the two others stay in sight.
void explain(const today::CheckQuestion& q, int j) {
    const ScreenMetrics& m = metrics;
    const int d = j - 1 > q.rightChoice ? j - 2 : j - 1;
    const today::Mistake& broken = today::mistake(q.distractors[static_cast<std::size_t>(d)].mistake);
    settextstyle(SmallFont, HorizDir, reportSize);
    const int y = answerY(j), h = textheight("A");
    setfillstyle(SolidFill, Black);
    bar(m.indent, y - h / 2 - 1, m.width, y + h + std::max(2, h / 5) + h / 2);
    setcolor(Yellow);
    drawWrappedLineLeft(m.indent, y, std::string("Not today's report: ") + broken.rule);
    textDefaults();
}

// PREVIOUS MENU turns Pink once the last question is solved, for the rest of
// this run of the check.
void runQuestions() {
    AreaState previous = Grey;
    runEachQuestion([&previous](int n) {
        const today::CheckQuestion& q = questions[static_cast<std::size_t>(n - 1)];
        Navigation nav = questionBar(n, today::checkQuestionCount, previous);
        drawQuestion(n, nav);
        Choices choices = threeChoices(answers, q.rightChoice + 1, todayCheckSolved[n], SmallFont, reportSize);
        // A wrong report is explained where it stands before the feedback is
        // given, which then keeps clear of the explanation.
        choices.right = [&q](int j) {
            if (j == q.rightChoice + 1) return true;
            explain(q, j);
            return false;
        };
        choices.helpTurnsGrey = true;
        // Recorded for the instructor, outside the course's score.
        choices.question = questionId(todayCheckExercise, n);
        choices.scored = false;
        const Step step = askQuestion(nav, n == today::checkQuestionCount, choices);
        previous = nav.previous;
        return step;
    });
}

void initTodayCheck() {
    std::fill(std::begin(todayCheckSolved), std::end(todayCheckSolved), false);
    questions = today::checkQuestions();
    setUpPink({{answers[0], " 1 "}, {answers[1], " 2 "}, {answers[2], " 3 "}});
}

std::vector<std::string> rightAnswer(int n) {
    return {" " + std::to_string(questions[static_cast<std::size_t>(n - 1)].rightChoice + 1) + " "};
}

// The check is entered from the METAR today menu, whose area is its own;
// this one stands for it in the row.
ClickArea entry;

}  // namespace

constexpr Exercise todayCheckExercise{"today-check", " SHORT CHECK ", &entry, initTodayCheck, runTodayCheck,
                                      questionFlags(todayCheckSolved), rightAnswer};

namespace {
bool allSolved() {
    return std::all_of(std::begin(todayCheckSolved) + 1, std::end(todayCheckSolved), [](bool s) { return s; });
}
}  // namespace

constexpr TodayTopic todayCheckTopic{.id = "today-check", .caption = " SHORT CHECK ", .run = runTodayCheck,
                                     .done = allSolved};

void runTodayCheck() {
    drawIntroductionScreen("METAR today : Check", introductionLines);
    if (introductionLeadsOn()) runQuestions();
}
