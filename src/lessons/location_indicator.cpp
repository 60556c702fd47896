#include "lessons/location_indicator.h"

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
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

void icaoPopup() {
    const ScreenMetrics& m = metrics;
    int top = zoneY(3, 10);
    openPanel(popupPanel, screenX(1, 10), top, screenX(9, 10), top + 10 * m.lineHeight, Blue, LightBlue);
    int middle = (popupPanel.x1 + popupPanel.x2) / 2;
    writeCentred(middle, top + 2 * m.lineHeight, Yellow, "the ICAO (International Civil Aviation Organisation)");
    writeCentred(middle, top + 4 * m.lineHeight, Yellow, "frames regulations for international aviation traffic.");
    waitForBack(popupPanel);
}

void examplesPopup() {
    const ScreenMetrics& m = metrics;
    int top = zoneY(3, 10);
    openPanel(popupPanel, screenX(3, 10), top, screenX(7, 10), top + 18 * m.lineHeight, Blue, LightBlue);
    int y = top + 2 * m.lineHeight;
    for (const char* example : exampleIndicators) {
        writeAt(popupPanel.x1 + m.indent, y, Yellow, example);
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
    writeAt(m.margin, row(5), White, "The reporting station is identified by means of the ");
    placeArea(icaoArea);
    write(White, "location indicator.");
    writeAt(m.margin, row(6), White, "This indicator is made of four letters.");
    writeAt(m.margin, row(9), White, "The first letter stands for a large zone of the globe");
    writeAt(m.margin, row(11), White, "in which the station lies.");
    writeAt(m.indent, row(12), Yellow, "Example: L is Southern Europe (France, Switzerland, Spain, Italy ...).");
    writeAt(m.margin, row(14), White, "The second letter stands for a country:");
    writeAt(m.indent, row(15), Yellow, "F is France, I is Italy.");
    writeAt(m.margin, row(17), White, "The third letter is often related to the main regional airport:");
    writeAt(m.indent, row(18), Yellow, "in France, P for Paris, B for Bordeaux, S for Strasbourg.");
    writeAt(m.margin, row(20), White, "With the last letter, the airport is fully determined.");
    moveto(screenX(7, 10), row(22));
    placeArea(examplesArea);
}

}  // namespace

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
