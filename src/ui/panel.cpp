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
#include "ui/take_your_time.h"

using namespace platform;

Panel movingPanel;
Panel popupPanel;
Panel nestedPopupPanel;
int slideDx = 0;
int slideDy = 0;

namespace {
int panelsHoldingPixels = 0;
}

void initPanels() {
    movingPanel = Panel{};
    popupPanel = Panel{};
    nestedPopupPanel = Panel{};
    slideDx = slideDy = 0;
    panelsHoldingPixels = 0;
}

bool panelOpen(const Panel& panel) { return panel.savedSize != 0; }
int openPanelCount() { return panelsHoldingPixels; }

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
    if (panel.savedSize == 0) panel.savedSize = 1;
    ++panelsHoldingPixels;
}

void openPanel(Panel& panel, int x1, int y1, int x2, int y2, int fill, int border) {
    capturePanel(panel, x1, y1, x2, y2);
    setcolor(border);
    setlinestyle(SolidLine, 0, ThickWidth);
    setfillstyle(SolidFill, fill);
    bar3d(x1, y1, x2, y2, 0, true);
    setlinestyle(SolidLine, 0, NormWidth);
    confinePointer(x1, y1, x2, y2);
}

void closePanel(Panel& panel) {
    if (panelOpen(panel)) {
        putimage(panel.x1 - 1, panel.y1 - 1, panel.saved, CopyPut);
        panel.saved = Image{};
        panel.savedSize = 0;
        --panelsHoldingPixels;
    }
    confinePointer(0, 0, metrics.width, metrics.height);
    settextjustify(LeftText, CenterText);
}

int panelX(const Panel& panel, int col, int cols) {
    return cols ? panel.x1 + (panel.x2 - panel.x1) * col / cols : panel.x1;
}

namespace {
// Centre of a length on a coordinate, a half rounding up.
int centred(int centre, int length) { return centre - (length + 1) / 2; }

int stepTowards(int from, int to, int step) {
    if (std::abs(from - to) <= step) return to;
    return from < to ? from + step : from - step;
}
}  // namespace

void slidePanel(Panel& panel, PanelPosition position, int& dx, int& dy) {
    const ScreenMetrics& m = metrics;
    int w = panel.x2 - panel.x1, h = panel.y2 - panel.y1;
    int step = h / std::max(screenX(1, 10), 1) + w / std::max(screenX(1, 6), 1) + m.margin / 10;
    step = std::max(step, 1);  // a screen too narrow for a step would never finish the slide
    int tx = centred(m.centreX, w), ty = panel.y1;
    switch (position) {
    case Centre: ty = centred(m.centreY, h); break;
    case TopLeft: tx = m.indent; ty = m.titleHeight + 2 * m.lineHeight; break;
    // The gap above the status line lies in the zone: it closes up with the rows.
    case BottomCentre: ty = m.statusTop - rowScaled(2 * m.lineHeight) - h; break;
    case TopCentre: ty = m.titleHeight + 2 * m.lineHeight; break;
    case UpperQuarter: ty = zoneY(1, 4) - h; break;
    case LowerQuarter: ty = zoneY(3, 4); break;
    }
    dx = tx - panel.x1;
    dy = ty - panel.y1;
    // Where the picture stands now: first its own place, then each frame.
    int shownX = panel.x1 - 1, shownY = panel.y1 - 1;
    const int fillPattern = screen.state.fillPattern, fillColour = screen.state.fillColour;
    // What the moving picture uncovers becomes background again; a picture
    // that reaches the edge of its own rectangle would otherwise leave a
    // trail of its edge behind it.
    auto uncover = [&] {
        setfillstyle(SolidFill, screen.state.bkColour);
        bar(shownX, shownY, shownX + panel.saved.width - 1, shownY + panel.saved.height - 1);
    };
    bool moved = false;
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
    panel.x2 += dx;
    panel.y2 += dy;
    closePanel(panel);
    setcolor(Yellow);
    rectangle(panel.x1, panel.y1, panel.x2, panel.y2);
}

