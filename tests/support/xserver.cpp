/*
 * Runs X servers and window managers as child processes that live as long as the objects that
 * started them. An XServer without a monitor list starts Xvfb with one screen; with a list it
 * writes a configuration for Xorg's dummy driver and places one output per monitor with xrandr.
 * Both ways go through startServer(), which waits until the server reports its display number, so
 * a display that is not empty can be connected to. A WindowManager is started on such a display.
 * Both destructors end the child, wait for it and then remove its temporary directory.
 */
#include "support/xserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {
// The wait starts afresh for each byte read from the pipe.
constexpr int startLimitMs = 30000;

// The display number a server writes on the pipe once it listens, as ":N";
// empty when it does not within the limit.
std::string displayFrom(int fd) {
    std::string number;
    char c = 0;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, startLimitMs) > 0 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    close(fd);
    // Only a line ended by a newline counts: "99" and a newline give ":99", while "9" followed by
    // the end of the pipe or a timeout gives an empty string, since the number may be cut short.
    return c == '\n' && !number.empty() ? ":" + number : "";
}

// Runs a command quietly with DISPLAY set; its exit status.
int run(const std::string& display, const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit leaves out the exit handlers and buffered output
        // copied from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A command killed by a signal has no exit status; -1 makes it count as a failure for callers
    // that compare with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts a server with these arguments and -displayfd, quietly; its
// display, or empty when it does not start.
std::string startServer(pid_t& pid, std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    // Goes right after the program name, so args must hold at least that. The number is the pipe's
    // write end, which the child inherits through fork and exec; given it, the server picks a free
    // display number itself.
    args.insert(args.begin() + 1, {"-displayfd", std::to_string(fds[1])});
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // The parent must drop its copy of the write end. Otherwise a server that dies early would not
    // end the pipe, and displayFrom() would sit out the whole limit.
    close(fds[1]);
    return displayFrom(fds[0]);
}

std::string temporaryDirectory(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the name of the directory it
    // created.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void write(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}
}  // namespace

XServer::XServer(int w, int h) : XServer(w, h, {}) {}

XServer::XServer(int w, int h, const std::vector<platform::Rect>& monitors) : width(w), height(h) {
    if (!monitors.empty()) {
        // The width and height passed in give way to the size of the box around the monitors. When
        // the server or one of its outputs cannot be set up, display is left empty.
        startXorg(monitors);
        return;
    }
    display = startServer(pid, {"Xvfb", "-noreset", "-screen", "0",
                                std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"});
}

bool XServer::startXorg(const std::vector<platform::Rect>& monitors) {
    dir_ = temporaryDirectory("metar-xorg");
    if (dir_.empty()) return false;
    // Needs at least one monitor, which the constructor has checked.
    platform::Rect box = monitors.front();
    for (const platform::Rect& m : monitors)
        box = {std::min(box.x1, m.x1), std::min(box.y1, m.y1), std::max(box.x2, m.x2), std::max(box.y2, m.y2)};
    width = box.width();
    height = box.height();
    // No input devices of the machine's own (the tests' input comes through
    // XTEST), and room for the whole desktop in the driver's memory.
    const int videoRamKb = std::max(65536, width * height * 4 / 1024 + 4096);
    // Video memory is 4 bytes a pixel plus 4096 KB, but at least 65536 KB. A 1280 x 1024 desktop
    // comes to 9216 KB and gets the minimum; 5120 x 4096 comes to 86016 KB and gets that. Virtual
    // reserves the whole box, so that the outputs can be placed anywhere within it.
    write(dir_ + "/xorg.conf", "Section \"ServerFlags\"\n"
                               "  Option \"AutoAddDevices\" \"false\"\n"
                               "  Option \"AutoEnableDevices\" \"false\"\n"
                               "  Option \"DontVTSwitch\" \"true\"\n"
                               "EndSection\n"
                               "Section \"Device\"\n  Identifier \"dummy\"\n  Driver \"dummy\"\n  VideoRam " +
                                   std::to_string(videoRamKb) +
                                   "\nEndSection\n"
                                   "Section \"Monitor\"\n  Identifier \"monitor\"\n  HorizSync 5.0-1000.0\n"
                                   "  VertRefresh 5.0-200.0\nEndSection\n"
                                   "Section \"Screen\"\n  Identifier \"screen\"\n  Device \"dummy\"\n"
                                   "  Monitor \"monitor\"\n  DefaultDepth 24\n  SubSection \"Display\"\n"
                                   "    Depth 24\n    Virtual " +
                                   std::to_string(width) + " " + std::to_string(height) +
                                   "\n  EndSubSection\nEndSection\n");
    // Stays empty: passed as -configdir, it takes the place of the directory where the server
    // would look for the machine's own configuration pieces.
    std::filesystem::create_directory(dir_ + "/conf.d");
    display = startServer(pid, {"Xorg", "-config", dir_ + "/xorg.conf", "-configdir", dir_ + "/conf.d", "-logfile",
                                dir_ + "/Xorg.log", "-noreset", "-nolisten", "tcp", "-novtswitch", "-sharevts"});
    if (display.empty()) return false;
    // Each output shows its monitor's part of the desktop.
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const platform::Rect& m = monitors[i];
        const std::string output = "DUMMY" + std::to_string(i), mode = std::to_string(m.width()) + "x" +
                                                                          std::to_string(m.height());
        // The status is not looked at, because the next command fails anyway if the output cannot
        // use the mode.
        run(display, {"xrandr", "--addmode", output, mode});
        // Positions count from the box's corner, since xrandr's desktop starts at 0,0: monitors
        // with x1 of -1280 and 0 go to 0 and 1280.
        if (run(display, {"xrandr", "--output", output, "--mode", mode, "--pos",
                          std::to_string(m.x1 - box.x1) + "x" + std::to_string(m.y1 - box.y1)}) != 0) {
            // An empty display tells the caller of the failure. The server itself keeps running,
            // with pid still set, until the destructor ends it.
            display.clear();
            return false;
        }
    }
    return true;
}

XServer::~XServer() {
    // The test matters: kill with 0 or -1 would signal a whole group of processes instead of one
    // child.
    if (pid > 0) {
        kill(pid, SIGTERM);
        // Waiting comes before the removal below, as the server keeps its log in that directory
        // while it runs.
        waitpid(pid, nullptr, 0);
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

// With WNOHANG, waitpid gives 0 only while the child is alive. Once it has ended, the first call
// collects it and returns its pid, and later calls return -1; both read as not running.
bool XServer::running() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

WindowManager::WindowManager(const std::string& display, WindowManagerKind kind) {
    if (kind == WindowManagerKind::Absent || display.empty()) return;
    std::vector<std::string> args;
    switch (kind) {
    case WindowManagerKind::Openbox: args = {"openbox"}; break;
    case WindowManagerKind::OpenboxThick: {
        // Borders of 5 pixels and a tall title bar and handle: 10 columns
        // and 64 rows of 1280 x 1024 go to the frame.
        dir_ = temporaryDirectory("metar-openbox");
        // Openbox looks for a theme under themes/<name>/openbox-3 in its data directories, so the
        // folder name has to match the name given in rc.xml.
        std::filesystem::create_directories(dir_ + "/themes/Thick/openbox-3");
        write(dir_ + "/themes/Thick/openbox-3/themerc", "border.width: 5\npadding.width: 3\npadding.height: 15\n"
                                                        "window.handle.width: 2\nwindow.client.padding.width: 0\n"
                                                        "window.client.padding.height: 0\n");
        write(dir_ + "/rc.xml", "<?xml version=\"1.0\"?>\n"
                                "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                "  <theme><name>Thick</name>\n"
                                "    <font place=\"ActiveWindow\"><name>sans</name><size>8</size><weight>bold</weight></font>\n"
                                "    <font place=\"InactiveWindow\"><name>sans</name><size>8</size><weight>bold</weight></font>\n"
                                "  </theme>\n"
                                "</openbox_config>\n");
        args = {"openbox", "--config-file", dir_ + "/rc.xml"};
        break;
    }
    case WindowManagerKind::Metacity: args = {"metacity"}; break;
    // Not reached, as Absent returned at the top; without that return, args would be empty and
    // argv[0] null.
    case WindowManagerKind::Absent: break;
    }
    // The constructor does not wait for the window manager to take over. A caller that depends on
    // it has to check, with XConnection::managed() for example.
    pid_ = fork();
    if (pid_ == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("DISPLAY", display.c_str(), 1);
        // Lets Openbox find the theme written above; the other kinds have no directory and keep
        // the environment's own setting.
        if (!dir_.empty()) setenv("XDG_DATA_HOME", dir_.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
}

WindowManager::~WindowManager() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // The child may still be reading its configuration, so the directory goes only after it
        // has ended.
        waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}
