// Device input: the state of keys, buttons and the pointer, events turned
// into mouse and keyboard messages when they reach the front of the queue,
// the injection calls of the robot and the presenter, and TranslateMessage.

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "platform/window/clock.h"
#include "platform/window/input_queue.h"
#include "platform/window/presenter.h"
#include "platform/window/window_internal.h"

namespace win {
namespace detail {
namespace {

// Milliseconds of the current window clock. Injected events that carry no time of their own are
// stamped with it.
std::uint64_t now() {
    return currentClock().nowMs();
}

// Builds the MK_ flags of a mouse message from the down bit (0x80) of each key's state byte. For
// example, the left button and Shift held give MK_LBUTTON | MK_SHIFT. The state already includes
// the event being converted, so a button-down message carries its own button.
WPARAM mouseKeyFlags() {
    const auto& k = state().keyState;
    WPARAM f = 0;
    if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

// The casts keep the low 16 bits of each coordinate in two's complement. For example, x = -5 is
// stored as 0xFFFB in the low word.
LPARAM pointParam(POINT p) {
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

// Bit 0x80 of the state byte means the key is down and bit 0x01 is its toggle. The toggle flips
// only on an up-to-down transition, so auto-repeat leaves it alone. Trace: 0x00, press gives 0x81,
// release gives 0x01, the next press gives 0x80.
void setKey(int vk, bool down) {
    auto& k = state().keyState;
    if (down) {
        if (!(k[vk] & 0x80)) k[vk] ^= 0x01;  // toggle on each press
        k[vk] |= 0x80;
    } else {
        k[vk] &= static_cast<BYTE>(~0x80);
    }
}

// A left or right Shift, Control or Alt also sets the generic key, which the message builders and
// GetKeyState read. Releasing either side clears the generic key, even while the other side is
// still held.
void setKeyWithSides(int vk, bool down) {
    setKey(vk, down);
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) setKey(VK_SHIFT, down);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) setKey(VK_CONTROL, down);
    if (vk == VK_LMENU || vk == VK_RMENU) setKey(VK_MENU, down);
}

// The window under a transparent child (a group box, a label): a sibling
// further down the z-order under the point (its innermost child there), else
// the parent.
Window* windowBeneath(Window* w, POINT pt) {
    Window* parent = w->parent;
    // Siblings after w in the parent's list are the ones searched. Each must be visible and have a
    // window rectangle that holds the point.
    auto it = std::find(parent->children.begin(), parent->children.end(), w);
    // A window missing from its parent's list hands the point straight to the parent.
    if (it == parent->children.end()) return parent;
    for (++it; it != parent->children.end(); ++it) {
        Window* c = *it;
        if (!(c->style & WS_VISIBLE) || !pointIn(windowRectOnScreen(c), pt)) continue;
        // A disabled sibling under the point gives the input to the parent instead of to itself or
        // anything inside it.
        if (c->style & WS_DISABLED) return parent;
        // Descends through nested children. It stops at the first window where the point lies in
        // the non-client part, where no visible child holds the point, or where that child is
        // disabled.
        for (;;) {
            const RECT client =
                offsetRect(clientRectInWindow(c), windowRectOnScreen(c).left, windowRectOnScreen(c).top);
            if (!pointIn(client, pt)) return c;
            Window* inner = nullptr;
            for (Window* k : c->children)
                if ((k->style & WS_VISIBLE) && pointIn(windowRectOnScreen(k), pt)) {
                    inner = k;
                    break;
                }
            if (!inner || (inner->style & WS_DISABLED)) return c;
            c = inner;
        }
    }
    return parent;
}

// The pointer is over `over` now (null: none of the program's windows): a
// window that tracks the pointer's leaving and is not that one is told.
void pointerOver(HWND over) {
    auto& s = state();
    // Nothing happens when no window is tracked or the tracked one is still under the pointer.
    // Otherwise WM_MOUSELEAVE is posted once and tracking ends, so the window must call
    // TrackMouseEvent again to be told next time.
    if (!s.leaveTracked || s.leaveTracked == over) return;
    PostMessageA(s.leaveTracked, WM_MOUSELEAVE, 0, 0);
    s.leaveTracked = nullptr;
}

// Mouse input: the window under the pointer (or holding the capture) learns
// where the pointer is, may be activated, and gets a client or non-client
// mouse message.
bool convertMouse(const InputEvent& ev, MSG& out) {
    auto& s = state();
    const int buttonVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    const UINT downMsg[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    const UINT upMsg[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    const UINT dblMsg[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    // Button state changes before any message is built, so handlers already see this press or
    // release. ev.button indexes the three tables and must be 0 to 2; injectMouseButton clamps it.
    if (ev.kind == InputKind::ButtonDown) setKey(buttonVk[ev.button], true);
    if (ev.kind == InputKind::ButtonUp) setKey(buttonVk[ev.button], false);
    out.pt = ev.pt;
    // The 64-bit clock value is truncated to the 32-bit message time.
    out.time = static_cast<DWORD>(ev.time);

    // The wheel goes to the focus window, else the active window, not to the window under the
    // pointer. Delta fills the high word: -120 becomes 0xFF88.
    if (ev.kind == InputKind::Wheel) {
        Window* w = findWindow(s.focus);
        if (!w) w = findWindow(s.active);
        if (!w) return false;
        out.hwnd = w->handle;
        out.message = WM_MOUSEWHEEL;
        out.wParam = MAKEWPARAM(static_cast<WORD>(mouseKeyFlags()), static_cast<WORD>(ev.delta));
        out.lParam = pointParam(ev.pt);
        return true;
    }

    Window* w = nullptr;
    // hit stays HTCLIENT while a window holds the capture, so that window always gets client
    // messages in client coordinates.
    LRESULT hit = HTCLIENT;
    if (Window* c = findWindow(s.capture)) {
        // The window holding the capture has the pointer wherever it is.
        w = c;
        pointerOver(c->handle);
    } else {
        w = windowFromScreenPoint(ev.pt);
        // A child answering HTTRANSPARENT passes the point to windowBeneath, and the loop
        // hit-tests that window in turn. The answer of a window without WS_CHILD is taken as it
        // is.
        while (w) {
            hit = sendMessage(w, WM_NCHITTEST, 0, pointParam(ev.pt));
            if (hit != HTTRANSPARENT || !(w->style & WS_CHILD)) break;
            w = windowBeneath(w, ev.pt);
        }
        pointerOver(w ? w->handle : nullptr);
        // WM_NCHITTEST handlers may destroy the window, so its handle is looked up again before it
        // is used.
        if (!w || !findWindow(w->handle)) return false;
        // When the window or any ancestor is disabled, the event makes no message; only a press
        // beeps.
        if (!isEnabledChain(w)) {
            if (ev.kind == InputKind::ButtonDown) MessageBeep(0);
            return false;
        }
    }
    const HWND h = w->handle;
    UINT msg = WM_MOUSEMOVE;
    if (ev.kind == InputKind::ButtonDown) {
        msg = downMsg[ev.button];
        // A press pairs into a double click only when it repeats the previous press. It needs the
        // same window, button and hit area, at most 500 ms later, and within half the double-click
        // size each way. Client presses also need CS_DBLCLKS, non-client presses do not. With
        // SM_CXDOUBLECLK 4, a press 2 pixels away pairs and one 3 pixels away does not.
        const bool client = hit == HTCLIENT;
        const bool dblAllowed = !client || (w->cls->style & CS_DBLCLKS);
        const int dx = std::abs(ev.pt.x - s.lastClickPos.x);
        const int dy = std::abs(ev.pt.y - s.lastClickPos.y);
        if (dblAllowed && s.lastClickWindow == h && s.lastClickButton == ev.button &&
            s.lastClickHit == hit && ev.time - s.lastClickTime <= 500 &&
            dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
            dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
            msg = dblMsg[ev.button];
            // Forgetting the window makes a third quick press start a new pair rather than give a
            // second double click.
            s.lastClickWindow = nullptr;
        } else {
            s.lastClickWindow = h;
            s.lastClickButton = ev.button;
            s.lastClickTime = ev.time;
            s.lastClickPos = ev.pt;
            s.lastClickHit = hit;
        }
        Window* top = topLevelOf(w);
        // Activation on a press is skipped while a capture is held, when the top-level window is
        // already active, and for the "#32768" pop-ups that showPopup creates.
        if (!s.capture && top && s.active != top->handle && top->cls->name != "#32768") {
            const LRESULT r = sendMessage(
                w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(downMsg[ev.button])));
            // The WM_MOUSEACTIVATE handler can destroy the window. The two ...ANDEAT answers
            // consume the press, so no button message follows.
            if (!findWindow(h)) return false;
            if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) activateWindow(top, WA_CLICKACTIVE);
            if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) return false;
            // Activation sends messages of its own that may also destroy the window.
            if (!findWindow(h)) return false;
        }
    } else if (ev.kind == InputKind::ButtonUp) {
        msg = upMsg[ev.button];
    }
    // WM_SETCURSOR goes out for moves and presses, but only while no window holds the capture.
    if (!s.capture && ev.kind != InputKind::ButtonUp) {
        sendMessage(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(h),
                    MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(msg)));
        if (!findWindow(h)) return false;
    }
    out.hwnd = h;
    if (hit == HTCLIENT) {
        POINT p = ev.pt;
        ScreenToClient(h, &p);
        out.message = msg;
        out.wParam = mouseKeyFlags();
        out.lParam = pointParam(p);
    } else {
        // Client and non-client mouse messages sit a fixed distance apart, so one subtraction maps
        // each to its WM_NC partner. For example, WM_LBUTTONDOWN 0x201 becomes WM_NCLBUTTONDOWN
        // 0xA1.
        out.message = msg - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
        out.wParam = static_cast<WPARAM>(hit);
        out.lParam = pointParam(ev.pt);
    }
    // TrackMouseEvent reads this to decide whether the pointer is still over the window asking.
    s.lastMouseWindow = h;
    return true;
}

bool convertKey(const InputEvent& ev, MSG& out) {
    auto& s = state();
    // Keyboard messages carry the cursor position as last injected, not a position from the event.
    out.pt = s.cursorPos;
    out.time = static_cast<DWORD>(ev.time);
    // Char events go only to the focus window, with a repeat count of 1.
    if (ev.kind == InputKind::Char) {
        Window* w = findWindow(s.focus);
        if (!w) return false;
        out.hwnd = w->handle;
        out.message = WM_CHAR;
        out.wParam = ev.ch;
        out.lParam = 1;
        return true;
    }
    const bool down = ev.kind == InputKind::KeyDown;
    // Read before the state changes, so a second down of a held key gets the previous-state bit.
    const bool wasDown = (s.keyState[ev.vk] & 0x80) != 0;
    setKeyWithSides(ev.vk, down);
    const bool alt = (s.keyState[VK_MENU] & 0x80) != 0;
    const bool ctrl = (s.keyState[VK_CONTROL] & 0x80) != 0;
    Window* w = findWindow(s.focus);
    // A key is a system key when Alt is held without Control, for F10, or for the release of Alt
    // itself. With no focus window the active window receives it, always as a system key.
    bool sys = (alt && !ctrl) || ev.vk == VK_F10 || (ev.vk == VK_MENU && !down);
    if (!w) {
        w = findWindow(s.active);
        sys = true;
    }
    if (!w) return false;
    out.hwnd = w->handle;
    out.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    out.wParam = static_cast<WPARAM>(ev.vk);
    // Repeat count 1, bit 29 for Alt, bit 30 for previous state, bit 31 for release. Examples: a
    // first press of A gives 1, an auto-repeat gives 0x40000001, and the release gives 0xC0000001.
    DWORD lp = 1;
    if (alt) lp |= 1u << 29;
    if (down && wasDown) lp |= 1u << 30;
    if (!down) lp |= (1u << 30) | (1u << 31);
    // Casting through LONG sign-extends bit 31 when LPARAM is 64 bits wide.
    out.lParam = static_cast<LPARAM>(static_cast<LONG>(lp));
    return true;
}

// Messages made from raw events but not yet taken. A filtered read can leave earlier messages
// here, and they keep their order.
std::deque<MSG> convertedInput;

// Pops raw events until one yields a message. Events that yield none are dropped, but their key
// and button state changes have already been applied. Returns false once the raw queue is empty.
bool convertNextInput() {
    auto& s = state();
    while (!s.input.empty()) {
        const InputEvent ev = s.input.front();
        s.input.pop_front();
        MSG m;
        const bool made = (ev.kind == InputKind::KeyDown || ev.kind == InputKind::KeyUp ||
                           ev.kind == InputKind::Char)
                              ? convertKey(ev, m)
                              : convertMouse(ev, m);
        if (made) {
            convertedInput.push_back(m);
            return true;
        }
    }
    return false;
}

}  // namespace

void clearConvertedInput() {
    convertedInput.clear();
}

// The first input message that passes the filter, converting device events
// as far as needed.
bool takeInputMessage(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
    // When the filter range takes in no keyboard, client mouse or non-client mouse message, raw
    // events stay queued unconverted.
    if (!rangeIncludes(min, max, WM_KEYFIRST, WM_KEYLAST) &&
        !rangeIncludes(min, max, WM_MOUSEFIRST, WM_MOUSELAST) &&
        !rangeIncludes(min, max, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK))
        return false;
    for (;;) {
        // Converted messages are searched oldest first; a non-matching one waits for a later read.
        // Only when none matches is one more raw event converted, and then the scan repeats.
        // Converting runs activation and WM_SETCURSOR even for messages this read does not take.
        for (auto it = convertedInput.begin(); it != convertedInput.end(); ++it) {
            if (!messageMatches(*it, filter, min, max)) continue;
            *out = *it;
            // A peek without removal leaves the message for the next read.
            if (remove) convertedInput.erase(it);
            return true;
        }
        if (!convertNextInput()) return false;
    }
}

// For modal loops that read devices directly. It applies key and button state as conversion would,
// records message time and position, and returns the raw event with no message made. While no
// input is queued, it dispatches each message fetchMessage yields, then waits for work.
InputEvent nextRawInput() {
    auto& s = state();
    for (;;) {
        if (Presenter* p = currentPresenter()) p->poll();
        if (!s.input.empty()) {
            const InputEvent ev = s.input.front();
            s.input.pop_front();
            const int buttonVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
            if (ev.kind == InputKind::KeyDown || ev.kind == InputKind::KeyUp)
                setKeyWithSides(ev.vk, ev.kind == InputKind::KeyDown);
            if (ev.kind == InputKind::ButtonDown || ev.kind == InputKind::ButtonUp)
                setKey(buttonVk[ev.button], ev.kind == InputKind::ButtonDown);
            // A press taken by a menu or a move loop is a click of its own:
            // the next press must not pair with the one before it into a
            // double click (a menu title clicked again after choosing an item).
            if (ev.kind == InputKind::ButtonDown) s.lastClickWindow = nullptr;
            s.messageTime = static_cast<DWORD>(ev.time);
            // Keyboard events leave the message position at the last pointer event.
            if (ev.kind != InputKind::KeyDown && ev.kind != InputKind::KeyUp &&
                ev.kind != InputKind::Char)
                s.messagePos = ev.pt;
            return ev;
        }
        MSG m;
        if (fetchMessage(&m, nullptr, 0, 0, true, false)) {
            DispatchMessageA(&m);
            continue;
        }
        waitForWork();
    }
}

}  // namespace detail

