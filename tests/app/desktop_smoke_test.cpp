// The real program in a window of a private X server, clicked through the
// opening screens to the main menu and out through QUIT, the way a student
// would: every step waits for its screen by the pixels it shows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int limitMs = 30000;  // a bound for conditions, never a measurement

// Output of a shell command.
std::string shell(const std::string& command, int* code = nullptr) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    int status = pipe ? pclose(pipe) : -1;
    if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

template <class F>
bool eventually(F condition) {
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    while (Clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

struct XServer {
    pid_t pid = -1;
    std::string display;
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        ssize_t n = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        if (n > 0) display = ":" + std::string(number, static_cast<std::size_t>(n - (number[n - 1] == '\n')));
    }
    ~XServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// The course's window, with its position and scale on the X screen.
struct Window {
    XServer& x;
    std::string id;
    int left = 0, top = 0, scale = 1;

    std::string env() const { return "DISPLAY=" + x.display + " "; }

    bool find() {
        id = shell(env() + "xdotool search --name '^METAR course$' 2>/dev/null | head -n 1");
        while (!id.empty() && (id.back() == '\n')) id.pop_back();
        if (id.empty()) return false;
        std::istringstream geometry(shell(env() + "xdotool getwindowgeometry --shell " + id));
        int width = 0;
        for (std::string line; std::getline(geometry, line);) {
            if (line.rfind("X=", 0) == 0) left = std::stoi(line.substr(2));
            if (line.rfind("Y=", 0) == 0) top = std::stoi(line.substr(2));
            if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
        }
        scale = width >= 640 ? width / 640 : 1;
        return width > 0;
    }
    // The colour of one course pixel, as "RRGGBB".
    std::string pixel(int cx, int cy) const {
        int sx = left + cx * scale + scale / 2, sy = top + cy * scale + scale / 2;
        std::string out = shell(env() + "xwd -root -silent | convert xwd:- -format '%[hex:p{" + std::to_string(sx) +
                                "," + std::to_string(sy) + "}]' info:- 2>/dev/null");
        return out.size() >= 6 ? out.substr(0, 6) : out;
    }
    bool shows(int cx, int cy, const std::string& colour) const {
        return eventually([&] { return pixel(cx, cy) == colour; });
    }
    // A click is seen only once the half-second guard after the previous
    // one is over, so the button is held until the course has answered.
    template <class F>
    bool press(int cx, int cy, F answered) const {
        int sx = left + cx * scale + scale / 2, sy = top + cy * scale + scale / 2;
        shell(env() + "xdotool mousemove " + std::to_string(sx) + " " + std::to_string(sy) + " mousedown 1");
        bool ok = eventually(answered);
        shell(env() + "xdotool mouseup 1");
        return ok;
    }
    bool press(int cx, int cy, int ax, int ay, const std::string& colour) const {
        return press(cx, cy, [&] { return pixel(ax, ay) == colour; });
    }
};

constexpr const char* lightGray = "AAAAAA";
constexpr const char* lightMagenta = "FF55FF";
constexpr const char* lightBlue = "5555FF";
// Centres of the navigation buttons and the dialog answer on 640 x 480.
constexpr int nextX = 575, quitX = 192, barY = 468;

TEST(DesktopProgram, OpeningScreensMainMenuAndQuitWithYes) {
    XServer x;
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    pid_t course = fork();
    if (course == 0) {
        setenv("DISPLAY", x.display.c_str(), 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execl(METAR_BINARY, METAR_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    Window w{x, {}, 0, 0, 1};
    ASSERT_TRUE(eventually([&] { return w.find(); })) << "no course window";
    EXPECT_EQ(w.scale, 2);

    // Credits, title page, then the instructions screen with a Grey NEXT.
    ASSERT_TRUE(w.shows(nextX, barY, lightGray));
    ASSERT_TRUE(w.press(nextX, barY, nextX, barY, lightMagenta));  // the foreword
    ASSERT_TRUE(w.press(nextX, barY, nextX, barY, lightBlue));     // the METAR title page
    ASSERT_TRUE(w.shows(nextX, barY, lightMagenta));                 // the advisory
    ASSERT_TRUE(w.press(nextX, barY, 196, 66, lightMagenta));        // GENERALITIES, Pink
    EXPECT_EQ(w.pixel(quitX, barY), lightGray);
    EXPECT_EQ(w.pixel(nextX, barY), lightBlue);  // no NEXT on the main menu
    shell(w.env() + "xwd -root -silent | convert xwd:- " + testing::TempDir() + "/desktop-main-menu.png");

    ASSERT_TRUE(w.press(quitX, barY, 196, 259, lightMagenta));  // " yes " of the quit dialog
    int status = 0;
    ASSERT_TRUE(w.press(220, 266, [&] { return waitpid(course, &status, WNOHANG) == course; }))
        << "the course did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DesktopProgram, WithoutADisplayItSaysSoAndEndsWithOne) {
    int code = -1;
    std::string out = shell("env -u DISPLAY -u WAYLAND_DISPLAY " METAR_BINARY " 2>/dev/null", &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.rfind("EGA/VGA: ", 0), 0u) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
}

}  // namespace
