/*
 * Shows two screens: a list of phenomena with their codes, then the remarks, which the first
 * screen names as its next one. Both are drawn from small constant tables whose rows are fixed by
 * hand, so a change of text means checking that the rows still leave room. Nothing is kept between
 * visits.
 */
#include "lessons/recent_phenomena.h"

#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

namespace {

// One line of the list: a white label with its codes in green, either beside it or on the row
// below.
struct RecentPhenomenon {
    int row;      // zoneY(row, 24)
    bool codesBelow;  // codes on the next row, further in
    const char* label;
    const char* codes;
};

// The rows are given one by one, not counted, to allow gaps between the groups. An entry with
// codesBelow takes two rows: the one at 16 also fills 17, so nothing else may start there.
constexpr RecentPhenomenon recentPhenomena[] = {
    {10, false, "- Freezing precipitation ", "(REFZRA, REFZDZ)"},
    {11, false, "- Moderate or heavy rain or snow ", "(RERA, RESN)"},
    {12, false, "- Moderate or heavy hail or snow grains ", "(REGR, RESG)"},
    {13, false, "- Moderate or heavy ice pellets ", "(REPE)"},
    {14, false, "- Moderate or heavy small hail ", "(REGS)"},
    {16, true, "- The mixed precipitations satisfying the above criteria ", "(RERAGR, RESNRA...)"},
    {19, false, "- Thunderstorm (precipitation or not) ", "(RETS, RETSRA, RETSGR, RETSGS...)"},
    {20, false, "- Sandstorm or duststorm ", "(REDS, RESS)"},
    {21, false, "- Blowing snow ", "(REBLSN)"},
    {22, false, "- Volcanic ashes ", "(REVA)"},
};

void drawFirstScreen() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("The recent phenomena");
    drawNavigationBar({.quit = Grey, .previous = Grey, .next = Pink});

    drawGroup(RecentWeatherGroup);
    const FormulaArea& f = symbolicForm[RecentWeatherFormula];
    // The strip that slides is one unit taller than the formula at the top and at the bottom,
    // while its width stays the same.
    slideFormula(movingPanel, {f.x1, f.y1 - m.unit, f.x2, f.y2 + m.unit}, TopLeft, {RecentWeatherFormula});

    textDefaults();
    writeRows(m.margin, 5, 24, LightCyan,
              {"Phenomena observed during the hour preceding the observation time, but",
               "not at the observation time, shall be reported as recent phenomena."});
    writeAt(m.margin, zoneY(8, 24), Yellow, "Only the following recent phenomena shall be reported:");

    for (const RecentPhenomenon& p : recentPhenomena) {
        writeAt(m.indent, zoneY(p.row, 24), White, p.label);
        // Without this move the codes would carry on straight after the label, as they do for the
        // other entries.
        if (p.codesBelow) moveto(2 * m.indent, zoneY(p.row + 1, 24));
        write(LightGreen, p.codes);
    }
    showStatus("Click NEXT.");
}

void drawRemarks() {
    const ScreenMetrics& m = metrics;
    drawTitleBar("The recent phenomena");
    drawNavigationBar({.quit = Grey, .previous = Pink, .back = Grey});
    setcolor(Yellow);
    outtextxy(m.margin, zoneY(2, 20), "Remarks :");

    // The texts line up after the widest number.
    const int textX = m.indent + textwidth("1. ");
    // A remark has one or two lines of text; a null second line means there is only one.
    struct Remark {
        int row;
        const char* number;
        const char* lines[2];
    };
    // The row numbers must allow for the length of each remark: the first one fills rows 4 and 5,
    // which leaves row 6 blank before the second at 7.
    constexpr Remark remarks[] = {
        {4, "1.", {"A recent phenomenon is not reported when the same phenomenon", "is reported as present weather with a larger or equal intensity."}},
        {7, "2.", {"The shower qualifier is never included.", nullptr}},
        {9, "3.", {"The intensity of precipitation is never included.", nullptr}},
    };
    for (const Remark& r : remarks) {
        setcolor(LightGreen);
        outtextxy(m.indent, zoneY(r.row, 20), r.number);
        setcolor(White);
        // Stops at the null line, which must not reach outtextxy. Line i goes i rows below the
        // number, and all lines start at textX, so a second line stands under the first and not
        // under the number.
        for (int i = 0; i < 2 && r.lines[i]; ++i) outtextxy(textX, zoneY(r.row + i, 20), r.lines[i]);
    }
    showStatus("Click PREVIOUS MENU .");
}

}  // namespace

void recentPhenomenaLesson() { runScreen({.draw = drawFirstScreen, .next = recentPhenomenaRemarks}); }

void recentPhenomenaRemarks() {
    drawRemarks();
    // Either button ends the screen, although only PREVIOUS MENU is drawn in pink. Which of the
    // two was clicked is not looked at here.
    waitForOneOf({&backButton, &previousButton});
}