void waitForBack(Panel& panel) {
    drawByState(panel.backArea);
    do {
        waitClick(clickX, clickY);
    } while (!clicked(panel.backArea));
    closePanel(panel);
}

void waitForBackOrLink(const ClickArea& link, const std::function<void()>& openLink) {
    Panel& p = popupPanel;
    p.backArea.state = link.state == Pink ? Grey : Pink;
    drawByState(p.backArea);
    for (;;) {
        waitClick(clickX, clickY);
        if (clicked(p.backArea)) break;
        if (clicked(link)) openLink();
    }
    closePanel(p);
}

void waitForNestedBack(ClickArea& link) {
    waitForBack(nestedPopupPanel);
    Panel& p = popupPanel;
    confinePointer(p.x1, p.y1, p.x2, p.y2);
    markVisited(link);
    p.backArea.state = Pink;
    drawByState(p.backArea);
}

namespace {
// A stretch of one axis seen from beyond an edge of a dialog, counted outward
// from the dialog: near is its end nearer the dialog.
struct Outward {
    int near, far;
};

// How an area beyond an edge meets the thick frame drawn on it, whose outer
// line lies at `frame`. Its caption's ink cut by the frame or touching it, or
// its own frame's far line just past the dialog's: the dialog covers the area
// whole. Only its own frame's near line under the dialog's or touching it,
// the caption clear of both: the dialog may instead step back by `stepBack`
// lines, leaving a clear line between the two frames.
struct Contact {
    bool cover = false;
    int stepBack = 0;
};
Contact contact(int frame, Outward ink, Outward box, bool framed) {
    if (box.far <= frame) return {};  // nothing of it shows beyond the edge
    if ((ink.far > frame && ink.near <= frame + 1) || (framed && box.far == frame + 1)) return {.cover = true};
    if (framed && box.near >= frame - 2 && box.near <= frame + 1) return {.stepBack = frame + 2 - box.near};
    return {};
}

// One edge of a dialog: its last line on that side, whether it runs along a
// row (top and bottom) or a column, the sign of the outward direction, and
// the farthest line it may reach.
struct Edge {
    int& at;
    bool row;
    int out;
    int limit;
    int back = 0;  // lines to step back

    // Where its frame's outer line lies, counted outward.
    int frame() const { return out * at + 1; }
    Outward seen(int lo, int hi) const { return out > 0 ? Outward{lo, hi} : Outward{-hi, -lo}; }
    bool reach(int far) {
        if (far <= out * at || far > out * limit) return false;
        at = out * far;
        return true;
    }
};

// A dialog opens over whatever screen is there. Where one of its edges, with
// the thick frame drawn on it, would run through the caption of a click area
// it covers in part, leaving half letters showing, or lie on the area's own
// frame or against it, the dialog steps back a line or two where that leaves
// the area whole and clear, and otherwise reaches over the area whole, as far
// as the text zone and the screen allow.
Rect overWholeCaptions(Rect r) {
    const ScreenMetrics& m = metrics;
    Edge edges[] = {{r.y1, true, -1, m.titleHeight + 2},
                    {r.y2, true, 1, m.statusTop - 2},
                    {r.x1, false, -1, 1},
                    {r.x2, false, 1, m.width - 2}};
    const std::vector<VisibleArea> areas = visibleAreas();
    // Every area with a caption against every edge it lies along.
    const auto forEachContact = [&](auto&& meet) {
        for (const VisibleArea& a : areas) {
            if (a.ink.empty()) continue;
            const bool alongRows = a.x2 >= r.x1 - 1 && a.x1 <= r.x2 + 1;
            const bool alongColumns = a.y2 >= r.y1 - 1 && a.y1 <= r.y2 + 1;
            for (Edge& e : edges) {
                if (!(e.row ? alongRows : alongColumns)) continue;
                const Outward box = e.row ? e.seen(a.y1, a.y2) : e.seen(a.x1, a.x2);
                const Outward ink = e.row ? e.seen(a.ink.y1, a.ink.y2) : e.seen(a.ink.x1, a.ink.x2);
                meet(e, contact(e.frame(), ink, box, a.framed), box.far);
            }
        }
    };
    // First the small steps back, then whatever still meets an edge is covered.
    forEachContact([](Edge& e, Contact c, int) {
        if (!c.cover) e.back = std::max(e.back, c.stepBack);
    });
    for (Edge& e : edges) e.at -= e.out * e.back;
    for (bool grown = true; grown;) {
        grown = false;
        forEachContact([&](Edge& e, Contact c, int far) {
            if ((c.cover || c.stepBack) && e.reach(far)) grown = true;
        });
    }
    return r;
}

void openDialog(Panel& panel, const Rect& r, int fill, int border) {
    const Rect over = overWholeCaptions(r);
    openPanel(panel, over.x1, over.y1, over.x2, over.y2, fill, border);
}
}  // namespace

