// Display start-up, the screen metrics every position is computed from, the
// layout grid, the text defaults and the calibrated pause.
#pragma once

#include <string>

struct ScreenMetrics {
    int width = 0;
    int height = 0;
    int centreX = 0;
    int centreY = 0;
    int thirdY = 0;
    int unit = 0;
    int margin = 0;
    int indent = 0;
    int lineHeight = 0;
    int sansHeight = 0;
    int titleHeight = 0;
    int statusTop = 0;
    int navTop = 0;
    int zoneHeight = 0;
};

// Set once by startDisplay, read-only afterwards.
extern ScreenMetrics metrics;

// 0 until calibrateDelay has run.
extern double DelayFactor;

// Context flags: a caller sets one around a nested call so that the called
// screen can adapt. startDisplay clears them all.
extern bool firstApproachFromGeneralities;
extern bool fullFormFromMainMenu;
extern bool fullFormFromDiscovering;
extern bool enteredFromCourse;
extern bool enteredFromLesson;

// Runs screen with the context flag set, and clears the flag when it returns.
void withFlag(bool& flag, void (*screen)());

void startDisplay();
[[noreturn]] void fatalGraphicsError(const std::string& name);

// Screens are laid out for 480 lines or more. On a shorter one the frame
// keeps its height and the rows of the text zone lie closer, and the
// vertical measures drawn between them (stroked text, label boxes, the cloud
// symbols' unit) shrink in step, the way an aspect ratio keeps circles round
// on a screen of tall pixels. The default font keeps its 8 x 8 cell: its
// rows are the frame's.
constexpr int referenceLines = 480;
// A vertical measure of the 480-line screen on this one, to the nearest
// pixel: as it is on 480 lines or more, in proportion to the text zone's
// height on fewer.
int rowScaled(int pixels);
// While one lives, stroked text keeps the height it has on 480 lines: for
// what is drawn at a size of its own, not between the rows (the title in
// the frame's bar, the logo's words).
struct FullHeightText {
    FullHeightText();
    ~FullHeightText();
    FullHeightText(const FullHeightText&) = delete;
    FullHeightText& operator=(const FullHeightText&) = delete;
};

// While one lives, stroked text that shrinks with the rows keeps its small
// letters apart as well as its figures: for data a student reads letter by
// letter, not for text read at a glance.
struct LegibleLetters {
    LegibleLetters();
    ~LegibleLetters();
    LegibleLetters(const LegibleLetters&) = delete;
    LegibleLetters& operator=(const LegibleLetters&) = delete;
};

int screenX(int col, int cols);
int screenY(int row, int rows);
int zoneY(int row, int rows);
// A menu of n entries stacked down the text zone, which is cut into
// step * n + 1 rows: the y of row step * i + offset, for entry i from 1. So
// the rows of the entries follow from their number.
int stackedY(int i, int n, int step, int offset);

void textDefaults();

void calibrateDelay();
void pause(int milliseconds);

double radiansFromBearing(int bearing);

// Nearest integer, halves away from zero, for offsets computed from angles.
int nearest(double value);
