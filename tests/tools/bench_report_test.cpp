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

// The line of the table that starts with this figure.
std::string rowOf(const std::string& report, const std::string& figure) {
    const auto at = report.find("| " + figure + " |");
    return at == std::string::npos ? "" : report.substr(at, report.find('\n', at) - at);
}

// Each case is set against its floor scaled to the bytes, pixels or
// characters it counts, whatever the time units; the report names those
// within 1.5x of their floor apart from the others.
TEST(BenchReport, EveryCaseBesideItsFloorScaledToWhatItWrites) {
    Benchmarks cases;
    ASSERT_TRUE(cases.load(output({
        benchCase("FloorMemsetIndexedHot/manual_time", 4000, "ns", "bytes", 307200),
        benchCase("FloorLineStores", 100, "us", "pixels", 1000),
        benchCase("FloorTableSum40", 20, "ns", "characters", 40),
        benchCase("FullScreenBar", 6, "us", "pixels", 307200),
        benchCase("HalfScreenFloodFill", 0.004, "ms", "pixels", 153600),
        benchCase("RandomLines1000", 300, "us", "pixels", 500),
        benchCase("BM_TextwidthTriplex2", 200, "ns", "characters", 40),
        benchCase("SomethingNew", 5, "us"),
    })));
    Floors floors{cases};
    Report report;
    benchmarkRows(report, floors);
    const std::string md = report.markdown("a test");
    struct Row {
        const char* figure;
        const char* ratio;
        bool close;
    } rows[] = {
        {"`FullScreenBar`", "1.50×", true},     // 6 µs over one memset of 4 µs
        {"`HalfScreenFloodFill`", "2.00×", false},  // 4 µs over half a memset
        {"`RandomLines1000`", "6.00×", false},   // 300 µs over 500 stores at 0.1 µs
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
    EXPECT_NE(rowOf(md, "`SomethingNew`").find("no floor measured | — |"), std::string::npos) << md;
    // The floors themselves are no figures of their own.
    EXPECT_EQ(rowOf(md, "`FloorLineStores`"), "");
}

}  // namespace
