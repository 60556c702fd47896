// The layout checker on small screens drawn for the purpose: each check
// fires on the fault it is for, and what is meant to overlap stays silent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/rect.h"
#include "support/colour_box.h"
#include "support/headless_fixture.h"
#include "support/layout_check.h"
#include "ui/click_area.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

// Text with its top left at (x, y).
void write(int x, int y, int colour, const std::string& text, int font = DefaultFont, int size = 1) {
    settextstyle(font, HorizDir, size);
    settextjustify(LeftText, TopText);
    setcolor(colour);
    outtextxy(x, y, text);
    // The default font is put back so that a caption placed later is not measured in this call's
    // font. The colour and the justification stay as set here.
    settextstyle(DefaultFont, HorizDir, 1);
}

// Areas outlive the drawing, as the course's records do.
std::deque<ClickArea> areas;
// Unlike write(), y is the middle of what is drawn: on the 480-row screen a caption placed at y =
// 100 gets a box from row 92 to row 108. The reference stays good while more areas are added,
// because a deque does not move its elements when it grows at the end. It ends when
// expectFindings() clears the deque for the next case.
ClickArea& placed(const std::string& caption, int x, int y) {
    ClickArea& a = areas.emplace_back();
    a.caption = caption;
    a.state = Pink;
    moveto(x, y);
    placeArea(a);
    return a;
}

struct Case {
    const char* name;
    std::function<void()> draw;
    const char* kind;     // of the finding expected; nullptr: none at all
    const char* mention;  // a part of its text
};

// The positions are described against the screen that is up, so this has to be called while the
// screen of the drawing still stands.
std::string list(const std::vector<LayoutFinding>& findings) {
    std::string s;
    for (const LayoutFinding& f : findings) s += "\n  " + describe(f, screen.width, screen.height);
    return s;
}

// The checker is there before the screen is cleared and the case drawn, and looks once, after the
// drawing. The areas of the case before are dropped first, so that none of their records is still
// alive when this one is checked.
void expectFindings(const Case& c) {
    SCOPED_TRACE(c.name);
    areas.clear();
    LayoutChecker checker;
    setbkcolor(Black);
    cleardevice();
    c.draw();
    checker.check("the test");
    const auto& found = checker.findings();
    // A silent case fails on a finding of whatever kind, so its drawing must be free of side
    // effects that another check would tell.
    if (!c.kind) {
        EXPECT_TRUE(found.empty()) << list(found);
        return;
    }
    // One finding has to match both the kind and the mention. Further findings beside it do not
    // fail the case.
    const bool fired = std::any_of(found.begin(), found.end(), [&](const LayoutFinding& f) {
        return f.kind == c.kind && f.what.find(c.mention) != std::string::npos;
    });
    EXPECT_TRUE(fired) << "no \"" << c.kind << "\" finding that mentions \"" << c.mention << "\":" << list(found);
}

// A second "H" whose left stem stands in the column right after the first's
// right stem.
void twoLettersSideBySide() {
    write(100, 100, White, "H");
    const Rect first = colourBox(White);
    // The offset is the width of the ink, not of the character cell, which would leave blank
    // columns between the stems. Were the ink 7 columns wide from column 100, the second letter
    // would start at 107.
    write(100 + first.width(), 100, Yellow, "H");
}

// Two lines in the stroked sans-serif font, the second's ink starting gap
// blank rows below the first's.
void stackedLines(int gap) {
    write(100, 100, White, "HHHH", SansSerifFont, 2);
    const Rect upper = colourBox(White);
    // A stroked letter's ink may begin some rows below the point it is written at, so that
    // distance is taken off again. With ink on rows 105 to 120, top is 5; for a gap of 1 the
    // second line is written at 120 + 1 + 1 - 5 = 117, its ink starts at 122, and row 121 alone is
    // blank.
    const int top = upper.y1 - 100;  // ink below the reference
    write(100, upper.y2 + 1 + gap - top, Yellow, "HHHH", SansSerifFont, 2);
}

// "HHHH" in White, then a Yellow or Red drawing placed by its ink.
std::function<void()> textThen(int colour, std::function<void(const Rect& ink)> draw) {
    // Captured by value, since the drawing runs only after textThen() has returned. The ink is
    // measured while the text is the only White on the screen, and the colour is set after
    // write(), which sets its own.
    return [colour, draw] {
        write(100, 100, White, "HHHH");
        const Rect ink = colourBox(White);
        setcolor(colour);
        draw(ink);
    };
}

