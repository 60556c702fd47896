// What a stored run keeps of the course, so that a learning platform can
// resume it in a later session: the states of the run-long areas, the solved
// flags, the questions whose help was shown and the formulas revealed, as
// one short text; and the section last entered. The course itself stores
// nothing: a host asks for these and hands them back.
#pragma once

#include <string>
#include <string_view>

#include "course/registry.h"

std::string courseState();
// After start-up: puts a stored state back. False, and nothing changed, when
// the text is not a state of this course as built (another version's areas
// or questions, or damaged).
bool restoreCourseState(std::string_view state);

// The caption of the main-menu section the student last entered, empty
// before the first.
void sectionEntered(const Section& section);
// Start-up: no section entered yet.
void forgetLastSection();
const std::string& lastSection();
