// Under a virtual X server without a window manager: a window dragged by its
// caption (or sized by its left border) in the window layer's own loop
// follows the pointer, whatever the order in which the pointer's events and
// the program's moves of the window meet. For each step of the drag the
// program shows its move before the pointer goes on, sends it after the
// server made the pointer's event (the event then gives a place in the
// window where it stood before), or has not sent it yet when it takes the
// event in (a loaded machine's order). And a move the program makes while
// the server's report of its move before is on its way stands. The pointer
// is moved by xdotool, as a user would; the X window is looked at through a
// connection of its own. Exits 0 when every drag followed.

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window/input_queue.h"
#include "platform/window/presenter.h"
#include "platform/window/user_api.h"
#include "platform/x11/backend.h"

namespace {

// When the program shows the move that a step of the drag made.
enum class Shown { First, InFlight, NotYet };

const char* nameOf(Shown s) {
    return s == Shown::First ? "shown first" : s == Shown::InFlight ? "in flight" : "not yet sent";
}

// The order of one drag: for its first step (before the pointer goes on)
// and for its second (before the button is released).
struct Order {
    Shown first, second;
};

// What the pointer drags: the caption moves the window, the left border
// sizes it from its left edge. `pressAt` is the point pressed for the drag
// numbered i (a point of its own each time: two presses at one point in
// quick succession would be a double click); each step goes by dx, dy.
struct Grip {
    const char* what;
    win::POINT (*pressAt)(const win::RECT& start, int i);
    int dx, dy;
};

const Grip kGrips[] = {
    {"caption",
     [](const win::RECT& r, int i) {
         return win::POINT{r.left + 40 + 20 * i, r.top + 12};
     },
     40, 30},
    {"left border",
     [](const win::RECT& r, int i) {
         return win::POINT{r.left + 1, r.top + 40 + 15 * i};
     },
     40, 0},
};

constexpr char kTitle[] = "Window drag";

Display* user = nullptr;  // the checker's own view of the server
Window shownWindow = 0;   // the program's X window
win::HWND window = nullptr;
const Grip* grip = nullptr;
win::POINT pressed{};
Order order{};
int steps = 0;
bool inLoop = false, ended = false;
win::RECT stepPlace[2]{};
const char* stage = "starting";

void timedOut(int) {
    const char* a = "FAILED: the drag never got past: ";
    write(2, a, std::strlen(a));
    write(2, stage, std::strlen(stage));
    write(2, "\n", 1);
    _exit(1);
}

void xdotool(const std::string& args) {
    const std::string command = "xdotool " + args;
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "FAILED: %s\n", command.c_str());
        std::exit(1);
    }
}

// The pointer after n steps of the drag.
std::string at(int n) {
    return std::to_string(pressed.x + n * grip->dx) + " " +
           std::to_string(pressed.y + n * grip->dy);
}

win::RECT programPlace() {
    win::RECT r{};
    win::GetWindowRect(window, &r);
    return r;
}

// Where the server has the program's window (no manager: in the root).
bool serverHas(const win::RECT& r) {
    XWindowAttributes a{};
    return XGetWindowAttributes(user, shownWindow, &a) && a.map_state == IsViewable &&
           a.x == r.left && a.y == r.top;
}

// Shows the program's windows and waits until the server has made the move.
void showAndWaitForTheServer() {
    const win::RECT r = programPlace();
    win::currentPresenter()->present();
    while (!serverHas(r))
        usleep(2000);
}

// Waits until the presenter has taken the pointer's next event in.
void takeIn() {
    while (!win::inputPending()) {
        win::currentPresenter()->poll();
        if (!win::inputPending()) usleep(2000);
    }
}

// The user's next action against the program's move of the step just made.
void play(Shown shown, const std::string& action) {
    if (shown == Shown::First) showAndWaitForTheServer();
    xdotool(action);
    if (shown == Shown::InFlight) win::currentPresenter()->present();
    takeIn();
}

win::LRESULT dragProc(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
    switch (m) {
        case win::WM_ENTERSIZEMOVE:
            inLoop = true;
            stage = "the first step";
            xdotool("mousemove " + at(1));
            break;
        case win::WM_WINDOWPOSCHANGED:
            if (!inLoop || ++steps > 2) break;
            stepPlace[steps - 1] = programPlace();
            if (steps == 1) {
                stage = "the second step";
                play(order.first, "mousemove " + at(2));
            } else {
                stage = "the release";
                play(order.second, "mouseup 1");
            }
            break;
        case win::WM_EXITSIZEMOVE:
            inLoop = false;
            ended = true;
            break;
        default:
            break;
    }
    return win::DefWindowProcA(h, m, w, l);
}

std::string nameOf(Window w) {
    Atom type;
    int format;
    unsigned long items, rest;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(user, w, XInternAtom(user, "_NET_WM_NAME", False), 0, 256, False,
                           AnyPropertyType, &type, &format, &items, &rest, &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<char*>(data), items);
    if (data) XFree(data);
    return text;
}

