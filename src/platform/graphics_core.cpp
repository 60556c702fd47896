// Screen, drawing state, driver and mode of the raster graphics.
#include <algorithm>
#include <cstdlib>

#include "platform/device.h"
#include "platform/drawing_hooks.h"
#include "platform/graphics.h"
#include "platform/raster.h"

namespace platform {

const std::uint32_t egaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

Screen screen;
DrawingHooks drawingHooks;

namespace {
// The code of the last failure: graphresult hands it out once, and a later success does not clear
// it.
int lastResult = grOk;
// Outlives the reading of lastResult, so that grapherrormsg can still give the reason after
// graphresult has cleared the code.
std::string lastError;
std::vector<DrawnText> textLog;
std::vector<DrawnOutline> outlineLog;
// One counter for both logs, so the serials of a text and an outline compare directly. It is
// raised before use, so the first entry gets 1, and clearTextLog leaves it alone.
std::uint64_t serial = 0;
// Bounded so that a screen redrawn without clearing cannot grow it forever.
constexpr std::size_t textLogLimit = 4096;

template <class T>
void bounded(std::vector<T>& log) {
    // Drops the older half in one go, so that the rest is seldom shifted: at 4096 entries the
    // first 2048 go and the newest 2048 stay in order. An entry's index can therefore change while
    // its serial does not.
    if (log.size() >= textLogLimit) log.erase(log.begin(), log.begin() + textLogLimit / 2);
}
}  // namespace

const std::vector<DrawnText>& drawnTexts() { return textLog; }
const std::vector<DrawnOutline>& drawnOutlines() { return outlineLog; }
std::uint64_t drawingSerial() { return serial; }

void recordText(std::string_view text, int x, int y) {
    bounded(textLog);
    const DrawState& st = screen.state;
    // Stores the whole painter state and the aspect with the text, since inkOf and lineOf measure
    // it later, when the current style may be another.
    textLog.push_back(DrawnText{std::string(text), x, y, st.colour, st.font, st.charSize, ++serial, st,
                                screen.textAspectMult, screen.textAspectDiv});
}

namespace {
// f with the painter in the style t was drawn in, the painter's own put back
// after.
template <class F>
auto inStyleOf(const DrawnText& t, F&& f) {
    const DrawState kept = screen.state;
    const int keptMult = screen.textAspectMult, keptDiv = screen.textAspectDiv;
    screen.state = t.style;
    screen.textAspectMult = t.aspectMult;
    screen.textAspectDiv = t.aspectDiv;
    // The result is held until the painter is back. f measures through the global screen, which is
    // why the style has to be swapped in at all.
    const auto result = f();
    screen.state = kept;
    screen.textAspectMult = keptMult;
    screen.textAspectDiv = keptDiv;
    return result;
}
}  // namespace

Rect inkOf(const DrawnText& t) {
    return inStyleOf(t, [&] { return textbounds(t.x, t.y, t.text); });
}

Rect lineOf(const DrawnText& t) {
    return inStyleOf(t, [&] {
        Rect line = textbounds(t.x, t.y, t.text);
        // Blank text keeps its empty box, and text in the stroked fonts keeps the box of its ink.
        if (t.font == DefaultFont && !line.empty()) {
            // Cells stand below y, centred on it or above it, as the bitmap
            // font places them.
            const int h = textheight(t.text);
            const int v = t.style.vJustify;
            // With h = 16 and y = 100 the rows are 100..115 for TopText, 92..107 for CenterText
            // and 85..100 for BottomText, where y is the lowest row.
            line.y1 = v == TopText ? t.y : v == CenterText ? t.y - h / 2 : t.y - h + 1;
            line.y2 = line.y1 + h - 1;
        }
        return line;
    });
}

void recordOutline(const Rect& box) {
    bounded(outlineLog);
    outlineLog.push_back(DrawnOutline{box, screen.state.colour, screen.state.thickness, ++serial});
}

void clearTextLog() {
    textLog.clear();
    outlineLog.clear();
}

int registerbgidriver(int driver) {
    if (driver != EgaVgaDriver) return driver;  // built in, never used
    std::string error;
    if (!device().startVideo(error)) {
        lastResult = grInvalidDriver;
        lastError = error;
        return grInvalidDriver;
    }
    return driver;
}

int registerbgifont(int font) {
    std::string reason;
    if (!loadStrokedFont(font, reason)) {
        lastResult = grInvalidFont;
        lastError = reason;
        return grInvalidFont;
    }
    return font;
}

void initgraph(int& driver, int& mode, const char*) {
    int width = 0, height = 0;
    // A failed start leaves mode and the screen untouched; the caller sees it in driver, which
    // turns negative, or through graphresult.
    if (!device().openScreen(width, height) || width <= 0 || height <= 0) {
        lastResult = grNotDetected;
        lastError = "graphics hardware not detected";
        driver = grNotDetected;
        return;
    }
    driver = EgaVgaDriver;
    mode = 2;
    screen.width = width;
    screen.height = height;
    // One byte a pixel, so 640 by 480 takes 307200; the cast comes first so that the product is
    // not formed in int.
    screen.pixels.assign(static_cast<std::size_t>(width) * height, Black);
    screen.state = DrawState{};
    screen.textAspectMult = screen.textAspectDiv = 1;
    screen.textFloor = FigureFloor;
    ++screen.clearings;
    clearTextLog();
    touch();
}

int graphresult() {
    // Reading resets the code: a second call gives grOk until something fails again, so a caller
    // that needs it twice has to keep it.
    int result = lastResult;
    lastResult = grOk;
    return result;
}

std::string grapherrormsg(int code) {
    switch (code) {
    case grOk: return "No error";
    case grNotDetected: return "Graphics hardware not detected";
    case grInvalidDriver:
    case grInvalidFont: return lastError;
    default: return "Graphics error";
    }
}

void closegraph() { device().closeScreen(); }

// The last valid column, not the width: 639 for a width of 640, and -1 before initgraph has set a
// size.
int getmaxx() { return screen.width - 1; }
int getmaxy() { return screen.height - 1; }

void setbkcolor(int colour) { screen.state.bkColour = colour & 15; }

void cleardevice() {
    std::fill(screen.pixels.begin(), screen.pixels.end(), static_cast<std::uint8_t>(screen.state.bkColour));
    screen.state.penX = 0;
    screen.state.penY = 0;
    clearTextLog();
    ++screen.clearings;
    touch();
    // Called last, when the pixels, pen and logs are already reset, so a listener sees the cleared
    // screen.
    if (drawingHooks.cleared) drawingHooks.cleared();
}

// Keeps the low four bits, so the stored colour is a valid index into egaPalette: 17 becomes 1.
void setcolor(int colour) { screen.state.colour = colour & 15; }
int getcolor() { return screen.state.colour; }

void setlinestyle(int style, unsigned pattern, int thickness) {
    screen.state.lineStyle = style;
    screen.state.linePattern = pattern;
    screen.state.thickness = thickness;
}

void setfillstyle(int pattern, int colour) {
    screen.state.fillPattern = pattern;
    screen.state.fillColour = colour & 15;
}

void settextstyle(int font, int direction, int charSize) {
    screen.state.font = (font >= DefaultFont && font <= SansSerifFont) ? font : DefaultFont;
    screen.state.direction = direction;
    // The lower bound is 0, not 1, because 0 is UserCharSize.
    screen.state.charSize = std::clamp(charSize, 0, 10);
}

void setusercharsize(int multX, int divX, int multY, int divY) {
    // A zero divisor would make every later text undefined; keep 1 instead.
    screen.state.userMultX = std::max(multX, 0);
    screen.state.userDivX = divX > 0 ? divX : 1;
    screen.state.userMultY = std::max(multY, 0);
    screen.state.userDivY = divY > 0 ? divY : 1;
}

void settextjustify(int horizontal, int vertical) {
    screen.state.hJustify = std::clamp(horizontal, 0, 2);
    screen.state.vJustify = std::clamp(vertical, 0, 2);
}

TextSettings gettextsettings() {
    const DrawState& st = screen.state;
    return {st.font, st.direction, st.charSize, st.hJustify, st.vJustify};
}

void moveto(int x, int y) {
    screen.state.penX = x;
    screen.state.penY = y;
}

int getx() { return screen.state.penX; }
int gety() { return screen.state.penY; }

void putpixel(int x, int y, int colour) {
    plot(x, y, colour);
    touch();
}

int getpixel(int x, int y) {
    // Off the screen reads as 0, which is also Black, so the result alone cannot tell the two
    // apart.
    if (!onScreen(x, y)) return 0;
    // Pixels lie row by row: on a screen 640 wide, (3, 2) is at 2 * 640 + 3 = 1283.
    return screen.pixels[static_cast<std::size_t>(y) * screen.width + x];
}

}  // namespace platform
