// Find the mistake: the observation panel and a report with one wrong group,
// its groups clicked one by one as in find the mistake. A click on a right
// group says which rule it follows; the wrong one, once found, is framed in
// green and explained.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "today/practice_kinds.h"
#include "ui/display.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace today {

namespace {

// Rows of 50: the question under the panel, up to three lines of groups far
// enough apart for their boxes, and what an answer says a line below them,
// on row 45 at the lowest.
constexpr int questionHalfRow = 27;
constexpr int firstGroupsHalfRow = 31;
constexpr int groupsHalfRowsApart = 5;
constexpr int groupLines = 3;
constexpr int lowestAnswerHalfRow = 45;

constexpr const char* question = "There is one wrong group in this report. Which one ?";

void writeQuestionLine(int colour, const std::string& text) {
    settextstyle(SmallFont, HorizDir, 6);
    settextjustify(CenterText, CenterText);
    setcolor(colour);
    outtextxy(metrics.centreX, zoneY(questionHalfRow, 50), text);
    textDefaults();
}

// The groups one unit apart, on as many lines as they need, each line
// started again at the left where a group would reach the right edge; how
// many lines they took.
int placeGroups(std::vector<ClickArea>& slots) {
    const ScreenMetrics& m = metrics;
    settextstyle(SmallFont, HorizDir, 7);
    int line = 0;
    moveto(m.unit, zoneY(firstGroupsHalfRow, 50));
    for (std::size_t j = 0; j < slots.size(); ++j) {
        if (j > 0 && slots[j - 1].x2 + textwidth(slots[j].caption) + m.unit >= m.width && line + 1 < groupLines)
            moveto(m.unit, zoneY(firstGroupsHalfRow + ++line * groupsHalfRowsApart, 50));
        placeBox(slots[j], Black, White, Black);
    }
    textDefaults();
    return line + 1;
}

// A group's box is as wide as its text: the green frame stands a pixel
// outside it, in the unit between the groups.
void frameMistake(ClickArea& slot) {
    settextstyle(SmallFont, HorizDir, 7);
    settextjustify(CenterText, CenterText);
    slot.x1 -= 1;
    slot.x2 += 1;
    drawBox(slot, Black, White, Green);
    textDefaults();
}

}  // namespace

Step askMistake(const Question& q, Navigation& nav) {
    const Report& shown = q.distractors.at(0).report;
    drawQuestionFrame(q, nav, "Click the wrong group.");
    drawPanelAbove(q.observation, zoneY(questionHalfRow, 50), 6);
    writeQuestionLine(Yellow, question);
    std::vector<ClickArea> slots;
    slots.reserve(shown.groups.size());  // the record of drawn areas points at them
    for (const Group& g : shown.groups) slots.push_back({.caption = g.text, .state = Grey});
    const int lines = placeGroups(slots);

    const int answerY =
        zoneY(std::min(lowestAnswerHalfRow, firstGroupsHalfRow + lines * groupsHalfRowsApart), 50);
    const int questionTop = (zoneY(questionHalfRow - 2, 50) + zoneY(questionHalfRow, 50)) / 2;
    const int bandTop = zoneY(firstGroupsHalfRow + (lines - 1) * groupsHalfRowsApart, 50) +
                        (slots.front().y2 - slots.front().y1) / 2 + 1;
    const auto say = [&](int colour, const std::string& text) {
        clearBand(bandTop, metrics.statusTop - 1);
        writeExplanation(answerY, colour, text);
    };
    bool helped = false;
    const std::string wrongGroup = shown.groups.at(q.wrongGroup).text;
    const Choices choices{
        .hit =
            [&] {
                for (std::size_t j = 0; j < slots.size(); ++j)
                    if (clicked(slots[j])) return static_cast<int>(j) + 1;
                return 0;
            },
        .right = [&](int j) { return j - 1 == q.wrongGroup; },
        .solve =
            [&](int j) {
                answerFeedback(true, BoxPlace::Apart);
                for (ClickArea& slot : slots) slot.state = Hidden;
                frameMistake(slots[j - 1]);
                const Solution s = solveMistake(q);
                say(LightGreen, explained(s.wrong));
                // What today's report has instead, in place of the question.
                clearBand(questionTop, slots.front().y1 - 1);
                writeQuestionLine(LightGreen, s.instead);
                recordAnswer(q, wrongGroup, wrongGroup, true, helped);
            },
        .answer = &slots.at(q.wrongGroup),
        .wrong =
            [&](int j) {
                say(LightRed, explained(explainRightGroup(shown.groups[j - 1])));
                recordAnswer(q, shown.groups[j - 1].text, wrongGroup, false, helped);
            },
        .helped = [&] { helped = true; },
    };
    return askQuestion(nav, false, choices);
}

}  // namespace today
