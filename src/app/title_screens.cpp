/*
 * Paints the credits and the two title pages, none of which asks for a choice. Both title pages
 * start from versionPage, which clears the screen and writes the common parts, then add their own
 * yellow lines before a timed pause. The METAR title page goes straight on to the advisory screen,
 * so it returns only after NEXT is clicked there.
 */
#include "app/title_screens.h"

#include "app/deployment.h"
#include "app/opening_screens.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/take_your_time.h"

using namespace platform;

void creditsScreen() {
    const ScreenMetrics& m = metrics;
    // Colour, font and justification are set again for each line, so whatever is drawn between two
    // lines, such as the logo, cannot change how the next one looks.
    auto centredLine = [&](int row, const std::string& text) {
        setcolor(White);
        settextstyle(SansSerifFont, HorizDir, 2);
        settextjustify(CenterText, CenterText);
        outtextxy(m.centreX, screenY(row, 13), text);
    };
    centredLine(1, std::string(deployment::author) + "    et    " + deployment::coAuthor);
    centredLine(2, "de");
    setcolor(White);
    drawLogo(m.indent, screenY(4, 13), m.height / 3);
    centredLine(9, "et");
    centredLine(10, "BRUNMOOR");
    centredLine(12, "présentent");
    // The credits stay on the screen while the pauses are calibrated.
    calibrateDelay();
    readingWait();
    textDefaults();
}

// Leaves the text centred in the sans serif font at size 2. Callers rely on this for the lines
// they add, and must call textDefaults themselves afterwards.
void versionPage(const std::string& title, const std::string& version, const std::string& date) {
    const ScreenMetrics& m = metrics;
    setbkcolor(LightBlue);
    cleardevice();
    settextjustify(CenterText, CenterText);
    setcolor(Red);
    settextstyle(TriplexFont, HorizDir, 8);
    outtextxy(m.centreX, m.thirdY, title);
    settextstyle(SansSerifFont, HorizDir, 2);
    setcolor(LightCyan);
    // The date goes one line below the version, as the page's own lines go,
    // so that the two never touch.
    outtextxy(m.centreX, screenY(16, 20), "English version" + version);
    outtextxy(m.centreX, screenY(16, 20) + m.sansHeight, "Updated on the " + date);
    outtextxy(m.centreX, screenY(19, 20), deployment::translatorCredit);
}

void titlePage() {
    const ScreenMetrics& m = metrics;
    versionPage("NUBILEX", "1.1", "01/02/93");
    setcolor(Yellow);
    settextstyle(SansSerifFont, HorizDir, 2);
    outtextxy(m.centreX, m.centreY, "Meteorological Codes");
    outtextxy(m.centreX, m.centreY + m.sansHeight, "Computer Assisted Learning Module");
    textDefaults();
    readingPause(3500);
}

void metarTitlePage() {
    const ScreenMetrics& m = metrics;
    versionPage("METAR", "1.1", "01/02/93");
    setcolor(Yellow);
    // Only the colour was set here: font and centring are those versionPage left.
    outtextxy(m.centreX, m.centreY, "Aviation routine weather report");
    outtextxy(m.centreX, m.centreY + m.sansHeight, "(without trend forecast)");
    outtextxy(m.centreX, m.centreY + 2 * m.sansHeight, "FM15 IX EXT.");
    textDefaults();
    readingPause(2500);
    advisoryScreen();
}
