// The pixels a drawing leaves on a cleared screen, reported beside a case so
// that metar-bench can set it against the floor of storing as many bytes.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/graphics.h"

template <class Draw>
long inkOf(Draw&& draw) {
    platform::setbkcolor(platform::Black);
    platform::cleardevice();
    draw();
    long n = 0;
    for (const std::uint8_t p : platform::screen.pixels) n += p != platform::Black;
    platform::cleardevice();
    return n;
}

// The pixels one pass writes, as a counter that metar-bench reads.
inline void reportPixels(benchmark::State& state, long pixels) { state.counters["pixels"] = static_cast<double>(pixels); }
