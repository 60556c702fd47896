#include "exercises/observation_sets.h"

#include <algorithm>

#include "platform/graphics.h"
#include "ui/display.h"

using namespace platform;

ObservationSet observationSet;
int observationLabelWidth = 0;

namespace {

// The constant counterpart of ObservationSet, with plain pointers so that the whole table can be
// constexpr. Nothing is computed from the figures: the report is stored as text beside them, and a
// change to one has to be carried into the other by hand. The table rounds pressure down, for
// instance: 998.9 hPa stands beside Q0998.
struct ObservationData {
    const char* observationTime;
    const char* wind;
    const char* visibility;
    const char* presentWeather1;
    const char* presentWeather2;
    // How many of the four cloudLines are filled; the others are null pointers. A clear or
    // invisible sky still counts as one line, so the panel has a text beside "Clouds: ".
    int cloudLineCount;
    const char* cloudLines[4];
    const char* temperatures;
    const char* qnh;
    const char* metar;
};

// Inner runs of blanks line the figures up and belong to the texts. Two texts
// are longer than the 30 characters of their fields (set 13's visibility,
// set 14's wind); they are kept whole.
constexpr ObservationData observationData[observationSetCount] = {
    {"0100 UTC", "140° 10 m/s, 16 m/s gusts", "12 km", "not significative", "", 3,
     {"3 Sc  1200 m", "6 Ac  3000 m", "2 Ci  7000 m"}, "T = 21.3°C   Td = 11.5°C", "1015.3 hPa",
     "14019G31KT 9999 SCT040 BKN100 21/12 Q1015"},
    {"0200 UTC", "020° 2 m/s", "4 km", "not significative", "", 3,
     {"2 St   110 m", "2 Sc   800 m", "8 As  2800 m"}, "T = 19.6°C   Td = 17.8°C", "1024.5 hPa",
     "02004KT 4000 SCT003 OVC093 20/18 Q1024"},
    {"0300 UTC", "100° 2 m/s, 6 m/s gusts", "10 km", "light rain shower", "", 3,
     {"3 Cb  1200 m", "5 Ac  3000 m", "6 Ci  7500 m"}, "T = 20.1°C   Td = 14.6°C", "1013.9 hPa",
     "10004KT 9999 -SHRA SCT040CB BKN100 BKN250 20/15 Q1013"},
    {"0400 UTC", "120° 6 m/s", "4.5 km", "thunderstorm heard", "", 4,
     {"1 Cu  1300 m", "1 Cb  1400 m", "2 Ac  3000 m", "4 Ci  7500 m"}, "T = 18.1°C   Td = 11.5°C", "1011.5 hPa",
     "12012KT 4500 TS SCT043 SCT046CB SCT250 18/12 Q1011"},
    {"0500 UTC", "240° 4 m/s", "10 km", "moderate rain shower", "recent thunderstorm", 3,
     {"2 Cu con  900 m", "2 Cb  1000 m", "3 Ac  3200 m"}, "T = 21.4°C   Td = 17.6°C", "998.9 hPa",
     "24008KT 9999 SHRA SCT030TCU SCT033CB SCT100 21/18 Q0998 RETS"},
    {"0600 UTC", "320° 6 m/s", "15 km", "not significative", "", 2,
     {"4 Ac   2800 m", "2 Ci   7500 m"}, "T = -1.5°C   Td = -1.9°C", "1018.7 hPa",
     "32012KT CAVOK M01/M02 Q1018"},
    {"0700 UTC", "variable 1 m/s", "1.5 km", "mist", "", 1,
     {"clear sky"}, "T = -0.4°C   Td = -0.6°C", "1017.9 hPa",
     "VRB02KT 1500 BR SKC M00/M01 Q1017"},
    {"0800 UTC", "calm", "275 m", "freezing fog", "", 1,
     {"invisible sky"}, "T = -4.5°C   Td = -4.5°C", "1027.1 hPa",
     "00000KT 0250 FZFG VV/// M04/M04 Q1027"},
    // The report gives BR with 2500 m, so the observation names the mist too.
    {"0900 UTC", "140° 3 m/s", "2.5 km", "light rain (predominating) and drizzle mixed", "mist", 1,
     {"8 St  80m"}, "T = 1.6°C   Td = 1.4°C", "1020.0 hPa",
     "14006KT 2500 -RADZ BR OVC002 02/01 Q1020"},
    {"1000 UTC", "120° 3 m/s", "3.0 km", "haze", "", 1,
     {"3 St  100 m"}, "T = 10.0°C   Td = 2.0°C", "1003.0 hPa",
     "12006KT 3000 HZ SCT003 10/02 Q1003"},
    {"1100 UTC", "variable 1 m/s", "15 km", "not significative", "", 4,
     {"1 St   140 m", "3 Sc   800 m", "1 Cc  7100 m", "4 Ci  7100 m"}, "T =  2.6°C   Td = -1.5°C", "1007.4 hPa",
     "VRB02KT 9999 SCT004 SCT026 BKN230 03/M01 Q1007"},
    {"1200 UTC", "140° 6 m/s, 11 m/s gusts", "10 km", "not significative", "", 4,
     {"1 Cu      270 m", "2 Cb      360 m", "3 Cu con  360 m", "4 Ac     2800 m"}, "T = 24.1°C   Td = 21.4°C",
     "1009.8 hPa", "14012KT 9999 SCT009 BKN012CB 24/21 Q1009"},
    {"1300 UTC", "calm", "1.4 km in the SE, 7 km in the N", "mist", "", 3,
     {"1 Cu   510 m", "1 Sc   510 m", "2 Ci  7500 m"}, "T =  8.4°C   Td =  7.1°C", "1012.5 hPa",
     "00000KT 1400SE 7000N BR SCT017 08/07 Q1012"},
    {"1400 UTC", "7 m/s variable from 180° to 300°", "8 km", "thunderstorm without precipitation",
     "shower in the vicinity", 3, {"1 Cb 720 m", "2 Cu con 750 m", "3 Ci  7500 m"}, "T = 11.5°C   Td = 9.4°C",
     "1014.2 hPa", "VRB14KT 180V300 8000 VCSH TS SCT024CB SCT025TCU SCT250 12/09 Q1014"},
    {"1500 UTC", "020° 3 m/s", "7 km", "shower", "heavy rain (predominating) and hail mixed", 2,
     {"3 Cb  1600 m", "3 Ac  3700 m"}, "T = 22.6°C   Td = 10.5°C", "1016.3 hPa",
     "02006KT 7000 +SHRAGR SCT053CB SCT120 23/11 Q1016"},
    {"1600 UTC", "calm", "11 km", "funnel cloud in the vicinity", "", 4,
     {"1 St   180 m", "1 Cb   330 m", "2 Cu   460 m", "4 Ci  7800 m"}, "T =  9.9°C   Td =  3.2°C", " 992.1 hPa",
     "00000KT 9999 VCFC SCT006 SCT011CB SCT260 10/03 Q0992"},
    {"1700 UTC", "340°1 m/s", "500 m in the N, 800 m in the E", "fog", "", 1,
     {"clear sky"}, "T = 8.4°C   Td = 8.4°C", "1000.0 hPa",
     "34002KT 0500N FG SKC 08/08 Q1000"},
    {"1800 UTC", "calm", "13 km", "not significative", "", 1,
     {"clear sky"}, "T = -4.5°C   Td = -5.6°C", "1009.6 hPa",
     "00000KT CAVOK M04/M06 Q1009"},
};

// Used for measuring only: drawObservationPanel writes its own copies of these texts, so a label
// changed there must be changed here too or the column may become too narrow.
constexpr const char* observationLabels[8] = {"Observation time: ", "Wind: ", "Visibility: ",
                                              "Present weather: ", "Runway Visual Range: ", "Clouds: ",
                                              "Temperatures: ", "QNH : "};

// The panel's rows are 25ths of the text zone, from the first to the QNH
// line under four cloud lines.
constexpr int panelRows = 25, firstPanelRow = 3, lastPanelRow = 13;

// Where row `row` of the panel stands, for its text in the current style. On
// a short screen that text, which keeps its letters apart, is taller than a
// 25th of the zone: there the rows lie a text height apart, up from the last
// one, which stays where the lines under the panel expect it, or as far
// apart as they can when that would take the first one above the zone's
// first row.
int panelRow(int row) {
    const int apart = textheight("A");
    if (apart * panelRows <= metrics.zoneHeight) return zoneY(row, panelRows);
    const int spans = lastPanelRow - firstPanelRow;
    const int last = zoneY(lastPanelRow, panelRows);
    const int first = std::max(last - spans * apart, zoneY(1, panelRows));
    return first + (row - firstPanelRow) * (last - first) / spans;
}

// Expects right justification: the label ends at the column's right edge, and writeValue starts
// one margin further on with left justification.
void writeLabel(int row, const char* label) { outtextxy(metrics.margin + observationLabelWidth, panelRow(row), label); }

void writeValue(int row, const std::string& value) {
    outtextxy(2 * metrics.margin + observationLabelWidth, panelRow(row), value);
}

}  // namespace

