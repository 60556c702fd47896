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

int screenX(int col, int cols);
int screenY(int row, int rows);
int zoneY(int row, int rows);

void textDefaults();

void calibrateDelay();
void pause(int milliseconds);

double radiansFromBearing(int bearing);

// Nearest integer, halves away from zero, for offsets computed from angles.
int nearest(double value);
