// The web edition, when build-web/ beside the build holds one: its size and
// its first frame in headless Chromium.
#pragma once

#include <filesystem>

#include "report.h"

void webRows(Report& report, const std::filesystem::path& build);