// "framed" at y in a Yellow frame, then a pop-up down to bottom over it.
void framedUnderPopup(int y, const Rect& frame, int bottom) {
    // The pop-up's columns, 50 to 300, reach past both sides of the frames used, so only its
    // bottom edge meets them. With the frame on rows 110 to 140 and bottom at 112, that edge runs
    // two rows below the frame's top line. With the frame on rows 100 to 160, the text at 112 and
    // bottom at 130, the text is hidden and the frame's lower part stands empty.
    write(120, y, White, "framed");
    setcolor(Yellow);
    rectangle(frame.x1, frame.y1, frame.x2, frame.y2);
    Panel p;
    openPanel(p, 50, 40, 300, bottom, Blue, LightBlue);
}

TEST(LayoutCheck, EachCheckFiresOnItsFault) {
    HeadlessScreen s;
    const Case cases[] = {
        {"a line drawn right under a text",
         textThen(Yellow, [](const Rect& r) { line(r.x1, r.y2 + 1, r.x2, r.y2 + 1); }), layout::TextTouches,
         "\"HHHH\""},
        {"two texts whose letters touch", twoLettersSideBySide, layout::TextTouches, "touches text \"H\""},
        {"a line across a text",
         textThen(Red, [](const Rect& r) { line(r.x1 - 5, (r.y1 + r.y2) / 2, r.x2 + 5, (r.y1 + r.y2) / 2); }),
         layout::TextCovered, "\"HHHH\""},
        {"a text written over another",
         [] {
             write(100, 100, White, "HHHH");
             // Four columns right and two rows down is still inside the 8 by 8 cells of the first
             // text, so the strokes fall over each other.
             write(104, 102, Yellow, "IIII");
         },
         layout::TextCovered, "covered by text \"IIII\""},
        {"stacked lines one blank row apart", [] { stackedLines(1); }, layout::LinesTooClose, "1 blank rows"},
        {"a pop-up's top edge through a caption",
         [] {
             // The caption's box spans rows 92 to 108, and the pop-up's top at row 100 goes
             // through its middle.
             placed(" Label ", 100, 100);
             Panel p;
             openPanel(p, 50, 100, 300, 200, Blue, Yellow);
         },
         layout::CutByPopup, "\" Label \""},
        {"a pop-up's side through a line of text",
         [] {
             // 37 characters of 8 columns run from column 20 to 315, past the pop-up on both
             // sides, so both its left and right edges cut the line.
             write(20, 100, White, "a line longer than the pop-up over it");
             Panel p;
             openPanel(p, 100, 90, 200, 200, Blue, Yellow);
         },
         layout::CutByPopup, "is cut by the left and right edge"},
        {"a line right under a pop-up's frame",
         [] {
             write(100, 100, White, "under");
             const Rect ink = colourBox(White);
             Panel p;
             // With ink from row 100, the bottom is given as 98 and the frame ends on 99, leaving
             // no blank row between them.
             openPanel(p, 50, 40, 300, ink.y1 - 2, Blue, Yellow);  // the frame reaches a row below
         },
         layout::AgainstPopup, "\"under\""},
        {"a nested pop-up's edge through a line of the one under it",
         [] {
             Panel first, second;
             openPanel(first, 50, 50, 400, 250, Blue, Yellow);
             write(70, 100, White, "a line of the first pop-up");
             // The second pop-up lies wholly within the first, and its top at row 102 passes
             // through the text's rows, 100 to 107.
             openPanel(second, 60, 102, 390, 240, LightBlue, LightGray);
         },
         layout::CutByPopup, "\"a line of the first pop-up\""},
        {"a pop-up's edge along a picture's frame", [] { framedUnderPopup(120, {110, 110, 200, 140}, 112); },
         layout::AgainstPopup, "runs along the bottom edge"},
        {"a pop-up over all a frame holds, the frame left showing",
         [] { framedUnderPopup(112, {110, 100, 200, 160}, 130); }, layout::AgainstPopup, "is left round nothing"},
        {"a text running off the left edge", [] { write(-4, 100, White, "HHHH"); }, layout::OffScreen,
         "text \"HHHH\""},
        {"an area running off the right edge", [] { placed("Beyond", screen.width - 20, 100); }, layout::OffScreen,
         "area \"Beyond\""},
        {"a drawing out of its picture's top",
         [] {
             setfillstyle(SolidFill, LightBlue);
             bar(100, 100, 400, 300);
             setcolor(White);
             // The line starts inside the box, whose top is row 100, and ends 40 rows above it.
             line(200, 150, 200, 60);
         },
         layout::LeavesBox, "White drawing crosses the edge of the LightBlue box"},
        {"an area's box laid over a line",
         [] {
             setcolor(LightGray);
             line(50, 200, 300, 200);
             // The box covers rows 192 to 208, so it wipes out a piece of the line on row 200,
             // which still shows to the left and right.
             placed("Box", 150, 200);
         },
         layout::CutsDrawing, "area \"Box\""},
        {"two areas overlapping in their margins, both still shown",
         [] {
             placed("Upper", 100, 100);
             // The boxes span rows 92 to 108 and 106 to 122, so they share rows 106 to 108.
             placed("Lower", 110, 114);
         },
         layout::AreasOverlap, "area \"Upper\""},
        {"a text moved onto a line by putting its saved block elsewhere",
         [] {
             write(100, 100, White, "HHHH");
             const Rect r = colourBox(White);
             Image block;
             getimage(r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1, block);
             // The block carries a blank margin of one pixel, so its last row lands on 300 and the
             // ink ends on 299, right above the line drawn next. The margin also puts the ink's
             // left column at 321, which the expected mention checks: the finding must give the
             // text's new place, not its old one.
             putimage(320, 300 - (r.y2 - r.y1 + 2), block, CopyPut);  // its last row of ink on row 299
             setcolor(Yellow);
             line(300, 300, 400, 300);
         },
         layout::TextTouches, "\"HHHH\" (321,"},
        {"a text slid in many steps to the centre, then a line drawn on it",
         [] {
             write(60, 60, White, "HHHH");
             const Rect r = colourBox(White);
             Panel p;
             capturePanel(p, r.x1 - 4, r.y1 - 4, r.x2 + 4, r.y2 + 4);
             int dx = 0, dy = 0;
             // The slide hands back in dx and dy how far the panel went. The line is placed by
             // them, one row under the ink's new position, so the check fires only if the text was
             // followed through the steps.
             slidePanel(p, Centre, dx, dy);
             setcolor(Red);
             line(r.x1 + dx, r.y2 + dy + 1, r.x2 + dx, r.y2 + dy + 1);
         },
         layout::TextTouches, "\"HHHH\""},
    };
    for (const Case& c : cases) expectFindings(c);
}

