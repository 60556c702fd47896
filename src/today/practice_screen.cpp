#include "today/practice_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "exercises/answers.h"
#include "exercises/observation_sets.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/state_saver.h"
#include "today/practice_kinds.h"
#include "today/practice_panel.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

namespace today {

namespace {

// What the menu offers: one kind of question, or the three in turn, which
// the numbers decide as metar-practice does without --kind.
enum class Mode { Right, Mistake, Clouds, InTurn };
constexpr int modeCount = 4;

struct Entry {
    Mode mode;
    const char* caption;
};
constexpr Entry entries[modeCount] = {
    {Mode::Right, " THE RIGHT REPORT "},
    {Mode::Mistake, " FIND THE MISTAKE "},
    {Mode::Clouds, " THE CLOUDS "},
    {Mode::InTurn, " THE THREE IN TURN "},
};

// Pink until tried in this run. They count toward none of the course's
// progress: practice has no end to reach.
ClickArea entryAreas[modeCount];
std::uint64_t nextNumber = 0;  // 0: not yet taken from the clock

constexpr const char* leads[] = {"Practice : The right report n° ", "Practice : Find the mistake n° ",
                                 "Practice : The clouds n° "};

QuestionKind kindOf(Mode mode, std::uint64_t number) {
    return mode == Mode::InTurn ? static_cast<QuestionKind>(number % 3) : static_cast<QuestionKind>(mode);
}

// The entries centred on rows 7, 11, 15 and 19 of 25, under the two lines
// that say what practice is; the number of the next question on row 23.
constexpr int firstEntryRow = 7;
constexpr int entryRowsApart = 4;
constexpr int numberRow = 23;

ClickArea otherNumberArea;

void drawMenu() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("METAR today : Practice");
    drawNavigationBar({.quit = Grey, .previous = Grey});
    showStatus("Click the questions you wish to practise.");
    settextstyle(SmallFont, HorizDir, 5);
    settextjustify(CenterText, CenterText);
    setcolor(Yellow);
    outtextxy(m.centreX, zoneY(2, 25), "Generated weather, coded by today's rules: as many questions as you wish.");
    outtextxy(m.centreX, zoneY(3, 25), "Each has a number, and the same number gives the same question again.");
    settextstyle(TriplexFont, HorizDir, 2);
    const int left = screenX(3, 10), right = screenX(7, 10);
    for (int i = 0; i < modeCount; ++i) {
        ClickArea& a = entryAreas[i];
        const int h = textheight(a.caption);
        const int y = zoneY(firstEntryRow + entryRowsApart * i, 25);
        a.x1 = left;
        a.x2 = right;
        a.y1 = y - h;
        a.y2 = y + h;
        drawByState(a);
    }
    const std::string next = "The next question is n° " + std::to_string(nextPracticeNumber()) + ".  ";
    settextstyle(SmallFont, HorizDir, 5);
    settextjustify(LeftText, CenterText);
    const int textWidth = textwidth(next);
    textDefaults();
    const int y = zoneY(numberRow, 25);
    moveto(m.centreX - (textWidth + textwidth(otherNumberArea.caption)) / 2, y);
    settextstyle(SmallFont, HorizDir, 5);
    write(LightCyan, next);
    textDefaults();
    placeArea(otherNumberArea);
}

// A pop-up of figures to click: the number they make is the next question's
// once " Back " is clicked; with no figure clicked the number stays.
void chooseNumber() {
    const ScreenMetrics& m = metrics;
    Panel& p = popupPanel;
    textDefaults();
    // Its edges in the blank rows above the first entry and below the last,
    // covering the four whole.
    const int top = (zoneY(3, 25) + entryAreas[0].y1) / 2;
    const int bottom = (entryAreas[modeCount - 1].y2 + otherNumberArea.y1) / 2;
    openPanel(p, screenX(2, 10), top, screenX(8, 10), bottom, Blue, LightBlue);
    // Rows of 20 of the pop-up; " clear " on the line of " Back ".
    const auto row = [&](int r) { return p.y1 + (p.y2 - p.y1) * r / 20; };
    writeCentred((p.x1 + p.x2) / 2, row(4), White, "Click the figures of a number, then Back.");
    ClickArea figures[10];
    for (int k = 0; k < 10; ++k) {
        figures[k] = {.caption = " " + std::to_string((k + 1) % 10) + " ", .state = Pink};
        placeCentred(figures[k], panelX(p, 2 * (k % 5) + 1, 10), row(k < 5 ? 10 : 13));
    }
    ClickArea clear{.caption = " clear ", .state = Grey};
    moveto(p.x1 + m.indent, (p.backArea.y1 + p.backArea.y2) / 2);
    placeArea(clear);
    std::string typed;
    const auto show = [&] {
        // The number as clicked so far, in a field of its own.
        const int y = row(7);
        setfillstyle(SolidFill, Black);
        bar(screenX(4, 10), y - m.lineHeight, screenX(6, 10), y + m.lineHeight);
        writeCentred(m.centreX, y, Yellow, typed.empty() ? std::to_string(nextPracticeNumber()) : typed);
    };
    show();
    drawByState(p.backArea);
    constexpr std::size_t figuresAtMost = 9;
    for (;;) {
        waitClick(clickX, clickY);
        if (clicked(p.backArea)) break;
        if (clicked(clear)) typed.clear();
        for (int k = 0; k < 10; ++k)
            if (clicked(figures[k]) && typed.size() < figuresAtMost && !(typed.empty() && k == 9))
                typed += static_cast<char>('0' + (k + 1) % 10);
        show();
    }
    closePanel(p);
    if (!typed.empty()) setNextPracticeNumber(std::stoull(typed));
}

struct Shown {
    QuestionKind kind;
    std::uint64_t number;
};

// Questions from the next number on, one after the other; BACK shows the
// ones before again, NEXT those after and then new ones, until PREVIOUS MENU.
void runQuestions(Mode mode) {
    std::vector<Shown> shown;
    std::size_t at = 0;
    for (;;) {
        if (at == shown.size()) {
            const std::uint64_t n = nextPracticeNumber();
            ++nextNumber;
            shown.push_back({kindOf(mode, n), n});
        }
        const Question q = makeQuestion(shown[at].number, shown[at].kind);
        Navigation nav{.quit = Grey, .previous = Grey, .back = at == 0 ? Hidden : Grey, .next = Grey};
        Step step = Step::Leave;
        switch (q.kind) {
            case QuestionKind::Right: step = askRightReport(q, nav); break;
            case QuestionKind::Mistake: step = askMistake(q, nav); break;
            case QuestionKind::Clouds: step = askClouds(q, nav); break;
        }
        if (step == Step::Leave) return;
        if (step == Step::Back) --at;
        else ++at;
    }
}

ClickArea* hitEntry() {
    for (ClickArea& a : entryAreas)
        if (clicked(a)) return &a;
    return nullptr;
}

}  // namespace

