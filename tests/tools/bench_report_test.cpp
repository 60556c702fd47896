#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "benchmarks.h"
#include "report.h"

namespace {

// Google Benchmark's output as metar_bench writes it, cut down to what the
// report reads.
nlohmann::json output(const std::vector<nlohmann::json>& cases) {
    nlohmann::json out = nlohmann::json::object();
    out["context"] = nlohmann::json{{"num_cpus", 1}};
    out["benchmarks"] = cases;
    return out;
}

nlohmann::json benchCase(const std::string& name, double time, const std::string& unit, const char* counter = nullptr,
                         double count = 0) {
    nlohmann::json c{{"name", name}, {"real_time", time}, {"time_unit", unit}};
    if (counter) c[counter] = count;
    return c;
}

// The report of these cases' rows, as benchmarkRows writes them.
std::string reportOf(const std::vector<nlohmann::json>& cases) {
    Benchmarks loaded;
    EXPECT_TRUE(loaded.load(output(cases)));
    Floors floors{loaded};
    Report report;
    benchmarkRows(report, floors);
    return report.markdown("a test");
}

// The line of the table that starts with this figure.
std::string rowOf(const std::string& report, const std::string& figure) {
    const auto at = report.find("| " + figure + " |");
    return at == std::string::npos ? "" : report.substr(at, report.find('\n', at) - at);
}

// Each case is set against its floor scaled to the bytes, pixels or
// characters it counts, whatever the time units; the report names those
// within 1.5x of their floor apart from the others. A fill or a filled
// shape with a floor case of its own (FloorRuns and its name: a memset for
// each row run it writes) is set against that one, never against a memset
// of as many bytes in one piece, which it could not reach; one whose runs
// were not measured has no floor.
TEST(BenchReport, EveryCaseBesideItsFloorScaledToWhatItWrites) {
    const std::string md = reportOf({
        benchCase("FloorMemsetIndexedHot/manual_time", 4000, "ns", "bytes", 307200),
        benchCase("FloorLineStores", 100, "us", "pixels", 1000),
        benchCase("FloorTableSum40", 20, "ns", "characters", 40),
        benchCase("FloorRunsHalfScreenFloodFill", 2, "us", "pixels", 153600),
        benchCase("FloorRunsSmallFloodFill", 40, "ns", "pixels", 400),
        benchCase("FullScreenBar", 6, "us", "pixels", 307200),
        benchCase("HalfScreenFloodFill", 0.004, "ms", "pixels", 153600),
        benchCase("SmallFloodFill", 600, "ns", "pixels", 400),
        benchCase("PieSlice", 7, "us", "pixels", 35000),
        benchCase("RandomLines1000", 300, "us", "pixels", 500),
        benchCase("BM_TextwidthTriplex2", 200, "ns", "characters", 40),
        benchCase("SomethingNew", 5, "us"),
    });
    struct Row {
        const char* figure;
        const char* ratio;
        bool close;
    } rows[] = {
        {"`FullScreenBar`", "1.50×", true},         // 6 µs over one memset of 4 µs
        {"`HalfScreenFloodFill`", "2.00×", false},  // 4 µs over its 480 runs' 2 µs
        {"`SmallFloodFill`", "15×", false},         // 600 ns over its runs' 40 ns
        {"`RandomLines1000`", "6.00×", false},      // 300 µs over 500 stores at 0.1 µs
        {"`BM_TextwidthTriplex2`", "10×", false},   // 200 ns over 40 reads at 0.5 ns
    };
    for (const Row& r : rows) {
        const std::string line = rowOf(md, r.figure);
        EXPECT_NE(line.find("| " + std::string(r.ratio) + " |"), std::string::npos) << md;
        const std::string list = md.substr(md.find(r.close ? "Within 1.5×" : "Further from it"));
        EXPECT_NE(list.substr(0, list.find('\n')).find(std::string(r.figure) + " (" + r.ratio + ")"),
                  std::string::npos)
            << md;
    }
    const std::string runs = "`FloorRunsSmallFloodFill` scaled to its count: a memset for each row run";
    EXPECT_NE(rowOf(md, "`SmallFloodFill`").find(runs), std::string::npos) << md;
    for (const char* without : {"`SomethingNew`", "`PieSlice`"})
        EXPECT_NE(rowOf(md, without).find("no floor measured | — |"), std::string::npos) << md;
    // The floors themselves are no figures of their own.
    EXPECT_EQ(rowOf(md, "`FloorLineStores`"), "");
    EXPECT_EQ(rowOf(md, "`FloorRunsSmallFloodFill`"), "");
}

// The report's texts are made with format and duration: a long one is not
// cut off, and each unit suits its figure.
TEST(BenchReport, FiguresAreWrittenWholeInTheirUnits) {
    const std::string words(100, 'w');
    EXPECT_EQ(format((words + " %.1f ms").c_str(), 2.25), words + " 2.2 ms");
    EXPECT_EQ(duration(0.0209), "20.9 ns");
    EXPECT_EQ(duration(2.5), "2.50 µs");
    EXPECT_EQ(duration(1316), "1.316 ms");
    EXPECT_EQ(duration(2.5e6), "2.50 s");
}

// A present of a new screen changes a part of the window, but waits for a
// whole round trip to the X server: its floor is that round trip and the
// part of the rest of a whole present's floor, the server's copy beyond
// the round trip and the streaming write.
TEST(BenchReport, APartialPresentWaitsForAWholeRoundTrip) {
    nlohmann::json full = benchCase("DesktopPresentFullScreen/iterations:1/manual_time", 400, "us");
    for (const std::string suffix : {"", "_small"}) {
        full["scale" + suffix] = suffix.empty() ? 2 : 1;
        full["upload_us" + suffix] = 140;
        full["roundtrip_us" + suffix] = 50;
        full["median_us" + suffix] = 380;
        full["convert_us" + suffix] = 110;
        full["small_upload_us" + suffix] = 50;
        full["max_us" + suffix] = 500;
    }
    nlohmann::json changes = benchCase("DesktopPresentScreenChanges/iterations:1/manual_time", 330, "us");
    for (const auto& [key, value] : std::vector<std::pair<std::string, double>>{
             {"new_screen_median_us", 330}, {"new_screen_median_us_small", 130}, {"changed_fraction", 0.1},
             {"new_screens", 100}, {"scale", 2}, {"scale_small", 1}, {"new_screen_max_us", 500},
             {"new_screen_max_us_small", 200}, {"median_us", 80}, {"max_us", 600}, {"presents", 1800}})
        changes[key] = value;
    const std::string md = reportOf({
        benchCase("FloorStreamWindowCold/1/manual_time", 30, "us", "bytes", 1228800),
        benchCase("FloorStreamWindowCold/2/manual_time", 120, "us", "bytes", 4915200),
        full,
        changes,
    });
    // Scale 2: 50 + 0.1 x (140 - 50 + 120) = 71 µs; 330 µs is 4.6 times that.
    const std::string scaled =
        rowOf(md, "Present, a new screen of the walk over the one before it, median of 100 (scale 2)");
    EXPECT_NE(scaled.find("| 71.0 µs, a round trip to the X server and 10 % (the pixels a new screen changes, "
                          "median) of the rest of the X server's copy"),
              std::string::npos)
        << md;
    EXPECT_NE(scaled.find("| 4.65× |"), std::string::npos) << md;
    // Scale 1: 50 + 0.1 x (140 - 50 + 30) = 62 µs.
    EXPECT_NE(rowOf(md, "The same in a 640 x 480 window (scale 1)").find("| 62.0 µs,"), std::string::npos) << md;
    // Every pixel: the whole copy, round trip included, and the whole write.
    EXPECT_NE(rowOf(md, "Present, every pixel changed (scale 2)").find("| 260.0 µs,"), std::string::npos) << md;
}

}  // namespace