bool onlyColours(const Rect& r, std::initializer_list<int> colours) {
    for (int y = std::max(r.y1, 0); y <= std::min(r.y2, metrics.height - 1); ++y)
        for (int x = std::max(r.x1, 0); x <= std::min(r.x2, metrics.width - 1); ++x)
            if (std::find(colours.begin(), colours.end(), getpixel(x, y)) == colours.end()) return false;
    return true;
}

void messageBox(const std::string& text, int fill, int textColour, int border, const BoxPlacement& place) {
    const ScreenMetrics& m = metrics;
    int w = textwidth(text);
    Panel box;
    Rect r{m.centreX - m.indent - w / 2, m.centreY - 2 * m.lineHeight, m.centreX + m.indent + w / 2,
           m.centreY + 2 * m.lineHeight};
    if (place) r = place(r);
    openDialog(box, r, fill, border);
    setcolor(textColour);
    settextjustify(CenterText, CenterText);
    outtextxy(r.centre().x, r.centre().y, text);
    settextjustify(LeftText, CenterText);
    readingPause(1500);
    closePanel(box);
}

void quitDialog() {
    const int top = zoneY(11, 20), bottom = zoneY(12, 20);
    ClickArea yes{.caption = " yes ", .state = Pink, .x1 = screenX(3, 10), .x2 = screenX(4, 10), .y1 = top, .y2 = bottom};
    ClickArea no{.caption = " no ", .state = Grey, .x1 = screenX(6, 10), .x2 = screenX(7, 10), .y1 = top, .y2 = bottom};
    openDialog(popupPanel, {screenX(2, 10), zoneY(9, 20), screenX(8, 10), zoneY(13, 20)}, LightGray, Red);
    setcolor(Red);
    settextstyle(DefaultFont, HorizDir, 1);
    settextjustify(CenterText, CenterText);
    outtextxy(metrics.centreX, metrics.centreY, "Do you really wish to quit NUBILEX ?");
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
            if (hostHooks.quitting) hostHooks.quitting();
            closePanel(popupPanel);
            closegraph();
            endProgram(0);
        }
    } while (!clicked(no));
    clickX = 0;
    closePanel(popupPanel);
}

void askRetry(bool& answer) {
    ClickArea yes{.caption = " yes ", .state = Pink};
    ClickArea no{.caption = " no ", .state = Pink};
    Panel box;
    // Its edges lie a third of a row of 25 outside the zone's rows 10 and 15,
    // so that a line of text set on those rows is covered whole, never cut
    // through its letters.
    openDialog(box, {screenX(2, 10), zoneY(29, 75), screenX(8, 10), zoneY(46, 75)}, Blue, Red);
    setcolor(Yellow);
    textDefaults();
    settextjustify(CenterText, CenterText);
    outtextxy((box.x1 + box.x2) / 2, zoneY(9, 20), "Do you wish to retry the exercise?");
    settextjustify(LeftText, CenterText);
    moveto(screenX(4, 10), zoneY(11, 20));
    placeBox(yes, LightMagenta, DarkGray, Red);
    moveto(screenX(6, 10), zoneY(11, 20));
    placeBox(no, LightMagenta, DarkGray, Red);
    do {
        waitClick(clickX, clickY);
    } while (!clicked(yes) && !clicked(no));
    answer = clicked(yes);
    clickX = 0;
    textDefaults();
    closePanel(box);
}

void answerFeedback(bool correct, const BoxPlacement& place) {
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
