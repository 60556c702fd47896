/*
 * Draws the bars around a screen and runs the click loop that leads from one screen to another.
 * drawTitleBar has to come first, because it clears the whole display; the navigation bar and the
 * status line are then painted onto the empty background. A click travels through the shared
 * clickX and clickY: nextClick fills them, and the loops test them until another wait overwrites
 * them or clickX is set to 0. runScreen returns with them untouched, which is how one click can
 * leave several nested screens.
 */
#include "ui/frame.h"

#include "platform/graphics.h"
#include "ui/display.h"
#include "ui/panel.h"
#include "ui/pointer.h"

using namespace platform;

ClickArea helpButton;
ClickArea quitButton;
ClickArea previousButton;
ClickArea backButton;
ClickArea nextButton;
ClickArea metarTodayButton;
std::function<void(FramePart)> frameDrawn;

namespace {
std::string titleShown;
std::string statusShown;

// Left to right on the bar. The captions in initNavigationButtons and the states in
// drawNavigationBar match this array by index, so a change of order has to be made in all three.
ClickArea* const navigationButtons[5] = {&helpButton, &quitButton, &previousButton, &backButton, &nextButton};
}  // namespace

const std::string& currentTitle() { return titleShown; }
const std::string& currentStatus() { return statusShown; }

void initNavigationButtons() {
    titleShown.clear();
    statusShown.clear();
    constexpr const char* captions[5] = {"HELP", "QUIT", "PREVIOUS MENU", "BACK", "NEXT"};
    const ScreenMetrics& m = metrics;
    for (int i = 1; i <= 5; ++i) {
        ClickArea& b = *navigationButtons[i - 1];
        b.caption = captions[i - 1];
        b.state = Hidden;
        b.x1 = screenX(i - 1, 5) + m.unit;
        b.x2 = screenX(i, 5) - m.unit;
        // With height 480 and lineHeight 16 the buttons run from 440 to 472, two lines tall and
        // half a line above the bottom edge.
        b.y1 = m.height - 3 * m.lineHeight + m.lineHeight / 2;
        b.y2 = m.height - m.lineHeight / 2;
    }
    // The copy takes NEXT's rectangle, so it has to follow the loop that computes it.
    metarTodayButton = nextButton;
    metarTodayButton.caption = "METAR TODAY";
}

void drawTitleBar(const std::string& title) {
    const ScreenMetrics& m = metrics;
    titleShown = title;
    // The click that led here must not hit an area of the new screen.
    clickX = 0;
    setbkcolor(Black);
    cleardevice();
    // A new screen shows none of the areas drawn before, even where it
    // draws the same pixels in their place.
    forgetDrawnAreas();
    setcolor(White);
    setlinestyle(SolidLine, 0, ThickWidth);
    setfillstyle(SolidFill, LightBlue);
    bar3d(0, 0, m.width, m.titleHeight, 0, true);
    setcolor(Yellow);
    {
        const FullHeightText inTheBar;  // which is as tall on every screen
        settextstyle(TriplexFont, HorizDir, 2);
        settextjustify(CenterText, CenterText);
        outtextxy(m.centreX, m.titleHeight / 2, title);
    }
    textDefaults();
    drawLogo(1, 1, m.titleHeight - 1);
    if (frameDrawn) frameDrawn(FramePart::TitleBar);
}

void drawNavigationBar(const Navigation& bar) {
    const ScreenMetrics& m = metrics;
    previousButton.caption = bar.backToCourse ? "BACK TO COURSE" : "PREVIOUS MENU";
    nextButton.caption = bar.exercise ? "EXERCISE" : "NEXT";
    const AreaState states[5] = {bar.help, bar.quit, bar.previous, bar.back, bar.next};
    for (int i = 0; i < 5; ++i) navigationButtons[i]->state = states[i];
    setcolor(White);
    setfillstyle(SolidFill, LightBlue);
    setlinestyle(SolidLine, 0, ThickWidth);
    bar3d(0, m.navTop, m.width, m.height, 0, true);
    settextstyle(DefaultFont, HorizDir, 1);
    for (ClickArea* b : navigationButtons) drawByState(*b);
    // Blue on Yellow reads on the light-blue bar and is neither of the
    // progress colours.
    metarTodayButton.state = bar.metarToday ? Grey : Hidden;
    if (bar.metarToday) drawBox(metarTodayButton, Yellow, Blue, Yellow);
    textDefaults();
    if (frameDrawn) frameDrawn(FramePart::NavigationBar);
}

void showStatus(const std::string& prompt) {
    const ScreenMetrics& m = metrics;
    statusShown = prompt;
    textDefaults();
    setfillstyle(SolidFill, Black);
    bar(0, m.statusTop, m.width, m.navTop);
    setcolor(LightCyan);
    settextjustify(CenterText, CenterText);
    std::string line = "* *  " + prompt + "... * *";
    // The decoration adds 12 characters, so a prompt longer than 243 loses its end here;
    // currentStatus still returns it whole.
    if (line.size() > 255) line.resize(255);
    outtextxy(m.centreX, (m.statusTop + m.navTop) / 2, line);
    settextjustify(LeftText, CenterText);
    if (frameDrawn) frameDrawn(FramePart::StatusLine);
}

void offerWayOn(const Navigation& bar, const std::string& prompt) {
    drawNavigationBar(bar);
    showStatus(prompt);
}

void nextClick() {
    waitClick(clickX, clickY);
    if (clicked(quitButton)) quitDialog();
}

const ClickArea& waitForOneOf(std::initializer_list<const ClickArea*> areas) {
    for (;;) {
        nextClick();
        for (const ClickArea* area : areas)
            if (clicked(*area)) return *area;
    }
}

void runScreen(const ScreenLoop& screen) {
    screen.draw();
    for (;;) {
        // Tested before every wait because screen.draw may have put the screen's own bar back
        // since the last offer.
        if (screen.toVisit.size() != 0 && allVisited(screen.toVisit)) offerWayOn(screen.wayOn, screen.wayOnPrompt);
        nextClick();
        if (clicked(previousButton) || clicked(backButton)) return;
        if (clicked(nextButton)) {
            screen.next();
            // Tested before the redraw: a draw that calls drawTitleBar voids the click.
            if (clicked(previousButton)) return;
            if (clicked(backButton)) screen.draw();
            continue;
        }
        const ScreenLink* hit = nullptr;
        for (const ScreenLink& link : screen.links)
            if (!hit && clicked(link.area)) hit = &link;
        if (!hit) {
            if (screen.onClick) screen.onClick();
            continue;
        }
        hit->open();
        if (hit->opens == Opens::Popup) {
            markVisited(hit->area);
        } else {
            // Set before the redraw, so that draw already finds the area Grey.
            hit->area.state = Grey;
            screen.draw();
        }
    }
}
