#include "lessons/present_weather.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "lessons/cavok.h"
#include "lessons/present_weather_table.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/take_your_time.h"
#include "ui/text.h"

using namespace platform;

ClickArea categoryAreas[4];
ClickArea codeCells[4][9];
ClickArea precipitationRemarkArea;
ClickArea descriptorsArea;
ClickArea descriptorAreas[8];
ClickArea descriptorRemarkAreas[4];
ClickArea intensityExampleArea;

namespace {

constexpr const char* lessonTitle = "Detailed study : Phenomena";
constexpr int precipitation = 1;
constexpr int categoryCount = 3;
// How long each name line stays before the next one replaces it.
constexpr int nameLineMs = 1200;

// Rows of the categories and descriptors screens.
int row35(int r) { return zoneY(r, 35); }

// A box of the lesson spans rows first to last of 35. It holds its caption
// with a blank row and its border above and below, so that the caption
// stays whole also when it is framed on Black; where the rows lie closer
// than that (a short screen) the box reaches beyond them about their middle.
void spanRows(ClickArea& area, int first, int last) {
    const int y1 = row35(first), y2 = row35(last), middle = (y1 + y2) / 2;
    const int reach = metrics.lineHeight / 2 + 2;
    area.y1 = std::min(y1, middle - reach);
    area.y2 = std::max(y2, middle + reach);
}

void fillBlack(int x1, int y1, int x2, int y2) {
    setfillstyle(SolidFill, Black);
    bar(x1, y1, x2, y2);
}

// The top of a pop-up that opens below a box and leaves it whole: its thick
// frame, which reaches one row above the top, keeps two blank rows from it.
int clearBelow(int boxBottom) { return boxBottom + 4; }

// The sides of a pop-up that reaches over lines written from the margin: it
// covers them whole, their first letters too.
struct Sides {
    int x1, x2;
};
Sides overWholeLines() { return {metrics.margin / 2, metrics.width - metrics.margin / 2}; }

// ---- Remarks screen -------------------------------------------------------

void drawRemarksScreen() {
    const ScreenMetrics& m = metrics;
    const bool cavokSeen = codeWordCavokArea.state == Grey;
    drawTitleBar(lessonTitle);
    drawNavigationBar({.quit = Grey, .previous = Grey, .next = cavokSeen ? Pink : Grey});
    drawGroup(PhenomenaGroup);
    slideFormula(movingPanel, symbolicForm[PresentWeatherFormula].rect(), TopLeft, {PresentWeatherFormula});
    showStatus(cavokSeen ? "Click NEXT." : "Click the PINK AREA.");

    textDefaults();
    const auto row = [](int r) { return zoneY(r, 20); };
    writeAt(m.unit, row(6), Yellow, "Remarks:");
    writeAt(m.margin, row(8), {{White, "1. If"}, {Yellow, " no phenomenon"},
                               {White, " is observed, the present-weather group is omitted."}});
    writeAt(m.margin, row(10), {{White, "2. If"}, {Yellow, " several phenomena"},
                                {White, " are observed simultaneously,"}});
    writeAt(m.margin + textwidth("2. "), row(11), Yellow, "the group is repeated several times (3 at most).");
    writeAt(m.margin, row(13), {{White, "3. "}, {White, "The code word "}});
    placeArea(codeWordCavokArea);
    write(White, "is related to the observed present weather.");
}

// ---- Categories screen ----------------------------------------------------

bool categoriesDone() {
    for (int c = 1; c <= categoryCount; ++c)
        if (categoryAreas[c].state != Grey) return false;
    return true;
}

// Every code of the category seen and, for precipitation, the remark too.
bool categoryComplete(int c) {
    for (int j = 1; j <= presentWeatherEntries; ++j)
        if (codeCells[c][j].state == Pink) return false;
    return c != precipitation || precipitationRemarkArea.state != Pink;
}

void drawCategoryAreas() {
    textDefaults();
    for (int c = 1; c <= categoryCount; ++c) drawByState(categoryAreas[c]);
}

void categoryStep() {
    drawCategoryAreas();
    const bool done = categoriesDone();
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey, .next = done ? Pink : Grey});
    showStatus(done ? "Click NEXT." : "Click a present weather category to get the list.");
}

// The category whose list is on the screen, 0 until one is clicked.
int selected = 0;

