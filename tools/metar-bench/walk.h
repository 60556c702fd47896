// The walk through the whole course, headless, in a process of its own so
// that its peak memory is its own.
#pragma once

#include <string>

#include "benchmarks.h"
#include "report.h"

// Runs the walk in this process and prints its figures, one a line.
int walkMode();
// Runs `self --walk` and reports its figures.
void walkRows(Report& report, const std::string& self, const Floors& floors);
