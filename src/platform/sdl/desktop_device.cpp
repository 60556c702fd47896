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
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The byte-shuffle conversion is chosen at run time, so the program runs on
// any x86-64 processor.
#if defined(__x86_64__) && defined(__GNUC__)
#define METAR_BYTE_SHUFFLE 1
#include <tmmintrin.h>
#else
#define METAR_BYTE_SHUFFLE 0
#endif

#include "platform/graphics.h"

namespace platform {

namespace {

// One source row into `scale` copies of each pixel. The palette is a local
// copy so the compiler knows the stores cannot change it.
template <int Scale>
void convertRow(const std::uint8_t* src, int w, std::uint32_t* out, const std::uint32_t* palette) {
    for (int x = 0; x < w; ++x) {
        const std::uint32_t c = palette[src[x] & 15];
        for (int k = 0; k < Scale; ++k) out[x * Scale + k] = c;
    }
}

void convertRowAnyScale(const std::uint8_t* src, int w, std::uint32_t* out, int scale, const std::uint32_t* palette) {
    for (int x = 0; x < w; ++x) {
        const std::uint32_t c = palette[src[x] & 15];
        std::uint32_t* p = out + static_cast<std::size_t>(x) * scale;
        for (int k = 0; k < scale; ++k) p[k] = c;
    }
}

// Copies n pixels into the window's pixels. The window system reads them
// next, from another process and mostly on another core: streaming stores
// go past this core's cache, so that no line has to be fetched for writing
// and then fetched back by the reader.
void streamPixels(std::uint32_t* dst, const std::uint32_t* src, int n) {
#if defined(__SSE2__)
    int i = 0;
    for (; i < n && (reinterpret_cast<std::uintptr_t>(dst + i) & 15) != 0; ++i) dst[i] = src[i];
    for (; i + 4 <= n; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    for (; i < n; ++i) dst[i] = src[i];
#else
    std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof *dst);
#endif
}

void convertRowScaled(const std::uint8_t* src, int n, std::uint32_t* out, int scale, const std::uint32_t* colours) {
    switch (scale) {
    case 1: convertRow<1>(src, n, out, colours); break;
    case 2: convertRow<2>(src, n, out, colours); break;
    case 3: convertRow<3>(src, n, out, colours); break;
    case 4: convertRow<4>(src, n, out, colours); break;
    default: convertRowAnyScale(src, n, out, scale, colours); break;
    }
}

// The portable conversion. A piece of a row is converted once into a
// buffer that stays in this core's cache, then streamed to each of its
// scale copies: one table look-up per source pixel, and no write reads its
// line first.
void convertRegionPortable(const Screen& s, int sx0, int sy0, int w, int sy1, std::uint32_t* dst, int pitch,
                           int scale, const std::uint32_t* colours) {
    constexpr int bufferPixels = 512;
    std::uint32_t buffer[bufferPixels];
    const int piece = std::max(bufferPixels / scale, 1);
    for (int y = sy0; y < sy1; ++y, dst += static_cast<std::ptrdiff_t>(pitch) * scale) {
        const std::uint8_t* src = s.pixels.data() + static_cast<std::size_t>(y) * s.width + sx0;
        if (scale > bufferPixels) {
            // A scale no display has: straight into the window.
            convertRowAnyScale(src, w, dst, scale, colours);
            for (int k = 1; k < scale; ++k)
                std::memcpy(dst + static_cast<std::ptrdiff_t>(k) * pitch, dst,
                            static_cast<std::size_t>(w) * scale * sizeof(std::uint32_t));
            continue;
        }
        for (int x = 0; x < w; x += piece) {
            const int n = std::min(piece, w - x);
            convertRowScaled(src + x, n, buffer, scale, colours);
            for (int k = 0; k < scale; ++k)
                streamPixels(dst + static_cast<std::ptrdiff_t>(k) * pitch + static_cast<std::ptrdiff_t>(x) * scale,
                             buffer, n * scale);
        }
    }
}

#if METAR_BYTE_SHUFFLE
// The byte-shuffle conversion, for scales 1 to 4 on processors with
// SSSE3: the 16 colours split into four tables of one byte each, so that
// one shuffle looks up a byte of 16 pixels at once; interleaved back into
// 32-bit pixels, each repeated to the scale, and stored straight into the
// window, every window row on its own.
struct Planes {
    __m128i byte[4];
};

Planes planesOf(const std::uint32_t* colours) {
    alignas(16) std::uint8_t bytes[4][16];
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 4; ++k) bytes[k][i] = static_cast<std::uint8_t>(colours[i] >> (8 * k));
    Planes p;
    for (int k = 0; k < 4; ++k) p.byte[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes[k]));
    return p;
}

