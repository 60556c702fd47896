// The maker's logo: an emblem in a white square, "SOLVA" and "NORDA" beside it.
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {
// A white cloud on a light-blue sky with a small red sun: outlines in the
// caller's drawing colour, so the logo matches the title bar or the credits.
void drawEmblem(int x, int y, int s) {
    int outline = getcolor();
    setfillstyle(SolidFill, LightBlue);
    bar(x + 1, y + 1, x + s - 1, y + s - 1);
    int sunX = x + s * 2 / 3, sunY = y + s * 3 / 10, sunR = s / 7 > 0 ? s / 7 : 1;
    setcolor(Red);
    setfillstyle(SolidFill, LightRed);
    fillellipse(sunX, sunY, sunR, sunR);
    // Cloud body: a flat-bottomed polygon with a rounded top.
    setcolor(outline);
    setfillstyle(SolidFill, White);
    const int cloud[] = {
        x + s / 8,      y + s * 3 / 4,
        x + s / 8,      y + s * 5 / 8,
        x + s / 4,      y + s / 2,
        x + s * 3 / 8,  y + s * 3 / 8,
        x + s / 2,      y + s * 7 / 16,
        x + s * 5 / 8,  y + s / 2,
        x + s * 3 / 4,  y + s / 2,
        x + s * 7 / 8,  y + s * 5 / 8,
        x + s * 7 / 8,  y + s * 3 / 4,
        x + s / 8,      y + s * 3 / 4,
    };
    fillpoly(10, cloud);
    setcolor(outline);
}
}  // namespace

void drawLogo(int x, int y, int size) {
    int x2 = x + size, y2 = y + size;
    drawEmblem(x, y, size);
    setcolor(White);
    rectangle(x, y, x2, y2);
    settextstyle(SansSerifFont, HorizDir, UserCharSize);
    setusercharsize(1, 1, 1, 1);
    int h = textheight("A");
    if (h > 0) setusercharsize(size / 2, h, size / 2, h);
    settextjustify(LeftText, BottomText);
    outtextxy(x2 + size / 10, y + size / 2 - size / 10, "SOLVA");
    outtextxy(x2 + size / 10, y2 - size / 10, "NORDA");
    textDefaults();
}
