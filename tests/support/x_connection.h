// A connection to an X server through the few Xlib calls the desktop tests,
// benchmarks and tools need. The library is loaded at run time: they do not
// link it (SDL loads it for itself).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class XConnection {
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // Every call was found in the library.
    bool complete() const;
    // Connects to the named display. A request on a window that has gone is
    // no reason to end the process, so X errors are passed over.
    bool open(const std::string& name);
    // Before the server goes: Xlib ends the process when its connection breaks.
    void close();

    // RGB of a rectangle of a window (the root window when 0), row by row;
    // empty when it cannot be read.
    std::vector<std::uint32_t> grab(Window w, int x, int y, int width, int height);
    // The window's origin on the root window.
    std::optional<std::pair<int, int>> origin(Window w);
    // The top-level window with this name, or 0.
    Window find(const char* name);
    // What a window manager sends when the student clicks the close box.
    void requestClose(Window w);
    // Where a window manager would put the window when the student drags it.
    void move(Window w, int x, int y);
    // The window's size, without its border.
    std::optional<std::pair<int, int>> size(Window w);
    // The smallest size the window asks a window manager to allow.
    std::optional<std::pair<int, int>> minimumSize(Window w);
    // A property of 32-bit cardinals (_NET_WM_ICON, say); empty when unset.
    std::vector<unsigned long> cardinals(Window w, const char* property);
    // A window manager has taken the screen over.
    bool managed();
    // What a window manager does when the student clicks the maximise box.
    void maximise(Window w);

    Display* display = nullptr;
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XDefaultRootWindow) rootWindow = nullptr;
    decltype(&XGetImage) getImage = nullptr;
    decltype(&XGetWindowAttributes) attributes = nullptr;
    decltype(&XTranslateCoordinates) translate = nullptr;
    decltype(&XQueryPointer) queryPointer = nullptr;
    decltype(&XQueryTree) queryTree = nullptr;
    decltype(&XFetchName) fetchName = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XSendEvent) sendEvent = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;
    decltype(&XMoveWindow) moveWindow = nullptr;
    decltype(&XGetWMNormalHints) normalHints = nullptr;
    decltype(&XGetWindowProperty) windowProperty = nullptr;

private:
    // A client message of 32-bit items about a window, sent to a window.
    void send(Window to, Window about, const char* type, std::initializer_list<long> data, long mask);
    // A property's 32-bit items of that type; empty when unset.
    std::vector<unsigned long> items(Window w, const char* property, Atom kind);
    void* library_ = nullptr;
};
