// metar-bench [--build DIR] [--report FILE]
// Measures the course against its budgets on this machine and writes one
// markdown table, printed and written to FILE (DIR/bench-report.md unless
// told otherwise). Each figure stands beside the physical floor it is
// bounded by, measured in the same run, and its ratio to it:
//   - DIR/metar_bench against a private Xvfb: the floors (memory, pixel
//     stores, the X server's copy of a window and a round trip), the Google
//     Benchmark cases, among them the desktop device's presents and the
//     wind lesson's slide;
//   - the desktop program (DIR/metar) under the same X server: start-up to
//     the first pixels of the credits, idle CPU at the main menu, peak memory;
//   - the walk through the whole course, headless, in processes of its own:
//     the drawing time of every screen, its wall time, its peak memory;
//   - the web edition's size and first frame when build-web/ exists beside DIR.
// Exit code 0 when every figure was measured, over budget or not; 1 when a
// measurement failed (the table says which); 64 on bad arguments.
//
// metar-bench --walk runs the walk in this process and prints its figures,
// one a line; metar-bench --hold-frames SCALE holds the frames of a course
// and prints its peak memory. The driver runs both in processes of their own.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "benchmarks.h"
#include "desktop.h"
#include "processes.h"
#include "report.h"
#include "support/x_connection.h"
#include "support/xserver.h"
#include "walk.h"
#include "web.h"

namespace fs = std::filesystem;

namespace {

int driverMode(const fs::path& build, fs::path reportPath, const std::string& self) {
    if (reportPath.empty()) reportPath = build / "bench-report.md";
    const std::string machine = machineName();
    Report report;
    XServer x;
    XConnection xlib;
    Benchmarks cases;
    Floors floors{cases};
    floors.processStartMs = processStartMs(21);
    if (x.display.empty() || !xlib.open(x.display)) {
        report.failed("desktop", "no private Xvfb");
    } else {
        std::cerr << "metar-bench: metar_bench\n";
        std::string why;
        if (!cases.run(build, x.display, why)) report.failed("metar_bench", why);
    }
    floorRows(report, floors);
    if (xlib.display) {
        std::cerr << "metar-bench: the desktop program\n";
        desktopRows(report, x, xlib, build, self);
    }
    std::cerr << "metar-bench: the walk\n";
    walkRows(report, self, floors);
    if (!cases.cases().empty()) benchmarkRows(report, floors);
    xlib.close();
    webRows(report, build);
    const std::string text = report.markdown(machine);
    std::ofstream(reportPath) << text;
    std::cout << text;
    return report.failures() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path build = "build", reportPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--walk") return walkMode();
        if (a == "--hold-frames" && i + 1 < argc) return holdFramesMode(std::atoi(argv[i + 1]));
        if (a == "--build" && i + 1 < argc) {
            build = argv[++i];
        } else if (a == "--report" && i + 1 < argc) {
            reportPath = argv[++i];
        } else {
            std::cerr << "usage: metar-bench [--build DIR] [--report FILE]\n";
            return 64;
        }
    }
    return driverMode(build, reportPath, fs::canonical("/proc/self/exe").string());
}
