/*
 * Runs the metar_bench program, loads the cases from its JSON output and turns them into report
 * rows, with a figure set beside a floor, the least time its work could cost, where one was
 * measured in the same run. The cases must be loaded first: the row writers only read them,
 * through Floors, and find them by exact name or by the start of a name. Floor cases sit in the
 * same list as the cases they bound and are scaled to the bytes, pixels or characters of each. A
 * missing number travels as NAN, so it fails a goal's comparison instead of passing as zero.
 */
#include "benchmarks.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "processes.h"

namespace fs = std::filesystem;

// Brings the time to microseconds whatever unit the case was written in: 2.5 with "ms" gives 2500,
// 800 with "ns" gives 0.8. A time in "us" falls through unchanged, and a missing time stays NAN
// through the arithmetic.
double Case::microseconds() const {
    const double t = fields.value("real_time", NAN);
    const std::string unit = fields.value("time_unit", "ns");
    if (unit == "ns") return t / 1000;
    if (unit == "ms") return t * 1000;
    if (unit == "s") return t * 1e6;
    return t;
}

// A counter that is absent or not a number gives NAN, not 0, so callers can tell "not measured"
// from a real zero with isnan.
double Case::counter(const std::string& key) const {
    const auto it = fields.find(key);
    return it != fields.end() && it->is_number() ? it->get<double>() : NAN;
}

bool Case::failed() const { return fields.value("error_occurred", false); }
std::string Case::error() const { return fields.value("error_message", std::string()); }

// On failure, why gets the exit code and the console file to read. A code of 0 there means that
// the program ended normally but its output did not parse or held no case.
bool Benchmarks::run(const fs::path& build, const std::string& display, std::string& why) {
    const fs::path json = build / "bench.json";
    const fs::path console = build / "bench-console.txt";
    std::error_code ignored;
    // Output left by an earlier run must go first: if the program ended without writing its file,
    // the old figures would otherwise be loaded as new ones. The error code keeps a failed removal
    // from throwing.
    fs::remove(json, ignored);
    const Output run = capture({(build / "metar_bench").string(), "--benchmark_out=" + json.string(),
                                "--benchmark_out_format=json"},
                               {"DISPLAY=" + display}, console.string());
    std::ifstream in(json);
    // The exit code is tested first, so a failed run adds no cases. With false as its last
    // argument the parser reports bad or empty input as a discarded value, which load turns down,
    // instead of throwing.
    if (run.code != 0 || !load(nlohmann::json::parse(in, nullptr, false))) {
        why = "it ended with " + std::to_string(run.code) + ", see " + console.string();
        return false;
    }
    return true;
}

// Appends to cases_ in the order of the output, which is also the order of the report's rows.
// Entries that are not objects are skipped, because the accessors of Case look fields up by key.
bool Benchmarks::load(const nlohmann::json& output) {
    if (output.is_discarded() || !output.is_object() || !output.contains("benchmarks") ||
        !output["benchmarks"].is_array())
        return false;
    for (const auto& b : output["benchmarks"])
        if (b.is_object()) cases_.push_back({b.value("name", std::string()), b});
    return !cases_.empty();
}

// The result points into cases_, so it must not be kept across another load. Where a name occurs
// twice, the first one is found.
const Case* Benchmarks::find(const std::string& name) const {
    for (const Case& c : cases_)
        if (c.name == name) return &c;
    return nullptr;
}

// rfind with position 0 can match only at the very start, so this tests a prefix without searching
// the rest of the name. The first match in output order wins.
const Case* Benchmarks::withPrefix(const std::string& prefix) const {
    for (const Case& c : cases_)
        if (c.name.rfind(prefix, 0) == 0) return &c;
    return nullptr;
}

// Floor takes the floor before the figure, the reverse of the parameters here. Swapping them would
// still compile, as both are doubles.
Floor timeFloor(double figureUs, double floorUs, const std::string& what) {
    return Floor{floorUs, figureUs, what, duration(floorUs)};
}