// The 32-bit colours of 16 source pixels, four in each register.
struct Sixteen {
    __m128i p0, p1, p2, p3;
};

__attribute__((target("ssse3"))) inline Sixteen lookUp16(const std::uint8_t* src, const Planes& p) {
    const __m128i index = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), _mm_set1_epi8(15));
    const __m128i b0 = _mm_shuffle_epi8(p.byte[0], index), b1 = _mm_shuffle_epi8(p.byte[1], index);
    const __m128i b2 = _mm_shuffle_epi8(p.byte[2], index), b3 = _mm_shuffle_epi8(p.byte[3], index);
    const __m128i lo01 = _mm_unpacklo_epi8(b0, b1), hi01 = _mm_unpackhi_epi8(b0, b1);
    const __m128i lo23 = _mm_unpacklo_epi8(b2, b3), hi23 = _mm_unpackhi_epi8(b2, b3);
    return {_mm_unpacklo_epi16(lo01, lo23), _mm_unpackhi_epi16(lo01, lo23), _mm_unpacklo_epi16(hi01, hi23),
            _mm_unpackhi_epi16(hi01, hi23)};
}

template <bool Stream>
inline void store(__m128i* at, __m128i v) {
    if constexpr (Stream) _mm_stream_si128(at, v);
    else _mm_storeu_si128(at, v);
}

// Pixels i .. of one window row, 16 source pixels a step,
// while 16 are left; returns where it stopped.
template <int Scale, bool Stream>
__attribute__((target("ssse3"))) int shuffleSteps(const std::uint8_t* src, int i, int n, std::uint32_t* dst,
                                                  const Planes& planes) {
    const Planes p = planes;  // in registers: the stores might alias a reference
    // Four pixels, each repeated Scale times.
    auto put = [](__m128i*& out, __m128i q) {
        if constexpr (Scale == 1) {
            store<Stream>(out++, q);
        } else if constexpr (Scale == 2) {
            store<Stream>(out++, _mm_unpacklo_epi32(q, q));
            store<Stream>(out++, _mm_unpackhi_epi32(q, q));
        } else if constexpr (Scale == 3) {
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(1, 0, 0, 0)));
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(2, 2, 1, 1)));
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(3, 3, 3, 2)));
        } else {
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(0, 0, 0, 0)));
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(1, 1, 1, 1)));
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(2, 2, 2, 2)));
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(3, 3, 3, 3)));
        }
    };
    for (; i + 16 <= n; i += 16) {
        const Sixteen c = lookUp16(src + i, p);
        __m128i* out = reinterpret_cast<__m128i*>(dst + i * Scale);
        put(out, c.p0);
        put(out, c.p1);
        put(out, c.p2);
        put(out, c.p3);
    }
    return i;
}