Window findShownWindow() {
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(user, DefaultRootWindow(user), &rootReturn, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i)
            if (nameOf(children[i]) == kTitle) found = children[i];
        if (children) XFree(children);
    }
    return found;
}

bool same(const win::RECT& a, int left, int top) {
    return a.left == left && a.top == top;
}

// Drag number i by `grip` in the given order; true when the window's edge
// followed the pointer at each step and ended where it was released.
bool drag(const win::RECT& start, int i) {
    win::SetWindowPos(window, nullptr, start.left, start.top, start.right - start.left,
                      start.bottom - start.top, win::SWP_NOZORDER);
    showAndWaitForTheServer();
    pressed = grip->pressAt(start, i);
    steps = 0;
    ended = false;
    stage = "the press";
    xdotool("mousemove " + at(0) + " mousedown 1");
    win::MSG msg;
    while (!ended && win::GetMessageA(&msg, nullptr, 0, 0))
        win::DispatchMessageA(&msg);
    stage = "showing the end of the drag";
    while (win::PeekMessageA(&msg, nullptr, 0, 0, win::PM_REMOVE))
        win::DispatchMessageA(&msg);
    showAndWaitForTheServer();
    const win::RECT end = programPlace();
    const int dx = grip->dx, dy = grip->dy;
    const bool ok = steps >= 2 && same(stepPlace[0], start.left + dx, start.top + dy) &&
                    same(stepPlace[1], start.left + 2 * dx, start.top + 2 * dy) &&
                    same(end, start.left + 2 * dx, start.top + 2 * dy);
    std::printf(
        "%s, %s, then %s: steps at %+d,%+d and %+d,%+d, ended at %+d,%+d: %s\n", grip->what,
        nameOf(order.first), nameOf(order.second), static_cast<int>(stepPlace[0].left - start.left),
        static_cast<int>(stepPlace[0].top - start.top),
        static_cast<int>(stepPlace[1].left - start.left),
        static_cast<int>(stepPlace[1].top - start.top), static_cast<int>(end.left - start.left),
        static_cast<int>(end.top - start.top), ok ? "followed" : "FAILED");
    return ok;
}

// A move that the program makes while the server's report of its move
// before is on its way stands: the report is older than the move.
bool aNewerMoveStands(const win::RECT& start) {
    stage = "a move before the server's report of the last one";
    win::SetWindowPos(window, nullptr, start.left + 100, start.top + 50, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOZORDER);
    showAndWaitForTheServer();
    win::SetWindowPos(window, nullptr, start.left + 150, start.top + 80, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOZORDER);
    // The server reported its move before it made the pointer's event: the
    // report has been read once the event is in.
    xdotool("mousemove " + std::to_string(start.left + 130) + " " + std::to_string(start.top + 90));
    takeIn();
    const win::RECT kept = programPlace();
    win::MSG msg;
    while (win::PeekMessageA(&msg, nullptr, 0, 0, win::PM_REMOVE))
        win::DispatchMessageA(&msg);
    showAndWaitForTheServer();
    const bool ok = same(kept, start.left + 150, start.top + 80) &&
                    same(programPlace(), start.left + 150, start.top + 80);
    std::printf("a move made while the report of the one before was on its way: at %+d,%+d: %s\n",
                static_cast<int>(kept.left - start.left), static_cast<int>(kept.top - start.top),
                ok ? "kept" : "FAILED");
    return ok;
}

}  // namespace

int main() {
    alarm(270);  // never outlive a broken test, however slow the machine
    signal(SIGALRM, timedOut);
    if (win::startBackend() != win::Backend::X11 || !(user = XOpenDisplay(nullptr))) {
        std::fprintf(stderr, "no X display\n");
        return 3;
    }
    win::WNDCLASSA wc{};
    wc.lpfnWndProc = dragProc;
    wc.lpszClassName = "WINDOWDRAG";
    wc.hbrBackground =
        reinterpret_cast<win::HBRUSH>(static_cast<std::uintptr_t>(win::COLOR_WINDOW + 1));
    win::RegisterClassA(&wc);
    const win::RECT start{40, 40, 440, 240};
    window = win::CreateWindowExA(
        0, "WINDOWDRAG", kTitle, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, start.left, start.top,
        start.right - start.left, start.bottom - start.top, nullptr, nullptr, nullptr, nullptr);
    stage = "showing the window";
    win::currentPresenter()->present();
    while (!(shownWindow = findShownWindow()))
        usleep(2000);
    const Shown all[] = {Shown::First, Shown::InFlight, Shown::NotYet};
    int failed = 0, played = 0;
    for (const Grip& g : kGrips) {
        grip = &g;
        int i = 0;
        for (Shown first : all)
            for (Shown second : all) {
                order = {first, second};
                failed += drag(start, i++) ? 0 : 1;
                ++played;
            }
    }
    const bool stands = aNewerMoveStands(start);
    XCloseDisplay(user);
    win::DestroyWindow(window);
    win::stopBackend();
    std::printf("%d of %d drags followed the pointer\n", played - failed, played);
    return failed == 0 && played == 18 && stands ? 0 : 1;
}
