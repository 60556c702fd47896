// The desktop program in a window of a private X server: how long it takes
// to show the credits, what it costs while it waits, how much memory it holds.
#pragma once

#include <filesystem>
#include <string>

#include "report.h"
#include "support/x_connection.h"
#include "support/xserver.h"

// The start-up is set against a minimal SDL2 program (build/tools/
// metar-bench-window) started and looked at the same way, in this run.
void desktopRows(Report& report, XServer& x, XConnection& xlib, const std::filesystem::path& build,
                 const std::string& self);
