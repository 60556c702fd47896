/*
 * Walks a course from one screen back to the home title, choosing one click per turn of a loop.
 * Each turn reads the title, pointer range and visible areas afresh, as the last click may have
 * changed them. Unopened Pink areas come first, then the ways out, and a set of areas already
 * clicked keeps the walk from circling through them. Dead ends throw WalkError with the captions
 * on view.
 */
#include "support/explore.h"

#include <set>
#include <sstream>

#include "support/walk.h"
#include "ui/frame.h"

namespace {

bool isNavigation(const VisibleArea& a) {
    // Compared by address, so a lesson's own area with the same caption is not taken for
    // navigation.
    for (const ClickArea* b : {&helpButton, &quitButton, &previousButton, &backButton, &nextButton, &metarTodayButton})
        if (a.area == b) return true;
    return false;
}

bool within(const VisibleArea& a, const platform::Rect& r) {
    return a.x1 >= r.x1 && a.y1 >= r.y1 && a.x2 <= r.x2 && a.y2 <= r.y2;
}

// The pointer's range is the whole screen except while a pop-up holds it.
bool popupOpen(const Course& c) {
    const platform::Rect r = rectOf(c.range());
    return r.x1 > 0 || r.y1 > 0 || r.x2 < platform::screen.width - 1 || r.y2 < platform::screen.height - 1;
}

[[noreturn]] void stuck(const Course& c, const std::string& what) {
    std::ostringstream s;
    s << "explore: " << what << " on \"" << c.title() << "\" (areas:";
    for (const VisibleArea& a : c.areas()) s << " \"" << a.caption << "\"";
    s << ")";
    throw WalkError(s.str());
}

// The pop-up's own " Back ", the last drawn inside the range.
std::optional<VisibleArea> popupBack(const Course& c) {
    const platform::Rect range = rectOf(c.range());
    std::optional<VisibleArea> found;
    for (const VisibleArea& a : c.areas())
        if (trimmed(a.caption) == "Back" && within(a, range) && (!found || a.sequence > found->sequence)) found = a;
    return found;
}

}  // namespace

std::optional<VisibleArea> navigationButton(const Course& c, const ClickArea& button) {
    for (const VisibleArea& a : c.areas())
        if (a.area == &button) return a;
    return std::nullopt;
}

void explore(Course& c, const Explorer& how, const std::string& home) {
    std::set<std::string> opened;  // title, caption and place of each area clicked
    int depth = 0;                 // screens opened by an area, each left by BACK
    int clicks = 0;
    const auto give = [&](const VisibleArea& a) {
        // Counted before clicking: with a limit of 400, the 401st call throws and clicks nothing.
        if (++clicks > how.maxClicks) stuck(c, "no end after " + std::to_string(how.maxClicks) + " clicks");
        how.click(a);
        if (how.clicked) how.clicked(a.caption);
    };
    while (!c.finished() && c.title() != home) {
        const bool popup = popupOpen(c);
        const platform::Rect range = rectOf(c.range());
        std::optional<VisibleArea> pink;
        for (const VisibleArea& a : c.areas()) {
            // Areas outside a pop-up's range are skipped before they are recorded, so they are
            // still opened once it closes.
            if (a.state != Pink || isNavigation(a) || !within(a, range)) continue;
            std::ostringstream key;
            key << c.title() << '\n' << a.caption << '\n' << a.x1 << ',' << a.y1;
            // Recorded before the click, so an area whose click changes nothing is not tried
            // again.
            if (opened.insert(key.str()).second) {
                pink = a;
                break;
            }
        }
        if (pink) {
            const std::string before = c.title();
            give(*pink);
            // Only a new title counts as a level to leave; a pop-up closes by its own Back.
            if (!c.finished() && !popupOpen(c) && c.title() != before && c.title() != home) ++depth;
            continue;
        }
        if (popup) {
            const std::optional<VisibleArea> back = popupBack(c);
            if (!back) stuck(c, "a pop-up without Back");
            give(*back);
            continue;
        }
        const std::optional<VisibleArea> back = navigationButton(c, backButton);
        if (depth > 0 && back) {
            give(*back);
            --depth;
            continue;
        }
        if (const auto next = navigationButton(c, nextButton)) {
            give(*next);
            continue;
        }
        if (const auto previous = navigationButton(c, previousButton)) {
            give(*previous);
            continue;
        }
        // Reached only at depth 0, so there is no level to take off.
        if (back) {
            give(*back);
            continue;
        }
        stuck(c, "no way on");
    }
    // A finished course fails even if its title is home.
    if (c.finished()) stuck(c, "the course ended");
}
