// Costs of the raster primitives that whole screens are made of, on the
// reference 640 x 480 screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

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
}
BENCHMARK(FullScreenBar);

// The left half behind a wall; each pass refills it in another colour.
void HalfScreenFloodFill(benchmark::State& state) {
    openReferenceScreen();
    setcolor(White);
    line(320, 0, 320, 479);
    int colour = 0;
    for (auto _ : state) {
        setfillstyle(SolidFill, (colour++ & 1) ? Blue : Green);
        floodfill(100, 240, White);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 320 * 480);
}
BENCHMARK(HalfScreenFloodFill);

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
}
BENCHMARK(PutImage300x30);

void GetImage300x30(benchmark::State& state) {
    openReferenceScreen();
    Image image;
    for (auto _ : state) {
        getimage(100, 200, 399, 229, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(GetImage300x30);

// A thick frame, a filled disc and a 30-point polygon: the shapes of a
// typical drawing.
void ThickRectangle(benchmark::State& state) {
    openReferenceScreen();
    setlinestyle(SolidLine, 0, ThickWidth);
    for (auto _ : state) rectangle(20, 20, 619, 459);
}
BENCHMARK(ThickRectangle);

void FilledEllipse(benchmark::State& state) {
    openReferenceScreen();
    for (auto _ : state) fillellipse(320, 240, 150, 100);
}
BENCHMARK(FilledEllipse);

void PieSlice(benchmark::State& state) {
    openReferenceScreen();
    for (auto _ : state) pieslice(320, 240, 300, 120, 150);
}
BENCHMARK(PieSlice);

void FillPoly30(benchmark::State& state) {
    openReferenceScreen();
    int points[60];
    for (int i = 0; i < 30; ++i) {
        const double a = i * 2 * std::numbers::pi / 30;
        const double r = i % 2 ? 80 : 200;
        points[2 * i] = 320 + static_cast<int>(r * std::cos(a));
        points[2 * i + 1] = 240 - static_cast<int>(r * std::sin(a));
    }
    for (auto _ : state) fillpoly(30, points);
}
BENCHMARK(FillPoly30);

void LineFarOffScreen(benchmark::State& state) {
    openReferenceScreen();
    for (auto _ : state) line(-1'000'000'000, 7, 1'000'000'000, 400);
}
BENCHMARK(LineFarOffScreen);

}  // namespace
