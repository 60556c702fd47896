// The observation of a practice question as the course's observation panel
// shows one: labels in Yellow, right-justified on the label column, values in
// White after it, in the small font at size 5, one line on each row of the
// text zone's 25 from row 1. Its rows come from the observation and are
// broken to fit the screen.
#pragma once

#include <string>
#include <vector>

#include "today/observation.h"

namespace today {

struct PanelRow {
    std::string label;  // empty on a row that goes on with the value above
    std::string value;
    std::string label2, value2;  // a second short item after the first, where rows are scarce
};

// The rows of the panel: a cloud layer or a runway a row, as the course's
// panel gives each cloud layer its own; where that makes more than maxRows,
// the cloud layers follow one another on a row, and then two short items
// share a row (temperatures and QNH, station and time, recent weather and
// wind shear, present weather and clouds, wind and visibility). A value too wide for the screen goes on at the next row,
// broken after a comma.
std::vector<PanelRow> panelRows(const Observation& o, int maxRows);

// The text line of row i (from 0) of the panel: row i + 1 of the text zone's
// 25, or where those rows lie closer than the small font is tall (on a short
// screen), a font's height apart from row 1 on.
int panelRowY(int i);
// How many rows fit with their text above y.
int panelRowsAbove(int y);

// Draws the rows.
void drawPanel(const std::vector<PanelRow>& rows);

}  // namespace today
