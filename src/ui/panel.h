// Panels: rectangles whose pixels are saved when captured and put back when
// closed. Pop-ups, message boxes and dialogs are panels, and so are the
// pictures that the lessons slide across the screen.
#pragma once

#include <functional>

#include "platform/graphics.h"
#include "platform/rect.h"
#include "ui/click_area.h"

struct Panel {
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    ClickArea backArea;
    platform::Image saved;  // pixels of the rectangle enlarged by one on every side
    unsigned savedSize = 0;
};

enum PanelPosition : int { Centre = 1, TopLeft, BottomCentre, TopCentre, UpperQuarter, LowerQuarter };

extern Panel movingPanel;
extern Panel popupPanel;
extern Panel nestedPopupPanel;
extern int slideDx;
extern int slideDy;

// No panel open and no slide under way, as on a new screen.
void initPanels();
void capturePanel(Panel& panel, int x1, int y1, int x2, int y2);
void openPanel(Panel& panel, int x1, int y1, int x2, int y2, int fill, int border);
// A pop-up: openPanel on the rectangle popupPlace (ui/popup_edges.h) gives
// for the one its layout wants, which its text keeps to.
void openPopup(Panel& panel, const platform::Rect& wanted, int fill, int border);
void openPopup(Panel& panel, const platform::Rect& wanted, const platform::Rect& keep, int fill, int border);
void closePanel(Panel& panel);
void slidePanel(Panel& panel, PanelPosition position, int& dx, int& dy);
int panelX(const Panel& panel, int col, int cols);

// Shows the open pop-up's " Back " and waits, the pointer held inside, until
// it is clicked; then closes the pop-up.
void waitForBack(Panel& panel);
// popupPanel, open, with a link in its text to a second pop-up: its " Back "
// is Grey until the link has been followed, Pink after, and closes it in
// either state. A click on the link runs openLink, which opens the second
// pop-up on nestedPopupPanel and ends with waitForNestedBack.
void waitForBackOrLink(const ClickArea& link, const std::function<void()>& openLink);
// The second pop-up's " Back " closes it; the pointer is held in the first
// again, the link turns Grey and the first pop-up's " Back " Pink.
void waitForNestedBack(ClickArea& link);

// True while the panel holds saved pixels (captured and not yet closed).
bool panelOpen(const Panel& panel);
// How many panels hold saved pixels now.
int openPanelCount();

// Where a message box stands when its place in the middle of the screen
// would cut something or stand against it: Centred keeps it there where it
// covers what it reaches over whole; Apart, for the questions, whose boxes
// keep off the data asked about, moves it where there is room to a place
// with nothing drawn against its frame.
enum class BoxPlace { Centred, Apart };

// A box of one line of text for a moment, centred on the screen, or where
// messagePlace moves it (ui/popup_edges.h), its text centred in it. The
// dialogs' edges lie where popupPlace puts them.
void messageBox(const std::string& text, int fill, int textColour, int border, BoxPlace place = BoxPlace::Centred);
void quitDialog();
void askRetry(bool& answer);
void answerFeedback(bool correct, BoxPlace place = BoxPlace::Centred);
