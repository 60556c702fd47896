// metar-drive [--size WxH] [--shots DIR] [--no-mouse] [--untimed] [SCRIPT]
// Runs the course headless from program start and follows a click script;
// `key NAME` presses a key (tab, shift-tab, left, right, up, down, enter,
// space, escape, or any other name for a key that means nothing), each of
// which ends at the next wait. --untimed turns take your time on.
// At every wait it prints one line:
//   wait N title="..." status="..." tones="..." pointer=X,Y range=X1,Y1-X2,Y2
// tones lists those sounded since the previous wait ("1000 Hz 100 ms, 80 Hz
// 200 ms", empty when none); pointer is where the pointer is and range its
// confinement. Shots go to DIR (created when missing), else the current folder.
// Exit code: the course's own (0 after quitting, 1 or 2 from start-up),
// 3 when the script ends while the course waits, 4 when an expect fails,
// 5 when no visible area has the caption, 6 when a shot cannot be written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/course.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "support/scenario.h"
#include "ui/click_area.h"
#include "ui/frame.h"
#include "ui/take_your_time.h"

using namespace platform;

namespace {

// Thrown from inside the device's idle hook to leave the running course from any depth; main turns
// the code into the exit code.
struct ScriptEnd {
    int code;
};

void usage() {
    std::cerr << "usage: metar-drive [--size WxH] [--shots DIR] [--no-mouse] [--untimed] [SCRIPT]\n";
    std::exit(64);
}

// Reads a double-quoted argument; false when the line has none.
bool quoted(std::istringstream& in, std::string& out) {
    in >> std::ws;
    // Nothing but blanks has been consumed at this point, so the caller can go on to read numbers
    // from the same stream.
    if (in.peek() != '"') return false;
    in.get();
    std::getline(in, out, '"');
    return true;
}

Key keyNamed(const std::string& name) {
    struct Named {
        const char* name;
        Key key;
    };
    constexpr Named keys[] = {{"tab", Key::Next},       {"right", Key::Next},      {"down", Key::Next},
                              {"shift-tab", Key::Previous}, {"left", Key::Previous}, {"up", Key::Previous},
                              {"enter", Key::Activate}, {"space", Key::Activate},  {"escape", Key::Escape}};
    for (const Named& k : keys)
        if (name == k.name) return k.key;
    return Key::Other;
}

class Driver {
public:
    Driver(HeadlessDevice& device, std::istream& script, std::string shots)
        : device_(device), script_(script), shots_(std::move(shots)) {}

    // At every wait: report it, then follow the script up to the next input.
    void onWait() {
        ++waits_;
        const PointerState p = device_.pointer();
        const PointerRange r = device_.range();
        std::cout << "wait " << waits_ << " title=\"" << currentTitle() << "\" status=\"" << currentStatus() << "\""
                  << " tones=\"" << tonesSinceLastWait() << "\" pointer=" << p.x << "," << p.y << " range=" << r.x1 << ","
                  << r.y1 << "-" << r.x2 << "," << r.y2 << std::endl;
        std::string line;
        while (std::getline(script_, line)) {
            ++lineNumber_;
            if (command(line)) return;
        }
        throw ScriptEnd{3};
    }

private:
    std::string tonesSinceLastWait() {
        const auto& tones = device_.tones();
        std::ostringstream out;
        for (; tonesReported_ < tones.size(); ++tonesReported_) {
            const ToneRecord& t = tones[tonesReported_];
            if (out.tellp() > 0) out << ", ";
            out << t.hertz << " Hz ";
            if (t.lengthMs < 0) {
                out << "sounding";  // reported again when it stops
                break;
            }
            out << t.lengthMs << " ms";
        }
        return out.str();
    }

    // The shot as DIR/NAME.png, DIR made when missing.
    void shot(const std::string& name) {
        const std::string dir = shots_.empty() ? "." : shots_;
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
        const std::string path = dir + "/" + name + ".png";
        if (!writePng(screen, path)) {
            std::cerr << "line " << lineNumber_ << ": cannot write " << path << "\n";
            throw ScriptEnd{6};
        }
    }

