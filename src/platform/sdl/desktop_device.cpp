#include "platform/sdl/desktop_device.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <thread>

#include "platform/graphics.h"
#include "platform/sdl/desktop_x11.h"

namespace platform {

namespace {

// The libraries the device loads have diagnostics of their own for what the
// device treats as ordinary (no sound card, no Wayland compositor): keep them
// off the student's terminal. Each library is loaded here first and stays
// loaded, so that SDL, loading it later, finds it with its output quieted.
template <class Result, class Handler>
void quietLibrary(const char* file, const char* setter, Handler handler) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    if (auto set = reinterpret_cast<Result (*)(Handler)>(dlsym(library, setter))) set(handler);
}

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
void quietWayland(const char*, va_list) {}

// The window goes with the connection when the process ends. Tearing SDL
// down first can have it send a last request to the window it has just
// destroyed, and the X library answers that error by exiting with 1.
[[noreturn]] void endProcess(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// How long a window manager may take to tell the frame it puts around the
// window; they answer at once, unless the machine is very busy.
constexpr int frameWaitMs = 1000;

// The frame around the window as the window system tells it, waiting up to
// waitMs under X; ask asks the window manager first.
std::optional<WindowFrame> frameOf(SDL_Window* window, int waitMs, bool ask) {
    if (auto frame = x11::frameExtents(window, waitMs, ask)) return frame;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top || left || bottom || right))
        return WindowFrame{left, right, top, bottom};
    return std::nullopt;
}

// Every monitor of the desktop, in desktop coordinates.
std::vector<Rect> monitors() {
    std::vector<Rect> all;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) == 0 && b.w > 0 && b.h > 0) all.push_back(Rect{b.x, b.y, b.x + b.w - 1, b.y + b.h - 1});
    }
    return all;
}

}  // namespace

DesktopDevice::DesktopDevice() {
    counterStart_ = SDL_GetPerformanceCounter();
    counterPerMs_ = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
}

DesktopDevice::~DesktopDevice() { shutdown(); }

bool DesktopDevice::startVideo(std::string& error) {
    // The window surface, not a GL texture behind it: a 300 KB frame does
    // not need a GPU driver stack.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The only ways out are the quit dialog and closing the window; signals
    // keep their usual meaning.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A course left on a screen should let the screen saver run.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Not a game: leave the desktop's compositor alone.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that focuses the window is a click like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool chosen = asked && *asked;
    // An X display, when there is one, before SDL's own order, which may
    // begin by looking for a Wayland compositor.
    const char* display = SDL_getenv("DISPLAY");
    bool started = false;
    if (!chosen && display && *display) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    }
    if (!started) {
        quietLibrary<void>("libwayland-client.so.0", "wl_log_set_handler_client", &quietWayland);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            if (error.empty()) error = "No available video device";
            SDL_Quit();
            return false;
        }
    }
    // Without a display SDL falls back to drivers that show nothing; they
    // count as no display unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && !chosen &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0)) {
        SDL_Quit();
        error = "No available video device";
        return false;
    }
    videoStarted_ = true;
    // Of the keyboard only presses are read, for the focus over the click
    // areas; no text input, wheel or touch (touch arrives as mouse events
    // as well).
    SDL_StopTextInput();
    for (Uint32 type : {SDL_KEYUP, SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_KEYMAPCHANGED, SDL_MOUSEWHEEL,
                        SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION, SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN,
                        SDL_DROPCOMPLETE})
        SDL_EventState(type, SDL_IGNORE);
    // The window system's own events tell when another program destroys
    // the window, which SDL does not report.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

