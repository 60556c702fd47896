// An exercise as the course's registry lists it: what the exercises menu shows
// and starts, and what the score, the learning platform's record and the
// whole-course walk read of its questions.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "ui/click_area.h"

struct Exercise {
    const char* id;          // stable, for records: question n is "<id>-<n>"
    const char* caption;     // of its entry in the exercises menu
    ClickArea* entry;        // that entry, which the exercise may grey when it starts
    void (*init)();          // builds its data and clears its solved flags
    void (*run)();           // from its introduction until it is left
    std::span<bool> solved;  // question n (from 1) is solved[n - 1]; true once answered right
    // What a student clicks, by caption and in order, to answer question n
    // (from 1) right from the question as first shown.
    std::vector<std::string> (*answer)(int n);
    // Where its entry overlaps a neighbour's on a short screen, a click there
    // is its own: the menu tests it before the others.
    bool testedFirst = false;

    int questions() const { return static_cast<int>(solved.size()); }
};

// The flags of questions 1..N of a table indexed from 1 (slot 0 unused), as
// an exercise keeps them.
template <std::size_t N>
constexpr std::span<bool> questionFlags(bool (&flags)[N]) {
    static_assert(N > 1, "at least one question");
    return std::span<bool>(flags + 1, N - 1);
}
