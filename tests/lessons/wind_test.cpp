#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "lessons/popup_edges.h"
#include "lessons/screen_sizes.h"
#include "lessons/wind.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

void openLesson(Course& c) {
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    c.clickCaption("wind");
}

// Pixels that differ from an earlier screen, outside one area's box.
int changedOutside(const std::vector<std::uint8_t>& before, const ClickArea& a) {
    int changed = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            bool inside = x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
            std::size_t i = static_cast<std::size_t>(y) * screen.width + x;
            changed += !inside && before[i] != screen.pixels[i];
        }
    return changed;
}

TEST(Wind, FormulaCentredLabelledAndPutBackByTheMenu) {
    Course c;
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    const FormulaArea table = symbolicForm[WindFormula];
    c.clickCaption("wind");
    EXPECT_EQ(c.title(), "Detailed study: Wind");
    EXPECT_EQ(c.status(), "Click a PINK AREA.");
    EXPECT_EQ(previousButton.state, Grey);
    // Moved to the middle of the 640 x 480 screen, its size kept.
    const FormulaArea& f = symbolicForm[WindFormula];
    EXPECT_EQ(rectOf(table), (Rect{188, 76, 401, 105}));
    EXPECT_EQ(rectOf(f), (Rect{213, 225, 426, 254}));
    EXPECT_EQ(movingPanel.x1, f.x1);
    EXPECT_EQ(movingPanel.y2, f.y2);
    EXPECT_EQ(c.pixel(f.x1, f.y1), Yellow);
    for (const char* caption : {"Direction", "Maximum speed", "Wind speed unit indicator", "Extreme directions"})
        EXPECT_EQ(c.area(caption)->state, Pink) << caption;
    // The five connector lines end where the labels are.
    const int lineEnds[5][2] = {{128, 134}, {256, 83}, {384, 134}, {192, 287}, {448, 338}};
    for (const auto& e : lineEnds) EXPECT_EQ(c.pixel(e[0], e[1]), Yellow) << e[0] << "," << e[1];
    EXPECT_EQ(windDirectionArea.x1, 84);  // centred on its line's end at x = 128
    EXPECT_EQ(windExtremeDirectionsArea.y1, 346);  // its caption two line heights below its line's end

    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    EXPECT_EQ(symbolicForm[WindFormula].x1, table.x1);
    EXPECT_EQ(symbolicForm[WindFormula].y1, table.y1);
    EXPECT_EQ(symbolicForm[WindFormula].y2, table.y2);
}

// The first-level pop-ups: where they are on the 640 x 480 screen, what
// holds the pointer, and the screen they leave behind. The second-level ones
// lie over the first one's lines and its " Back " whole, their sides in the
// blank columns beside the lines.
struct PopupCase {
    const char* caption;
    ClickArea* area;
    ClickArea* inner;  // the word that opens a second-level pop-up, if any
    Rect popup;
    Rect nested;  // the second-level pop-up's
};

void PrintTo(const PopupCase& k, std::ostream* os) { *os << k.caption; }

class WindPopup : public ::testing::TestWithParam<PopupCase> {};

