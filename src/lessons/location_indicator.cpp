#include "lessons/location_indicator.h"

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/popup_edges.h"
#include "ui/text.h"

using namespace platform;

namespace {

// Frankfurt is EDDF and Heathrow EGLL; the indicators a student learns here
// must be the real ones.
constexpr const char* exampleIndicators[] = {
    "LFPO : Paris-Orly",  "LIRF : Rome-Fiumicino",  "EBBR : Bruxelles",
    "EDDF : Frankfurt",   "LSGG : Geneva-Cointrin", "EGLL : London-Heathrow",
};

int row(int r) { return zoneY(r, 24); }

// The lesson's lines below the first, which carries the ICAO area.
struct LessonLine {
    int row;
    bool indented;  // at the indent, else at the margin
    int colour;
    const char* text;
};
constexpr LessonLine lessonLines[] = {
    {6, false, White, "This indicator is made of four letters."},
    {9, false, White, "The first letter stands for a large zone of the globe"},
    {11, false, White, "in which the station lies."},
    {12, true, Yellow, "Example: L is Southern Europe (France, Switzerland, Spain, Italy ...)."},
    {14, false, White, "The second letter stands for a country:"},
    {15, true, Yellow, "F is France, I is Italy."},
    {17, false, White, "The third letter is often related to the main regional airport:"},
    {18, true, Yellow, "in France, P for Paris, B for Bordeaux, S for Strasbourg."},
    {20, false, White, "With the last letter, the airport is fully determined."},
};
constexpr int firstRow = 5;

// The pop-ups lie over the lesson's lines from the third on; their sides lie
// in the margins, outside the first and last letters of those lines.
Rect popupRect(int lines) {
    const ScreenMetrics& m = metrics;
    const int top = zoneY(3, 10);
    return {m.margin / 2, top, m.width - m.margin / 2, top + lines * m.lineHeight};
}

void icaoPopup() {
    const ScreenMetrics& m = metrics;
    const Rect r = popupRect(10);
    openPopup(popupPanel, r, holding(r, r.y1 + 4 * m.lineHeight), Blue, LightBlue);
    int middle = (r.x1 + r.x2) / 2;
    writeCentred(middle, r.y1 + 2 * m.lineHeight, Yellow, "the ICAO (International Civil Aviation Organisation)");
    writeCentred(middle, r.y1 + 4 * m.lineHeight, Yellow, "frames regulations for international aviation traffic.");
    waitForBack(popupPanel);
}

void examplesPopup() {
    const ScreenMetrics& m = metrics;
    const Rect r = popupRect(18);
    openPopup(popupPanel, r, holding(r, r.y1 + 12 * m.lineHeight), Blue, LightBlue);
    // The list keeps its column in the middle of the screen.
    int y = r.y1 + 2 * m.lineHeight;
    for (const char* example : exampleIndicators) {
        writeAt(screenX(3, 10) + m.indent, y, Yellow, example);
        y += 2 * m.lineHeight;
    }
    waitForBack(popupPanel);
}

void drawLesson() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("Detailed study : Location indicator");
    drawNavigationBar({.quit = Grey, .previous = Grey});
    drawGroup(LocationGroup);
    slideFormula(movingPanel, symbolicForm[LocationFormula].rect(), TopLeft);
    showStatus("Click a PINK AREA.");

    textDefaults();
    writeAt(m.margin, row(firstRow), White, "The reporting station is identified by means of the ");
    placeArea(icaoArea);
    write(White, "location indicator.");
    for (const LessonLine& l : lessonLines) writeAt(l.indented ? m.indent : m.margin, row(l.row), l.colour, l.text);
    moveto(screenX(7, 10), row(22));
    placeArea(examplesArea);
}

}  // namespace

std::span<const char* const> exampleLocationIndicators() { return exampleIndicators; }

void initLocationIndicatorLesson() {
    // Nothing of its own: icaoArea and examplesArea are set up with the
    // symbolic form, which comes earlier in the start-up.
}

void locationIndicatorLesson() {
    runScreen({.draw = drawLesson,
               .links = {{icaoArea, icaoPopup, Opens::Popup}, {examplesArea, examplesPopup, Opens::Popup}},
               .toVisit = {&icaoArea, &examplesArea},
               .wayOn = {.quit = Grey, .previous = Pink},
               .wayOnPrompt = "Click PREVIOUS MENU ."});
}