namespace {

// What a case's work is counted in: bytes or pixels written (one byte
// each), or characters measured.
double unitsOf(const Case& c) {
    // The order decides for a case that carries several of these counters: bytes win over pixels,
    // and pixels over characters.
    for (const char* key : {"bytes", "pixels", "characters"})
        if (const double n = c.counter(key); !std::isnan(n)) return n;
    return NAN;
}

// What each case is bounded by: the floor case whose cost per byte (or
// pixel) times the case's own count is the least its work can cost.
struct Rule {
    const char* prefix;
    // Looked up by its whole name, "/manual_time" included. If the benchmark is renamed and this
    // is not, the cases under the rule are reported without a floor.
    const char* floor;
    const char* what;
};
// The first matching prefix is taken, so a longer prefix must stand before a shorter one that it
// begins with: "convertWholeFrame/1" would never be reached after "convertWholeFrame/".
constexpr Rule rules[] = {
    {"convertWholeFrame/1", "FloorStreamWindowCold/1/manual_time", "cold streaming write of a window frame"},
    {"convertWholeFrame/", "FloorStreamWindowCold/2/manual_time", "cold streaming write of as many bytes"},
    {"FullScreenBar", "FloorMemsetIndexedHot/manual_time", "hot memset of its bytes"},
    {"PutImage", "FloorMemcpyIndexedHot/manual_time", "hot memcpy of its bytes"},
    {"GetImage", "FloorMemcpyIndexedHot/manual_time", "hot memcpy of its bytes"},
    {"ThickRectangle", "FloorMemsetIndexedHot/manual_time", "hot memset of its pixels"},
    {"RandomLines", "FloorLineStores", "a store a pixel, from a list"},
    {"LineFarOffScreen", "FloorLineStores", "a store a pixel, from a list"},
    {"BM_HundredLines", "FloorLineStores", "a store for each pixel its glyphs write, from a list"},
    {"BM_Textwidth", "FloorTableSum40", "a table read a character"},
};

// "FloorStreamWindowCold/1/manual_time" becomes "FloorStreamWindowCold/1"; a name without the
// suffix comes back whole.
std::string shortName(const std::string& name) {
    const auto at = name.find("/manual_time");
    return at == std::string::npos ? name : name.substr(0, at);
}

// A filled shape or a fill has a floor of its own, FloorRuns and its name:
// one memset for each row run of the pixels it writes. The others follow
// the rules.
struct FloorOf {
    std::string floor, what;
};
std::optional<FloorOf> floorFor(const Benchmarks& cases, const std::string& name) {
    // A case's own floor goes before the rules, so a name that also matches a rule's prefix still
    // gets the closer bound.
    if (const std::string own = "FloorRuns" + shortName(name); cases.find(own))
        return FloorOf{own, "a memset for each row run of what it writes, from a list"};
    for (const Rule& r : rules)
        if (name.rfind(r.prefix, 0) == 0) return FloorOf{r.floor, r.what};
    return std::nullopt;
}

}  // namespace

double Floors::frameMemsetUs() const {
    const Case* c = cases.find("FloorMemsetIndexedHot/manual_time");
    return c && !c->failed() ? c->microseconds() : NAN;
}

// Scales in proportion to the count: a floor case that takes 10 us for 307200 bytes gives 5 us for
// a case that writes 153600. Nothing is returned when the floor case is absent or failed, or when
// either count is unknown.
std::optional<Floor> Floors::scaled(const std::string& floorCase, double units, double figureUs,
                                    const std::string& what) const {
    const Case* f = cases.find(floorCase);
    // Written as !(x > 0) so that it turns away NAN as well as zero; x <= 0 would let NAN through
    // to the division below.
    if (!f || f->failed() || !(unitsOf(*f) > 0) || std::isnan(units)) return std::nullopt;
    const double us = f->microseconds() * units / unitsOf(*f);
    return timeFloor(figureUs, us, "`" + shortName(floorCase) + "` scaled to its count: " + what);
}

