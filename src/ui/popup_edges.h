// Where the edges of a pop-up, a message box or a dialog may lie. It opens
// over a screen of lines of text, captions and framed pictures, and each of
// its edges, with the thick frame drawn on it, lies on blank rows (or
// columns) with a blank one between the frame and what it leaves showing: a
// line or a caption is covered whole or left whole, and a frame drawn round
// a picture is crossed by the edge, never run along.
#pragma once

#include "platform/rect.h"

struct Panel;

// The rectangle a pop-up takes for the one its layout gives it. An edge that
// would cut or lie against something moves to the middle of the nearest
// blank rows (or columns) that hold its frame with a blank one on each side,
// nearest to where the layout wants it: outwards over what it would cut, or
// inwards, never inside keep (what the pop-up must hold: its text and its
// " Back "), and outwards no further than the text zone. wanted itself where
// it is clear.
platform::Rect popupPlace(const platform::Rect& wanted, const platform::Rect& keep);
// keep: wanted less a line at the top and the bottom, less half a line at
// the sides, where the pop-ups of the course leave that room round their
// text.
platform::Rect popupPlace(const platform::Rect& wanted);
// What a pop-up on wanted must hold when the last line of its text is
// centred on lastLine: down to its " Back " below that line, a line in from
// the top and half a line in from the sides.
platform::Rect holding(const platform::Rect& wanted, int lastLine);

// Where a message box stands: wanted where it is clear (apart: where, also,
// nothing at all is drawn against its frame); otherwise wanted moved up or
// down, whole, to the nearest place where it is, and on into the middle of
// the places that are, no more than a line further. Best where nothing is
// drawn against its frame; else where the lines keep a blank row from its
// frame inside too; else where it covers them whole; else with its sides
// reaching out over the lines they would cut. Apart, it covers no area
// while any of those places is left. Where there is none, its edges move
// as a pop-up's do, never inside text (its line of text). Its text is
// centred on centre: where the box was meant to be or was moved to, though
// its sides reach over an area's box or a line whole.
struct MessagePlace {
    platform::Rect box;
    platform::Point centre;
};
MessagePlace messagePlace(const platform::Rect& wanted, const platform::Rect& text, bool apart);

// What the rule knows of the panels besides the screen itself: which are
// open, which were closed again (what was drawn on them went with them) and
// which pictures slid where. Kept by the panel operations.
void noteCaptured(const Panel& panel);
void noteFramed(const Panel& panel);
void noteClosed(const Panel& panel);
void noteSlid(const Panel& panel, int dx, int dy);
void forgetPanelNotes();
