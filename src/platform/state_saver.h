// Keeps what a few lines change of the drawing state to those lines: the
// colour, the text style and the justification in force when the saver is
// made are back when it goes out of scope.
#pragma once

#include "platform/graphics.h"

namespace platform {

class DrawingStateSaver {
public:
    DrawingStateSaver() : saved_(screen.state) {}
    // Through the setters, so that whatever they keep in step with the state stays so.
    ~DrawingStateSaver() {
        setcolor(saved_.colour);
        settextstyle(saved_.font, saved_.direction, saved_.charSize);
        setusercharsize(saved_.userMultX, saved_.userDivX, saved_.userMultY, saved_.userDivY);
        settextjustify(saved_.hJustify, saved_.vJustify);
    }
    DrawingStateSaver(const DrawingStateSaver&) = delete;
    DrawingStateSaver& operator=(const DrawingStateSaver&) = delete;

private:
    DrawState saved_;
};

}  // namespace platform
