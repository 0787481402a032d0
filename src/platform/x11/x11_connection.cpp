/*
 * Wraps one Xlib display for the presenter's parts. The constructor records the default screen,
 * root, visual and depth, interns every atom, then checks for a window manager, which needs the
 * interned atoms. The property helpers replace a whole property with 32-bit items or UTF-8 text.
 * supports() searches the list read by the last lookForWindowManager call and answers false
 * whenever no manager was found.
 */
#include "platform/x11/x11_connection.h"

#include <X11/Xatom.h>
#include <sys/select.h>

#include <algorithm>

namespace win::x11 {
namespace {

Atom intern(Display* d, const char* name) {
    return XInternAtom(d, name, False);
}

}  // namespace

Connection::Connection(Display* d) : display(d) {
    screen = DefaultScreen(d);
    root = RootWindow(d, screen);
    visual = DefaultVisual(d, screen);
    depth = DefaultDepth(d, screen);
    // A 0x00RRGGBB value stored little-endian lies in memory as B, G, R, 0, which matches the
    // server's pixel layout only for these masks and LSBFirst image order.
    directPixels = (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 &&
                   visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF &&
                   ImageByteOrder(d) == LSBFirst;
    Atoms& a = atoms;
    a.wmProtocols = intern(d, "WM_PROTOCOLS");
    a.wmDeleteWindow = intern(d, "WM_DELETE_WINDOW");
    a.wmState = intern(d, "WM_STATE");
    a.utf8 = intern(d, "UTF8_STRING");
    a.netWmName = intern(d, "_NET_WM_NAME");
    a.netWmIcon = intern(d, "_NET_WM_ICON");
    a.netWmPid = intern(d, "_NET_WM_PID");
    a.netWmState = intern(d, "_NET_WM_STATE");
    a.netWmStateModal = intern(d, "_NET_WM_STATE_MODAL");
    a.netWmStateMaxVert = intern(d, "_NET_WM_STATE_MAXIMIZED_VERT");
    a.netWmStateMaxHorz = intern(d, "_NET_WM_STATE_MAXIMIZED_HORZ");
    a.netWmStateHidden = intern(d, "_NET_WM_STATE_HIDDEN");
    a.netWmWindowType = intern(d, "_NET_WM_WINDOW_TYPE");
    a.typeNormal = intern(d, "_NET_WM_WINDOW_TYPE_NORMAL");
    a.typeDialog = intern(d, "_NET_WM_WINDOW_TYPE_DIALOG");
    a.typePopupMenu = intern(d, "_NET_WM_WINDOW_TYPE_POPUP_MENU");
    a.typeDropdownMenu = intern(d, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
    a.typeTooltip = intern(d, "_NET_WM_WINDOW_TYPE_TOOLTIP");
    a.netWmMoveResize = intern(d, "_NET_WM_MOVERESIZE");
    a.netActiveWindow = intern(d, "_NET_ACTIVE_WINDOW");
    a.netSupportingWmCheck = intern(d, "_NET_SUPPORTING_WM_CHECK");
    a.netSupported = intern(d, "_NET_SUPPORTED");
    a.motifWmHints = intern(d, "_MOTIF_WM_HINTS");
    a.clipboard = intern(d, "CLIPBOARD");
    a.targets = intern(d, "TARGETS");
    a.clipboardProperty = intern(d, "PELK_CLIPBOARD");
    // Runs last because it reads the properties named by netSupportingWmCheck and netSupported.
    lookForWindowManager();
}

bool Connection::windowManager() const {
    return manager_;
}

bool Connection::supports(Atom request) const {
    return manager_ && std::find(supported_.begin(), supported_.end(), request) != supported_.end();
}

void Connection::lookForWindowManager() {
    // The manager names a window of its own on the root window and names
    // itself on that window again; a stale name from a manager that left
    // points at nothing.
    manager_ = false;
    supported_.clear();
    Atom type;
    int format;
    unsigned long items, rest;
    unsigned char* data = nullptr;
    // Asks for one 32-bit item of window type; an absent or differently typed property gives no
    // data or no items, and the manager counts as absent.
    if (XGetWindowProperty(display, root, atoms.netSupportingWmCheck, 0, 1, False, XA_WINDOW,
                           &type, &format, &items, &rest, &data) == Success &&
        data && items == 1) {
        const Window check = *reinterpret_cast<Window*>(data);
        XWindowAttributes attributes;
        // A zero window id, or one for which XGetWindowAttributes reports failure, leaves manager_
        // false.
        manager_ = check != 0 && XGetWindowAttributes(display, check, &attributes) != 0;
    }
    // Xlib may hand back a buffer even when the checks above failed, so it is freed on every path.
    if (data) XFree(data);
    if (manager_) supported_ = atomsOf(root, atoms.netSupported);
}

void Connection::setAtoms(Window w, Atom property, const std::vector<Atom>& values) const {
    // Format-32 data goes to Xlib as an array of longs, the same size as Atom, and the count is in
    // items, not bytes.
    XChangeProperty(display, w, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

void Connection::setCardinals(Window w, Atom property, const std::vector<long>& values) const {
    XChangeProperty(display, w, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

// Format 8 with the byte length, so no terminating NUL is sent.
void Connection::setText(Window w, Atom property, const std::string& utf8) const {
    XChangeProperty(display, w, property, atoms.utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
}

std::vector<Atom> Connection::atomsOf(Window w, Atom property) const {
    std::vector<Atom> result;
    Atom type;
    int format;
    unsigned long items, rest;
    unsigned char* data = nullptr;
    // The length is in 4-byte units, so at most 1024 atoms are read and any beyond are dropped;
    // other formats give an empty result.
    if (XGetWindowProperty(display, w, property, 0, 1024, False, XA_ATOM, &type, &format, &items,
                           &rest, &data) == Success &&
        data && format == 32) {
        const Atom* values = reinterpret_cast<const Atom*>(data);
        result.assign(values, values + items);
    }
    if (data) XFree(data);
    return result;
}

void Connection::waitForEvents(timeval* timeout) const {
    // Events read while a request waited for its reply, or while a large
    // picture was being written, wait in the library's queues, no longer on
    // the socket: the socket would keep quiet about them until the server
    // sent more. Asking after reading takes in those queues and whatever the
    // socket holds, without blocking.
    if (XEventsQueued(display, QueuedAfterReading) > 0) return;
    // Only the connection's socket is watched. A null timeout blocks until it is readable.
    const int fd = ConnectionNumber(display);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    // The result is ignored: a timeout, an interruption or readiness all simply return, and the
    // caller polls afterwards.
    select(fd + 1, &set, nullptr, nullptr, timeout);
}

// Builds a 32-bit ClientMessage about w carrying five longs; unused ones default to zero.
void Connection::tellRoot(Window w, Atom type, long a, long b, long c, long d, long e) const {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = a;
    ev.xclient.data.l[1] = b;
    ev.xclient.data.l[2] = c;
    ev.xclient.data.l[3] = d;
    ev.xclient.data.l[4] = e;
    // Sent to the root with the substructure masks and propagate False, so it reaches whichever
    // client selected those masks on the root, normally the window manager.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

}  // namespace win::x11