void floorRows(Report& report, const Floors& floors) {
    report.section("Floors, measured in this run");
    for (const Case& c : floors.cases.cases()) {
        if (c.name.rfind("Floor", 0) != 0) continue;
        if (c.failed()) {
            report.failed(c.name, c.error());
            continue;
        }
        std::string measured = duration(c.microseconds());
        const double bytes = c.counter("bytes_per_second"), runs = c.counter("runs");
        if (!std::isnan(bytes)) measured += format(", %.1f GB/s", bytes / 1e9);
        if (!std::isnan(runs)) measured += format(", %.0f runs", runs) + format(" of %.0f pixels", c.counter("pixels"));
        report.floorRow("`" + shortName(c.name) + "`", measured);
    }
    // Passed over in silence when the case is missing or failed, since desktopDeviceRows reports
    // that same case.
    if (const Case* b = floors.cases.withPrefix("DesktopPresentFullScreen"); b && !b->failed()) {
        for (const std::string suffix : {"", "_small"})
            report.floorRow("X server: copy of the unchanged window (scale " + format("%.0f", b->counter("scale" + suffix)) +
                                ")",
                            duration(b->counter("upload_us" + suffix)));
        report.floorRow("X server: a 16 x 16 copy; a round trip",
                        duration(b->counter("small_upload_us")) + "; " + duration(b->counter("roundtrip_us")));
    }
    report.floorRow("A process start: fork, exec and exit of /bin/true", format("%.2f ms", floors.processStartMs));
    report.note("Floors: memset and memcpy of one indexed frame (640 x 480 bytes) and of one window frame (640 x 480 "
                "32-bit pixels at scale 1 and 2), hot (the pass before left it in the cache) and cold (flushed from "
                "every cache first); streaming stores of a window frame, which is what the conversion does; one "
                "byte store for each pixel of the 1000 random lines, from a list of their addresses; a table read "
                "for each of 40 characters; for each filled shape and fill (FloorRuns and its name), one memset for "
                "each run of one colour along a row of the pixels it writes, from a list of them. Each figure's "
                "floor is the floor named beside it, scaled to the bytes or pixels the figure writes (the pixels "
                "each glyph of a text writes, each time, not the ink left at the end).");
}