    // True when the command gave the course input.
    bool command(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        if (!(in >> verb) || verb[0] == '#') return false;
        if (verb == "click" || verb == "right") {
            int button = verb == "right" ? 2 : 1;
            std::string caption;
            if (button == 1 && quoted(in, caption)) {
                int n = 0;
                bool indexed = static_cast<bool>(in >> n);
                return clickCaption(caption, indexed, n);
            }
            int x = 0, y = 0;
            if (!(in >> x >> y)) return bad(line);
            device_.queueClick(x, y, button);
            return true;
        }
        if (verb == "key") {
            std::string name;
            if (!(in >> name)) return bad(line);
            device_.queueKey(KeyInput{keyNamed(name)});
            return true;
        }
        if (verb == "click-here") {
            PointerState p = device_.pointer();
            device_.queueClick(p.x, p.y, 1);
            return true;
        }
        if (verb == "shot") {
            std::string name;
            if (!(in >> name)) return bad(line);
            shot(name);
            return false;
        }
        if (verb == "pixel") {
            int x = 0, y = 0;
            if (!(in >> x >> y)) return bad(line);
            std::cout << "pixel " << x << " " << y << " = " << getpixel(x, y) << std::endl;
            return false;
        }
        if (verb == "expect-title" || verb == "expect-status") {
            std::string wanted;
            if (!quoted(in, wanted)) return bad(line);
            const std::string& actual = verb == "expect-title" ? currentTitle() : currentStatus();
            if (actual != wanted) {
                std::cerr << "line " << lineNumber_ << ": " << verb << " \"" << wanted << "\" but it is \"" << actual
                          << "\"\n";
                throw ScriptEnd{4};
            }
            return false;
        }
        return bad(line);
    }

    bool clickCaption(const std::string& caption, bool indexed, int n) {
        std::string wanted = trimmed(caption);
        std::vector<VisibleArea> matching;
        for (const auto& a : visibleAreas())
            if (trimmed(a.caption) == wanted) matching.push_back(a);
        const VisibleArea* chosen = nullptr;
        if (!indexed) {
            // The last drawn wins.
            for (const auto& a : matching)
                if (!chosen || a.sequence > chosen->sequence) chosen = &a;
        } else {
            std::stable_sort(matching.begin(), matching.end(), [](const VisibleArea& a, const VisibleArea& b) {
                return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1;
            });
            if (n >= 1 && n <= static_cast<int>(matching.size())) chosen = &matching[n - 1];
        }
        if (!chosen) {
            std::cerr << "line " << lineNumber_ << ": no visible area \"" << caption << "\"\n";
            throw ScriptEnd{5};
        }
        const Point centre = rectOf(*chosen).centre();
        device_.queueClick(centre.x, centre.y, 1);
        return true;
    }

    // Does not return; the bool lets command end with it in a return statement.
    bool bad(const std::string& line) {
        std::cerr << "line " << lineNumber_ << ": cannot read \"" << line << "\"\n";
        throw ScriptEnd{64};
    }

    HeadlessDevice& device_;
    std::istream& script_;
    std::string shots_;
    int waits_ = 0;
    int lineNumber_ = 0;
    std::size_t tonesReported_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int width = 640, height = 480;
    bool mouse = true;
    std::string shots, scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) usage();
        } else if (a == "--shots" && i + 1 < argc) {
            shots = argv[++i];
        } else if (a == "--no-mouse") {
            mouse = false;
        } else if (a == "--untimed") {
            takeYourTime = true;
        } else if (!a.empty() && a[0] != '-' && scriptPath.empty()) {
            scriptPath = a;
        } else {
            usage();
        }
    }
    std::ifstream file;
    if (!scriptPath.empty()) {
        file.open(scriptPath);
        if (!file) {
            std::cerr << "cannot read " << scriptPath << "\n";
            return 64;
        }
    }
    std::istream& script = scriptPath.empty() ? std::cin : file;

    HeadlessDevice device(width, height);
    device.mouseAvailable = mouse;
    setDevice(&device);
    Driver driver(device, script, shots);
    device.onIdle = [&] { driver.onWait(); };
    int code = 0;
    try {
        runCourse();
    } catch (const ProgramExit& e) {
        code = e.code;
    } catch (const ScriptEnd& e) {
        code = e.code;
    }
    std::cout << "exit " << code << std::endl;
    return code;
}