// A text, a pop-up over it and a text on the pop-up at y, in the colour of
// the one behind; closed or not.
void behindAndInsidePopup(int y, bool close) {
    write(100, 150, White, "behind");
    Panel p;
    openPanel(p, 50, 100, 400, 250, Blue, Yellow);
    // At y = 200 the two texts are well apart. At y = 149 this one lies almost on top of "behind"
    // and in the same colour, so only the closing of the pop-up tells which of the two is on the
    // screen.
    write(104, y, White, "inside");
    if (close) closePanel(p);
}

// Several cases are near neighbours of a fault above, such as stacked lines three blank rows apart
// instead of one. They mark how far each check may reach.
TEST(LayoutCheck, WhatIsMeantToOverlapIsSilent) {
    HeadlessScreen s;
    const Case cases[] = {
        {"a frame around a text with a blank row inside",
         textThen(Yellow, [](const Rect& r) { rectangle(r.x1 - 2, r.y1 - 2, r.x2 + 2, r.y2 + 2); }), nullptr,
         nullptr},
        {"a text drawn again in its place in another colour",
         [] {
             write(100, 100, White, "HHHH");
             write(100, 100, Yellow, "HHHH");
         },
         nullptr, nullptr},
        {"captions on their own boxes, one redrawn Grey",
         [] {
             placed(" one ", 100, 100);
             ClickArea& two = placed(" two ", 200, 100);
             two.state = Grey;
             drawByState(two);
         },
         nullptr, nullptr},
        {"a text behind a pop-up, and one inside it", [] { behindAndInsidePopup(200, false); }, nullptr, nullptr},
        {"a caption whose ink fills its box, on a pop-up",
         [] {
             Panel p;
             openPanel(p, 50, 50, 400, 250, Blue, Yellow);
             write(100, 100, White, "HH");
             const Rect ink = colourBox(White);
             setfillstyle(SolidFill, LightMagenta);
             bar(ink.x1, ink.y1, ink.x2, ink.y2);
             // The first writing only serves to measure the ink. The bar then covers exactly that,
             // and the text is written again, touching its box on all four sides.
             write(100, 100, White, "HH");
         },
         nullptr, nullptr},
        {"a pop-up closed again, its text over the one behind gone with it",
         [] { behindAndInsidePopup(149, true); }, nullptr, nullptr},
        {"a pop-up covering a line whole, a blank row beyond its frame",
         [] {
             write(100, 100, White, "covered");
             const Rect ink = colourBox(White);
             Panel p;
             openPanel(p, ink.x1 - 10, ink.y1 - 10, ink.x2 + 10, ink.y2 + 10, Blue, Yellow);
             // The pop-up's frame ends one row below the bottom given, at ink.y2 + 11, so row 12
             // is blank and the text begins at 13 at the earliest.
             write(20, ink.y2 + 10 + 3, White, "a line a blank row below the frame");
         },
         nullptr, nullptr},
        {"a pop-up's edge across a frame's sides, between the lines the frame holds",
         [] {
             write(120, 100, White, "upper");
             write(120, 140, White, "lower");
             setcolor(Yellow);
             rectangle(110, 90, 200, 160);
             Panel p;
             // The edge at row 125 falls between "upper", which is hidden, and "lower" at row 140,
             // which the rest of the frame still surrounds.
             openPanel(p, 50, 40, 300, 125, Blue, LightBlue);
         },
         nullptr, nullptr},
        {"a line drawn to the edge of an area's box",
         [] {
             ClickArea& a = placed("Box", 150, 200);
             setcolor(LightGray);
             // The line ends on the corner of the outline and is drawn after the box, so the box
             // hides no part of it.
             line(50, 250, a.x1, a.y2);
         },
         nullptr, nullptr},
        {"areas sharing an edge",
         [] {
             ClickArea& a = placed("Left", 100, 100);
             // The second box starts in the very column where the first ends, 132, so only the
             // outlines coincide.
             placed("Right", a.x2, 100);
         },
         nullptr, nullptr},
        {"stacked lines three blank rows apart", [] { stackedLines(3); }, nullptr, nullptr},
        {"a picture with a part of its own: a line from the sky onto the ground",
         [] {
             setfillstyle(SolidFill, LightBlue);
             bar(100, 100, 400, 300);
             setfillstyle(SolidFill, Brown);
             bar(100, 250, 400, 300);
             setcolor(White);
             // The line crosses from LightBlue to Brown at row 250 but stays within the outer box,
             // which ends at row 300.
             line(200, 150, 200, 280);
         },
         nullptr, nullptr},
        {"a text saved and put back in its place",
         [] {
             write(100, 100, White, "HHHH");
             Image block;
             getimage(90, 90, 200, 120, block);
             putimage(90, 90, block, CopyPut);
         },
         nullptr, nullptr},
    };
    for (const Case& c : cases) expectFindings(c);
}

