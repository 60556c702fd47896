// Cloud scenes: a light-blue sky over a brown hill profile, cloud layers
// labelled like "3 Sc 1200 m" followed by one genus symbol per okta, and the
// encoding of such a label into its METAR cloud group ("SCT040").
#pragma once

#include <string>
#include <string_view>

#include "ui/click_area.h"

// Index into the genus table; the order is that of the abbreviations below.
enum CloudGenus : int {
    Stratus = 0,
    Stratocumulus,
    Cumulus,
    Towercumulus,
    Cumulonimbus,
    Altostratus,
    Nimbostratus,
    Altocumulus,
    Cirrus,
    Cirrocumulus,
    Cirrostratus,
};
constexpr int cloudGenusCount = 11;

// As written in layer labels.
inline constexpr std::string_view cloudGenusAbbreviations[cloudGenusCount] = {
    "St", "Sc", "Cu", "TCu", "Cb", "As", "Ns", "Ac", "Ci", "Cc", "Cs",
};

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

// Length unit u of the symbols of a size (0..5), from the screen unit.
int symbolUnit(int size);
// The unit upwards: u on this screen's rows (u itself on 480 lines or more),
// so that a symbol keeps to the rows of a short screen as its label does.
int symbolUnitY(int size);
// u x sqrt(5), rounded: the radius of most symbol arcs; symbolRadiusY the
// same from the unit upwards.
int symbolRadius(int size);
int symbolRadiusY(int size);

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

// One symbol with its left end at x and its base line at y.
void drawCloudSymbol(CloudGenus genus, int x, int y, int size);
int cloudSymbolWidth(CloudGenus genus, int size);

// "3 TCu 900 m" -> "SCT030TCU": amount, height in hundreds of feet, CB or TCU.
std::string encodeCloudGroup(std::string_view label);