// One window row of n source pixels. Streaming stores want 16-byte
// alignment: the first pixels go one by one until the row gets there; a
// row that never can (an odd pixel at an even scale) is stored unaligned.
template <int Scale>
void shuffleRow(const std::uint8_t* src, int n, std::uint32_t* dst, const Planes& p, const std::uint32_t* colours) {
    auto aligned = [dst](int at) { return (reinterpret_cast<std::uintptr_t>(dst + at * Scale) & 15) == 0; };
    int head = 0;
    while (head < n && head < 4 && !aligned(head)) ++head;
    const bool stream = aligned(head);
    if (!stream) head = 0;
    for (int i = 0; i < head; ++i)
        for (int k = 0; k < Scale; ++k) dst[i * Scale + k] = colours[src[i] & 15];
    const int i = stream ? shuffleSteps<Scale, true>(src, head, n, dst, p) : shuffleSteps<Scale, false>(src, head, n, dst, p);
    for (int x = i; x < n; ++x)
        for (int k = 0; k < Scale; ++k) dst[x * Scale + k] = colours[src[x] & 15];
}

void convertRegionShuffled(const Screen& s, int sx0, int sy0, int w, int sy1, std::uint32_t* dst, int pitch, int scale,
                           const std::uint32_t* colours) {
    const Planes planes = planesOf(colours);
    for (int y = sy0; y < sy1; ++y) {
        const std::uint8_t* src = s.pixels.data() + static_cast<std::size_t>(y) * s.width + sx0;
        for (int k = 0; k < scale; ++k, dst += pitch) {
            switch (scale) {
            case 1: shuffleRow<1>(src, w, dst, planes, colours); break;
            case 2: shuffleRow<2>(src, w, dst, planes, colours); break;
            case 3: shuffleRow<3>(src, w, dst, planes, colours); break;
            default: shuffleRow<4>(src, w, dst, planes, colours); break;
            }
        }
    }
}

bool byteShuffleAvailable() {
    // Asked for while static objects are made: the detection runs first.
    static const bool available = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
    return available;
}
#else
bool byteShuffleAvailable() { return false; }
#endif

Conversion conversionInUse = byteShuffleAvailable() ? Conversion::ByteShuffle : Conversion::Portable;

// Rows sy0 .. sy1-1, columns sx0 .. sx1-1 of the screen; dst is where pixel
// (sx0, sy0) lands.
void convertRegion(const Screen& s, int sx0, int sy0, int sx1, int sy1, std::uint32_t* dst, int pitch, int scale,
                   const std::uint32_t* palette) {
    const int w = sx1 - sx0;
    if (w <= 0 || sy1 <= sy0) return;
    std::uint32_t colours[16];
    std::memcpy(colours, palette, sizeof colours);
#if METAR_BYTE_SHUFFLE
    if (conversionInUse == Conversion::ByteShuffle && scale <= 4)
        convertRegionShuffled(s, sx0, sy0, w, sy1, dst, pitch, scale, colours);
    else
#endif
        convertRegionPortable(s, sx0, sy0, w, sy1, dst, pitch, scale, colours);
#if defined(__SSE2__)
    _mm_sfence();  // the streamed pixels are in memory before the window system is told
#endif
}

