// Program entry of the web edition: the course on the browser's device.
#include "app/course.h"
#include "platform/device.h"
#include "platform/web/web_device.h"

int main() {
    // Outlives main's first suspension: the course goes on from browser callbacks.
    static platform::WebDevice web;
    platform::setDevice(&web);
    runCourse();
}
