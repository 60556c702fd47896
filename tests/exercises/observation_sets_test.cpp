#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exercises/observation_sets.h"
#include "platform/graphics.h"
#include "platform/rect.h"
#include "support/scenario.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

// Runs the start-up, then draws on a cleared screen and waits, so that the
// test reads what that drawing alone wrote.
CourseOptions drawing(std::function<void()> draw, int width = 640, int height = 480) {
    return Course::screen(
        [draw = std::move(draw)] {
            drawTitleBar("panel");
            draw();
            for (;;) waitClick(clickX, clickY);
        },
        width, height);
}

std::optional<DrawnText> drawn(const Course& c, const std::string& text) {
    for (const DrawnText& t : c.texts())
        if (t.text == text) return t;
    return std::nullopt;
}

std::vector<DrawnText> textsAtOrAfter(const Course& c, std::size_t first) {
    return {c.texts().begin() + static_cast<long>(first), c.texts().end()};
}

}  // namespace

TEST(ObservationPanel, LaterSetNeverShowsTheStaleCloudLinesOfAnEarlierOne) {
    Course c(drawing([] {
        drawObservationPanel(4, false);  // four cloud lines
        drawTitleBar("panel");
        drawObservationPanel(7, false);  // one: "clear sky"
    }));
    EXPECT_TRUE(c.textShown("clear sky"));
    for (const char* stale : {"1 Cb  1400 m", "2 Ac  3000 m", "4 Ci  7500 m"}) EXPECT_FALSE(c.textShown(stale)) << stale;
    // The record still holds them; only the count keeps them off the screen.
    EXPECT_EQ(observationSet.cloudLineCount, 1);
    EXPECT_EQ(observationSet.cloudLines[3], "4 Ci  7500 m");
}

TEST(ObservationPanel, TemperaturesAndQnhFollowTheCloudLines) {
    struct Case {
        int set, clouds;
    };
    for (Case k : {Case{7, 1}, Case{9, 1}, Case{6, 2}, Case{1, 3}, Case{4, 4}, Case{16, 4}}) {
        Course c(drawing([k] { drawObservationPanel(k.set, false); }));
        SCOPED_TRACE(k.set);
        ASSERT_EQ(observationSet.cloudLineCount, k.clouds);
        auto temperatures = drawn(c, "Temperatures: ");
        auto qnh = drawn(c, "QNH : ");
        ASSERT_TRUE(temperatures && qnh);
        EXPECT_EQ(temperatures->y, zoneY(8 + k.clouds, 25));
        EXPECT_EQ(qnh->y, zoneY(9 + k.clouds, 25));
        // Each value shares its label's row, so no two value rows meet.
        EXPECT_EQ(drawn(c, observationSet.temperatures)->y, temperatures->y);
        EXPECT_EQ(drawn(c, observationSet.qnh)->y, qnh->y);
        EXPECT_EQ(drawn(c, observationSet.cloudLines[k.clouds - 1])->y, zoneY(7 + k.clouds, 25));
    }
}

// Whether the background inside r holds a region that cannot reach r's
// edge: the hole of a ring, which a filled dot does not have.
bool enclosesBackground(const Course& c, const Rect& r) {
    std::vector<std::pair<int, int>> todo;
    std::vector<bool> seen(static_cast<std::size_t>(r.width() * r.height()), false);
    const auto index = [&](int x, int y) { return static_cast<std::size_t>((y - r.y1) * r.width() + (x - r.x1)); };
    for (int y0 = r.y1 + 1; y0 < r.y2; ++y0)
        for (int x0 = r.x1 + 1; x0 < r.x2; ++x0) {
            if (c.pixel(x0, y0) != Black || seen[index(x0, y0)]) continue;
            bool escapes = false;
            todo.assign(1, {x0, y0});
            seen[index(x0, y0)] = true;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                if (x == r.x1 || x == r.x2 || y == r.y1 || y == r.y2) escapes = true;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (!r.contains(nx, ny) || seen[index(nx, ny)] || c.pixel(nx, ny) != Black) continue;
                    seen[index(nx, ny)] = true;
                    todo.emplace_back(nx, ny);
                }
            }
            if (!escapes) return true;
        }
    return false;
}

