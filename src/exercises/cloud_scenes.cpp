/*
 * Draws cloud scenes and turns a layer's label into its METAR group. The label text is the only
 * source for cover, genus and height, so drawing and encoding both pick it apart by character
 * position. Drawing a layer first fixes the label's rectangle from the measured text, then places
 * the symbols to the right of it.
 */
#include "exercises/cloud_scenes.h"

#include <cstdint>

#include "platform/graphics.h"
#include "ui/display.h"

using namespace platform;

void drawSkyBox(int x1, int y1, int x2, int y2, bool withGround) {
    setcolor(LightBlue);
    setlinestyle(SolidLine, 0, 2);
    setfillstyle(SolidFill, LightBlue);
    bar(x1, y1, x2, y2);
    if (withGround) drawGround(x1, x2, y2);
    textDefaults();
}

void drawGround(int x1, int x2, int yBottom) {
    constexpr Point profile[30] = {
        {0, 0},  {1, 0},  {2, 1},  {3, 3},  {4, 1},  {5, 1},  {6, 2},  {7, 1},  {8, 2},  {10, 1},
        {12, 0}, {13, 0}, {15, 1}, {16, 2}, {17, 0}, {18, 1}, {19, 0}, {20, 1}, {22, 1}, {23, 3},
        {24, 1}, {25, 2}, {26, 3}, {30, 1}, {31, 0}, {32, 1}, {33, 1}, {34, 2}, {35, 0}, {0, 0},
    };
    // The profile's 35 steps span the whole width, so that it reaches the
    // sky's right edge; its heights keep to the rows of a short screen.
    const int width = x2 - x1, s = rowScaled(width / 35);
    int points[2 * 30];
    for (int i = 0; i < 30; ++i) {
        // Multiplying before dividing keeps rounding errors from adding up: step 35 lands exactly
        // on x2, where a rounded step width could fall short.
        points[2 * i] = x1 + profile[i].x * width / 35;
        points[2 * i + 1] = yBottom - profile[i].y * s;
    }
    setfillstyle(SolidFill, Brown);
    fillpoly(30, points);
}

int labelGenus(std::string_view label) {
    // A two-letter genus leaves a blank at index 4, as in "3 Sc 1200 m"; in "3 TCu 900 m" the u
    // stands there. Labels under five characters also end up here.
    if (label.size() < 5 || label[4] != ' ') return Towercumulus;
    const std::string_view name = label.substr(2, 2);
    for (int g = 0; g < cloudGenusCount; ++g)
        if (cloudGenusAbbreviations[g] == name) return g;
    return -1;
}

int cloudSymbolCount(const CloudLayer& layer) {
    const std::string& label = layer.area.caption;
    const int genus = labelGenus(label);
    if (label.empty() || genus < 0) return 0;
    int n = label[0] - '0';
    if (n < 0 || n > 9) return 0;
    const std::int32_t w = cloudSymbolWidth(static_cast<CloudGenus>(genus), layer.size);
    const std::int32_t m = metrics.margin;
    const std::int32_t room = layer.xEnd - layer.area.x2;
    // n symbols take m + n * (w + m) pixels. With w 30, m 10 and room 100, three would need 130,
    // so n becomes 90 / 40 = 2. A room too small for one symbol ends as 0.
    if (m + n * (w + m) >= room) n = (room - m) / (w + m);
    return n > 0 ? n : 0;
}

void drawCloudLayer(CloudLayer& layer, bool byState) {
    ClickArea& area = layer.area;
    if (area.caption.empty()) return;
    // The box stands clear of the caption's cell by one pixel all round, so
    // that the frame of a selected label touches none of its letters.
    constexpr int clearance = 2;
    const int halfWidth = textwidth(area.caption) / 2 + clearance;
    const int halfHeight = textheight(area.caption) / 2 + clearance;
    // Centring on the measured text makes the letters begin at xStart, with the box reaching
    // slightly to the left of it.
    const int centre = layer.xStart + textwidth(area.caption) / 2;
    area.x1 = centre - halfWidth;
    area.x2 = centre + halfWidth;
    area.y1 = layer.y - halfHeight;
    area.y2 = layer.y + halfHeight;
    if (byState) {
        drawByState(area);
    } else {
        drawBox(area, LightBlue, Yellow, LightBlue);
    }
    const int genus = labelGenus(layer.area.caption);
    if (genus < 0) return;
    const auto g = static_cast<CloudGenus>(genus);
    const int w = cloudSymbolWidth(g, layer.size), m = metrics.margin;
    // The count reads area.x2, so the rectangle must be set before this call.
    const int n = cloudSymbolCount(layer);
    for (int j = 1; j <= n; ++j) drawCloudSymbol(g, layer.area.x2 + m + (j - 1) * (w + m), layer.y, layer.size);
}

std::string encodeCloudGroup(std::string_view label) {
    if (label.empty()) return "";
    std::string group;
    // A first character outside 1 to 8 adds no amount, and the group then begins with the height.
    const int n = label[0] - '0';
    if (n >= 1 && n <= 4) group = "SCT";
    else if (n >= 5 && n <= 7) group = "BKN";
    else if (n == 8) group = "OVC";

    const bool threeLetters = label.size() < 5 || label[4] != ' ';
    std::size_t i = threeLetters ? 5 : 4;  // character 6 or 5, counted from 0
    while (i < label.size() && label[i] == ' ') ++i;
    long h = 0;
    // Reads up to the blank before the unit. The bound on h drops further digits before a 32-bit
    // long could overflow.
    for (; i < label.size() && label[i] != ' '; ++i)
        if (label[i] >= '0' && label[i] <= '9' && h < 100000000) h = h * 10 + (label[i] - '0');

    // Thirty metres count as a hundred feet, rounded down: 900 m gives 30. Above 100 the last
    // digit is cut to zero, so 3200 m gives 106 and then 100.
    long hundreds = h / 30;
    if (hundreds > 100) hundreds = hundreds / 10 * 10;
    if (hundreds >= 1000) hundreds = 999;
    // Pads the height to three digits: 100 m gives 3, written 003.
    if (hundreds < 100) group += '0';
    if (hundreds < 10) group += '0';
    group += std::to_string(hundreds);

    if (threeLetters) group += "TCU";
    else if (label.substr(2, 2) == "Cb") group += "CB";
    return group;
}
