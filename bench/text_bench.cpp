// Text drawing costs: a screen of stroked text, and the measuring that
// layouts do before they draw.
#include <benchmark/benchmark.h>

#include "ink.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"

using namespace platform;

namespace {

// The count of 40 is in characters, not bytes: in UTF-8 the degree sign and the two é take two
// bytes each.
constexpr const char* sentence = "Aviation routine weather report, 25° été";  // 40 characters

// The device is handed over by address, so the caller keeps it as a local that outlives all the
// drawing of its benchmark.
void openHeadless(HeadlessDevice& dev) {
    setDevice(&dev);
    for (int font : {SansSerifFont, TriplexFont, SmallFont}) registerbgifont(font);
    int driver = Detect, mode = 0;
    initgraph(driver, mode, " ");
}

// 100 lines of 40 characters, the way a full screen of lesson text is drawn.
void drawLines(benchmark::State& state, int font, int size) {
    HeadlessDevice dev(640, 480);
    openHeadless(dev);
    settextstyle(font, HorizDir, size);
    settextjustify(LeftText, TopText);
    setcolor(White);
    auto draw = [] {
        for (int i = 0; i < 100; ++i) outtextxy(4, (i * 19) % 460, sentence);
    };
    // The pixels the glyphs write, each time: lines overlap, and so may a
    // glyph and the next.
    reportPixels(state, textPixelsWrittenBy(draw));
    for (auto _ : state) {
        draw();
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 100);
    state.SetLabel("items = lines");
}

void BM_HundredLinesTriplex2(benchmark::State& state) { drawLines(state, TriplexFont, 2); }
void BM_HundredLinesSmall5(benchmark::State& state) { drawLines(state, SmallFont, 5); }
void BM_HundredLinesSansSerif2(benchmark::State& state) { drawLines(state, SansSerifFont, 2); }
void BM_HundredLinesTriplex8(benchmark::State& state) { drawLines(state, TriplexFont, 8); }
void BM_HundredLinesDefault1(benchmark::State& state) { drawLines(state, DefaultFont, 1); }

void BM_TextwidthTriplex2(benchmark::State& state) {
    HeadlessDevice dev(640, 480);
    openHeadless(dev);
    settextstyle(TriplexFont, HorizDir, 2);
    for (auto _ : state) benchmark::DoNotOptimize(textwidth(sentence));
    state.counters["characters"] = 40;
}

}  // namespace

BENCHMARK(BM_HundredLinesTriplex2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredLinesSmall5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredLinesSansSerif2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredLinesTriplex8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredLinesDefault1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextwidthTriplex2);
