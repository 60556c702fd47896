/*
 * Checks, from a table of line centres, where edgeBetweenLines puts a frame edge that would
 * otherwise cut through text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/text.h"

namespace {

struct EdgeCase {
    const char* what;
    std::vector<int> lines;  // centres of 8-pixel lines
    int edge, expected;
};

TEST(EdgeBetweenLines, GoesOnTheNearestBlankThatHoldsTheFrameWithARowToSpare) {
    // Edge 234 cuts the line centred on 236 and moves to 227, midway to the line at 219; edge 238
    // is nearer the blank below and goes to 244.
    const EdgeCase cases[] = {
        {"clear of every line, it stays", {287, 321}, 298, 298},
        {"through the top of a line, up to the blank above it", {219, 236, 253}, 234, 227},
        {"through the foot of a line, down to the blank below it", {219, 236, 253}, 238, 244},
        {"on a descender, off it", {110, 126, 142}, 131, 133},
        {"blanks of three rows hold no frame: the wider one further off", {159, 171, 194, 205}, 195, 182},
        {"no blank wide enough: it stays", {100, 111}, 106, 106},
    };
    for (const EdgeCase& k : cases) EXPECT_EQ(edgeBetweenLines(k.edge, k.lines, 8), k.expected) << k.what;
}

}  // namespace
