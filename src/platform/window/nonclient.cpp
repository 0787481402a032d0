// The non-client area the layer draws and answers for: frame, caption with
// icon, title and boxes, menu bar and window scroll bars; hit-testing;
// moving and sizing with the mouse; the system commands.

#include <algorithm>

#include "platform/window/layer_drawing.h"
#include "platform/window/menu_internal.h"
#include "platform/window/presenter.h"
#include "platform/window/screen.h"
#include "platform/window/window_internal.h"

namespace win::detail {
namespace {

struct FrameGeometry {
    int border = 0;
    RECT caption{};  // window coordinates; empty without a caption
    RECT close{}, maximize{}, minimize{}, icon{};
    RECT menuBar{};
    RECT vscroll{}, hscroll{}, sizeBox{};
};

// WS_CAPTION is two style bits, and the test needs both of them; a window with only one of them
// gets no caption row, no caption boxes and no icon.
bool hasCaption(const Window* w) {
    return (w->style & WS_CAPTION) == WS_CAPTION;
}

// Stacks the parts down from the top with y: border, then caption, then menu bar. Example with
// border 4 and width 200 for a normal window with all boxes: caption {4,4,196,22}, close
// {178,6,194,20}, maximize {160,6,176,20}, minimize {144,6,160,20}, icon {6,5,22,21}.
FrameGeometry frameGeometry(const Window* w) {
    FrameGeometry g;
    const int width = w->rect.right - w->rect.left;
    const int height = w->rect.bottom - w->rect.top;
    const RECT in = nonClientInsets(w->style, w->exStyle, false, 0);
    // Only the left inset is read; the hit test and the frame painting use it as the thickness of
    // all four sides.
    g.border = in.left;
    int y = g.border;
    if (hasCaption(w)) {
        // caption.bottom is inclusive (y + ch - 1), which the hit test matches with p.y <=
        // caption.bottom.
        const int ch = (w->exStyle & WS_EX_TOOLWINDOW) ? 16 : 19;
        g.caption = {g.border, y, width - g.border, y + ch - 1};
        y += ch;
        // Boxes are 14 high by 16 wide under a 19-pixel caption, and 11 by 13 under a tool
        // window's 16-pixel caption.
        const int bh = ch - 5;
        const int bw = bh + 2;
        const int top = g.caption.top + 2;
        int right = g.caption.right - 2;
        if (w->style & WS_SYSMENU) {
            g.close = {right - bw, top, right, top + bh};
            right = g.close.left - 2;
            // Either style bit places both boxes side by side with no gap between them; the
            // missing one is painted disabled rather than left out.
            if ((w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) &&
                !(w->exStyle & WS_EX_TOOLWINDOW)) {
                g.maximize = {right - bw, top, right, top + bh};
                g.minimize = {g.maximize.left - bw, top, g.maximize.left, top + bh};
            }
            // The icon needs the system menu and no tool-window style; its presence moves the
            // caption text right and turns the caption's left end into HTSYSMENU.
            if (!(w->exStyle & WS_EX_TOOLWINDOW))
                g.icon = {g.caption.left + 2, g.caption.top + 1, g.caption.left + 18,
                          g.caption.top + 17};
        }
    }
    // Child windows never get a menu bar even when they hold a menu.
    if (!(w->style & WS_CHILD) && w->menu) {
        const int mh = menuBarHeight(w->handle);
        g.menuBar = {g.border, y, width - g.border, y + mh};
        y += mh;
    }
    // The scroll bars and the size box sit just outside the client rectangle, 16 pixels deep, so
    // clientRectInWindow must already leave that room.
    const RECT client = clientRectInWindow(w);
    if (w->style & WS_VSCROLL)
        g.vscroll = {client.right, client.top, client.right + 16, client.bottom};
    if (w->style & WS_HSCROLL)
        g.hscroll = {client.left, client.bottom, client.right, client.bottom + 16};
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL))
        g.sizeBox = {client.right, client.bottom, client.right + 16, client.bottom + 16};
    (void)height;
    return g;
}

