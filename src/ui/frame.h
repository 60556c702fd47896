// The frame of every course screen: title bar with the maker's logo, status
// line with the current prompt, navigation bar with five buttons.
#pragma once

#include <functional>
#include <string>

#include "ui/click_area.h"

extern ClickArea helpButton;
extern ClickArea quitButton;
extern ClickArea previousButton;
extern ClickArea backButton;
extern ClickArea nextButton;

// Sets up the five navigation buttons (start-up, after the metrics exist).
void initNavigationButtons();

void drawTitleBar(const std::string& title);
// Each state 0 Hidden, 1 Grey, 2 Pink; previous and next also take 3 and 4
// for "BACK TO COURSE" and "EXERCISE".
void drawNavigationBar(int help, int quit, int previous, int back, int next);
void showStatus(const std::string& prompt);

// The maker's logo: a square of side size at (x, y) and two words to its right.
void drawLogo(int x, int y, int size);

// The title and prompt last passed, for tests and tools.
const std::string& currentTitle();
const std::string& currentStatus();

// Told when one of the three parts has just been drawn, for tools that check
// a screen's layout.
enum class FramePart { TitleBar, NavigationBar, StatusLine };
extern std::function<void(FramePart)> frameDrawn;