void initObservationSets() {
    // The label column is as wide as the widest label, including one the
    // panel never writes, so that every panel lines up the same way.
    settextstyle(SmallFont, HorizDir, 5);
    // Starting again from 0 lets a repeated call measure afresh instead of keeping an older,
    // larger width.
    observationLabelWidth = 0;
    // textwidth depends on the current font, so this must be measured in the same font and size
    // that the panel uses for its labels.
    for (const char* label : observationLabels) observationLabelWidth = std::max(observationLabelWidth, textwidth(label));
    textDefaults();
}

void loadObservationSet(int n) {
    // Out of range, the previous set stays loaded, and drawObservationPanel would then draw that
    // set again without any sign of it.
    if (n < 1 || n > observationSetCount) return;
    const ObservationData& d = observationData[n - 1];
    ObservationSet& s = observationSet;
    s.observationTime = d.observationTime;
    s.wind = d.wind;
    s.visibility = d.visibility;
    s.presentWeather1 = d.presentWeather1;
    s.presentWeather2 = d.presentWeather2;
    s.cloudLineCount = d.cloudLineCount;
    // Stops at the count because the unused entries are null, and a std::string must not be
    // assigned from a null pointer.
    for (int i = 0; i < d.cloudLineCount; ++i) s.cloudLines[i] = d.cloudLines[i];
    s.temperatures = d.temperatures;
    s.qnh = d.qnh;
    s.metar = d.metar;
}

