// The desktop program in a window of a private X server: how long it takes
// to show the credits, what it costs while it waits, how much memory it holds.
#pragma once

#include <filesystem>
#include <string>

#include "benchmarks.h"
#include "report.h"
#include "support/x_connection.h"
#include "support/xserver.h"

void desktopRows(Report& report, XServer& x, XConnection& xlib, const std::filesystem::path& build,
                 const Floors& floors, const std::string& self);