bool DesktopDevice::openScreen(int& width, int& height) {
    if (!videoStarted_) return false;
    window_ = SDL_CreateWindow("METAR course", 0, 0, desktopWidth, desktopHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    // The window opens as large as the monitor's usable area leaves room
    // for it with the frame a window manager puts around it: a window, or a
    // title bar, past the monitor's edges has parts the student cannot
    // reach. Window managers tell the frame before the window is mapped when
    // asked; the others once it is.
    const bool managed = x11::windowManagerRuns(window_);
    WindowFrame frame;
    if (managed) frame = frameOf(window_, frameWaitMs, true).value_or(WindowFrame{});
    fitToDesktop(frame);
    if (iconSize_ > 0) {
        if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(icon_.data(), iconSize_, iconSize_, 32,
                                                                   iconSize_ * 4, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
    SDL_ShowWindow(window_);
    if (const auto seen = frameOf(window_, managed ? frameWaitMs : 0, false); seen && *seen != frame)
        fitToDesktop(*seen);
    if (!SDL_GetWindowSurface(window_)) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    x11::watch(window_, [] { endProcess(0); });
    // The pointer shows only while the course waits for a click.
    SDL_ShowCursor(SDL_DISABLE);
    range_ = Rect{0, 0, width_ - 1, height_ - 1};
    updateLayout();
    updateRefresh();
    width = width_;
    height = height_;
    return true;
}

void DesktopDevice::fitToDesktop(const WindowFrame& frame) {
    // SDL learns the frame from the window manager's events, and places the
    // window inside it from then on.
    SDL_PumpEvents();
    SDL_Rect u{0, 0, desktopWidth, desktopHeight};
    if (SDL_GetDisplayUsableBounds(0, &u) != 0 && SDL_GetDisplayBounds(0, &u) != 0)
        u = SDL_Rect{0, 0, desktopWidth, desktopHeight};
    const WindowFit fit = fitWindow(Rect{u.x, u.y, u.x + u.w - 1, u.y + u.h - 1}, frame);
    width_ = fit.screen.width;
    height_ = fit.screen.height;
    // Smaller than one screen, the navigation bar and QUIT would be cut off.
    SDL_SetWindowMinimumSize(window_, width_, height_);
    SDL_SetWindowSize(window_, fit.window.width(), fit.window.height());
    SDL_SetWindowPosition(window_, fit.window.x1, fit.window.y1);
}

void DesktopDevice::closeScreen() {
    if (staging_) SDL_FreeSurface(staging_);
    staging_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    shown_ = nullptr;
    shownPixels_.clear();
    needsRepaint_ = true;
}

void DesktopDevice::updateLayout() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    layOut();
}

void DesktopDevice::layOut() {
    box_ = letterbox(windowWidth_, windowHeight_, width_, height_);
    if (box_.scale == 0) sharp_ = sharpScaling(box_);
    needsRepaint_ = true;
    rangePending_ = true;
}

void DesktopDevice::updateRefresh() {
    framePeriodMs_ = 1000.0 / 60.0;
    if (!window_) return;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 20 &&
        mode.refresh_rate <= 500)
        framePeriodMs_ = 1000.0 / mode.refresh_rate;
}

void DesktopDevice::paint(const Screen& screen) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;  // tried again on the next present
    if (surface->w != windowWidth_ || surface->h != windowHeight_) {
        windowWidth_ = surface->w;
        windowHeight_ = surface->h;
        layOut();
    }
    const Letterbox& b = box_;
    if (needsRepaint_) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));

    // The screen pixels the window shows: all of them, but in a window
    // smaller than the screen, the whole ones inside it.
    Band visible{0, 0, screen.width, screen.height};
    if (b.scale > 0)
        visible = Band{b.offsetX < 0 ? (-b.offsetX + b.scale - 1) / b.scale : 0,
                       b.offsetY < 0 ? (-b.offsetY + b.scale - 1) / b.scale : 0,
                       std::min(screen.width, floorDiv(surface->w - b.offsetX, b.scale)),
                       std::min(screen.height, floorDiv(surface->h - b.offsetY, b.scale))};

    if (surface->format->BytesPerPixel != 4) {
        // Displays that are not 32-bit: convert to XRGB8888 and let SDL blit.
        if (!staging_ || staging_->w != b.width || staging_->h != b.height) {
            if (staging_) SDL_FreeSurface(staging_);
            staging_ = SDL_CreateRGBSurfaceWithFormat(0, b.width, b.height, 32, SDL_PIXELFORMAT_RGB888);
            if (!staging_) return;
        }
        convertPicture(screen, b, static_cast<std::uint32_t*>(staging_->pixels), staging_->pitch / 4);
        SDL_Rect to{b.offsetX, b.offsetY, b.width, b.height};
        SDL_BlitSurface(staging_, nullptr, surface, &to);
        SDL_UpdateWindowSurface(window_);
        shownPixels_.clear();
        shownGeneration_ = screen.generation;
        needsRepaint_ = false;
        return;
    }

    if (surface->format->format != mappedFormat_) {
        for (int i = 0; i < 16; ++i)
            mapped_[i] = SDL_MapRGB(surface->format, (egaPalette[i] >> 16) & 255, (egaPalette[i] >> 8) & 255,
                                    egaPalette[i] & 255);
        mappedFormat_ = surface->format->format;
    }
    // Most presents change a button or a panel: only the bands of rows that
    // differ from what the window shows are converted and sent.
    bands_.clear();
    const bool full = needsRepaint_ || shownPixels_.size() != screen.pixels.size();
    if (full)
        bands_.push_back(visible);
    else
        changedBands(screen, shownPixels_, visible, bands_);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int pitch = surface->pitch / 4;
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    rects_.clear();
    for (const Band& band : bands_) {
        // The window pixels the band covers, from the picture's corner: a
        // sharp picture's bands reach into the pixels that blend them in.
        const Band area = b.scale > 0 ? Band{band.x0 * b.scale, band.y0 * b.scale, band.x1 * b.scale, band.y1 * b.scale}
                                      : sharpBand(sharp_, band);
        std::uint32_t* dst = pixels + static_cast<std::ptrdiff_t>(b.offsetY + area.y0) * pitch + b.offsetX + area.x0;
        if (b.scale > 0)
            convertBand(screen, band, dst, pitch, b.scale, mapped_);
        else
            convertSharp(screen, sharp_, area, dst, pitch, mapped_);
        rects_.push_back(SDL_Rect{b.offsetX + area.x0, b.offsetY + area.y0, area.x1 - area.x0, area.y1 - area.y0});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (full)
        SDL_UpdateWindowSurface(window_);
    else if (!rects_.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    // Only what was sent has changed in what the window shows.
    if (full) {
        shownPixels_ = screen.pixels;
    } else {
        for (const Band& band : bands_)
            for (int y = band.y0; y < band.y1; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * screen.width + band.x0;
                std::memcpy(shownPixels_.data() + at, screen.pixels.data() + at,
                            static_cast<std::size_t>(band.x1 - band.x0));
            }
    }
    shownGeneration_ = screen.generation;
    needsRepaint_ = false;
}

void DesktopDevice::present(const Screen& screen) {
    if (!window_) return;
    shown_ = &screen;
    if (!needsRepaint_ && screen.generation == shownGeneration_) return;
    paint(screen);
}

void DesktopDevice::repaintIfNeeded() {
    if (needsRepaint_ && shown_ && window_) paint(*shown_);
}

void DesktopDevice::presentFrame(const Screen& screen) {
    if (!window_) return;
    // Paced from the previous frame, so that frames are shown one display
    // refresh apart whatever the drawing between them costs.
    const double due = lastFrameMs_ + framePeriodMs_;
    if (monotonicMs() < due) waitUntil(due);
    applyPointer();
    present(screen);
    // Keep the cadence when a wait overshoots by a little; start a new one
    // after a pause between animations.
    const double now = monotonicMs();
    lastFrameMs_ = now - due < framePeriodMs_ ? due : now;
    pumpEvents();
    applyPointer();
}

bool DesktopDevice::mousePresent() { return true; }

void DesktopDevice::showPointer(bool visible) {
    if (!videoStarted_) return;
    applyPointer();
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void DesktopDevice::clampToRange() {
    int lo = std::max(range_.x1, 0), hi = std::min(range_.x2, width_ - 1);
    if (lo > hi) lo = 0, hi = width_ - 1;
    state_.x = std::clamp(state_.x, lo, hi);
    lo = std::max(range_.y1, 0), hi = std::min(range_.y2, height_ - 1);
    if (lo > hi) lo = 0, hi = height_ - 1;
    state_.y = std::clamp(state_.y, lo, hi);
}

// Each kind of event has a handler of its own; what the device does not
// read (key releases, text, the wheel) is not even queued (startVideo).
DesktopDevice::Applied DesktopDevice::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: DesktopDevice::exitProgram(0);
    case SDL_WINDOWEVENT: handleWindow(event.window); return Applied::Other;
    case SDL_SYSWMEVENT:
        // Another program destroyed the window: the course ends as when it is closed.
        if (event.syswm.msg && x11::destroyed(*event.syswm.msg, window_)) DesktopDevice::exitProgram(0);
        return Applied::Other;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return handlePointer(event);
    case SDL_KEYDOWN: return handleKey(event.key);
    default: return Applied::Other;
    }
}

