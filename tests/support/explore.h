// A student who knows nothing of a screen but its conventions: every Pink
// area is opened, a pop-up is left by its " Back " once its own Pink areas
// are seen, a screen an area opened is left by BACK, NEXT leads on, and
// PREVIOUS MENU leaves. The walk and the tour use it for the lessons and
// screens they have no script of their own for, so a new one is walked and
// shot without a line of either changing.
#pragma once

#include <functional>
#include <string>

#include "support/scenario.h"

struct Explorer {
    // Clicks an area as the caller clicks (the walk checks its reach and
    // logs it, the tour shoots after it).
    std::function<void(const VisibleArea&)> click;
    // A click the explorer gives, with what it was for (for the tour's names).
    std::function<void(const std::string& caption)> clicked;
    int maxClicks = 400;
};

// From a screen just opened from the screen titled home, until home is shown
// again. Throws WalkError when the screen offers no way on or the clicks run
// out.
void explore(Course& c, const Explorer& how, const std::string& home);

// The visible navigation button with this caption, if there is one.
std::optional<VisibleArea> navigationButton(const Course& c, const ClickArea& button);
