// Two moments that a host around the course (a web page that reports to a
// learning platform) may want to hear of. A layer above sets them; ui calls
// them and knows nothing of what they are for.
#pragma once

struct HostHooks {
    void (*waiting)() = nullptr;   // at the start of every waitClick
    void (*quitting)() = nullptr;  // " yes " in the quit dialog, before the program ends
};

extern HostHooks hostHooks;
