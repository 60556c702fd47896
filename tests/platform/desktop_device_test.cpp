// The desktop device against a private X server. Every scenario runs in a
// forked child (the device ends its process on a close request); the test
// process itself never starts SDL, and plays the student with xdotool and
// reads the screen back through Xlib.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/desktop_device.h"
#include "support/x_connection.h"
#include "support/xserver.h"

// Xlib has a Screen of its own: name what is used from the platform.
using platform::desktopHeight;
using platform::desktopWidth;
using platform::DesktopDevice;
using platform::egaPalette;
using platform::Letterbox;
using platform::letterbox;
using platform::confinementRect;
using platform::convertFrame;
using platform::desktopScreenSize;
using platform::Point;
using platform::Rect;
using platform::ScreenSize;
using platform::PointerRange;
using platform::PointerState;
using platform::toneAmplitude;
using platform::toneSampleRate;
using platform::Green;
using platform::LightBlue;
using platform::LightRed;
using platform::White;
using platform::Yellow;
using Frame = platform::Screen;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int waitLimitMs = 10000;  // a bound for conditions, never a measurement

template <class F>
bool eventually(F condition, int limitMs = waitLimitMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        if (condition()) return true;
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Waits for a child to end; its wait status, or nullopt if it is still running.
std::optional<int> reap(pid_t pid, int limitMs = waitLimitMs) {
    int status = 0;
    if (!eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limitMs)) return std::nullopt;
    return status;
}

