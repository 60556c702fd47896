// The clouds: a generated cloud scene drawn as the clouds exercise draws its
// scenes. The student clicks the layers today's cloud groups report, from the
// lowest, or NSC when none is, and then end; each layer clicked puts its
// group, coded by today's rules, on the answer line.
#include <algorithm>
#include <string>
#include <vector>

#include "exercises/cloud_scenes.h"
#include "platform/graphics.h"
#include "today/encoder.h"
#include "today/practice_kinds.h"
#include "ui/display.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace today {

namespace {

constexpr const char* instructions[2] = {
    "Click the cloud layers that today's cloud groups report, the lowest first,",
    "or NSC if none is to be reported; then click end to get the evaluation.",
};
constexpr const char* expectedText = "Today's cloud groups shall be: ";

struct Clouds {
    const Question& q;
    Navigation& nav;
    std::vector<CloudLayer> layers;
    ClickArea nsc{.caption = " NSC ", .state = Pink};
    ClickArea end{.caption = " end ", .state = Pink};
    ClickArea expected = {};
    CloudsAnswer answer = {};
    std::vector<ClickArea> groups = {};  // the answer line as placed
    bool open = true;               // layers, NSC and end can be clicked
    bool helped = false;
};

int answerLineY();

// The band of the answer line's boxes, and of NSC and end beside them.
std::pair<int, int> answerLineBand() {
    settextstyle(TriplexFont, HorizDir, 1);
    const int h = textheight("A");
    textDefaults();
    return {answerLineY() - h, answerLineY() + h};
}

int answerLineY() {
    // Under the instructions' last line; on a short screen the triplex keeps
    // its height while the rows close up, so the line moves down to leave
    // that text whole.
    settextstyle(SmallFont, HorizDir, 5);
    const int textBottom = zoneY(20, 25) + textheight("A") / 2;
    settextstyle(TriplexFont, HorizDir, 1);
    const int reach = textheight("A");
    textDefaults();
    return std::max(zoneY(23, 25), textBottom + 1 + reach);
}

void placeButtons(Clouds& c) {
    for (auto [area, col] : {std::pair{&c.nsc, 8}, {&c.end, 9}}) {
        moveto(screenX(col, 10), zoneY(23, 25));
        placeArea(*area);
    }
}

// Below the sky: the instructions, or what an answer says, and the answer line.
int bandTop() { return zoneY(18, 25) + 2; }

void appendGroup(Clouds& c, const std::string& group) {
    ClickArea& g = c.groups.emplace_back(ClickArea{.caption = group});
    if (c.groups.size() == 1) {
        moveto(metrics.margin, answerLineY());
    } else {
        const ClickArea& last = c.groups[c.groups.size() - 2];
        moveto(last.x2 + metrics.unit, (last.y1 + last.y2) / 2);
    }
    settextstyle(TriplexFont, HorizDir, 1);
    placeBox(g, Black, Yellow, Black);
    textDefaults();
}

void markLayer(const CloudLayer& layer, bool selected) {
    drawBox(layer.area, LightBlue, White, selected ? LightRed : LightBlue);
}

void draw(Clouds& c) {
    const ScreenMetrics& m = metrics;
    drawQuestionFrame(c.q, c.nav, "Click a cloud layer, NSC or end.");
    settextstyle(SmallFont, HorizDir, 5);
    settextjustify(LeftText, CenterText);
    setcolor(Yellow);
    outtextxy(m.margin, zoneY(2, 25), "Observed clouds:");
    if (c.q.observation.sectorAltitude > 0) {
        setcolor(LightCyan);
        outtextxy(screenX(1, 2), zoneY(2, 25),
                  "Minimum sector altitude: " + std::to_string(c.q.observation.sectorAltitude) + " m");
    }
    setcolor(Yellow);
    for (int i = 0; i < 2; ++i) outtextxy(m.margin, zoneY(19 + i, 25), instructions[i]);
    textDefaults();
    drawSkyBox(screenX(1, 20), zoneY(3, 25), screenX(19, 20), zoneY(18, 25), true);
    for (CloudLayer& layer : c.layers) drawCloudLayer(layer, false);
    textDefaults();
    placeButtons(c);
}

// A box's edges keep clear of every text, in the sky as on the black: of the
// labels, and of the lines below.
void messageOnScene(const std::string& text) { messageBox(text, Blue, Yellow, LightRed, BoxPlace::Apart); }

// The selection emptied, as when the question is shown anew.
void clearSelection(Clouds& c) {
    for (CloudLayer& layer : c.layers) {
        if (layer.area.state == Grey) markLayer(layer, false);
        layer.area.state = Pink;
    }
    c.answer = {};
    c.groups.clear();
    c.nsc.state = Pink;
    const auto [top, bottom] = answerLineBand();
    clearBand(top, bottom);
    placeButtons(c);
}

void close(Clouds& c) {
    c.open = false;
    for (CloudLayer& layer : c.layers) layer.area.state = Hidden;
    c.nsc.state = c.end.state = Hidden;
    // The answer line stays; the buttons go.
    setfillstyle(SolidFill, Black);
    bar(c.nsc.x1, c.nsc.y1, metrics.width, c.end.y2);
    showStatus("Click NEXT");
    c.nav.next = Pink;
    drawNavigationBar(c.nav);
}

void say(int colour, const std::string& text) {
    clearBand(bandTop(), answerLineBand().first - 2);
    writeExplanation(zoneY(19, 25), colour, text);
}

// A wrong answer is explained and the selection emptied, so that the
// student can try again at once, or ask HELP for the groups, or go on: what
// the clouds exercise offers through its retry dialog, with the explanation
// left in view.
void evaluate(Clouds& c) {
    const CloudsVerdict verdict = judgeClouds(c.q, c.answer);
    recordAnswer(c.q, c.answer.groups(c.q), expectedCloudGroups(c.q), verdict.right, c.helped);
    if (verdict.right) {
        c.end.state = Grey;
        drawByState(c.end);
        answerFeedback(true, BoxPlace::Apart);
        c.nav.help = Hidden;
        say(LightGreen, "Right: today's cloud groups are " + expectedCloudGroups(c.q) + ".");
        close(c);
        return;
    }
    // Wrong answers are neither counted nor limited.
    answerFeedback(false, BoxPlace::Apart);
    c.nav.help = Pink;
    drawNavigationBar(c.nav);
    say(LightRed, explained(verdict.why));
    clearSelection(c);
}

// HELP, after a wrong answer: the groups the layers give, in place of what
// was said; the question can then no longer be answered.
void showExpected(Clouds& c) {
    c.helped = true;
    c.nav.help = Hidden;
    if (c.open) close(c);
    else drawNavigationBar(c.nav);
    clearBand(bandTop(), metrics.statusTop - 1);
    textDefaults();
    setcolor(LightRed);
    outtextxy(metrics.indent, zoneY(20, 25), expectedText);
    c.expected.caption = expectedCloudGroups(c.q);
    settextstyle(TriplexFont, HorizDir, 1);
    moveto(3 * metrics.indent, answerLineY());
    placeBox(c.expected, Black, LightRed, Black);
    textDefaults();
}

void selectLayer(Clouds& c, int k) {
    CloudLayer& layer = c.layers[k];
    if (layer.area.state == Grey) {
        messageOnScene("Layer already selected!");
    } else if (c.answer.nsc) {
        messageOnScene("NSC is given alone: no layer goes with it.");
    } else if (!c.answer.layers.empty() && c.answer.layers.back() > k) {
        // The groups go from low to high: the selection starts again.
        messageOnScene("Click layers from lower to higher level.");
        clearSelection(c);
    } else {
        layer.area.state = Grey;
        markLayer(layer, true);
        c.answer.layers.push_back(k);
        appendGroup(c, cloudGroup(c.q.observation.clouds.at(k)));
    }
}

void selectNsc(Clouds& c) {
    if (c.answer.nsc) {
        messageOnScene("NSC already selected!");
    } else if (!c.answer.layers.empty()) {
        messageOnScene("NSC is given alone: no layer goes with it.");
    } else {
        c.answer.nsc = true;
        c.nsc.state = Grey;
        drawByState(c.nsc);
        appendGroup(c, "NSC");
    }
}

}  // namespace

Step askClouds(const Question& q, Navigation& nav) {
    Clouds c{.q = q, .nav = nav, .layers = q.scene};
    placeCloudScene(c.layers);
    c.groups.reserve(c.layers.size() + 1);
    draw(c);
    for (;;) {
        nextClick();
        if (clicked(previousButton)) return Step::Leave;
        if (clicked(backButton)) return Step::Back;
        if (clicked(nextButton)) return Step::Forward;
        if (clicked(helpButton)) {
            showExpected(c);
            continue;
        }
        if (!c.open) continue;
        if (clicked(c.end)) {
            evaluate(c);
        } else if (clicked(c.nsc)) {
            selectNsc(c);
        } else {
            for (int k = 0; k < static_cast<int>(c.layers.size()); ++k)
                if (clicked(c.layers[k].area)) {
                    selectLayer(c, k);
                    break;
                }
        }
    }
}

}  // namespace today
