#include "exercises/exercises_menu.h"

#include <algorithm>

#include "exercises/answers.h"
#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

std::span<const Exercise* const> menu;

// Each entry takes six rows of the zone, its caption centred on the fifth.
constexpr int rowsPerEntry = 6;
constexpr int captionRow = -2;
// The captions' style; with more entries than the menu first had, a smaller
// one where the boxes would run into each other.
struct CaptionStyle {
    int font, size;
};
constexpr CaptionStyle captionStyles[] = {{TriplexFont, 3}, {TriplexFont, 2}, {TriplexFont, 1}, {DefaultFont, 1}};
constexpr int firstEntries = 4;

AreaState entryState(const Exercise& e) {
    return std::all_of(e.solved.begin(), e.solved.end(), [](bool solved) { return solved; }) ? Grey : Pink;
}

// Each box reaches its caption's height above and below its row.
int tallestCaption() {
    int h = 0;
    for (const Exercise* e : menu) h = std::max(h, textheight(e->caption));
    return h;
}

void setCaptionStyle(int n) {
    const int apart = stackedY(2, n, rowsPerEntry, 0) - stackedY(1, n, rowsPerEntry, 0);
    for (const CaptionStyle& style : captionStyles) {
        settextstyle(style.font, HorizDir, style.size);
        if (n <= firstEntries || 2 * tallestCaption() < apart) return;
    }
}

void drawMenu() {
    drawTitleBar("METAR : Exercises");
    drawNavigationBar({.quit = Grey, .previous = Grey});
    showStatus("Click the exercise you wish to do.");
    const int n = static_cast<int>(menu.size());
    setCaptionStyle(n);
    const int left = screenX(3, 10), right = screenX(7, 10);
    for (int i = 1; i <= n; ++i) {
        const Exercise& e = *menu[i - 1];
        ClickArea& a = *e.entry;
        a.state = entryState(e);
        const int h = textheight(a.caption);
        const int y = stackedY(i, n, rowsPerEntry, captionRow);
        a.x1 = left;
        a.x2 = right;
        a.y1 = y - h;
        a.y2 = y + h;
        // A caption too wide for the common band gets a box of its own width.
        if (textwidth(a.caption) < right - left)
            drawByState(a);
        else
            placeCentred(a, metrics.width / 2, y);
    }
    textDefaults();
}

bool anyEntryPink() {
    return std::any_of(menu.begin(), menu.end(), [](const Exercise* e) { return e->entry->state == Pink; });
}

// The exercise whose entry the last click hit, nullptr for none. Where
// entries overlap on a small screen, those tested first win, then the
// earlier in the menu.
const Exercise* hitEntry() {
    for (bool first : {true, false})
        for (const Exercise* e : menu)
            if (e->testedFirst == first && clicked(*e->entry)) return e;
    return nullptr;
}

}  // namespace

void initExercises(std::span<const Exercise* const> exercises) {
    menu = exercises;
    initAnswers();
    for (const Exercise* e : menu) {
        e->entry->caption = e->caption;
        e->entry->state = Hidden;
        keepForTheRun(*e->entry);
        e->init();
    }
}

bool runExercisesMenu() {
    for (;;) {
        drawMenu();
        const Exercise* exercise = nullptr;
        while (!exercise) {
            nextClick();
            if (clicked(previousButton)) return !anyEntryPink();
            exercise = hitEntry();
        }
        exercise->run();
    }
}
