/*
 * Opens boxes over a screen and puts the screen back when they close. capturePanel saves the
 * pixels, openPanel paints over them and confines the pointer, a wait loop collects clicks in
 * clickX and clickY, and closePanel restores the pixels and frees the pointer. Boxes that overlap
 * must close in the reverse order of opening, since the upper one's saved pixels include the lower
 * one. slidePanel uses the same saved pixels differently, as a picture to move across the screen.
 */
#include "ui/panel.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/device.h"
#include "ui/display.h"
#include "ui/focus.h"
#include "ui/frame.h"
#include "ui/host_hooks.h"
#include "ui/pointer.h"
#include "ui/popup_edges.h"
#include "ui/take_your_time.h"

using namespace platform;

Panel movingPanel;
Panel popupPanel;
// Separate from popupPanel, whose saved pixels must survive while a second pop-up lies over it.
Panel nestedPopupPanel;
int slideDx = 0;
int slideDy = 0;

namespace {
// Goes up with a capture and down with a close or a repeated capture, in step with savedSize.
int panelsHoldingPixels = 0;
}

// Saved pixels are dropped, not put back. No box local to a caller may be open here, or its later
// close would take the count to -1.
void initPanels() {
    movingPanel = Panel{};
    popupPanel = Panel{};
    nestedPopupPanel = Panel{};
    slideDx = slideDy = 0;
    panelsHoldingPixels = 0;
    forgetPanelNotes();
}

bool panelOpen(const Panel& panel) { return panel.savedSize != 0; }
int openPanelCount() { return panelsHoldingPixels; }

