// Costs of the raster primitives that whole screens are made of, on the
// reference 640 x 480 screen, and beside each shape and fill its floor: one
// memset for each row run of the pixels it writes (FloorRuns...).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "ink.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"

using namespace platform;

namespace {

void openReferenceScreen() {
    static HeadlessDevice dev{640, 480};
    setDevice(&dev);
    int driver = Detect, mode = 0;
    initgraph(driver, mode, " ");
}

void FullScreenBar(benchmark::State& state) {
    openReferenceScreen();
    int colour = 0;
    for (auto _ : state) {
        setfillstyle(SolidFill, colour++ & 15);
        bar(0, 0, 639, 479);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
    reportPixels(state, 640 * 480);
}
BENCHMARK(FullScreenBar);

// A region behind White walls, refilled from (x, y) in another colour each pass.
struct Refill {
    void (*walls)();
    int x, y;
    long pixels;
};

void drawWalls(const Refill& r) {
    openReferenceScreen();
    setcolor(White);
    r.walls();
}

void refill(benchmark::State& state, const Refill& r) {
    drawWalls(r);
    int colour = 0;
    for (auto _ : state) {
        setfillstyle(SolidFill, (colour++ & 1) ? Blue : Green);
        floodfill(r.x, r.y, White);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * r.pixels);
    reportPixels(state, r.pixels);
}

// The floor of a fill: one memset for each row run of the region.
void refillFloor(benchmark::State& state, const Refill& r) {
    drawWalls(r);
    setfillstyle(SolidFill, Blue);
    memsetRuns(state, runsChangedBy([&] { floodfill(r.x, r.y, White); }));
}

// The left half of the screen.
constexpr Refill halfScreen{[] { line(320, 0, 320, 479); }, 100, 240, 320 * 480};
void HalfScreenFloodFill(benchmark::State& state) { refill(state, halfScreen); }
void FloorRunsHalfScreenFloodFill(benchmark::State& state) { refillFloor(state, halfScreen); }
BENCHMARK(HalfScreenFloodFill);
BENCHMARK(FloorRunsHalfScreenFloodFill);

// A 20 x 20 box, the size of the fills of the drawings: what a fill costs
// beyond its own pixels.
constexpr Refill smallBox{[] { rectangle(300, 200, 321, 221); }, 310, 210, 20 * 20};
void SmallFloodFill(benchmark::State& state) { refill(state, smallBox); }
void FloorRunsSmallFloodFill(benchmark::State& state) { refillFloor(state, smallBox); }
BENCHMARK(SmallFloodFill);
BENCHMARK(FloorRunsSmallFloodFill);

void PutImage300x30(benchmark::State& state) {
    openReferenceScreen();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) putpixel(x, y, (x ^ y) & 15);
    Image image;
    getimage(100, 200, 399, 229, image);
    for (auto _ : state) {
        putimage(170, 225, image, CopyPut);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 300 * 30);
    reportPixels(state, 300 * 30);
}
BENCHMARK(PutImage300x30);

void GetImage300x30(benchmark::State& state) {
    openReferenceScreen();
    Image image;
    for (auto _ : state) {
        getimage(100, 200, 399, 229, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    reportPixels(state, 300 * 30);
}
BENCHMARK(GetImage300x30);

// A shape drawn again and again, and beside it its floor: one memset for
// each row run of the pixels it writes.
// A thick frame, a filled disc and a 30-point polygon: the shapes of a
// typical drawing. The frame's runs are mostly three pixels long, too short
// for a memset each to be the least they cost.
void ThickRectangle(benchmark::State& state) {
    openReferenceScreen();
    setlinestyle(SolidLine, 0, ThickWidth);
    reportPixels(state, inkOf([] { rectangle(20, 20, 619, 459); }));
    for (auto _ : state) rectangle(20, 20, 619, 459);
}
BENCHMARK(ThickRectangle);

// A filled shape drawn again and again, and beside it its floor: one
// memset for each row run of the pixels it writes.
template <class Draw>
void shape(benchmark::State& state, Draw draw) {
    openReferenceScreen();
    reportPixels(state, inkOf(draw));
    for (auto _ : state) draw();
}

template <class Draw>
void shapeFloor(benchmark::State& state, Draw draw) {
    openReferenceScreen();
    memsetRuns(state, runsChangedBy(draw));
}

void filledEllipse() { fillellipse(320, 240, 150, 100); }
void FilledEllipse(benchmark::State& state) { shape(state, filledEllipse); }
void FloorRunsFilledEllipse(benchmark::State& state) { shapeFloor(state, filledEllipse); }
BENCHMARK(FilledEllipse);
BENCHMARK(FloorRunsFilledEllipse);

// A pseudo-random sequence that is the same on every machine.
struct Lcg {
    std::uint32_t state = 12345;
    int below(int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    }
};

// 200 filled ellipses of radii 1 to 60 all over the screen, outlined in
// another colour: the discs and puffs of the drawings.
struct Ellipse {
    int x, y, rx, ry, colour;
    void draw() const {
        setcolor(colour);
        setfillstyle(SolidFill, 15 - colour + 1);
        fillellipse(x, y, rx, ry);
    }
};

std::vector<Ellipse> ellipses200() {
    std::vector<Ellipse> ellipses;
    Lcg random;
    for (int i = 0; i < 200; ++i)
        ellipses.push_back({random.below(640), random.below(480), 1 + random.below(60), 1 + random.below(60),
                            1 + random.below(15)});
    return ellipses;
}

// The row runs each ellipse writes, drawn alone, one after the other: where
// they overlap, the later ones write the same pixels again.
std::vector<RowRun> runsOfEach(const std::vector<Ellipse>& ellipses) {
    std::vector<RowRun> runs;
    for (const Ellipse& e : ellipses) {
        cleardevice();
        const std::vector<RowRun> own = runsChangedBy([&] { e.draw(); });
        runs.insert(runs.end(), own.begin(), own.end());
    }
    cleardevice();
    return runs;
}

void FilledEllipses200(benchmark::State& state) {
    openReferenceScreen();
    const std::vector<Ellipse> ellipses = ellipses200();
    reportPixels(state, pixelsIn(runsOfEach(ellipses)));
    for (auto _ : state) {
        for (const Ellipse& e : ellipses) e.draw();
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(FilledEllipses200)->Unit(benchmark::kMicrosecond);

void FloorRunsFilledEllipses200(benchmark::State& state) {
    openReferenceScreen();
    memsetRuns(state, runsOfEach(ellipses200()));
}
BENCHMARK(FloorRunsFilledEllipses200)->Unit(benchmark::kMicrosecond);

// 1000 solid one-pixel lines between random points of the screen.
struct RandomLine {
    int x1, y1, x2, y2, colour;
};
std::vector<RandomLine> randomLines() {
    std::vector<RandomLine> lines;
    Lcg random;
    for (int i = 0; i < 1000; ++i)
        lines.push_back({random.below(640), random.below(480), random.below(640), random.below(480),
                         1 + random.below(15)});
    return lines;
}

void RandomLines1000(benchmark::State& state) {
    openReferenceScreen();
    setlinestyle(SolidLine, 0, NormWidth);
    const std::vector<RandomLine> lines = randomLines();
    long stores = 0;
    for (const RandomLine& l : lines) stores += std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1;
    for (auto _ : state) {
        for (const RandomLine& l : lines) {
            setcolor(l.colour);
            line(l.x1, l.y1, l.x2, l.y2);
        }
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    reportPixels(state, stores);
}
BENCHMARK(RandomLines1000)->Unit(benchmark::kMicrosecond);

// The floor of drawing pixel by pixel: one byte store for each pixel of the
// same 1000 lines, in the same order, from a list of their addresses made
// beforehand, so nothing is left to decide.
void FloorLineStores(benchmark::State& state) {
    openReferenceScreen();
    std::vector<std::uint32_t> at;
    for (const RandomLine& l : randomLines()) {
        cleardevice();
        setcolor(White);
        line(l.x1, l.y1, l.x2, l.y2);
        const int x0 = std::min(l.x1, l.x2), x1 = std::max(l.x1, l.x2);
        const int y0 = std::min(l.y1, l.y2), y1 = std::max(l.y1, l.y2);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (getpixel(x, y) != Black) at.push_back(static_cast<std::uint32_t>(y * 640 + x));
    }
    std::uint8_t* pixels = screen.pixels.data();
    int colour = 0;
    for (auto _ : state) {
        const auto c = static_cast<std::uint8_t>(++colour & 15);
        for (const std::uint32_t i : at) {
            pixels[i] = c;
            benchmark::ClobberMemory();  // one store each, not a vector of them
        }
        benchmark::DoNotOptimize(pixels);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(at.size()));
    reportPixels(state, static_cast<long>(at.size()));
}
BENCHMARK(FloorLineStores)->Unit(benchmark::kMicrosecond);

void pieSlice() { pieslice(320, 240, 300, 120, 150); }
void PieSlice(benchmark::State& state) { shape(state, pieSlice); }
void FloorRunsPieSlice(benchmark::State& state) { shapeFloor(state, pieSlice); }
BENCHMARK(PieSlice);
BENCHMARK(FloorRunsPieSlice);

// A star of 30 points.
void fillPoly30() {
    static const std::vector<int> points = [] {
        std::vector<int> p(60);
        for (int i = 0; i < 30; ++i) {
            const double a = i * 2 * std::numbers::pi / 30;
            const double r = i % 2 ? 80 : 200;
            p[2 * i] = 320 + static_cast<int>(r * std::cos(a));
            p[2 * i + 1] = 240 - static_cast<int>(r * std::sin(a));
        }
        return p;
    }();
    fillpoly(30, points.data());
}
void FillPoly30(benchmark::State& state) { shape(state, fillPoly30); }
void FloorRunsFillPoly30(benchmark::State& state) { shapeFloor(state, fillPoly30); }
BENCHMARK(FillPoly30);
BENCHMARK(FloorRunsFillPoly30);

void LineFarOffScreen(benchmark::State& state) {
    openReferenceScreen();
    reportPixels(state, inkOf([] { line(-1'000'000'000, 7, 1'000'000'000, 400); }));
    for (auto _ : state) line(-1'000'000'000, 7, 1'000'000'000, 400);
}
BENCHMARK(LineFarOffScreen);

}  // namespace