namespace {

// Puts a missing or failed case in the report itself, so a caller only has to skip its rows on
// null.
const Case* desktopCase(Report& report, const Floors& floors, const std::string& prefix) {
    const Case* b = floors.cases.withPrefix(prefix);
    if (!b) {
        report.failed(prefix, "no such case");
        return nullptr;
    }
    if (b->failed()) {
        report.failed(prefix, b->error());
        return nullptr;
    }
    return b;
}

void desktopDeviceRows(Report& report, const Floors& floors) {
    report.section("Desktop device under Xvfb (metar_bench)");
    // Fetched without desktopCase, as it serves here only for floors; its failure is reported
    // once, where its own rows are written below.
    const Case* full = floors.cases.withPrefix("DesktopPresentFullScreen");
    // A present of every pixel cannot cost less than the server's copy of the
    // whole window and the streaming write of its pixels; a present of part
    // of them, less than the round trip every present waits for and that
    // part of the rest: of the copy beyond the round trip, and of the write.
    auto presentFloorUs = [&](const std::string& suffix, double part) {
        // The braces make this a double: NAN alone is a float, and a lambda's returns must all
        // deduce one type.
        if (!full || full->failed()) return double{NAN};
        const double scale = full->counter("scale" + suffix);
        const Case* stream = floors.cases.find(scale >= 2 ? "FloorStreamWindowCold/2/manual_time"
                                                          : "FloorStreamWindowCold/1/manual_time");
        if (!stream || stream->failed()) return double{NAN};
        const double upload = full->counter("upload_us" + suffix), trip = full->counter("roundtrip_us" + suffix);
        // Pixels grow with the square of the scale. The scale 2 case already covers four times the
        // pixels of scale 1, hence the 4: at scale 3 its time is multiplied by 9 / 4, at scale 2
        // by 1.
        const double write = stream->microseconds() * scale * scale / (scale >= 2 ? 4 : 1);
        // With a round trip of 50 us, a copy of 250, a write of 150 and a part of 0.2, the floor
        // is 50 + 0.2 * (200 + 150) = 120 us. The two are measured apart, so max keeps a copy
        // timed below the trip from lowering the floor.
        return trip + part * (std::max(upload - trip, 0.0) + write);
    };
    const std::string presentWhat = "the X server's copy of the unchanged window and a cold streaming write of it";
    auto ms = [](const Case* b, const std::string& key) { return format("%.3f", b->counter(key) / 1000); };
    if (const Case* b = desktopCase(report, floors, "DesktopPresentScreenChanges")) {
        const double med = b->counter("new_screen_median_us"), small = b->counter("new_screen_median_us_small");
        // A fraction, not a pixel count, so the same value serves both window sizes.
        const double part = b->counter("changed_fraction");
        const std::string n = format("%.0f", b->counter("new_screens"));
        const std::string partWhat = "a round trip to the X server and " + format("%.0f", 100 * part) +
                                     " % (the pixels a new screen changes, median) of the rest of " + presentWhat;
        report.row("Present, a new screen of the walk over the one before it, median of " + n + " (scale " +
                       format("%.0f", b->counter("scale")) + ")",
                   "< 1 ms", format("%.3f ms", med / 1000) + " (max " + ms(b, "new_screen_max_us") + ")", med < 1000,
                   timeFloor(med, presentFloorUs("", part), partWhat));
        report.row("The same in a 640 x 480 window (scale " + format("%.0f", b->counter("scale_small")) + ")", "< 1 ms",
                   format("%.3f ms", small / 1000) + " (max " + ms(b, "new_screen_max_us_small") + ")", small < 1000,
                   timeFloor(small, presentFloorUs("_small", part), partWhat));
        const double all = b->counter("median_us");
        const double trip = full && !full->failed() ? full->counter("roundtrip_us") : NAN;
        // The floor here is the bare round trip, with no share of the copy or the write added.
        report.row("Present, every present of the walk as it goes, median of " + format("%.0f", b->counter("presents")),
                   "< 1 ms", format("%.3f ms", all / 1000) + " (max " + ms(b, "max_us") + ")", all < 1000,
                   timeFloor(all, trip, "one round trip to the X server"));
    }
    if (const Case* b = desktopCase(report, floors, "DesktopPresentFullScreen")) {
        for (const std::string suffix : {"", "_small"}) {
            const double med = b->counter("median_us" + suffix);
            // A part of 1 makes the floor the whole copy, or the round trip if that is longer,
            // plus the whole write.
            report.row("Present, every pixel changed (scale " + format("%.0f", b->counter("scale" + suffix)) + ")",
                       "< 1 ms",
                       format("%.3f ms", med / 1000) + " (conversion alone " + ms(b, "convert_us" + suffix) +
                           ", upload of the unchanged window alone " + ms(b, "upload_us" + suffix) + ")",
                       med < 1000, timeFloor(med, presentFloorUs(suffix, 1), presentWhat));
        }
        report.note("Presents: the desktop device in a window of the private Xvfb. New screens: the first present "
                    "of each screen of the walk whose title differs from the one before, presented again over its "
                    "predecessor 15 times (median of each, then median over the screens). Every pixel changed: "
                    "two frames that differ everywhere, alternately, 300 times. The conversion alone writes the "
                    "same frame into memory of this process; the upload alone is SDL_UpdateWindowSurface of a "
                    "window whose pixels did not change, which is the X server copying them.");
    }
    if (const Case* b = desktopCase(report, floors, "DesktopWindSlide")) {
        const double frames = b->counter("frames"), expected = b->counter("headless_frames");
        const double period = b->counter("period_ms"), span = b->counter("first_to_last_ms");
        const double lo = b->counter("interval_min_ms"), hi = b->counter("interval_max_ms");
        const double interval = b->counter("interval_median_ms"), took = b->counter("duration_ms");
        // Both are whole counts held in doubles, so exact equality is sound. This Floor holds
        // frames, not microseconds, and is therefore built directly with its own text instead of
        // through timeFloor.
        report.row("Wind lesson slide: frames", "one per step: " + format("%.0f", expected), format("%.0f", frames),
                   frames == expected, Floor{expected, frames, "the slide's steps", format("%.0f", expected)});
        // The shortest and the longest interval must both lie within half a period of one refresh:
        // for a period of 16 ms, from 8 to 24 ms. The median is shown but not judged.
        report.row("Wind lesson slide: pace", "one frame per refresh (" + format("%.2f ms", period) + ")",
                   "intervals " + format("%.2f", lo) + " .. " + format("%.2f ms", hi) + ", median " +
                       format("%.2f ms", interval),
                   lo >= period / 2 && hi <= period * 1.5, Floor{period, interval, "one refresh", format("%.2f ms", period)});
        // The verdict rests on the span from first to last frame, which has one interval fewer
        // than frames: 41 frames at 16 ms should span 640 ms, give or take 8. The goal and the
        // floor count a period for every step, 656 ms, because the picture lands after the last
        // frame.
        report.row("Wind lesson slide: duration",
                   format("%.0f", expected) + " x " + format("%.2f ms", period) + " = " +
                       format("%.0f ms", expected * period),
                   format("%.1f ms", took) + " from the first frame to the landed picture (first to last frame " +
                       format("%.1f ms", span) + ")",
                   std::abs(span - (frames - 1) * period) <= period / 2,
                   Floor{expected * period, took, "a refresh a step", format("%.1f ms", expected * period)});
        report.note("Slide: the wind lesson itself (start-up, then the detailed-study menu's way into it) on the "
                    "desktop device in a window of the private Xvfb, each frame of the slide timed as it returns "
                    "from the device; the first frame is presented at once, each next one a refresh later, so the "
                    "motion spans (frames - 1) refresh periods and the picture lands with the lesson's first wait.");
    }
}

}  // namespace

