/*
 * Walks through the four screens of the phenomena lesson (remarks, categories, descriptors,
 * intensity and proximity) by simulated clicks, and checks what is drawn, which areas answer and
 * when they turn Grey. The to... helpers chain, each opening the screen before its own and
 * clicking NEXT, while the see... helpers make the clicks that complete one category or
 * descriptor. Areas, panels and buttons are globals shared with the lesson: a test reads their
 * state directly but asks the Course whether they are shown. Coordinates written as plain numbers
 * hold for the 640 x 480 screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "course/detailed_study.h"
#include "lessons/cavok.h"
#include "lessons/present_weather.h"
#include "lessons/present_weather_table.h"
#include "platform/graphics.h"
#include "lessons/popup_edges.h"
#include "lessons/screen_sizes.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

// The remarks and the categories screens share this title, so tests that must tell them apart also
// look for the CAVOK area or a text of the page.
constexpr const char* lessonTitle = "Detailed study : Phenomena";
constexpr const char* menuTitle = "Detailed Study : Menu";
constexpr const char* descriptorsTitle = "Phenomena : Descriptors";
constexpr const char* intensityTitle = "Phenomena : Intensity and proximity";

// Compares addresses, not captions, because captions repeat: two of the descriptors' remark areas
// both read " remarks ". State is no substitute either, as an area can be Pink without being
// shown.
bool onScreen(const Course& c, const ClickArea& a) {
    const auto shown = c.areas();
    return std::any_of(shown.begin(), shown.end(), [&](const VisibleArea& v) { return v.area == &a; });
}

// Texts drawn at a reference point from entry `from` of the log on.
std::vector<std::string> textsAt(const Course& c, int x, int y, std::size_t from = 0) {
    // The log keeps texts that have since been erased, so this finds what was written at a place
    // even if it is gone. A caller that notes the log's size before a click and passes it as from
    // sees only what that click wrote.
    std::vector<std::string> found;
    const auto& log = c.texts();
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].x == x && log[i].y == y) found.push_back(log[i].text);
    return found;
}

void openLesson(Course& c) {
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("phenomena");
}

// NEXT answers even while it is Grey, so these helpers can move on without completing the screen
// they leave.
void toCategories(Course& c) {
    openLesson(c);
    c.clickCaption("NEXT");
}

void toDescriptors(Course& c) {
    toCategories(c);
    c.clickCaption("NEXT");
}

void toIntensity(Course& c) {
    toDescriptors(c);
    c.clickCaption("NEXT");
}

// Needs the categories screen, with category from 1 to 3. Hidden cells are the unused entries and
// are skipped. Only category 1 has a remark, and its pop-up must be closed again: that is when the
// remark counts as read, and the pointer is held inside until then.
void seeCategory(Course& c, int category) {
    c.click(categoryAreas[category]);
    for (int j = 1; j <= presentWeatherEntries; ++j)
        if (codeCells[category][j].state != Hidden) c.click(codeCells[category][j]);
    if (category == 1) {
        c.click(precipitationRemarkArea);
        c.click(popupPanel.backArea);
    }
}

// Needs the descriptors screen with its list already shown, as the areas do not answer before
// that. Descriptors 1 to 3 also have a remark to open and close before they turn Grey; for 4 to 7
// the name is enough.
void seeDescriptor(Course& c, int i) {
    c.click(descriptorAreas[i]);
    if (i <= 3) {
        c.click(descriptorRemarkAreas[i]);
        c.click(popupPanel.backArea);
    }
}

// ---- Remarks screen -------------------------------------------------------

TEST(PresentWeatherRemarks, FirstVisitSlidesTheFormulaAndPointsToCavok) {
    Course c;
    openLesson(c);
    EXPECT_EQ(c.title(), lessonTitle);
    EXPECT_EQ(c.status(), "Click the PINK AREA.");
    EXPECT_EQ(nextButton.state, Grey);
    EXPECT_EQ(backButton.state, Hidden);
    EXPECT_EQ(previousButton.state, Grey);
    ASSERT_TRUE(c.hasArea("CAVOK"));
    EXPECT_EQ(c.area("CAVOK")->state, Pink);
    // The present-weather formula moved to the top left, framed in yellow
    // (positions on the 640 x 480 screen).
    const FormulaArea& f = symbolicForm[PresentWeatherFormula];
    EXPECT_EQ(f.x1, 40);
    EXPECT_EQ(f.y1, 48);
    EXPECT_EQ(c.pixel(f.x1, f.y1), Yellow);
    // Comparing with a list of one text also proves that it was written there just once.
    EXPECT_EQ(textsAt(c, 5, 154), std::vector<std::string>{"Remarks:"});
    // " CAVOK " sits in the third remark, and the sentence goes on after it.
    EXPECT_EQ(rectOf(codeWordCavokArea), (Rect{156, 289, 212, 305}));
    // The sentence resumes 5 pixels right of the area's edge (212 + 5 = 217), on the area's middle
    // row ((289 + 305) / 2 = 297).
    EXPECT_EQ(textsAt(c, 217, 297), std::vector<std::string>{"is related to the observed present weather."});
}

TEST(PresentWeatherRemarks, CavokAlreadySeenSuggestsNext) {
    Course c;
    c.toMainMenu();
    // Set by hand in place of a visit to the CAVOK lesson, and before this lesson opens, because
    // NEXT must be suggested from the first draw.
    codeWordCavokArea.state = Grey;
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("phenomena");
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
}

TEST(PresentWeatherRemarks, CavokLinkMarksTheMenuEntryAndComesBack) {
    Course c;
    openLesson(c);
    // The starting values are asserted so that the changes after the click can only come from the
    // link.
    ASSERT_EQ(parameterAreas[CavokGroup].state, Pink);
    ASSERT_EQ(symbolicForm[CavokFormula].counter, 0);
    c.clickCaption("CAVOK");
    EXPECT_EQ(parameterAreas[CavokGroup].state, Grey);
    EXPECT_EQ(symbolicForm[CavokFormula].counter, 1);
    // If the link opened another screen, BACK is needed to return; if the lesson is already
    // showing again, that step is skipped. The checks after it hold either way.
    if (c.title() != lessonTitle) {
        // The CAVOK lesson waits: it was entered from a lesson, so BACK leads out.
        EXPECT_TRUE(enteredFromLesson);
        c.clickCaption("BACK");
    }
    EXPECT_FALSE(enteredFromLesson);
    EXPECT_EQ(c.title(), lessonTitle);
    EXPECT_TRUE(c.hasArea("CAVOK"));
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), menuTitle);
}

// ---- Navigation -----------------------------------------------------------

TEST(PresentWeatherNavigation, BackFromCategoriesRedrawsTheRemarksWithTheFormulaInPlace) {
    Course c;
    toCategories(c);
    EXPECT_EQ(c.title(), lessonTitle);
    EXPECT_TRUE(c.textShown("They belong to three main categories:"));
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), lessonTitle);
    EXPECT_TRUE(c.hasArea("CAVOK"));
    // No slide offset may be left over, or the formula would be moved a second time on this
    // redraw.
    EXPECT_EQ(slideDx, 0);
    EXPECT_EQ(slideDy, 0);
    EXPECT_EQ(symbolicForm[PresentWeatherFormula].x1, 40);  // where it was slid, not slid again
}

// The parameter is the number of the screen to leave from, counted from 1.
class PresentWeatherPreviousMenu : public ::testing::TestWithParam<int> {};

// PREVIOUS MENU leaves the whole lesson from each of its four screens.
TEST_P(PresentWeatherPreviousMenu, ReturnsToTheMenuWithTheFormulaBackInItsPlace) {
    Course c;
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    // A reference, so that the checks at the end read the live entry. The corner is copied apart
    // because the lesson moves the formula.
    const FormulaArea& f = symbolicForm[PresentWeatherFormula];
    const int x1 = f.x1, y1 = f.y1;
    c.clickCaption("phenomena");
    // Clicks NEXT one time fewer than the screen's number: for 3 it clicks twice and stops at the
    // descriptors.
    for (int screen = 1; screen < GetParam(); ++screen) c.clickCaption("NEXT");
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), menuTitle);
    EXPECT_EQ(parameterAreas[PhenomenaGroup].state, Grey);
    EXPECT_EQ(f.counter, 1);
    EXPECT_EQ(f.x1, x1);
    EXPECT_EQ(f.y1, y1);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, PresentWeatherPreviousMenu, ::testing::Values(1, 2, 3, 4));

TEST(PresentWeatherNavigation, QuitLeftWithNoKeepsEachScreen) {
    Course c;
    openLesson(c);
    // The lesson title stands twice, for the remarks and for the categories, so the list follows
    // the four screens in order.
    for (const char* title : {lessonTitle, lessonTitle, descriptorsTitle, intensityTitle}) {
        ASSERT_EQ(c.title(), title);
        // The status line differs from screen to screen, so it is noted before the dialog and must
        // come back unchanged.
        const std::string status = c.status();
        c.clickCaption("QUIT");
        c.clickCaption("no");
        EXPECT_EQ(c.title(), title);
        EXPECT_EQ(c.status(), status);
        EXPECT_EQ(openPanelCount(), 0);
        // The last screen has no NEXT to click.
        if (std::string(title) != intensityTitle) c.clickCaption("NEXT");
    }
}

// ---- Categories screen ----------------------------------------------------

TEST(PresentWeatherCategories, FirstDrawShowsTheThreeCategoriesAndNoList) {
    Course c;
    toCategories(c);
    EXPECT_EQ(c.status(), "Click a present weather category to get the list.");
    EXPECT_EQ(nextButton.state, Grey);
    EXPECT_EQ(backButton.state, Grey);
    for (const char* caption : {"Precipitation", "Visibility reduction", "Other phenomena"})
        EXPECT_EQ(c.area(caption)->state, Pink) << caption;
    EXPECT_EQ(categoryAreas[1].x1, 40);
    EXPECT_EQ(categoryAreas[2].x2, 400);
    EXPECT_EQ(categoryAreas[3].y1, 148);
    // The cells may not be shown before a category is chosen, whatever their state says.
    for (int cat = 1; cat <= 3; ++cat)
        for (int j = 1; j <= presentWeatherEntries; ++j) EXPECT_FALSE(onScreen(c, codeCells[cat][j]));
    EXPECT_FALSE(onScreen(c, precipitationRemarkArea));
}

TEST(PresentWeatherCategories, ClicksOnTheEmptyListZoneDoNothing) {
    Course c;
    toCategories(c);
    // A copy of the whole screen: comparing it afterwards shows that the clicks drew nothing at
    // all, which checks of single pixels could not.
    const std::vector<std::uint8_t> before = screen.pixels;
    for (const ClickArea* a : {&codeCells[1][1], &codeCells[2][4], &codeCells[3][5], &precipitationRemarkArea}) {
        c.click(*a);
        // These areas are Pink although nothing is shown at their places, so a lesson that went by
        // state alone would wrongly answer here.
        EXPECT_EQ(a->state, Pink) << a->caption;
    }
    EXPECT_EQ(screen.pixels, before);
    EXPECT_EQ(openPanelCount(), 0);
    EXPECT_EQ(c.status(), "Click a present weather category to get the list.");
}

TEST(PresentWeatherCategories, ACategoryShowsItsCodesHighlightedWhilePink) {
    Course c;
    toCategories(c);
    c.clickCaption("Visibility reduction");
    EXPECT_EQ(c.status(), "Click an abbreviation to get the full name.");
    std::vector<std::string> shown;
    // The outer loop runs over the areas on screen, so the codes are compared in the order the
    // Course lists them, and a cell of another category would not be picked up.
    for (const auto& a : c.areas())
        for (int j = 1; j <= presentWeatherEntries; ++j)
            if (a.area == &codeCells[2][j]) shown.push_back(a.caption);
    EXPECT_EQ(shown, (std::vector<std::string>{"FG", "BR", "SA", "DU", "VA", "HZ", "FU"}));
    EXPECT_EQ(codeCells[2][1].x1, 280);
    EXPECT_EQ(codeCells[2][7].y2, 335);
    // Black box in a pink frame while the category remains to be seen.
    const ClickArea& cat = categoryAreas[2];
    EXPECT_EQ(c.pixel(cat.x1, cat.y1), LightMagenta);
    // Two pixels in from the corner lies inside the frame and clear of the caption. The chosen
    // category is Black there, while one still to be seen but not chosen is filled LightMagenta.
    EXPECT_EQ(c.pixel(cat.x1 + 2, cat.y1 + 2), Black);
    EXPECT_EQ(c.pixel(categoryAreas[1].x1 + 2, categoryAreas[1].y1 + 2), LightMagenta);
    EXPECT_FALSE(onScreen(c, precipitationRemarkArea));

    // Another category replaces the list.
    c.clickCaption("Precipitation");
    // Only one list is shown at a time: the cells of the former category must go, and its box
    // loses the Black highlight checked above.
    EXPECT_FALSE(onScreen(c, codeCells[2][1]));
    EXPECT_TRUE(onScreen(c, codeCells[1][8]));
    EXPECT_TRUE(onScreen(c, precipitationRemarkArea));
    EXPECT_EQ(c.pixel(cat.x1 + 2, cat.y1 + 2), LightMagenta);
}

TEST(PresentWeatherCategories, EmptyCellsStayBlankAndCannotBeClicked) {
    Course c;
    toCategories(c);
    c.clickCaption("Other phenomena");
    // This category has five entries, so cells 6 to 8 have no code. They keep their rectangles,
    // which is why they can still be clicked and sampled below.
    for (int j = 6; j <= 8; ++j) EXPECT_EQ(codeCells[3][j].state, Hidden);
    const std::vector<std::uint8_t> before = screen.pixels;
    for (int j = 6; j <= 8; ++j) {
        const ClickArea& cell = codeCells[3][j];
        EXPECT_EQ(c.pixel((cell.x1 + cell.x2) / 2, (cell.y1 + cell.y2) / 2), Black);
        c.click(cell);
    }
    EXPECT_EQ(screen.pixels, before);
    c.clickCaption("Visibility reduction");
    // Taken anew, because choosing the other category has redrawn the list.
    const std::vector<std::uint8_t> list = screen.pixels;
    c.click(codeCells[2][8]);
    EXPECT_EQ(screen.pixels, list);
}

// One code and what a click on it must write. The lines leave out the empty ones of the table, so
// "IC" expects two although its entry has three.
struct SpellCase {
    int category, entry;
    const char* code;
    std::vector<std::string> lines;  // the name lines shown, in order
    int x, bottom;                   // where each line is written in turn, on the 640 x 480 screen
};

// Makes GoogleTest print the code in its messages in place of the raw bytes of the struct.
void PrintTo(const SpellCase& k, std::ostream* os) { *os << k.code; }

class PresentWeatherSpelling : public ::testing::TestWithParam<SpellCase> {};

TEST_P(PresentWeatherSpelling, ShowsTheNonEmptyNameLinesInTheCodesRow) {
    const SpellCase& k = GetParam();
    // The screen is held once for each line shown, and for nothing else.
    std::size_t holds = 0;
    CourseOptions options;
    // Only pauses of a second or more count as holds; shorter ones are ignored. The counter is
    // declared before the Course because the hook refers to it for as long as the Course runs.
    options.onSleep = [&holds](int ms) { holds += ms >= 1000; };
    Course c(options);
    toCategories(c);
    c.click(categoryAreas[k.category]);
    const std::size_t from = c.texts().size();
    // Clears whatever was counted on the way here, so that only the pauses after the click on the
    // code remain.
    holds = 0;
    const ClickArea& cell = codeCells[k.category][k.entry];
    ASSERT_EQ(cell.caption, k.code);
    c.click(cell);
    const int x = k.x, bottom = k.bottom;
    // The lines are written at one and the same point, one after another, so the log must hold
    // them there in order. "GR" gives three texts and three holds.
    EXPECT_EQ(textsAt(c, x, bottom, from), k.lines);
    EXPECT_EQ(holds, k.lines.size());
    // Checks everything written on that row since the click, including texts that start at another
    // x.
    for (std::size_t i = from; i < c.texts().size(); ++i)
        if (c.texts()[i].y == bottom) {
            EXPECT_EQ(c.texts()[i].colour, Yellow);
        }
    // Each line was erased after its time; the code is Grey again in its cell.
    EXPECT_EQ(cell.state, Grey);
    EXPECT_TRUE(onScreen(c, cell));
    // Samples the row at both screen edges and just outside the cell's box, where remains of a
    // longer name would show.
    for (int px : {0, cell.x1 - 2, cell.x2 + 2, metrics.width - 1})
        EXPECT_EQ(c.pixel(px, (cell.y1 + cell.y2) / 2), Black) << px;
    EXPECT_EQ(categoryAreas[k.category].state, Pink);

    // Clicked again, it spells its name out once more.
    const std::size_t again = c.texts().size();
    // The cell is Grey by now, so this shows that a code already seen still answers.
    c.click(cell);
    EXPECT_EQ(textsAt(c, x, bottom, again), k.lines);
}

// Covers names of one, two and three lines in the three categories. "IC" and "FG" lack the middle
// line, "PO" lacks the last, and "GR", "FU" and "PO" carry accents.
INSTANTIATE_TEST_SUITE_P(
    Codes, PresentWeatherSpelling,
    ::testing::Values(SpellCase{1, 1, "DZ", {"DriZzle"}, 100, 195},
                      SpellCase{1, 6, "IC", {"Ice Crystals", "visibility = or < 3km"}, 100, 311},
                      SpellCase{1, 7, "GR", {"GR\u00eale", "Hail", "diameter > 5 mm"}, 100, 335},
                      SpellCase{2, 1, "FG", {"FoG", "visibility < 1 km"}, 300, 195},
                      SpellCase{2, 2, "BR", {"BRume", "Mist", "visibility = or < 3 km"}, 300, 218},
                      SpellCase{2, 7, "FU", {"FUm\u00e9e", "Smoke", "visibility = or < 3 km"}, 300, 335},
                      SpellCase{3, 1, "PO", {"tourbillon de POussi\u00e8re", "Dust whirl"}, 500, 195},
                      SpellCase{3, 5, "DS", {"DustStorm"}, 500, 288}),
    [](const auto& info) { return std::string(info.param.code); });

TEST(PresentWeatherCategories, PrecipitationWaitsForItsRemarkAfterAllCodes) {
    Course c;
    toCategories(c);
    c.clickCaption("Precipitation");
    for (int j = 1; j <= presentWeatherEntries; ++j) {
        // Checked before each click, so the category is known to be Pink still when seven of its
        // eight codes have been seen.
        EXPECT_EQ(categoryAreas[1].state, Pink) << j;
        c.click(codeCells[1][j]);
    }
    EXPECT_EQ(categoryAreas[1].state, Pink);
    EXPECT_EQ(c.status(), "Click an abbreviation to get the full name.");
    c.clickCaption("remark");
    // Opening the remark is not enough: the category turns Grey only when " Back " closes it.
    EXPECT_EQ(categoryAreas[1].state, Pink);
    c.clickCaption("Back");
    EXPECT_EQ(precipitationRemarkArea.state, Grey);
    EXPECT_EQ(categoryAreas[1].state, Grey);
    EXPECT_EQ(c.status(), "Click a present weather category to get the list.");
    // The list stays and still answers.
    EXPECT_TRUE(onScreen(c, codeCells[1][1]));
    // The list is still shown, but a completed category is filled LightGray and no longer Black.
    EXPECT_EQ(c.pixel(categoryAreas[1].x1 + 2, categoryAreas[1].y1 + 2), LightGray);
}

TEST(PresentWeatherCategories, PrecipitationRemarkFirstThenTheLastCodeCompletesIt) {
    Course c;
    toCategories(c);
    c.clickCaption("Precipitation");
    c.clickCaption("remark");
    c.clickCaption("Back");
    EXPECT_EQ(precipitationRemarkArea.state, Grey);
    // Stops at the seventh code, so that with the remark already read the eighth alone decides.
    for (int j = 1; j < presentWeatherEntries; ++j) c.click(codeCells[1][j]);
    EXPECT_EQ(categoryAreas[1].state, Pink);
    c.click(codeCells[1][8]);
    EXPECT_EQ(categoryAreas[1].state, Grey);
}

TEST(PresentWeatherCategories, OtherCategoriesTurnGreyWithTheirLastCodeAndNextFollows) {
    Course c;
    toCategories(c);
    c.clickCaption("Other phenomena");
    for (int j = 1; j <= 4; ++j) c.click(codeCells[3][j]);
    EXPECT_EQ(categoryAreas[3].state, Pink);
    c.click(codeCells[3][5]);
    EXPECT_EQ(categoryAreas[3].state, Grey);  // the empty cells do not hold it back
    EXPECT_EQ(nextButton.state, Grey);
    // The categories are completed in the order 3, 2, 1, and NEXT must stay Grey until the last of
    // them, whichever that is.
    seeCategory(c, 2);
    EXPECT_EQ(categoryAreas[2].state, Grey);
    EXPECT_EQ(nextButton.state, Grey);
    seeCategory(c, 1);
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
    // A Grey category shows its list without the highlight.
    c.clickCaption("Visibility reduction");
    EXPECT_EQ(c.pixel(categoryAreas[2].x1 + 2, categoryAreas[2].y1 + 2), LightGray);
    EXPECT_TRUE(onScreen(c, codeCells[2][7]));
}

TEST(PresentWeatherCategories, PrecipitationRemarkIsAPopUpThatHoldsThePointer) {
    Course c;
    toCategories(c);
    c.clickCaption("Precipitation");
    c.clickCaption("remark");
    ASSERT_EQ(openPanelCount(), 1);
    // Its top in the blank row between RA and SN, clear of both boxes.
    EXPECT_EQ(rectOf(popupPanel), (Rect{35, 224, 604, 368}));
    // The frame reaches one pixel outside the panel's rectangle, hence the - 1 here and the + 1
    // below: neither box may touch the frame itself.
    EXPECT_LT(codeCells[1][2].y2, popupPanel.y1 - 1);
    EXPECT_LT(popupPanel.y1 + 1, codeCells[1][3].y1);
    // While the pop-up is open the pointer is confined to its rectangle, and once it is closed the
    // range is the full width again.
    EXPECT_EQ(c.range().x1, popupPanel.x1);
    EXPECT_EQ(c.range().y2, popupPanel.y2);
    EXPECT_TRUE(c.textShown(" mixed rain and drizzle, rain predominating : RADZ"));
    EXPECT_TRUE(c.textShown(" mixed rain and snow, snow predominating : SNRA"));
    // Clicks inside the pop-up but off its " Back " change nothing.
    c.click(popupPanel.x1 + metrics.indent, popupPanel.y1 + metrics.indent);
    EXPECT_EQ(openPanelCount(), 1);
    EXPECT_EQ(precipitationRemarkArea.state, Pink);
    c.clickCaption("Back");
    EXPECT_EQ(openPanelCount(), 0);
    EXPECT_EQ(c.range().x2, 640);
}

TEST(PresentWeatherCategories, PrecipitationRemarkAnswersOnlyWithItsList) {
    Course c;
    toCategories(c);
    c.clickCaption("Other phenomena");
    // A list is shown, but not the one the remark belongs to, so a click at the remark's place
    // must be ignored.
    c.click(precipitationRemarkArea);
    EXPECT_EQ(openPanelCount(), 0);
    EXPECT_EQ(precipitationRemarkArea.state, Pink);
}

TEST(PresentWeatherCategories, BackFromTheDescriptorsShowsNoList) {
    Course c;
    toCategories(c);
    c.clickCaption("Precipitation");
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), descriptorsTitle);
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), lessonTitle);
    // The list chosen before NEXT is not kept: coming back starts with none, and the places of its
    // cells and of the remark no longer answer.
    EXPECT_FALSE(onScreen(c, codeCells[1][1]));
    const std::vector<std::uint8_t> before = screen.pixels;
    c.click(codeCells[1][1]);
    c.click(precipitationRemarkArea);
    EXPECT_EQ(screen.pixels, before);
    EXPECT_EQ(codeCells[1][1].state, Pink);
}

// ---- Descriptors screen ---------------------------------------------------

TEST(PresentWeatherDescriptors, TheListAnswersOnlyOnceDescriptorsIsClicked) {
    Course c;
    toDescriptors(c);
    EXPECT_EQ(c.status(), "Click Descriptors to get the list.");
    EXPECT_EQ(nextButton.state, Grey);
    // Clicking the descriptors and a remark before the list is shown must leave the screen
    // untouched and their states Pink.
    const std::vector<std::uint8_t> before = screen.pixels;
    for (int i = 1; i <= descriptorCount; ++i) c.click(descriptorAreas[i]);
    c.click(descriptorRemarkAreas[1]);
    EXPECT_EQ(screen.pixels, before);
    for (int i = 1; i <= descriptorCount; ++i) EXPECT_EQ(descriptorAreas[i].state, Pink);

    c.clickCaption("Descriptors");
    EXPECT_EQ(c.status(), "Click an abbreviation to get its full name.");
    std::vector<std::string> shown;
    for (int i = 1; i <= descriptorCount; ++i)
        if (onScreen(c, descriptorAreas[i])) shown.push_back(descriptorAreas[i].caption);
    EXPECT_EQ(shown, (std::vector<std::string>{"TS", "SH", "FZ", "MI", "BC", "DR", "BL"}));
    EXPECT_EQ(descriptorAreas[7].x1, 497);
    EXPECT_EQ(descriptorAreas[1].y1, 206);
    // As with the categories, Black inside a LightMagenta frame marks a box that is chosen but not
    // yet completed.
    EXPECT_EQ(c.pixel(descriptorsArea.x1 + 2, descriptorsArea.y1 + 2), Black);
    EXPECT_EQ(c.pixel(descriptorsArea.x1, descriptorsArea.y1), LightMagenta);
}

TEST(PresentWeatherDescriptors, EachShowsItsAssociationsAndItsNameLines) {
    Course c;
    toDescriptors(c);
    c.clickCaption("Descriptors");
    // On the 640 x 480 screen: each descriptor's column, the rows of the
    // associations and the row of the name.
    constexpr int columns[descriptorCount + 1] = {0, 88, 160, 231, 302, 373, 444, 515};
    constexpr int associationRows[associationSlots + 1] = {0, 288, 311, 335, 358, 381};
    constexpr int nameRow = 241;
    for (int i = 1; i <= descriptorCount; ++i) {
        const PresentWeatherEntry& entry = presentWeatherEntry(descriptorGroup, i);
        SCOPED_TRACE(entry.code);
        // Noted before each click, because the descriptors write to the same rows and the heading
        // to the same point; without it, earlier texts would be found too.
        const std::size_t from = c.texts().size();
        c.click(descriptorAreas[i]);
        const int x = columns[i];
        EXPECT_EQ(textsAt(c, 20, 265, from),
                  std::vector<std::string>{"The possible associations may be as follows: " + entry.code});
        for (int b = 1; b <= associationSlots; ++b) {
            const std::string& slot = descriptorAssociation(i, b);
            const auto at = textsAt(c, x, associationRows[b], from);
            if (slot.empty()) {
                // An unused slot must write nothing at all, not even an empty text.
                EXPECT_TRUE(at.empty()) << b;
            } else {
                EXPECT_EQ(at, std::vector<std::string>{slot}) << b;
            }
        }
        // Name lines appear one after another at a single point with empty ones left out: "TS"
        // gives "ThunderStorm" and then "Thunder heard".
        std::vector<std::string> lines;
        for (const std::string& line : entry.lines)
            if (!line.empty()) lines.push_back(line);
        EXPECT_EQ(textsAt(c, x, nameRow, from), lines);
        // The name is gone; the associations stay.
        EXPECT_EQ(c.pixel(x, nameRow - 3), Black);
        // The first three also have a remark. It is closed again before the next descriptor, since
        // an open pop-up holds the pointer.
        if (i <= 3) {
            c.click(descriptorRemarkAreas[i]);
            c.click(popupPanel.backArea);
        }
    }
}

// The remarks differ in where their pop-up starts but share its bottom row, 424, so only the top
// is listed. The tops 280, 376 and 328 give heights of 144, 48 and 96 pixels.
struct RemarkCase {
    int descriptor;
    const char* code;
    const char* caption;
    Point centre;  // of the remark area, on the 640 x 480 screen
    int top;       // of its pop-up
};

void PrintTo(const RemarkCase& k, std::ostream* os) { *os << k.code; }

class PresentWeatherDescriptorRemark : public ::testing::TestWithParam<RemarkCase> {};

TEST_P(PresentWeatherDescriptorRemark, DescriptorStaysPinkUntilItsRemarkIsRead) {
    const RemarkCase& k = GetParam();
    Course c;
    toDescriptors(c);
    c.clickCaption("Descriptors");
    ClickArea& remark = descriptorRemarkAreas[k.descriptor];
    c.clickCaption(k.code);
    // The name has been shown by now, but with the remark unread that does not complete the
    // descriptor.
    EXPECT_EQ(descriptorAreas[k.descriptor].state, Pink);
    ASSERT_TRUE(onScreen(c, remark));
    EXPECT_EQ(remark.caption, k.caption);
    EXPECT_EQ(rectOf(remark).centre(), k.centre);
    EXPECT_EQ(c.status(), "Click REMARK(S).");

    // Another descriptor takes the remark area away, and it no longer answers.
    c.clickCaption("MI");
    EXPECT_FALSE(onScreen(c, remark));
    // Clicks the place where the remark was shown a moment ago: it must neither open a pop-up nor
    // count as read.
    c.click(remark);
    EXPECT_EQ(openPanelCount(), 0);
    EXPECT_EQ(descriptorAreas[k.descriptor].state, Pink);
    EXPECT_EQ(remark.state, Pink);

    // Choosing the descriptor again brings its remark back, so leaving it early loses nothing.
    c.clickCaption(k.code);
    ASSERT_TRUE(onScreen(c, remark));
    c.click(remark);
    ASSERT_EQ(openPanelCount(), 1);
    EXPECT_EQ(popupPanel.y1, k.top);
    EXPECT_EQ(popupPanel.y2, 424);  // two lines above the status line
    // Still Pink while the pop-up is open; the remark and its descriptor turn Grey together when
    // it is closed.
    EXPECT_EQ(descriptorAreas[k.descriptor].state, Pink);
    c.clickCaption("Back");
    EXPECT_EQ(openPanelCount(), 0);
    EXPECT_EQ(remark.state, Grey);
    EXPECT_EQ(descriptorAreas[k.descriptor].state, Grey);
    EXPECT_TRUE(onScreen(c, remark));
    EXPECT_EQ(c.status(), "Click an abbreviation to get its full name.");
}

INSTANTIATE_TEST_SUITE_P(ThunderstormShowersFreezing, PresentWeatherDescriptorRemark,
                         ::testing::Values(RemarkCase{1, "TS", " remarks ", {88, 416}, 280},
                                           RemarkCase{2, "SH", " remark ", {160, 416}, 376},
                                           RemarkCase{3, "FZ", " remarks ", {231, 416}, 328}),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(PresentWeatherDescriptors, TheOtherFourTurnGreyWithTheirName) {
    Course c;
    toDescriptors(c);
    c.clickCaption("Descriptors");
    // Descriptors 4 to 7 have no remark, so the click that shows the name completes them and the
    // status line does not ask for one.
    for (int i = 4; i <= descriptorCount; ++i) {
        c.click(descriptorAreas[i]);
        EXPECT_EQ(descriptorAreas[i].state, Grey) << i;
        EXPECT_EQ(c.status(), "Click an abbreviation to get its full name.");
        for (int r = 1; r <= 3; ++r) EXPECT_FALSE(onScreen(c, descriptorRemarkAreas[r]));
    }
    // The first three are still to be seen, so neither the heading nor NEXT may change yet.
    EXPECT_EQ(descriptorsArea.state, Pink);
    EXPECT_EQ(nextButton.state, Grey);
}

TEST(PresentWeatherDescriptors, AllSevenSeenTurnDescriptorsGreyAndSuggestNext) {
    Course c;
    toDescriptors(c);
    c.clickCaption("Descriptors");
    // Runs from the last descriptor to the first, so the order does not matter and the one that
    // completes the list is one with a remark. The heading is checked before each step, to show
    // that six out of seven are not enough.
    for (int i = descriptorCount; i >= 1; --i) {
        EXPECT_EQ(descriptorsArea.state, Pink);
        seeDescriptor(c, i);
    }
    EXPECT_EQ(descriptorsArea.state, Grey);
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
    EXPECT_EQ(c.pixel(descriptorsArea.x1 + 2, descriptorsArea.y1 + 2), LightGray);
}

// ---- Intensity and proximity screen ---------------------------------------

TEST(PresentWeatherIntensity, ExamplePopUpThenPreviousMenuIsSuggested) {
    Course c;
    toIntensity(c);
    EXPECT_EQ(c.title(), intensityTitle);
    EXPECT_EQ(c.status(), "Click the PINK AREA.");
    // This is the lesson's last screen, so PREVIOUS MENU takes over the part NEXT plays on the
    // others.
    EXPECT_EQ(nextButton.state, Hidden);
    EXPECT_EQ(previousButton.state, Grey);
    ASSERT_TRUE(c.hasArea("example"));
    EXPECT_EQ(rectOf(intensityExampleArea), (Rect{480, 173, 552, 189}));
    EXPECT_TRUE(c.textShown("funnel cloud (\"+\"  qualifier only),"));
    EXPECT_TRUE(c.textShown("VCBLSN, VCBLDU, VCBLSA, VCPO, VCFC, VCSS, VCDS"));

    c.clickCaption("example");
    ASSERT_EQ(openPanelCount(), 1);
    // Its top and bottom on the blank rows below "+ : heavy" and below the
    // funnel cloud's line; as wide as the lines it covers.
    EXPECT_EQ(rectOf(popupPanel), (Rect{10, 160, 630, 255}));
    // The spaces belong to the texts: they bring the three codes to seven characters each, on rows
    // 16 pixels apart.
    EXPECT_EQ(textsAt(c, 62, 176), std::vector<std::string>{"  +RA  "});
    EXPECT_EQ(textsAt(c, 62, 192), std::vector<std::string>{" -FZDZ "});
    EXPECT_EQ(textsAt(c, 62, 208), std::vector<std::string>{" SHSNRA"});
    // Opening the example does not count as having seen it; closing it does, and that is what
    // suggests PREVIOUS MENU.
    EXPECT_EQ(intensityExampleArea.state, Pink);
    c.clickCaption("Back");
    EXPECT_EQ(openPanelCount(), 0);
    EXPECT_EQ(intensityExampleArea.state, Grey);
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
}

TEST(PresentWeatherIntensity, BackRedrawsTheDescriptorsWithoutTheirList) {
    Course c;
    toDescriptors(c);
    c.clickCaption("Descriptors");
    // Chooses a descriptor first, so that there is a list and a selection which the return from
    // the next screen must not bring back.
    c.clickCaption("BL");
    c.clickCaption("NEXT");
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), descriptorsTitle);
    EXPECT_EQ(c.status(), "Click Descriptors to get the list.");
    EXPECT_FALSE(onScreen(c, descriptorAreas[1]));
    const std::vector<std::uint8_t> before = screen.pixels;
    c.click(descriptorAreas[1]);
    EXPECT_EQ(screen.pixels, before);
    EXPECT_EQ(descriptorAreas[1].state, Pink);
}

// ---- A second visit -------------------------------------------------------

// On every screen size: a box framed on Black keeps a blank row between its
// caption and its frame; a code's name leaves nothing of its caption behind;
// the mixed-precipitation pop-up ends above the status line; a descriptor's
// remark pop-up covers its remark area whole.
class PresentWeatherOnEverySize : public ::testing::TestWithParam<ScreenSize> {};

// Every pixel of the row, inside the box's frame, is of the colour.
bool rowInside(const Course& c, const ClickArea& a, int y, int colour) {
    // Leaves out the frame's own columns, x1 and x2. The row need not lie within the box: callers
    // also pass the rows just above and below it.
    for (int x = a.x1 + 1; x < a.x2; ++x)
        if (c.pixel(x, y) != colour) return false;
    return true;
}

TEST_P(PresentWeatherOnEverySize, BoxesAndPopupsKeepTheirCaptionsWhole) {
    Course c(onScreenOf(GetParam()));
    toCategories(c);
    const ClickArea& precipitation = categoryAreas[1];
    c.click(precipitation);
    // The first and last rows within the frame must be blank from side to side, so the caption
    // touches neither edge.
    EXPECT_TRUE(rowInside(c, precipitation, precipitation.y1 + 1, Black));
    EXPECT_TRUE(rowInside(c, precipitation, precipitation.y2 - 1, Black));
    for (int j = 1; j <= presentWeatherEntries; ++j) {
        const ClickArea& cell = codeCells[1][j];
        c.click(cell);
        // Nothing of the caption or the name above or below the Grey box.
        EXPECT_TRUE(rowInside(c, cell, cell.y1 - 1, Black)) << cell.caption;
        EXPECT_TRUE(rowInside(c, cell, cell.y2 + 1, Black)) << cell.caption;
    }
    c.click(precipitationRemarkArea);
    ASSERT_EQ(openPanelCount(), 1);
    // The frame reaches one row below y2, and that row too must stay above the status line.
    EXPECT_LT(popupPanel.y2 + 1, metrics.statusTop);  // its frame is three rows thick
    c.click(popupPanel.backArea);

    c.clickCaption("NEXT");
    c.clickCaption("Descriptors");
    EXPECT_TRUE(rowInside(c, descriptorsArea, descriptorsArea.y1 + 1, Black));
    for (int i = 1; i <= 3; ++i) {
        c.click(descriptorAreas[i]);
        EXPECT_TRUE(rowInside(c, descriptorAreas[i], descriptorAreas[i].y1 + 1, Black));
        const ClickArea& remark = descriptorRemarkAreas[i];
        c.click(remark);
        ASSERT_EQ(openPanelCount(), 1);
        // Together with the check of the bottom edge: the rows of the remark area lie wholly
        // within the pop-up, so none of its box is left cut off.
        EXPECT_LE(popupPanel.y1, remark.y1);
        EXPECT_GE(popupPanel.y2, remark.y2) << remark.caption;
        c.click(popupPanel.backArea);
    }
}

// A pop-up covers whole what it reaches over, or leaves it whole: nothing
// shows right beside its frame. The remarks of the descriptors leave their
// row in sight.
TEST_P(PresentWeatherOnEverySize, PopupsCoverWhatTheyReachOverWholeOrLeaveIt) {
    Course c(onScreenOf(GetParam()));
    toCategories(c);
    c.click(categoryAreas[1]);
    // Taken after the list is drawn and before the pop-up opens, because the check needs what lay
    // beneath the frame's surroundings.
    std::vector<std::uint8_t> before = screen.pixels;
    c.click(precipitationRemarkArea);
    ASSERT_EQ(openPanelCount(), 1);
    // The result names the first pixel that is not Black, with its colour and position, so a
    // failure tells where to look; an empty string means there is none.
    EXPECT_EQ(inkBesideFrame(before, popupPanel, {Black}), "") << "mixed precipitation";
    c.click(popupPanel.backArea);

    c.clickCaption("NEXT");
    c.clickCaption("Descriptors");
    for (int i = 1; i <= 3; ++i) {
        c.click(descriptorAreas[i]);
        // Taken again for each descriptor, since the click before it has drawn other associations
        // and another remark area.
        before = screen.pixels;
        c.click(descriptorRemarkAreas[i]);
        ASSERT_EQ(openPanelCount(), 1);
        EXPECT_EQ(inkBesideFrame(before, popupPanel, {Black}), "") << descriptorAreas[i].caption;
        // The frame's top row, one above y1, must lie below the descriptors' boxes, so their row
        // stays in sight.
        EXPECT_GT(popupPanel.y1 - 1, descriptorAreas[i].y2) << descriptorAreas[i].caption;
        c.click(popupPanel.backArea);
    }

    c.clickCaption("NEXT");
    before = screen.pixels;
    c.clickCaption("example");
    ASSERT_EQ(openPanelCount(), 1);
    EXPECT_EQ(inkBesideFrame(before, popupPanel, {Black}), "") << "intensity example";
    // Its three lines and its " Back " below them.
    EXPECT_GT(popupPanel.backArea.y1, popupPanel.y1 + 6 * metrics.lineHeight + metrics.lineHeight / 2);
}

// Runs both tests above once for each screen size, which is why they compare with metrics and area
// edges and use no fixed coordinates.
INSTANTIATE_TEST_SUITE_P(Sizes, PresentWeatherOnEverySize, everyScreenSize(), sizeName);

TEST(PresentWeatherSecondVisit, EveryScreenSuggestsTheWayOnAtOnce) {
    Course c;
    // Completes the whole lesson first, screen by screen. It has to be the same Course, because
    // the second visit depends on the states the first one left behind.
    toCategories(c);
    for (int cat = 1; cat <= 3; ++cat) seeCategory(c, cat);
    c.clickCaption("NEXT");
    c.clickCaption("Descriptors");
    for (int i = 1; i <= descriptorCount; ++i) seeDescriptor(c, i);
    c.clickCaption("NEXT");
    c.clickCaption("example");
    c.clickCaption("Back");
    c.clickCaption("PREVIOUS MENU");
    // Stops here if the first visit did not end in the menu, as the checks after it would then
    // describe some other screen.
    ASSERT_EQ(c.title(), menuTitle);

    c.clickCaption("phenomena");
    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), lessonTitle);
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
    // The categories keep their Grey state, and with no list open none of them is highlighted.
    for (int cat = 1; cat <= 3; ++cat) EXPECT_EQ(c.pixel(categoryAreas[cat].x1 + 2, categoryAreas[cat].y1 + 2), LightGray);
    EXPECT_FALSE(onScreen(c, codeCells[1][1]));

    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), descriptorsTitle);
    EXPECT_EQ(nextButton.state, Pink);
    EXPECT_EQ(c.status(), "Click NEXT.");
    // The heading is still completed on return, so NEXT is suggested without the list having to be
    // opened again.
    EXPECT_EQ(c.area("Descriptors")->state, Grey);

    c.clickCaption("NEXT");
    EXPECT_EQ(c.title(), intensityTitle);
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
}

}  // namespace