// On the short screens, too, the panel's data keeps its small letters apart
// (the degree sign of a wind is a ring, not a dot), its last row stays
// where the answers under it expect it, its first stays in the zone, and
// it leaves the text as it found it.
TEST(ObservationPanel, KeepsItsLettersApartOnEveryScreen) {
    for (const auto& [w, h] : {std::pair{640, 480}, {640, 400}, {640, 350}, {720, 348}, {720, 350}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        int floorAfter = -1;
        Course c(drawing(
            [&floorAfter] {
                drawObservationPanel(4, false);  // four cloud lines
                floorAfter = screen.textFloor;
            },
            w, h));
        EXPECT_EQ(floorAfter, FigureFloor);
        const auto wind = drawn(c, "120° 6 m/s");
        const auto first = drawn(c, "Observation time: "), last = drawn(c, "QNH : ");
        ASSERT_TRUE(wind && first && last);
        EXPECT_EQ(last->y, zoneY(13, 25));
        EXPECT_GE(first->y, zoneY(1, 25));
        settextstyle(SmallFont, HorizDir, 5);  // widths are the same at every height
        const int x = wind->x + textwidth("120");
        const Rect degree{x - 1, wind->y - metrics.lineHeight, x + textwidth("°"), wind->y + metrics.lineHeight};
        textDefaults();
        EXPECT_TRUE(enclosesBackground(c, degree));
    }
}

TEST(ObservationPanel, SetNineNamesTheMistItsReportGives) {
    Course c(drawing([] { drawObservationPanel(9, false); }));
    auto mist = drawn(c, "mist");
    ASSERT_TRUE(mist);
    EXPECT_EQ(mist->y, zoneY(7, 25));
    EXPECT_EQ(observationSet.metar, "14006KT 2500 -RADZ BR OVC002 02/01 Q1020");
}

TEST(ObservationPanel, TextsLongerThanTheirFieldsAreShownWhole) {
    Course c(drawing([] {
        drawObservationPanel(13, false);
        drawObservationPanel(14, false);
    }));
    EXPECT_TRUE(c.textShown("1.4 km in the SE, 7 km in the N"));
    EXPECT_TRUE(c.textShown("7 m/s variable from 180° to 300°"));
}

TEST(ObservationPanel, OutOfRangeSetKeepsTheRecordAndStillDrawsTheLabels) {
    Course c(drawing([] {
        drawObservationPanel(17, false);
        drawTitleBar("panel");
        drawObservationPanel(19, false);
    }));
    EXPECT_TRUE(c.textShown("Observation time: "));
    EXPECT_TRUE(c.textShown("1700 UTC"));
    EXPECT_TRUE(c.textShown("500 m in the N, 800 m in the E"));
}

TEST(ObservationPanel, MetarLineOnlyWhenAsked) {
    Course without(drawing([] { drawObservationPanel(18, false); }));
    EXPECT_FALSE(without.textShown("METAR: "));
    EXPECT_FALSE(without.textShown("LFEM 00000KT CAVOK M04/M06 Q1009"));
}

// The wrap is checked by its rule, whatever the font's widths: a first line
// that ends on a space, fits with a unit to spare and could not take the
// next word; the rest just below it, the two lines apart.
struct WrapCase {
    const char* name;
    int width;
    int set;
};

class WrappedMetarLine : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrappedMetarLine, BreaksAtTheLastSpaceThatFits) {
    const WrapCase k = GetParam();
    Course c(drawing([k] { drawObservationPanel(k.set, true); }, k.width, k.width * 3 / 4));
    const std::string line = "LFEM " + observationSet.metar;
    auto label = drawn(c, "METAR: ");
    ASSERT_TRUE(label);
    const std::size_t after = static_cast<std::size_t>(
        std::find_if(c.texts().begin(), c.texts().end(), [](const DrawnText& t) { return t.text == "METAR: "; }) -
        c.texts().begin() + 1);
    auto parts = textsAtOrAfter(c, after);
    settextstyle(SmallFont, HorizDir, 7);
    const int x = metrics.margin, y = zoneY(18, 25);
    const int fullWidth = textwidth(line), height = textheight(line);
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts[0].x, x);
    EXPECT_EQ(parts[0].y, y);
    if (x + fullWidth + metrics.unit < metrics.width) {
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].text, line);
    } else {
        ASSERT_EQ(parts.size(), 2u);
        const std::string& first = parts[0].text;
        EXPECT_EQ(first + parts[1].text, line);
        EXPECT_EQ(first.back(), ' ');
        EXPECT_LT(x + textwidth(first) + metrics.unit, metrics.width);
        const std::size_t nextSpace = line.find(' ', first.size());
        if (nextSpace != std::string::npos) {
            EXPECT_GE(x + textwidth(line.substr(0, nextSpace + 1)) + metrics.unit, metrics.width);
        }
        EXPECT_EQ(parts[1].x, x);
        // Just below the first line, with blank rows between them.
        EXPECT_GE(parts[1].y, y + height + 2);
        EXPECT_LE(parts[1].y, y + height + height / 2);
    }
    textDefaults();
}

INSTANTIATE_TEST_SUITE_P(Sets, WrappedMetarLine,
                         ::testing::Values(WrapCase{"LongestAt640", 640, 14}, WrapCase{"LongestNarrow", 400, 14},
                                           WrapCase{"ShortestAt640", 640, 18}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WrappedLine, TextOfExactlyTheLimitWidthIsBroken) {
    const std::string text = "LFEM 00000KT CAVOK M04/M06 Q1009";
    // x puts the end of the text exactly one unit before the right edge;
    // one pixel further left it fits.
    for (int slack : {0, 1}) {
        Course c(drawing([&text, slack] {
            settextstyle(SmallFont, HorizDir, 7);
            const int x = metrics.width - metrics.unit - textwidth(text) - slack;
            drawWrappedLine(x, 100, text);
            textDefaults();
        }));
        SCOPED_TRACE(slack);
        // Everything after the title bar's own texts.
        std::vector<std::string> parts;
        for (const DrawnText& t : c.texts())
            if (t.y >= 100) parts.push_back(t.text);
        if (slack == 0) {
            EXPECT_EQ(parts, (std::vector<std::string>{"LFEM 00000KT CAVOK M04/M06 ", "Q1009"}));
        } else {
            EXPECT_EQ(parts, (std::vector<std::string>{text}));
        }
    }
}
