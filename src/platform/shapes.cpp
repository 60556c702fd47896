// Placeholder until the shape primitives land.
#include "platform/graphics.h"
#include "platform/raster.h"
namespace platform {
void thinLine(int, int, int, int, int) {}
void line(int, int, int, int) {}
void linerel(int, int) {}
void lineto(int, int) {}
void rectangle(int, int, int, int) {}
void bar(int x1, int y1, int x2, int y2) { for (int y = y1; y <= y2; ++y) fillSpan(x1, x2, y, screen.state.fillColour); touch(); }
void bar3d(int x1, int y1, int x2, int y2, int, bool) { bar(x1, y1, x2, y2); }
void circle(int, int, int) {}
void arc(int, int, int, int, int) {}
void pieslice(int, int, int, int, int) {}
void fillellipse(int, int, int, int) {}
void fillpoly(int, const int*) {}
void drawpoly(int, const int*) {}
void floodfill(int, int, int) {}
unsigned imagesize(int, int, int, int) { return 0; }
void getimage(int, int, int, int, Image&) {}
void putimage(int, int, const Image&, int) {}
}  // namespace platform
