// Under a virtual X server: an event that Xlib read while it waited for the
// reply of a request lies in Xlib's queue, no longer on the connection's
// socket. The presenter's wait for the server must come back for it at
// once; waiting on the socket alone would sleep until the next event or
// the timeout, leaving an exposed window unpainted meanwhile. Exits 0 when
// the wait came back promptly.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/x11/x11_connection.h"

int main() {
    alarm(270);  // never outlive a broken test, however slow the machine
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    win::x11::Connection c(d);
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask | ExposureMask;
    const Window w = XCreateWindow(d, c.root, 0, 0, 100, 100, 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWEventMask, &a);
    // The property change sends this client an event; the round trip of
    // XSync reads it into Xlib's queue before the reply.
    c.setText(w, c.atoms.netWmName, "queued");
    XSync(d, False);
    const int queued = XQLength(d);
    // A wait that missed the queue sleeps the whole limit; one that saw it
    // comes back at once, however busy the machine: half the limit tells them
    // apart.
    timeval limit{120, 0};
    const auto start = std::chrono::steady_clock::now();
    c.waitForEvents(&limit);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    std::printf("%d event(s) queued, the wait took %lld ms\n", queued,
                static_cast<long long>(waited));
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return queued > 0 && waited < 60000 ? 0 : 1;
}
