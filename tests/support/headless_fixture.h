// Start-up on a headless device in the test's own thread, for tests of the
// framework's operations one at a time (no course running). startDisplay
// sets the framework's run-long state afresh, as at program start.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless_device.h"
#include "ui/display.h"

struct HeadlessScreen {
    platform::HeadlessDevice device;
    explicit HeadlessScreen(int width = 640, int height = 480) : device(width, height) {
        platform::setDevice(&device);
        startDisplay();
    }
    ~HeadlessScreen() { platform::setDevice(nullptr); }
};
