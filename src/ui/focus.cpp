#include "ui/focus.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/device.h"
#include "platform/graphics.h"
#include "ui/frame.h"

using namespace platform;

void (*focusShown)(bool reading) = nullptr;

namespace {

// An area as the focus knows it: the same record at the same place.
struct Place {
    const ClickArea* area = nullptr;
    Rect rect{};
    bool operator==(const Place&) const = default;
};

std::optional<Place> focused;
// The areas clicked by a key, latest last: where the focus goes back to when
// the area it was on is gone (a pop-up closed over the area that opened it).
constexpr std::size_t historyLength = 16;
std::vector<Place> history;
bool keyboardInUse = false;
std::optional<Point> pointerPut;
const ClickArea* escapeArea = nullptr;

// The ring as drawn: the pixels it covered, to be put back.
struct Covered {
    int x, y, colour;
};
std::vector<Covered> under;
Rect ringBounds{0, 0, -1, -1};

bool isNavigationButton(const ClickArea* a) {
    return a == &helpButton || a == &quitButton || a == &previousButton || a == &backButton || a == &nextButton ||
           a == &metarTodayButton;
}

bool strictlyInside(int x, int y, const Rect& r) { return r.x1 < x && x < r.x2 && r.y1 < y && y < r.y2; }

// The point a click of the area's own takes: its middle, or where another
// area lies over that, the nearest point of it that lies in no other area;
// always where the confined pointer can be.
std::optional<Point> clickPoint(const VisibleArea& a, const std::vector<VisibleArea>& shown, const Rect& reach) {
    const Rect r = a.rect();
    const auto free = [&](int x, int y) {
        if (!strictlyInside(x, y, r) || !reach.contains(x, y)) return false;
        return std::none_of(shown.begin(), shown.end(), [&](const VisibleArea& o) {
            return o.rect() != r && strictlyInside(x, y, o.rect());
        });
    };
    const Point c = r.centre();
    if (free(c.x, c.y)) return c;
    for (int dy = 0; dy <= r.y2 - r.y1; ++dy)
        for (int sy : {1, -1})
            for (int dx = 0; dx <= r.x2 - r.x1; ++dx)
                for (int sx : {1, -1})
                    if (free(c.x + sx * dx, c.y + sy * dy)) return Point{c.x + sx * dx, c.y + sy * dy};
    return std::nullopt;
}

// Reading order: rows from the top, each row from the left; an area whose
// middle lies within the height of the first area of a row is on that row.
void readingOrder(std::vector<VisibleArea>& areas) {
    std::stable_sort(areas.begin(), areas.end(), [](const VisibleArea& a, const VisibleArea& b) {
        return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1;
    });
    for (std::size_t first = 0; first < areas.size();) {
        std::size_t end = first + 1;
        while (end < areas.size() && (areas[end].y1 + areas[end].y2) / 2 <= areas[first].y2) ++end;
        std::stable_sort(areas.begin() + static_cast<std::ptrdiff_t>(first),
                         areas.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const VisibleArea& a, const VisibleArea& b) { return a.x1 < b.x1; });
        first = end;
    }
}

void liftRing() {
    for (auto c = under.rbegin(); c != under.rend(); ++c) putpixel(c->x, c->y, c->colour);
    under.clear();
    ringBounds = Rect{0, 0, -1, -1};
}

// Lines at 1 to 4 pixels outside the area: black, white, white, black.
void drawRing(const Rect& r) {
    liftRing();
    constexpr int colours[focusRingWidth] = {Black, White, White, Black};
    const int w = getmaxx(), h = getmaxy();
    for (int d = 1; d <= focusRingWidth; ++d) {
        const Rect f{r.x1 - d, r.y1 - d, r.x2 + d, r.y2 + d};
        const auto set = [&](int x, int y) {
            if (x < 0 || y < 0 || x > w || y > h) return;
            under.push_back({x, y, getpixel(x, y)});
            putpixel(x, y, colours[d - 1]);
        };
        for (int x = f.x1; x <= f.x2; ++x) {
            set(x, f.y1);
            set(x, f.y2);
        }
        for (int y = f.y1 + 1; y < f.y2; ++y) {
            set(f.x1, y);
            set(f.x2, y);
        }
    }
    ringBounds = Rect{r.x1 - focusRingWidth, r.y1 - focusRingWidth, r.x2 + focusRingWidth, r.y2 + focusRingWidth};
}

int indexOf(const std::vector<FocusItem>& order, const std::optional<Place>& place) {
    if (!place) return -1;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].area == place->area && order[i].rect == place->rect) return static_cast<int>(i);
    return -1;
}

Place placeOf(const FocusItem& item) { return Place{item.area, item.rect}; }

void showRing(const std::vector<FocusItem>& order) {
    const int i = indexOf(order, focused);
    if (keyboardInUse && i >= 0) drawRing(order[static_cast<std::size_t>(i)].rect);
}

void remember(const FocusItem& item) {
    history.push_back(placeOf(item));
    if (history.size() > historyLength) history.erase(history.begin());
}

// What Escape clicks: the area set for it, else the " Back " of the pop-up
// that holds the pointer, the last drawn; none when no pop-up is open.
int escapeTarget(const std::vector<FocusItem>& order) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (escapeArea && order[i].area == escapeArea) return static_cast<int>(i);
    const Rect reach = mouseRange();
    if (reach.x1 <= 0 && reach.y1 <= 0 && reach.x2 >= getmaxx() && reach.y2 >= getmaxy()) return -1;
    int found = -1;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].caption == " Back ") found = static_cast<int>(i);
    return found;
}

}  // namespace

