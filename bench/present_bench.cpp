// Presenting a frame: the palette conversion of the whole 640 x 480 screen
// into 32-bit pixels at the window's integer scale.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/desktop_device.h"

namespace {

void convertWholeFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    platform::Screen s;
    s.width = platform::desktopWidth;
    s.height = platform::desktopHeight;
    s.pixels.resize(static_cast<std::size_t>(s.width) * s.height);
    // A busy screen: every colour, changing along rows and columns.
    for (std::size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<std::uint8_t>((i / 7 + i / 640) % 16);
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

}  // namespace
