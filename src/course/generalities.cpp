/*
 * Draws the opening text screens and chains them through NEXT, each screen being called from the
 * one before it. The generalities screen runs its own click loop, while the two first-approach
 * screens hand their draw function and their successor to runScreen. Control comes back along the
 * same chain, and the last click then tells a caller how the inner screens were left. Leaving by
 * PREVIOUS MENU, directly or from an inner screen, marks the generalities entry of the main menu
 * Grey.
 */
#include "course/generalities.h"

#include "course/discovering.h"
#include "course/main_menu_areas.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

namespace {

// One row of text at the margin, its pieces written one after another.
void writeRow(int y, std::initializer_list<Piece> pieces) {
    // Set again for each row, so that a row does not depend on the text settings left by the
    // drawing before it.
    textDefaults();
    writeAt(metrics.margin, y, pieces);
}

void drawGeneralities() {
    drawTitleBar("METAR : Generalities");
    drawNavigationBar({.quit = Grey, .previous = Grey, .next = Pink});
    showStatus("To directly shift to the symbolic form, click NEXT");
    // Row r of 20. The two other screens divide the height by 14 and by 25, so a row number cannot
    // be moved unchanged from one screen to another.
    const auto row = [](int r) { return zoneY(r, 20); };
    writeRow(row(2), {{White, "The METAR is a routine "},
                      {Yellow, "weather report designed"},
                      {White, " for aeronautical purposes;"}});
    writeRow(row(4), {{White, "it is issued every hour"}, {Yellow, " (HOURLY METAR)"}, {White, " or every half hour"}});
    writeRow(row(5), {{Yellow, "(HALF-HOURLY METAR)"}, {White, " by the observation service of the airport."}});
    writeRow(row(7), {{Yellow, "It feeds the national and international observation data bases,"}});
    writeRow(row(9), {{White, "which can be consulted before or during the flight."}});
    writeRow(row(11), {{White, "The pilot then knows the meteorological conditions at the relevant"}});
    writeRow(row(12), {{White, "airports: departure, arrival and possible diversions."}});
    writeRow(row(14), {{White, "Of all the weather reports, METAR reports are"}});
    writeRow(row(15), {{White, "the only ones"}, {Yellow, " which are frequently updated"}});
    writeRow(row(16), {{White, "and, although they were not made for it,"}});
    writeRow(row(17), {{Yellow, "they are a major source of information for the forecaster."}});
}

void drawFirstApproach() {
    drawTitleBar(" METAR : First approach ");
    // BACK is offered only when the generalities screen opened this one; otherwise it is Hidden,
    // as there is no earlier text screen to return to.
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = firstApproachFromGeneralities ? Grey : Hidden, .next = Pink});
    showStatus("Click NEXT.");
    const auto row = [](int r) { return zoneY(r, 14); };
    writeRow(row(4), {{White, " The parameters of the report are symbolised by series of letter groups."}});
    writeRow(row(5), {{White, " When preparing a report,"},
                      {Yellow, " the relevant letters of the symbolic form"},
                      {White, " are"}});
    writeRow(row(6), {{White, " replaced by the actual value of the corresponding parameter."}});
    writeRow(row(10), {{White, " Some parts of the report are optional: they are left out when the"}});
    writeRow(row(11), {{White, " meteorological conditions are favourable."}});
}

void drawFirstApproach2() {
    drawTitleBar("METAR : First approach");
    drawNavigationBar({.quit = Grey, .previous = Grey, .back = Grey, .next = Pink});
    showStatus("Click NEXT.");
    const auto row = [](int r) { return zoneY(r, 25); };
    writeRow(row(4), {{White, "The following exercise is a first approach of the METAR report."}});
    writeRow(row(6), {{White, "In simple cases the report is easy to understand"}});
    writeRow(row(7), {{White, "with basic meteorological knowledge."}});
    writeRow(row(10), {{Yellow, "Some examples of reports are shown in the upper half of the next screen."}});
    writeRow(row(12), {{Yellow, "Look at them carefully:"}});
    writeRow(row(13), {{Yellow, "you will recognise the different parameters."}});
    writeRow(row(16), {{LightCyan, "How to play: click the name of a parameter at the bottom of the screen,"}});
    writeRow(row(17), {{LightCyan, "then click its position in one of the proposed examples."}});
    writeRow(row(20), {{White, "The simplified symbolic form is shown piece by piece"}});
    writeRow(row(21), {{White, "as the correct answers are given."}});
    writeRow(row(23), {{Yellow, "In case of wrong answers, help is given."}});
}

}  // namespace

void generalitiesScreen() {
    drawGeneralities();
    for (;;) {
        nextClick();
        if (clicked(previousButton)) {
            // The entry turns Grey on the way out, here and at the exit below, not when the screen
            // is first drawn.
            mainMenuAreas[GeneralitiesEntry].state = Grey;
            return;
        }
        if (clicked(nextButton)) {
            // drawFirstApproach reads this flag to decide whether to show BACK.
            withFlag(firstApproachFromGeneralities, firstApproachScreen);
            // This still tests the click that ended the inner screens, without waiting for a new
            // one, so PREVIOUS MENU there leaves this screen as well.
            if (clicked(previousButton)) {
                mainMenuAreas[GeneralitiesEntry].state = Grey;
                return;
            }
            // After BACK the display still holds the inner screen, so the text is drawn again
            // before the next wait.
            if (clicked(backButton)) drawGeneralities();
        }
    }
}

void firstApproachScreen() {
    runScreen({.draw = drawFirstApproach, .next = firstApproachScreen2});
}

void firstApproachScreen2() {
    runScreen({.draw = drawFirstApproach2, .next = discoveringExercise});
}