// The frame's three parts are the frame's: content inside them is told,
// a navigation button redrawn by its state is not.
TEST(LayoutCheck, InkOfTheContentInTheFramesParts) {
    HeadlessScreen s;
    initNavigationButtons();
    struct FrameCase {
        const char* name;
        std::function<void()> draw;
        const char* kind;  // nullptr: none of the three
        const char* mention;
    } cases[] = {
        {"a text in the title bar", [] { write(300, 20, White, "intruder"); }, layout::InTitleBar,
         "text \"intruder\""},
        {"a box in the navigation bar",
         [] {
             setfillstyle(SolidFill, Red);
             // On 480 rows this is rows 470 to 475, level with the buttons. HELP is not drawn
             // here, so the box stands in its gap; having no text, it can only be reported as ink.
             bar(10, screen.height - 10, 20, screen.height - 5);
         },
         layout::InNavigationBar, "pixels of other ink"},
        {"a text in the status line", [] { write(20, 444, White, "below"); }, layout::InStatusLine, "\"below\""},
        {"NEXT turned Pink and a new prompt",
         [] {
             nextButton.state = Pink;
             drawByState(nextButton);
             showStatus("Click NEXT.");
         },
         nullptr, nullptr},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutChecker checker;
        // The title bar comes first because drawing it clears the screen, which also removes what
        // the case before left.
        drawTitleBar("Title");
        drawNavigationBar({.quit = Grey, .next = Grey});
        showStatus("Click.");
        c.draw();
        checker.check("the test");
        // Only the three kinds about the frame decide here; a finding of another kind does not
        // fail a case.
        std::vector<LayoutFinding> inFrame;
        for (const LayoutFinding& f : checker.findings())
            if (f.kind == layout::InTitleBar || f.kind == layout::InNavigationBar || f.kind == layout::InStatusLine)
                inFrame.push_back(f);
        if (!c.kind) {
            EXPECT_TRUE(inFrame.empty()) << list(inFrame);
            continue;
        }
        const bool fired = std::any_of(inFrame.begin(), inFrame.end(), [&](const LayoutFinding& f) {
            return f.kind == c.kind && f.what.find(c.mention) != std::string::npos;
        });
        EXPECT_TRUE(fired) << c.kind << ":" << list(checker.findings());
    }
}

