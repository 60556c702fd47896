// Pointer input: every input of the course is a click, read by waitClick.
#pragma once

#include "ui/click_area.h"

// Position of the last click; clickX = 0 voids it (no area contains x = 0).
extern int clickX;
extern int clickY;
// Button mask seen when the previous waitClick ended; 0 until the first click.
extern int lastButtons;

bool resetMouse();
void showPointer();
void hidePointer();
void readPointer(int& buttons, int& x, int& y);
void setPointerPosition(int x, int y);
void confinePointer(int x1, int y1, int x2, int y2);
void waitClick(int& x, int& y);

// The last click (clickX, clickY) hit the area: hitTest of that click.
bool clicked(const ClickArea& area);
// Puts the pointer on the middle of the area, where a student would click it.
void pointAt(const ClickArea& area);