std::vector<FocusItem> focusOrder() {
    const FocusRingLifted lifted;
    const Rect reach = mouseRange().intersection(Rect{0, 0, getmaxx(), getmaxy()});
    const std::vector<VisibleArea> shown = visibleAreas();
    std::vector<VisibleArea> content, bar;
    for (const VisibleArea& a : shown) {
        // Two records drawn on one rectangle are one area on the screen: the later.
        const bool hiddenBehind = std::any_of(shown.begin(), shown.end(), [&](const VisibleArea& o) {
            return o.rect() == a.rect() && o.sequence > a.sequence;
        });
        if (hiddenBehind) continue;
        (isNavigationButton(a.area) ? bar : content).push_back(a);
    }
    readingOrder(content);
    std::sort(bar.begin(), bar.end(), [](const VisibleArea& a, const VisibleArea& b) { return a.x1 < b.x1; });
    content.insert(content.end(), bar.begin(), bar.end());
    std::vector<FocusItem> order;
    for (const VisibleArea& a : content)
        if (const auto p = clickPoint(a, shown, reach)) order.push_back({a.area, a.caption, a.state, a.rect(), *p});
    return order;
}

int focusIndex() { return indexOf(focusOrder(), focused); }

Rect focusRingBounds() { return ringBounds; }

namespace {
// The ring lifted by the outermost FocusRingLifted, to be drawn again.
int liftDepth = 0;
std::optional<Rect> liftedRing;
}  // namespace

FocusRingLifted::FocusRingLifted() {
    if (liftDepth++ == 0 && !under.empty()) {
        liftedRing = Rect{ringBounds.x1 + focusRingWidth, ringBounds.y1 + focusRingWidth,
                          ringBounds.x2 - focusRingWidth, ringBounds.y2 - focusRingWidth};
        liftRing();
    }
}

FocusRingLifted::~FocusRingLifted() {
    if (--liftDepth == 0 && liftedRing) {
        drawRing(*liftedRing);
        liftedRing.reset();
    }
}

EscapeArea::EscapeArea(const ClickArea& area) : previous_(escapeArea) { escapeArea = &area; }
EscapeArea::~EscapeArea() { escapeArea = previous_; }

void focusFollowsPointer(int x, int y) { pointerPut = Point{x, y}; }

void resetFocus() {
    // The pixels under a ring of a screen before are not this screen's.
    under.clear();
    ringBounds = Rect{0, 0, -1, -1};
    focused.reset();
    history.clear();
    keyboardInUse = false;
    pointerPut.reset();
    escapeArea = nullptr;
}

namespace {
// Where the focus is on a screen that may not show the area it was on: the
// area under the pointer the course has put, else the same area, else the
// last one clicked that the screen shows, else the first.
void settle(const std::vector<FocusItem>& order) {
    if (pointerPut) {
        for (const FocusItem& item : order)
            if (strictlyInside(pointerPut->x, pointerPut->y, item.rect)) focused = placeOf(item);
        pointerPut.reset();
    }
    if (indexOf(order, focused) >= 0) return;
    focused.reset();
    for (auto h = history.rbegin(); h != history.rend() && !focused; ++h)
        if (indexOf(order, *h) >= 0) focused = *h;
    if (!focused && !order.empty()) focused = placeOf(order.front());
}
}  // namespace

void focusWaitBegins() {
    // A student who has used only the mouse costs the wait nothing, unless
    // a host retells the screen: the focus settles when a key comes.
    if (!keyboardInUse && !focusShown) return;
    const std::vector<FocusItem> order = focusOrder();
    settle(order);
    showRing(order);
    if (focusShown) focusShown(false);
}

bool focusKeys(int& x, int& y) {
    KeyInput key;
    bool moved = false;
    while (keyRead(key)) {
        liftRing();
        const std::vector<FocusItem> order = focusOrder();
        const int n = static_cast<int>(order.size());
        int i = indexOf(order, focused);
        int click = -1;
        switch (key.key) {
        case Key::Next:
        case Key::Previous:
            if (n == 0) break;
            if (!keyboardInUse) {
                settle(order);
                i = indexOf(order, focused);
            }
            // The first key shows where the focus is before it moves it.
            if (keyboardInUse || i < 0) i = i < 0 ? (key.key == Key::Next ? 0 : n - 1)
                                                  : (i + (key.key == Key::Next ? 1 : n - 1)) % n;
            keyboardInUse = true;
            focused = placeOf(order[static_cast<std::size_t>(i)]);
            moved = true;
            break;
        case Key::FocusAt:
            if (key.index < 0 || key.index >= n) break;
            keyboardInUse = true;
            focused = placeOf(order[static_cast<std::size_t>(key.index)]);
            moved = true;
            break;
        case Key::Activate:
            if (keyboardInUse) click = i;
            break;
        case Key::ActivateAt:
            if (key.index < 0 || key.index >= n) break;
            keyboardInUse = true;
            click = key.index;
            break;
        case Key::Escape: click = escapeTarget(order); break;
        case Key::Other: break;
        }
        if (click >= 0) {
            const FocusItem& item = order[static_cast<std::size_t>(click)];
            if (key.key != Key::Escape) focused = placeOf(item);
            remember(item);
            x = item.point.x;
            y = item.point.y;
            return true;
        }
        showRing(order);
    }
    if (moved && focusShown) focusShown(false);
    return false;
}

void focusWaitEnds(bool byPointer, int x, int y) {
    liftRing();
    if (!byPointer) return;
    // The mouse has taken over: the ring goes, and the focus goes on from
    // the area clicked.
    const bool wasInUse = keyboardInUse;
    keyboardInUse = false;
    // Only the mouse so far, and no host: nothing to follow.
    if (!wasInUse && !focusShown) return;
    for (const FocusItem& item : focusOrder())
        if (strictlyInside(x, y, item.rect)) {
            focused = placeOf(item);
            remember(item);
        }
}
