#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "course/detailed_study.h"
#include "course/discovering.h"
#include "course/main_menu_areas.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

const std::string exerciseTitle = "METAR : Discovering the symbolic form";

int middleX(const ClickArea& a) { return rectOf(a).centre().x; }
int middleY(const ClickArea& a) { return rectOf(a).centre().y; }

// The exercise run on its own after the start-up; every pause is seen by
// `onPause` (when set) while the screen it holds is shown.
struct Exercise {
    explicit Exercise(int w = 640, int h = 480) : width(w), height(h) {}
    int width, height;
    std::vector<int> pauses;
    std::function<void(int)> onPause;
    // Where the course left the pointer when it began to wait again (the
    // guard before each wait). The harness's queued button release then puts
    // the pointer back where the test clicked, so this is read here.
    PointerState waitingAt;
    Course c{options()};

    CourseOptions options() {
        CourseOptions o = Course::screen(discoveringExercise, width, height);
        o.onSleep = [this](int ms) {
            pauses.push_back(ms);
            if (ms == 500) waitingAt = c.pointer();
            if (onPause) onPause(ms);
        };
        return o;
    }
    void clickWhereLeft() { c.click(waitingAt.x, waitingAt.y); }
    void click(const ClickArea& a) { c.click(a); }
    void button(int p) { click(parameterButtons[p]); }
    void group(int p, int e) { click(exampleGroups[p][e]); }
    int count(int ms) const {
        int n = 0;
        for (int p : pauses) n += p == ms;
        return n;
    }
};

// A group of parameter p in a different example for each parameter, never
// the empty one.
int exampleFor(int p) { return p % exampleCount + 1; }

void matchAll(Exercise& x) {
    for (int p = 1; p <= parameterCount; ++p) {
        x.button(p);
        x.group(p, exampleFor(p));
    }
}

std::string report(int e) {
    std::string r;
    for (int p = 1; p <= parameterCount; ++p) {
        std::string g = trimmed(exampleGroups[p][e].caption);
        if (g.empty()) continue;
        if (!r.empty()) r += ' ';
        r += g;
    }
    return r;
}

bool toneOf(const Course& c, int hertz) {
    for (const auto& t : c.tones())
        if (t.hertz == hertz) return true;
    return false;
}

}  // namespace

TEST(Discovering, ExamplesAreFourReportsCutIntoGroupsSideBySide) {
    Exercise x;
    EXPECT_EQ(report(1), "LFRB 22010KT 2700 -RA BR OVC021 10/09 Q0990");
    EXPECT_EQ(report(2), "LFML VRB02KT 9999 BKN250 30/05 Q1002");
    EXPECT_EQ(report(3), "EGKK 00000KT 0150 FZFG OVC002 M04/M04 Q1025");
    EXPECT_EQ(report(4), "LFBO 27016G27KT 7000 TSRA BKN020 SCT043CB 27/15 Q1013");
    const int u = metrics.unit;  // and the inset at this size
    for (int e = 1; e <= exampleCount; ++e) {
        EXPECT_EQ(exampleGroups[1][e].x1, u);
        for (int p = 1; p <= parameterCount; ++p) {
            const ClickArea& g = exampleGroups[p][e];
            SCOPED_TRACE(g.caption);
            EXPECT_EQ(g.x2 - g.x1 + 2 * u, textwidth(g.caption));  // the box is its caption, less a unit each side
            EXPECT_EQ(g.y1, zoneY(2 * e + 8, 25));
            EXPECT_EQ(g.y2, zoneY(2 * e + 9, 25));
            EXPECT_NE(g.state, Hidden);
            if (p > 1) {
                EXPECT_EQ(g.x1 - exampleGroups[p - 1][e].x2, 2 * u);
            }
        }
        EXPECT_LT(exampleGroups[parameterCount][e].x2, metrics.width);
    }
}