void drawCategoriesScreen() {
    const ScreenMetrics& m = metrics;
    selected = 0;
    drawTitleBar(lessonTitle);
    textDefaults();
    writeAt(m.margin, row35(2), Yellow, "The present weather phenomena are given as 2-letter abbreviations,");
    writeAt(m.margin, row35(4), Yellow, "taken from their English or French names.");
    writeAt(m.margin, row35(7), White, "They belong to three main categories:");
    categoryStep();
}

void showCodeList(int c) {
    const ScreenMetrics& m = metrics;
    drawCategoryAreas();
    showStatus("Click an abbreviation to get the full name.");
    fillBlack(0, row35(12), m.width, m.statusTop);
    for (int j = 1; j <= presentWeatherEntries; ++j) drawByState(codeCells[c][j]);
    if (c == precipitation) drawByState(precipitationRemarkArea);
    if (categoryAreas[c].state == Pink) drawBox(categoryAreas[c], Black, White, LightMagenta);
}

void closeCategoryIfComplete(int c) {
    if (!categoryComplete(c)) return;
    categoryAreas[c].state = Grey;
    categoryStep();
}

// The name lines of a code, one after the other, in the code's own row.
void spellOut(int c, int j) {
    const ScreenMetrics& m = metrics;
    ClickArea& cell = codeCells[c][j];
    settextjustify(CenterText, BottomText);
    eraseArea(cell);
    setcolor(Yellow);
    const PresentWeatherEntry& entry = presentWeatherEntry(c, j);
    const int x = screenX(10 * c - 5, 32), top = row35(2 * j + 11), bottom = row35(2 * j + 12);
    for (const std::string& line : entry.lines) {
        if (line.empty()) continue;
        outtextxy(x, bottom, line);
        readingPause(nameLineMs);
        fillBlack(0, top, m.width, bottom);
    }
    textDefaults();
    markVisited(cell);
    closeCategoryIfComplete(c);
}

void mixedPrecipitationRemark() {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    // Its top lies in the blank rows between the list's second and third
    // codes, not through the third: a caption cut in half would show. On a
    // short screen, where those rows are few, it keeps clear of the second
    // and its frame covers the top of the third; its foot stays where the
    // rows put it, above the status line, or reaches down over the remark
    // area whole where its frame would leave the foot of that area showing.
    const int rowsTop = zoneY(33, 70);
    const int top = std::max(rowsTop, clearBelow(codeCells[precipitation][2].y2));
    int bottom = rowsTop + 18 * lh;
    if (bottom + 1 >= precipitationRemarkArea.y1) bottom = std::max(bottom, precipitationRemarkArea.y2);
    openPopup(popupPanel, {screenX(1, 18), top, screenX(17, 18), bottom}, Blue, LightBlue);
    textDefaults();
    const int left = popupPanel.x1;
    writeAt(left + m.unit, top + 2 * lh, White, "For mixed precipitation, both abbreviations are joined together,");
    writeAt(left + m.unit, top + 4 * lh, White, "the main phenomenon first.");
    writeAt(left + m.margin, top + 8 * lh, Yellow, "Examples :");
    writeAt(left + m.indent, top + 10 * lh, Yellow, " mixed rain and drizzle, rain predominating : RADZ");
    writeAt(left + m.indent, top + 12 * lh, Yellow, " mixed rain and snow, snow predominating : SNRA");
    waitForBack(popupPanel);
    markVisited(precipitationRemarkArea);
    closeCategoryIfComplete(precipitation);
}

void descriptorsScreen();

void categoryClick() {
    for (int c = 1; c <= categoryCount; ++c) {
        if (!clicked(categoryAreas[c])) continue;
        selected = c;
        showCodeList(c);
        return;
    }
    if (selected == 0) return;
    for (int j = 1; j <= presentWeatherEntries; ++j) {
        if (!clicked(codeCells[selected][j])) continue;
        spellOut(selected, j);
        return;
    }
    if (selected == precipitation && clicked(precipitationRemarkArea)) mixedPrecipitationRemark();
}

void categoriesScreen() {
    runScreen({.draw = drawCategoriesScreen, .next = descriptorsScreen, .onClick = categoryClick});
}

// ---- Descriptors screen ---------------------------------------------------

struct RemarkText {
    int height;  // in lines: the pop-up rises this far above the status line
    struct Line {
        int k;
        const char* text;
    } lines[5];
};

