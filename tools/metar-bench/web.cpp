/*
 * Adds the web edition's rows to the report in two stages, each of which needs more to be present
 * than the one before. The download size comes from the built files alone; the first frame comes
 * from running a browser test under node and picking its timings out of the printed text. A
 * missing prerequisite leaves a note and ends the work early, whereas a test that ran without
 * printing a first frame counts as a failure.
 */
#include "web.h"

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>

#include "processes.h"

namespace fs = std::filesystem;

namespace {

// A size in bytes with its thousands apart: "416,039 B".
std::string bytesText(std::uintmax_t n) {
    std::string digits = std::to_string(n);
    // Works from the right, so an insertion never shifts the places still to come: 1234567 becomes
    // 1234,567 and then 1,234,567. The index is signed because it drops to zero or below, as with
    // two digits, where it starts at -1.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits + " B";
}

}  // namespace

void webRows(Report& report, const fs::path& build) {
    const fs::path web = build.parent_path() / "build-web" / "site";
    if (!fs::exists(web / "metar.wasm") || !fs::exists(web / "metar.js")) {
        report.note("The web edition's size and first frame are measured when " + web.string() +
                    " holds a build (make web).");
        return;
    }
    report.section("Web edition (" + web.string() + ")");
    const auto bytes = fs::file_size(web / "metar.wasm") + fs::file_size(web / "metar.js");
    // What must cross the network at the least: the smallest precompressed
    // copies that a static server sends as they are.
    Floor sent{NAN, static_cast<double>(bytes), "no precompressed copy", "—"};
    std::string copies;
    for (const char* suffix : {".gz", ".br"}) {
        if (!fs::exists(web / (std::string("metar.wasm") + suffix))) continue;
        const auto packed = fs::file_size(web / (std::string("metar.wasm") + suffix)) +
                            fs::file_size(web / (std::string("metar.js") + suffix));
        const std::string name = suffix[1] == 'b' ? "brotli" : "gzip";
        copies += "; " + name + " " + bytesText(packed);
        // The first copy found replaces the NaN, since no comparison with NaN would be true; after
        // that only a smaller total does.
        if (std::isnan(sent.value) || packed < sent.value)
            sent = {static_cast<double>(packed), static_cast<double>(bytes),
                    "the " + name + " copies a static server sends", bytesText(packed)};
    }
    // The budget is judged on the uncompressed total, which must stay below 2,097,152 bytes; the
    // packed sizes are only listed beside it and serve as the floor.
    report.row("metar.wasm + metar.js", "< 2 MB", bytesText(bytes) + copies, bytes < 2u * 1048576u, sent);
    const fs::path test = build.parent_path() / "web" / "test" / "course.test.mjs";
    if (!fs::exists(build.parent_path() / "web" / "test" / "node_modules" / "playwright-core")) {
        report.note("The web edition's first frame needs its browser test (make test-web installs what it needs).");
        return;
    }
    // Both paths are made absolute so that they hold whatever directory the test works in.
    const Output run = capture({"node", "--test", test.string()},
                               {"METAR_WEB_DIR=" + fs::absolute(web).string(),
                                "METAR_DRIVE=" + fs::absolute(build / "tools" / "metar-drive").string()});
    const auto at = run.text.find("first frame drawn ");
    if (at == std::string::npos) {
        report.failed("web first frame", "the browser test printed none");
        return;
    }
    // The search text must match the test's wording exactly. strtod skips leading blanks and stops
    // at the first character that is not part of a number, so a unit after the figure does no
    // harm.
    const double ms = std::strtod(run.text.c_str() + at + std::strlen("first frame drawn "), nullptr);
    // No frame before the program's code has arrived and been compiled.
    Floor compiled{NAN, ms, "not printed by the browser test", "—"};
    const auto floorAt = run.text.find("program fetched and compiled ");
    // Without this line the floor stays NaN and the row still appears, with a dash for its ratio.
    if (floorAt != std::string::npos) {
        const double floorMs = std::strtod(run.text.c_str() + floorAt + std::strlen("program fetched and compiled "), nullptr);
        compiled = {floorMs, ms, "fetching and compiling metar.wasm on an empty page of the same server",
                    format("%.1f ms", floorMs)};
    }
    report.row("First frame in headless Chromium, after navigation", "< 500 ms", format("%.1f ms", ms), ms < 500,
               compiled);
}

