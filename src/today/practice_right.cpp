// The right report: the observation panel and three reports, as the right
// METAR asks; a wrong one is explained by the group it gets wrong and the
// rule that group breaks.
#include <string>
#include <vector>

#include "exercises/observation_sets.h"
#include "platform/graphics.h"
#include "today/practice_kinds.h"
#include "ui/display.h"

using namespace platform;

namespace today {

namespace {

// Rows of 50: what an answer says stands where "Answers:" stands, between
// the panel and the first choice; the choices are on rows 17, 20 and 23 of 25.
constexpr int answersHalfRow = 27;
constexpr int firstChoiceRow = 17;

const Distractor& distractorAt(const Question& q, int choice) {
    return q.distractors.at(choice < q.rightChoice ? choice : choice - 1);
}

}  // namespace

Step askRightReport(const Question& q, Navigation& nav) {
    const ScreenMetrics& m = metrics;
    drawQuestionFrame(q, nav, "Click the number of the right report.");
    const int answersY = zoneY(answersHalfRow, 50);
    drawPanelAbove(q.observation, answersY, 6);

    settextstyle(SmallFont, HorizDir, 6);
    setcolor(White);
    settextjustify(LeftText, CenterText);
    outtextxy(m.margin, answersY, "Answers:");
    ClickArea answers[3] = {{.caption = " 1 ", .state = Pink}, {.caption = " 2 ", .state = Pink},
                            {.caption = " 3 ", .state = Pink}};
    const std::vector<Report> three = q.choices();
    for (int j = 0; j < 3; ++j) {
        const int y = zoneY(firstChoiceRow + 3 * j, 25);
        moveto(m.unit, y);
        placeBox(answers[j], LightBlue, White, White);
        setcolor(White);
        drawWrappedLineLeft(m.indent, y, three[j].text());
    }
    textDefaults();

    const int bandTop = (zoneY(answersHalfRow - 2, 50) + answersY) / 2;
    const int bandBottom = answers[0].y1 - 2;
    const auto say = [&](int colour, const std::string& text) {
        clearBand(bandTop, bandBottom);
        writeExplanation(answersY, colour, text);
    };
    bool solved = false, helped = false;
    Choices choices = threeChoices(answers, q.rightChoice + 1, solved, SmallFont, 6);
    choices.helpTurnsGrey = true;
    choices.wrong = [&](int k) {
        say(LightRed, "In report " + std::to_string(k) + ", " + explained(explainDistractor(q.right, distractorAt(q, k - 1))));
        recordAnswer(q, three[k - 1].text(), q.right.text(), false, helped);
    };
    choices.solve = [&, solve = choices.solve](int k) {
        say(LightGreen, "Report " + std::to_string(k) + " is today's report of this observation.");
        solve(k);
        recordAnswer(q, three[k - 1].text(), q.right.text(), true, helped);
    };
    choices.helped = [&] { helped = true; };
    return askQuestion(nav, false, choices);
}

}  // namespace today
