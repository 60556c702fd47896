// Placeholder until the SDL device lands.
#pragma once
#include "platform/headless_device.h"
namespace platform {
class DesktopDevice : public HeadlessDevice {};
}  // namespace platform