// TS, SH and FZ.
constexpr RemarkText remarkTexts[3] = {
    {20,
     {{2, "1. A thunderstorm without precipitation is reported with"},
      {4, "   the descriptor TS alone."},
      {8, "2. A group has only one descriptor, so the showers descriptor"},
      {10, "   (SH) is not used with a thunderstorm (TS)."},
      {14, "3. The rule for mixed precipitation applies if necessary."}}},
    {8, {{2, "1. The rule for mixed precipitation applies if necessary."}}},
    {14,
     {{2, "1. A group has only one descriptor, so the showers descriptor"},
      {4, "   (SH) is not used with freezing precipitation (FZ)."},
      {8, "2. The rule for mixed precipitation applies if necessary."}}},
};

bool descriptorsDone() {
    for (int i = 1; i <= descriptorCount; ++i)
        if (descriptorAreas[i].state == Pink) return false;
    return true;
}

void descriptorStep() {
    if (!descriptorsDone()) return;
    textDefaults();
    markVisited(descriptorsArea);
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey, .next = Pink});
    showStatus("Click NEXT.");
}

void drawDescriptorsScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Phenomena : Descriptors");
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey, .next = Grey});
    showStatus("Click Descriptors to get the list.");
    textDefaults();
    writeAt(m.margin, row35(3), White, "A phenomenon name alone is not always precise enough;");
    writeAt(m.margin, row35(5), {{White, "more information is given by a"}, {Yellow, " descriptor"}, {White, ":"}});
    writeAt(m.margin, row35(7), White, "a 2-letter abbreviation written before the phenomenon, without a space.");
    writeAt(m.margin, row35(9), {{White, "There is only one descriptor "}, {Yellow, "in each group w'w'. "}});
    drawByState(descriptorsArea);
}

void drawDescriptorAreas() {
    textDefaults();
    for (int i = 1; i <= descriptorCount; ++i) drawByState(descriptorAreas[i]);
}

// Returns the remark now on the screen (0 for none).
int showDescriptor(int i) {
    const ScreenMetrics& m = metrics;
    drawDescriptorAreas();
    drawBox(descriptorAreas[i], Black, White, LightMagenta);
    fillBlack(0, row35(17), m.width, m.statusTop);
    const PresentWeatherEntry& entry = presentWeatherEntry(descriptorGroup, i);
    setcolor(Yellow);
    outtextxy(m.margin, row35(20), "The possible associations may be as follows: " + entry.code);

    const int x = screenX(4 * i + 1, 36);
    settextjustify(CenterText, BottomText);
    setcolor(LightGreen);
    for (int b = 1; b <= associationSlots; ++b) {
        const std::string& slot = descriptorAssociation(i, b);
        if (!slot.empty()) outtextxy(x, row35(2 * b + 20), slot);
    }
    setcolor(Yellow);
    for (const std::string& line : entry.lines) {
        if (line.empty()) continue;
        outtextxy(x, row35(18), line);
        readingPause(nameLineMs);
        fillBlack(0, row35(17), m.width, row35(19));
    }
    textDefaults();

    int remark = 0;
    if (i <= 3) {
        // The descriptor is done only once its remark has been read.
        placeCentred(descriptorRemarkAreas[i], x, row35(33));
        if (descriptorRemarkAreas[i].state == Pink) showStatus("Click REMARK(S).");
        remark = i;
    } else {
        markVisited(descriptorAreas[i]);
        showStatus("Click an abbreviation to get its full name.");
    }
    descriptorStep();
    return remark;
}

void descriptorRemark(int i) {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    const RemarkText& r = remarkTexts[i - 1];
    // It rises its height above the status line, but never over the row of
    // descriptors. Where a short screen lacks the room for that, it reaches
    // down instead, as far as the status line allows, so that its " Back "
    // still comes below its text.
    const int top = std::max(m.statusTop - r.height * lh, clearBelow(descriptorAreas[1].y2));
    const int foot = std::min(top + (r.height - 2) * lh, m.statusTop - 2);
    // It reaches down to the foot of the remark area, which a short screen
    // sets lower than two lines above the status line, so as not to cut it.
    const int bottom = std::max({m.statusTop - 2 * lh, descriptorRemarkAreas[i].y2, foot});
    // Where its frame comes up to the line of associations, it covers that
    // line whole rather than run through its first letters.
    const int associationsFoot = row35(20) + lh / 2 - 1;
    const bool overAssociations = top - 1 <= associationsFoot;
    const Sides sides = overAssociations ? overWholeLines() : Sides{screenX(1, 18), screenX(17, 18)};
    openPopup(popupPanel, {sides.x1, top, sides.x2, bottom}, Blue, LightBlue);
    textDefaults();
    for (const auto& line : r.lines)
        if (line.text) writeAt(screenX(1, 18) + m.margin, top + line.k * lh, White, line.text);
    waitForBack(popupPanel);
    markVisited(descriptorRemarkAreas[i]);
    markVisited(descriptorAreas[i]);
    showStatus("Click an abbreviation to get its full name.");
    descriptorStep();
}

