/*
 * Starts the graphics screen, measures it, and turns rows, columns, times and bearings into the
 * values that drawing needs. startDisplay comes first: it fills the shared metrics, which the
 * position functions and zoneRows read at each call. The text scale is state held by the graphics
 * library; startDisplay sets it to suit the zone, and a FullHeightText object lifts it for as long
 * as it lives. Pauses depend on DelayFactor, which is 0 until calibrateDelay has run, so before
 * that they ask for no delay.
 */
#include "ui/display.h"

#include <cmath>
#include <numbers>

#include "platform/device.h"
#include "platform/graphics.h"
#include "ui/click_area.h"
#include "ui/focus.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

ScreenMetrics metrics;
double DelayFactor = 0;

bool firstApproachFromGeneralities = false;
bool fullFormFromMainMenu = false;
bool fullFormFromDiscovering = false;
bool enteredFromCourse = false;
bool enteredFromLesson = false;

void withFlag(bool& flag, void (*screen)()) {
    flag = true;
    screen();
    flag = false;
}

namespace {
// The text zone's height here and on the 480-line screen, whose frame is as
// tall: the zone takes what the screen gains or loses.
struct Rows {
    int lines, reference;
};
Rows zoneRows() {
    const ScreenMetrics& m = metrics;
    const int reference = referenceLines - (m.height - m.zoneHeight);
    // Tall screens are not scaled up, and the 1 to 1 ratio also avoids a zero or negative one
    // before the zone is measured.
    if (m.height >= referenceLines || m.zoneHeight <= 0 || reference <= 0) return {1, 1};
    // With 200 rows and a line height of 8 the frame takes 72, so against 480 lines the ratio is
    // 128 to 408.
    return {m.zoneHeight, reference};
}
}  // namespace

void fatalGraphicsError(const std::string& name) {
    writeLine(name + ": " + grapherrormsg(graphresult()));
    endProgram(1);
}

void startDisplay() {
    struct Registered {
        int id;
        const char* name;
    };
    // Drivers and fonts are built in; registering them is where a missing
    // display or a damaged font is found.
    constexpr Registered drivers[] = {
        {CgaDriver, "CGA"}, {EgaVgaDriver, "EGA/VGA"}, {HercDriver, "Herc"}, {AttDriver, "AT&T"}, {Pc3270Driver, "PC 3270"}};
    for (const auto& d : drivers)
        if (registerbgidriver(d.id) < 0) fatalGraphicsError(d.name);
    constexpr Registered fonts[] = {{SansSerifFont, "SansSerif"}, {TriplexFont, "Triplex"}, {SmallFont, "Small"}};
    for (const auto& f : fonts)
        if (registerbgifont(f.id) < 0) fatalGraphicsError(f.name);

    int driver = Detect, mode = 0;
    initgraph(driver, mode, " ");
    // Status 1 means no graphics, status 2 below no mouse.
    if (graphresult() != grOk) endProgram(1);
    textDefaults();
    // A new screen: no area drawn before is shown, no panel holds its pixels.
    forgetDrawnAreas();
    forgetRunLongAreas();
    initPanels();
    resetFocus();

    if (!resetMouse()) endProgram(2);

    firstApproachFromGeneralities = false;
    fullFormFromMainMenu = false;
    fullFormFromDiscovering = false;
    enteredFromCourse = false;
    enteredFromLesson = false;
    DelayFactor = 0;  // until the credits screen calibrates it

    ScreenMetrics& m = metrics;
    m.width = getmaxx() + 1;
    m.height = getmaxy() + 1;
    m.centreX = m.width / 2;
    m.centreY = m.height / 2;
    m.thirdY = m.height / 3;
    // Whole-number division: a width of 640 gives a unit of 5, a margin of 20 and an indent of 40.
    m.unit = m.width / 128;
    m.margin = m.width / 32;
    m.indent = m.width / 16;
    // The default font must be current here, because the line height measured next sets the title,
    // the status line and the zone.
    settextstyle(DefaultFont, HorizDir, 1);
    m.lineHeight = textheight("A");
    m.titleHeight = 4 * m.lineHeight;
    m.statusTop = m.height - 5 * m.lineHeight;
    m.navTop = m.height - 3 * m.lineHeight;
    // Needed before zoneRows is called, which works from the height and this.
    m.zoneHeight = m.statusTop - m.titleHeight;
    // The stroked text keeps to the rows, so its height is measured on them.
    const Rows rows = zoneRows();
    settextaspect(rows.lines, rows.reference);
    settextstyle(SansSerifFont, HorizDir, 2);
    m.sansHeight = textheight("A");
    // Measuring left the stroked font selected, so the default one is put back; the aspect stays
    // in force.
    settextstyle(DefaultFont, HorizDir, 1);
}

int rowScaled(int pixels) {
    const Rows rows = zoneRows();
    // With the ratio 128 to 408, 8 pixels become 2.51 and so 3.
    return nearest(static_cast<double>(pixels) * rows.lines / rows.reference);
}

FullHeightText::FullHeightText() { settextaspect(1, 1); }
// Works the ratio out again instead of saving the old one, so nested objects would end the full
// height at the first destructor.
FullHeightText::~FullHeightText() {
    const Rows rows = zoneRows();
    settextaspect(rows.lines, rows.reference);
}

LegibleLetters::LegibleLetters() { settextfloor(LetterFloor); }
LegibleLetters::~LegibleLetters() { settextfloor(FigureFloor); }

// Multiplies before dividing to keep the remainder: column 3 of 7 on 640 pixels is 274, not 273.
// No columns gives 0.
int screenX(int col, int cols) { return cols ? col * metrics.width / cols : 0; }
int screenY(int row, int rows) { return rows ? row * metrics.height / rows : 0; }
int zoneY(int row, int rows) { return rows ? metrics.titleHeight + row * metrics.zoneHeight / rows : metrics.titleHeight; }

void textDefaults() {
    settextstyle(DefaultFont, HorizDir, 1);
    settextjustify(LeftText, CenterText);
    setlinestyle(SolidLine, 0, NormWidth);
}

// Item i of n, each step rows high, with one row to spare at the end.
int stackedY(int i, int n, int step, int offset) { return zoneY(step * i + offset, step * n + 1); }

void calibrateDelay() {
    TimeOfDay before, after;
    gettime(before);
    delay(5000);
    gettime(after);
    int s2 = after.second;
    // The wait may cross a minute: from second 58 to second 3 counts as 63.
    if (s2 < before.second) s2 += 60;
    int elapsed = (s2 * 100 + after.hundredths) - (before.second * 100 + before.hundredths);
    DelayFactor = elapsed / 500.0;
}

void pause(int milliseconds) { delay(nearest(milliseconds * DelayFactor)); }

// Bearings run clockwise from north, angles anticlockwise from east: 0 gives π/2, 90 gives 0 and
// 270 gives -π.
double radiansFromBearing(int bearing) { return (90 - bearing) * std::numbers::pi / 180.0; }

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int nearest(double value) { return static_cast<int>(std::lround(value)); }
