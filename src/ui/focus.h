// The keyboard's way through a screen: a focus over the click areas the
// screen shows, in reading order with the navigation bar last, taken from
// the record of visible areas and kept, as the pointer is, inside an open
// pop-up. While the course waits for a click a ring shows the focused area;
// Enter or Space clicks it, Escape clicks the open pop-up's way out. Until
// a key moves the focus nothing of this shows, and a click of the mouse
// puts the ring away again.
#pragma once

#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/click_area.h"

struct FocusItem {
    const ClickArea* area;
    std::string caption;
    AreaState state;
    platform::Rect rect;
    platform::Point point;  // where a key clicks it: inside it, in no other area, within the pointer's reach
};

// The areas the keyboard reaches now, in focus order.
std::vector<FocusItem> focusOrder();
// The focused area's place in focusOrder(), or -1 when none has the focus.
int focusIndex();
// The ring's outer bounds while it is on the screen; empty otherwise.
platform::Rect focusRingBounds();
// How far the ring lies outside the area, in pixels, and its colours from
// the inside out: a dark line on either side of a light one stands out on
// every colour of the palette.
constexpr int focusRingWidth = 4;

// While one lives, the ring is off the screen and the pixels under it are
// back, so that what the course drew can be read (tests, the record of
// visible areas).
struct FocusRingLifted {
    FocusRingLifted();
    ~FocusRingLifted();
    FocusRingLifted(const FocusRingLifted&) = delete;
    FocusRingLifted& operator=(const FocusRingLifted&) = delete;
};

// While one lives, Escape clicks this area when the screen shows it (the
// quit dialog's " no "); otherwise Escape clicks an open pop-up's " Back ".
struct EscapeArea {
    explicit EscapeArea(const ClickArea& area);
    ~EscapeArea();
    EscapeArea(const EscapeArea&) = delete;
    EscapeArea& operator=(const EscapeArea&) = delete;

private:
    const ClickArea* previous_;
};

// A new screen: nothing has the focus, no key has been pressed (start-up).
void resetFocus();

// The wait for a click, as waitClick runs it: the ring goes up when the
// wait begins (if the keyboard is in use), keys move it or click, and it
// comes down before the course draws again.
void focusWaitBegins();
// Takes the keys pressed; true when one clicks an area, with (x, y) where.
bool focusKeys(int& x, int& y);
// The wait ends; byPointer when a button of the mouse ended it at (x, y).
void focusWaitEnds(bool byPointer, int x, int y);
// The course has put the pointer at (x, y) (HELP pointing at the answer):
// the focus goes to the area there at the next wait.
void focusFollowsPointer(int x, int y);

// Told at every wait for a click, when the focus moves, and at every wait
// for a click or a key (reading true): for a host that retells the screen.
extern void (*focusShown)(bool reading);
