// The cloud genus symbols, one per okta after a layer's label in the cloud
// scenes, and in a row above the minimum-sector-altitude picture.
#pragma once

#include <string_view>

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

// Length unit u of the symbols of a size (0..5), from the screen unit.
int symbolUnit(int size);
// The unit upwards: u on this screen's rows (u itself on 480 lines or more),
// so that a symbol keeps to the rows of a short screen as its label does.
int symbolUnitY(int size);
// u x sqrt(5), rounded: the radius of most symbol arcs; symbolRadiusY the
// same from the unit upwards.
int symbolRadius(int size);
int symbolRadiusY(int size);

// One symbol with its left end at x and its base line at y.
void drawCloudSymbol(CloudGenus genus, int x, int y, int size);
int cloudSymbolWidth(CloudGenus genus, int size);
