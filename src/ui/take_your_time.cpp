#include "ui/take_your_time.h"

#include "platform/device.h"
#include "ui/display.h"
#include "ui/focus.h"
#include "ui/pointer.h"

using namespace platform;

bool takeYourTime = false;

void readingPause(int milliseconds) {
    if (takeYourTime)
        readingWait();
    else
        pause(milliseconds);
}

void readingWait() {
    if (!takeYourTime) return;
    showPointer();
    if (focusShown) focusShown(true);
    // A fresh press: a button still down from the click before must be let
    // go first, or the box would be gone before it was seen.
    int buttons = 0, x = 0, y = 0;
    readPointer(buttons, x, y);
    bool released = buttons == 0;
    for (;;) {
        mouseWaitEvent(buttons, x, y);
        bool anyKey = false;
        for (KeyInput key; keyRead(key);)
            if (key.key != Key::FocusAt) anyKey = true;  // a page's focus moving is no key of the student's
        if (anyKey) break;
        if (buttons == 0) released = true;
        if (released && (buttons == 1 || buttons == 2)) break;
    }
    lastButtons = buttons;
    hidePointer();
}
