// The whole program: start-up in its fixed order, the opening screens, then
// the main menu for the rest of the run.
#pragma once

#include <string>

[[noreturn]] void runCourse();
// The same, with the run-long state of an earlier session put back after
// start-up (courseState); a state that does not fit is ignored and the run
// starts afresh.
[[noreturn]] void runCourse(const std::string& resumedState);

// Start-up alone, in its fixed order, up to the first screen.
void initCourse();
