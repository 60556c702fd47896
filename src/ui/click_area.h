// Click areas: everything the student can click is a coloured rectangle with
// a caption; Pink is still to be seen, Grey has been seen, Hidden is neither
// drawn nor clickable.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/rect.h"

enum AreaState : std::uint8_t { Hidden = 0, Grey = 1, Pink = 2 };

struct ClickArea {
    std::string caption;
    AreaState state = Hidden;
    int x1 = 0, x2 = 0;
    int y1 = 0, y2 = 0;

    platform::Rect rect() const { return {x1, y1, x2, y2}; }
    // The record of visible areas must never point at a record that is gone.
    ~ClickArea();
};

bool hitTest(int x, int y, const ClickArea& area);
void drawBox(const ClickArea& area, int fill, int textColour, int border);
void drawByState(const ClickArea& area);
// Sets the area Grey, visited, and draws it so.
void markVisited(ClickArea& area);
// True when every one of the areas has been visited (is Grey).
bool allVisited(std::initializer_list<const ClickArea*> areas);

// Start-up of areas still to be seen: each gets its caption and turns Pink;
// the screen that shows it places it.
struct PinkArea {
    ClickArea& area;
    const char* caption;
};
void setUpPink(std::initializer_list<PinkArea> areas);

// The areas whose states last for the run (what a stored run keeps), in the
// order their start-ups gave them; setUpPink keeps its areas so. Emptied by
// startDisplay.
void keepForTheRun(ClickArea& area);
const std::vector<ClickArea*>& runLongAreas();
void forgetRunLongAreas();
void placeBox(ClickArea& area, int fill, int textColour, int border);
void placeArea(ClickArea& area);
void placeCentred(ClickArea& area, int cx, int cy);
void eraseArea(const ClickArea& area);
// Areas laid side by side along a run of captions (each caption with a blank
// at either end) start and end this far inside their caption's width: a unit,
// but no more than leaves the blank's two columns nearest the letters, so that
// a frame drawn on the area's edge keeps a column clear of them. In the text
// style current at the call.
int insetInCaption();

// What the screen shows now: every area drawn that is not Hidden and whose
// pixels have not been drawn over since. Dialogs keep their edges clear of
// these; tests and tools click and check them.
struct VisibleArea {
    const ClickArea* area;
    std::string caption;
    AreaState state;
    int x1, y1, x2, y2;
    std::uint64_t sequence;  // later drawings have larger numbers
    platform::Rect ink;  // the box of its caption's ink; empty when it has none
    bool framed;         // drawn with a border of its own colour

    platform::Rect rect() const { return {x1, y1, x2, y2}; }
};
std::vector<VisibleArea> visibleAreas();
// Empties the record: a new screen shows none of the areas drawn before.
void forgetDrawnAreas();