void benchmarkRows(Report& report, const Floors& floors) {
    desktopDeviceRows(report, floors);
    report.section("Google Benchmark cases (metar_bench)");
    for (const Case& c : floors.cases.cases()) {
        // Desktop cases have their rows in the section just written and floor cases in floorRows,
        // so neither is repeated here.
        if (c.name.rfind("Desktop", 0) == 0 || c.name.rfind("Floor", 0) == 0) continue;
        if (c.failed()) {
            report.failed(c.name, c.error());
            continue;
        }
        const double us = c.microseconds();
        std::string measured = duration(us);
        const double bytes = c.counter("bytes_per_second"), items = c.counter("items_per_second");
        if (!std::isnan(bytes)) measured += format(", %.2f GB/s", bytes / 1e9);
        if (!std::isnan(items)) measured += format(", %.1f M items/s", items / 1e6);
        std::optional<Floor> floor;
        // Stays empty when no rule fits, the floor case failed or this case has no count; the row
        // then says that no floor was measured.
        if (const auto of = floorFor(floors.cases, c.name)) floor = floors.scaled(of->floor, unitsOf(c), us, of->what);
        // Generating and encoding 10,000 practice questions has a goal of its own.
        const bool today = c.name.rfind("Today", 0) == 0;
        // Only the Today cases are judged, 50 ms being 50000 us. The others pass an empty goal and
        // no verdict, which keeps them apart from a goal that was missed.
        report.row("`" + c.name + "`", today ? "< 50 ms" : "", measured, today ? std::optional<bool>(us < 50000) : std::nullopt,
                   floor ? *floor : Floor{NAN, us, "no floor measured", "—"});
    }
}