TEST(Discovering, SimplifiedFormsFitTheTopBox) {
    Exercise x;
    const int u = metrics.unit;
    EXPECT_EQ(simplifiedForms[1].x1, u);
    for (int p = 1; p <= parameterCount; ++p) {
        const FormulaArea& f = simplifiedForms[p];
        SCOPED_TRACE(f.formula);
        EXPECT_EQ(f.x2 - f.x1 + 2 * u, formulaWidth(f));
        EXPECT_EQ(f.y1, zoneY(4, 25));
        EXPECT_EQ(f.y2, zoneY(6, 25));
        EXPECT_EQ(f.counter, 1);
        if (p > 1) {
            EXPECT_EQ(f.x1 - simplifiedForms[p - 1].x2, 2 * u);
        }
    }
    EXPECT_LT(simplifiedForms[parameterCount].x2, metrics.width);
    EXPECT_GT(simplifiedForms[1].y1, zoneY(3, 25));  // below the box's heading
    EXPECT_LT(simplifiedForms[1].y2, zoneY(7, 25));
}

// Every lit pixel of a band of the screen lies inside one of the boxes.
void expectInkInside(int x1, int y1, int x2, int y2, const std::vector<std::array<int, 4>>& boxes) {
    int stray = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (getpixel(x, y) == Black) continue;
            bool inside = false;
            for (const auto& b : boxes) inside = inside || (b[0] <= x && x <= b[1] && b[2] <= y && y <= b[3]);
            if (!inside && stray++ < 5) ADD_FAILURE() << "ink at (" << x << ", " << y << ")";
        }
    EXPECT_EQ(stray, 0);
}

TEST(Discovering, CaptionsAndFormulasStayInsideTheirBoxesOnScreen) {
    Exercise x;
    for (int e = 1; e <= exampleCount; ++e) {
        SCOPED_TRACE(e);
        std::vector<std::array<int, 4>> boxes;
        for (int p = 1; p <= parameterCount; ++p) {
            const ClickArea& g = exampleGroups[p][e];
            boxes.push_back({g.x1, g.x2, g.y1, g.y2});
        }
        expectInkInside(0, exampleGroups[1][e].y1, metrics.width - 1, exampleGroups[1][e].y2, boxes);
    }
    matchAll(x);
    // Inside the top box's thick frame and below its heading, each formula in
    // its own columns (tall strokes such as the slash may rise a little above
    // the formula's own rectangle).
    const int top = zoneY(3, 25) + metrics.lineHeight, bottom = zoneY(7, 25) - 3;
    std::vector<std::array<int, 4>> forms;
    for (int p = 1; p <= parameterCount; ++p) forms.push_back({simplifiedForms[p].x1, simplifiedForms[p].x2, top, bottom});
    expectInkInside(3, top, metrics.width - 4, bottom, forms);
}

TEST(Discovering, EntryShowsShuffledPinkButtonsAndNoSelection) {
    Exercise x;
    Course& c = x.c;
    EXPECT_EQ(c.title(), exerciseTitle);
    EXPECT_EQ(c.status(), "Click one parameter name");
    EXPECT_EQ(helpButton.state, Hidden);
    EXPECT_EQ(backButton.state, Grey);
    EXPECT_EQ(nextButton.state, Hidden);
    EXPECT_TRUE(c.textShown("SIMPLIFIED SYMBOLIC FORM OF THE METAR"));
    EXPECT_TRUE(c.textShown("Link the parameter name and any value of it in one example."));
    for (int p = 1; p <= parameterCount; ++p) {
        EXPECT_EQ(parameterButtons[p].state, Pink);
        EXPECT_TRUE(c.hasArea(parameterButtons[p].caption));
    }
    EXPECT_EQ(parameterButtons[1].x1, metrics.unit);  // Loc. indic. always first
    EXPECT_EQ(c.range().y1, zoneY(21, 25));
}