TEST_P(WindPopup, HoldsThePointerAndRestoresTheSlidFormula) {
    const PopupCase& k = GetParam();
    Course c;
    openLesson(c);
    const Rect& r = k.popup;
    ASSERT_TRUE(r.intersects(rectOf(movingPanel)) || (k.inner && k.nested.intersects(rectOf(movingPanel))));
    std::vector<std::uint8_t> before = screen.pixels;
    c.clickCaption(k.caption);
    EXPECT_EQ(rectOf(c.range()), r);
    EXPECT_EQ(c.pixel(r.x1 + 3, r.y1 + 3), Blue);
    // The first " Back " is Grey while the inner word is still to be seen.
    EXPECT_EQ(popupPanel.backArea.state, k.inner ? Grey : Pink);
    c.click(previousButton);  // out of reach: lands in the pop-up
    EXPECT_TRUE(panelOpen(popupPanel));
    EXPECT_EQ(k.area->state, Pink);

    if (k.inner) {
        std::vector<std::uint8_t> underNested = screen.pixels;
        c.clickCaption(k.inner->caption);
        ASSERT_TRUE(panelOpen(nestedPopupPanel));
        EXPECT_EQ(rectOf(c.range()), k.nested);
        EXPECT_EQ(c.pixel(nestedPopupPanel.x1 + 3, nestedPopupPanel.y1 + 3), LightBlue);
        c.click(popupPanel.backArea);  // under the nested pop-up, or out of its reach
        EXPECT_TRUE(panelOpen(nestedPopupPanel));
        c.click(nestedPopupPanel.backArea);
        EXPECT_FALSE(panelOpen(nestedPopupPanel));
        EXPECT_EQ(rectOf(c.range()), r);  // held in the first pop-up again
        EXPECT_EQ(k.inner->state, Grey);
        EXPECT_EQ(popupPanel.backArea.state, Pink);
        EXPECT_EQ(c.pixel(popupPanel.backArea.x1 + 1, popupPanel.backArea.y1 + 1), LightMagenta);
        // Only the inner word and the first " Back " changed under it.
        int changed = 0;
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x) {
                const ClickArea* boxes[] = {k.inner, &popupPanel.backArea};
                bool inBox = false;
                for (const ClickArea* b : boxes) inBox |= x >= b->x1 && x <= b->x2 && y >= b->y1 && y <= b->y2;
                std::size_t i = static_cast<std::size_t>(y) * screen.width + x;
                changed += !inBox && underNested[i] != screen.pixels[i];
            }
        EXPECT_EQ(changed, 0);
    }
    c.clickCaption("Back");
    EXPECT_FALSE(panelOpen(popupPanel));
    EXPECT_EQ(rectOf(c.range()), (Rect{0, 0, 640, 480}));  // one past the screen's edges
    EXPECT_EQ(k.area->state, Grey);
    EXPECT_EQ(changedOutside(before, *k.area), 0);
}

INSTANTIATE_TEST_SUITE_P(Popups, WindPopup,
                         ::testing::Values(PopupCase{"Maximum speed", &windGustSpeedArea, &windGustsArea,
                                                     {35, 130, 604, 217}, {45, 169, 582, 273}},
                                           PopupCase{"Wind speed unit indicator", &windUnitArea, &windKnotArea,
                                                     {35, 130, 604, 258}, {56, 169, 579, 250}},
                                           PopupCase{"Extreme directions", &windExtremeDirectionsArea, nullptr,
                                                     {85, 130, 554, 322}, {}}),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : std::string(info.param.caption))
                                 if (ch != ' ') name += ch;
                             return name;
                         });

// Neither the framed formula nor a line of the pop-up under a second one is
// cut by a pop-up's edge or touches it, at every size.
class WindSizes : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(WindSizes, PopupsCutNothingUnderThem) {
    Course c(onScreenOf(GetParam()));
    openLesson(c);
    const struct {
        const char* caption;
        const char* inner;
    } popups[] = {{"Maximum speed", "gusts."}, {"Wind speed unit indicator", "knot"}, {"Extreme directions", nullptr}};
    for (const auto& p : popups) {
        c.clickCaption(p.caption);
        EXPECT_EQ(inkBesideFrame(c, rectOf(c.range()), {White, LightGreen}), 0) << p.caption;
        if (p.inner) {
            c.clickCaption(p.inner);
            EXPECT_EQ(inkBesideFrame(c, rectOf(c.range()), {White, LightGreen}), 0) << p.inner;
            c.click(nestedPopupPanel.backArea);
        }
        c.click(popupPanel.backArea);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindSizes, everyScreenSize(), sizeName);

TEST(Wind, InnerPopupsAreNotNeededForPreviousMenu) {
    Course c;
    openLesson(c);
    c.clickCaption("Maximum speed");
    c.clickCaption("Back");  // Grey, but it closes the pop-up
    c.clickCaption("Wind speed unit indicator");
    c.clickCaption("Back");
    c.clickCaption("Extreme directions");
    c.clickCaption("Back");
    EXPECT_EQ(windGustsArea.state, Pink);
    EXPECT_EQ(windKnotArea.state, Pink);
    EXPECT_EQ(previousButton.state, Grey);  // the directions are still to be seen
    c.clickCaption("Direction");
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), "Detailed study: Wind");
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
    // Later visits show PREVIOUS MENU Pink at once.
    c.clickCaption("PREVIOUS MENU");
    c.clickCaption("wind");
    EXPECT_EQ(previousButton.state, Pink);
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
    EXPECT_EQ(c.area("Maximum speed")->state, Grey);
}

