// Child processes and what /proc tells about them.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct Output {
    int code = -1;
    std::string text;
};

// Runs a program with extra environment; its standard output and exit code.
Output capture(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
               const std::string& errorPath = "/dev/null");

// A field of /proc/.../status in kB ("VmHWM"); -1 when it is not there.
long statusKb(const std::string& statusPath, const char* field);

struct CpuTime {
    double statSeconds = 0;       // utime + stime
    double scheduledSeconds = 0;  // on-CPU time of every thread
};
CpuTime cpuTime(pid_t pid);

// The floor of any start-up: fork, exec and exit of /bin/true, median of
// runs, in milliseconds.
double processStartMs(int runs);

// The floor of a process's memory: this program holding only the frames a
// course must hold (the indexed screen, and with a window the copy it shows
// and the window's pixels at the scale), touched. holdFramesMode prints its
// peak; heldFramesKb runs it in a process of its own and reads the figure.
int holdFramesMode(int scale);
long heldFramesKb(const std::string& self, int scale);
