// msctls_trackbar32: a slider over a range, moved by mouse and keys; the
// parent hears of every move through WM_HSCROLL or WM_VSCROLL.

#include <algorithm>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_support.h"
#include "platform/controls/controls_api.h"

namespace win::controls {
namespace {

// Implements a slider control that keeps one value between a minimum and a maximum and lets the
// user move it by dragging the thumb, clicking the channel or pressing keys. Each window's state
// is a TrackBar record held in records(), and trackProc looks it up for every message. coordOf and
// valueAt convert between values and pixels along the channel that channel() measures. moveTo
// clamps the value, repaints and tells the parent through notify. A drag begins on a button press
// over the thumb, which sets dragging and captures the mouse, and ends on button release.
struct TrackBar {
    int min = 0, max = 100, pos = 0;
    int line = 1, page = 20;
    int frequency = 1;
    int selStart = 0, selEnd = 0;
    bool dragging = false;
    bool focus = false;
};

// A function-local static, so every trackbar window shares this one store.
Records<TrackBar>& records() {
    static Records<TrackBar> r;
    return r;
}

bool vertical(HWND h) {
    return (styleOf(h) & TBS_VERT) != 0;
}
// Thumb width in pixels; kThumb / 2 is 5.
constexpr int kThumb = 11;

// The channel's usable length and start along the slider.
void channel(HWND h, int& start, int& length) {
    // The channel leaves 9 pixels (5 + 4) at each end so the thumb fits at the extremes. For
    // example, a 100-pixel-wide control gives start 9 and length 82. Length is kept at least 1 so
    // valueAt never divides by zero.
    RECT rc;
    GetClientRect(h, &rc);
    const int extent = vertical(h) ? rc.bottom : rc.right;
    start = kThumb / 2 + 4;
    length = std::max(1, extent - 2 * start);
}

// Maps a value linearly onto the channel. Span is at least 1, so min == max cannot divide by zero.
// With range 0..100 and length 82, value 50 gives 9 + 50*82/100 = 50, truncating.
int coordOf(HWND h, const TrackBar& t, int value) {
    int start, length;
    channel(h, start, length);
    const int span = std::max(1, t.max - t.min);
    return start + (value - t.min) * length / span;
}

// Inverse of coordOf, rounded to the nearest value by adding length / 2, then clamped to the
// range. With range 0..100 and length 82, coord 50 gives (41*100 + 41) / 82 = 50.
int valueAt(HWND h, const TrackBar& t, int coord) {
    int start, length;
    channel(h, start, length);
    const int span = t.max - t.min;
    return std::clamp(t.min + ((coord - start) * span + length / 2) / length, t.min, t.max);
}

// Only the thumb codes carry the position, cut to a WORD, in the high word of wParam. lParam
// always carries this control's handle.
void notify(HWND h, const TrackBar& t, WORD code) {
    const bool withPos = code == TB_THUMBPOSITION || code == TB_THUMBTRACK;
    SendMessageA(GetParent(h), vertical(h) ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, withPos ? static_cast<WORD>(t.pos) : 0),
                 reinterpret_cast<LPARAM>(h));
}

void moveTo(HWND h, TrackBar& t, int value, WORD code) {
    const int v = std::clamp(value, t.min, t.max);
    // An unchanged value causes no repaint and no notification, so Home at the minimum sends
    // nothing.
    if (v == t.pos) return;
    t.pos = v;
    InvalidateRect(h, nullptr, TRUE);
    notify(h, t, code);
}

// Drawing order matters: background, channel, selection bar, ticks, thumb, then the focus
// rectangle, each drawn over the earlier ones.
void paint(HWND h, const TrackBar& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    FillRect(dc, &rc, controlColour(h, dc, WM_CTLCOLORSTATIC));
    const bool vert = vertical(h);
    int start, length;
    channel(h, start, length);
    // The channel sits 4 pixels before the middle of the cross-axis.
    const int across = (vert ? rc.right : rc.bottom) / 2 - 4;
    const RECT ch = vert ? RECT{across - 2, start, across + 2, start + length}
                         : RECT{start, across - 2, start + length, across + 2};
    fillSolid(dc, ch, GetSysColor(COLOR_WINDOW));
    drawEdge(dc, ch, false);
    if ((styleOf(h) & TBS_ENABLESELRANGE) && t.selEnd > t.selStart) {
        const int a = coordOf(h, t, t.selStart), b = coordOf(h, t, t.selEnd);
        fillSolid(dc,
                  vert ? RECT{across - 1, a, across + 1, b} : RECT{a, across - 1, b, across + 1},
                  GetSysColor(COLOR_HIGHLIGHT));
    }
    if (!(styleOf(h) & TBS_NOTICKS)) {
        const int freq = std::max(1, t.frequency);
        for (int v = t.min; v <= t.max; v += freq) {
            const int c = coordOf(h, t, v);
            if (vert)
                drawLine(dc, across + 10, c, across + 13, c, GetSysColor(COLOR_BTNTEXT));
            else
                drawLine(dc, c, across + 10, c, across + 13, GetSysColor(COLOR_BTNTEXT));
            // Without TBS_AUTOTICKS, after the first tick v jumps to max - freq and the loop step
            // brings it to max. Only the two end ticks are drawn: with range 0..100 and freq 1, v
            // goes 0, 99, 100.
            if (!(styleOf(h) & TBS_AUTOTICKS) && v == t.min) v = t.max - freq;  // ends only
        }
    }
    const int c = coordOf(h, t, t.pos);
    // The thumb spans c-5 to c+6 (11 pixels) along the slider and 17 pixels across.
    const RECT thumb = vert ? RECT{across - 8, c - kThumb / 2, across + 9, c + kThumb / 2 + 1}
                            : RECT{c - kThumb / 2, across - 8, c + kThumb / 2 + 1, across + 9};
    fillSolid(dc, thumb, GetSysColor(COLOR_BTNFACE));
    drawEdge(dc, thumb, true);
    if (t.focus) drawFocus(dc, rc);
    EndPaint(h, &ps);
}

LRESULT trackProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    TrackBar* tp = records().forMessage(h, msg);
    if (!tp) return DefWindowProcA(h, msg, wp, lp);
    TrackBar& t = *tp;
    // Meaningful only for the TBM_SET messages that take a redraw flag in wParam.
    const bool redrawFlag = wp != 0;
    switch (msg) {
        case WM_GETDLGCODE:
            // Asks the dialog manager to pass arrow keys here rather than using them for
            // navigation.
            return DLGC_WANTARROWS;
        case WM_ERASEBKGND:
            // Claims the erase is done because paint fills the whole client area itself.
            return 1;
        case WM_PAINT:
            paint(h, t);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            t.focus = msg == WM_SETFOCUS;
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN: {
            // The press is ignored entirely when keysTakenForPress returns false.
            if (!keysTakenForPress(h)) return 0;
            const int coord = vertical(h) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp);
            const int thumb = coordOf(h, t, t.pos);
            // A press within 5 pixels of the thumb centre starts a drag, and capture keeps mouse
            // moves coming outside the window. Elsewhere it pages one page toward the click and
            // sends TB_ENDTRACK even if the clamp left the value unchanged.
            if (std::abs(coord - thumb) <= kThumb / 2) {
                t.dragging = true;
                SetCapture(h);
            } else {
                moveTo(h, t, t.pos + (coord < thumb ? -t.page : t.page),
                       coord < thumb ? TB_PAGEUP : TB_PAGEDOWN);
                notify(h, t, TB_ENDTRACK);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (t.dragging)
                moveTo(h, t, valueAt(h, t, vertical(h) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp)),
                       TB_THUMBTRACK);
            return 0;
        case WM_LBUTTONUP:
            // On release the parent gets TB_THUMBPOSITION first, then TB_ENDTRACK.
            if (t.dragging) {
                t.dragging = false;
                ReleaseCapture();
                notify(h, t, TB_THUMBPOSITION);
                notify(h, t, TB_ENDTRACK);
            }
            return 0;
        case WM_KEYDOWN: {
            WORD code;
            int v = t.pos;
            // Left and Up decrease the value and Right and Down increase it, whatever the
            // orientation. Unlisted keys go to the default handler.
            switch (wp) {
                case VK_LEFT:
                case VK_UP:
                    code = TB_LINEUP;
                    v -= t.line;
                    break;
                case VK_RIGHT:
                case VK_DOWN:
                    code = TB_LINEDOWN;
                    v += t.line;
                    break;
                case VK_PRIOR:
                    code = TB_PAGEUP;
                    v -= t.page;
                    break;
                case VK_NEXT:
                    code = TB_PAGEDOWN;
                    v += t.page;
                    break;
                case VK_HOME:
                    code = TB_TOP;
                    v = t.min;
                    break;
                case VK_END:
                    code = TB_BOTTOM;
                    v = t.max;
                    break;
                default:
                    return DefWindowProcA(h, msg, wp, lp);
            }
            moveTo(h, t, v, code);
            return 0;
        }
        case WM_KEYUP:
            // VK_PRIOR..VK_DOWN is the contiguous range Prior, Next, End, Home, Left, Up, Right,
            // Down, so releasing any navigation key ends tracking.
            if (wp >= VK_PRIOR && wp <= VK_DOWN) notify(h, t, TB_ENDTRACK);
            return 0;
        case TBM_GETPOS:
            return t.pos;
        case TBM_GETRANGEMIN:
            return t.min;
        case TBM_GETRANGEMAX:
            return t.max;
        case TBM_SETPOS:
            // Unlike moveTo, this sets the position silently, with no parent notification.
            t.pos = std::clamp(static_cast<int>(lp), t.min, t.max);
            if (redrawFlag) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_SETRANGE:
            // lParam packs the minimum in its low 16 bits and the maximum in its high 16 bits,
            // each read as signed. The page size is reset to a fifth of the span, at least 1:
            // range 0..100 gives a page of 20.
            t.min = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp)));
            t.max = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp)));
            t.pos = std::clamp(t.pos, t.min, t.max);
            t.page = std::max(1, (t.max - t.min) / 5);
            if (redrawFlag) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_SETRANGEMIN:
        case TBM_SETRANGEMAX:
            (msg == TBM_SETRANGEMIN ? t.min : t.max) = static_cast<int>(lp);
            t.pos = std::clamp(t.pos, t.min, t.max);
            t.page = std::max(1, (t.max - t.min) / 5);
            if (redrawFlag) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_SETTICFREQ:
            // Frequency comes from wParam, is floored at 1, and repaints whether or not a redraw
            // is asked for.
            t.frequency = std::max(1, static_cast<int>(wp));
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_CLEARTICS:
            return 0;
        case TBM_GETNUMTICS:
            if (styleOf(h) & TBS_NOTICKS) return 0;
            if (!(styleOf(h) & TBS_AUTOTICKS)) return 2;
            // Automatic ticks count one per step plus the start: range 0..100 with frequency 10
            // gives 11.
            return (t.max - t.min) / std::max(1, t.frequency) + 1;
        case TBM_SETLINESIZE: {
            const int old = t.line;
            // The new line size is stored as given, with no clamp or repaint; the old size is
            // returned.
            t.line = static_cast<int>(lp);
            return old;
        }
        case TBM_GETLINESIZE:
            return t.line;
        case TBM_SETPAGESIZE: {
            const int old = t.page;
            t.page = static_cast<int>(lp);
            return old;
        }
        case TBM_GETPAGESIZE:
            return t.page;
        case TBM_SETSEL:
            // Packed like TBM_SETRANGE and stored unordered and unclamped. paint shows the
            // selection only when selEnd > selStart and TBS_ENABLESELRANGE is set.
            t.selStart = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp)));
            t.selEnd = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp)));
            if (redrawFlag) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_SETSELSTART:
            t.selStart = static_cast<int>(lp);
            if (redrawFlag) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_SETSELEND:
            t.selEnd = static_cast<int>(lp);
            if (redrawFlag) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_GETSELSTART:
            return t.selStart;
        case TBM_GETSELEND:
            return t.selEnd;
        case TBM_CLEARSEL:
            t.selStart = t.selEnd = 0;
            if (redrawFlag) InvalidateRect(h, nullptr, TRUE);
            return 0;
        default:
            return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

void registerTrackBarClass() {
    // Windows created with TRACKBAR_CLASSA then have their messages handled by trackProc.
    registerClass(TRACKBAR_CLASSA, trackProc, 0, nullptr, -1);
}

}  // namespace win::controls
