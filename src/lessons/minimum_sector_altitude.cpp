// Placeholder until this section lands; the CAVOK link area is needed by the
// lessons that point to CAVOK.
#include "lessons/minimum_sector_altitude.h"
ClickArea codeWordCavokArea;
void minimumSectorAltitudeScreen() {}
void initMinimumSectorAltitude() { codeWordCavokArea = ClickArea{" CAVOK ", Pink}; }
