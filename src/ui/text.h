// Writing a screen's text. Every lesson writes its lines with these, so that
// a line of pieces in several colours, with an area among them, reads as the
// line it draws.
#pragma once

#include <initializer_list>
#include <string_view>

// Text in colour at the pen; the pen moves on past it, whatever the
// justification, so that another piece or an area can follow on the line.
// The colour stays set.
void write(int colour, std::string_view text);

// write from (x, y).
void writeAt(int x, int y, int colour, std::string_view text);

// One piece of a line: its colour and its text.
struct Piece {
    int colour;
    std::string_view text;
};
// The pieces written one after the other from (x, y).
void writeAt(int x, int y, std::initializer_list<Piece> pieces);

// Lines in colour from x, one on each row of the text zone's grid of rows
// (zoneY) from firstRow on.
void writeRows(int x, int firstRow, int rows, int colour, std::initializer_list<std::string_view> lines);

// Text in colour centred both ways on (x, y); the justification is as it
// was, the colour stays set like write's.
void writeCentred(int x, int y, int colour, std::string_view text);
