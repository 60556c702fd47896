// Program entry: the course on the desktop device.
#include "app/course.h"
#include "platform/device.h"
#include "platform/sdl/desktop_device.h"

int main() {
    platform::DesktopDevice desktop;
    platform::setDevice(&desktop);
    runCourse();
}