TEST(Discovering, RightMatchInAnyExampleBuildsTheForm) {
    for (int e = 1; e <= exampleCount; ++e) {
        SCOPED_TRACE(e);
        Exercise x;
        Course& c = x.c;
        x.button(2);
        EXPECT_EQ(c.status(), "Click the value of the parameter Wind  in one example.");
        EXPECT_EQ(c.range().y1, zoneY(9, 25));
        x.group(2, e);
        EXPECT_TRUE(toneOf(c, 1000));
        EXPECT_EQ(x.count(1500), 1);  // the feedback box
        EXPECT_EQ(x.count(1000), 1);
        EXPECT_EQ(parameterButtons[2].state, Grey);
        EXPECT_EQ(c.area(" Wind ")->state, Grey);
        EXPECT_EQ(mainMenuAreas[FirstApproachEntry].state, Grey);
        EXPECT_EQ(mainMenuAreas[SymbolicFormEntry].state, Pink);
        EXPECT_EQ(c.status(), "Click the name of a parameter");
        EXPECT_EQ(nextButton.state, Hidden);
        EXPECT_EQ(c.range().y1, zoneY(21, 25));
        // The wind formula went into the top box, drawn in White.
        bool drawn = false;
        for (const auto& t : c.texts())
            drawn = drawn || (t.colour == White && t.text.find("dddff") != std::string::npos &&
                              t.y > zoneY(4, 25) && t.y < zoneY(6, 25));
        EXPECT_TRUE(drawn);
    }
}

TEST(Discovering, WrongMatchPointsAtHelpWhichPointsAtTheRightGroup) {
    Exercise x;
    Course& c = x.c;
    x.button(5);  // Clouds
    const std::string selecting = c.status();
    x.group(7, 1);  // a pressure group
    EXPECT_TRUE(toneOf(c, 80));
    EXPECT_FALSE(toneOf(c, 1000));
    EXPECT_TRUE(c.textShown(" *** Wrong answer, help is on lower left corner ! ***"));
    EXPECT_EQ(helpButton.state, Pink);
    EXPECT_EQ(x.waitingAt.x, middleX(helpButton));
    EXPECT_EQ(x.waitingAt.y, middleY(helpButton));
    EXPECT_EQ(parameterButtons[5].state, Pink);
    EXPECT_EQ(mainMenuAreas[FirstApproachEntry].state, Pink);
    EXPECT_EQ(c.status(), selecting);  // still selected
    EXPECT_EQ(c.range().y1, zoneY(9, 25));

    x.clickWhereLeft();  // on HELP
    EXPECT_TRUE(c.textShown(" The cursor points to the correct answer ! "));
    EXPECT_EQ(x.waitingAt.x, middleX(exampleGroups[5][1]));
    EXPECT_EQ(x.waitingAt.y, middleY(exampleGroups[5][1]));
    EXPECT_EQ(parameterButtons[5].state, Pink);  // the student still has to click

    x.clickWhereLeft();
    EXPECT_EQ(parameterButtons[5].state, Grey);
    EXPECT_EQ(helpButton.state, Hidden);  // the right match redraws the bar
}

TEST(Discovering, EmptyPhenomenaGroupOfExampleTwoCanNeverBeHit) {
    Exercise x;
    Course& c = x.c;
    const ClickArea& empty = exampleGroups[4][2];
    EXPECT_EQ(empty.caption, "");
    EXPECT_EQ(empty.x1 - empty.x2, 2 * metrics.unit);
    EXPECT_EQ(empty.x2, exampleGroups[3][2].x2);  // it spans the gap after " 9999 "
    EXPECT_EQ(empty.x1, exampleGroups[5][2].x1);
    x.button(4);
    const std::string selecting = c.status();
    const int waits = c.waits();
    for (int dx = -metrics.unit; dx <= metrics.unit; ++dx) c.click(empty.x2 + metrics.unit + dx, middleY(empty));
    EXPECT_EQ(c.waits(), waits + 2 * metrics.unit + 1);
    EXPECT_TRUE(c.tones().empty());
    EXPECT_EQ(c.status(), selecting);
    EXPECT_EQ(parameterButtons[4].state, Pink);
    EXPECT_EQ(helpButton.state, Hidden);
}

TEST(Discovering, EmptyGroupShowsAsASmallFrameWhilePhenomenaAreFramed) {
    Exercise x;
    const ClickArea& empty = exampleGroups[4][2];
    const int gapX = empty.x2 + metrics.unit, gapY = empty.y1;
    std::vector<int> seen;
    x.onPause = [&](int ms) {
        if (ms == 1000) seen.push_back(getpixel(gapX, gapY));
    };
    x.button(4);
    x.group(4, 3);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], Green);
    EXPECT_EQ(getpixel(gapX, gapY), Black);  // and gone with the frames
}

