// metar-drive [--size WxH] [--shots DIR] [--no-mouse] [SCRIPT]
// Runs the course headless from program start and follows a click script.
// Exit code: the course's own (0 after quitting, 1 or 2 from start-up),
// 3 when the script ends while the course waits, 4 when an expect fails,
// 5 when no visible area has the caption.
#include <algorithm>
#include <cstdio>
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

using namespace platform;

namespace {

// Thrown from inside the device's idle hook to leave the running course from any depth; main turns
// the code into the exit code.
struct ScriptEnd {
    int code;
};

void usage() {
    std::cerr << "usage: metar-drive [--size WxH] [--shots DIR] [--no-mouse] [SCRIPT]\n";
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

// Drives the course from inside its own waits. It keeps references to the device and the script,
// so both must outlive it.
class Driver {
public:
    Driver(HeadlessDevice& device, std::istream& script, std::string shots)
        : device_(device), script_(script), shots_(std::move(shots)) {}

    // At every wait: report it, then follow the script up to the next input.
    void onWait() {
        ++waits_;
        // endl flushes, so a program reading the output through a pipe sees the wait as soon as it
        // happens.
        std::cout << "wait " << waits_ << " title=\"" << currentTitle() << "\" status=\"" << currentStatus() << "\""
                  << std::endl;
        std::string line;
        // Commands that give no input are carried out one after another at the same wait, so a
        // shot and several expects can look at one screen. The first command that queues input
        // hands control back to the course.
        while (std::getline(script_, line)) {
            ++lineNumber_;
            if (command(line)) return;
        }
        throw ScriptEnd{3};
    }

private:
    // True when the command gave the course input.
    bool command(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        // Blank lines and comments give no input, so reading goes on with the next line.
        if (!(in >> verb) || verb[0] == '#') return false;
        if (verb == "click" || verb == "right") {
            int button = verb == "right" ? 2 : 1;
            std::string caption;
            // A caption works for the left button only; a right click needs coordinates.
            if (button == 1 && quoted(in, caption)) {
                int n = 0;
                // The number after the caption is optional; whether it could be read decides
                // between the two ways of choosing an area.
                bool indexed = static_cast<bool>(in >> n);
                return clickCaption(caption, indexed, n);
            }
            int x = 0, y = 0;
            if (!(in >> x >> y)) return bad(line);
            device_.queueClick(x, y, button);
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
            std::string dir = shots_.empty() ? "." : shots_;
            // A failed write is reported but does not end the script or change the exit code.
            if (!writePng(screen, dir + "/" + name + ".png")) std::cerr << "cannot write " << name << ".png\n";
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
        // Blanks around the caption are ignored on both sides of the comparison.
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
            // A number counts from 1 in reading order, top to bottom and then left to right. With
            // corners (x, y) at (200, 10), (20, 10) and (20, 50), number 2 is the one at (200,
            // 10).
            std::stable_sort(matching.begin(), matching.end(), [](const VisibleArea& a, const VisibleArea& b) {
                return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1;
            });
            // A number out of range leaves chosen null and ends like an unknown caption.
            if (n >= 1 && n <= static_cast<int>(matching.size())) chosen = &matching[n - 1];
        }
        if (!chosen) {
            std::cerr << "line " << lineNumber_ << ": no visible area \"" << caption << "\"\n";
            throw ScriptEnd{5};
        }
        // The centre is clicked, so a script that names captions does not depend on where the area
        // lies.
        const platform::Point centre = chosen->rect().centre();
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
    // Counts blank lines and comments too, so messages give the line as an editor shows it.
    int lineNumber_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int width = 640, height = 480;
    bool mouse = true;
    std::string shots, scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value matches no branch and ends in usage, as does a second
        // script name.
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) usage();
        } else if (a == "--shots" && i + 1 < argc) {
            shots = argv[++i];
        } else if (a == "--no-mouse") {
            mouse = false;
        } else if (!a.empty() && a[0] != '-' && scriptPath.empty()) {
            scriptPath = a;
        } else {
            usage();
        }
    }
    // Declared out here because script may refer to it until the end of main.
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
    // The device must be in place before runCourse, and the idle hook too, since the script is
    // read from there.
    setDevice(&device);
    Driver driver(device, script, shots);
    device.onIdle = [&] { driver.onWait(); };
    // Stays 0 when runCourse returns without throwing.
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