// The saved area is one pixel wider than the box on each side, for the thick border: a box from x
// 100 to 200 saves columns 99 to 201. The Back area is measured in the current font, so the caller
// sets the font first.
void capturePanel(Panel& panel, int x1, int y1, int x2, int y2) {
    if (panelOpen(panel)) --panelsHoldingPixels;  // captured again without closing: the old pixels are dropped
    panel.x1 = x1;
    panel.x2 = x2;
    panel.y1 = y1;
    panel.y2 = y2;
    const ScreenMetrics& m = metrics;
    ClickArea& back = panel.backArea;
    back.caption = " Back ";
    back.state = Pink;
    back.x1 = x2 - textwidth(back.caption) - m.indent;
    back.x2 = x2 - m.indent;
    back.y1 = y2 - 3 * m.lineHeight;
    back.y2 = y2 - m.lineHeight;
    panel.savedSize = imagesize(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    getimage(x1 - 1, y1 - 1, x2 + 1, y2 + 1, panel.saved);
    // savedSize doubles as the open flag. Left at 0, it would make closePanel skip the restore and
    // leave the count one too high.
    if (panel.savedSize == 0) panel.savedSize = 1;
    ++panelsHoldingPixels;
    noteCaptured(panel);
}

// The capture has to precede the painting, or the box itself would be saved as the background.
void openPanel(Panel& panel, int x1, int y1, int x2, int y2, int fill, int border) {
    capturePanel(panel, x1, y1, x2, y2);
    setcolor(border);
    setlinestyle(SolidLine, 0, ThickWidth);
    setfillstyle(SolidFill, fill);
    bar3d(x1, y1, x2, y2, 0, true);
    setlinestyle(SolidLine, 0, NormWidth);
    noteFramed(panel);
    confinePointer(x1, y1, x2, y2);
}

void openPopup(Panel& panel, const Rect& wanted, int fill, int border) {
    const Rect r = popupPlace(wanted);
    openPanel(panel, r.x1, r.y1, r.x2, r.y2, fill, border);
}

void openPopup(Panel& panel, const Rect& wanted, const Rect& keep, int fill, int border) {
    const Rect r = popupPlace(wanted, keep);
    openPanel(panel, r.x1, r.y1, r.x2, r.y2, fill, border);
}

// On a panel that is not open only the pointer's range and the text alignment are reset.
void closePanel(Panel& panel) {
    if (panelOpen(panel)) {
        noteClosed(panel);
        putimage(panel.x1 - 1, panel.y1 - 1, panel.saved, CopyPut);
        panel.saved = Image{};
        panel.savedSize = 0;
        --panelsHoldingPixels;
    }
    // The whole screen, even if another panel is still open beneath; waitForNestedBack therefore
    // confines the pointer again.
    confinePointer(0, 0, metrics.width, metrics.height);
    settextjustify(LeftText, CenterText);
}

// Multiplying before dividing keeps the precision: column 3 of 4 between 100 and 300 is 250. With
// cols 0 it is the left edge.
int panelX(const Panel& panel, int col, int cols) {
    return cols ? panel.x1 + (panel.x2 - panel.x1) * col / cols : panel.x1;
}

namespace {
// Centre of a length on a coordinate, a half rounding up.
int centred(int centre, int length) { return centre - (length + 1) / 2; }

// Within one step it returns the target itself, so a slide cannot overshoot and swing back and
// forth: from 10 to 25 by 10 goes 20, 25.
int stepTowards(int from, int to, int step) {
    if (std::abs(from - to) <= step) return to;
    return from < to ? from + step : from - step;
}
}  // namespace

// Expects a panel captured with its contents already drawn. Afterwards the panel is closed, its
// coordinates are those of the new place, and dx and dy hold the whole distance moved.
void slidePanel(Panel& panel, PanelPosition position, int& dx, int& dy) {
    const ScreenMetrics& m = metrics;
    int w = panel.x2 - panel.x1, h = panel.y2 - panel.y1;
    // Larger pictures take larger steps. With h 200, w 320, margin 20, a tenth of the screen at 64
    // and a sixth at 106, the step is 3 + 3 + 2 = 8 pixels.
    int step = h / std::max(screenX(1, 10), 1) + w / std::max(screenX(1, 6), 1) + m.margin / 10;
    step = std::max(step, 1);  // a screen too narrow for a step would never finish the slide
    int tx = centred(m.centreX, w), ty = panel.y1;
    switch (position) {
    case Centre: ty = centred(m.centreY, h); break;
    case TopLeft: tx = m.indent; ty = m.titleHeight + 2 * m.lineHeight; break;
    // The gap above the status line lies in the zone: it closes up with the rows.
    case BottomCentre: ty = m.statusTop - rowScaled(2 * m.lineHeight) - h; break;
    case TopCentre: ty = m.titleHeight + 2 * m.lineHeight; break;
    // The box ends on the first quarter line here, and begins on the third in the next case.
    case UpperQuarter: ty = zoneY(1, 4) - h; break;
    case LowerQuarter: ty = zoneY(3, 4); break;
    }
    // Taken before the loop, which moves x1 and y1; x2 and y2 follow by the same amounts
    // afterwards.
    dx = tx - panel.x1;
    dy = ty - panel.y1;
    // Where the picture stands now: first its own place, then each frame.
    int shownX = panel.x1 - 1, shownY = panel.y1 - 1;
    // uncover changes the fill settings, so the caller's are kept here and set again after the
    // slide.
    const int fillPattern = screen.state.fillPattern, fillColour = screen.state.fillColour;
    // What the moving picture uncovers becomes background again; a picture
    // that reaches the edge of its own rectangle would otherwise leave a
    // trail of its edge behind it.
    auto uncover = [&] {
        setfillstyle(SolidFill, screen.state.bkColour);
        bar(shownX, shownY, shownX + panel.saved.width - 1, shownY + panel.saved.height - 1);
    };
    bool moved = false;
    // Each axis stops when it arrives, so the path may end in a straight run along the other.
    while (panel.x1 != tx || panel.y1 != ty) {
        panel.x1 = stepTowards(panel.x1, tx, step);
        panel.y1 = stepTowards(panel.y1, ty, step);
        uncover();
        putimage(panel.x1, panel.y1, panel.saved, CopyPut);
        shownX = panel.x1;
        shownY = panel.y1;
        moved = true;
        presentFrame();
    }
    if (moved) uncover();  // the picture lands one pixel up and left of its last frame
    setfillstyle(fillPattern, fillColour);
    noteSlid(panel, dx, dy);
    panel.x2 += dx;
    panel.y2 += dy;
    // With x1 and y1 at the target, the restore draws the picture in its final place.
    closePanel(panel);
    setcolor(Yellow);
    rectangle(panel.x1, panel.y1, panel.x2, panel.y2);
}

// Uses waitClick, not nextClick, so QUIT is not tested while the box is open.
void waitForBack(Panel& panel) {
    drawByState(panel.backArea);
    do {
        waitClick(clickX, clickY);
    } while (!clicked(panel.backArea));
    closePanel(panel);
}

void waitForBackOrLink(const ClickArea& link, const std::function<void()>& openLink) {
    Panel& p = popupPanel;
    // Only one of the two is Pink: an unvisited link keeps the colour and Back waits in Grey.
    p.backArea.state = link.state == Pink ? Grey : Pink;
    drawByState(p.backArea);
    for (;;) {
        waitClick(clickX, clickY);
        if (clicked(p.backArea)) break;
        if (clicked(link)) openLink();
    }
    closePanel(p);
}

// The nested box closes first, since its restored pixels would otherwise cover the link and the
// Back button drawn here.
void waitForNestedBack(ClickArea& link) {
    waitForBack(nestedPopupPanel);
    Panel& p = popupPanel;
    confinePointer(p.x1, p.y1, p.x2, p.y2);
    markVisited(link);
    p.backArea.state = Pink;
    drawByState(p.backArea);
}

// The width is measured in the font current at the call. For a text 200 wide, centreX 320 and
// indent 16, the wanted box runs from 204 to 436. The call returns only after the pause, with the
// box gone again.
void messageBox(const std::string& text, int fill, int textColour, int border, BoxPlace place) {
    const ScreenMetrics& m = metrics;
    int w = textwidth(text);
    Panel box;
    const Rect wanted{m.centreX - m.indent - w / 2, m.centreY - 2 * m.lineHeight, m.centreX + m.indent + w / 2,
                      m.centreY + 2 * m.lineHeight};
    const Rect line{m.centreX - w / 2 - m.unit, m.centreY - m.lineHeight, m.centreX + w / 2 + m.unit,
                    m.centreY + m.lineHeight};
    const MessagePlace at = messagePlace(wanted, line, place == BoxPlace::Apart);
    openPanel(box, at.box.x1, at.box.y1, at.box.x2, at.box.y2, fill, border);
    setcolor(textColour);
    settextjustify(CenterText, CenterText);
    // Drawn at the centre that comes with the box, so text and box stay together wherever they are
    // placed.
    outtextxy(at.centre.x, at.centre.y, text);
    settextjustify(LeftText, CenterText);
    readingPause(1500);
    closePanel(box);
}

// Uses popupPanel, so that panel must not be open at the call: a second capture would drop the
// pixels it holds.
void quitDialog() {
    const int top = zoneY(11, 20), bottom = zoneY(12, 20);
    ClickArea yes{.caption = " yes ", .state = Pink, .x1 = screenX(3, 10), .x2 = screenX(4, 10), .y1 = top, .y2 = bottom};
    ClickArea no{.caption = " no ", .state = Grey, .x1 = screenX(6, 10), .x2 = screenX(7, 10), .y1 = top, .y2 = bottom};
    constexpr const char* question = "Do you really wish to quit NUBILEX ?";
    settextstyle(DefaultFont, HorizDir, 1);
    const ScreenMetrics& m = metrics;
    const int half = textwidth(question) / 2;
    // It holds its question and its two buttons.
    openPopup(popupPanel, {screenX(2, 10), zoneY(9, 20), screenX(8, 10), zoneY(13, 20)},
               {std::min(yes.x1, m.centreX - half) - m.unit, m.centreY - m.lineHeight,
                std::max(no.x2, m.centreX + half) + m.unit, bottom + 2},
               LightGray, Red);
    setcolor(Red);
    settextjustify(CenterText, CenterText);
    outtextxy(m.centreX, m.centreY, question);
    settextjustify(LeftText, CenterText);
    drawBox(yes, LightMagenta, White, Red);
    drawBox(no, LightGray, DarkGray, Red);
    const EscapeArea escape(no);
    sound(220);
    pause(200);
    nosound();
    do {
        waitClick(clickX, clickY);
        if (clicked(yes)) {
            // The host is told while the dialog is still open and the graphics are still running.
            if (hostHooks.quitting) hostHooks.quitting();
            closePanel(popupPanel);
            closegraph();
            endProgram(0);
        }
    } while (!clicked(no));
    // The point clicked on " no " may lie over an area of the screen beneath, so the click is
    // voided before the caller tests it.
    clickX = 0;
    closePanel(popupPanel);
}

void askRetry(bool& answer) {
    ClickArea yes{.caption = " yes ", .state = Pink};
    ClickArea no{.caption = " no ", .state = Pink};
    Panel box;
    constexpr const char* question = "Do you wish to retry the exercise?";
    // The question and the buttons are measured below, so the font has to be set first.
    textDefaults();
    const ScreenMetrics& m = metrics;
    const int middle = (screenX(2, 10) + screenX(8, 10)) / 2, half = textwidth(question) / 2;
    // Its edges lie a third of a row of 25 outside the zone's rows 10 and 15,
    // so that a line of text set on those rows is covered whole, never cut
    // through its letters. It holds its question and its two buttons.
    openPopup(box, {screenX(2, 10), zoneY(29, 75), screenX(8, 10), zoneY(46, 75)},
               {std::min(screenX(4, 10), middle - half) - m.unit, zoneY(9, 20) - m.lineHeight,
                std::max(screenX(6, 10) + textwidth(no.caption), middle + half) + m.unit,
                zoneY(11, 20) + m.lineHeight + 2},
               Blue, Red);
    setcolor(Yellow);
    settextjustify(CenterText, CenterText);
    outtextxy((box.x1 + box.x2) / 2, zoneY(9, 20), question);
    settextjustify(LeftText, CenterText);
    // The two areas start without coordinates; placeBox takes its place from the current position.
    moveto(screenX(4, 10), zoneY(11, 20));
    placeBox(yes, LightMagenta, DarkGray, Red);
    moveto(screenX(6, 10), zoneY(11, 20));
    placeBox(no, LightMagenta, DarkGray, Red);
    do {
        waitClick(clickX, clickY);
    } while (!clicked(yes) && !clicked(no));
    // Read before clickX is cleared, which would make the test fail.
    answer = clicked(yes);
    clickX = 0;
    textDefaults();
    closePanel(box);
}

// A short high tone or a longer low one sounds until nosound, so the message appears only after it
// has ended.
void answerFeedback(bool correct, BoxPlace place) {
    if (correct) {
        sound(1000);
        pause(100);
        nosound();
        messageBox(" *** Correct answer ! *** ", LightCyan, Blue, Blue, place);
    } else {
        sound(80);
        pause(200);
        nosound();
        messageBox(" *** Wrong answer, help is on lower left corner ! ***", LightGray, Red, Red, place);
    }
}
