// Where the course's screen lies in the desktop window, and where the window
// lies on the desktop: plain arithmetic, with nothing of SDL or X in it.
#pragma once

#include <vector>

#include "platform/rect.h"

namespace platform {

// Logical size of the course's screen wherever it fits.
constexpr int desktopWidth = 640;
constexpr int desktopHeight = 480;

struct ScreenSize {
    int width = 0, height = 0;
    friend constexpr bool operator==(const ScreenSize&, const ScreenSize&) = default;
};
// The screen sizes the window opens at: the reference size wherever it fits
// the room the display leaves the window, else the largest of the smaller
// ones that fits (the other graphics adapters' sizes, largest first), and
// the smallest when none does.
constexpr ScreenSize desktopScreenSizes[] = {{640, 480}, {640, 400}, {720, 350}, {720, 348},
                                              {640, 350}, {640, 200}, {320, 200}};
ScreenSize desktopScreenSize(int roomWidth, int roomHeight);

// The screen's picture in a window: the largest size of the screen's own
// aspect that fits, centred. Sizes go in steps of the aspect's smallest
// whole pair (4 x 3 for 640 x 480), so that a picture keeps the aspect
// exactly and is a whole multiple of the screen wherever one fits. A window
// smaller than the screen shows the screen's centre at its own size.
struct Letterbox {
    int screenWidth = desktopWidth, screenHeight = desktopHeight;
    int width = desktopWidth, height = desktopHeight;  // the picture, in window pixels
    int offsetX = 0, offsetY = 0;                      // its top-left corner in the window
    int scale = 1;  // the whole factor of a picture that is a whole multiple, else 0

    // The screen pixel that a window pixel shows (the one it shows most of,
    // where it blends two); past the picture, as if the screen went on.
    Point toScreen(int wx, int wy) const;
    // The window pixel nearest the centre of a screen pixel.
    Point toWindow(int sx, int sy) const;
    // The window pixels whose toScreen lies in r.
    Rect toWindow(const Rect& r) const;
    Rect picture() const { return {offsetX, offsetY, offsetX + width - 1, offsetY + height - 1}; }
};
Letterbox letterbox(int windowWidth, int windowHeight, int width = desktopWidth, int height = desktopHeight);

// The window pixels that confine the pointer to range (screen pixels),
// cut to the window and to the desktop (the box around all its monitors),
// where a confinement cannot be built. window and desktop are in the same
// desktop coordinates; the result is in window pixels, empty when nothing
// of the range is on the desktop.
Rect confinementRect(const Rect& range, const Letterbox& box, const Rect& window, const Rect& desktop);

// The box around all the monitors.
Rect desktopBounds(const std::vector<Rect>& monitors);
// Every pixel of r lies on one monitor or another.
bool onDesktop(const Rect& r, const std::vector<Rect>& monitors);
// The shortest move that brings r wholly onto the monitors: {0, 0} where it
// lies there already. Where no move can (r is larger than the room they
// give it), the shortest move into the box around them that keeps r's
// top-left corner on it.
Point moveOntoDesktop(const Rect& r, const std::vector<Rect>& monitors);

// What a window manager puts around the window, in pixels on each side.
struct WindowFrame {
    int left = 0, right = 0, top = 0, bottom = 0;
    friend constexpr bool operator==(const WindowFrame&, const WindowFrame&) = default;
};
// How the window opens in the usable part of a monitor: the screen size
// whose window fits there with its frame, and the window's area (inside
// the frame) in desktop coordinates, as large as the screen's picture can
// be, centred with its frame in the usable area.
struct WindowFit {
    ScreenSize screen;
    Rect window;
};
WindowFit fitWindow(const Rect& usable, const WindowFrame& frame);

}  // namespace platform
