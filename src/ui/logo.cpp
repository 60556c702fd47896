// The maker's logo: an emblem in a white square, "SOLVA" and "NORDA" beside it.
#include <algorithm>

#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {
// A white cloud in front of a small red sun on a light-blue sky. The cloud's
// outline takes the caller's drawing colour, so the logo matches the title
// bar or the credits.
void drawEmblem(int x, int y, int s) {
    const int outline = getcolor();
    setfillstyle(SolidFill, LightBlue);
    bar(x + 1, y + 1, x + s - 1, y + s - 1);
    const int sunR = std::max(s / 6, 1);
    setcolor(Red);
    setfillstyle(SolidFill, LightRed);
    fillellipse(x + s * 5 / 8, y + s * 3 / 8, sunR, sunR);
    // The cloud: three puffs on a flat base. Drawn once outlined, then again
    // one pixel smaller in white, which leaves only the outer outline.
    struct Puff {
        int cx, cy, r;
    };
    const Puff puffs[] = {
        {x + s * 5 / 16, y + s * 5 / 8, std::max(s / 6, 1)},
        {x + s / 2, y + s / 2, std::max(s * 7 / 32, 1)},
        {x + s * 23 / 32, y + s * 19 / 32, std::max(s * 5 / 32, 1)},
    };
    const int baseLeft = x + s * 3 / 16, baseRight = x + s * 27 / 32, baseTop = y + s * 5 / 8,
              baseBottom = y + s * 25 / 32;
    setcolor(outline);
    setfillstyle(SolidFill, White);
    for (const Puff& p : puffs) fillellipse(p.cx, p.cy, p.r, p.r);
    bar3d(baseLeft, baseTop, baseRight, baseBottom, 0, true);
    setcolor(White);
    for (const Puff& p : puffs) fillellipse(p.cx, p.cy, std::max(p.r - 1, 0), std::max(p.r - 1, 0));
    bar(baseLeft + 1, baseTop - 1, baseRight - 1, baseBottom - 1);
    setcolor(outline);
}
}  // namespace

void drawLogo(int x, int y, int size) {
    int x2 = x + size, y2 = y + size;
    drawEmblem(x, y, size);
    setcolor(White);
    rectangle(x, y, x2, y2);
    const FullHeightText ofItsOwnSize;  // the words keep to the square
    settextstyle(SansSerifFont, HorizDir, UserCharSize);
    setusercharsize(1, 1, 1, 1);
    // The height measured covers the face with its descenders and leading;
    // the words have neither, so their capitals are sized to fill the half
    // square up to one row inside its top.
    int h = textheight("A");
    if (h > 0) setusercharsize(5 * size / 8, h, 5 * size / 8, h);
    settextjustify(LeftText, BottomText);
    outtextxy(x2 + size / 10, y + size / 2 - size / 10, "SOLVA");
    outtextxy(x2 + size / 10, y2 - size / 10, "NORDA");
    textDefaults();
}
