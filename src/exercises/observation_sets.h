// The eighteen built-in weather observations, each in plain language with
// the METAR report that encodes it, and the panel that shows one of them.
// Sets 1 to 14 are the right-METAR questions, sets 15 to 18 the report
// examples.
#pragma once

#include <string>

constexpr int observationSetCount = 18;
// The aerodrome every set is observed at; the sets' reports leave it out.
constexpr const char* observationStation = "LFEM";

struct ObservationSet {
    std::string observationTime;
    std::string wind;
    std::string visibility;
    std::string presentWeather1;
    std::string presentWeather2;  // empty in most sets
    int cloudLineCount = 0;       // 1 to 4
    std::string cloudLines[5];    // only 1..cloudLineCount are shown (index 0 is line 1)
    std::string temperatures;
    std::string qnh;
    std::string metar;  // without "METAR" and without the "LFEM " location indicator
};

// The set last loaded; every panel drawing overwrites it.
extern ObservationSet observationSet;

// Width of the label column in the small font at size 5, set at start-up.
extern int observationLabelWidth;

void initObservationSets();

// Copies set n (1 to 18) into observationSet; any other n leaves it as it is.
// Cloud lines above the set's count keep what an earlier set left there.
void loadObservationSet(int n);

// Loads set n and draws it as a labelled list in the text zone, with its
// METAR line when showMetar is true. Draws no frame, title or buttons.
void drawObservationPanel(int n, bool showMetar);

// Writes text at (x, y) in the current colour, font and justification; a
// text too long for the screen is broken once, at the last space that lets
// the first line end more than one unit before the right edge.
void drawWrappedLine(int x, int y, const std::string& text);
// The same, left-justified and vertically centred.
void drawWrappedLineLeft(int x, int y, const std::string& text);