using namespace detail;

SHORT GetKeyState(int vk) {
    // Keys outside 0 to 255 read as 0, because they would fall outside the key-state table.
    if (vk < 0 || vk > 255) return 0;
    const BYTE k = state().keyState[vk];
    // 0x8000 (negative as SHORT) means down and bit 0 is the toggle. For example, Caps Lock
    // toggled on and up gives 1; held down it gives 0x8001.
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

// Uses the same state as GetKeyState, keeping only the down bit.
SHORT GetAsyncKeyState(int vk) {
    return static_cast<SHORT>(GetKeyState(vk) & 0x8000);
}

BOOL GetCursorPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = state().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    // The cursor position changes at once, while the move itself reaches windows only when the
    // queue is converted.
    injectMouseMove(x, y);
    return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    auto& s = state();
    if (!track || !findWindow(track->hwndTrack)) return FALSE;
    // Cancel clears tracking only when this window is the one tracked.
    if (track->dwFlags & TME_CANCEL) {
        if (s.leaveTracked == track->hwndTrack) s.leaveTracked = nullptr;
        return TRUE;
    }
    if (!(track->dwFlags & TME_LEAVE)) return TRUE;
    // Only one window is tracked at a time, and a new request replaces the old one without telling
    // it. If the pointer was last over some other window, the leave is posted at once.
    if (s.lastMouseWindow == track->hwndTrack) {
        s.leaveTracked = track->hwndTrack;
    } else {
        PostMessageA(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    }
    return TRUE;
}

void injectMouseMove(int x, int y) {
    auto& s = state();
    InputEvent ev;
    ev.kind = InputKind::MouseMove;
    ev.pt = {x, y};
    ev.time = now();
    // GetCursorPos sees the new position before the queued move is converted.
    s.cursorPos = ev.pt;
    s.input.push_back(ev);
}

void injectMouseButton(int x, int y, int button, bool down, std::uint64_t time) {
    auto& s = state();
    InputEvent ev;
    ev.kind = down ? InputKind::ButtonDown : InputKind::ButtonUp;
    ev.pt = {x, y};
    // Out-of-range buttons are clamped: 5 becomes 2 (middle), -1 becomes 0 (left).
    ev.button = std::clamp(button, 0, 2);
    // A time of 0 means now.
    ev.time = time != 0 ? time : now();
    s.cursorPos = ev.pt;
    s.input.push_back(ev);
}

void injectMouseWheel(int x, int y, int delta) {
    auto& s = state();
    InputEvent ev;
    ev.kind = InputKind::Wheel;
    ev.pt = {x, y};
    ev.delta = delta;
    ev.time = now();
    // The wheel leaves the cursor position as it was.
    s.input.push_back(ev);
}

void injectKey(int vk, bool down) {
    InputEvent ev;
    ev.kind = down ? InputKind::KeyDown : InputKind::KeyUp;
    // Masked to 0 to 255 so it always indexes the key-state table.
    ev.vk = vk & 0xFF;
    ev.time = now();
    state().input.push_back(ev);
}

void injectChar(unsigned char ch) {
    InputEvent ev;
    ev.kind = InputKind::Char;
    ev.ch = ch;
    ev.time = now();
    state().input.push_back(ev);
}

bool virtualKeyOfChar(unsigned char ch, int& vk, bool& shift) {
    static const char* const shifted = ")!@#$%^&*(";
    shift = false;
    // US layout: lower-case letters use their upper-case key without Shift, and upper-case letters
    // need Shift.
    if (ch >= 'a' && ch <= 'z') {
        vk = ch - 'a' + 'A';
        return true;
    }
    if (ch >= 'A' && ch <= 'Z') {
        vk = ch;
        shift = true;
        return true;
    }
    if (ch >= '0' && ch <= '9') {
        vk = ch;
        return true;
    }
    // The shifted digit row is indexed by digit: '!' at index 1 gives key '1' with Shift.
    for (int i = 0; i < 10; ++i)
        if (shifted[i] == ch) {
            vk = '0' + i;
            shift = true;
            return true;
        }
    struct Oem {
        int vk;
        char plain, upper;
    };
    static const Oem oem[] = {
        {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
        {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'}};
    for (const Oem& o : oem) {
        if (static_cast<unsigned char>(o.plain) == ch) {
            vk = o.vk;
            return true;
        }
        if (static_cast<unsigned char>(o.upper) == ch) {
            vk = o.vk;
            shift = true;
            return true;
        }
    }
    // Carriage return and line feed both map to Return.
    switch (ch) {
        case ' ':
            vk = VK_SPACE;
            return true;
        case '\r':
        case '\n':
            vk = VK_RETURN;
            return true;
        case '\t':
            vk = VK_TAB;
            return true;
        case '\b':
            vk = VK_BACK;
            return true;
        case 27:
            vk = VK_ESCAPE;
            return true;
        default:
            return false;
    }
}

void injectText(std::string_view text) {
    for (char c : text) {
        const auto ch = static_cast<unsigned char>(c);
        int vk = 0;
        bool shift = false;
        if (!virtualKeyOfChar(ch, vk, shift)) {
            injectChar(ch);
            continue;
        }
        if (shift) injectKey(VK_SHIFT, true);
        injectKey(vk, true);
        injectKey(vk, false);
        if (shift) injectKey(VK_SHIFT, false);
    }
}

// True while raw events or converted messages wait.
bool inputPending() {
    return !state().input.empty() || !convertedInput.empty();
}

// The character a key gives on the US layout with the current key state, or 0.
namespace {
int characterOfKey(int vk) {
    const auto& k = state().keyState;
    const bool shift = (k[VK_SHIFT] & 0x80) != 0;
    const bool ctrl = (k[VK_CONTROL] & 0x80) != 0;
    // Caps Lock counts by its toggle bit, not by whether it is held.
    const bool caps = (k[VK_CAPITAL] & 0x01) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Control with a letter gives a control code: Ctrl+A gives 1, Ctrl+C gives 3. Otherwise
        // Shift and Caps Lock cancel each other out.
        if (ctrl) return vk - 'A' + 1;
        return (shift != caps) ? vk : vk - 'A' + 'a';
    }
    // With Control held, only Return and Backspace give a character.
    if (ctrl) {
        if (vk == VK_RETURN) return '\n';
        if (vk == VK_BACK) return 0x7F;
        return 0;
    }
    // Number-pad digits give their digit; the Num Lock state is not read.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
        case VK_MULTIPLY:
            return '*';
        case VK_ADD:
            return '+';
        case VK_SUBTRACT:
            return '-';
        case VK_DECIMAL:
            return '.';
        case VK_DIVIDE:
            return '/';
        case VK_SPACE:
            return ' ';
        case VK_RETURN:
            return '\r';
        case VK_BACK:
            return '\b';
        case VK_TAB:
            return '\t';
        case VK_ESCAPE:
            return 27;
        default:
            break;
    }
    // Other keys are found by searching printable ASCII for a character that virtualKeyOfChar maps
    // to this key with the same Shift state. Letters are excluded here because they were handled
    // above. For example, VK_OEM_1 with Shift gives ':' and '1' with Shift gives '!'.
    for (int c = 32; c < 127; ++c) {
        int v = 0;
        bool needShift = false;
        if (virtualKeyOfChar(static_cast<unsigned char>(c), v, needShift) && v == vk &&
            needShift == shift && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z'))
            return c;
    }
    return 0;
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
    // Only key-down messages make characters. Alt does not change the character chosen.
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const int ch = characterOfKey(static_cast<int>(msg->wParam));
    if (!ch) return FALSE;
    // The character is posted with the key message's lParam. WM_SYSKEYDOWN produces WM_SYSCHAR.
    postMessage(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                static_cast<WPARAM>(ch), msg->lParam);
    return TRUE;
}

}  // namespace win
