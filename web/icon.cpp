// metar-icon SIZE OUT.rgb
// Draws the maker's logo as a SIZE x SIZE icon, as the desktop icon is
// drawn, and writes its pixels as RGB bytes; the web build turns them into
// the page's favicon and the web app's icons (icon-png.mjs).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "ui/display.h"
#include "ui/frame.h"

using namespace platform;

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fputs("usage: metar-icon SIZE OUT.rgb   (SIZE from 16 to 1024)\n", stderr);
        return 64;
    }
    HeadlessDevice device(size, size);
    setDevice(&device);
    try {
        startDisplay();
        // White outlines, as on the credits screen and the desktop icon.
        setcolor(White);
        drawLogo(0, 0, size - 1);
    } catch (const ProgramExit& e) {
        std::fprintf(stderr, "metar-icon: the headless display did not start (%d)\n", e.code);
        return 1;
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint32_t c = egaPalette[getpixel(x, y) & 15];
            rgb.insert(rgb.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                   static_cast<unsigned char>(c)});
        }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(rgb.data(), 1, rgb.size(), out) != rgb.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "metar-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    setDevice(nullptr);
    return 0;
}