TEST(Wind, DirectionsScreenDrawsThe36BearingsOneByOne) {
    std::vector<int> labelsAtPause;
    const auto labelCount = [] {
        int n = 0;
        for (const auto& t : drawnTexts()) n += t.text.size() == 3 && t.font == SmallFont;
        return n;
    };
    CourseOptions o;
    o.onSleep = [&](int ms) {
        if (ms == 300 && currentTitle() == "The 36 wind directions") labelsAtPause.push_back(labelCount());
    };
    Course c(o);
    openLesson(c);
    c.clickCaption("Direction");
    EXPECT_EQ(c.title(), "The 36 wind directions");
    EXPECT_EQ(c.status(), "Click BACK.");
    ASSERT_EQ(labelsAtPause.size(), 36u);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(labelsAtPause[i], i + 1);

    // The rose on the 640 x 480 screen: its ring of labels is wider than it
    // is tall, so that the labels near N and S stand apart.
    constexpr int cx = 320, cy = 244, radius = 102, across = 121;
    std::vector<DrawnText> labels;
    for (const auto& t : c.texts())
        if (t.font == SmallFont) labels.push_back(t);
    ASSERT_EQ(labels.size(), 36u);
    for (int i = 0; i < 36; ++i) {
        char expected[4];
        std::snprintf(expected, sizeof expected, "%03d", 10 * (i + 1));
        EXPECT_EQ(labels[i].text, expected);
        EXPECT_EQ(labels[i].colour, Yellow);
        double phi = (90 - 10 * (i + 1)) * std::acos(-1.0) / 180;
        EXPECT_EQ(labels[i].x, cx + nearest(std::cos(phi) * across)) << expected;
        EXPECT_EQ(labels[i].y, cy - nearest(std::sin(phi) * radius)) << expected;
    }
    EXPECT_EQ(labels[0].text, "010");
    EXPECT_EQ(labels[8].text, "090");
    EXPECT_EQ(labels[9].text, "100");
    // "360" straight up, "090" straight right, "180" straight down.
    EXPECT_EQ(labels[35].x, cx);
    EXPECT_EQ(labels[35].y, cy - radius);
    EXPECT_EQ(labels[8].x, cx + across);
    EXPECT_EQ(labels[8].y, cy);
    EXPECT_EQ(labels[17].x, cx);
    EXPECT_EQ(labels[17].y, cy + radius);
    // W and E stand an indent outside the ring, N and S a margin.
    std::vector<std::string> points;
    for (const auto& t : c.texts()) {
        if (t.font != TriplexFont || t.text.size() != 1) continue;
        points.push_back(t.text + " " + std::to_string(t.x) + "," + std::to_string(t.y));
    }
    EXPECT_EQ(points, (std::vector<std::string>{"N 320,122", "S 320,366", "W 159,244", "E 481,244"}));
    // The north spoke is drawn from the centre upwards.
    EXPECT_EQ(c.pixel(cx, 163), Yellow);
}

TEST(Wind, DirectionsScreenAnswersOnlyBack) {
    Course c;
    openLesson(c);
    c.clickCaption("Direction");
    EXPECT_EQ(quitButton.state, Hidden);
    EXPECT_EQ(previousButton.state, Hidden);
    EXPECT_EQ(backButton.state, Pink);
    const std::size_t tones = c.tones().size();
    for (const ClickArea* b : {&helpButton, &quitButton, &previousButton, &nextButton}) c.click(*b);
    c.click(metrics.centreX, zoneY(13, 25));
    EXPECT_EQ(c.title(), "The 36 wind directions");
    EXPECT_EQ(c.tones().size(), tones);  // no quit dialog opened
    EXPECT_EQ(windDirectionArea.state, Pink);

    // Back in the lesson: rebuilt in place, the formula not slid again.
    const FormulaArea centred = symbolicForm[WindFormula];
    const int frames = c.device().framesPresented();
    c.clickCaption("BACK");
    EXPECT_EQ(c.title(), "Detailed study: Wind");
    EXPECT_EQ(c.device().framesPresented(), frames);
    EXPECT_EQ(symbolicForm[WindFormula].x1, centred.x1);
    EXPECT_EQ(symbolicForm[WindFormula].y1, centred.y1);
    EXPECT_EQ(c.pixel(centred.x1, centred.y1), Yellow);
    EXPECT_EQ(c.area("Direction")->state, Grey);
}

}  // namespace