// Rows y0 .. y1-1, columns x0 .. x1-1 that differ between the screen and
// what was shown, within the visible part. Nearby rows share a band, so a
// change of many short lines is sent in a few rectangles.
void changedBands(const Screen& s, const std::vector<std::uint8_t>& shown, int vx0, int vy0, int vx1, int vy1,
                  std::vector<Band>& bands) {
    constexpr int mergeGap = 8;
    constexpr std::size_t maxBands = 32;
    if (vx1 <= vx0 || vy1 <= vy0) return;
    for (int y = vy0; y < vy1; ++y) {
        const std::uint8_t* now = s.pixels.data() + static_cast<std::size_t>(y) * s.width;
        const std::uint8_t* was = shown.data() + static_cast<std::size_t>(y) * s.width;
        if (std::memcmp(now + vx0, was + vx0, static_cast<std::size_t>(vx1 - vx0)) == 0) continue;
        int x0 = vx0, x1 = vx1;
        while (now[x0] == was[x0]) ++x0;
        while (now[x1 - 1] == was[x1 - 1]) --x1;
        if (!bands.empty() && y - bands.back().y1 <= mergeGap) {
            Band& b = bands.back();
            b.y1 = y + 1;
            b.x0 = std::min(b.x0, x0);
            b.x1 = std::max(b.x1, x1);
        } else {
            bands.push_back(Band{x0, y, x1, y + 1});
        }
    }
    if (bands.size() > maxBands) {
        Band all = bands.front();
        for (const Band& b : bands) {
            all.x0 = std::min(all.x0, b.x0);
            all.x1 = std::max(all.x1, b.x1);
        }
        all.y1 = bands.back().y1;
        bands.assign(1, all);
    }
}

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// X refuses a pointer barrier it cannot place, and Xlib's default answer to
// any refused request is to end the process. A confinement that cannot be
// built is no reason to lose the student's run: the device clamps what it
// reports anyway. Only the barrier requests are passed over; every other
// error goes where it went before.
namespace barriers {
constexpr int createRequest = 31, destroyRequest = 32;  // minor codes in the XFIXES extension
int extension = 0;                                      // its major code; 0 until known
int (*previous)(Display*, XErrorEvent*) = nullptr;
decltype(&XSync) sync = nullptr;
Display* display = nullptr;
bool refused = false;

int onError(Display* d, XErrorEvent* e) {
    if (!extension || e->request_code != extension) return previous ? previous(d, e) : 0;
    // Taking down a barrier that was never built fails as well: that is no
    // refusal of the one being built now.
    if (e->minor_code == createRequest) refused = true;
    if (e->minor_code == createRequest || e->minor_code == destroyRequest) return 0;
    return previous ? previous(d, e) : 0;
}

// Takes over X errors on the connection SDL opened for this window; the
// library is SDL's own, already loaded.
void watch(SDL_Window* window) {
    if (display) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    // Kept open: SDL holds the library for the whole run.
    auto setHandler = reinterpret_cast<decltype(&XSetErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
    auto query = reinterpret_cast<decltype(&XQueryExtension)>(dlsym(x11, "XQueryExtension"));
    sync = reinterpret_cast<decltype(&XSync)>(dlsym(x11, "XSync"));
    int major = 0, firstEvent = 0, firstError = 0;
    if (!setHandler || !query || !sync || !query(info.info.x11.display, "XFIXES", &major, &firstEvent, &firstError))
        return;
    extension = major;
    display = info.info.x11.display;
    previous = setHandler(&onError);
}

// Waits until the server has answered every request sent so far; false
// when the barriers are not watched.
bool settle() {
    if (!display) return false;
    sync(display, False);
    return true;
}
}  // namespace barriers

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

}  // namespace

ScreenSize desktopScreenSize(int usableWidth, int usableHeight) {
    for (const ScreenSize& s : desktopScreenSizes)
        if (s.width <= usableWidth && s.height <= usableHeight) return s;
    return std::end(desktopScreenSizes)[-1];
}

Rect confinementRect(const Rect& range, const Letterbox& box, int width, int height, const Rect& window,
                     const Rect& display) {
    const Rect r = range.intersection(Rect{0, 0, width - 1, height - 1});
    if (r.empty()) return r;
    const Rect inWindow{box.offsetX + r.x1 * box.scale, box.offsetY + r.y1 * box.scale,
                        box.offsetX + (r.x2 + 1) * box.scale - 1, box.offsetY + (r.y2 + 1) * box.scale - 1};
    const Rect displayInWindow{display.x1 - window.x1, display.y1 - window.y1, display.x2 - window.x1,
                               display.y2 - window.y1};
    return inWindow.intersection(Rect{0, 0, window.width() - 1, window.height() - 1}).intersection(displayInWindow);
}

bool useConversion(Conversion c) {
    if (c == Conversion::ByteShuffle && !byteShuffleAvailable()) return false;
    conversionInUse = c;
    return true;
}

