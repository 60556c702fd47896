// Presenting a frame: the palette conversion of the whole 640 x 480 screen
// into 32-bit pixels at the window's integer scale, and the sharp scaling
// into windows that are no whole multiple of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/desktop_device.h"

namespace {

// A busy screen: every colour, changing along rows and columns.
platform::Screen busyScreen() {
    platform::Screen s;
    s.width = platform::desktopWidth;
    s.height = platform::desktopHeight;
    s.pixels.resize(static_cast<std::size_t>(s.width) * s.height);
    for (std::size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<std::uint8_t>((i / 7 + i / 640) % 16);
    return s;
}

void convertWholeFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const platform::Screen s = busyScreen();
    const int pitch = s.width * scale;
    std::vector<std::uint32_t> window(static_cast<std::size_t>(pitch) * s.height * scale);
    for (auto _ : state) {
        platform::convertFrame(s, window.data(), pitch, scale);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(window.size()) *
                            4);
    state.counters["bytes"] = static_cast<double>(window.size() * 4);
}

BENCHMARK(convertWholeFrame)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// The whole picture of a window of width x height, sharp: shrunk by ten
// pixels from scale 2, full screen on a laptop, and a large monitor.
void convertSharpFrame(benchmark::State& state) {
    const platform::Screen s = busyScreen();
    const platform::Letterbox box =
        platform::letterbox(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const platform::SharpScaling scaling = platform::sharpScaling(box);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(box.width) * box.height);
    for (auto _ : state) {
        platform::convertSharp(s, scaling, platform::Band{0, 0, box.width, box.height}, window.data(), box.width,
                               platform::egaPalette);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(window.size()) *
                            4);
    state.counters["bytes"] = static_cast<double>(window.size() * 4);
}

BENCHMARK(convertSharpFrame)->Args({1270, 950})->Args({1366, 768})->Args({2560, 1440})->Unit(benchmark::kMicrosecond);

}  // namespace
