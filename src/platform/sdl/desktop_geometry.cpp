#include "platform/sdl/desktop_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <numeric>

namespace platform {

namespace {

int floorDiv(long long a, long long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }
int ceilDiv(long long a, long long b) { return -floorDiv(-a, b); }

// One axis of the picture: window pixel d (from the picture's edge) shows
// the screen pixel under its centre, and screen pixel s is shown by the
// window pixel under its own centre. `screen` pixels stretch over
// `picture` ones.
int screenOf(int d, int screen, int picture) {
    return floorDiv((2LL * d + 1) * screen, 2LL * picture);
}
int windowOf(int s, int screen, int picture) {
    return floorDiv((2LL * s + 1) * picture, 2LL * screen);
}
// The first window pixel whose screenOf is s or more.
int firstShowing(int s, int screen, int picture) {
    return ceilDiv(2LL * picture * s - screen, 2LL * screen);
}

}  // namespace

ScreenSize desktopScreenSize(int roomWidth, int roomHeight) {
    for (const ScreenSize& s : desktopScreenSizes)
        if (s.width <= roomWidth && s.height <= roomHeight) return s;
    return std::end(desktopScreenSizes)[-1];
}

Letterbox letterbox(int windowWidth, int windowHeight, int width, int height) {
    Letterbox b;
    b.screenWidth = width;
    b.screenHeight = height;
    const int common = std::gcd(width, height);
    const int stepX = width / common, stepY = height / common;
    const int steps = std::max(std::min(windowWidth / stepX, windowHeight / stepY), common);
    b.width = steps * stepX;
    b.height = steps * stepY;
    b.scale = steps % common == 0 ? steps / common : 0;
    b.offsetX = (windowWidth - b.width) / 2;
    b.offsetY = (windowHeight - b.height) / 2;
    return b;
}

Point Letterbox::toScreen(int wx, int wy) const {
    return {screenOf(wx - offsetX, screenWidth, width), screenOf(wy - offsetY, screenHeight, height)};
}

Point Letterbox::toWindow(int sx, int sy) const {
    return {offsetX + windowOf(sx, screenWidth, width), offsetY + windowOf(sy, screenHeight, height)};
}

Rect Letterbox::toWindow(const Rect& r) const {
    return {offsetX + firstShowing(r.x1, screenWidth, width), offsetY + firstShowing(r.y1, screenHeight, height),
            offsetX + firstShowing(r.x2 + 1, screenWidth, width) - 1,
            offsetY + firstShowing(r.y2 + 1, screenHeight, height) - 1};
}

Rect confinementRect(const Rect& range, const Letterbox& box, const Rect& window, const Rect& desktop) {
    const Rect r = range.intersection(Rect{0, 0, box.screenWidth - 1, box.screenHeight - 1});
    if (r.empty()) return r;
    const Rect desktopInWindow{desktop.x1 - window.x1, desktop.y1 - window.y1, desktop.x2 - window.x1,
                               desktop.y2 - window.y1};
    return box.toWindow(r).intersection(Rect{0, 0, window.width() - 1, window.height() - 1}).intersection(desktopInWindow);
}

Rect desktopBounds(const std::vector<Rect>& monitors) {
    if (monitors.empty()) return Rect{0, 0, -1, -1};
    Rect b = monitors.front();
    for (const Rect& m : monitors)
        b = Rect{std::min(b.x1, m.x1), std::min(b.y1, m.y1), std::max(b.x2, m.x2), std::max(b.y2, m.y2)};
    return b;
}

bool onDesktop(const Rect& r, const std::vector<Rect>& monitors) {
    if (r.empty()) return true;
    // The monitors' edges cut r into cells that lie wholly on one monitor
    // or wholly off all of them: one corner of each cell tells.
    std::vector<int> xs{r.x1}, ys{r.y1};
    for (const Rect& m : monitors) {
        for (const int x : {m.x1, m.x2 + 1})
            if (x > r.x1 && x <= r.x2) xs.push_back(x);
        for (const int y : {m.y1, m.y2 + 1})
            if (y > r.y1 && y <= r.y2) ys.push_back(y);
    }
    for (const int x : xs)
        for (const int y : ys)
            if (std::none_of(monitors.begin(), monitors.end(), [&](const Rect& m) { return m.contains(x, y); }))
                return false;
    return true;
}

Point moveOntoDesktop(const Rect& r, const std::vector<Rect>& monitors) {
    if (onDesktop(r, monitors)) return {0, 0};
    // The shortest move puts r where it was on one axis at least or with an
    // edge on a monitor's edge: the nearest point of the region of moves
    // that work lies on its outline, whose sides lie at such moves.
    std::vector<int> dxs{0}, dys{0};
    for (const Rect& m : monitors) {
        dxs.insert(dxs.end(), {m.x1 - r.x1, m.x2 - r.x2});
        dys.insert(dys.end(), {m.y1 - r.y1, m.y2 - r.y2});
    }
    Point best;
    long long bestDistance = -1;
    for (const int dx : dxs)
        for (const int dy : dys) {
            const long long distance = 1LL * dx * dx + 1LL * dy * dy;
            if (bestDistance >= 0 && distance >= bestDistance) continue;
            if (onDesktop(Rect{r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy}, monitors)) {
                best = {dx, dy};
                bestDistance = distance;
            }
        }
    if (bestDistance >= 0) return best;
    const Rect bounds = desktopBounds(monitors);
    if (bounds.empty()) return {0, 0};
    auto into = [](int lo, int hi, int boundLo, int boundHi) {
        if (hi - lo > boundHi - boundLo || lo < boundLo) return boundLo - lo;
        return hi > boundHi ? boundHi - hi : 0;
    };
    return {into(r.x1, r.x2, bounds.x1, bounds.x2), into(r.y1, r.y2, bounds.y1, bounds.y2)};
}

namespace {

// Side borders no wider than this may lie past the monitor's left and right
// edges, where counting them would cost the course its width: a frame of a
// pixel a side must not turn 640 columns into 320. The title bar and the
// bottom border always stay on the monitor.
constexpr int thinBorder = 4;

WindowFit fitBetween(const Rect& usable, const WindowFrame& frame, int left, int right) {
    const int roomWidth = usable.width() - left - right;
    const int roomHeight = usable.height() - frame.top - frame.bottom;
    WindowFit fit;
    fit.screen = desktopScreenSize(roomWidth, roomHeight);
    const Letterbox box = letterbox(roomWidth, roomHeight, fit.screen.width, fit.screen.height);
    const int x = usable.x1 + left + box.offsetX, y = usable.y1 + frame.top + box.offsetY;
    fit.window = Rect{x, y, x + box.width - 1, y + box.height - 1};
    return fit;
}

}  // namespace

WindowFit fitWindow(const Rect& usable, const WindowFrame& frame) {
    const WindowFit framed = fitBetween(usable, frame, frame.left, frame.right);
    if (frame.left > thinBorder || frame.right > thinBorder) return framed;
    const WindowFit wide = fitBetween(usable, frame, 0, 0);
    if (wide.screen.width * wide.screen.height <= framed.screen.width * framed.screen.height) return framed;
    return wide;
}

}  // namespace platform
