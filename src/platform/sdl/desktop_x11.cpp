#include "platform/sdl/desktop_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <dlfcn.h>

#include <algorithm>
#include <vector>

namespace platform::x11 {

namespace {

// Xlib, as SDL loaded it: kept open, since SDL holds it for the whole run.
struct Library {
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;
    decltype(&XQueryExtension) queryExtension = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XFlush) flush = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) windowProperty = nullptr;
    decltype(&XSendEvent) sendEvent = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XDefaultRootWindow) rootWindow = nullptr;

    bool complete() const {
        return setErrorHandler && queryExtension && sync && flush && internAtom && windowProperty && sendEvent &&
               free && rootWindow;
    }
};

const Library* library() {
    static const Library lib = [] {
        Library l;
        void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!x11) return l;
        auto load = [x11](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(x11, symbol));
        };
        load(l.setErrorHandler, "XSetErrorHandler");
        load(l.queryExtension, "XQueryExtension");
        load(l.sync, "XSync");
        load(l.flush, "XFlush");
        load(l.internAtom, "XInternAtom");
        load(l.windowProperty, "XGetWindowProperty");
        load(l.sendEvent, "XSendEvent");
        load(l.free, "XFree");
        load(l.rootWindow, "XDefaultRootWindow");
        return l;
    }();
    return lib.complete() ? &lib : nullptr;
}

struct Connection {
    Display* display = nullptr;
    Window window = 0;
};

std::optional<Connection> connectionOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !library())
        return std::nullopt;
    return Connection{info.info.x11.display, info.info.x11.window};
}

// A property's 32-bit items (atoms, windows and cardinals alike); empty
// when it is not set.
std::vector<unsigned long> property(Display* d, Window w, const char* name, Atom type) {
    const Library& x = *library();
    std::vector<unsigned long> items;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (x.windowProperty(d, w, x.internAtom(d, name, False), 0, 1024, False, type, &actual, &format, &count, &after,
                         &data) == Success &&
        data && actual == type && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) x.free(data);
    return items;
}

// X refuses a pointer barrier it cannot place, and Xlib's default answer to
// any refused request is to end the process.
namespace watched {
constexpr int createBarrier = 31, destroyBarrier = 32;  // minor codes in the XFIXES extension
int fixes = 0;                                          // its major code; 0 until known
int (*previous)(Display*, XErrorEvent*) = nullptr;
Display* display = nullptr;
Window window = 0;
void (*closed)() = nullptr;
bool refused = false;

int onError(Display* d, XErrorEvent* e) {
    // The window went while SDL still had requests on it: another program
    // destroyed it. That ends the course as closing it does.
    if ((e->error_code == BadWindow || e->error_code == BadDrawable) && e->resourceid == window && closed) closed();
    if (fixes && e->request_code == fixes) {
        // Taking down a barrier that was never built fails as well: that is
        // no refusal of the one being built now.
        if (e->minor_code == createBarrier) refused = true;
        if (e->minor_code == createBarrier || e->minor_code == destroyBarrier) return 0;
    }
    return previous ? previous(d, e) : 0;
}
}  // namespace watched

}  // namespace

void watch(SDL_Window* window, void (*closed)()) {
    if (watched::display) return;
    const auto c = connectionOf(window);
    if (!c) return;
    const Library& x = *library();
    int major = 0, firstEvent = 0, firstError = 0;
    if (x.queryExtension(c->display, "XFIXES", &major, &firstEvent, &firstError)) watched::fixes = major;
    watched::display = c->display;
    watched::window = c->window;
    watched::closed = closed;
    watched::previous = x.setErrorHandler(&watched::onError);
}

bool settle() {
    if (!watched::display) return false;
    library()->sync(watched::display, False);
    return true;
}

bool barrierRefused() { return watched::refused; }
void forgetRefusals() { watched::refused = false; }

bool destroyed(const SDL_SysWMmsg& message, SDL_Window* window) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& e = message.msg.x11.event;
    if (e.type != DestroyNotify) return false;
    const auto c = connectionOf(window);
    return c && e.xdestroywindow.window == c->window;
}

bool windowManagerRuns(SDL_Window* window) {
    const auto c = connectionOf(window);
    if (!c) return false;
    // Such a window manager names a window of its own on the root, which
    // names itself back.
    const Window root = library()->rootWindow(c->display);
    const auto check = property(c->display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !check.empty() && property(c->display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check;
}

std::optional<WindowFrame> frameExtents(SDL_Window* window, int waitMs, bool ask) {
    const auto c = connectionOf(window);
    if (!c) return std::nullopt;
    const Library& x = *library();
    Display* d = c->display;
    const Window root = x.rootWindow(d);
    if (ask) {
        const auto supported = property(d, root, "_NET_SUPPORTED", XA_ATOM);
        const Atom request = x.internAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
        if (std::find(supported.begin(), supported.end(), request) != supported.end()) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = c->window;
            e.xclient.message_type = request;
            e.xclient.format = 32;
            x.sendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
            x.flush(d);
        }
    }
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(waitMs, 0));
    for (;;) {
        const auto extents = property(d, c->window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        if (extents.size() == 4)
            return WindowFrame{static_cast<int>(extents[0]), static_cast<int>(extents[1]), static_cast<int>(extents[2]),
                               static_cast<int>(extents[3])};
        if (SDL_GetTicks64() >= end) return std::nullopt;
        SDL_Delay(2);
    }
}

}  // namespace platform::x11