void convertFrame(const Screen& screen, std::uint32_t* dst, int pitchPixels, int scale, const std::uint32_t* palette) {
    convertRegion(screen, 0, 0, screen.width, screen.height, dst, pitchPixels, std::max(scale, 1),
                  palette ? palette : egaPalette);
}

Letterbox letterbox(int windowWidth, int windowHeight, int width, int height) {
    Letterbox b;
    b.scale = std::max(1, std::min(windowWidth / width, windowHeight / height));
    // A window smaller than the screen keeps scale 1 and shows the centre.
    b.offsetX = (windowWidth - width * b.scale) / 2;
    b.offsetY = (windowHeight - height * b.scale) / 2;
    return b;
}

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
    return true;
}

bool DesktopDevice::openScreen(int& width, int& height) {
    if (!videoStarted_) return false;
    // The window never opens larger than the part of the display that
    // panels leave free: a window past its edges has parts the student
    // cannot reach.
    SDL_Rect usable{0, 0, desktopWidth, desktopHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0)
        usable = SDL_Rect{0, 0, desktopWidth, desktopHeight};
    const ScreenSize size = desktopScreenSize(usable.w, usable.h);
    width_ = size.width;
    height_ = size.height;
    const int scale = std::max(1, std::min(usable.w / width_, usable.h / height_));
    const int w = width_ * scale, h = height_ * scale;
    window_ = SDL_CreateWindow("METAR course", usable.x + std::max((usable.w - w) / 2, 0),
                               usable.y + std::max((usable.h - h) / 2, 0), w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    // Smaller than one screen, the navigation bar and QUIT would be cut off.
    SDL_SetWindowMinimumSize(window_, width_, height_);
    if (iconSize_ > 0) {
        if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(icon_.data(), iconSize_, iconSize_, 32,
                                                                   iconSize_ * 4, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
    SDL_ShowWindow(window_);
    if (!SDL_GetWindowSurface(window_)) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    barriers::watch(window_);
    // The pointer shows only while the course waits for a click.
    SDL_ShowCursor(SDL_DISABLE);
    range_ = Rect{0, 0, width_ - 1, height_ - 1};
    updateLayout();
    updateRefresh();
    width = width_;
    height = height_;
    return true;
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
    box_ = letterbox(windowWidth_, windowHeight_, width_, height_);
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
        box_ = letterbox(windowWidth_, windowHeight_, width_, height_);
        needsRepaint_ = true;
        rangePending_ = true;
    }
    const Letterbox b = box_;
    if (needsRepaint_) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));

    // Whole source pixels that fall inside the window.
    const int sx0 = b.offsetX < 0 ? (-b.offsetX + b.scale - 1) / b.scale : 0;
    const int sy0 = b.offsetY < 0 ? (-b.offsetY + b.scale - 1) / b.scale : 0;
    const int sx1 = std::min(screen.width, floorDiv(surface->w - b.offsetX, b.scale));
    const int sy1 = std::min(screen.height, floorDiv(surface->h - b.offsetY, b.scale));

    if (surface->format->BytesPerPixel != 4) {
        // Displays that are not 32-bit: convert to XRGB8888 and let SDL blit.
        const int w = screen.width * b.scale, h = screen.height * b.scale;
        if (!staging_ || staging_->w != w || staging_->h != h) {
            if (staging_) SDL_FreeSurface(staging_);
            staging_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
            if (!staging_) return;
        }
        convertFrame(screen, static_cast<std::uint32_t*>(staging_->pixels), staging_->pitch / 4, b.scale);
        SDL_Rect to{b.offsetX, b.offsetY, w, h};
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
        bands_.push_back(Band{sx0, sy0, sx1, sy1});
    else
        changedBands(screen, shownPixels_, sx0, sy0, sx1, sy1, bands_);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int pitch = surface->pitch / 4;
    rects_.clear();
    for (const Band& band : bands_) {
        std::uint32_t* dst = static_cast<std::uint32_t*>(surface->pixels) +
                             static_cast<std::ptrdiff_t>(b.offsetY + band.y0 * b.scale) * pitch + b.offsetX +
                             band.x0 * b.scale;
        convertRegion(screen, band.x0, band.y0, band.x1, band.y1, dst, pitch, b.scale, mapped_);
        rects_.push_back(SDL_Rect{b.offsetX + band.x0 * b.scale, b.offsetY + band.y0 * b.scale,
                                  (band.x1 - band.x0) * b.scale, (band.y1 - band.y0) * b.scale});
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

DesktopDevice::Applied DesktopDevice::handle(const SDL_Event& event) {
    auto place = [this](int wx, int wy) {
        state_.x = floorDiv(wx - box_.offsetX, box_.scale);
        state_.y = floorDiv(wy - box_.offsetY, box_.scale);
        clampToRange();
    };
    auto bit = [](Uint8 button) {
        switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
        }
    };
    switch (event.type) {
    case SDL_QUIT: DesktopDevice::exitProgram(0);
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: DesktopDevice::exitProgram(0);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: updateLayout(); break;
        // The part of the window on the display has changed.
        case SDL_WINDOWEVENT_MOVED: rangePending_ = true; break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            updateRefresh();
            rangePending_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: needsRepaint_ = true; break;
        default: break;
        }
        return Applied::Other;
    case SDL_MOUSEMOTION: {
        int buttons = 0;
        if (event.motion.state & SDL_BUTTON_LMASK) buttons |= 1;
        if (event.motion.state & SDL_BUTTON_RMASK) buttons |= 2;
        if (event.motion.state & SDL_BUTTON_MMASK) buttons |= 4;
        state_.buttons = buttons;
        place(event.motion.x, event.motion.y);
        return Applied::Pointer;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int b = bit(event.button.button);
        if (b == 0) return Applied::Other;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            state_.buttons |= b;
        else
            state_.buttons &= ~b;
        place(event.button.x, event.button.y);
        return Applied::Pointer;
    }
    case SDL_KEYDOWN: {
        // A key held repeats a move of the focus, never a click.
        const SDL_Keycode k = event.key.keysym.sym;
        const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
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
        if (event.key.repeat) return Applied::Other;
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE)
            lastKey_ = {Key::Activate};
        else
            lastKey_ = {k == SDLK_ESCAPE ? Key::Escape : Key::Other};
        return Applied::Key;
    }
    default: return Applied::Other;
    }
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
    SDL_WarpMouseInWindow(window_, box_.offsetX + x * box_.scale + box_.scale / 2,
                          box_.offsetY + y * box_.scale + box_.scale / 2);
}

void DesktopDevice::applyPointer() {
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
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    const SDL_Rect whole{wx, wy, windowWidth_, windowHeight_};
    SDL_Rect bounds = whole;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) bounds = whole;
    const Rect r = confinementRect(range_, box_, width_, height_,
                                   Rect{wx, wy, wx + windowWidth_ - 1, wy + windowHeight_ - 1},
                                   Rect{bounds.x, bounds.y, bounds.x + bounds.w - 1, bounds.y + bounds.h - 1});
    if (r.empty()) {
        release();
        return;
    }
    const SDL_Rect rect{r.x1, r.y1, r.width(), r.height()};
    // Refusals of earlier requests are not this one's.
    if (barriers::settle()) barriers::refused = false;
    SDL_SetWindowMouseRect(window_, &rect);
    if (barriers::settle() && barriers::refused) {
        SDL_SetWindowMouseRect(window_, nullptr);
        barriers::settle();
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

void DesktopDevice::exitProgram(int code) {
    // The window goes with the connection when the process ends. Tearing SDL
    // down first can have it send a last request to the window it has just
    // destroyed, and the X library answers that error by exiting with 1.
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace platform
