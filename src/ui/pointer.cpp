#include "ui/pointer.h"

#include "platform/device.h"
#include "ui/focus.h"
#include "ui/host_hooks.h"

using namespace platform;

int clickX = 0;
int clickY = 0;
int lastButtons = 0;
HostHooks hostHooks;

// A mouse just reset has given no click yet: the first wait has no guard.
bool resetMouse() {
    clickX = clickY = lastButtons = 0;
    return mouseReset();
}
void showPointer() { mouseShow(); }
void hidePointer() { mouseHide(); }
void readPointer(int& buttons, int& x, int& y) { mouseRead(buttons, x, y); }
void setPointerPosition(int x, int y) {
    mouseSetPosition(x, y);
    focusFollowsPointer(x, y);
}

void confinePointer(int x1, int y1, int x2, int y2) {
    mouseSetRangeX(x1, x2);
    mouseSetRangeY(y1, y2);
}

void waitClick(int& x, int& y) {
    if (hostHooks.waiting) hostHooks.waiting();
    showPointer();
    if (lastButtons != 0) {
        // The guard is a plain wait: the calibration does not scale it.
        delay(500);
        lastButtons = 0;
    }
    // Presses and releases made while the course was busy are not replayed:
    // only the state they leave counts, then each new event is looked at.
    readPointer(lastButtons, x, y);
    focusWaitBegins();
    bool byKey = false;
    while (lastButtons != 1 && lastButtons != 2 && !byKey) {
        mouseWaitEvent(lastButtons, x, y);
        // A key that clicks counts as the left button, guard and all.
        if (focusKeys(x, y)) {
            byKey = true;
            lastButtons = 1;
        }
    }
    focusWaitEnds(!byKey, x, y);
    hidePointer();
}

bool clicked(const ClickArea& area) { return hitTest(clickX, clickY, area); }

void pointAt(const ClickArea& area) {
    const platform::Point middle = area.rect().centre();
    setPointerPosition(middle.x, middle.y);
}
