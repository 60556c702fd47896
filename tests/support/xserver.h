// A private X server for the programs that run the course in a real window.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/rect.h"

// A private X server on a display number of its own (-displayfd). Xvfb
// writes the number and its newline separately, and dies when the second
// write finds the pipe closed: the pipe is read up to the newline. Nor does
// it reset when its last client goes (-noreset): a reset writes the number
// again, and a parallel test's server probing the display numbers is such a
// client.
//
// Given monitors, it is Xorg with its dummy video driver instead, one output
// for each monitor at its place on the desktop, as a machine with several
// screens has them; its screen is then the box around them.
struct XServer {
    pid_t pid = -1;
    std::string display;
    int width, height;  // of its one screen
    explicit XServer(int width = 1280, int height = 1024);
    XServer(int width, int height, const std::vector<platform::Rect>& monitors);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool running() const;

private:
    bool startXorg(const std::vector<platform::Rect>& monitors);
    std::string dir_;  // Xorg's configuration and log
};

// The window managers the desktop tests run the course under.
enum class WindowManagerKind {
    Absent,
    Openbox,       // its usual theme: a title bar and thin borders
    OpenboxThick,  // a theme whose frame leaves 1270 x 960 of 1280 x 1024
    Metacity,
};

// A window manager on a private server, for as long as this lives. Ready
// once it has taken the screen over.
class WindowManager {
public:
    WindowManager(const std::string& display, WindowManagerKind kind);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string dir_;  // a theme of its own
};
