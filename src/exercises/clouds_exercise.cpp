#include "exercises/clouds_exercise.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

#include "exercises/answers.h"
#include "exercises/cloud_scenes.h"
#include "exercises/question_sequence.h"
#include "lessons/clouds.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

bool cloudsSolved[cloudsQuestions + 1];
ClickArea cloudsEndArea;
ClickArea cloudsExpectedAreas[cloudsQuestions + 1];

namespace {

ClickArea entry;

constexpr int maxLayers = 8;
// More groups than this never make a report under the rule 1-3-5 and the
// convective supplements of these scenes.
constexpr int maxSelected = 4;

// A layer as planned: its label, xStart at column col of cols, its text row
// of 25 and its symbol size.
struct LayerPlace {
    const char* label;
    int col, cols;
    int row;
    int size;
};

// Layers lowest first; the list ends at the first empty slot. Labels on the
// lowest row sit over the valley at 3/10, clear of the hills. On a short
// screen the rows lie closer than a label is tall, so a label keeps clear of
// the label and the symbols of the next row: a stratus under one is drawn at
// size 0 and a tower beside it starts at 9/20. The cumulonimbus under the
// cirrus of question 10 is a size smaller, so that its anvil stays below
// them. No label sits on rows 12 or 14, which the edge of a message box
// crosses on some screens.
struct QuestionPlan {
    LayerPlace layers[maxLayers];
    const char* expected;
};

constexpr QuestionPlan plans[cloudsQuestions] = {
    {{{"1 Cu 700 m", 3, 10, 16, 2}, {"1 Ac 3300 m", 3, 10, 10, 1}}, "SCT023"},
    {{{"2 Sc 900 m", 3, 10, 15, 2}, {"3 Ac 2700 m", 3, 10, 10, 1}}, "SCT030 SCT090"},
    {{{"2 St 100 m", 3, 10, 16, 2}, {"4 Sc 1200 m", 2, 10, 13, 2}, {"7 Ac 3200 m", 3, 20, 9, 1}},
     "SCT003 SCT040 BKN100"},
    {{{"1 St 100 m", 3, 10, 16, 2}, {"4 Sc 1500 m", 2, 10, 13, 2}, {"4 Ac 3300 m", 3, 20, 9, 1}}, "SCT003 SCT050"},
    {{{"2 St 120 m", 3, 10, 16, 2}, {"2 Sc 950 m", 3, 10, 13, 2}, {"1 Ci 6900 m", 3, 20, 7, 2}}, "SCT004"},
    {{{"3 Sc 1200 m", 2, 10, 15, 2}, {"2 Sc 1800 m", 3, 10, 13, 2}, {"3 Ac 2700 m", 4, 20, 9, 1}}, "SCT040 SCT090"},
    {{{"1 Cu 800 m", 2, 10, 15, 2},
      {"2 Sc 1200 m", 5, 10, 13, 2},
      {"5 Ac 3500 m", 2, 10, 10, 1},
      {"5 Ci 7000 m", 3, 10, 7, 2}},
     "SCT026 BKN110 BKN230"},
    {{{"1 St 80 m", 3, 10, 16, 0},
      {"1 Cu 330 m", 9, 20, 15, 2},
      {"2 Sc 1200 m", 2, 10, 13, 2},
      {"4 Ac 2500 m", 4, 10, 10, 1},
      {"4 As 4000 m", 2, 10, 9, 4},
      {"5 Cc 6500 m", 4, 10, 6, 0},
      {"2 Ci 7500 m", 3, 20, 5, 2}},
     "SCT002 SCT083 BKN210"},
    {{{"2 Cb 600 m", 4, 10, 15, 4}, {"1 Sc 1450 m", 2, 10, 13, 2}, {"3 Ac 3600 m", 2, 20, 9, 1}}, "SCT020CB SCT120"},
    {{{"1 St 300 m", 3, 10, 16, 0},
      {"2 Cb 1100 m", 9, 20, 15, 3},
      {"3 Ac 3300 m", 2, 10, 10, 1},
      {"5 Ci 7000 m", 2, 20, 4, 2}},
     "SCT010 SCT036CB SCT110 BKN230"},
    {{{"1 St 250 m", 3, 10, 16, 0}, {"3 TCu 900 m", 9, 20, 15, 4}, {"3 Sc 1200 m", 2, 20, 13, 2}},
     "SCT008 SCT030TCU"},
};

struct Question {
    int layerCount = 0;
    CloudLayer layers[maxLayers];
};
Question questions[cloudsQuestions + 1];  // from 1, like the solved flags

Rect skyBox;

constexpr const char* introductionLines[4] = {
    "In this exercise,",
    " several cloud observation examples are shown.",
    " Click the cloud layers which have to be reported",
    " in the METAR cloud groups.",
};

constexpr const char* reportedText = "The cloud group shall be reported: ";

// One run of the question sequence.
struct Sequence {
    int n = 1;
    std::string answer;               // the selected layers' groups, joined by blanks
    ClickArea groups[maxSelected];    // the answer line as placed; the last one placed ends it
    int groupCount = 0;
    bool retry = false;
    bool evaluated = false;
    bool showRule = true;             // what HELP shows: the rule 1-3-5, or the expected groups
    // The states a question keeps while it is on the screen. Started from the
    // clouds lesson, the third button reads BACK TO COURSE.
    Navigation nav{.quit = Grey, .backToCourse = enteredFromCourse};
};

// The centre of a line of triplex boxes on row `row` of 25, below a line of
// text in (font, size) on row `above`. A short screen keeps the triplex's
// height while its rows shrink: there the line moves down, so that its boxes
// leave that text whole.
int boxLineY(int row, int above, int font, int size) {
    settextstyle(font, HorizDir, size);
    const int textBottom = zoneY(above, 25) + textheight("A") / 2;
    settextstyle(TriplexFont, HorizDir, 1);
    const int reach = textheight("A");
    textDefaults();
    return std::max(zoneY(row, 25), textBottom + 1 + reach);
}

// The answer line, under the instructions' last line.
int answerLineY() { return boxLineY(23, 21, SmallFont, 5); }

// What the answer line moved down by, for the bars that clear it.
int answerLineShift() { return answerLineY() - zoneY(23, 25); }

void placeEnd() {
    moveto(screenX(9, 10), zoneY(23, 25));
    placeArea(cloudsEndArea);
}

void writeLines(int x, int firstRow, const char* const* lines, int count) {
    settextjustify(LeftText, CenterText);
    for (int i = 0; i < count; ++i) outtextxy(x, zoneY(firstRow + i, 25), lines[i]);
}

// The worked example plays by itself; the student only reads.
void playIntroduction() {
    const ScreenMetrics& m = metrics;
    drawTitleBar(" CLOUDS ");
    drawNavigationBar({.quit = Grey, .previous = Grey, .next = Pink, .backToCourse = enteredFromCourse});
    // Started is enough to stop suggesting it; the menu recomputes the
    // state from the solved flags when it is drawn again.
    entry.state = Grey;

    settextstyle(SmallFont, HorizDir, 5);
    setcolor(Yellow);
    writeLines(m.margin, 2, introductionLines, 4);
    pause(2500);

    setcolor(White);  // still in the small font of the lines above
    settextjustify(CenterText, CenterText);
    outtextxy(screenX(5, 10), zoneY(6, 25), "EXAMPLE:");
    textDefaults();
    pause(1000);

    drawSkyBox(screenX(1, 10), zoneY(7, 25), screenX(9, 10), zoneY(20, 25), true);
    textDefaults();
    CloudLayer cumulus{.area = {.caption = "1 Cu 600 m"},
                       .xStart = screenX(3, 10),
                       .xEnd = screenX(9, 10),
                       .y = zoneY(18, 25),
                       .size = 2};
    CloudLayer cirrus{.area = {.caption = "1 Ci 12000 m"},
                      .xStart = screenX(4, 10),
                      .xEnd = screenX(9, 10),
                      .y = zoneY(9, 25),
                      .size = 1};
    drawCloudLayer(cumulus, false);
    drawCloudLayer(cirrus, false);
    pause(1500);
    drawBox(cumulus.area, LightBlue, Yellow, LightRed);
    pause(2000);
    drawBox(cumulus.area, LightBlue, Yellow, LightBlue);

    settextstyle(SmallFont, HorizDir, 6);
    setcolor(Yellow);
    settextjustify(LeftText, CenterText);
    outtextxy(m.indent, zoneY(22, 25), reportedText);
    pause(1450);
    outtextxy(m.indent + textwidth(reportedText), zoneY(22, 25), encodeCloudGroup(cumulus.area.caption));
    textDefaults();

    pause(250);
    showStatus("Click NEXT");
    pointAt(nextButton);
}

void appendGroup(Sequence& s, const std::string& label) {
    if (s.groupCount == maxSelected) return;  // the selection never holds more
    ClickArea& g = s.groups[s.groupCount];
    g.caption = encodeCloudGroup(label);
    if (s.answer.empty() || s.groupCount == 0) {
        s.answer = g.caption;
        moveto(metrics.margin, answerLineY());
    } else {
        const ClickArea& last = s.groups[s.groupCount - 1];
        s.answer += ' ' + g.caption;
        moveto(last.x2 + metrics.unit, (last.y1 + last.y2) / 2);
    }
    settextstyle(TriplexFont, HorizDir, 1);
    placeBox(g, Black, Yellow, Black);
    textDefaults();
    ++s.groupCount;
}

void markSelected(const CloudLayer& layer) { drawBox(layer.area, LightBlue, White, LightRed); }
void unmark(const CloudLayer& layer) { drawBox(layer.area, LightBlue, White, LightBlue); }

// reset: every layer unselected, as when the question is shown anew; without
// it the selection is kept and drawn again (after the rule screen).
void drawQuestion(Sequence& s, bool reset) {
    const ScreenMetrics& m = metrics;
    Question& q = questions[s.n];
    if (reset) {
        for (int k = 0; k < q.layerCount; ++k) q.layers[k].area.state = Pink;
        questionShown(questionId(cloudsExercise, s.n));
    }
    s.answer.clear();
    s.groupCount = 0;
    s.retry = false;
    s.evaluated = false;

    // Measured in the default font, as the title bar finds the style.
    textDefaults();
    drawTitleBar(questionTitle("CLOUDS : question n° ", s.n));
    s.nav.previous = Grey;
    s.nav.back = s.n == 1 ? Hidden : Grey;
    s.nav.next = s.n == cloudsQuestions ? Hidden : Grey;
    drawNavigationBar(s.nav);
    showStatus("Click a cloud layer or end.");

    settextstyle(SmallFont, HorizDir, 5);
    setcolor(Yellow);
    settextjustify(LeftText, CenterText);
    outtextxy(m.margin, zoneY(2, 25), "Observed clouds:");
    constexpr const char* instructions[3] = {
        "Click the name of the cloud layers to be reported in the cloud groups.",
        "If you think that all relevant cloud layers are selected, click end",
        "to get the evaluation of your answer.",
    };
    writeLines(m.margin, 19, instructions, 3);
    textDefaults();

    drawSkyBox(skyBox.x1, skyBox.y1, skyBox.x2, skyBox.y2, true);
    for (int k = 0; k < q.layerCount; ++k) drawCloudLayer(q.layers[k], false);
    textDefaults();

    cloudsEndArea.state = Pink;
    placeEnd();

    for (int k = 0; k < q.layerCount; ++k)
        if (q.layers[k].area.state == Grey) {
            markSelected(q.layers[k]);
            appendGroup(s, q.layers[k].area.caption);
        }
}

void clearBar(int x1, int y1, int x2, int y2) {
    setfillstyle(SolidFill, Black);
    bar(x1, y1, x2, y2);
}

void resetSelection(Sequence& s) {
    Question& q = questions[s.n];
    for (int k = 0; k < q.layerCount; ++k) {
        q.layers[k].area.state = Pink;
        unmark(q.layers[k]);
    }
    s.showRule = true;
    s.retry = false;
    s.answer.clear();
    s.groupCount = 0;
    clearBar(metrics.unit, zoneY(22, 25) + answerLineShift(), metrics.width, zoneY(24, 25) + answerLineShift());
    textDefaults();
    placeEnd();
}

// The question can no longer be answered until it is shown again.
void closeQuestion(Sequence& s) {
    Question& q = questions[s.n];
    for (int k = 0; k < q.layerCount; ++k) q.layers[k].area.state = Hidden;
    cloudsEndArea.state = Hidden;
    if (s.n == cloudsQuestions) {
        s.nav.next = Hidden;
        s.nav.previous = Pink;
        showStatus(enteredFromCourse ? "Click BACK TO COURSE" : "Click PREVIOUS MENU");
    } else {
        showStatus("Click NEXT");
        s.nav.next = Pink;
        s.nav.previous = Grey;
    }
    textDefaults();
    drawNavigationBar(s.nav);
}

// "SCT030 SCT090" as the record names it: one text a group, and "(none)"
// for an answer given with no layer chosen.
std::vector<std::string> groupsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> groups;
    for (std::string g; in >> g;) groups.push_back(g);
    if (groups.empty()) groups.push_back("(none)");
    return groups;
}