// A finding seen again, on another screen too, is one finding.
TEST(LayoutCheck, AFindingSeenAgainIsCountedNotRepeated) {
    HeadlessScreen s;
    LayoutChecker checker;
    for (const char* title : {"First", "Second"}) {
        drawTitleBar(title);
        write(-4, 100, White, "HHHH");
        checker.check(title);
    }
    std::vector<LayoutFinding> offScreen;
    for (const LayoutFinding& f : checker.findings())
        if (f.kind == layout::OffScreen && f.what.find("\"HHHH\"") != std::string::npos) offScreen.push_back(f);
    // An assertion, not an expectation, because the lines below read the first element.
    ASSERT_EQ(offScreen.size(), 1u) << list(checker.findings());
    EXPECT_EQ(offScreen[0].title, "First");
    EXPECT_EQ(offScreen[0].seen, 2);
    // The title of the first sighting stays out of this list, though both sightings are counted in
    // seen.
    EXPECT_EQ(offScreen[0].alsoOn, std::vector<std::string>{"Second"});
}

// The whole course as the walk and the tour see it, at every supported size.
struct CourseRun {
    bool tour;
    int width, height;
};

// This also names the test instances, for example "Tour640x480". GoogleTest wants such names
// unique and without spaces or dashes, so a new field that tells two runs apart must show up here.
std::string runName(const CourseRun& run) {
    return std::string(run.tour ? "Tour" : "Walk") + std::to_string(run.width) + "x" + std::to_string(run.height);
}
// GoogleTest finds this by the argument's type, so it has to stay in the namespace of CourseRun.
void PrintTo(const CourseRun& run, std::ostream* out) { *out << runName(run); }

class LayoutOfTheCourse : public testing::TestWithParam<CourseRun> {};

TEST_P(LayoutOfTheCourse, NoFindingAtAnyWait) {
    const CourseRun run = GetParam();
    // The process id in the directory's name keeps test processes that run side by side out of
    // each other's files.
    const std::vector<LayoutFinding> findings =
        run.tour ? checkTourLayout(run.width, run.height, testing::TempDir() + "/layout-tour-" + std::to_string(getpid()))
                 : checkWalkLayout(run.width, run.height);
    std::string lines;
    // The run's own size is used instead of list(), since this test puts up no screen itself.
    for (const LayoutFinding& f : findings) lines += "\n  " + describe(f, run.width, run.height);
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:" << lines;
}

INSTANTIATE_TEST_SUITE_P(Course, LayoutOfTheCourse,
                         testing::ValuesIn([] {
                             // Seven sizes, each walked and toured, make 14 runs. The first pair
                             // spells out the type for the others in the list.
                             std::vector<CourseRun> runs;
                             for (const bool tour : {false, true})
                                 for (const auto& [w, h] : {std::pair{640, 480}, {800, 600}, {1024, 768}, {640, 400},
                                                            {640, 350}, {720, 348}, {720, 350}})
                                     runs.push_back({tour, w, h});
                             return runs;
                         }()),
                         [](const testing::TestParamInfo<CourseRun>& info) { return runName(info.param); });

}  // namespace