std::uint64_t nextPracticeNumber() {
    if (nextNumber == 0) {
        // A four-figure number from the time of day, so that two runs seldom
        // begin alike and a number is quickly noted.
        TimeOfDay t;
        gettime(t);
        nextNumber = 1000 + (t.hour * 3600 + t.minute * 60 + t.second) % 9000;
    }
    return nextNumber;
}

void setNextPracticeNumber(std::uint64_t number) { nextNumber = number; }

void initPractice() {
    for (int i = 0; i < modeCount; ++i) entryAreas[i] = {.caption = entries[i].caption, .state = Pink};
    otherNumberArea = {.caption = " OTHER NUMBER ", .state = Pink};
    nextNumber = 0;
    clearPracticeAnswers();
}

void runPractice() {
    if (entryAreas[0].caption.empty()) initPractice();
    for (;;) {
        drawMenu();
        ClickArea* entry = nullptr;
        while (!entry) {
            nextClick();
            if (clicked(previousButton)) return;
            if (clicked(otherNumberArea)) {
                chooseNumber();
                otherNumberArea.state = Grey;
                drawMenu();
                continue;
            }
            entry = hitEntry();
        }
        entry->state = Grey;
        runQuestions(entries[entry - entryAreas].mode);
    }
}

void drawQuestionFrame(const Question& q, const Navigation& nav, const char* prompt) {
    questionShown(practiceQuestionId(q.kind, q.number));
    std::string title;
    {
        // Measured in the title bar's own style; narrow screens get the short form.
        const DrawingStateSaver saved;
        settextstyle(TriplexFont, HorizDir, 2);
        title = questionTitle(leads[static_cast<int>(q.kind)], static_cast<int>(q.number));
    }
    drawTitleBar(title);
    drawNavigationBar(nav);
    showStatus(prompt);
}

void drawPanelAbove(const Observation& o, int y, int size) {
    int rows = 0;
    {
        const DrawingStateSaver saved;
        settextstyle(SmallFont, HorizDir, size);
        rows = panelRowsAbove(y - textheight("A") / 2 - 1);
    }
    constexpr int rowsAtMost = 12;
    drawPanel(panelRows(o, std::min(rows, rowsAtMost)));
}

void writeExplanation(int y, int colour, const std::string& text) {
    const DrawingStateSaver saved;
    settextstyle(SmallFont, HorizDir, 5);
    setcolor(colour);
    drawWrappedLineLeft(metrics.margin, y, text);
}

void clearBand(int y1, int y2) {
    setfillstyle(SolidFill, Black);
    bar(0, y1, metrics.width, y2);
}

void recordAnswer(const Question& q, const std::string& response, const std::string& correctResponse, bool correct,
                  bool helped) {
    // The learning platform records it too, outside the course's score.
    answered({.question = practiceQuestionId(q.kind, q.number),
              .type = RecordedAnswer::Type::FillIn,
              .response = {response.empty() ? "(none)" : response},
              .correct = {correctResponse.empty() ? "(none)" : correctResponse},
              .right = correct,
              .helped = helped,
              .scored = false});
    recordPracticeAnswer({.id = practiceQuestionId(q.kind, q.number),
                          .kind = q.kind,
                          .number = q.number,
                          .response = response,
                          .correctResponse = correctResponse,
                          .correct = correct,
                          .helped = helped});
}

}  // namespace today

constexpr TodayTopic practiceTopic{
    .id = "today-practice", .caption = " PRACTICE ", .run = today::runPractice, .init = today::initPractice};