void intensityScreen();

bool listShown = false;  // the descriptors respond once their list is on the screen
int remarkShown = 0;     // the remark area on the screen, 0 for none

void drawDescriptors() {
    listShown = false;
    remarkShown = 0;
    drawDescriptorsScreen();
    descriptorStep();
}

void descriptorClick() {
    if (clicked(descriptorsArea)) {
        showStatus("Click an abbreviation to get its full name.");
        drawDescriptorAreas();
        if (descriptorsArea.state == Pink) drawBox(descriptorsArea, Black, White, LightMagenta);
        listShown = true;
        return;
    }
    for (int i = 1; i <= descriptorCount && listShown; ++i) {
        if (!clicked(descriptorAreas[i])) continue;
        remarkShown = showDescriptor(i);
        return;
    }
    if (remarkShown != 0 && clicked(descriptorRemarkAreas[remarkShown])) descriptorRemark(remarkShown);
}

void descriptorsScreen() { runScreen({.draw = drawDescriptors, .next = intensityScreen, .onClick = descriptorClick}); }

// ---- Intensity and proximity screen ---------------------------------------

void drawIntensityScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Phenomena : Intensity and proximity");
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey});
    showStatus("Click the PINK AREA.");
    textDefaults();
    const auto row = [](int r) { return zoneY(r, 30); };
    writeAt(m.margin, row(3), {{White, "A qualifier for "}, {Yellow, "intensity "}, {White, "or for "},
                               {Yellow, "proximity "}, {White, "may be added at the"}});
    writeAt(m.margin, row(4), White, "beginning of the group.");

    writeAt(m.indent, row(7), LightGreen, "Intensity:");
    writeAt(m.margin, row(9), {{LightGreen, "      +   "}, {Yellow, ": heavy"}});
    writeAt(m.margin, row(10), {{Yellow, "(nothing) "}, {Yellow, ": moderate or not relevant"}});
    writeAt(m.margin, row(11), {{LightGreen, "      -   "}, {Yellow, ": light"}});
    moveto(screenX(3, 4), row(11));
    placeArea(intensityExampleArea);

    writeAt(m.margin, row(13), White, "The intensity qualifier concerns:");
    writeRows(m.indent, 14, 30, Yellow,
              {"precipitation,", "blowing sand, snow and dust,", "funnel cloud (\"+\"  qualifier only),",
               "sand- or dust-storm."});

    writeAt(m.indent, row(20), LightGreen, "Proximity :");
    writeAt(m.margin, row(22), {{LightGreen, "VC "}, {Yellow, ": closer than 8 km, but not at station."}});
    writeAt(m.margin, row(24), White, "The possible combinations with the proximity qualifier are:");
    writeAt(m.indent, row(26), LightGreen, "VCBLSN, VCBLDU, VCBLSA, VCPO, VCFC, VCSS, VCDS");
    writeAt(m.indent, row(27), {{LightGreen, "VCSH"},
                                {Yellow, " : for showers, the type of precipitation is not given"}});
    writeAt(m.indent, row(28), {{LightGreen, "VCFG"}, {Yellow, " : the fog type (MI, BC or FZ) is not given"}});
}

// The rows (of 30) of the lines drawIntensityScreen writes, top to bottom.
constexpr int intensityLineRows[] = {3, 4, 7, 9, 10, 11, 13, 14, 15, 16, 17, 20, 22, 24, 26, 27, 28};

