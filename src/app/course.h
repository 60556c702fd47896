// The whole program: start-up in its fixed order, the opening screens, then
// the main menu for the rest of the run.
#pragma once

[[noreturn]] void runCourse();

// Start-up alone, in its fixed order, up to the first screen.
void initCourse();