void drawObservationPanel(int n, bool showMetar) {
    loadObservationSet(n);
    const ObservationSet& s = observationSet;
    const int clouds = s.cloudLineCount;
    const LegibleLetters readLetterByLetter;

    settextstyle(SmallFont, HorizDir, 5);
    setcolor(Yellow);
    settextjustify(RightText, CenterText);
    writeLabel(3, "Observation time: ");
    writeLabel(4, "Wind: ");
    writeLabel(5, "Visibility: ");
    writeLabel(6, "Present weather: ");
    writeLabel(8, "Clouds: ");
    writeLabel(8 + clouds, "Temperatures: ");
    writeLabel(9 + clouds, "QNH : ");

    setcolor(White);
    settextjustify(LeftText, CenterText);
    writeValue(3, s.observationTime);
    writeValue(4, s.wind);
    writeValue(5, s.visibility);
    writeValue(6, s.presentWeather1);
    writeValue(7, s.presentWeather2);
    for (int i = 1; i <= clouds; ++i) writeValue(7 + i, s.cloudLines[i - 1]);
    writeValue(8 + clouds, s.temperatures);
    writeValue(9 + clouds, s.qnh);

    if (showMetar) {
        settextstyle(SmallFont, HorizDir, 7);
        setcolor(Yellow);
        outtextxy(metrics.margin, zoneY(16, panelRows), "METAR: ");
        drawWrappedLine(metrics.margin, zoneY(18, panelRows), std::string(observationStation) + " " + s.metar);
    }
    textDefaults();
}

void drawWrappedLine(int x, int y, const std::string& text) {
    const int limit = metrics.width;
    const int unit = metrics.unit;
    // Keeps more than one unit free at the right edge. With x = 10, a unit of 8 and a width of
    // 640, a line may be at most 621 pixels wide. The test assumes that x is the left end of the
    // text.
    auto fits = [&](const std::string& line) { return x + textwidth(line) + unit < limit; };
    if (fits(text)) {
        outtextxy(x, y, text);
        return;
    }
    // The last space that lets the first line fit; the rest goes one line
    // lower, unmeasured: the text is broken once at most.
    for (std::size_t k = text.size(); k > 0; --k) {
        // Searching from the end finds the longest first line that fits. k counts the blank
        // itself, so "AB CD" broken at k = 3 gives "AB " and "CD": the blank stays on the first
        // line, is measured with it, and does not indent the second.
        if (text[k - 1] != ' ') continue;
        std::string first = text.substr(0, k);
        if (!fits(first)) continue;
        outtextxy(x, y, first);
        // One text height lower would set the capitals of the second line
        // right under the first line's: a fifth more keeps them apart.
        const int height = textheight(text);
        // The minimum of 2 pixels matters for small fonts: a height of 8 gives a step of 10, where
        // a fifth alone would add just 1; a height of 20 gives 24.
        outtextxy(x, y + height + std::max(2, height / 5), text.substr(k));
        return;
    }
    // No space to break at: drawn unbroken.
    outtextxy(x, y, text);
}

// The justification set here stays in force after the return; a caller that needs another must set
// it again.
void drawWrappedLineLeft(int x, int y, const std::string& text) {
    settextjustify(LeftText, CenterText);
    drawWrappedLine(x, y, text);
}