void evaluate(Sequence& s) {
    const ScreenMetrics& m = metrics;
    Question& q = questions[s.n];
    const bool right = s.answer == cloudsExpectedAreas[s.n].caption;
    answered({.question = questionId(cloudsExercise, s.n),
              .type = RecordedAnswer::Type::FillIn,
              .response = groupsOf(s.answer),
              .correct = groupsOf(cloudsExpectedAreas[s.n].caption),
              .right = right});
    textDefaults();
    cloudsEndArea.state = Grey;
    drawByState(cloudsEndArea);
    if (right) {
        s.evaluated = true;
        answerFeedback(true);
        s.nav.help = Hidden;
        cloudsSolved[s.n] = true;
        cloudsExpectedAreas[s.n].state = Grey;
        // The answer line on row 23 stays; the instructions and " end " go.
        clearBar(m.unit, zoneY(18, 25), m.width, zoneY(22, 25));
        clearBar(screenX(9, 10), zoneY(22, 25), m.width, zoneY(24, 25));
    } else {
        // Wrong answers are neither counted nor limited.
        answerFeedback(false);
        s.nav.help = Pink;
        drawNavigationBar(s.nav);
        pause(500);
        askRetry(s.retry);
        if (!s.retry) {
            s.evaluated = true;
            s.showRule = false;
            clearBar(m.unit, zoneY(18, 25), m.width, zoneY(24, 25) + answerLineShift());
            for (int k = 0; k < q.layerCount; ++k)
                if (q.layers[k].area.state == Grey) unmark(q.layers[k]);
        }
    }
    if (s.evaluated) closeQuestion(s);
}

