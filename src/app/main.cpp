// Program entry: the course on the desktop device.
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/course.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "platform/sdl/desktop_device.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/take_your_time.h"

namespace {

// The window's icon is the logo the desktop entry's icon shows, drawn the
// same way (white outlines, the square filling the image), off screen
// before the course starts. Without its font there is no icon: the course's
// own start-up then reports the font.
constexpr int iconSize = 48;

std::vector<std::uint32_t> logoIcon() {
    using namespace platform;
    HeadlessDevice offscreen(iconSize, iconSize);
    setDevice(&offscreen);
    std::vector<std::uint32_t> argb;
    int driver = Detect, mode = 0;
    initgraph(driver, mode, " ");
    if (graphresult() == grOk && registerbgifont(SansSerifFont) >= 0) {
        textDefaults();
        setcolor(White);
        drawLogo(0, 0, iconSize - 1);
        for (std::uint8_t index : screen.pixels) argb.push_back(0xFF000000u | egaPalette[index & 15]);
    }
    graphresult();  // a refusal here is not the course's
    setDevice(nullptr);
    return argb;
}

}  // namespace

int main(int argc, char** argv) {
    // The one option: take your time. Any other argument is ignored.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--untimed") takeYourTime = true;
    platform::DesktopDevice desktop;
    desktop.setIcon(logoIcon(), iconSize);
    platform::setDevice(&desktop);
    runCourse();
}
