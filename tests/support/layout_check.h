// The layout checker: looks at the screen as a student sees it and reports
// what makes it hard to read. It follows the drawing as it happens (which
// text set which pixels, which boxes were filled, where the frame is) and,
// when asked, checks the screen as it is now:
// - text whose ink touches, or is covered by, ink it does not belong to;
//   lines of text stacked without enough blank rows between them;
// - a pop-up (panel, message box, dialog, nested pop-up) whose frame cuts a
//   text, a caption or a frame drawn round something, leaving part of it
//   showing, or lies against one it leaves whole, without a blank row or
//   column between;
// - ink of the content inside the title bar, the navigation bar or the
//   status line;
// - text or click areas that leave the screen;
// - a drawing that crosses the edge of the picture box it is drawn in, and
//   a click area's box that cuts through a drawing;
// - two visible click areas that overlap.
// What is meant to overlap is told by rule: a text redrawn in its place (in
// another colour, or its area redrawn) replaces the old one; a caption sits
// on its own box's fill; a text wholly hidden (behind a pop-up, erased) is not
// seen and not checked; a frame may surround a text as long as it does not
// touch it.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct LayoutFinding {
    std::string title;      // of the screen it was first seen on
    std::string kind;       // one of the kinds below
    std::string what;       // what and where, in screen pixels
    std::string firstSeen;  // the label of the first check that saw it
    int seen = 0;           // how many checks saw it
    std::vector<std::string> alsoOn;  // titles of the other screens it was seen on
};

// Kinds of finding.
namespace layout {
inline constexpr const char* TextTouches = "text touches";
inline constexpr const char* TextCovered = "text covered";
inline constexpr const char* CutByPopup = "cut by a pop-up";
inline constexpr const char* AgainstPopup = "against a pop-up";
inline constexpr const char* LinesTooClose = "lines too close";
inline constexpr const char* InTitleBar = "in the title bar";
inline constexpr const char* InNavigationBar = "in the navigation bar";
inline constexpr const char* InStatusLine = "in the status line";
inline constexpr const char* OffScreen = "off the screen";
inline constexpr const char* LeavesBox = "leaves its box";
inline constexpr const char* CutsDrawing = "box cuts a drawing";
inline constexpr const char* AreasOverlap = "areas overlap";
}  // namespace layout

// Listens to the drawing from construction to destruction; one at a time,
// since the screen it watches is the one screen of the process. Construct it
// before the course starts drawing.
class LayoutChecker {
public:
    LayoutChecker();
    ~LayoutChecker();
    LayoutChecker(const LayoutChecker&) = delete;
    LayoutChecker& operator=(const LayoutChecker&) = delete;

    // Checks the screen as it is now; label says where the check was made
    // ("wait 12"). A finding made before (the same kind, text and place, as
    // the frame's on every screen) is counted again, not added.
    void check(const std::string& label);

    const std::vector<LayoutFinding>& findings() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// 640x480 "title" kind: what (label; also on N other screens)
std::string describe(const LayoutFinding& finding, int width, int height);

// The whole-course walk at one size, checked at every wait for a click and
// every screen held by a pause of a second or more. When the walk cannot go
// on, what was found up to there is returned with the reason in stopped, or,
// without stopped, the walk's error is thrown.
struct WalkLog;
std::vector<LayoutFinding> checkWalkLayout(int width, int height, WalkLog* log = nullptr,
                                           std::string* stopped = nullptr);
// The tour likewise; its shots go to outDir.
std::vector<LayoutFinding> checkTourLayout(int width, int height, const std::string& outDir,
                                           std::string* stopped = nullptr);