void showHelp(Sequence& s) {
    if (s.showRule) {
        cloudsRuleScreen();
        s.nav.help = Grey;
        drawQuestion(s, false);
        return;
    }
    const ScreenMetrics& m = metrics;
    helpShown(questionId(cloudsExercise, s.n));
    s.nav.help = Hidden;
    drawNavigationBar(s.nav);
    textDefaults();
    setcolor(LightRed);
    outtextxy(m.indent, zoneY(20, 25), reportedText);
    const int y = boxLineY(22, 20, DefaultFont, 1);
    settextstyle(TriplexFont, HorizDir, 1);
    moveto(3 * m.indent, y);
    placeBox(cloudsExpectedAreas[s.n], Black, LightRed, Black);
    textDefaults();
}

void selectLayer(Sequence& s, int k) {
    Question& q = questions[s.n];
    CloudLayer& layer = q.layers[k];
    int selected = 0;
    bool higherSelected = false;
    for (int j = 0; j < q.layerCount; ++j)
        if (q.layers[j].area.state == Grey) {
            ++selected;
            if (j > k) higherSelected = true;
        }
    if (layer.area.state == Grey) {
        messageBox("Layer already selected!", Blue, Yellow, LightRed);
    } else if (selected >= maxSelected) {
        messageBox("Too many cloud layers selected !", Blue, Yellow, LightRed);
    } else if (higherSelected) {
        messageBox("Click layers from lower to higher level.", Blue, Yellow, LightRed);
        pause(250);
        askRetry(s.retry);
    } else {
        layer.area.state = Grey;
        markSelected(layer);
        appendGroup(s, layer.area.caption);
    }
}