void DesktopDevice::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: DesktopDevice::exitProgram(0);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: updateLayout(); break;
    case SDL_WINDOWEVENT_MOVED:
        // Moved by the student (or for them), the window stays where it is
        // now when the pop-up that moved it closes.
        if (home_ && Point{event.data1, event.data2} != placed_) home_.reset();
        // The part of the window on the desktop has changed.
        rangePending_ = true;
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        updateRefresh();
        rangePending_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED: needsRepaint_ = true; break;
    default: break;
    }
}

DesktopDevice::Applied DesktopDevice::handlePointer(const SDL_Event& event) {
    auto place = [this](int wx, int wy) {
        const Point p = box_.toScreen(wx, wy);
        state_.x = p.x;
        state_.y = p.y;
        clampToRange();
    };
    if (event.type == SDL_MOUSEMOTION) {
        int buttons = 0;
        if (event.motion.state & SDL_BUTTON_LMASK) buttons |= 1;
        if (event.motion.state & SDL_BUTTON_RMASK) buttons |= 2;
        if (event.motion.state & SDL_BUTTON_MMASK) buttons |= 4;
        state_.buttons = buttons;
        place(event.motion.x, event.motion.y);
        return Applied::Pointer;
    }
    int bit = 0;
    switch (event.button.button) {
    case SDL_BUTTON_LEFT: bit = 1; break;
    case SDL_BUTTON_RIGHT: bit = 2; break;
    case SDL_BUTTON_MIDDLE: bit = 4; break;
    default: return Applied::Other;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN)
        state_.buttons |= bit;
    else
        state_.buttons &= ~bit;
    place(event.button.x, event.button.y);
    return Applied::Pointer;
}

