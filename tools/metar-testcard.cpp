// metar-testcard OUT.png [--size WxH]
// Draws one screen with every graphics primitive, the sixteen colours and
// every font at every size the course uses, and writes it as PNG: the page
// to look at after touching the raster or text code.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"

using namespace platform;

namespace {

// Does not return: it ends the process with 64, so the argument checks in main need nothing after
// the call.
void usage() {
    std::cerr << "usage: metar-testcard OUT.png [--size WxH]\n";
    std::exit(64);
}

// Indexed by colour number, so the order has to stay that of the colours: drawSwatches prints
// entry i beside a bar filled with colour i.
constexpr const char* colourNames[16] = {
    "Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "LightGray",
    "DarkGray", "LightBlue", "LightGreen", "LightCyan", "LightRed", "LightMagenta", "Yellow", "White",
};

// x is the middle of the text and y its top edge. Colour, font and justification stay changed
// afterwards, so a cell that draws in a colour sets it again after the previous caption.
void caption(int x, int y, const char* text) {
    setcolor(LightGray);
    settextstyle(SmallFont, HorizDir, 4);
    settextjustify(CenterText, TopText);
    outtextxy(x, y, text);
}

// Two rows of seven cells, one primitive each.
void drawShapes(int width, int top, int cellHeight) {
    const int cw = width / 7;
    // Cells count from the left, then down. With cw 91 and cellHeight 50, cell 9 is column 2 of
    // row 1: x = 182, y = top + 50.
    auto cell = [&](int i, int& x, int& y) {
        x = (i % 7) * cw;
        y = top + (i / 7) * cellHeight;
    };
    // The last 14 rows of a cell are left for the caption, which starts at y + s + 2. A cell of 50
    // rows gives s = 36.
    const int s = cellHeight - 14;  // drawing room in a cell
    int x, y;
    // This fill serves both the bar and the bar3d cell; captions leave it alone, and pieslice is
    // the first to replace it.
    setfillstyle(SolidFill, LightBlue);

    cell(0, x, y);
    setcolor(White);
    setlinestyle(SolidLine, 0, NormWidth);
    line(x + 6, y + 4, x + cw - 6, y + s);
    setlinestyle(DashedLine, 0, NormWidth);
    line(x + 6, y + s / 2, x + cw - 6, y + s / 2);
    setlinestyle(SolidLine, 0, ThickWidth);
    line(x + 6, y + s, x + cw - 6, y + 4);
    // The line style is global state, so it goes back to normal width here; otherwise the
    // rectangle in the next cell would come out thick.
    setlinestyle(SolidLine, 0, NormWidth);
    caption(x + cw / 2, y + s + 2, "lines");

    cell(1, x, y);
    setcolor(Yellow);
    rectangle(x + 8, y + 4, x + cw - 8, y + s);
    caption(x + cw / 2, y + s + 2, "rectangle");

    cell(2, x, y);
    bar(x + 8, y + 4, x + cw - 8, y + s);
    caption(x + cw / 2, y + s + 2, "bar");

    cell(3, x, y);
    setcolor(White);
    setlinestyle(SolidLine, 0, ThickWidth);
    // Depth 0 leaves only the filled front with its outline, here three pixels thick.
    bar3d(x + 8, y + 4, x + cw - 8, y + s, 0, true);
    setlinestyle(SolidLine, 0, NormWidth);
    caption(x + cw / 2, y + s + 2, "bar3d thick");

    cell(4, x, y);
    setcolor(LightGreen);
    circle(x + cw / 2, y + s / 2 + 2, s / 2 - 2);
    caption(x + cw / 2, y + s + 2, "circle");

    cell(5, x, y);
    setcolor(LightCyan);
    // The start angle is larger than the end angle, so the arc runs through 0 degrees: 300 to 360,
    // then 0 to 120, half a circle in all.
    arc(x + cw / 2, y + s / 2 + 2, 300, 120, s / 2 - 2);
    setcolor(LightRed);
    arc(x + cw / 2, y + s / 2 + 2, 0, 90, s / 4);
    caption(x + cw / 2, y + s + 2, "arcs");

    cell(6, x, y);
    setcolor(White);
    setfillstyle(SolidFill, Red);
    pieslice(x + cw / 2, y + s / 2 + 2, 30, 300, s / 2 - 2);
    caption(x + cw / 2, y + s + 2, "pieslice");

    cell(7, x, y);
    setfillstyle(SolidFill, Green);
    setcolor(White);
    fillellipse(x + cw / 2, y + s / 2 + 2, cw / 2 - 8, s / 3);
    caption(x + cw / 2, y + s + 2, "fillellipse");

    cell(8, x, y);
    {
        setfillstyle(SolidFill, Magenta);
        setcolor(Yellow);
        const int tri[] = {x + cw / 2, y + 4, x + cw - 10, y + s, x + 10, y + s};
        fillpoly(3, tri);
    }
    caption(x + cw / 2, y + s + 2, "fillpoly 3");

    cell(9, x, y);
    {
        // A 30-point polygon, as the cloud drawings use.
        int pts[60];
        // Corners sit 12 degrees apart and alternate between two radii, which gives a star with 15
        // points. For s = 36 the even corners are at radius 9 and the odd ones at 16.
        for (int i = 0; i < 30; ++i) {
            const int r = (i % 2) ? s / 2 - 2 : s / 4;
            const double a = i * 2 * 3.14159265358979 / 30;
            pts[2 * i] = x + cw / 2 + static_cast<int>(r * std::cos(a));
            pts[2 * i + 1] = y + s / 2 + 2 + static_cast<int>(r * std::sin(a));
        }
        setfillstyle(SolidFill, Cyan);
        setcolor(White);
        fillpoly(30, pts);
    }
    caption(x + cw / 2, y + s + 2, "fillpoly 30");

    cell(10, x, y);
    {
        setcolor(LightMagenta);
        // drawpoly does not join the last point to the first, so six points make five strokes and
        // the zigzag stays open.
        const int zig[] = {x + 8, y + s, x + 20, y + 4, x + 32, y + s, x + 44, y + 4, x + 56, y + s, x + cw - 8, y + 4};
        drawpoly(6, zig);
    }
    caption(x + cw / 2, y + s + 2, "drawpoly 6");

    cell(11, x, y);
    setcolor(Yellow);
    rectangle(x + 8, y + 4, x + cw - 8, y + s);
    circle(x + cw / 2, y + s / 2 + 2, s / 4);
    setfillstyle(SolidFill, Brown);
    // The fill starts between the rectangle and the circle and stops at Yellow. Both outlines must
    // therefore be drawn in Yellow first, and the inside of the circle stays empty.
    floodfill(x + 12, y + 8, Yellow);
    caption(x + cw / 2, y + s + 2, "floodfill");

    cell(12, x, y);
    setcolor(White);
    // linerel and lineto start from the current position set here. The first stroke rises s - 4
    // rows to y + 4, and the second comes back down to y + s.
    moveto(x + 8, y + s);
    linerel(cw / 3, -(s - 4));
    lineto(x + cw - 8, y + s);
    caption(x + cw / 2, y + s + 2, "linerel, lineto");

    cell(13, x, y);
    // Colour 0 would vanish on the black background, so its dot is drawn in White.
    for (int i = 0; i < 16; ++i) putpixel(x + 8 + 4 * i, y + s / 2, i == 0 ? White : i);
    caption(x + cw / 2, y + s + 2, "putpixel");
}

void drawSwatches(int width, int top) {
    const int cw = width / 8;
    for (int i = 0; i < 16; ++i) {
        // Eight swatches a row, 26 rows apart: a bar with the number on it, then the name from y +
        // 14. At width 640, colour 10 lands at x = 160, y = top + 26.
        const int x = (i % 8) * cw, y = top + (i / 8) * 26;
        setfillstyle(SolidFill, i);
        bar(x + 2, y, x + cw - 3, y + 12);
        // The number is drawn on the swatch itself, so the light colours get black digits.
        setcolor(i == White || i == Yellow || i == LightCyan || i == LightGreen || i == LightGray ? Black : White);
        settextstyle(DefaultFont, HorizDir, 1);
        settextjustify(LeftText, TopText);
        outtextxy(x + 4, y + 2, std::to_string(i));
        // The name stands on the black screen in its own colour; black is swapped for dark gray to
        // stay readable.
        setcolor(i == Black ? DarkGray : i);
        settextstyle(SmallFont, HorizDir, 4);
        outtextxy(x + 4, y + 14, colourNames[i]);
    }
}

// The four factors scale width by multX/divX and height by multY/divY. They count only when size
// is UserCharSize; 1, 2, 1, 1 means half width at full height.
struct Sample {
    const char* label;
    int font, size;
    int multX = 1, divX = 1, multY = 1, divY = 1;
};

constexpr Sample samples[] = {
    {"Default 1", DefaultFont, 1},
    {"Triplex 1", TriplexFont, 1},
    {"Triplex 2", TriplexFont, 2},
    {"Triplex 3", TriplexFont, 3},
    {"Small 4", SmallFont, 4},
    {"Small 5", SmallFont, 5},
    {"Small 6", SmallFont, 6},
    {"Small 7", SmallFont, 7},
    {"SansSerif 1", SansSerifFont, 1},
    {"SansSerif 2", SansSerifFont, 2},
    {"User 1,1,1,1", SansSerifFont, UserCharSize, 1, 1, 1, 1},
    {"User 1,2,1,1", SansSerifFont, UserCharSize, 1, 2, 1, 1},
    {"User 1,2,1,2", SansSerifFont, UserCharSize, 1, 2, 1, 2},
};

// One line per sample, baseline-aligned, with its measured height and the
// width of the sample text on the right.
void drawSamples(int width, int top) {
    int y = top;
    for (const Sample& s : samples) {
        settextstyle(s.font, HorizDir, s.size);
        setusercharsize(s.multX, s.divX, s.multY, s.divY);
        const int h = textheight("A");
        const std::string text = std::string(s.label) + ": Météo 25° é è ê ë AVWgjy";
        // Measured now, while the sample's font is still selected; the figures on the right are
        // printed in the default font.
        const int w = textwidth(text);
        // y moves down before drawing, because BottomText makes it the bottom of the line. A
        // height of 8 advances 8 + 2 + 2 = 12 rows.
        y += h + h / 3 + 2;
        settextjustify(LeftText, BottomText);
        setcolor(s.font == DefaultFont ? White : s.font == TriplexFont ? Yellow : s.font == SmallFont ? LightGreen : LightCyan);
        outtextxy(8, y, text);
        // Height mark: a bar exactly textheight tall, left of the text.
        setfillstyle(SolidFill, DarkGray);
        // Both ends are included, hence the + 1: with h = 8 and y = 100 the bar covers rows 93 to
        // 100.
        bar(2, y - h + 1, 4, y);
        setcolor(DarkGray);
        settextstyle(DefaultFont, HorizDir, 1);
        settextjustify(RightText, BottomText);
        outtextxy(width - 2, y, "h" + std::to_string(h) + " w" + std::to_string(w));
    }
    // The largest size on a line of its own.
    settextstyle(TriplexFont, HorizDir, 8);
    settextjustify(LeftText, BottomText);
    const int h = textheight("A");
    y += h + h / 4;
    setcolor(LightRed);
    outtextxy(8, y, "Triplex 8 é è ê ë °");
    setfillstyle(SolidFill, DarkGray);
    bar(2, y - h + 1, 4, y);
    settextstyle(DefaultFont, HorizDir, 1);
    settextjustify(RightText, BottomText);
    outtextxy(width - 2, y, "h" + std::to_string(h));
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int width = 640, height = 480;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --size without a value fails this test, then the next one for its dash, and
        // ends in usage, as does a second output name.
        if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 64 || height < 64) usage();
        } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
            out = arg;
        } else {
            usage();
        }
    }
    if (out.empty()) usage();

    // The drawing calls work through the pointer given to setDevice, so the device lives in main
    // until the PNG is written.
    HeadlessDevice device(width, height);
    setDevice(&device);
    for (int font : {SansSerifFont, TriplexFont, SmallFont}) {
        if (registerbgifont(font) < 0) {
            std::cout << "font " << font << ": " << grapherrormsg(graphresult()) << "\n";
            return 1;
        }
    }
    int driver = Detect, mode = 0;
    initgraph(driver, mode, " ");
    // initgraph returns nothing; its failure shows only in graphresult.
    if (graphresult() != grOk) return 1;
    setbkcolor(Black);
    cleardevice();

    // Multiplying first keeps the precision: 480 * 5 / 48 is 50, so the two rows of shapes take
    // 100 rows.
    const int shapeHeight = height * 5 / 48;
    drawShapes(width, 0, shapeHeight);
    drawSwatches(width, 2 * shapeHeight + 2);
    // At height 480 the swatches start at 102 and take 2 * 26 rows, so the samples begin right
    // below them at 154.
    drawSamples(width, 2 * shapeHeight + 6 + 2 * 24);

    if (!writePng(screen, out)) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
