// Raster graphics on an in-memory 16-colour framebuffer, with the operations
// of the classic PC graphics interface under their own names. All drawing is
// clipped to the screen; coordinates are plain ints so that positions computed
// off the screen stay negative instead of wrapping.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rect.h"

namespace platform {

enum Colour : int {
    Black = 0, Blue, Green, Cyan, Red, Magenta, Brown, LightGray,
    DarkGray, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White
};

// RGB of the standard EGA palette, index 0..15.
extern const std::uint32_t egaPalette[16];

enum FontId : int { DefaultFont = 0, TriplexFont = 1, SmallFont = 2, SansSerifFont = 3 };
constexpr int HorizDir = 0;
constexpr int UserCharSize = 0;

// Horizontal and vertical justification of outtext/outtextxy.
constexpr int LeftText = 0, CenterText = 1, RightText = 2;
constexpr int BottomText = 0, TopText = 2;

enum LineStyle : int { SolidLine = 0, DottedLine = 1, CenterLine = 2, DashedLine = 3 };
constexpr int NormWidth = 1, ThickWidth = 3;
constexpr int SolidFill = 1;
constexpr int CopyPut = 0;
// What text that shrinks with a short screen's rows keeps apart (settextfloor).
enum TextFloor : int { FigureFloor = 0, LetterFloor = 1 };

// Driver identifiers for registerbgidriver.
enum DriverId : int { CgaDriver = 1, EgaVgaDriver = 3, HercDriver = 7, AttDriver = 8, Pc3270Driver = 10 };
constexpr int Detect = 0;

// Codes of graphresult.
constexpr int grOk = 0, grNotDetected = -2, grInvalidDriver = -4, grInvalidFont = -13;

// The painter state that persists between calls.
struct DrawState {
    int colour = White;
    int bkColour = Black;
    int fillPattern = SolidFill;
    int fillColour = White;
    int lineStyle = SolidLine;
    unsigned linePattern = 0;
    int thickness = NormWidth;
    int font = DefaultFont;
    int direction = HorizDir;
    int charSize = 1;
    int userMultX = 1, userDivX = 1, userMultY = 1, userDivY = 1;
    int hJustify = LeftText;
    int vJustify = TopText;
    int penX = 0, penY = 0;
};

// The one screen of the program: palette indices, row by row.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    DrawState state;
    // Vertical scale of the stroked text (settextaspect): a property of the
    // mode, like its size, so it outlives every change of the painter state.
    int textAspectMult = 1, textAspectDiv = 1;
    // What shrinking stroked text must keep apart (settextfloor).
    int textFloor = FigureFloor;
    // Bumped by every operation that may change pixels, so a device can skip
    // presenting a frame that did not change.
    std::uint64_t generation = 0;
    // Bumped by every clearing of the whole screen (and the start of the
    // mode): what a drawing remembers of the screen holds until then.
    std::uint64_t clearings = 0;
};
extern Screen screen;

// A saved block of pixels (getimage/putimage).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// A text drawn since the screen was last cleared: what tests and tools
// read, and what a pop-up looks at to know where the lines lie.
struct DrawnText {
    std::string text;
    int x = 0, y = 0;          // reference point as passed
    int colour = 0;
    int font = 0;
    int charSize = 0;
    std::uint64_t serial = 0;  // its place in the order of drawing (drawingSerial)
    // The painter and the text aspect it was drawn with, for inkOf and lineOf.
    DrawState style;
    int aspectMult = 1, aspectDiv = 1;
};
// The box of the pixels a text set where it was drawn, as textbounds tells
// it; empty for blanks.
Rect inkOf(const DrawnText& text);
// The line it stands on: its ink across and, in the bitmap font, its cells'
// full height (the rows of descenders included).
Rect lineOf(const DrawnText& text);
const std::vector<DrawnText>& drawnTexts();
// A rectangle outlined since the screen was last cleared (a frame round a
// picture, an area's border), as thick as the line that drew it.
struct DrawnOutline {
    Rect box;
    int colour = 0;
    int thickness = 1;
    std::uint64_t serial = 0;
};
const std::vector<DrawnOutline>& drawnOutlines();
// Counts every text and outline recorded, never reset: what was drawn after
// a moment has a higher serial than the count at that moment.
std::uint64_t drawingSerial();

// Driver and mode.
int registerbgidriver(int driver);          // negative: refused (see graphresult)
int registerbgifont(int font);              // TriplexFont, SmallFont, SansSerifFont
void initgraph(int& driver, int& mode, const char* path);
int graphresult();                          // code of the last failure; reading clears it
std::string grapherrormsg(int code);
void closegraph();
int getmaxx();
int getmaxy();

// Colours and styles.
void setbkcolor(int colour);
void cleardevice();
void setcolor(int colour);
int getcolor();
void setlinestyle(int style, unsigned pattern, int thickness);
void setfillstyle(int pattern, int colour);

// Lines and shapes.
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void linerel(int dx, int dy);
void lineto(int x, int y);
void moveto(int x, int y);
int getx();
int gety();
void rectangle(int x1, int y1, int x2, int y2);
void bar(int x1, int y1, int x2, int y2);
void bar3d(int x1, int y1, int x2, int y2, int depth, bool top);
void circle(int x, int y, int radius);
void arc(int x, int y, int startAngle, int endAngle, int radius);
// The arc of the circle of radius 1 around (x, y) stretched to the radii:
// its ends lie where that circle's ends land.
void ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
void pieslice(int x, int y, int startAngle, int endAngle, int radius);
void fillellipse(int x, int y, int xRadius, int yRadius);
// points: x0, y0, x1, y1, ... (numPoints pairs)
void fillpoly(int numPoints, const int* points);
void drawpoly(int numPoints, const int* points);
void floodfill(int x, int y, int border);

// Text.
void settextstyle(int font, int direction, int charSize);
void setusercharsize(int multX, int divX, int multY, int divY);
void settextjustify(int horizontal, int vertical);
struct TextSettings {
    int font, direction, charSize, horizontal, vertical;
};
TextSettings gettextsettings();
void outtextxy(int x, int y, std::string_view text);
void outtext(std::string_view text);
int textwidth(std::string_view text);
int textheight(std::string_view text);
// The box of the pixels outtextxy(x, y, text) would set in the current style,
// also where they fall off the screen; empty for blanks.
Rect textbounds(int x, int y, std::string_view text);
// Stroked text is drawn and measured multY/divY as tall as its size makes
// it, its widths unchanged: on a screen whose rows lie closer than those the
// fonts were sized for, text keeps in step with the rows. 1/1 after initgraph.
void settextaspect(int multY, int divY);
// How short settextaspect may make a face: FigureFloor stops where its
// figures would run together; LetterFloor, for data read letter by letter
// in the small face, also where its small letters would (an s read as a 3,
// a degree sign as a dot, an e or an a closed up). FigureFloor after
// initgraph.
void settextfloor(int floor);

// Saving and restoring pixels. Rectangles are inclusive; parts off the screen
// are saved as Black and not restored. imagesize counts 4 header bytes plus
// one byte per pixel.
unsigned imagesize(int x1, int y1, int x2, int y2);
void getimage(int x1, int y1, int x2, int y2, Image& image);
void putimage(int x, int y, const Image& image, int op);

}  // namespace platform
