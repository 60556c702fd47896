/*
 * Runs child processes and measures what processes cost, with CPU time and memory read from
 * Linux's /proc. The memory floor is an exchange between two functions here: heldFramesKb starts
 * the program again through capture, and holdFramesMode, in that new process, prints the line that
 * the first one parses. Both must keep to the same format.
 */
#include "processes.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "report.h"

namespace fs = std::filesystem;

Output capture(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& errorPath) {
    Output result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        const int err = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        close(fds[0]);
        // putenv keeps the pointer instead of copying, so the strings must live until execvp; env
        // outlasts it.
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held this write end open, the read loop would never see the end of the
    // output.
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained: a child blocked on a full pipe would never exit. A
    // failed exec gives code 127, death by a signal -1.
    waitpid(pid, &status, 0);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

long statusKb(const std::string& statusPath, const char* field) {
    std::ifstream in(statusPath);
    // The colon makes the whole field name match. From "VmHWM:   20480 kB", strtol skips the
    // blanks and stops at the unit, giving 20480.
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

CpuTime cpuTime(pid_t pid) {
    CpuTime t;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which may hold blanks: state is field 3.
    const auto close = text.rfind(')');
    if (close != std::string::npos) {
        std::istringstream fields(text.substr(close + 2));
        std::vector<std::string> f;
        for (std::string s; fields >> s;) f.push_back(s);
        // utime and stime are fields 14 and 15, here 11 and 12 from 0.
        if (f.size() > 12) t.statSeconds = (std::stod(f[11]) + std::stod(f[12])) / sysconf(_SC_CLK_TCK);
    }
    // With an error code, a process that is already gone gives an empty loop instead of an
    // exception.
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        // The first number in schedstat is the thread's on-CPU time in nanoseconds.
        double ns = 0;
        if (schedstat >> ns) t.scheduledSeconds += ns / 1e9;
    }
    return t;
}

double processStartMs(int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/true", "true", static_cast<char*>(nullptr));
            _exit(127);
        }
        waitpid(pid, nullptr, 0);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
    }
    // The median keeps a few slow starts from shifting the floor.
    return median(ms);
}

int holdFramesMode(int scale) {
    constexpr std::size_t frame = 640 * 480;
    // Filling with 1 writes to every page, so the memory is resident and counts. Scale 2 holds
    // 307200 + 307200 + 4915200 bytes; scale 0 holds the screen alone.
    std::vector<std::uint8_t> screen(frame, 1), shown(scale > 0 ? frame : 0, 1);
    std::vector<std::uint32_t> window(scale > 0 ? frame * static_cast<std::size_t>(scale * scale) : 0, 1);
    // Read back, so that no allocation can be left out.
    volatile unsigned sink = screen.back() + (shown.empty() ? 0u : shown.back()) + (window.empty() ? 0u : window.back());
    (void)sink;
    std::printf("vmhwm-kb %ld %zu\n", statusKb("/proc/self/status", "VmHWM"),
                screen.size() + shown.size() + window.size() * 4);
    return 0;
}

long heldFramesKb(const std::string& self, int scale) {
    const Output out = capture({self, "--hold-frames", std::to_string(scale)});
    // Stays -1 when the child fails or its line does not parse.
    long kb = -1;
    if (out.code == 0) std::sscanf(out.text.c_str(), "vmhwm-kb %ld", &kb);
    return kb;
}