// A key held repeats a move of the focus, never a click.
DesktopDevice::Applied DesktopDevice::handleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode k = event.keysym.sym;
    const bool shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    switch (k) {
    case SDLK_TAB: lastKey_ = {shift ? Key::Previous : Key::Next}; return Applied::Key;
    case SDLK_RIGHT:
    case SDLK_DOWN: lastKey_ = {Key::Next}; return Applied::Key;
    case SDLK_LEFT:
    case SDLK_UP: lastKey_ = {Key::Previous}; return Applied::Key;
    // A modifier alone is half of another key.
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT: case SDLK_RALT:
    case SDLK_LGUI: case SDLK_RGUI: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR: case SDLK_MODE:
        return Applied::Other;
    default: break;
    }
    if (event.repeat) return Applied::Other;
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE)
        lastKey_ = {Key::Activate};
    else
        lastKey_ = {k == SDLK_ESCAPE ? Key::Escape : Key::Other};
    return Applied::Key;
}

bool DesktopDevice::takeKey(KeyInput& key) {
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.erase(keys_.begin());
    return true;
}

void DesktopDevice::pumpEvents() {
    if (!videoStarted_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

PointerState DesktopDevice::pollPointer() {
    // A screen being drawn is not repainted here: it is shown when complete.
    // Keys pressed meanwhile are not kept, as clicks are not.
    pumpEvents();
    keys_.clear();
    applyPointer();
    return state_;
}

PointerState DesktopDevice::waitPointerEvent(const Screen& screen) {
    // The confinement stands before the screen that asks for it shows.
    applyPointer();
    present(screen);
    if (!videoStarted_) return state_;
    SDL_Event event;
    keys_.clear();
    for (;;) {
        // Blocks in the window system; the timeout only bounds a lost wake-up.
        const bool got = SDL_WaitEventTimeout(&event, 1000);
        closeIdleAudio();
        if (!got) continue;
        const Applied applied = handle(event);
        applyPointer();
        repaintIfNeeded();
        if (applied == Applied::Key) keys_.push_back(lastKey_);
        if (applied != Applied::Other) return state_;
    }
}

void DesktopDevice::waitUntil(double deadlineMs) {
    applyPointer();
    SDL_Event event;
    for (;;) {
        const double left = deadlineMs - monotonicMs();
        if (left <= 0) break;
        if (!videoStarted_) {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
            break;
        }
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(std::min(left, 1000.0))))) {
            handle(event);
            applyPointer();
            repaintIfNeeded();
        }
        closeIdleAudio();
    }
    if (!videoStarted_) return;
    pumpEvents();
    applyPointer();
    repaintIfNeeded();
}

