// Seeded weather: plausible, self-consistent observations in a few
// climates. The same number gives the same observation on every machine:
// the generator has its own random numbers (the standard distributions
// differ between libraries).
#pragma once

#include <cstdint>
#include <string_view>

#include "today/observation.h"

namespace today {

// splitmix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int below(int n);              // 0 to n - 1
    int between(int lo, int hi);   // lo to hi, both included
    bool chance(int percent);

private:
    std::uint64_t state_;
};

// The stations the generator reports from, each from the course's own
// examples: the location-indicator lesson's and the observation sets' LFEM.
struct Station {
    std::string_view indicator;
    Climate climate;
};
inline constexpr Station generatorStations[] = {
    {"EGLL", Climate::Maritime},          {"EBBR", Climate::Maritime},
    {"EDDF", Climate::ContinentalWinter}, {"LFPO", Climate::ContinentalWinter},
    {"LFEM", Climate::ContinentalWinter}, {"LIRF", Climate::Tropical},
    {"LSGG", Climate::Mountain},
};

Observation generateObservation(std::uint64_t number);

}  // namespace today
