/*
 * Shows three screens of text that the reader leaves with NEXT. The instructions screen is a small
 * tutorial in which one demonstration area is clicked first pink, then grey; the foreword and the
 * advisory only display their lines and wait. Each function draws its own title and navigation bar
 * and returns to its caller when it is done, so the order of the screens is set by the callers.
 */
#include "app/opening_screens.h"

#include <string>

#include "app/deployment.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

namespace {

void waitForNext() { waitForOneOf({&nextButton}); }

// Waits for the demonstration area; false when NEXT ends the tutorial.
bool waitForArea(const ClickArea& area) { return &waitForOneOf({&nextButton, &area}) == &area; }

}  // namespace

void instructionsScreen() {
    const ScreenMetrics& m = metrics;
    auto row = [](int r) { return zoneY(r, 15); };
    // One area object serves both steps of the tutorial. It is placed once, and later only its
    // state changes, so the grey area appears where the pink one was.
    ClickArea demo{"       ", Pink};
    drawTitleBar("NUBILEX : Instructions");
    // NEXT is grey but already works here: it lets a reader who knows the interface skip the
    // tutorial.
    drawNavigationBar({.quit = Grey, .next = Grey});
    writeCentred(m.centreX, row(3), Yellow, "Some instructions are shown at the bottom of the screen...");
    writeCentred(m.centreX, row(4), LightCyan, "Follow the guide!");
    writeAt(m.margin, row(7), White, "Going through this CAL module requests a mouse...");
    writeAt(m.margin, row(8), White, "To progress in the course,");
    writeAt(m.margin, row(9), {{White, "click the"}, {LightMagenta, " pink areas."}, {White, "...           "}});
    placeArea(demo);
    showStatus("click the PINK AREA!");
    // The wait hands back the very area that was clicked, and its address is compared with that of
    // the demonstration area. A click on NEXT therefore gives false and leaves the screen at once.
    if (!waitForArea(demo)) return;

    messageBox("Easy, isn't it?", LightCyan, Blue, Blue);
    writeAt(m.margin, row(11), {{White, "You can also click the"}, {LightGray, " grey areas."}});
    writeAt(m.margin, row(12), White, "You will notice that");
    writeAt(m.margin, row(13),
              {{White, "some"}, {LightMagenta, " pink areas"}, {White, " become"}, {LightGray, " grey"},
               {White, " after they have been visited..."}});
    writeAt(m.margin, row(14), White, "It is possible to click them later if you wish to see some sections again.");
    // The prompt is blanked because no click is awaited during the pause, which leaves time to
    // read the new lines.
    showStatus(" ");
    pause(3000);
    // The state must change before the redraw, since drawByState paints the area from it.
    demo.state = Grey;
    drawByState(demo);
    showStatus("click the GREY AREA");
    if (!waitForArea(demo)) return;

    messageBox("All right, you have understood!", LightCyan, Blue, Blue);
    showStatus("Click NEXT.");
    // With both clicks done, NEXT turns pink as the one step left, and the wait below accepts
    // nothing else.
    drawNavigationBar({.quit = Grey, .next = Pink});
    waitForNext();
}

void forewordScreen() {
    const ScreenMetrics& m = metrics;
    // Rows are counted in twentieths of the zone; numbers left out below, such as 5 and 8, make
    // the blank lines between paragraphs.
    auto line = [&](int r, int colour, const std::string& text) { writeAt(m.margin, zoneY(r, 20), colour, text); };
    drawTitleBar("NUBILEX : Foreword");
    drawNavigationBar({.quit = Grey, .next = Pink});
    showStatus("Click NEXT.");
    line(3, White, "This course has been designed to make learning the METAR code");
    line(4, White, "as attractive as possible.");
    line(6, White, "It contains no explanation of the physics and of the measurement");
    line(7, White, "methods behind the reported parameters.");
    line(9, Yellow, "A minimum knowledge of the domain is recommended for an easy use");
    line(10, Yellow, "of this \"computed assisted learning (CAL) module\".");
    line(13, White, "Remarks and criticisms concerning content and form should");
    line(14, White, "be reported to:");
    line(15, Yellow, deployment::contactNames);
    line(16, Yellow, deployment::contactSchool);
    line(17, Yellow, deployment::contactAddress);
    line(19, White, "It will help us to produce the next version.");
    waitForNext();
}

void advisoryScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("METAR : Advisory");
    drawNavigationBar({.quit = Grey, .next = Pink});
    showStatus("Click NEXT.");
    writeCentred(m.centreX, zoneY(5, 20), White, "This software was designed and realized in Solva-Norda by");
    // The first name is made a std::string because two plain character pointers cannot be joined
    // with +.
    writeCentred(m.centreX, zoneY(7, 20), Yellow, std::string(deployment::author) + "     and   " + deployment::coAuthor);
    writeCentred(m.centreX, zoneY(9, 20), White, "from a synthesis work on the new METAR code by");
    writeCentred(m.centreX, zoneY(11, 20), Yellow,
                 std::string(deployment::synthesisAuthor) + "      and   " + deployment::synthesisCoAuthor + ".");
    writeAt(m.indent, zoneY(15, 20),
              {{White, "The METAR code presented hereafter will be implemented"}, {Yellow, " the 1st July 1993."}});
    // What the course adds to the original: the code of today, beside it.
    writeAt(m.indent, zoneY(17, 20),
            {{LightCyan, "The code has changed since: see how under"}, {Yellow, " METAR TODAY"},
             {LightCyan, " on the main menu."}});
    waitForNext();
}