void DesktopDevice::sleep(const Screen& screen, int milliseconds) {
    applyPointer();
    present(screen);
    waitUntil(monotonicMs() + std::max(milliseconds, 0));
}

void DesktopDevice::warpTo(int x, int y) {
    if (!window_) return;
    // SDL's X11 backend does not warp while a confinement barrier stands:
    // lift it for the warp.
    if (SDL_GetWindowMouseRect(window_)) {
        SDL_SetWindowMouseRect(window_, nullptr);
        rangePending_ = true;
    }
    // The centre of the logical pixel, so the motion the warp causes maps back to it.
    const Point at = box_.toWindow(x, y);
    SDL_WarpMouseInWindow(window_, at.x, at.y);
}

void DesktopDevice::applyPointer() {
    if (placementPending_) placeForRange();
    if (warpPending_) {
        warpPending_ = false;
        warpTo(state_.x, state_.y);
    }
    if (rangePending_) applyMouseRect();
}

void DesktopDevice::setPointerPosition(int x, int y) {
    pumpEvents();  // older motion must not undo the move
    state_.x = x;
    state_.y = y;
    clampToRange();
    warpPending_ = true;
    applyPointer();
}

Rect DesktopDevice::windowOnDesktop() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    return Rect{x, y, x + windowWidth_ - 1, y + windowHeight_ - 1};
}

void DesktopDevice::placeForRange() {
    placementPending_ = false;
    if (!window_) return;
    const Rect whole{0, 0, width_ - 1, height_ - 1};
    const Rect window = windowOnDesktop();
    const Point at{window.x1, window.y1};
    if (range_.contains(whole)) {
        // Back where the student had the window, unless they moved it since.
        if (home_ && at == placed_) SDL_SetWindowPosition(window_, home_->x, home_->y);
        home_.reset();
        return;
    }
    // The range as the window shows it on the desktop: a pop-up, a dialog
    // or a message box, all of which the student must be able to reach.
    const Rect inWindow =
        box_.toWindow(range_.intersection(whole)).intersection(Rect{0, 0, window.width() - 1, window.height() - 1});
    const Point move = moveOntoDesktop(
        Rect{at.x + inWindow.x1, at.y + inWindow.y1, at.x + inWindow.x2, at.y + inWindow.y2}, monitors());
    if (move == Point{0, 0}) return;
    if (!home_) home_ = at;
    SDL_SetWindowPosition(window_, at.x + move.x, at.y + move.y);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    placed_ = Point{x, y};
    // The pointer moves with the window, where it was on the screen.
    warpPending_ = true;
    rangePending_ = true;
}

void DesktopDevice::applyMouseRect() {
    rangePending_ = false;
    if (!window_) return;
    auto release = [this] {
        if (SDL_GetWindowMouseRect(window_)) SDL_SetWindowMouseRect(window_, nullptr);
    };
    // The whole screen is no confinement: the pointer may leave the window.
    if (range_.contains(Rect{0, 0, width_ - 1, height_ - 1})) {
        release();
        return;
    }
    const Rect window = windowOnDesktop();
    Rect desktop = desktopBounds(monitors());
    if (desktop.empty()) desktop = window;
    const Rect r = confinementRect(range_, box_, window, desktop);
    if (r.empty()) {
        release();
        return;
    }
    const SDL_Rect rect{r.x1, r.y1, r.width(), r.height()};
    // Refusals of earlier requests are not this one's.
    if (x11::settle()) x11::forgetRefusals();
    SDL_SetWindowMouseRect(window_, &rect);
    if (x11::settle() && x11::barrierRefused()) {
        SDL_SetWindowMouseRect(window_, nullptr);
        x11::settle();
    }
}

