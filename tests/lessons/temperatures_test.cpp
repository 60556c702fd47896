/*
 * Opens the temperatures lesson once and checks its single screen from the centred picture
 * outwards: panel, connector ends, labels, texts and the ways out. The expected places are worked
 * out from the formula's position in the table, which is read before the lesson opens.
 */
#include <gtest/gtest.h>

#include "lessons/temperatures.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"

using namespace platform;

namespace {

TEST(Temperatures, CentredFormulaLinesAndLabels) {
    Course c;
    c.toMainMenu();
    c.clickCaption("DETAILED STUDY");
    // A copy, not a reference: the later check that the record stayed in place would otherwise
    // compare it with itself.
    const FormulaArea table = symbolicForm[TemperaturesFormula];
    c.clickCaption("temperatures");
    const ScreenMetrics& m = metrics;
    EXPECT_EQ(c.title(), "Temperatures");
    EXPECT_EQ(c.status(), "Click PREVIOUS MENU .");
    EXPECT_EQ(previousButton.state, Pink);  // nothing to visit first

    // Captured with a unit more above and below, then centred; the formula
    // record itself stays where the table put it.
    const Panel& p = movingPanel;
    // Only the height grows, by a unit above and a unit below: a formula 30 high with a unit of 4
    // gives 38.
    const int w = table.x2 - table.x1, h = table.y2 - table.y1 + 2 * m.unit;
    EXPECT_EQ(p.x2 - p.x1, w);
    EXPECT_EQ(p.y2 - p.y1, h);
    EXPECT_EQ(p.x1, m.centreX - (w + 1) / 2);
    EXPECT_EQ(p.y1, m.centreY - (h + 1) / 2);
    EXPECT_EQ(symbolicForm[TemperaturesFormula].x1, table.x1);
    EXPECT_EQ(symbolicForm[TemperaturesFormula].y1, table.y1);
    EXPECT_EQ(c.pixel(p.x1, p.y1), Yellow);

    // Each connector line ends next to its label.
    struct Label {
        const char* text;
        int lineEndX, lineEndY, textY;
    } labels[] = {
        {"Air temperature", screenX(1, 3), zoneY(1, 3), zoneY(1, 3) - m.lineHeight},
        {"Separator", screenX(1, 3), zoneY(2, 3), zoneY(2, 3) + m.lineHeight},
        {"Dew point temperature", screenX(2, 3), zoneY(2, 3) + 2 * m.lineHeight, zoneY(2, 3) + 3 * m.lineHeight},
    };
    for (const Label& l : labels) {
        EXPECT_EQ(c.pixel(l.lineEndX, l.lineEndY), Yellow) << l.text;
        bool found = false;
        // Text, position and colour must agree in one and the same entry, so the right words in
        // the wrong place do not count.
        for (const auto& t : c.texts())
            found |= t.text == l.text && t.x == l.lineEndX && t.y == l.textY && t.colour == LightGreen;
        EXPECT_TRUE(found) << l.text;
    }
    EXPECT_TRUE(c.textShown(" T = +7°5 C  and  Td = -1°5 C  shall be reported as 08/M01"));
    EXPECT_TRUE(c.textShown("Temperatures below 0°C shall be immediately preceded by M (Minus)."));

    c.clickCaption("QUIT");
    c.clickCaption("no");
    EXPECT_EQ(c.title(), "Temperatures");
    c.clickCaption("PREVIOUS MENU");
    EXPECT_EQ(c.title(), "Detailed Study : Menu");
    // The visit is remembered in the menu.
    EXPECT_EQ(c.area("temperatures")->state, Grey);
}

}  // namespace
