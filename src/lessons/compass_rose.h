// Pictures of a visibility observation: the eight points of the compass
// around a centre, and the arrows of the minimum and maximum visibility.
// Both take their centre from the pen and leave the pen there.
#pragma once

// Spokes and labels NE, E, ..., N in Yellow, pausing delayMs after each
// label when delayMs is not 0. A spoke stops a blank pixel short of its
// label where its full length would reach it. With spokeLength 0 the
// labels are written each on a black patch a pixel wider than its cell:
// for writing them again over what has since been drawn across them.
void drawCompassRose(int spokeLength, int labelRadius, int delayMs);

// A LightBlue arrow towards minDirection, as long as minVisibility in
// proportion to maxVisibility (which must be positive) over length, then,
// after pausing delayMs, a LightRed arrow of the full length towards
// maxDirection, unless both visibilities are equal. Directions are bearings
// in degrees; values above 360 mean the same as the value less 360. After
// each arrow the labels of a rose drawn last at the same centre are written
// again on their patches, so that no arrow runs through a letter, not even
// during the pause.
void drawVisibilitySectors(int maxVisibility, int minVisibility, int maxDirection, int minDirection, int length,
                           bool withLabels, int delayMs);
