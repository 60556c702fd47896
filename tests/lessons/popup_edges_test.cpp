#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lessons/cavok.h"
#include "lessons/minimum_sector_altitude.h"
#include "lessons/popup_edges.h"
#include "lessons/rvr.h"
#include "lessons/screen_sizes.h"
#include "lessons/visibility.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "ui/display.h"

using namespace platform;

namespace {

// A pop-up over a screen of text, and the colours its text and captions are
// drawn in there (not those of its drawings). The screen is run on its own,
// or (none given) reached from the main menu, which reveals the lesson's
// formula first.
struct PopupCase {
    const char* name;
    void (*screen)();
    std::vector<const char*> toScreen;  // captions clicked to reach the screen
    const char* opens;                   // the caption that opens the pop-up
    int nth;                             // among the areas sharing it
    std::set<int> ink;
};

const std::set<int> onBlack = {White, Yellow, LightGreen, LightMagenta};
const std::set<int> onTheLandscape = {Yellow, LightCyan, LightMagenta};
// The lines from the formula to the labels are yellow, as the group box is.
const std::set<int> aroundTheFormula = {White, LightGreen, LightMagenta};
const std::vector<const char*> toVisibilityGroup = {"DETAILED STUDY", "visibility", "NEXT"};

const PopupCase popupCases[] = {
    {"CavokRemark", nullptr, {"DETAILED STUDY", "cavok"}, "Remark", 1, onBlack},
    {"RvrConstant", rvrTypesScreen, {}, "constant RVR", 1, onBlack},
    {"RvrVariable", rvrTypesScreen, {}, "variable RVR", 1, onBlack},
    {"MsaSector", minimumSectorAltitudeScreen, {}, "sector", 1, onTheLandscape},
    {"MsaExample", minimumSectorAltitudeScreen, {}, "Example", 1, onTheLandscape},
    {"MinimumVisibility", nullptr, toVisibilityGroup, "minimum visibility", 1, aroundTheFormula},
    {"MinimumDirection", nullptr, toVisibilityGroup, "direction", 1, aroundTheFormula},
    {"MaximumVisibility", nullptr, toVisibilityGroup, "maximum visibility", 1, aroundTheFormula},
    {"MaximumDirection", nullptr, toVisibilityGroup, "direction", 2, aroundTheFormula},
    {"Compass", nullptr, {"DETAILED STUDY", "visibility", "NEXT", "direction"}, "eight points of the compass", 1,
     aroundTheFormula},
};

struct Param {
    PopupCase popup;
    ScreenSize size;
};
void PrintTo(const Param& p, std::ostream* os) { *os << p.popup.name << " " << p.size.width << "x" << p.size.height; }

std::vector<Param> everyPopupAtEverySize() {
    std::vector<Param> params;
    for (const ScreenSize size : {ScreenSize{640, 480}, ScreenSize{800, 600}, ScreenSize{640, 400},
                                  ScreenSize{640, 350}, ScreenSize{720, 348}})
        for (const PopupCase& p : popupCases) params.push_back({p, size});
    return params;
}

// Where two screens differ.
Rect changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width) {
    Rect r{1 << 30, 1 << 30, -1, -1};
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        r = {std::min(r.x1, x), std::min(r.y1, y), std::max(r.x2, x), std::max(r.y2, y)};
    }
    return r;
}

// A pop-up either covers a line of the screen beneath whole or keeps clear
// of it: a line its frame (the outer edge of what it changed) runs through,
// or touches, leaves ink in the row or column just outside the frame.
class PopupEdges : public ::testing::TestWithParam<Param> {};

TEST_P(PopupEdges, KeepOffTheLinesBeneath) {
    const PopupCase& k = GetParam().popup;
    const ScreenSize size = GetParam().size;
    // A message box shows only during its pause.
    std::vector<std::uint8_t> shown;
    CourseOptions o = k.screen ? Course::screen(k.screen, size.width, size.height) : onScreenOf(size);
    o.onSleep = [&](int ms) {
        if (ms >= 1000 && shown.empty()) shown = screen.pixels;
    };
    Course c(o);
    if (!k.screen) c.toMainMenu();
    for (const char* caption : k.toScreen) c.clickCaption(caption);
    const std::vector<std::uint8_t> before = screen.pixels;
    shown.clear();
    c.clickCaption(k.opens, k.nth);
    if (shown.empty()) shown = screen.pixels;
    const Rect p = changed(before, shown, metrics.width);
    ASSERT_GT(p.width(), 20);

    std::ostringstream found;
    // What changed reaches to the frame's outer edge, one beyond the panel.
    anyBesideFrame({p.x1 + 1, p.y1 + 1, p.x2 - 1, p.y2 - 1}, [&](int x, int y) {
        if (k.ink.count(before[static_cast<std::size_t>(y * metrics.width + x)])) found << " (" << x << "," << y << ")";
        return false;
    });
    EXPECT_EQ(found.str(), "") << "pop-up " << p.x1 << "," << p.y1 << " to " << p.x2 << "," << p.y2;
}

INSTANTIATE_TEST_SUITE_P(Lessons, PopupEdges, ::testing::ValuesIn(everyPopupAtEverySize()), [](const auto& info) {
    return std::string(info.param.popup.name) + "_" + std::to_string(info.param.size.width) + "x" +
           std::to_string(info.param.size.height);
});

}  // namespace
