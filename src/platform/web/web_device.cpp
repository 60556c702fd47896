#include "platform/web/web_device.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/graphics.h"

// The page's side of the device lives in web_device.js (Module.metar); these
// are the calls into it. The async ones suspend the course (Asyncify) and
// give the tab back to the browser until they resolve.
EM_JS(int, web_start_video, (), { return Module.metar.startVideo(); });
EM_JS(void, web_present, (const unsigned char* rgba, int width, int height), {
    Module.metar.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(int, web_take_event, (int* out), {
    const e = Module.metar.takeEvent();
    if (!e) return 0;
    if (e.key !== undefined) {
        HEAP32[(out >> 2) + 4] = 1;
        HEAP32[(out >> 2) + 5] = e.key;
        HEAP32[(out >> 2) + 6] = e.index | 0;
        return 1;
    }
    HEAP32[out >> 2] = e.buttons;
    HEAP32[(out >> 2) + 1] = e.x;
    HEAP32[(out >> 2) + 2] = e.y;
    HEAP32[(out >> 2) + 3] = e.moves ? 1 : 0;
    HEAP32[(out >> 2) + 4] = 0;
    return 1;
});
EM_ASYNC_JS(void, web_wait_event, (), { await Module.metar.nextEvent(); });
EM_ASYNC_JS(void, web_next_frame, (), { await Module.metar.nextFrame(); });
EM_JS(void, web_pointer, (int x, int y, int visible), { Module.metar.setPointer(x, y, visible != 0); });
EM_JS(void, web_warp, (int x, int y), { Module.metar.warp(x, y); });
EM_JS(void, web_range, (int x1, int y1, int x2, int y2), { Module.metar.setRange(x1, y1, x2, y2); });
EM_JS(void, web_tone, (int hertz), { Module.metar.startTone(hertz); });
EM_JS(void, web_tone_stop, (), { Module.metar.stopTone(); });
EM_JS(void, web_time_of_day, (int* out), {
    const now = new Date();
    HEAP32[out >> 2] = now.getHours();
    HEAP32[(out >> 2) + 1] = now.getMinutes();
    HEAP32[(out >> 2) + 2] = now.getSeconds();
    HEAP32[(out >> 2) + 3] = Math.floor(now.getMilliseconds() / 10);
});
// Never resolves: the program stops here and the page shows its end.
EM_ASYNC_JS(void, web_end, (int code), { await Module.metar.end(code); });

namespace platform {

namespace {
#ifdef METAR_WEB_VIRTUAL_CLOCK
// A test build's clock: pauses and frames advance it at once, and the time
// of day starts at 10:00:00.00 and follows it, as on the headless driver.
constexpr bool virtualClock = true;
#else
constexpr bool virtualClock = false;
#endif
double virtualMs = 0;
}  // namespace

bool WebDevice::startVideo(std::string& error) {
    if (web_start_video()) return true;
    error = "no 2D canvas in this browser";
    return false;
}

bool WebDevice::openScreen(int& width, int& height) {
    width = width_;
    height = height_;
    range_ = PointerRange{0, 0, width_ - 1, height_ - 1};
    return true;
}

void WebDevice::closeScreen() { showPointer(false); }

void WebDevice::present(const Screen& screen) {
    if (presentedOnce_ && screen.generation == presented_) return;
    const std::size_t count = static_cast<std::size_t>(screen.width) * screen.height;
    rgba_.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t rgb = egaPalette[screen.pixels[i] & 15];
        rgba_[i * 4] = static_cast<std::uint8_t>(rgb >> 16);
        rgba_[i * 4 + 1] = static_cast<std::uint8_t>(rgb >> 8);
        rgba_[i * 4 + 2] = static_cast<std::uint8_t>(rgb);
        rgba_[i * 4 + 3] = 255;
    }
    web_present(rgba_.data(), screen.width, screen.height);
    presented_ = screen.generation;
    presentedOnce_ = true;
}

void WebDevice::presentFrame(const Screen& screen) {
    present(screen);
    if (virtualClock)
        virtualMs += 1000.0 / 60.0;
    else
        web_next_frame();
    drain();
}

bool WebDevice::mousePresent() { return true; }

void WebDevice::showPointer(bool visible) {
    visible_ = visible;
    showOverlay();
}

void WebDevice::showOverlay() { web_pointer(state_.x, state_.y, visible_ ? 1 : 0); }

void WebDevice::place(int x, int y) {
    // Where the confined pointer is; the page clamps its drawing the same way.
    state_.x = std::clamp(x, std::max(range_.x1, 0), std::max(std::min(range_.x2, width_ - 1), 0));
    state_.y = std::clamp(y, std::max(range_.y1, 0), std::max(std::min(range_.y2, height_ - 1), 0));
}

bool WebDevice::takeEvent(bool keepKeys) {
    int e[7] = {};
    if (!web_take_event(e)) return false;
    if (e[4]) {
        // The page numbers the keys in the order of Key.
        if (keepKeys && e[5] >= 0 && e[5] <= static_cast<int>(Key::ActivateAt))
            keys_.push_back(KeyInput{static_cast<Key>(e[5]), e[6]});
        return true;
    }
    state_.buttons = e[0] & 7;
    if (e[3]) place(e[1], e[2]);
    return true;
}

void WebDevice::drain() {
    bool any = false;
    while (takeEvent(false)) any = true;
    keys_.clear();  // pressed while the course was busy: not kept
    if (any) showOverlay();
}

PointerState WebDevice::pollPointer() {
    drain();
    return state_;
}

PointerState WebDevice::waitPointerEvent(const Screen& screen) {
    present(screen);
    keys_.clear();
    while (!takeEvent(true)) web_wait_event();
    showOverlay();
    return state_;
}

void WebDevice::setPointerPosition(int x, int y) {
    // Motion that came before the move must not undo it later.
    drain();
    place(x, y);
    web_warp(state_.x, state_.y);
    showOverlay();
}

void WebDevice::setPointerRange(const PointerRange& range) {
    drain();
    range_ = range;
    if (range_.x2 < range_.x1) std::swap(range_.x1, range_.x2);
    if (range_.y2 < range_.y1) std::swap(range_.y1, range_.y2);
    web_range(range_.x1, range_.y1, range_.x2, range_.y2);
    place(state_.x, state_.y);
    showOverlay();
}

bool WebDevice::takeKey(KeyInput& key) {
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.erase(keys_.begin());
    return true;
}

void WebDevice::startTone(int hertz) { web_tone(hertz); }
void WebDevice::stopTone() { web_tone_stop(); }

void WebDevice::sleep(const Screen& screen, int milliseconds) {
    present(screen);
    if (!virtualClock) {
        if (milliseconds > 0) emscripten_sleep(static_cast<unsigned>(milliseconds));
        drain();
        return;
    }
    virtualMs += std::max(milliseconds, 0);
    drain();
    // A button is let go in real time: a click's release that is still on
    // its way must not turn into a button held through the click guard.
    const double until = emscripten_get_now() + milliseconds;
    while (state_.buttons != 0 && emscripten_get_now() < until) {
        emscripten_sleep(4);
        drain();
    }
}

double WebDevice::monotonicMs() { return virtualClock ? virtualMs : emscripten_get_now(); }

TimeOfDay WebDevice::timeOfDay() {
    if (virtualClock) {
        const long long now = (10LL * 3600 * 100 + static_cast<long long>(virtualMs / 10.0)) % (24LL * 3600 * 100);
        return TimeOfDay{static_cast<int>(now / 360000), static_cast<int>(now / 6000 % 60),
                         static_cast<int>(now / 100 % 60), static_cast<int>(now % 100)};
    }
    int t[4];
    web_time_of_day(t);
    return TimeOfDay{t[0], t[1], t[2], t[3]};
}

void WebDevice::exitProgram(int code) {
    stopTone();
    for (;;) web_end(code);
}

}  // namespace platform
