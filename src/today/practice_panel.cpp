/*
 * Turns an observation into labelled rows and draws them. items lists the labels with their values
 * in pieces, rowsOf breaks these into rows that fit the screen, and shareARow joins neighbouring
 * rows while there are too many. The widths come from textwidth, which measures in the text style
 * in force, so panelRows sets the style that drawPanel later draws in. Rows are placed by
 * panelRowY alone, which panelRowsAbove also uses to count the room.
 */
#include "today/practice_panel.h"

#include <algorithm>

#include "exercises/observation_sets.h"
#include "platform/graphics.h"
#include "platform/state_saver.h"
#include "ui/display.h"
#include "ui/text.h"

using namespace platform;

namespace today {

namespace {

// One item of the panel: its label and the pieces of its value, which may
// be broken between them; oneARow puts each piece on a row of its own.
struct Item {
    // Empty for a runway after the first; shareARow takes an empty label to mean that the item
    // above goes on.
    const char* label;
    std::vector<std::string> pieces;
    bool oneARow = false;
};

// Cuts at each comma followed by a blank and drops both: "a, b" gives "a" and "b". An empty value
// gives one empty piece, not none, so its item still gets a row.
std::vector<std::string> split(const std::string& value) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma; (comma = value.find(", ", start)) != std::string::npos; start = comma + 2)
        pieces.push_back(value.substr(start, comma - start));
    pieces.push_back(value.substr(start));
    return pieces;
}

// The value describe gives under this label; empty when it gives none.
std::string described(const std::vector<ObservationLine>& lines, const char* label) {
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const ObservationLine& l) { return l.label == label; });
    return line == lines.end() ? std::string() : line->value;
}

std::string metres(int m) { return std::to_string(m) + " m"; }

// A range beyond what the system measures is given as the system gives it.
std::string rangeValue(const RunwayRange& r, int m) {
    // With an upper limit of 2000, a range of 2100 reads "above 2000 m" and one of 2000 reads
    // "2000 m".
    if (m > r.upperLimit) return "above " + metres(r.upperLimit);
    if (m < r.lowerLimit) return "below " + metres(r.lowerLimit);
    return metres(m);
}

std::vector<std::string> rangePieces(const RunwayRange& r) {
    const std::string low = rangeValue(r, r.oneMinuteLow), high = rangeValue(r, r.oneMinuteHigh);
    // "1000 to 1750 m": the unit once where both are plain figures.
    const bool plain = r.oneMinuteLow >= r.lowerLimit && r.oneMinuteLow <= r.upperLimit;
    // The texts are compared, not the figures: with a limit of 2000, extremes of 2100 and 2200
    // both read "above 2000 m" and are said once. 1000 and 2100 give "1000 to above 2000 m".
    const std::string extremes = low == high ? low : (plain ? std::to_string(r.oneMinuteLow) : low) + " to " + high;
    const std::string mean = rangeValue(r, r.mean);
    std::vector<std::string> pieces{runwayDesignator(r.runway, r.side) + " " + mean};
    // Beyond what the system measures, all three read alike: said once.
    if (!(low == mean && high == mean)) pieces.push_back("1-min " + extremes);
    // A negative half stands for no figure; one is enough to leave out the 5-minute pair.
    if (r.firstHalf < 0 || r.lastHalf < 0)
        pieces.push_back("no tendency");
    else
        pieces.push_back("5-min " + std::to_string(r.firstHalf) + " then " + metres(r.lastHalf));
    return pieces;
}

std::vector<Item> items(const Observation& o) {
    const std::vector<ObservationLine> lines = describe(o);
    std::vector<Item> list;
    std::vector<std::string> station{o.station, o.name == ReportName::Speci ? "special report" : "routine report"};
    if (o.corrected) station.push_back("a correction");
    if (o.automatic) station.push_back("automatic");
    if (o.missing) station.push_back("missing");
    list.push_back({"Station: ", station});
    list.push_back({"Observation time: ", {described(lines, "Observation time")}});
    // A missing report has only its station and time to show; the fields below are not read for
    // it.
    if (o.missing) return list;
    list.push_back({"Wind: ", split(described(lines, "Wind"))});
    // The highest visibility is the 1993 code's, which reported it with a
    // minimum below 1500 m and a maximum of 5000 m or more: shown then, so
    // that a report written the 1993 way can be told.
    std::vector<std::string> visibility = split(described(lines, "Visibility"));
    const Visibility& v = o.visibility;
    if (!(v.minimum < 1500 && v.maximum >= 5000))
        std::erase_if(visibility, [](const std::string& piece) { return piece.rfind("highest ", 0) == 0; });
    list.push_back({"Visibility: ", visibility});
    for (std::size_t i = 0; i < o.runways.size(); ++i)
        list.push_back({i == 0 ? "Runway Visual Range: " : "", rangePieces(o.runways[i])});
    list.push_back({"Present weather: ", split(described(lines, "Present weather"))});
    // A row a piece is only for real layers. An obscured sky, clouds not observed or no clouds
    // keep the ordinary breaking at the screen's width.
    const bool layers = !o.clouds.empty() && !o.skyObscured && !o.cloudsNotObserved;
    list.push_back({"Clouds: ", split(described(lines, "Clouds")), layers});
    if (o.sectorAltitude > 0)
        list.push_back({"Sector altitude: ", {metres(o.sectorAltitude) + " (the highest minimum sector altitude)"}});
    list.push_back({"Temperatures: ", {"T = " + describeTenths(o.temperature) + "°C   Td = " + describeTenths(o.dewPoint) + "°C"}});
    list.push_back({"QNH : ", {described(lines, "QNH")}});
    // These two have a row only when describe gives them a value, unlike present weather and
    // clouds, whose labels are listed in any case.
    for (const auto& [from, label] : {std::pair{"Recent weather", "Recent weather: "}, {"Wind shear", "Wind shear: "}})
        if (const std::string value = described(lines, from); !value.empty()) list.push_back({label, split(value)});
    return list;
}

