#include "web.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "processes.h"

namespace fs = std::filesystem;

void webRows(Report& report, const fs::path& build) {
    const fs::path web = build.parent_path() / "build-web";
    if (!fs::exists(web / "metar.wasm") || !fs::exists(web / "metar.js")) {
        report.note("The web edition's size and first frame are measured when " + web.string() +
                    " holds a build (make web).");
        return;
    }
    report.section("Web edition (" + web.string() + ")");
    const auto bytes = fs::file_size(web / "metar.wasm") + fs::file_size(web / "metar.js");
    const Floor none{NAN, 0, "no floor measured", "—"};
    report.row("metar.wasm + metar.js", "< 2 MB", format("%.2f MB", bytes / 1048576.0), bytes < 2u * 1048576u, none);
    const fs::path test = build.parent_path() / "web" / "test" / "course.test.mjs";
    if (!fs::exists(build.parent_path() / "web" / "test" / "node_modules" / "playwright-core")) {
        report.note("The web edition's first frame needs its browser test (make test-web installs what it needs).");
        return;
    }
    const Output run = capture({"node", "--test", test.string()},
                               {"METAR_WEB_DIR=" + fs::absolute(web).string(),
                                "METAR_DRIVE=" + fs::absolute(build / "tools" / "metar-drive").string()});
    const auto at = run.text.find("first frame drawn ");
    if (at == std::string::npos) {
        report.failed("web first frame", "the browser test printed none");
        return;
    }
    const double ms = std::strtod(run.text.c_str() + at + std::strlen("first frame drawn "), nullptr);
    report.row("First frame in headless Chromium, after navigation", "< 500 ms", format("%.1f ms", ms), ms < 500, none);
}

