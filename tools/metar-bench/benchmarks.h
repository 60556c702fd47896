// Google Benchmark's cases (metar_bench, JSON output) and the floors among
// them that the other figures are set against.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report.h"

struct Case {
    std::string name;
    nlohmann::json fields;
    double microseconds() const;  // real time of one iteration
    double counter(const std::string& key) const;  // NaN when absent
    bool failed() const;
    std::string error() const;
};

class Benchmarks {
public:
    // Runs DIR/metar_bench against the X display; false (and why) when it
    // did not give a readable result.
    bool run(const std::filesystem::path& build, const std::string& display, std::string& why);
    // The cases of Google Benchmark's JSON output; false when it has none.
    bool load(const nlohmann::json& output);
    const Case* find(const std::string& name) const;
    const Case* withPrefix(const std::string& prefix) const;
    const std::vector<Case>& cases() const { return cases_; }

private:
    std::vector<Case> cases_;
};

// The floors every other figure is set against, measured in the same run.
struct Floors {
    const Benchmarks& cases;
    double processStartMs = 0;  // fork + exec + exit of /bin/true
    // One hot memset of an indexed frame, µs (NaN when not measured).
    double frameMemsetUs() const;
    // A named floor case scaled to `units` bytes or pixels.
    std::optional<Floor> scaled(const std::string& floorCase, double units, double figureUs,
                                const std::string& what) const;
};

Floor timeFloor(double figureUs, double floorUs, const std::string& what);

// The floors section: the memory floors, the line and text floors, the
// X server's and a process start.
void floorRows(Report& report, const Floors& floors);
// The desktop device under Xvfb, then every other case with its floor.
void benchmarkRows(Report& report, const Floors& floors);