bool sizeAllowed(const Window* w) {
    return (w->style & WS_THICKFRAME) && !(w->style & (WS_MAXIMIZE | WS_MINIMIZE));
}

// Moving or sizing with the mouse held down, until it is released; Escape
// puts the window back.
void moveOrSize(Window* w, WPARAM cmd) {
    const HWND h = w->handle;
    // The low four bits of a size command carry the WMSZ_ edge; for a move they carry HTCAPTION
    // (SC_MOVE + 2) and are ignored.
    const bool sizing = (cmd & 0xFFF0) == SC_SIZE;
    const int edge = static_cast<int>(cmd & 0x000F);
    // A size command without an edge, or on a window that may not be sized, does nothing; a
    // maximised window cannot be moved either.
    if (sizing && (!sizeAllowed(w) || edge == 0)) return;
    if (!sizing && (w->style & WS_MAXIMIZE)) return;
    // With the mouse held, the desktop's window manager moves the window
    // (its snapping and edge rules apply); the move reaches the window as
    // the manager's change of place.
    if (Presenter* p = currentPresenter();
        p && GetKeyState(VK_LBUTTON) < 0 && p->moveOrSizeByDesktop(h, sizing ? edge : 0))
        return;
    auto& s = state();
    sendMessage(w, WM_ENTERSIZEMOVE, 0, 0);
    // Capture keeps the mouse events coming to this loop while the pointer leaves the window.
    SetCapture(h);
    // The move ends however its loop ends (an exception from the wait too):
    // the mouse is let go and the window told.
    struct Leave {
        HWND h;
        ~Leave() {
            // The capture is let go only if this window still holds it, so a capture taken
            // meanwhile by another window is left alone.
            if (state().capture == h) ReleaseCapture();
            if (Window* v = findWindow(h)) sendMessage(v, WM_EXITSIZEMOVE, 0, 0);
        }
    } leave{h};
    // Every step is computed from the start point and the original rectangle, not added onto the
    // previous step, so the window follows the pointer exactly.
    const POINT start = s.messagePos;
    const RECT original = w->rect;
    // w->rect is relative to the parent's client origin; it is turned into screen coordinates for
    // WM_MOVING and WM_SIZING and back before setWindowPos.
    const POINT parentOrigin = clientOriginOnScreen(w->parent);
    MINMAXINFO mmi{};
    if (sizing) mmi = minMaxInfo(w);
    bool done = false;
    // Reading input can run other handlers, so the window is looked up again after each wait and
    // the loop stops if it is gone.
    while (!done && findWindow(h)) {
        const InputEvent ev = nextRawInput();
        if (!findWindow(h)) break;
        // Enter keeps the window where it is now; Escape puts back the original rectangle.
        if (ev.kind == InputKind::KeyDown && (ev.vk == VK_ESCAPE || ev.vk == VK_RETURN)) {
            if (ev.vk == VK_ESCAPE)
                setWindowPos(w, nullptr, original.left, original.top,
                             original.right - original.left, original.bottom - original.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            done = true;
            continue;
        }
        // The button-up event still applies its own position before the loop ends.
        if (ev.kind == InputKind::ButtonUp) done = true;
        if (ev.kind != InputKind::MouseMove && ev.kind != InputKind::ButtonUp) continue;
        const int dx = ev.pt.x - start.x;
        const int dy = ev.pt.y - start.y;
        // Example: original left 100 and parent origin 50 give screen left 150; dx 20 moves it to
        // 170, and the offset back gives 120.
        RECT r = offsetRect(original, parentOrigin.x, parentOrigin.y);
        if (!sizing) {
            r = offsetRect(r, dx, dy);
            sendMessage(w, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
        } else {
            const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
            const bool right =
                edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
            const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
            const bool bottom =
                edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
            // The opposite edge stays fixed while the width stays between the track sizes.
            // Example: right 400, minimum width 100, maximum 600: left can range over -200..300,
            // so a drag to 350 stops at 300.
            if (left)
                r.left = std::clamp<LONG>(r.left + dx, r.right - mmi.ptMaxTrackSize.x,
                                          r.right - mmi.ptMinTrackSize.x);
            if (right)
                r.right = std::clamp<LONG>(r.right + dx, r.left + mmi.ptMinTrackSize.x,
                                           r.left + mmi.ptMaxTrackSize.x);
            if (top)
                r.top = std::clamp<LONG>(r.top + dy, r.bottom - mmi.ptMaxTrackSize.y,
                                         r.bottom - mmi.ptMinTrackSize.y);
            if (bottom)
                r.bottom = std::clamp<LONG>(r.bottom + dy, r.top + mmi.ptMinTrackSize.y,
                                            r.top + mmi.ptMaxTrackSize.y);
            // The handler may change r; whatever it leaves there is what gets applied.
            sendMessage(w, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
        }
        if (!findWindow(h)) break;
        r = offsetRect(r, -parentOrigin.x, -parentOrigin.y);
        // A move keeps the size and sets only the position.
        setWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
    }
}

// A caption box acts when the button is released over it.
bool trackCaptionButton(Window* w, LRESULT hit) {
    const HWND h = w->handle;
    // ncPressed holds the hit code of the box drawn pressed, and frameDirty asks for the frame to
    // be repainted.
    w->ncPressed = static_cast<int>(hit);
    w->frameDirty = true;
    // The box comes up again however the loop ends.
    struct Release {
        HWND h;
        ~Release() {
            if (Window* v = findWindow(h)) {
                v->ncPressed = 0;
                v->frameDirty = true;
            }
        }
    } release{h};
    bool inside = true;
    for (;;) {
        const InputEvent ev = nextRawInput();
        Window* v = findWindow(h);
        if (!v) return false;
        if (ev.kind == InputKind::MouseMove || ev.kind == InputKind::ButtonUp) {
            // The box looks pressed only while the pointer is over that same box; sliding off
            // raises it, and sliding back presses it again.
            inside = nonClientHitTest(v, ev.pt) == hit;
            v->ncPressed = inside ? static_cast<int>(hit) : 0;
            v->frameDirty = true;
        }
        // The result is whether the release happened over the box; a window destroyed during the
        // wait gives false.
        if (ev.kind == InputKind::ButtonUp) break;
        // Escape cancels the press, so the box does not act.
        if (ev.kind == InputKind::KeyDown && ev.vk == VK_ESCAPE) {
            inside = false;
            break;
        }
    }
    return inside;
}

// A window drawn as a box with a thick top edge for its caption.
void paintWindowGlyph(Surface& s, const RECT& clip, const RECT& box, COLORREF ink) {
    // The top edge is two pixels thick so it reads as a caption.
    layerFill(s, clip, {box.left, box.top, box.right, box.top + 2}, ink);
    layerLine(s, clip, box.left, box.top, box.left, box.bottom, ink);
    layerLine(s, clip, box.right - 1, box.top, box.right - 1, box.bottom, ink);
    layerLine(s, clip, box.left, box.bottom - 1, box.right, box.bottom - 1, ink);
}

// A caption box: close, maximise (restore when MAXIMISED) or minimise.
void paintCaptionBox(Surface& s, const RECT& clip, const RECT& r, LRESULT kind, bool pressed,
                     bool enabled, bool maximised = false) {
    layerFill(s, clip, r, GetSysColor(COLOR_BTNFACE));
    layerEdge(s, clip, r, !pressed, true);
    const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // A pressed box shifts its glyph one pixel down and to the right.
    const int off = pressed ? 1 : 0;
    const int cx = (r.left + r.right) / 2 + off;
    const int cy = (r.top + r.bottom) / 2 + off;
    if (kind == HTCLOSE) {
        // Seven steps each draw two 2-pixel cells, one on each diagonal, which together make the
        // cross.
        for (int i = -3; i <= 3; ++i) {
            layerFill(s, clip, {cx + i - 1, cy + i, cx + i + 1, cy + i + 1}, ink);
            layerFill(s, clip, {cx - i - 1, cy + i, cx - i + 1, cy + i + 1}, ink);
        }
    } else if (kind == HTMAXBUTTON && maximised) {
        // Two windows, the front one over the back one: restore.
        paintWindowGlyph(s, clip, {cx - 2, cy - 5, cx + 5, cy + 1}, ink);
        layerFill(s, clip, {cx - 5, cy - 2, cx + 2, cy + 4}, GetSysColor(COLOR_BTNFACE));
        paintWindowGlyph(s, clip, {cx - 5, cy - 2, cx + 2, cy + 4}, ink);
    } else if (kind == HTMAXBUTTON) {
        paintWindowGlyph(s, clip, {cx - 4, cy - 4, cx + 5, cy + 4}, ink);
    } else if (kind == HTMINBUTTON) {
        layerFill(s, clip, {cx - 4, cy + 2, cx + 2, cy + 4}, ink);
    }
}

void paintArrow(Surface& s, const RECT& clip, const RECT& r, int direction, bool enabled) {
    // direction: 0 up, 1 down, 2 left, 3 right.
    const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // Each of the four rows is 2k+1 pixels long, so the arrow widens from 1 pixel at its tip to 7
    // at its base.
    const int cx = (r.left + r.right) / 2 - 1, cy = (r.top + r.bottom) / 2 - 1;
    for (int k = 0; k < 4; ++k) {
        if (direction == 0) layerFill(s, clip, {cx - k, cy - 1 + k, cx + k + 1, cy + k}, ink);
        if (direction == 1) layerFill(s, clip, {cx - k, cy + 2 - k, cx + k + 1, cy + 3 - k}, ink);
        if (direction == 2) layerFill(s, clip, {cx - 1 + k, cy - k, cx + k, cy + k + 1}, ink);
        if (direction == 3) layerFill(s, clip, {cx + 2 - k, cy - k, cx + 3 - k, cy + k + 1}, ink);
    }
}

void paintScrollBar(Surface& s, const RECT& clip, RECT r, bool vertical, const Window* w) {
    const ScrollBarState& sb = vertical ? w->vscroll : w->hscroll;
    layerFill(s, clip, r, GetSysColor(COLOR_SCROLLBAR));
    // Each end of the bar holds a 16-pixel arrow button.
    const RECT first = vertical ? RECT{r.left, r.top, r.right, r.top + 16}
                                : RECT{r.left, r.top, r.left + 16, r.bottom};
    const RECT last = vertical ? RECT{r.left, r.bottom - 16, r.right, r.bottom}
                               : RECT{r.right - 16, r.top, r.right, r.bottom};
    int k = 0;
    for (const RECT& a : {first, last}) {
        layerFill(s, clip, a, GetSysColor(COLOR_BTNFACE));
        layerEdge(s, clip, a, true, true);
        // k++ gives up then down for a vertical bar and left then right for a horizontal one; the
        // arrows are disabled when the bar is disabled or its range is empty.
        paintArrow(s, clip, a, (vertical ? 0 : 2) + k++, sb.enabled && sb.max > sb.min);
    }
    int start = 0, length = 0, track = 0;
    // scrollThumb gives the thumb's offset from the bar's start and its length; when it returns
    // false, only the trough and the arrows are drawn.
    if (!scrollThumb(w, vertical, start, length, track)) return;
    const RECT t = vertical ? RECT{r.left, r.top + start, r.right, r.top + start + length}
                            : RECT{r.left + start, r.top, r.left + start + length, r.bottom};
    layerFill(s, clip, t, GetSysColor(COLOR_BTNFACE));
    layerEdge(s, clip, t, true, true);
}

}  // namespace

// Repeats frameGeometry's caption layout without a window. Example for a normal window with a
// system menu and min/max boxes: boxes = 2 + (16 + 2) + 32 = 52 and the text starts at 21, so the
// width is the insets + 21 + text + 2 + 52.
int captionFitWidth(std::string_view text, DWORD style, DWORD exStyle) {
    const RECT in = nonClientInsets(style, exStyle, false, 0);
    const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
    const int bw = (tool ? 16 : 19) - 5 + 2;
    // The text starts past the icon and stops 2 pixels short of the boxes,
    // laid out from the right as frameGeometry places them.
    int boxes = 2;
    if (style & WS_SYSMENU) {
        boxes += bw + 2;
        if ((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && !tool) boxes += 2 * bw;
    }
    const int textLeft = (style & WS_SYSMENU) && !tool ? 21 : 3;
    return in.left + textLeft + layerTextWidth(text, true) + 2 + boxes + in.right;
}

LRESULT nonClientHitTest(Window* w, POINT pt) {
    const RECT wr = windowRectOnScreen(w);
    // pt is in screen coordinates; it is turned into window coordinates below to compare with
    // FrameGeometry.
    if (!pointIn(wr, pt)) return HTNOWHERE;
    // A minimised window answers as caption anywhere on it, so dragging it moves it.
    if (w->style & WS_MINIMIZE) return HTCAPTION;
    const POINT p{pt.x - wr.left, pt.y - wr.top};
    const RECT client = clientRectInWindow(w);
    if (pointIn(client, p)) return HTCLIENT;
    const FrameGeometry g = frameGeometry(w);
    const int width = wr.right - wr.left;
    const int height = wr.bottom - wr.top;
    if (g.border > 0 &&
        (p.x < g.border || p.y < g.border || p.x >= width - g.border || p.y >= height - g.border)) {
        // A frame that cannot size, or a window that is maximised, reports plain border, so the
        // sizing commands are never started from it.
        if (!(w->style & WS_THICKFRAME) || (w->style & WS_MAXIMIZE)) return HTBORDER;
        // The corner zones reach caption height plus border along each edge. Near a corner the
        // border therefore sizes in both directions, and the side edges near the top count as top
        // corners.
        const int corner = GetSystemMetrics(SM_CYCAPTION) + g.border;
        const bool left = p.x < corner, right = p.x >= width - corner;
        const bool top = p.y < corner, bottom = p.y >= height - corner;
        if (p.y < g.border) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (p.y >= height - g.border) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (p.x < g.border) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    // Within the caption row the boxes are tested before the icon, and anything left of the icon's
    // right edge counts as the system menu.
    if (!isEmpty(g.caption) && p.y >= g.caption.top && p.y <= g.caption.bottom) {
        if (pointIn(g.close, p)) return HTCLOSE;
        if (pointIn(g.maximize, p)) return HTMAXBUTTON;
        if (pointIn(g.minimize, p)) return HTMINBUTTON;
        if (!isEmpty(g.icon) && p.x < g.icon.right) return HTSYSMENU;
        return HTCAPTION;
    }
    if (pointIn(g.menuBar, p)) return HTMENU;
    // The size box sizes from the bottom-right only for a thick frame; otherwise it answers
    // nowhere.
    if (pointIn(g.sizeBox, p)) return (w->style & WS_THICKFRAME) ? HTBOTTOMRIGHT : HTNOWHERE;
    if (pointIn(g.vscroll, p)) return HTVSCROLL;
    if (pointIn(g.hscroll, p)) return HTHSCROLL;
    return HTNOWHERE;
}

void nonClientButtonDown(Window* w, LRESULT hit, LPARAM lParam) {
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Each hit is turned into a WM_SYSCOMMAND with the hit code in its low four bits; sysCommand
    // masks those bits off to choose the command.
    switch (hit) {
        case HTCAPTION:
            sendMessage(w, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
            break;
        case HTSYSMENU:
        case HTMENU:
            sendMessage(w, WM_SYSCOMMAND, SC_MOUSEMENU + static_cast<WPARAM>(hit), lParam);
            break;
        case HTVSCROLL:
            sendMessage(w, WM_SYSCOMMAND, SC_VSCROLL + static_cast<WPARAM>(hit), lParam);
            break;
        case HTHSCROLL:
            sendMessage(w, WM_SYSCOMMAND, SC_HSCROLL + static_cast<WPARAM>(hit), lParam);
            break;
        case HTMINBUTTON:
        case HTMAXBUTTON:
        case HTCLOSE: {
            const HWND h = w->handle;
            // A caption box acts only when the button is released over it, and only if the window
            // still exists afterwards.
            if (!trackCaptionButton(w, hit)) break;
            Window* v = findWindow(h);
            if (!v) break;
            WPARAM cmd = SC_CLOSE;
            // The minimise box restores a window that is already minimised, and the maximise box
            // restores a maximised one.
            if (hit == HTMINBUTTON) cmd = (v->style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
            if (hit == HTMAXBUTTON) cmd = (v->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
            sendMessage(v, WM_SYSCOMMAND, cmd,
                        MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
            break;
        }
        default:
            // HTLEFT..HTBOTTOMRIGHT map onto WMSZ_LEFT..WMSZ_BOTTOMRIGHT by subtracting HTLEFT and
            // adding 1, e.g. HTBOTTOMRIGHT becomes edge 8.
            if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
                sendMessage(w, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - HTLEFT + 1),
                            lParam);
            break;
    }
}

void sysCommand(Window* w, WPARAM cmd, LPARAM lParam) {
    const HWND h = w->handle;
    // The low four bits hold the hit code or the edge, so they are masked off before the command
    // is chosen.
    switch (cmd & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE:
            moveOrSize(w, cmd);
            break;
        case SC_MINIMIZE:
            ShowWindow(h, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(h, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(h, SW_RESTORE);
            break;
        case SC_CLOSE:
            // A close asked for while a menu is up (the desktop's close in
            // menu mode) ends the menu first, then asks as any close does.
            if (endMenuMode()) {
                // The close is posted rather than sent, so it is handled again once the menu has
                // ended.
                postMessage(h, WM_SYSCOMMAND, cmd, lParam);
                break;
            }
            sendMessage(w, WM_CLOSE, 0, 0);
            break;
        case SC_VSCROLL:
        case SC_HSCROLL:
            trackScrollBar(w, (cmd & 0xFFF0) == SC_VSCROLL,
                           {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            break;
        case SC_MOUSEMENU:
            trackMenuBar(h, true, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0);
            break;
        case SC_KEYMENU:
            // A child window passes keyboard menu commands up to its parent, since only top-level
            // windows have menu bars.
            if (w->style & WS_CHILD) {
                sendMessage(w->parent, WM_SYSCOMMAND, cmd, lParam);
                break;
            }
            // Alt+Space opens the system menu, other keys the menu bar.
            if (w->menu || lParam == ' ') trackMenuBar(h, false, {}, static_cast<int>(lParam));
            break;
        default:
            break;
    }
}

void paintNonClient(Window* w) {
    if (!w || w == state().desktop) return;
    // The dirty flag is cleared even when nothing can be drawn, so a hidden window does not keep
    // asking for repaints.
    w->frameDirty = false;
    if (!isVisibleOnScreen(w)) return;
    const WindowDrawTarget t = windowDrawTarget(w->handle, false);
    if (!t.surface) return;
    Surface& s = *t.surface;
    const FrameGeometry g = frameGeometry(w);
    const int width = w->rect.right - w->rect.left;
    const int height = w->rect.bottom - w->rect.top;
    // Window coordinates are shifted by the target's origin into surface coordinates; every
    // rectangle drawn below goes through the same offset.
    const RECT outer = offsetRect(RECT{0, 0, width, height}, t.origin.x, t.origin.y);
    const RECT client = offsetRect(clientRectInWindow(w), t.origin.x, t.origin.y);
    const RECT clip = t.clip;
    // The frame: everything outside the client area, in the button face.
    if (g.border > 0 || hasCaption(w)) {
        // The four strips above, below, left and right of the client area cover the whole frame
        // without drawing over the client.
        const RECT parts[4] = {{outer.left, outer.top, outer.right, client.top},
                               {outer.left, client.bottom, outer.right, outer.bottom},
                               {outer.left, client.top, client.left, client.bottom},
                               {client.right, client.top, outer.right, client.bottom}};
        for (const RECT& p : parts)
            layerFill(s, clip, p, GetSysColor(COLOR_BTNFACE));
        // A one-pixel border is drawn as a frame-coloured line; thicker borders are drawn as a
        // raised edge.
        if (g.border == 1) {
            layerLine(s, clip, outer.left, outer.top, outer.right, outer.top,
                      GetSysColor(COLOR_WINDOWFRAME));
            layerLine(s, clip, outer.left, outer.bottom - 1, outer.right, outer.bottom - 1,
                      GetSysColor(COLOR_WINDOWFRAME));
            layerLine(s, clip, outer.left, outer.top, outer.left, outer.bottom,
                      GetSysColor(COLOR_WINDOWFRAME));
            layerLine(s, clip, outer.right - 1, outer.top, outer.right - 1, outer.bottom,
                      GetSysColor(COLOR_WINDOWFRAME));
        } else if (g.border >= 2) {
            layerEdge(s, clip, outer, true, true);
        }
    }
    if (!isEmpty(g.caption)) {
        const bool active = w->ncActive != FALSE;
        const RECT cap = offsetRect(g.caption, t.origin.x, t.origin.y);
        layerFill(s, clip, cap, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        int textLeft = cap.left + 3;
        if (!isEmpty(g.icon)) {
            textLeft = cap.left + 21;
            // The icon is looked for in this order: the window's small icon, the window's big
            // icon, the class's small icon, the class's icon.
            HICON icon = w->iconSmall ? w->iconSmall : w->iconBig;
            if (!icon) icon = w->cls->iconSmall ? w->cls->iconSmall : w->cls->icon;
            if (icon) {
                const RECT ir = offsetRect(g.icon, t.origin.x, t.origin.y);
                paintIcon(s, clip, icon, ir.left, ir.top, 16, 16);
            }
        }
        // The title is clipped 2 pixels before the leftmost box (minimise, else close, else the
        // caption's end).
        const RECT textClip = intersectRect(
            clip, {cap.left, cap.top,
                   (isEmpty(g.minimize) ? (isEmpty(g.close) ? cap.right : g.close.left + t.origin.x)
                                        : g.minimize.left + t.origin.x) -
                       2,
                   cap.bottom});
        layerText(s, textClip, textLeft, cap.top + 2, w->text,
                  GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT), true, -1);
        // A class with CS_NOCLOSE still shows the close box, but greyed.
        const bool canClose = !(w->cls->style & CS_NOCLOSE);
        if (!isEmpty(g.close))
            paintCaptionBox(s, clip, offsetRect(g.close, t.origin.x, t.origin.y), HTCLOSE,
                            w->ncPressed == HTCLOSE, canClose);
        if (!isEmpty(g.maximize))
            paintCaptionBox(s, clip, offsetRect(g.maximize, t.origin.x, t.origin.y), HTMAXBUTTON,
                            w->ncPressed == HTMAXBUTTON, (w->style & WS_MAXIMIZEBOX) != 0,
                            (w->style & WS_MAXIMIZE) != 0);
        if (!isEmpty(g.minimize))
            paintCaptionBox(s, clip, offsetRect(g.minimize, t.origin.x, t.origin.y), HTMINBUTTON,
                            w->ncPressed == HTMINBUTTON, (w->style & WS_MINIMIZEBOX) != 0);
    }
    // The menu bar is drawn by the menu code from its own handle, not on this surface.
    if (!isEmpty(g.menuBar)) paintMenuBar(w->handle);
    if (!isEmpty(g.vscroll))
        paintScrollBar(s, clip, offsetRect(g.vscroll, t.origin.x, t.origin.y), true, w);
    if (!isEmpty(g.hscroll))
        paintScrollBar(s, clip, offsetRect(g.hscroll, t.origin.x, t.origin.y), false, w);
    if (!isEmpty(g.sizeBox))
        layerFill(s, clip, offsetRect(g.sizeBox, t.origin.x, t.origin.y),
                  GetSysColor(COLOR_BTNFACE));
}

// Menu-bar geometry lives with the frame: the bar sits under the caption.
RECT menuBarRectInWindow(Window* w) {
    // The rectangle is empty for child windows and for windows without a menu.
    return frameGeometry(w).menuBar;
}

}  // namespace win::detail