int valueX() { return 2 * metrics.margin + observationLabelWidth; }

// Measures from the column where drawPanel starts the values and keeps one unit free at the right
// edge. The caller must have set the panel's text style first.
bool fits(const std::string& text) { return valueX() + textwidth(text) + metrics.unit < metrics.width; }

// Gathers pieces on a line until the next would not fit. Only an item's first row bears its label.
// Three short cloud layers take three rows with layersARow, and one without it if they fit
// together.
std::vector<PanelRow> rowsOf(const std::vector<Item>& list, bool layersARow) {
    std::vector<PanelRow> rows;
    for (const Item& item : list) {
        std::string label = item.label;
        std::string line;
        const auto end = [&] {
            rows.push_back({label, line, "", ""});
            label.clear();
            line.clear();
        };
        const bool aRow = item.oneARow && layersARow;
        for (const std::string& piece : item.pieces) {
            // The piece that opens a row is taken without measuring: a single piece is not broken,
            // however wide.
            if (line.empty()) {
                line = piece;
            } else if (!aRow && fits(line + ", " + piece)) {
                line += ", " + piece;
            } else {
                // The comma stays at the end of the broken row to show that the value goes on;
                // pieces with rows of their own need none.
                if (!aRow) line += ",";
                end();
                line = piece;
            }
        }
        end();
    }
    return rows;
}

// Two short items on one row, the second after a gap, where both fit.
constexpr const char* gap = "   ";
// In order of preference, since panelRows stops joining as soon as the rows are few enough. The
// labels must match those in items letter for letter, the blank in "QNH : " included.
constexpr std::pair<const char*, const char*> sharingARow[] = {
    {"Temperatures: ", "QNH : "},       {"Station: ", "Observation time: "}, {"Recent weather: ", "Wind shear: "},
    {"Present weather: ", "Clouds: "}, {"Wind: ", "Visibility: "}};

// Joins the two items only if they are neighbours and each takes one row. A first item of two rows
// rules itself out, as the row after its label has an empty label; whole checks the same for the
// second. Returns whether a row was saved.
bool shareARow(std::vector<PanelRow>& rows, const char* first, const char* second) {
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        PanelRow& a = rows[i];
        const PanelRow& b = rows[i + 1];
        const bool whole = i + 2 == rows.size() || !rows[i + 2].label.empty();
        if (a.label != first || b.label != second || !whole || !fits(a.value + gap + b.label + b.value)) continue;
        a.label2 = b.label;
        a.value2 = b.value;
        // The second item must be copied before this, as b refers to the row erased here.
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return true;
    }
    return false;
}

}  // namespace

// Tries the roomiest form first and gives up space step by step: layers on rows of their own, then
// layers run together, then one pair of items after another. Each pair saves at most one row. No
// row is dropped to reach maxRows, so the result can still be longer.
std::vector<PanelRow> panelRows(const Observation& o, int maxRows) {
    const DrawingStateSaver saved;
    settextstyle(SmallFont, HorizDir, 5);
    const std::vector<Item> list = items(o);
    std::vector<PanelRow> rows = rowsOf(list, true);
    if (static_cast<int>(rows.size()) > maxRows) rows = rowsOf(list, false);
    for (const auto& [first, second] : sharingARow)
        if (static_cast<int>(rows.size()) > maxRows) shareARow(rows, first, second);
    return rows;
}

namespace {
int smallHeight() {
    const DrawingStateSaver saved;
    settextstyle(SmallFont, HorizDir, 5);
    return textheight("A");
}
}  // namespace

int panelRowY(int i) {
    const int h = smallHeight();
    // With a font 10 high, rows 14 apart keep the zone's places; rows 8 apart would overlap, so
    // row 3 then stands 30 below row 0.
    if (zoneY(2, 25) - zoneY(1, 25) >= h) return zoneY(1 + i, 25);
    return zoneY(1, 25) + i * h;
}

// The text is centred on its row, so half its height reaches below. With rows at 20, 34 and 48 and
// a font 10 high, y = 50 gives 2, as the third would reach 53.
int panelRowsAbove(int y) {
    const int half = smallHeight() / 2;
    int n = 0;
    while (panelRowY(n) + half < y) ++n;
    return n;
}

void drawPanel(const std::vector<PanelRow>& rows) {
    const DrawingStateSaver saved;
    const ScreenMetrics& m = metrics;
    settextstyle(SmallFont, HorizDir, 5);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = panelRowY(static_cast<int>(i));
        setcolor(Yellow);
        settextjustify(RightText, CenterText);
        outtextxy(m.margin + observationLabelWidth, y, rows[i].label);
        setcolor(White);
        settextjustify(LeftText, CenterText);
        outtextxy(valueX(), y, rows[i].value);
        if (rows[i].label2.empty()) continue;
        // The same gap as shareARow measured, so that the pair ends where fits found room. The
        // value is written on from where its label ends, with no moveto between.
        moveto(valueX() + textwidth(rows[i].value + gap), y);
        write(Yellow, rows[i].label2);
        write(White, rows[i].value2);
    }
}

}  // namespace today
