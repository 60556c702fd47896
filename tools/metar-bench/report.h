// The markdown table metar-bench writes: each figure beside its budget and
// beside the physical floor it is bounded by, as a ratio.
#pragma once

#include <optional>
#include <string>
#include <vector>

double median(std::vector<double> v);
std::string format(const char* fmt, double value);
// A duration in the unit that suits it: "20.9 ns", "2.50 µs", "1.316 ms", "2.50 s".
std::string duration(double microseconds);

// What a figure is bounded by: a time (or size) measured in the same run
// and how it was made; the ratio is the figure over it. A floor of 0 has no
// ratio, nor one that was not measured (NaN).
struct Floor {
    double value = 0;     // in the figure's own unit
    double figure = 0;    // the figure, in the same unit
    std::string what;     // "a hot memset of its 307200 bytes"
    std::string shown;    // the floor itself, formatted
    double ratio() const { return value > 0 ? figure / value : 0; }
};

class Report {
public:
    void row(const std::string& figure, const std::string& budget, const std::string& measured,
             std::optional<bool> within = std::nullopt, std::optional<Floor> floor = std::nullopt);
    // A floor itself: shown once, for the other rows to refer to.
    void floorRow(const std::string& figure, const std::string& measured);
    void failed(const std::string& figure, const std::string& why);
    void section(const std::string& title);
    void note(const std::string& text);
    bool failures() const { return failures_; }

    std::string markdown(const std::string& machine) const;

private:
    struct Row {
        std::string figure, budget, measured, verdict;
        std::optional<Floor> floor;
        bool isFloor = false;
    };
    std::vector<Row> rows_;
    std::vector<std::string> notes_;
    bool failures_ = false;
};

// Host, processor and thread count, for the report's title.
std::string machineName();
