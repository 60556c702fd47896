/*
 * Writes text at the graphics pen and finds panel edges that miss it. writeRows and both forms of
 * writeAt end in write, which leaves the pen after its text so that pieces join up. writeCentred
 * draws by itself, and edgeBetweenLines only computes.
 */
#include "ui/text.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/state_saver.h"
#include "ui/display.h"

using namespace platform;

void write(int colour, std::string_view text) {
    setcolor(colour);
    const int x = getx(), y = gety();
    outtextxy(x, y, text);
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
    for (std::string_view line : lines) writeAt(x, zoneY(row++, rows), colour, line);
}

void writeCentred(int x, int y, int colour, std::string_view text) {
    setcolor(colour);
    // Saved after setcolor, so the colour outlives the call while the justification is put back.
    const DrawingStateSaver saved;
    settextjustify(CenterText, CenterText);
    outtextxy(x, y, text);
}

int edgeBetweenLines(int edge, std::span<const int> lineYs, int lineHeight) {
    // A line's cells start half its height above its centre, as the text is
    // centred on it; the frame is three rows thick about the edge.
    const auto top = [&](int y) { return y - lineHeight / 2; };
    // Two rows each way cover the frame and its spare rows, so a blank needs at least five.
    const auto clear = [&](int e) {
        return std::none_of(lineYs.begin(), lineYs.end(),
                            [&](int y) { return e + 2 >= top(y) && e - 2 <= top(y) + lineHeight - 1; });
    };
    if (clear(edge)) return edge;
    int best = edge;
    bool found = false;
    for (std::size_t i = 1; i < lineYs.size(); ++i) {
        const int middle = (top(lineYs[i - 1]) + lineHeight + top(lineYs[i]) - 1) / 2;
        // On a tie the upper blank stays.
        if (!clear(middle) || (found && std::abs(middle - edge) >= std::abs(best - edge))) continue;
        best = middle;
        found = true;
    }
    return best;
}