// The questions from question 1, until PREVIOUS MENU.
void runQuestions() {
    Sequence s;
    drawQuestion(s, true);
    for (;;) {
        nextClick();
        textDefaults();
        if (clicked(previousButton)) return;
        if (clicked(backButton) || clicked(nextButton)) {
            // Leaving a question discards its selection.
            s.n += clicked(backButton) ? -1 : 1;
            s.nav.help = Hidden;
            drawQuestion(s, true);
            continue;
        }
        if (clicked(cloudsEndArea)) {
            evaluate(s);
        } else if (clicked(helpButton)) {
            showHelp(s);
        } else {
            Question& q = questions[s.n];
            for (int k = 0; k < q.layerCount; ++k)
                if (clicked(q.layers[k].area)) {
                    selectLayer(s, k);
                    break;
                }
        }
        if (s.retry) resetSelection(s);
    }
}

void initCloudsExercise() {
    std::fill(std::begin(cloudsSolved), std::end(cloudsSolved), false);
    cloudsExerciseLink = {runCloudsExercise, &entry};
    cloudsEndArea.caption = " end ";
    cloudsEndArea.state = Hidden;
    skyBox = Rect{screenX(1, 20), zoneY(3, 25), screenX(19, 20), zoneY(18, 25)};
    for (int n = 1; n <= cloudsQuestions; ++n) {
        const QuestionPlan& plan = plans[n - 1];
        Question& q = questions[n];
        q.layerCount = 0;
        for (const LayerPlace& p : plan.layers) {
            if (!p.label) break;
            CloudLayer& layer = q.layers[q.layerCount++];
            layer.area.caption = p.label;
            layer.area.state = Pink;
            layer.xStart = screenX(p.col, p.cols);
            layer.xEnd = screenX(19, 20);
            layer.y = zoneY(p.row, 25);
            layer.size = p.size;
        }
        cloudsExpectedAreas[n].caption = plan.expected;
        cloudsExpectedAreas[n].state = cloudsSolved[n] ? Grey : Pink;
        keepForTheRun(cloudsExpectedAreas[n]);
    }
}

}  // namespace

std::span<const CloudLayer> cloudsQuestionLayers(int n) {
    const Question& q = questions[n];
    return {q.layers, static_cast<std::size_t>(q.layerCount)};
}

void runCloudsExercise() {
    playIntroduction();
    // The questions end only through PREVIOUS MENU, which ends the exercise
    // too.
    if (introductionLeadsOn()) runQuestions();
}

namespace {

// The labels of the layers that make question n's expected groups, lowest
// first, then " end ".
std::vector<std::string> rightAnswer(int n) {
    std::vector<std::string> clicks;
    std::istringstream expected(plans[n - 1].expected);
    const std::span<const CloudLayer> layers = cloudsQuestionLayers(n);
    auto next = layers.begin();
    for (std::string group; expected >> group; ++next) {
        while (next != layers.end() && encodeCloudGroup(next->area.caption) != group) ++next;
        if (next == layers.end()) break;
        clicks.push_back(next->area.caption);
    }
    clicks.push_back(cloudsEndArea.caption);
    return clicks;
}

}  // namespace

constexpr Exercise cloudsExercise{"clouds", " CLOUDS ", &entry, initCloudsExercise, runCloudsExercise,
                                  questionFlags(cloudsSolved), rightAnswer};
