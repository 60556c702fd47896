// The runway-number screen: an airfield seen from above with runways 09/27
// and 06/24, their numbers painted so that they read from the landing
// direction, and an aircraft approaching runway 09.
#pragma once

#include "platform/rect.h"

using GridPoint = platform::Point;

// Where a runway's painted numbers start and where its centre line runs.
struct RunwayMarks {
    int reciprocalOriginX = 0, reciprocalOriginY = 0;  // at the anchored end
    int headingOriginX = 0, headingOriginY = 0;        // at the opposite end
    int centreNearX = 0, centreNearY = 0;
    int centreFarX = 0, centreFarY = 0;
};

// The four corners of a runway: Q0-Q1 the anchored end, Q3-Q2 the opposite one.
struct RunwayCorners {
    GridPoint q[4];
};

// The 3 x 5 points of one painted digit; g(i, j) with column i = 1..3 left to
// right and row j = 1..5 top to bottom in the digit's own frame.
struct DigitGrid {
    GridPoint points[3][5];
    GridPoint& operator()(int i, int j) { return points[i - 1][j - 1]; }
    const GridPoint& operator()(int i, int j) const { return points[i - 1][j - 1]; }
};

// The picture's sizes and anchors, all derived from the screen.
struct AirfieldLayout {
    platform::Rect field;  // the green airfield
    int runwayWidth = 0;   // w
    int runwayLength = 0;  // n
    int digitCell = 0;     // r
    int aircraftSize = 0;
    GridPoint runway09Anchor, runway06Anchor;  // corners of the anchored ends
    GridPoint aircraft;  // on the extended centre line of runway 09, west of it
};

AirfieldLayout airfieldLayout();
RunwayCorners runwayCorners(int cx, int cy, int heading, int w, int n);
RunwayMarks runwayMarks(int cx, int cy, int heading, int w, int n);

void drawRunway(int cx, int cy, int heading, int w, int n, RunwayMarks& marks);
void runwayDigitGrid(int x0, int y0, int heading, int r, DigitGrid& grid);
void drawAircraftTopView(int x, int y, int size);

void runwayNumberScreen();