// An edge of a pop-up over the intensity screen: in the middle of the blank
// rows between two of its lines (the example area counts as one), the
// nearest to wanted and not above lowest, where the thick frame keeps a
// blank row from the ink on either side. The lines lie closer on a short
// screen, and there fewer of the gaps between them have the room.
int intensityEdge(int wanted, int lowest) {
    const int lh = metrics.lineHeight;
    std::vector<std::pair<int, int>> ink;  // the rows each line's cell spans
    for (int r : intensityLineRows) ink.emplace_back(zoneY(r, 30) - lh / 2, zoneY(r, 30) + lh / 2 - 1);
    ink.emplace_back(intensityExampleArea.y1, intensityExampleArea.y2);
    std::sort(ink.begin(), ink.end());
    constexpr int frameWithBlanks = 5;
    int edge = wanted, distance = -1, inkBottom = ink.front().second;
    for (const auto& [y1, y2] : ink) {
        const int blankFrom = inkBottom + 1, blankTo = y1 - 1, middle = (blankFrom + blankTo) / 2;
        if (blankTo - blankFrom + 1 >= frameWithBlanks && middle >= lowest &&
            (distance < 0 || std::abs(middle - wanted) < distance)) {
            edge = middle;
            distance = std::abs(middle - wanted);
        }
        inkBottom = std::max(inkBottom, y2);
    }
    return edge;
}

void intensityExample() {
    const ScreenMetrics& m = metrics;
    const int lh = m.lineHeight;
    // Its top and bottom lie between lines, near where the rows would put
    // them, with room for its three lines and its " Back "; its sides cover
    // the lines whole.
    const int top = intensityEdge(zoneY(3, 10), m.titleHeight);
    const int bottom = intensityEdge(top + 12 * lh, top + 10 * lh);
    const Sides sides = overWholeLines();
    openPopup(popupPanel, {sides.x1, top, sides.x2, bottom}, Blue, LightBlue);
    textDefaults();
    const int x = screenX(1, 15) + m.margin;
    writeAt(x, top + 2 * lh, {{Yellow, "  +RA  "}, {White, " : heavy rain"}});
    writeAt(x, top + 4 * lh, {{Yellow, " -FZDZ "}, {White, " : light freezing drizzle"}});
    writeAt(x, top + 6 * lh, {{Yellow, " SHSNRA"},
                              {White, " : moderate shower of mixed snow (predominating) and rain."}});
    waitForBack(popupPanel);
}

void intensityScreen() {
    runScreen({.draw = drawIntensityScreen,
               .links = {{intensityExampleArea, intensityExample, Opens::Popup}},
               .toVisit = {&intensityExampleArea},
               .wayOn = {.quit = Grey, .previous = Pink, .back = Grey},
               .wayOnPrompt = "Click PREVIOUS MENU ."});
}

// A run-long area of the lesson, between columns x1 and x2 and over rows
// first to last of 35.
void setUpArea(ClickArea& area, std::string caption, AreaState state, int x1, int x2, int first, int last) {
    area = ClickArea{.caption = std::move(caption), .state = state, .x1 = x1, .x2 = x2};
    spanRows(area, first, last);
    keepForTheRun(area);
}

}  // namespace

// ---- Entry ----------------------------------------------------------------

void presentWeatherLesson() {
    runScreen({.draw = drawRemarksScreen,
               .next = categoriesScreen,
               .links = {{codeWordCavokArea, cavokLessonFromLesson}}});
}

void initPresentWeatherLesson() {
    constexpr int categoryColumns[categoryCount + 1][2] = {{0, 0}, {1, 4}, {5, 10}, {11, 15}};
    for (int c = 1; c <= categoryCount; ++c) {
        setUpArea(categoryAreas[c], groupCaption(c), Pink, screenX(categoryColumns[c][0], 16),
                  screenX(categoryColumns[c][1], 16), 10, 11);
        for (int j = 1; j <= presentWeatherEntries; ++j)
            setUpArea(codeCells[c][j], presentWeatherEntry(c, j).code, entryUsed(c, j) ? Pink : Hidden,
                      screenX(5 * c - 3, 16), screenX(5 * c - 2, 16), 2 * j + 11, 2 * j + 12);
    }
    setUpArea(precipitationRemarkArea, " remark ", Pink, screenX(1, 16), screenX(4, 16), 31, 32);
    setUpArea(descriptorsArea, " Descriptors ", Pink, screenX(6, 16), screenX(10, 16), 12, 13);
    for (int i = 1; i <= descriptorCount; ++i)
        setUpArea(descriptorAreas[i], presentWeatherEntry(descriptorGroup, i).code, Pink, screenX(2 * i, 18),
                  screenX(2 * i + 1, 18), 15, 16);
    setUpPink({{descriptorRemarkAreas[1], " remarks "}, {descriptorRemarkAreas[2], " remark "},
               {descriptorRemarkAreas[3], " remarks "}, {intensityExampleArea, " example "}});
}
