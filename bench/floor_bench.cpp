// The floors the other figures are bounded by: what the memory itself costs
// to fill or copy one indexed frame (640 x 480 bytes) and one window frame
// (640 x 480 32-bit pixels at scale 1 and 2), hot (in the cache from the
// pass before) and cold (flushed from every cache first); streaming stores
// of a window frame, which is what the palette conversion does; one byte
// store per pixel along a diagonal, the floor of a pixel-by-pixel line;
// and the table look-ups a text width needs. metar-bench divides the other
// cases by these.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t indexedBytes = 640 * 480;

std::size_t windowBytes(int scale) { return indexedBytes * 4 * static_cast<std::size_t>(scale * scale); }

// Evicts a buffer from every level of cache, so that the next pass starts
// from memory.
void flush(const void* p, std::size_t n) {
#if defined(__SSE2__)
    const auto* bytes = static_cast<const char*>(p);
    for (std::size_t i = 0; i < n; i += 64) _mm_clflush(bytes + i);
    _mm_mfence();
#else
    (void)p;
    (void)n;
#endif
}

// Times one operation on buffers of n bytes: flushed first when cold, the
// flush kept out of the time.
template <class Op>
void timed(benchmark::State& state, std::size_t n, bool cold, std::vector<std::uint8_t>& dst,
           const std::vector<std::uint8_t>* src, Op op) {
    op();  // first touch: the pages exist before anything is timed
    for (auto _ : state) {
        if (cold) {
            flush(dst.data(), dst.size());
            if (src) flush(src->data(), src->size());
        }
        const auto t = Clock::now();
        op();
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(n));
    state.counters["bytes"] = static_cast<double>(n);
}

void memsetFloor(benchmark::State& state, std::size_t n, bool cold) {
    std::vector<std::uint8_t> dst(n);
    int value = 0;
    timed(state, n, cold, dst, nullptr, [&] {
        std::memset(dst.data(), ++value & 15, n);
        benchmark::DoNotOptimize(dst.data());
    });
}

void memcpyFloor(benchmark::State& state, std::size_t n, bool cold) {
    std::vector<std::uint8_t> dst(n), src(n, 7);
    timed(state, n, cold, dst, &src, [&] {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::DoNotOptimize(dst.data());
    });
}

// Non-temporal 16-byte stores from a register: what a conversion that
// writes each window pixel once, past the cache, cannot beat.
void streamFloor(benchmark::State& state, std::size_t n, bool cold) {
    std::vector<std::uint8_t> storage(n + 64);
    auto* aligned = reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(storage.data()) + 63) & ~std::uintptr_t{63});
    int value = 0;
    timed(state, n, cold, storage, nullptr, [&] {
#if defined(__SSE2__)
        const __m128i v = _mm_set1_epi32(++value);
        for (std::size_t i = 0; i < n; i += 64) {
            auto* p = reinterpret_cast<__m128i*>(aligned + i);
            _mm_stream_si128(p, v);
            _mm_stream_si128(p + 1, v);
            _mm_stream_si128(p + 2, v);
            _mm_stream_si128(p + 3, v);
        }
        _mm_sfence();
#else
        std::memset(aligned, ++value, n);
#endif
        benchmark::DoNotOptimize(aligned);
    });
}

void FloorMemsetIndexedHot(benchmark::State& state) { memsetFloor(state, indexedBytes, false); }
void FloorMemsetIndexedCold(benchmark::State& state) { memsetFloor(state, indexedBytes, true); }
void FloorMemcpyIndexedHot(benchmark::State& state) { memcpyFloor(state, indexedBytes, false); }
void FloorMemcpyIndexedCold(benchmark::State& state) { memcpyFloor(state, indexedBytes, true); }
void FloorMemsetWindowHot(benchmark::State& state) { memsetFloor(state, windowBytes(static_cast<int>(state.range(0))), false); }
void FloorMemsetWindowCold(benchmark::State& state) { memsetFloor(state, windowBytes(static_cast<int>(state.range(0))), true); }
void FloorMemcpyWindowHot(benchmark::State& state) { memcpyFloor(state, windowBytes(static_cast<int>(state.range(0))), false); }
void FloorMemcpyWindowCold(benchmark::State& state) { memcpyFloor(state, windowBytes(static_cast<int>(state.range(0))), true); }
void FloorStreamWindowHot(benchmark::State& state) { streamFloor(state, windowBytes(static_cast<int>(state.range(0))), false); }
void FloorStreamWindowCold(benchmark::State& state) { streamFloor(state, windowBytes(static_cast<int>(state.range(0))), true); }

BENCHMARK(FloorMemsetIndexedHot)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorMemsetIndexedCold)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorMemcpyIndexedHot)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorMemcpyIndexedCold)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorMemsetWindowHot)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorMemsetWindowCold)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorMemcpyWindowHot)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorMemcpyWindowCold)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorStreamWindowHot)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorStreamWindowCold)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The least a text width needs: one table read per character of a
// 40-character sentence, summed.
void FloorTableSum40(benchmark::State& state) {
    static constexpr char sentence[] = "Aviation routine weather report, 25 deg.";
    static_assert(sizeof sentence - 1 == 40);
    int advances[256];
    for (int i = 0; i < 256; ++i) advances[i] = 10 + i % 13;
    benchmark::DoNotOptimize(advances);
    for (auto _ : state) {
        const char* s = sentence;
        benchmark::DoNotOptimize(s);
        int sum = 0;
        for (int i = 0; i < 40; ++i) sum += advances[static_cast<unsigned char>(s[i])];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["characters"] = 40;
}
BENCHMARK(FloorTableSum40);

}  // namespace
