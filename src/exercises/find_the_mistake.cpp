#include "exercises/find_the_mistake.h"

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

bool mistakeSolved[mistakeQuestions + 1];

namespace {

// Slots in report order: 1 location indicator, 2 wind, 3 wind direction
// variation, 4 visibility, 5 directional visibility, 6 present weather,
// 7 clouds (every cloud group in one slot), 8 temperatures, 9 QNH,
// 10 recent weather. An empty slot is a group the report does not have.
constexpr int slotCount = 10;

struct Report {
    const char* groups[slotCount];
    int wrong;       // the slot HELP points at
    int alsoWrong;   // a second slot that counts as the mistake, 0 if none
    const char* explanation[5];
};

constexpr Report reports[mistakeQuestions] = {
    {{"LFPG", "24002KT", "", "8000", "", "FZFG", "OVC005", "10/08", "Q0999", ""},
     6,
     0,
     {"FZFG : Freezing fog.", "This present weather is not compatible with the visibility: 8,000 m",
      "neither the temperature: 10°C.", "Remark: a correction of the visibility only is not sufficient:",
      "           FZFG remains incompatible with the temperature."}},
    {{"LEMB", "30010KT", "", "9999", "SKC", "", "", "24/12", "Q1030", ""},
     4,
     5,
     {"Both answers are correct:", "In this case: no cloud, no present weather and",
      "visibility > 10 km, the METAR report shall be: ", "LEMB 30010KT CAVOK 24/12 Q1030", ""}},
    {{"LFBO", "18015G30KT", "", "5000", "", "+TSRAGR", "SCT010", "18/17", "Q1000", ""},
     7,
     6,
     {"Both answers are correct:", "+TSRAGR: heavy thunderstorm with hail shower is not compatible ",
      " with cloud group: SCT010 (certainly not complete).",
      "If the present weather is correct, one may report for instance:",
      "LFBO 18015G30KT 5000 +TSRAGR SCT010 BKN025CB"}},
    {{"EGLL", "02005KT", "", "9999", "", "", "SCT015 BKN030 SCT100", "10/08", "Q0998", "RERA"},
     7,
     0,
     {"In this group, the rule 1-3-5 is not satisfied.", "", "", "", ""}},
    // With 1200 m of visibility CAVOK cannot replace the cloud group; without
    // "SKC" the report would hold a second mistake.
    {{"LFBD", "03010KT", "010V040", "1200NE", "6000SE", "BR", "SKC", "10/09", "Q1035", ""},
     3,
     0,
     {"If wind direction varies by 30°, a direction group is not included.",
      "Remember that conditions to include this group are:", "- total variation of direction equal to 60° or more, ",
      "- mean wind speed larger than 3 knots.", ""}},
    {{"LFLY", "15005KT", "", "1400NE", "4000SW", "BR", "OVC010", "05/05", "Q1010", ""},
     5,
     0,
     {"The visibility group is wrong or not well reported.", "To report a maximum visibility, the conditions are:",
      "  - minimum visibility < 1500 m ", "  - maximum visibility > 5000 m",
      " In the present case, only the first condition is satisfied."}},
    {{"EBBR", "23010KT", "", "4400", "", "BR", "SCT030 OVC050", "10/10", "Q1018", ""},
     4,
     6,
     {"Both answers are correct.", "To report the present weather BR (mist), the visibility",
      "must be between 1,000 and 3,000 meters.", "", ""}},
    {{"LSGG", "32015G25KT", "", "9999", "", "VCSH", "SCT030CB SCT030TCU BKN250", "18/09", "Q1000", ""},
     7,
     0,
     {"The Cumulonimbus and the Cumulus congestus are at the same level;",
      "They shall be reported in the same cloud group.",
      "One should have reported: SCT030CB BKN250 or BKN030CB BKN250,", "depending on CB and TCU cover.", ""}},
    {{"LIRA", "15018G25KT", "", "8000", "", "+SHRA", "SCT020CB BKN090 BKN250", "18/17", "Q0995", ""},
     2,
     0,
     {"The difference between mean wind speed and wind speed must",
      "be 10 kt at least for reporting the gust group.",
      "In the present case, the difference is only 7 kt and the gust", "group shall not be reported.", ""}},
};

// The clickable groups of each report; captions set at start-up, states and
// rectangles each time the report is shown.
ClickArea slots[mistakeQuestions][slotCount];

constexpr const char* introductionLines[4] = {
    "This is a synthesis exercise.",
    "Nine METAR reports are successively shown.",
    "In each of them, one group and only one is wrong.",
    "Which one ?",
};

constexpr const char* question = "There is one wrong group in this METAR report. Which one ? ";

bool accepted(const Report& r, int slot) { return slot == r.wrong || (r.alsoWrong != 0 && slot == r.alsoWrong); }

void drawIntroduction() { drawIntroductionScreen("FIND THE MISTAKE !", introductionLines); }

void drawQuestionLine() {
    setcolor(Yellow);
    settextstyle(SmallFont, HorizDir, 6);
    const int y = zoneY(6, 25);
    if (textwidth(question) <= metrics.width) {
        settextjustify(CenterText, CenterText);
        outtextxy(metrics.centreX, y, question);
    } else {
        // Broken from the indent, so it must start there, not be centred on it.
        settextjustify(LeftText, CenterText);
        drawWrappedLine(metrics.indent, y, question);
    }
}

// One or two lines of groups, each one unit after the previous; a group that
// would reach the right edge starts the second line.
void drawGroups(ClickArea (&report)[slotCount]) {
    settextstyle(SmallFont, HorizDir, 7);
    moveto(metrics.unit, zoneY(10, 25));
    placeBox(report[0], Black, White, Black);
    for (int j = 1; j < slotCount; ++j) {
        if (report[j - 1].x2 + textwidth(report[j].caption) + metrics.unit >= metrics.width)
            moveto(metrics.unit, zoneY(12, 25));
        placeBox(report[j], Black, White, Black);
    }
    textDefaults();
}

void drawReport(int n, const Navigation& nav) {
    ClickArea(&report)[slotCount] = slots[n - 1];
    for (ClickArea& slot : report) slot.state = Grey;
    // Measured in the default font, as the title bar finds the style.
    textDefaults();
    drawTitleBar(questionTitle("FIND THE MISTAKE ! : question n° ", n));
    drawNavigationBar(nav);
    showStatus("Click the wrong group.");
    drawQuestionLine();
    drawGroups(report);
}

// A group's box is as wide as its text, so a frame on its edge would touch
// the first and last letters: the green frame stands one pixel outside it,
// in the unit of space between the groups.
void frameMistake(ClickArea& slot) {
    slot.x1 -= 1;
    slot.x2 += 1;
    drawBox(slot, Black, White, Green);
}

void showSolution(int n) {
    const Report& r = reports[n - 1];
    ClickArea(&report)[slotCount] = slots[n - 1];
    for (ClickArea& slot : report) slot.state = Hidden;
    settextjustify(CenterText, CenterText);
    settextstyle(SmallFont, HorizDir, 7);
    frameMistake(report[r.wrong - 1]);
    if (r.alsoWrong != 0) frameMistake(report[r.alsoWrong - 1]);
    mistakeSolved[n] = true;
    settextstyle(SmallFont, HorizDir, 5);
    setcolor(LightGreen);
    settextjustify(LeftText, CenterText);
    for (int i = 0; i < 5; ++i) drawWrappedLine(metrics.margin, zoneY(14 + 2 * i, 25), r.explanation[i]);
    textDefaults();
}

// A group as the record of answers names it: a choice's name has no blank,
// so the cloud groups of one slot are joined by "_".
std::string recordName(std::string group) {
    std::replace(group.begin(), group.end(), ' ', '_');
    return group;
}

// Report n until the student leaves it. HELP keeps its colour here: it can
// be asked for again.
Step runReport(int n) {
    const Report& r = reports[n - 1];
    ClickArea(&report)[slotCount] = slots[n - 1];
    Navigation nav = questionBar(n, mistakeQuestions, Grey);
    drawReport(n, nav);
    const Choices groups{
        .hit =
            [&report] {
                for (int j = 1; j <= slotCount; ++j)
                    if (clicked(report[j - 1])) return j;
                return 0;
            },
        .right = [&r](int j) { return accepted(r, j); },
        .solve =
            [n](int) {
                answerFeedback(true);
                showSolution(n);
            },
        .answer = &report[r.wrong - 1],
        .question = questionId(findTheMistakeExercise, n),
        .named = [&r](int j) { return recordName(r.groups[j - 1]); },
        .correct = {recordName(r.groups[r.wrong - 1])},
    };
    return askQuestion(nav, n == mistakeQuestions, groups);
}

void initFindTheMistake() {
    std::fill(std::begin(mistakeSolved), std::end(mistakeSolved), false);
    for (int n = 0; n < mistakeQuestions; ++n)
        for (int j = 0; j < slotCount; ++j) {
            slots[n][j].caption = reports[n].groups[j];
            slots[n][j].state = Hidden;
        }
}

// The wrong group of report n, the one HELP points at.
std::vector<std::string> rightAnswer(int n) {
    const Report& r = reports[n - 1];
    return {r.groups[r.wrong - 1]};
}

ClickArea entry;

}  // namespace

constexpr Exercise findTheMistakeExercise{"find-the-mistake", " FIND THE MISTAKE !", &entry, initFindTheMistake,
                                          runFindTheMistake, questionFlags(mistakeSolved), rightAnswer};

void runFindTheMistake() {
    drawIntroduction();
    if (introductionLeadsOn()) runEachQuestion(runReport);
}
