// The pixels a drawing leaves on a cleared screen, or writes, reported beside
// a case so that metar-bench can set it against the floor of storing as many
// bytes; and the row runs a drawing writes, for the floor of filling them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/drawing_hooks.h"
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

// The pixels the texts a drawing writes set, each time they set them: a
// pixel two glyphs or two lines share counts twice, as it is written twice.
template <class Draw>
long textPixelsWrittenBy(Draw&& draw) {
    long n = 0;
    platform::drawingHooks.textDrawn = [&n](const platform::DrawnText&, const platform::TextInk& ink) {
        for (const platform::PixelRun& r : ink.runs) n += r.x2 - r.x1 + 1;
    };
    draw();
    platform::drawingHooks.textDrawn = nullptr;
    platform::cleardevice();
    return n;
}

// A run of one colour along a row of the frame.
struct RowRun {
    std::uint32_t at, length;
    std::uint8_t colour;
};

// The runs of the pixels a drawing changes on the screen as it stands, one
// colour each, along the rows. The screen is left as the drawing left it.
template <class Draw>
std::vector<RowRun> runsChangedBy(Draw&& draw) {
    const std::vector<std::uint8_t> before = platform::screen.pixels;
    draw();
    const std::vector<std::uint8_t>& after = platform::screen.pixels;
    const auto width = static_cast<std::uint32_t>(platform::screen.width);
    std::vector<RowRun> runs;
    for (std::uint32_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        const std::uint32_t rowEnd = (i / width + 1) * width;
        std::uint32_t end = i + 1;
        while (end < rowEnd && after[end] != before[end] && after[end] == after[i]) ++end;
        runs.push_back({i, end - i, after[i]});
        i = end - 1;
    }
    return runs;
}

inline long pixelsIn(const std::vector<RowRun>& runs) {
    long n = 0;
    for (const RowRun& r : runs) n += r.length;
    return n;
}

// The pixels one pass writes, as a counter that metar-bench reads.
inline void reportPixels(benchmark::State& state, long pixels) { state.counters["pixels"] = static_cast<double>(pixels); }

// The floor of a figure made of row runs: one memset a run, from the list
// of them made beforehand, so nothing is left to find or decide.
inline void memsetRuns(benchmark::State& state, const std::vector<RowRun>& runs) {
    std::uint8_t* const pixels = platform::screen.pixels.data();
    std::uint8_t flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        for (const RowRun& r : runs) std::memset(pixels + r.at, r.colour ^ flip, r.length);
        benchmark::ClobberMemory();
    }
    reportPixels(state, pixelsIn(runs));
    state.counters["runs"] = static_cast<double>(runs.size());
}
