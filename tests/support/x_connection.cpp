/*
 * Talks to an X server through Xlib functions looked up by name at run time and kept in function
 * pointers that start out null. The constructor fills the pointers, open() refuses to connect
 * unless they were all found, and the other methods then share the one display pointer. Without a
 * connection the public queries and window actions return empty, zero or nothing instead of
 * calling Xlib. Property reads go through items() and client messages through send(), which leaves
 * the check for a connection to its callers.
 */
#include "support/x_connection.h"

#include <X11/Xatom.h>
#include <dlfcn.h>

#include <cstring>
#include <initializer_list>
#include <type_traits>

XConnection::XConnection() : library_(dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL)) {
    if (!library_) return;
    auto load = [this](auto& fn, const char* symbol) {
        // The cast takes its target from the member's own declared type, so the pointer gets the
        // signature in Xlib's header. A missing symbol gives null, which complete() reports later.
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library_, symbol));
    };
    load(openDisplay, "XOpenDisplay");
    load(closeDisplay, "XCloseDisplay");
    load(rootWindow, "XDefaultRootWindow");
    load(getImage, "XGetImage");
    load(attributes, "XGetWindowAttributes");
    load(translate, "XTranslateCoordinates");
    load(queryPointer, "XQueryPointer");
    load(queryTree, "XQueryTree");
    load(fetchName, "XFetchName");
    // Inside the class the plain name free means XFree, the call that has to release memory Xlib
    // allocated.
    load(free, "XFree");
    load(internAtom, "XInternAtom");
    load(sendEvent, "XSendEvent");
    load(sync, "XSync");
    load(setErrorHandler, "XSetErrorHandler");
    load(moveWindow, "XMoveWindow");
    load(normalHints, "XGetWMNormalHints");
    load(windowProperty, "XGetWindowProperty");
}

XConnection::~XConnection() {
    // The connection goes first, because closeDisplay points into the library that dlclose may
    // unload.
    close();
    if (library_) dlclose(library_);
}

bool XConnection::complete() const {
    // A call added to the class must be listed here as well as loaded above, or open() would let a
    // null pointer through.
    return openDisplay && closeDisplay && rootWindow && getImage && attributes && translate && queryPointer &&
           queryTree && fetchName && free && internAtom && sendEvent && sync && setErrorHandler && moveWindow &&
           normalHints && windowProperty;
}

bool XConnection::open(const std::string& name) {
    if (!complete()) return false;
    close();
    // Xlib's default handler ends the process on an X error. The handler belongs to the process,
    // not to one connection, so other connections made through the same library get it too.
    setErrorHandler([](Display*, XErrorEvent*) { return 0; });
    display = openDisplay(name.c_str());
    return display != nullptr;
}

void XConnection::close() {
    if (display) closeDisplay(display);
    // Null is what the other methods test, so after closing they return early and a second close
    // does nothing.
    display = nullptr;
}

std::vector<std::uint32_t> XConnection::grab(Window w, int x, int y, int width, int height) {
    std::vector<std::uint32_t> rgb;
    if (!display || width <= 0 || height <= 0) return rgb;
    XImage* image = getImage(display, w ? w : rootWindow(display), x, y, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // A rectangle reaching off the screen, for one, is refused by the server; with X errors passed
    // over, that shows up here as a null image.
    if (!image) return rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height);
    // Pixel (i, j) lands at index j * width + i: with width 4, pixel (1, 2) is item 9. The mask
    // drops what lies above the 24 colour bits, so 0xFF102030 becomes 0x102030.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) rgb.push_back(static_cast<std::uint32_t>(XGetPixel(image, i, j)) & 0xFFFFFF);
    // XGetPixel and XDestroyImage are macros that call through the image itself, so neither has to
    // be loaded by name.
    XDestroyImage(image);
    return rgb;
}

std::optional<std::pair<int, int>> XConnection::origin(Window w) {
    if (!display) return std::nullopt;
    int x = 0, y = 0;
    Window child;
    if (!translate(display, w, rootWindow(display), 0, 0, &x, &y, &child)) return std::nullopt;
    return std::make_pair(x, y);
}

Window XConnection::find(const char* name) {
    if (!display) return 0;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    // Only direct children of the root window are listed, bottom of the stack first, so of two
    // windows with the same name the lower one is found.
    if (!queryTree(display, rootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (fetchName(display, children[i], &title) && title) {
            if (std::strcmp(title, name) == 0) found = children[i];
            free(title);
        }
    }
    if (children) free(children);
    return found;
}

void XConnection::send(Window to, Window about, const char* type, std::initializer_list<long> data, long mask) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = internAtom(display, type, False);
    event.xclient.format = 32;
    int i = 0;
    // The event has room for five longs, so data may hold five items at most; those not given stay
    // zero.
    for (const long item : data) event.xclient.data.l[i++] = item;
    sendEvent(display, to, False, mask, &event);
    // Waits until the server has handled the request, so that it is not left sitting in Xlib's
    // output buffer.
    sync(display, False);
}

void XConnection::requestClose(Window w) {
    if (!display) return;
    // With an empty event mask the server delivers the message to the client that created the
    // window, whatever events that client selected.
    send(w, w, "WM_PROTOCOLS", {static_cast<long>(internAtom(display, "WM_DELETE_WINDOW", False)), CurrentTime},
         NoEventMask);
}

void XConnection::move(Window w, int x, int y) {
    if (!display) return;
    moveWindow(display, w, x, y);
    sync(display, False);
}

std::optional<std::pair<int, int>> XConnection::size(Window w) {
    XWindowAttributes a;
    if (!display || !attributes(display, w, &a)) return std::nullopt;
    return std::make_pair(a.width, a.height);
}

std::optional<std::pair<int, int>> XConnection::minimumSize(Window w) {
    XSizeHints hints{};
    long supplied = 0;
    // The minimum fields mean something only when the PMinSize flag is set; hints without it count
    // as no minimum.
    if (!display || !normalHints(display, w, &hints, &supplied) || !(hints.flags & PMinSize)) return std::nullopt;
    return std::make_pair(hints.min_width, hints.min_height);
}

std::vector<unsigned long> XConnection::cardinals(Window w, const char* property) {
    return items(w, property, XA_CARDINAL);
}

bool XConnection::managed() {
    // It names a window of its own on the root window, which names itself back.
    if (!display) return false;
    const auto check = items(rootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    // The root property can outlive the window manager that set it. Its window is then gone, the
    // second read comes back empty, and the comparison fails.
    return !check.empty() && items(check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check;
}

void XConnection::maximise(Window w) {
    if (!display) return;
    // Add both states, asked by an application.
    send(rootWindow(display), w, "_NET_WM_STATE",
         {1, static_cast<long>(internAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
          static_cast<long>(internAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False)), 1},
         SubstructureRedirectMask | SubstructureNotifyMask);
}

std::vector<unsigned long> XConnection::items(Window w, const char* property, Atom kind) {
    std::vector<unsigned long> values;
    if (!display) return values;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Long enough for any icon a window carries (the length counts 32-bit units).
    if (windowProperty(display, w, internAtom(display, property, False), 0, 1L << 24, False, kind, &type, &format,
                       &count, &after, &data) != Success)
        return values;
    // Xlib hands 32-bit items over as longs.
    if (data && type == kind && format == 32) {
        // A long is 8 bytes on 64-bit Linux, so three items fill 24 bytes there, and reading them
        // as 32-bit values would put a zero half after each value.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    // Xlib allocates the buffer even for a property with no items or of another type, so it is
    // released whether or not it was read.
    if (data) free(data);
    return values;
}