// Where a frame is drawn on a group's or a button's edge, a column and a row
// of the background keep it from the caption: on wide screens, where a unit
// is as wide as the caption's blank, and on short ones, where the rows are
// just tall enough for the caption.
TEST(Discovering, FramesKeepClearOfTheirCaptionsAtEverySize) {
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1024, 768}, std::pair{640, 350}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Exercise x(w, h);
        int framed = 0;
        const auto clearInside = [&](const ClickArea& a) {
            ++framed;
            for (int x1 = a.x1 + 1; x1 < a.x2; ++x1)
                for (int y : {a.y1 + 1, a.y2 - 1}) EXPECT_EQ(getpixel(x1, y), Black) << a.caption << " at " << x1 << "," << y;
            for (int y1 = a.y1 + 1; y1 < a.y2; ++y1)
                for (int x1 : {a.x1 + 1, a.x2 - 1}) EXPECT_EQ(getpixel(x1, y1), Black) << a.caption << " at " << x1 << "," << y1;
        };
        int shown = 0;
        x.onPause = [&](int ms) {
            if (ms != 2000) return;
            clearInside(parameterButtons[shown]);
            for (int e = 1; e <= exampleCount; ++e)
                if (!trimmed(exampleGroups[shown][e].caption).empty()) clearInside(exampleGroups[shown][e]);
        };
        for (int p = 1; p <= parameterCount; ++p) {
            x.button(p);
            x.group(p, exampleFor(p));
            shown = p;
            x.button(p);  // matched: its groups are framed for a while
        }
        EXPECT_EQ(framed, 7 + 4 * 7 - 1);
    }
}

TEST(Discovering, GreyButtonFramesItsGroupsForTwoSeconds) {
    Exercise x;
    Course& c = x.c;
    x.button(3);
    x.group(3, 1);
    const std::string status = c.status();
    const std::size_t tones = c.tones().size();
    const ClickArea& b = parameterButtons[3];
    std::vector<int> during;
    x.onPause = [&](int ms) {
        if (ms != 2000) return;
        for (int e = 1; e <= exampleCount; ++e) during.push_back(getpixel(exampleGroups[3][e].x1, middleY(exampleGroups[3][e])));
        during.push_back(getpixel(b.x1 + 1, b.y1 + 1));
    };
    const double before = c.now();
    x.button(3);
    ASSERT_EQ(during.size(), 5u);
    for (int e = 0; e < exampleCount; ++e) EXPECT_EQ(during[e], Green) << e + 1;
    EXPECT_EQ(during[4], Black);  // the button in its selected look meanwhile
    EXPECT_GE(c.now() - before, 2000);
    for (int e = 1; e <= exampleCount; ++e) EXPECT_EQ(getpixel(exampleGroups[3][e].x1, middleY(exampleGroups[3][e])), Black);
    EXPECT_EQ(getpixel(b.x1 + 1, b.y1 + 1), LightGray);
    EXPECT_EQ(b.state, Grey);
    EXPECT_EQ(c.status(), status);
    EXPECT_EQ(c.tones().size(), tones);
    EXPECT_EQ(c.range().y1, zoneY(21, 25));  // nothing selected
}

TEST(Discovering, OtherButtonsAreIgnoredWhileAParameterIsSelected) {
    Exercise x;
    Course& c = x.c;
    x.button(6);  // Temperatures
    const std::string selecting = c.status();
    const ClickArea& other = parameterButtons[2];
    x.button(2);
    EXPECT_EQ(c.status(), selecting);
    EXPECT_EQ(getpixel(other.x1 + 1, other.y1 + 1), LightMagenta);  // not drawn as selected
    x.group(6, 4);                                                   // the first selection still holds
    EXPECT_EQ(parameterButtons[6].state, Grey);
    EXPECT_EQ(parameterButtons[2].state, Pink);
}

