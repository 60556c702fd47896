// Cloud scenes: a light-blue sky over a brown hill profile, cloud layers
// labelled like "3 Sc 1200 m" followed by one genus symbol per okta, and the
// encoding of such a label into its METAR cloud group ("SCT040").
#pragma once

#include <string>
#include <string_view>

#include "lessons/cloud_symbols.h"
#include "ui/click_area.h"

// One observed layer of a scene. The area's caption is the label: the cover
// in oktas, a blank, the genus, blank(s), the height in metres, " m". Its
// rectangle is set when the layer is drawn.
struct CloudLayer {
    ClickArea area;
    int xStart = 0;  // the label starts here
    int xEnd = 0;    // symbols end before this x
    int y = 0;       // text line of the label and base line of the symbols
    int size = 2;    // 0 to 5, see symbolUnit
};

// Sky from (x1, y1) to (x2, y2), with the hill profile along its bottom edge
// when withGround is true.
void drawSkyBox(int x1, int y1, int x2, int y2, bool withGround);
void drawGround(int x1, int x2, int yBottom);

// The genus a label names; -1 when its two letters are not in the table.
int labelGenus(std::string_view label);
// Label and symbols. With byState the label is drawn as a click area by its
// state; otherwise as Yellow text on the sky colour.
void drawCloudLayer(CloudLayer& layer, bool byState);
// How many symbols drawCloudLayer puts after the label: one per okta, or as
// many as fit before xEnd. Reads the label's rectangle as drawn.
int cloudSymbolCount(const CloudLayer& layer);

// "3 TCu 900 m" -> "SCT030TCU": amount, height in hundreds of feet, CB or TCU.
std::string encodeCloudGroup(std::string_view label);
