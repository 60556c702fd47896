// A private X server for the programs that run the course in a real window.
#pragma once

#include <sys/types.h>

#include <string>

// A private X server on a display number of its own (-displayfd). Xvfb
// writes the number and its newline separately, and dies when the second
// write finds the pipe closed: the pipe is read up to the newline. Nor does
// it reset when its last client goes (-noreset): a reset writes the number
// again, and a parallel test's server probing the display numbers is such a
// client.
struct XServer {
    pid_t pid = -1;
    std::string display;
    int width, height;  // of its one screen
    explicit XServer(int width = 1280, int height = 1024);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool running() const;
};