TEST(Discovering, PointerKeptToTheBandsWhereClicksMakeSense) {
    Exercise x;
    Course& c = x.c;
    const auto expectBand = [&](int row) {
        EXPECT_EQ(c.range().x1, 0);
        EXPECT_EQ(c.range().y1, zoneY(row, 25));
        EXPECT_EQ(c.range().x2, metrics.width);
        EXPECT_EQ(c.range().y2, metrics.height);
    };
    expectBand(21);
    // Aiming at a group with nothing selected lands on the top edge of the buttons' row.
    x.group(1, 1);
    EXPECT_EQ(c.pointer().y, zoneY(21, 25));
    EXPECT_EQ(c.status(), "Click one parameter name");
    x.button(1);
    expectBand(9);
    x.group(2, 1);  // wrong: the feedback box closes, the band stays
    expectBand(9);
    x.clickWhereLeft();  // on HELP
    EXPECT_TRUE(c.textShown(" The cursor points to the correct answer ! "));
    expectBand(9);
    c.clickCaption("QUIT");
    c.clickCaption("no");
    expectBand(9);
    x.group(1, 1);  // the right group
    expectBand(21);
    c.clickCaption("BACK");
    EXPECT_TRUE(c.returned());
    EXPECT_EQ(c.range().y1, 0);
    EXPECT_EQ(c.range().y2, metrics.height);
}

TEST(Discovering, SevenMatchesLeadToTheFullFormAndBackToAFreshExercise) {
    Exercise x;
    Course& c = x.c;
    matchAll(x);
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
    EXPECT_EQ(helpButton.state, Hidden);
    EXPECT_EQ(backButton.state, Grey);
    EXPECT_EQ(x.count(1200), 0);

    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), "METAR : Symbolic Form");
    EXPECT_EQ(x.count(1200), static_cast<int>(parameterAreas.size()));  // the first drawing of that screen in the run
    EXPECT_EQ(backButton.state, Grey);
    EXPECT_TRUE(fullFormFromDiscovering);
    EXPECT_EQ(c.range().y1, 0);
    EXPECT_EQ(mainMenuAreas[SymbolicFormEntry].state, Pink);  // only once it returns

    c.clickCaption("BACK");
    EXPECT_FALSE(fullFormFromDiscovering);
    EXPECT_EQ(mainMenuAreas[SymbolicFormEntry].state, Grey);
    EXPECT_EQ(c.title(), exerciseTitle);
    EXPECT_EQ(c.status(), "Click one parameter name");
    EXPECT_EQ(nextButton.state, Hidden);
    for (int p = 1; p <= parameterCount; ++p) EXPECT_EQ(parameterButtons[p].state, Pink);
    EXPECT_FALSE(c.textShown(" dddff"));  // the top box is empty again
    EXPECT_EQ(c.range().y1, zoneY(21, 25));

    matchAll(x);
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), "METAR : Symbolic Form");
    EXPECT_EQ(x.count(1200), static_cast<int>(parameterAreas.size()));  // shown at once the second time
    c.clickCaption("PREVIOUS MENU");
    EXPECT_TRUE(c.returned());
    EXPECT_EQ(c.range().y1, 0);
}

TEST(Discovering, NoSlowRevealOnceTheDetailedStudyScreenWasShown) {
    Exercise x;
    Course& c = x.c;
    ASSERT_TRUE(revealAreasSlowly);
    revealAreasSlowly = false;  // as after an earlier visit of the detailed-study screen
    matchAll(x);
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), "METAR : Symbolic Form");
    EXPECT_EQ(x.count(1200), 0);
}

TEST(Discovering, PreviousMenuInTheFullFormUnwindsToTheMainMenu) {
    Course c;
    c.toMainMenu();
    c.clickCaption("FIRST APPROACH");
    c.clickCaption("NEXT");
    c.clickCaption("NEXT");
    ASSERT_EQ(c.title(), exerciseTitle);
    for (int p = 1; p <= parameterCount; ++p) {
        c.click(parameterButtons[p]);
        c.click(exampleGroups[p][exampleFor(p)]);
    }
    c.clickCaption("NEXT");
    ASSERT_EQ(c.title(), "METAR : Symbolic Form");
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "METAR : Main Menu");
    EXPECT_EQ(c.area("FIRST APPROACH")->state, Grey);
    EXPECT_EQ(c.area("SYMBOLIC FORM")->state, Grey);
    EXPECT_EQ(c.area("GENERALITIES")->state, Pink);
    EXPECT_EQ(c.range().y1, 0);
}