// The course sets a range one axis at a time. The reported position
// follows each axis at once; the window system gets the range once both
// are known, at the next look at the pointer, since a confinement built
// from the new range of one axis and the old of the other can lie anywhere.
void DesktopDevice::setPointerRange(const PointerRange& range) {
    pumpEvents();
    range_ = Rect{std::min(range.x1, range.x2), std::min(range.y1, range.y2), std::max(range.x1, range.x2),
                  std::max(range.y1, range.y2)};
    const PointerState before = state_;
    clampToRange();
    if (state_.x != before.x || state_.y != before.y) warpPending_ = true;
    rangePending_ = true;
    placementPending_ = true;
}

void DesktopDevice::audioCallback(void* self, std::uint8_t* stream, int length) {
    auto* d = static_cast<DesktopDevice*>(self);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const int count = length / static_cast<int>(sizeof(std::int16_t));
    const int hertz = d->toneHertz_.load(std::memory_order_relaxed);
    if (hertz <= 0) {
        std::memset(stream, 0, static_cast<std::size_t>(length));
        return;
    }
    const double step = static_cast<double>(hertz) / d->audioRate_;
    double phase = d->tonePhase_;
    for (int i = 0; i < count; ++i) {
        out[i] = static_cast<std::int16_t>(phase < 0.5 ? toneAmplitude : -toneAmplitude);
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
    }
    d->tonePhase_ = phase;
}

void DesktopDevice::openAudio() {
    // Any failure here means silence for the rest of the run: tones are a
    // courtesy, not a need.
    if (audioFailed_) return;
    if (!audioTried_) {
        audioTried_ = true;
        quietLibrary<int>("libasound.so.2", "snd_lib_error_set_handler", &quietAlsa);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            audioFailed_ = true;
            return;
        }
    }
    SDL_AudioSpec want{};
    want.freq = toneSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms, fine enough for a 100 ms tone
    want.callback = &DesktopDevice::audioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audioDevice_ == 0) {
        audioFailed_ = true;
        return;
    }
    audioRate_ = have.freq > 0 ? have.freq : toneSampleRate;
}

void DesktopDevice::closeIdleAudio() {
    // A paused device still has SDL's audio thread writing silence every
    // buffer; an idle course should not pay for that.
    if (audioDevice_ && toneHertz_.load(std::memory_order_relaxed) == 0 &&
        monotonicMs() - quietSinceMs_ > audioIdleCloseMs) {
        SDL_CloseAudioDevice(audioDevice_);
        audioDevice_ = 0;
    }
}

void DesktopDevice::startTone(int hertz) {
    if (hertz <= 0) {
        stopTone();
        return;
    }
    if (!audioDevice_) openAudio();
    if (!audioDevice_) return;
    toneHertz_.store(hertz, std::memory_order_relaxed);
    SDL_PauseAudioDevice(audioDevice_, 0);
}

void DesktopDevice::stopTone() {
    toneHertz_.store(0, std::memory_order_relaxed);
    quietSinceMs_ = monotonicMs();
    // Paused rather than closed, so the tone already buffered plays out.
    if (audioDevice_) SDL_PauseAudioDevice(audioDevice_, 1);
}

void DesktopDevice::setIcon(std::vector<std::uint32_t> argb, int size) {
    if (size <= 0 || argb.size() != static_cast<std::size_t>(size) * size) return;
    icon_ = std::move(argb);
    iconSize_ = size;
}

double DesktopDevice::monotonicMs() {
    return static_cast<double>(SDL_GetPerformanceCounter() - counterStart_) / counterPerMs_;
}

TimeOfDay DesktopDevice::timeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    TimeOfDay t;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.hundredths = static_cast<int>((ms < 0 ? ms + 1000 : ms) / 10);
    return t;
}

void DesktopDevice::shutdown() {
    if (audioDevice_) {
        SDL_CloseAudioDevice(audioDevice_);
        audioDevice_ = 0;
    }
    closeScreen();
    if (videoStarted_ || audioTried_) SDL_Quit();
    videoStarted_ = false;
    audioTried_ = false;
    audioFailed_ = false;
}

void DesktopDevice::exitProgram(int code) { endProcess(code); }

}  // namespace platform
