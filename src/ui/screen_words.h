// The screen in words, for a host that retells it to a student who cannot
// see it (the web page's live region and its buttons): the title, the texts
// the course has drawn in reading order, the prompt, and the click areas the
// keyboard reaches, by caption, in focus order. All of it is read from what
// the course draws, never written a second time.
#pragma once

#include <string>
#include <vector>

struct ScreenWords {
    std::string title;
    std::string status;
    bool newScreen = false;          // the screen was cleared since the last call
    std::vector<std::string> lines;  // drawn since the last call, or since the screen was cleared
    std::vector<std::string> buttons;
    std::vector<bool> pink;          // each button's area Pink (still to see, or the way on), else Grey
    int focus = -1;                  // the focused button, -1 none
    bool reading = false;            // a wait for a click or a key (take your time): no area answers
};

// What has changed since the last call, as the screen shows it now.
ScreenWords screenWords(bool reading);

// An area's name in words: its caption without the outer blanks, or, for an
// area without one, its colour ("pink area"), as the course's prompts call it.
std::string areaName(const std::string& caption, int state);
