// metar-icon SIZE OUT.png
// Draws the maker's logo as a SIZE x SIZE desktop icon and writes it as PNG.
// The build runs it for each icon size, so the icon is always the logo the
// course itself draws. The logo's square fills the image; its two words lie
// to the right of the square, off the image, and are clipped away.
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

namespace {

[[noreturn]] void usage() {
    std::cerr << "usage: metar-icon SIZE OUT.png   (SIZE from 16 to 1024)\n";
    std::exit(64);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) usage();
    char* end = nullptr;
    const long size = std::strtol(argv[1], &end, 10);
    if (*argv[1] == '\0' || *end != '\0' || size < 16 || size > 1024) usage();
    const std::string out = argv[2];

    HeadlessDevice device(static_cast<int>(size), static_cast<int>(size));
    setDevice(&device);
    try {
        startDisplay();
        // White outlines, as on the credits screen.
        setcolor(White);
        drawLogo(0, 0, static_cast<int>(size) - 1);
    } catch (const ProgramExit& e) {
        std::cerr << "metar-icon: the headless display did not start (" << e.code << ")\n";
        return 1;
    }
    if (!writePng(screen, out)) {
        std::cerr << "metar-icon: cannot write " << out << "\n";
        return 1;
    }
    setDevice(nullptr);
    return 0;
}