// Runs a command with the test's environment; its standard output.
std::string run(const std::vector<std::string>& args, int* exitCode = nullptr) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(out[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return text;
}

// The server's side of the checks.
struct Xlib : XConnection {
    // RGB of a root-window rectangle, row by row.
    std::vector<std::uint32_t> grab(int x, int y, int w, int h) { return XConnection::grab(0, x, y, w, h); }

    std::optional<std::pair<int, int>> pointerIn(Window w) {
        Window root, child;
        int rx, ry, wx, wy;
        unsigned mask;
        if (!queryPointer(display, w, &root, &child, &rx, &ry, &wx, &wy, &mask)) return std::nullopt;
        return std::make_pair(wx, wy);
    }
};

// A scenario in a child process, reporting one line per step through a pipe.
class Child {
public:
    using Body = std::function<void(std::function<void(const std::string&)>)>;

    explicit Child(const Body& body, const std::string& outputPath = "/dev/null") {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            const int reportFd = fds[1];
            body([reportFd](const std::string& line) {
                const std::string text = line + "\n";
                if (write(reportFd, text.data(), text.size()) < 0) _exit(100);
            });
            _exit(0);
        }
        close(fds[1]);
        fd_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }

    // The next reported line; nullopt when the child ends or the bound passes.
    std::optional<std::string> next() {
        const auto end = Clock::now() + std::chrono::milliseconds(waitLimitMs);
        for (;;) {
            const auto newline = buffer_.find('\n');
            if (newline != std::string::npos) {
                std::string line = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
            char chunk[256];
            const ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // The next line that starts with prefix (earlier lines are passed over).
    std::optional<std::string> nextWith(const std::string& prefix) {
        for (;;) {
            auto line = next();
            if (!line || line->rfind(prefix, 0) == 0) return line;
        }
    }

    // Exit code, or -1 if killed by a signal or still running after the bound.
    int exitCode() {
        if (!status_) status_ = reap(pid_);
        if (!status_) return -1;
        return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
    std::optional<int> status_;
};

std::string stateLine(const std::string& tag, const PointerState& s) {
    return tag + " " + std::to_string(s.buttons) + " " + std::to_string(s.x) + " " + std::to_string(s.y);
}

// The test card every window scenario shows.
struct Mark {
    int x, y, colour;
};
constexpr Mark marks[] = {
    {0, 0, Yellow}, {1, 0, LightBlue}, {100, 50, LightRed}, {199, 149, LightRed},
    {200, 150, LightBlue}, {639, 479, White}, {320, 240, Green},
};

Frame testCard() {
    Frame s;
    s.width = desktopWidth;
    s.height = desktopHeight;
    s.pixels.assign(static_cast<std::size_t>(s.width) * s.height, LightBlue);
    for (int y = 50; y <= 149; ++y)
        for (int x = 100; x <= 199; ++x) s.pixels[static_cast<std::size_t>(y) * s.width + x] = LightRed;
    for (const Mark& m : marks) s.pixels[static_cast<std::size_t>(m.y) * s.width + m.x] = static_cast<std::uint8_t>(m.colour);
    s.generation = 1;
    return s;
}

// Opens the window, shows the test card and reports "ready".
bool openWindow(DesktopDevice& dev, Frame& card, const std::function<void(const std::string&)>& report) {
    std::string error;
    int w = 0, h = 0;
    if (!dev.startVideo(error)) {
        report("refused " + error);
        return false;
    }
    if (!dev.openScreen(w, h)) {
        report("no-screen");
        return false;
    }
    card = testCard();
    dev.present(card);
    report("ready " + std::to_string(w) + " " + std::to_string(h));
    return true;
}

// Reports every pointer event until the process ends.
[[noreturn]] void reportPointer(DesktopDevice& dev, const Frame& card,
                                const std::function<void(const std::string&)>& report) {
    for (;;) report(stateLine("pointer", dev.waitPointerEvent(card)));
}

// A private X server for one test, on a display of its own choosing.
class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(xvfb_.display.empty()) << "Xvfb did not start";
        display_ = xvfb_.display;
        setenv("DISPLAY", display_.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
        ASSERT_TRUE(x_.open(display_)) << "cannot reach " << display_;
    }

    void TearDown() override { x_.close(); }

    // The course window, once it is mapped.
    Window findWindow() {
        int code = 0;
        const std::string out =
            run({"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^METAR course$"}, &code);
        return code == 0 ? std::strtoul(out.c_str(), nullptr, 10) : 0;
    }

    void xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        int code = 0;
        run(args, &code);
        ASSERT_EQ(code, 0) << args[1];
    }

    void moveAndClick(Window w, int x, int y, int button) {
        xdotool({"mousemove", "--window", std::to_string(w), std::to_string(x), std::to_string(y), "click",
                 std::to_string(button)});
    }

    XServer xvfb_;
    std::string display_;
    Xlib x_;
};

// --- Conversion and layout, no window needed -------------------------------

struct ScaleCase {
    int scale;
    int pitchExtra;
    int width = 37;  // odd sizes catch row and column mix-ups
    int offset = 0;  // pixels from an aligned start
    int height = 11;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "scale " << c.scale << ", pitch +" << c.pitchExtra << ", " << c.width << "x" << c.height << ", offset "
        << c.offset;
}

class DesktopConvert : public ::testing::TestWithParam<ScaleCase> {};

// Both conversions the processor has; the byte shuffle is chosen when it can be.
std::vector<platform::Conversion> conversionsHere() {
    std::vector<platform::Conversion> here{platform::Conversion::Portable};
    if (platform::useConversion(platform::Conversion::ByteShuffle)) here.push_back(platform::Conversion::ByteShuffle);
    return here;
}

TEST_P(DesktopConvert, EverySourcePixelBecomesAScaledBlockOfItsColour) {
    const ScaleCase c = GetParam();
    Frame s;
    s.width = c.width;
    s.height = c.height;
    for (int i = 0; i < s.width * s.height; ++i) s.pixels.push_back(static_cast<std::uint8_t>((i * 7 + i / 5) % 16));
    std::uint32_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010203);
    const int pitch = s.width * c.scale + c.pitchExtra;
    const std::uint32_t sentinel = 0xDEADBEEF;
    for (const platform::Conversion conversion : conversionsHere()) {
        SCOPED_TRACE(conversion == platform::Conversion::Portable ? "portable" : "byte shuffle");
        ASSERT_TRUE(platform::useConversion(conversion));
        std::vector<std::uint32_t> buffer(static_cast<std::size_t>(pitch) * s.height * c.scale + c.offset, sentinel);
        const std::uint32_t* out = buffer.data() + c.offset;

        convertFrame(s, buffer.data() + c.offset, pitch, c.scale, palette);

        for (int k = 0; k < c.offset; ++k) ASSERT_EQ(buffer[static_cast<std::size_t>(k)], sentinel) << "written before";
        for (int y = 0; y < s.height * c.scale; ++y)
            for (int x = 0; x < pitch; ++x) {
                const std::uint32_t got = out[static_cast<std::size_t>(y) * pitch + x];
                if (x >= s.width * c.scale) {
                    ASSERT_EQ(got, sentinel) << "padding written at " << x << "," << y;
                } else {
                    const int index = s.pixels[static_cast<std::size_t>(y / c.scale) * s.width + x / c.scale];
                    ASSERT_EQ(got, palette[index]) << x << "," << y;
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopScales, DesktopConvert,
                         ::testing::Values(ScaleCase{1, 0}, ScaleCase{1, 5}, ScaleCase{2, 0}, ScaleCase{2, 3},
                                           ScaleCase{3, 1}, ScaleCase{4, 0},
                                           // Rows longer than the conversion's buffer, starts off alignment.
                                           ScaleCase{1, 0, 700, 1}, ScaleCase{2, 1, 640, 3}, ScaleCase{3, 1, 301, 2},
                                           ScaleCase{5, 2, 130, 1}, ScaleCase{600, 1, 3, 1, 2}));

// The byte shuffle against the portable conversion: random frames (the high
// bits of an index are ignored), every alignment of the window's rows and
// widths around the 16 pixels a step, at every scale it serves.
TEST(DesktopConvertPaths, ByteShuffleGivesThePortablePixels) {
    if (!platform::useConversion(platform::Conversion::ByteShuffle)) GTEST_SKIP() << "no SSSE3 here";
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uint32_t palette[16];
    for (auto& p : palette) p = static_cast<std::uint32_t>(random());
    for (const int scale : {1, 2, 3, 4})
        for (const int width : {1, 15, 16, 17, 31, 33, 100, 640})
            for (const int offset : {0, 1, 2, 3})
                for (const int pitchExtra : {0, 1, 2}) {
                    Frame s;
                    s.width = width;
                    s.height = 3;
                    for (int i = 0; i < width * s.height; ++i) s.pixels.push_back(static_cast<std::uint8_t>(byte(random)));
                    const int pitch = width * scale + pitchExtra;
                    std::vector<std::uint32_t> outputs[2];
                    for (const platform::Conversion c : {platform::Conversion::Portable, platform::Conversion::ByteShuffle}) {
                        ASSERT_TRUE(platform::useConversion(c));
                        std::vector<std::uint32_t>& out = outputs[c == platform::Conversion::ByteShuffle];
                        out.assign(static_cast<std::size_t>(pitch) * s.height * scale + offset + 8, 0x12345678u);
                        convertFrame(s, out.data() + offset, pitch, scale, palette);
                    }
                    ASSERT_EQ(outputs[1], outputs[0]) << "scale " << scale << ", width " << width << ", offset "
                                                      << offset << ", pitch +" << pitchExtra;
                }
}

TEST(DesktopConvertPalette, DefaultsToTheEgaColours) {
    Frame s;
    s.width = 16;
    s.height = 1;
    for (int i = 0; i < 16; ++i) s.pixels.push_back(static_cast<std::uint8_t>(15 - i));
    std::vector<std::uint32_t> out(16);
    convertFrame(s, out.data(), 16, 1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[static_cast<std::size_t>(i)], egaPalette[15 - i]) << i;
}

struct BoxCase {
    int windowWidth, windowHeight;
    int width, height;  // the picture
    int offsetX, offsetY;
    int scale;
    int screenWidth = desktopWidth, screenHeight = desktopHeight;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.screenWidth << "x" << c.screenHeight << " in " << c.windowWidth << "x" << c.windowHeight;
}

class DesktopLetterbox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(DesktopLetterbox, LargestPictureOfTheScreensAspectCentred) {
    const BoxCase c = GetParam();
    const Letterbox b = letterbox(c.windowWidth, c.windowHeight, c.screenWidth, c.screenHeight);
    EXPECT_EQ(b.width, c.width);
    EXPECT_EQ(b.height, c.height);
    EXPECT_EQ(b.offsetX, c.offsetX);
    EXPECT_EQ(b.offsetY, c.offsetY);
    EXPECT_EQ(b.scale, c.scale);
    // The aspect exactly, always.
    EXPECT_EQ(static_cast<long long>(b.width) * c.screenHeight, static_cast<long long>(b.height) * c.screenWidth);
}

INSTANTIATE_TEST_SUITE_P(
    DesktopWindows, DesktopLetterbox,
    ::testing::Values(BoxCase{640, 480, 640, 480, 0, 0, 1}, BoxCase{1280, 960, 1280, 960, 0, 0, 2},
                      BoxCase{1920, 1440, 1920, 1440, 0, 0, 3},
                      // Whole multiples wherever one fits, letter-boxed.
                      BoxCase{2000, 1000, 1332, 999, 334, 0, 0}, BoxCase{1281, 961, 1280, 960, 0, 0, 2},
                      BoxCase{641, 2000, 640, 480, 0, 760, 1},
                      // Shrunk by a window manager, maximised, full screen on a laptop.
                      BoxCase{1270, 960, 1268, 951, 1, 4, 0}, BoxCase{1279, 960, 1276, 957, 1, 1, 0},
                      BoxCase{1366, 768, 1024, 768, 171, 0, 0}, BoxCase{1920, 1050, 1400, 1050, 260, 0, 0},
                      // Smaller than the screen: its centre at its own size.
                      BoxCase{500, 400, 640, 480, -70, -40, 1},
                      // The other screen sizes keep their own aspects.
                      BoxCase{1280, 1024, 1280, 800, 0, 112, 2, 640, 400}, BoxCase{638, 455, 632, 395, 3, 30, 0, 320, 200},
                      BoxCase{1000, 500, 936, 455, 32, 22, 0, 720, 350}, BoxCase{1440, 700, 1440, 696, 0, 2, 2, 720, 348}));

// Where a click lands, and where the device puts the pointer, at whole and
// other sizes: every window pixel maps to the screen pixel it shows most
// of, and every screen pixel's centre maps back to it.
class DesktopClickMapping : public ::testing::TestWithParam<BoxCase> {};

TEST_P(DesktopClickMapping, EveryWindowPixelToTheScreenPixelItShowsAndBack) {
    const BoxCase c = GetParam();
    const Letterbox b = letterbox(c.windowWidth, c.windowHeight, c.screenWidth, c.screenHeight);
    for (const bool across : {true, false}) {
        SCOPED_TRACE(across ? "across" : "down");
        const int screen = across ? b.screenWidth : b.screenHeight, picture = across ? b.width : b.height;
        const int offset = across ? b.offsetX : b.offsetY;
        auto toScreen = [&](int w) { return across ? b.toScreen(w, 0).x : b.toScreen(0, w).y; };
        auto toWindow = [&](int s) { return across ? b.toWindow(s, 0).x : b.toWindow(0, s).y; };
        for (int d = 0; d < picture; ++d) {
            // The screen pixel under the window pixel's centre, worked out in
            // floating point: d + 0.5 of picture pixels is (d + 0.5) * screen / picture.
            const double centre = (d + 0.5) * screen / picture;
            ASSERT_EQ(toScreen(offset + d), static_cast<int>(std::floor(centre))) << "window pixel " << d;
            // The one the sharp picture shows most of there (either, half and half).
            const platform::SharpSample s = platform::sharpSample(d, screen, picture);
            if (s.weight != 128) {
                ASSERT_EQ(toScreen(offset + d), s.weight > 128 ? s.source + 1 : s.source) << "window pixel " << d;
            }
        }
        for (int s = 0; s < screen; ++s) ASSERT_EQ(toScreen(toWindow(s)), s) << "screen pixel " << s;
        // Past the picture, as if the screen went on.
        EXPECT_LT(toScreen(offset - 1), 0);
        EXPECT_GE(toScreen(offset + picture), screen);
    }
    // A rectangle's window pixels are exactly those that map into it.
    const Rect dialog{128, 215, 512, 297};
    const Rect r = b.toWindow(dialog);
    for (const int x : {r.x1 - 1, r.x1, r.x2, r.x2 + 1})
        EXPECT_EQ(dialog.contains(b.toScreen(x, r.y1).x, dialog.y1), x >= r.x1 && x <= r.x2) << "x " << x;
    for (const int y : {r.y1 - 1, r.y1, r.y2, r.y2 + 1})
        EXPECT_EQ(dialog.contains(dialog.x1, b.toScreen(r.x1, y).y), y >= r.y1 && y <= r.y2) << "y " << y;
}

INSTANTIATE_TEST_SUITE_P(DesktopWindows, DesktopClickMapping,
                         ::testing::Values(BoxCase{640, 480, 0, 0, 0, 0, 0}, BoxCase{1280, 960, 0, 0, 0, 0, 0},
                                           BoxCase{1920, 1440, 0, 0, 0, 0, 0}, BoxCase{1270, 960, 0, 0, 0, 0, 0},
                                           BoxCase{1270, 950, 0, 0, 0, 0, 0}, BoxCase{1279, 960, 0, 0, 0, 0, 0},
                                           BoxCase{644, 483, 0, 0, 0, 0, 0}, BoxCase{1366, 768, 0, 0, 0, 0, 0},
                                           BoxCase{1920, 1080, 0, 0, 0, 0, 0}, BoxCase{2559, 1393, 0, 0, 0, 0, 0},
                                           BoxCase{638, 455, 0, 0, 0, 0, 0, 320, 200},
                                           BoxCase{1000, 500, 0, 0, 0, 0, 0, 720, 350}));

// Sharp scaling worked out the long way, in floating point: the screen
// repeated by the smallest whole factor that reaches the picture's size,
// then sampled bilinearly at the window pixel's centre, edges held.
std::uint32_t sharpReference(const std::vector<std::uint8_t>& pixels, int width, int height, int pictureWidth,
                             int pictureHeight, int wx, int wy) {
    struct Tap {
        int a, b;
        double f;
    };
    auto tap = [](int d, int screen, int picture) {
        const int factor = (picture + screen - 1) / screen, repeated = factor * screen;
        const double at = std::clamp((d + 0.5) * repeated / picture - 0.5, 0.0, repeated - 1.0);
        const int j = std::min(static_cast<int>(std::floor(at)), repeated - 1);
        return Tap{j / factor, std::min(j + 1, repeated - 1) / factor, at - j};
    };
    const Tap tx = tap(wx, width, pictureWidth), ty = tap(wy, height, pictureHeight);
    auto channel = [&](int x, int y, int shift) {
        return static_cast<double>(egaPalette[pixels[static_cast<std::size_t>(y) * width + x] & 15] >> shift & 255);
    };
    std::uint32_t rgb = 0;
    for (const int shift : {0, 8, 16}) {
        const double upper = channel(tx.a, ty.a, shift) * (1 - tx.f) + channel(tx.b, ty.a, shift) * tx.f;
        const double lower = channel(tx.a, ty.b, shift) * (1 - tx.f) + channel(tx.b, ty.b, shift) * tx.f;
        rgb |= static_cast<std::uint32_t>(std::lround(upper * (1 - ty.f) + lower * ty.f)) << shift;
    }
    return rgb;
}

// A small screen of every colour, no two neighbours alike.
Frame busyScreen(int width, int height) {
    Frame s;
    s.width = width;
    s.height = height;
    std::mt19937 random(11);
    for (int i = 0; i < width * height; ++i) s.pixels.push_back(static_cast<std::uint8_t>(random() % 16));
    return s;
}

struct SharpCase {
    int pictureWidth, pictureHeight;
};

void PrintTo(const SharpCase& c, std::ostream* os) { *os << c.pictureWidth << "x" << c.pictureHeight; }

class DesktopSharpScaling : public ::testing::TestWithParam<SharpCase> {};

// Against the scaling worked out the long way: the screen repeated by the
// whole factor, then filtered bilinearly down at each pixel's centre.
TEST_P(DesktopSharpScaling, IsTheRepeatedScreenFilteredDownAndBlendsOnlyAtTheBlocksEdges) {
    const SharpCase c = GetParam();
    const Frame s = busyScreen(37, 11);
    Letterbox box;
    box.screenWidth = s.width;
    box.screenHeight = s.height;
    box.width = c.pictureWidth;
    box.height = c.pictureHeight;
    box.scale = 0;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(c.pictureWidth) * c.pictureHeight);
    platform::convertPicture(s, box, out.data(), c.pictureWidth);
    // A window pixel near an edge between two blocks, closer than half a
    // repeated pixel: the only ones that may blend.
    auto nearEdge = [](int d, int screen, int picture) {
        const int factor = (picture + screen - 1) / screen;
        for (int i = 1; i < screen; ++i)
            if (std::abs(d + 0.5 - static_cast<double>(i) * picture / screen) <= 0.5 * picture / (factor * screen) + 1e-9)
                return true;
        return false;
    };
    for (int y = 0; y < c.pictureHeight; ++y)
        for (int x = 0; x < c.pictureWidth; ++x) {
            const std::uint32_t got = out[static_cast<std::size_t>(y) * c.pictureWidth + x];
            const std::uint32_t want =
                sharpReference(s.pixels, s.width, s.height, c.pictureWidth, c.pictureHeight, x, y);
            for (int shift : {0, 8, 16})
                ASSERT_NEAR(static_cast<int>(got >> shift & 255), static_cast<int>(want >> shift & 255), 2)
                    << "pixel " << x << "," << y;
            ASSERT_EQ(got, platform::picturePixel(s.pixels.data(), box, x, y)) << "pixel " << x << "," << y;
            if (std::find(std::begin(egaPalette), std::end(egaPalette), got) == std::end(egaPalette)) {
                ASSERT_TRUE(nearEdge(x, s.width, c.pictureWidth) || nearEdge(y, s.height, c.pictureHeight))
                    << "blended inside a block at " << x << "," << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(DesktopPictures, DesktopSharpScaling,
                         ::testing::Values(SharpCase{50, 20}, SharpCase{73, 21}, SharpCase{75, 23}, SharpCase{100, 30},
                                           SharpCase{111, 33}, SharpCase{37, 11}, SharpCase{230, 64}));

// A whole multiple is the plain conversion, pixel for pixel; a band of the
// sharp picture, as the device converts a change, is the same as that part
// of the whole picture.
TEST(DesktopSharpBands, WholeFactorsArePixelExactAndBandsMatchTheWholePicture) {
    const Frame s = busyScreen(desktopWidth, desktopHeight);
    const Letterbox whole = letterbox(1280, 960);
    ASSERT_EQ(whole.scale, 2);
    std::vector<std::uint32_t> exact(1280u * 960u), plain(1280u * 960u);
    platform::convertPicture(s, whole, exact.data(), 1280);
    convertFrame(s, plain.data(), 1280, 2);
    EXPECT_EQ(exact, plain);

    const Letterbox box = letterbox(1270, 960);
    ASSERT_EQ(box.scale, 0);
    const platform::SharpScaling scaling = platform::sharpScaling(box);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(box.width) * box.height);
    platform::convertPicture(s, box, picture.data(), box.width);
    for (const platform::Band band : {platform::Band{0, 0, 1, 1}, platform::Band{639, 479, 640, 480},
                                      platform::Band{128, 215, 513, 298}, platform::Band{3, 100, 4, 380}}) {
        const platform::Band area = platform::sharpBand(scaling, band);
        std::vector<std::uint32_t> part(picture.size(), 0xDEADBEEF);
        const int pitch = box.width;
        platform::convertSharp(s, scaling, area, part.data() + static_cast<std::ptrdiff_t>(area.y0) * pitch + area.x0,
                               pitch, egaPalette);
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * pitch + x;
                const bool inside = x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1;
                ASSERT_EQ(part[at], inside ? picture[at] : 0xDEADBEEF) << x << "," << y;
                // Every window pixel that shows any of the band is inside the area.
                const platform::SharpSample sx = platform::sharpSample(x, desktopWidth, box.width);
                const platform::SharpSample sy = platform::sharpSample(y, desktopHeight, box.height);
                const bool touches = sx.source + (sx.weight > 0) >= band.x0 && sx.source < band.x1 &&
                                     sy.source + (sy.weight > 0) >= band.y0 && sy.source < band.y1;
                ASSERT_EQ(touches, inside) << x << "," << y;
            }
    }
}

struct UsableCase {
    int width, height;  // the room the display leaves the window
    ScreenSize expected;
};

void PrintTo(const UsableCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class DesktopScreenSize : public ::testing::TestWithParam<UsableCase> {};

TEST_P(DesktopScreenSize, TheReferenceSizeWhereItFitsElseTheLargestThatFits) {
    const UsableCase c = GetParam();
    const ScreenSize got = desktopScreenSize(c.width, c.height);
    EXPECT_EQ(got, c.expected) << got.width << "x" << got.height;
}

INSTANTIATE_TEST_SUITE_P(
    DesktopUsableAreas, DesktopScreenSize,
    ::testing::Values(UsableCase{1920, 1080, {640, 480}}, UsableCase{640, 480, {640, 480}},
                      UsableCase{1280, 479, {640, 400}}, UsableCase{640, 400, {640, 400}},
                      UsableCase{1000, 399, {720, 350}}, UsableCase{720, 349, {720, 348}},
                      UsableCase{719, 399, {640, 350}}, UsableCase{640, 349, {640, 200}},
                      UsableCase{639, 479, {320, 200}}, UsableCase{320, 200, {320, 200}},
                      // Nothing fits: the smallest, rather than none.
                      UsableCase{300, 150, {320, 200}}));

struct FitCase {
    const char* name;
    Rect usable;
    platform::WindowFrame frame;
    ScreenSize screen;
    Rect window;  // inside the frame
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class DesktopWindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(DesktopWindowFit, TheWindowAndItsFrameFitTheUsableArea) {
    const FitCase c = GetParam();
    const platform::WindowFit fit = platform::fitWindow(c.usable, c.frame);
    EXPECT_EQ(fit.screen, c.screen) << fit.screen.width << "x" << fit.screen.height;
    EXPECT_EQ(fit.window, c.window) << fit.window.x1 << "," << fit.window.y1 << " " << fit.window.width() << "x"
                                    << fit.window.height();
    // The frame fits, but for thin side borders where the screen needs the width.
    const bool thinSides = c.frame.left <= 4 && c.frame.right <= 4 && fit.window.width() == c.usable.width();
    const Rect framed{fit.window.x1 - (thinSides ? 0 : c.frame.left), fit.window.y1 - c.frame.top,
                      fit.window.x2 + (thinSides ? 0 : c.frame.right), fit.window.y2 + c.frame.bottom};
    EXPECT_TRUE(c.usable.contains(framed));
}

INSTANTIATE_TEST_SUITE_P(
    DesktopFrames, DesktopWindowFit,
    ::testing::Values(
        FitCase{"NoFrame", {0, 0, 1279, 1023}, {}, {640, 480}, {0, 32, 1279, 991}},
        FitCase{"TitleBarOn1280x1024", {0, 0, 1279, 1023}, {0, 0, 37, 0}, {640, 480}, {0, 50, 1279, 1009}},
        FitCase{"ThickFrameOn1280x1024", {0, 0, 1279, 1023}, {5, 5, 59, 5}, {640, 480}, {6, 63, 1273, 1013}},
        // A side border of a pixel lies past the edges rather than cost the
        // course its 640 columns; a thick one is counted.
        FitCase{"ThinFrameOn640x480", {0, 0, 639, 479}, {1, 1, 20, 5}, {640, 400}, {0, 47, 639, 446}},
        FitCase{"ThickSidesOn640x480", {0, 0, 639, 479}, {5, 5, 20, 5}, {320, 200}, {8, 52, 631, 441}},
        FitCase{"TitleBarOn640x480", {0, 0, 639, 479}, {0, 0, 37, 0}, {640, 400}, {0, 58, 639, 457}},
        FitCase{"PanelAndFrameOn1920x1080", {0, 30, 1919, 1079}, {1, 1, 20, 5}, {640, 480}, {278, 51, 1641, 1073}},
        FitCase{"SecondMonitor", {1920, 0, 3199, 1023}, {}, {640, 480}, {1920, 32, 3199, 991}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConfineCase {
    const char* name;
    Rect range;  // screen pixels of the 640 x 480 screen
    int windowWidth, windowHeight;
    int windowX, windowY;  // on the desktop
    Rect expected;         // window pixels; {0, 0, -1, -1} for none
    Rect desktop{0, 0, 1279, 1023};
};

void PrintTo(const ConfineCase& c, std::ostream* os) { *os << c.name; }

class DesktopConfinement : public ::testing::TestWithParam<ConfineCase> {};

TEST_P(DesktopConfinement, CoversTheRangeWhereTheWindowIsOnTheDesktop) {
    const ConfineCase c = GetParam();
    const Rect window{c.windowX, c.windowY, c.windowX + c.windowWidth - 1, c.windowY + c.windowHeight - 1};
    const Rect got = confinementRect(c.range, letterbox(c.windowWidth, c.windowHeight), window, c.desktop);
    if (c.expected.empty()) {
        EXPECT_TRUE(got.empty()) << got.x1 << "," << got.y1 << " - " << got.x2 << "," << got.y2;
    } else {
        EXPECT_EQ(got, c.expected) << got.x1 << "," << got.y1 << " - " << got.x2 << "," << got.y2;
    }
}

constexpr Rect quitDialog{128, 215, 512, 297};
// Two monitors side by side, 1920 x 1080 and 1280 x 1024: the box around them.
constexpr Rect twoMonitors{0, 0, 3199, 1079};
INSTANTIATE_TEST_SUITE_P(
    DesktopWindows, DesktopConfinement,
    ::testing::Values(
        ConfineCase{"OnTheDesktop", quitDialog, 1280, 960, 0, 32, {256, 430, 1025, 595}},
        // Letter-boxed: the picture starts 100 pixels into the window.
        ConfineCase{"Letterboxed", quitDialog, 1480, 960, 0, 32, {356, 430, 1125, 595}},
        // Not a whole multiple: the window pixels that show the dialog's.
        ConfineCase{"ShrunkByTenPixels", quitDialog, 1270, 950, 0, 32, {256, 426, 1015, 589}},
        ConfineCase{"PastTheLeftEdge", quitDialog, 640, 480, -150, 0, {150, 215, 512, 297}},
        ConfineCase{"PastTheTopEdge", quitDialog, 640, 480, 0, -220, {128, 220, 512, 297}},
        ConfineCase{"PastTheRightAndBottomEdges", quitDialog, 640, 480, 800, 760, {128, 215, 479, 263}},
        ConfineCase{"OffTheDesktop", quitDialog, 640, 480, 1300, 0, {0, 0, -1, -1}},
        // Across two monitors: the whole dialog, on both.
        ConfineCase{"AcrossTwoMonitors", quitDialog, 1280, 960, 1400, 60, {256, 430, 1025, 595}, twoMonitors},
        ConfineCase{"PastTheSecondMonitor", quitDialog, 1280, 960, 2400, 60, {256, 430, 799, 595}, twoMonitors},
        // One past the screen, as the course passes the whole screen: cut to the screen.
        ConfineCase{"WholeScreen", Rect{0, 0, 640, 480}, 640, 480, 0, 0, {0, 0, 639, 479}},
        // The window smaller than the picture shows its centre.
        ConfineCase{"WindowSmallerThanThePicture", Rect{0, 0, 99, 99}, 500, 400, 0, 0, {0, 0, 29, 59}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PopupCase {
    const char* name;
    Rect popup;  // on the desktop
    std::vector<Rect> monitors;
    Point expected;
};

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

class DesktopPopupPlacement : public ::testing::TestWithParam<PopupCase> {};

TEST_P(DesktopPopupPlacement, TheShortestMoveThatBringsThePopupWhollyOntoTheMonitors) {
    const PopupCase c = GetParam();
    const Point got = platform::moveOntoDesktop(c.popup, c.monitors);
    EXPECT_EQ(got, c.expected) << got.x << "," << got.y;
    const Rect moved{c.popup.x1 + got.x, c.popup.y1 + got.y, c.popup.x2 + got.x, c.popup.y2 + got.y};
    if (c.popup.width() <= 1920) {
        EXPECT_TRUE(platform::onDesktop(moved, c.monitors));
    }
}

const std::vector<Rect> oneMonitor{{0, 0, 1919, 1079}};
// 1920 x 1080 on the left, 1280 x 1024 on the right, tops aligned: a strip
// below the right one is on neither.
const std::vector<Rect> sideBySide{{0, 0, 1919, 1079}, {1920, 0, 3199, 1023}};
INSTANTIATE_TEST_SUITE_P(
    DesktopPopups, DesktopPopupPlacement,
    ::testing::Values(PopupCase{"OnTheMonitor", {100, 100, 484, 182}, oneMonitor, {0, 0}},
                      PopupCase{"PastTheLeftEdge", {-30, 100, 354, 182}, oneMonitor, {30, 0}},
                      PopupCase{"PastTheTopEdge", {100, -5, 484, 77}, oneMonitor, {0, 5}},
                      PopupCase{"PastTheRightEdge", {1700, 100, 2084, 182}, oneMonitor, {-165, 0}},
                      PopupCase{"PastTheBottomEdge", {100, 1050, 484, 1132}, oneMonitor, {0, -53}},
                      PopupCase{"PastACorner", {1800, 1000, 2184, 1082}, oneMonitor, {-265, -3}},
                      PopupCase{"AcrossTwoMonitors", {1700, 100, 2084, 182}, sideBySide, {0, 0}},
                      PopupCase{"PastTheRightOfTwo", {3000, 100, 3384, 182}, sideBySide, {-185, 0}},
                      // Partly below the smaller monitor: up onto it, the shorter way.
                      PopupCase{"IntoTheStripBelowTheSmaller", {2000, 1000, 2384, 1040}, sideBySide, {0, -17}},
                      PopupCase{"AcrossTheStripsCorner", {1800, 1000, 2184, 1040}, sideBySide, {0, -17}},
                      PopupCase{"LargerThanTheMonitor", {-10, -10, 2000, 500}, oneMonitor, {10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The window under a private X server ------------------------------------

struct WindowCase {
    const char* name;
    int width, height;  // 0: as opened
    int button;         // xdotool button: 1 left, 2 middle, 3 right
    int clickX, clickY; // logical pixel to click
    int mask;           // button mask the device reports
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class DesktopWindow : public DesktopFixture, public ::testing::WithParamInterface<WindowCase> {};

// Opens, shows the card letter-boxed in the window size of the case and
// reports a click at the logical pixel of the case.
TEST_P(DesktopWindow, ShowsTheScreenLetterboxedAndReportsClicksInScreenPixels) {
    const WindowCase c = GetParam();
    Child child([](auto report) {
        DesktopDevice dev;
        Frame card;
        if (openWindow(dev, card, report)) reportPointer(dev, card, report);
    });
    ASSERT_EQ(child.next(), "ready 640 480");
    const Window w = findWindow();
    ASSERT_NE(w, 0u);

    int width = 1280, height = 960;  // the largest scale that fits 1280 x 1024
    if (c.width) {
        width = c.width;
        height = c.height;
        xdotool({"windowsize", std::to_string(w), std::to_string(width), std::to_string(height)});
    }
    const Letterbox box = letterbox(width, height);
    auto origin = x_.origin(w);
    ASSERT_TRUE(origin);
    const auto [ox, oy] = *origin;
    const Frame card = testCard();

    // Every window pixel that shows each mark (as the device scales the
    // card) where the root window shows it, and the border just outside the
    // picture, which must be black.
    auto shows = [&] {
        for (const Mark& m : marks) {
            const Rect r = box.toWindow(Rect{m.x, m.y, m.x, m.y})
                               .intersection(Rect{0, 0, width - 1, height - 1})
                               .intersection(Rect{-ox, -oy, 1279 - ox, 1023 - oy});
            if (r.empty()) continue;
            const auto px = x_.grab(ox + r.x1, oy + r.y1, r.width(), r.height());
            if (px.size() != static_cast<std::size_t>(r.width()) * r.height()) return false;
            for (int y = r.y1; y <= r.y2; ++y)
                for (int x = r.x1; x <= r.x2; ++x)
                    if (px[static_cast<std::size_t>(y - r.y1) * r.width() + (x - r.x1)] !=
                        platform::picturePixel(card.pixels.data(), box, x - box.offsetX, y - box.offsetY))
                        return false;
            // Away from the edges of its block, the mark's own colour.
            const Point centre = box.toWindow(m.x, m.y);
            if (box.width >= 2 * desktopWidth && r.contains(centre) &&
                px[static_cast<std::size_t>(centre.y - r.y1) * r.width() + (centre.x - r.x1)] != egaPalette[m.colour])
                return false;
        }
        if (box.offsetX > 0 && box.offsetY > 0) {
            const auto px = x_.grab(ox + box.offsetX - 1, oy + box.offsetY - 1, 1, 1);
            if (px.size() != 1 || px[0] != 0) return false;
        }
        return true;
    };
    EXPECT_TRUE(eventually(shows)) << c.name;

    const Point at = box.toWindow(c.clickX, c.clickY);
    moveAndClick(w, at.x, at.y, c.button);
    EXPECT_EQ(child.nextWith("pointer " + std::to_string(c.mask)),
              "pointer " + std::to_string(c.mask) + " " + std::to_string(c.clickX) + " " + std::to_string(c.clickY));
    EXPECT_EQ(child.next(), "pointer 0 " + std::to_string(c.clickX) + " " + std::to_string(c.clickY));
}

INSTANTIATE_TEST_SUITE_P(
    DesktopSizes, DesktopWindow,
    ::testing::Values(WindowCase{"as opened", 0, 0, 1, 150, 101, 1}, WindowCase{"smaller", 1000, 700, 3, 50, 60, 2},
                      WindowCase{"wide", 2000, 1000, 2, 100, 40, 4}, WindowCase{"clipped", 500, 400, 1, 80, 50, 1},
                      WindowCase{"scale three", 1920, 1440, 1, 400, 300, 1},
                      WindowCase{"shrunk by ten pixels", 1270, 950, 1, 199, 149, 1},
                      WindowCase{"a little larger", 700, 525, 3, 200, 150, 2}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// Edits of the card between presents: a pixel at a corner, far-apart
// spans, rows close enough to share a band, changes on so many rows that
// they exceed any sensible number of rectangles, a return to the card,
// and no change at all.
constexpr int editSteps = 8;
void applyEdit(Frame& f, int step) {
    auto set = [&](int x, int y, int c) { f.pixels[static_cast<std::size_t>(y) * f.width + x] = static_cast<std::uint8_t>(c); };
    switch (step) {
    case 1: set(639, 479, platform::Black); break;
    case 2:
        for (int x = 5; x <= 20; ++x) set(x, 10, platform::Magenta);
        for (int x = 600; x <= 639; ++x) set(x, 300, platform::Cyan);
        break;
    case 3:
        set(0, 100, platform::Brown);
        set(639, 105, platform::Brown);
        break;
    case 4:
        for (int y = 0; y < 480; y += 12) set((y * 13) % 640, y, platform::LightGreen);
        break;
    case 5:
        for (int y = 200; y < 260; ++y)
            for (int x = 300; x < 420; ++x) set(x, y, (x + y) % 16);
        break;
    case 6:
        // Back to the card: every edit is undone, so the device finds them
        // only if it remembers what it sent last, not what it sent first.
        f.pixels = testCard().pixels;
        break;
    default: break;  // a new generation with the same pixels
    }
    ++f.generation;
}

using DesktopPresent = DesktopFixture;

struct PresentCase {
    const char* name;
    int width, height;  // the window
};

void PrintTo(const PresentCase& c, std::ostream* os) { *os << c.name; }

class DesktopPresentAt : public DesktopFixture, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(DesktopPresentAt, EachPresentShowsExactlyTheScreen) {
    const PresentCase c = GetParam();
    Child child([](auto report) {
        DesktopDevice dev;
        Frame card;
        if (!openWindow(dev, card, report)) return;
        for (int step = 1; step < editSteps; ++step) {
            PointerState s;
            do s = dev.waitPointerEvent(card);
            while (s.buttons == 0);
            do s = dev.waitPointerEvent(card);
            while (s.buttons != 0);
            applyEdit(card, step);
            report("step " + std::to_string(step));
        }
        for (;;) dev.waitPointerEvent(card);
    });
    ASSERT_EQ(child.next(), "ready 640 480");
    const Window w = findWindow();
    ASSERT_NE(w, 0u);
    xdotool({"windowsize", std::to_string(w), std::to_string(c.width), std::to_string(c.height)});
    ASSERT_TRUE(eventually([&] { return x_.size(w) == std::make_pair(c.width, c.height); }));
    auto origin = x_.origin(w);
    ASSERT_TRUE(origin);
    const Letterbox box = letterbox(c.width, c.height);
    Frame expected = testCard();
    std::size_t wrong = 0;
    // The whole picture, as the device scales it: at a whole scale, each
    // pixel a block of its colour.
    auto matches = [&] {
        const auto rgb = x_.grab(origin->first + box.offsetX, origin->second + box.offsetY, box.width, box.height);
        if (rgb.size() != static_cast<std::size_t>(box.width) * box.height) return false;
        wrong = 0;
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) {
                const std::uint32_t want =
                    box.scale ? egaPalette[expected.pixels[static_cast<std::size_t>(y / box.scale) * 640 + x / box.scale]]
                              : platform::picturePixel(expected.pixels.data(), box, x, y);
                if (rgb[static_cast<std::size_t>(y) * box.width + x] != want) ++wrong;
            }
        return wrong == 0;
    };
    EXPECT_TRUE(eventually(matches)) << "card: " << wrong << " pixels differ";
    for (int step = 1; step < editSteps; ++step) {
        xdotool({"mousemove", "--window", std::to_string(w), "5", "5", "click", "1"});
        ASSERT_EQ(child.next(), "step " + std::to_string(step));
        applyEdit(expected, step);
        // The child presents the edit as it waits for the next click.
        EXPECT_TRUE(eventually(matches)) << "step " << step << ": " << wrong << " pixels differ";
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopPresents, DesktopPresentAt,
                         ::testing::Values(PresentCase{"AtScaleTwo", 1280, 960},
                                           // The edges that blend a change in are sent with it.
                                           PresentCase{"ShrunkByTenPixels", 1270, 950}),
                         [](const auto& info) { return std::string(info.param.name); });

// The GL path behind the window surface maps a driver stack of about
// 100 MB for a 300 KB frame; the device must keep to plain X images.
TEST_F(DesktopPresent, ShowsFramesWithoutLoadingAGpuDriver) {
    Child child([](auto report) {
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        unsetenv("SDL_RENDER_DRIVER");
        DesktopDevice dev;
        Frame card;
        if (!openWindow(dev, card, report)) return;
        ++card.generation;
        dev.presentFrame(card);
        std::ifstream maps("/proc/self/maps");
        std::string line;
        int gpu = 0;
        while (std::getline(maps, line))
            for (const char* lib : {"libGL", "libEGL", "_dri.so", "libgallium", "libvulkan"})
                if (line.find(lib) != std::string::npos) ++gpu;
        report("gpu mappings " + std::to_string(gpu));
    });
    ASSERT_EQ(child.next(), "ready 640 480");
    EXPECT_EQ(child.next(), "gpu mappings 0");
    EXPECT_EQ(child.exitCode(), 0);
}

using DesktopPointer = DesktopFixture;

// Each step is taken after the click that ends the step before.
TEST_F(DesktopPointer, PositionAndRangeWarpTheSystemPointerAndClampWhatIsReported) {
    Child child([](auto report) {
        DesktopDevice dev;
        Frame card;
        if (!openWindow(dev, card, report)) return;
        auto untilClick = [&] {
            PointerState s;
            do s = dev.waitPointerEvent(card);
            while (s.buttons == 0);
            report(stateLine("press", s));
            do s = dev.waitPointerEvent(card);
            while (s.buttons != 0);
        };
        dev.setPointerPosition(300, 200);
        report(stateLine("moved", dev.pollPointer()));
        untilClick();
        dev.setPointerRange(PointerRange{100, 100, 200, 150});
        report(stateLine("confined", dev.pollPointer()));
        untilClick();
        untilClick();
        dev.setPointerPosition(50, 300);
        report(stateLine("moved", dev.pollPointer()));
        untilClick();
        dev.setPointerRange(PointerRange{0, 0, desktopWidth, desktopHeight});
        report("released");
        untilClick();
    });
    ASSERT_EQ(child.next(), "ready 640 480");
    const Window w = findWindow();
    ASSERT_NE(w, 0u);
    auto pointerAt = [&](int x, int y) -> ::testing::AssertionResult {
        if (eventually([&] { return x_.pointerIn(w) == std::make_pair(x, y); })) return ::testing::AssertionSuccess();
        const auto at = x_.pointerIn(w);
        return ::testing::AssertionFailure() << "pointer at " << (at ? at->first : -1) << "," << (at ? at->second : -1);
    };

    // Moved: the system pointer is at the centre of the 2 x 2 block.
    EXPECT_EQ(child.next(), "moved 0 300 200");
    EXPECT_TRUE(pointerAt(601, 401));
    xdotool({"click", "1"});
    EXPECT_EQ(child.next(), "press 1 300 200");

    // A range that excludes the pointer brings it to the nearest corner.
    EXPECT_EQ(child.next(), "confined 0 200 150");
    EXPECT_TRUE(pointerAt(401, 301));
    moveAndClick(w, 10, 10, 3);
    EXPECT_EQ(child.next(), "press 2 100 100");
    moveAndClick(w, 1279, 959, 1);
    EXPECT_EQ(child.next(), "press 1 200 150");

    // A position outside the range is clamped to it as well.
    EXPECT_EQ(child.next(), "moved 0 100 150");
    EXPECT_TRUE(pointerAt(201, 301));
    xdotool({"click", "1"});
    EXPECT_EQ(child.next(), "press 1 100 150");

    // The whole screen again (one past the edges, as the course passes it).
    EXPECT_EQ(child.next(), "released");
    moveAndClick(w, 1201, 901, 1);
    EXPECT_EQ(child.next(), "press 1 600 450");
}

struct MoveCase {
    const char* name;
    int x, y;  // where the window is put on the 1280 x 1024 screen
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class DesktopConfinedWindow : public DesktopFixture, public ::testing::WithParamInterface<MoveCase> {};

// A range set one axis at a time, as the course sets it, then the window
// moved while the device is busy: the system pointer, pushed by hand from
// inside the range towards each side, stops at the range's edge where the
// window now is, or at the screen's edge.
TEST_P(DesktopConfinedWindow, ThePointerStaysInTheRangeWhereverTheWindowGoes) {
    const MoveCase c = GetParam();
    Child child([](auto report) {
        DesktopDevice dev;
        Frame card;
        if (!openWindow(dev, card, report)) return;
        dev.setPointerRange(PointerRange{100, 0, 200, desktopHeight});
        dev.setPointerRange(PointerRange{100, 100, 200, 150});
        report(stateLine("confined", dev.pollPointer()));
        // Drawing a long screen, say.
        report("busy");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        reportPointer(dev, card, report);
    });
    ASSERT_EQ(child.next(), "ready 640 480");
    ASSERT_EQ(child.next(), "confined 0 200 150");
    const Window w = findWindow();
    ASSERT_NE(w, 0u);
    ASSERT_EQ(child.next(), "busy");
    // The device sees the move and the pointer coming in at once.
    xdotool({"mousemove", "1279", "1023"});
    x_.move(w, c.x, c.y);
    ASSERT_TRUE(eventually([&] { return x_.origin(w) == std::make_pair(c.x, c.y); }));

    // The window opened at scale 2, with no border.
    std::string escaped;
    auto held = [&] {
        // Into the middle of the range, by a warp, which no confinement stops.
        xdotool({"mousemove", std::to_string(c.x + 301), std::to_string(c.y + 251)});
        for (const auto& push : {std::make_pair(-3000, 0), {3000, 0}, {0, -3000}, {0, 3000}}) {
            xdotool({"mousemove_relative", "--", std::to_string(push.first), std::to_string(push.second)});
            const auto at = x_.pointerIn(w);
            if (!at) return false;
            const int x = at->first >= 0 ? at->first / 2 : -((1 - at->first) / 2);
            const int y = at->second >= 0 ? at->second / 2 : -((1 - at->second) / 2);
            if (x < 100 || x > 200 || y < 100 || y > 150) {
                escaped = std::to_string(x) + "," + std::to_string(y);
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(eventually(held)) << "the pointer got out to " << escaped;
}

INSTANTIATE_TEST_SUITE_P(DesktopMoves, DesktopConfinedWindow,
                         ::testing::Values(MoveCase{"AsOpened", 0, 32}, MoveCase{"PastTheLeftEdge", -250, 32},
                                           MoveCase{"PastTheRightAndBottomEdges", 900, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Ending the program -------------------------------------------------------

enum class Busy { Waiting, Sleeping, Animating, Polling, Exiting };

struct QuitCase {
    const char* name;
    Busy busy;
    int expectedCode;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class DesktopQuit : public DesktopFixture, public ::testing::WithParamInterface<QuitCase> {};

// A close request ends the program with 0 whatever the course is doing.
TEST_P(DesktopQuit, CloseRequestEndsTheProgramWithItsCode) {
    const QuitCase c = GetParam();
    Child child([busy = c.busy](auto report) {
        DesktopDevice dev;
        Frame card;
        if (!openWindow(dev, card, report)) return;
        report("busy");
        switch (busy) {
        case Busy::Waiting:
            for (;;) dev.waitPointerEvent(card);
        case Busy::Sleeping: dev.sleep(card, 3'600'000); break;
        case Busy::Animating:
            for (int i = 0;; ++i) {
                card.pixels[static_cast<std::size_t>(i % desktopWidth)] = static_cast<std::uint8_t>(i % 16);
                ++card.generation;
                dev.presentFrame(card);
            }
        case Busy::Polling:
            for (;;) {
                dev.pollPointer();
                std::this_thread::yield();
            }
        case Busy::Exiting: dev.exitProgram(2);
        }
        report("returned");
        _exit(99);
    });
    ASSERT_EQ(child.next(), "ready 640 480");
    ASSERT_EQ(child.next(), "busy");
    if (c.busy != Busy::Exiting) {
        const Window w = findWindow();
        ASSERT_NE(w, 0u);
        x_.requestClose(w);
    }
    EXPECT_EQ(child.exitCode(), c.expectedCode) << c.name;
    EXPECT_EQ(child.next(), std::nullopt);
    // The window went with the process.
    EXPECT_EQ(run({"xdotool", "search", "--name", "^METAR course$"}), "");
}

INSTANTIATE_TEST_SUITE_P(DesktopStates, DesktopQuit,
                         ::testing::Values(QuitCase{"waiting", Busy::Waiting, 0}, QuitCase{"sleeping", Busy::Sleeping, 0},
                                           QuitCase{"animating", Busy::Animating, 0},
                                           QuitCase{"polling", Busy::Polling, 0},
                                           QuitCase{"exiting", Busy::Exiting, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- No display ---------------------------------------------------------------

std::string unusedDisplay() {
    for (int n = 900;; ++n) {
        struct stat st;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (stat(socket.c_str(), &st) != 0 && stat(lock.c_str(), &st) != 0) return ":" + std::to_string(n);
    }
}

class DesktopNoDisplay : public ::testing::TestWithParam<const char*> {};

TEST_P(DesktopNoDisplay, VideoIsRefusedWithSdlsReason) {
    const std::string display = *GetParam() ? unusedDisplay() : "";
    Child child([display](auto report) {
        if (display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        DesktopDevice dev;
        std::string error;
        int w = 0, h = 0;
        if (dev.startVideo(error)) {
            report("started");
            return;
        }
        report("refused");
        report(error);
        // Nothing to open without video, and no crash trying.
        report(dev.openScreen(w, h) ? "opened" : "not-opened");
    });
    EXPECT_EQ(child.next(), "refused");
    const auto reason = child.next();
    ASSERT_TRUE(reason);
    EXPECT_FALSE(reason->empty());
    EXPECT_EQ(child.next(), "not-opened");
    EXPECT_EQ(child.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(DesktopDisplays, DesktopNoDisplay, ::testing::Values("", "unused"),
                         [](const auto& info) { return std::string(*info.param ? "Unused" : "Unset"); });

// --- Tones ----------------------------------------------------------------------

std::string tempPath(const std::string& stem) {
    return (std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(getpid()))).string();
}

class DesktopTone : public ::testing::TestWithParam<int> {};

// SDL's file audio driver records what the device plays: a square wave of
// the tone's frequency between silences, and nothing else.
TEST_P(DesktopTone, PlaysASquareWaveOfTheFrequencyThenSilence) {
    const int hertz = GetParam();
    const std::string raw = tempPath("desktop-tone") + ".raw";
    const std::string log = tempPath("desktop-tone") + ".log";
    auto fileSize = [&] {
        struct stat st;
        return stat(raw.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0LL;
    };
    Child child(
        [&, hertz](auto report) {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
            DesktopDevice dev;
            Frame none;
            dev.startTone(hertz);
            // Long enough for a dozen periods of the lowest tone.
            while (fileSize() < toneSampleRate / 4 * 2) dev.sleep(none, 5);
            dev.stopTone();
            const long long stopped = fileSize();
            while (fileSize() < stopped + toneSampleRate / 10 * 2) dev.sleep(none, 5);
            report("done");
        },
        log);
    ASSERT_EQ(child.next(), "done");
    ASSERT_EQ(child.exitCode(), 0);

    std::ifstream in(raw, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    std::remove(raw.c_str());
    std::remove(log.c_str());
    ASSERT_FALSE(samples.empty());

    // Runs of equal samples: silence (0) and the two levels of the wave.
    std::vector<std::pair<int, int>> runs;  // value, length
    for (std::int16_t s : samples) {
        ASSERT_TRUE(s == 0 || s == toneAmplitude || s == -toneAmplitude) << s;
        if (!runs.empty() && runs.back().first == s)
            ++runs.back().second;
        else
            runs.emplace_back(s, 1);
    }
    std::vector<int> halfPeriods;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        if (runs[i].first != 0 && runs[i - 1].first != 0 && runs[i + 1].first != 0) halfPeriods.push_back(runs[i].second);
    ASSERT_GE(halfPeriods.size(), 20u);
    const double half = static_cast<double>(toneSampleRate) / hertz / 2;
    for (int length : halfPeriods) {
        EXPECT_GE(length, static_cast<int>(half)) << hertz;
        EXPECT_LE(length, static_cast<int>(half) + 1) << hertz;
    }
    // One tone, then silence to the end.
    int toneRuns = 0;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].first != 0 && (i == 0 || runs[i - 1].first == 0)) ++toneRuns;
    EXPECT_EQ(toneRuns, 1);
    EXPECT_EQ(runs.back().first, 0);
}

INSTANTIATE_TEST_SUITE_P(DesktopFrequencies, DesktopTone, ::testing::Values(80, 220, 1000));

TEST(DesktopToneSilence, NoAudioDeviceMeansSilenceWithoutAMessage) {
    const std::string log = tempPath("desktop-silence") + ".log";
    Child child(
        [](auto report) {
            setenv("SDL_AUDIODRIVER", "none-such", 1);
            DesktopDevice dev;
            Frame none;
            dev.startTone(1000);
            dev.sleep(none, 1);
            dev.stopTone();
            dev.startTone(80);
            dev.stopTone();
            report("done");
        },
        log);
    EXPECT_EQ(child.next(), "done");
    EXPECT_EQ(child.exitCode(), 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "");
    std::remove(log.c_str());
}

}  // namespace
