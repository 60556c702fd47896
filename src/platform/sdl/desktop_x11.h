// The few things the desktop device asks of the X server itself, on the
// connection and through the library that SDL opened: SDL has no call for
// them. Under any other video driver they do nothing.
#pragma once

#include <optional>

#include "platform/sdl/desktop_geometry.h"

struct SDL_Window;
struct SDL_SysWMmsg;

namespace platform::x11 {

// Takes over X errors on the window's connection. A pointer barrier that X
// refuses is passed over (the device clamps what it reports anyway), and a
// request on the window after another program destroyed it calls closed,
// which ends the program as closing the window does. Every other error goes
// where it went before.
void watch(SDL_Window* window, void (*closed)());
// Waits until the server has answered every request sent so far; false
// when the connection is not watched.
bool settle();
// Whether X refused a pointer barrier since the last forget.
bool barrierRefused();
void forgetRefusals();

// The event tells that the window was destroyed (by another program).
bool destroyed(const SDL_SysWMmsg& message, SDL_Window* window);

// A window manager runs that follows the desktop's conventions.
bool windowManagerRuns(SDL_Window* window);
// The frame the window manager puts (or will put) around the window, once
// it has said, waiting up to waitMs for it; ask first asks for it, which a
// window manager answers before the window is mapped. nullopt when it has
// not said.
std::optional<WindowFrame> frameExtents(SDL_Window* window, int waitMs, bool ask);

}  // namespace platform::x11
