/*
 * Gathers benchmark results as rows of ready-made text and renders them as one markdown table,
 * followed by two lists that sort the figures by how near they come to their floor, and then the
 * notes. Rows stay in the order they were added, so a section heading covers whatever is added
 * after it. Rendering only reads the stored rows, and the number helpers are shared with callers
 * that format their own cells.
 */
#include "report.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

// Takes its own copy, so sorting leaves the caller's samples in order. With an even count the two
// middle values are averaged: 1, 2, 4, 10 gives 3.
double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string format(const char* fmt, double value) {
    // As long as it comes out: a longer text is not cut off.
    const int n = std::snprintf(nullptr, 0, fmt, value);
    if (n <= 0) return "";
    // The extra character holds the terminating null that snprintf writes; pop_back then drops it
    // from the string.
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), fmt, value);
    text.pop_back();
    return text;
}

// The unit is chosen before rounding, so 999.96 still prints as "1000.0 µs" rather than moving on
// to milliseconds.
std::string duration(double us) {
    if (us < 1) return format("%.1f ns", us * 1000);
    if (us < 10) return format("%.2f µs", us);
    if (us < 1000) return format("%.1f µs", us);
    if (us < 1e6) return format("%.3f ms", us / 1000);
    return format("%.2f s", us / 1e6);
}

void Report::row(const std::string& figure, const std::string& budget, const std::string& measured,
                 std::optional<bool> within, std::optional<Floor> floor) {
    // Without a verdict the last cell stays empty. Going over budget marks the row but does not
    // set failures_; only failed() does.
    rows_.push_back({figure, budget, measured, within ? (*within ? "within" : "**over**") : "", std::move(floor)});
}

void Report::floorRow(const std::string& figure, const std::string& measured) {
    Row r{figure, "", measured, "", std::nullopt};
    r.isFloor = true;
    rows_.push_back(r);
}

void Report::failed(const std::string& figure, const std::string& why) {
    rows_.push_back({figure, "", "not measured: " + why, "**failed**", std::nullopt});
    failures_ = true;
}

void Report::section(const std::string& title) { rows_.push_back({"**" + title + "**", "", "", "", std::nullopt}); }

void Report::note(const std::string& text) { notes_.push_back(text); }

std::string Report::markdown(const std::string& machine) const {
    std::ostringstream out;
    out << "# Budgets measured on " << machine << "\n\n";
    out << "| Figure | Budget | Measured | Floor | × floor | |\n|---|---|---|---|---|---|\n";
    std::vector<std::string> close, far;
    for (const Row& r : rows_) {
        std::string floor, ratio;
        if (r.isFloor) {
            floor = "(a floor)";
        } else if (r.floor) {
            floor = r.floor->shown + ", " + r.floor->what;
            // NaN must be tested first: it also fails the > 0 test below and would be reported as
            // a floor of 0.
            if (std::isnan(r.floor->value) || std::isnan(r.floor->figure)) {
                ratio = "—";
            } else if (r.floor->value > 0) {
                // The unrounded ratio decides the list: 30 over a floor of 20 is 1.5 and counts as
                // close, while 1.504 also prints as "1.50×" but goes to the further list.
                const double x = r.floor->ratio();
                ratio = format(x < 10 ? "%.2f×" : "%.0f×", x);
                (x <= 1.5 ? close : far).push_back(r.figure + " (" + ratio + ")");
            } else {
                ratio = "none: the floor is 0";
            }
        }
        out << "| " << r.figure << " | " << r.budget << " | " << r.measured << " | " << floor << " | " << ratio
            << " | " << r.verdict << " |\n";
    }
    out << "\nWithin 1.5× of their floor (" << close.size() << "): ";
    for (std::size_t i = 0; i < close.size(); ++i) out << (i ? "; " : "") << close[i];
    out << (close.empty() ? "none" : "") << ".\n\nFurther from it (" << far.size() << "): ";
    for (std::size_t i = 0; i < far.size(); ++i) out << (i ? "; " : "") << far[i];
    out << (far.empty() ? "none" : "") << ".\n";
    if (!notes_.empty()) {
        out << "\n";
        for (const std::string& n : notes_) out << "- " << n << "\n";
    }
    return out.str();
}

std::string machineName() {
    std::string model = "this machine";
    std::ifstream cpu("/proc/cpuinfo");
    for (std::string line; std::getline(cpu, line);)
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    char host[256] = {};
    // The array starts zeroed and its last byte is never offered, so the name stays terminated
    // even when it is cut short.
    gethostname(host, sizeof host - 1);
    std::string load;
    std::ifstream loadavg("/proc/loadavg");
    double one = 0;
    // The first number in the file is the one-minute average; if it cannot be read, the title just
    // omits the load.
    if (loadavg >> one) load = format(", load %.2f at the start", one);
    return std::string(host) + " (" + model + ", " + std::to_string(std::thread::hardware_concurrency()) +
           " threads" + load + ")";
}
