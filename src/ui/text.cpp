/*
 * Draws coloured text from the graphics pen; pieces and rows all go through write, which leaves
 * the pen where the next piece starts.
 */
#include "ui/text.h"

#include "platform/graphics.h"
#include "platform/state_saver.h"
#include "ui/display.h"

using namespace platform;

void write(int colour, std::string_view text) {
    setcolor(colour);
    const int x = getx(), y = gety();
    outtextxy(x, y, text);
    // outtextxy does not advance the pen, so the text's width is added here.
    moveto(x + textwidth(text), y);
}

void writeAt(int x, int y, int colour, std::string_view text) {
    moveto(x, y);
    write(colour, text);
}

void writeAt(int x, int y, std::initializer_list<Piece> pieces) {
    moveto(x, y);
    for (const Piece& p : pieces) write(p.colour, p.text);
}

void writeRows(int x, int firstRow, int rows, int colour, std::initializer_list<std::string_view> lines) {
    int row = firstRow;
    // With firstRow 2, three lines take rows 2, 3 and 4.
    for (std::string_view line : lines) writeAt(x, zoneY(row++, rows), colour, line);
}

void writeCentred(int x, int y, int colour, std::string_view text) {
    // Set before the state is saved, so the restore on return keeps this colour.
    setcolor(colour);
    const DrawingStateSaver saved;
    settextjustify(CenterText, CenterText);
    outtextxy(x, y, text);
}
