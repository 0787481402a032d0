// BUTTON: push buttons (default or not), check boxes, three-state boxes,
// radio buttons, group boxes, and push buttons that show a bitmap or icon.

#include <algorithm>
#include <string>

#include "platform/controls/control_classes.h"
#include "platform/controls/control_support.h"
#include "platform/controls/controls_api.h"
#include "platform/window/image_api.h"

namespace win::controls {
namespace {

// Holds BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE. Only BM_SETCHECK writes it, and only for
// check box and radio kinds, so a push button's value stays BST_UNCHECKED.
struct Button {
    WPARAM check = BST_UNCHECKED;
    // True while the button looks pressed: during a mouse press with the pointer inside, while
    // Space is held, or after BM_SETSTATE with a nonzero value.
    bool pushed = false;
    bool focus = false;
    // Set from a left-button press until the release, a capture change or a focus loss. Only while
    // it is set do mouse moves change the pressed look, and only then can a release click.
    bool tracking = false;
    // Set by a Space key-down, so a Space key-up clicks only when the press also began on this
    // button.
    bool spaceDown = false;
    HFONT font = nullptr;
    // A bitmap or icon handle from BM_SETIMAGE. paintPush draws it only when the style also has
    // BS_BITMAP or BS_ICON, and otherwise draws the text.
    HANDLE image = nullptr;
};

Records<Button>& records() {
    static Records<Button> r;
    return r;
}

DWORD kind(HWND h) {
    // The low style bits hold a single kind value. BS_TYPEMASK separates it from flag bits such as
    // BS_LEFTTEXT, BS_BITMAP or BS_NOTIFY.
    return styleOf(h) & BS_TYPEMASK;
}
bool isPush(DWORD k) {
    // Owner-drawn buttons are painted, clicked and classified here exactly like ordinary push
    // buttons.
    return k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON || k == BS_PUSHBOX || k == BS_OWNERDRAW;
}
bool isRadio(DWORD k) {
    return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON;
}
bool isCheck(DWORD k) {
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
}

void redraw(HWND h) {
    InvalidateRect(h, nullptr, TRUE);
}

void drawCheckMark(HDC dc, const RECT& box, COLORREF c) {
    // The mark is two three-pixel-wide arms drawn as stepped vertical strokes, plus one closing
    // stroke. It spans columns x to x+6 from the box's left edge plus 3. For the 13-pixel box at
    // top 0, y is 5.
    const int x = box.left + 3, y = box.top + 5;
    for (int i = 0; i < 3; ++i) {
        drawLine(dc, x + i, y + 2 + i, x + i, y + 5 + i, c);
        drawLine(dc, x + 3 + i, y + 4 - i, x + 3 + i, y + 7 - i, c);
    }
    drawLine(dc, x + 6, y + 1, x + 6, y + 4, c);
}

void paintPush(HWND h, HDC dc, Button& b, const RECT& rc) {
    const DWORD style = styleOf(h);
    // A BS_DEFPUSHBUTTON gets an extra dark outline, and every later rectangle moves one pixel
    // inward to make room for it.
    const bool def = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    const bool enabled = IsWindowEnabled(h);
    fillSolid(dc, rc, GetSysColor(COLOR_BTNFACE));
    RECT r = rc;
    if (def) {
        FrameRect(dc, &r, sysBrush(COLOR_3DDKSHADOW));
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    // A pressed or checked push button shows a flat shadow frame in place of the raised edge.
    if (b.pushed || b.check == BST_CHECKED) {
        FrameRect(dc, &r, sysBrush(COLOR_BTNSHADOW));
    } else {
        drawEdge(dc, r, true);
    }
    // While pressed, the content shifts one pixel right and down.
    const int shift = b.pushed ? 1 : 0;
    RECT inner{r.left + 2 + shift, r.top + 2 + shift, r.right - 2 + shift, r.bottom - 2 + shift};
    if ((style & BS_BITMAP) && b.image) {
        BITMAP bm{};
        GetObjectA(b.image, sizeof bm, &bm);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, b.image);
        // The bitmap is centred in inner. For example, inner spanning x 2 to 78 with a 16-pixel
        // bitmap gives a left edge of (2+78-16)/2 = 32.
        BitBlt(dc, (inner.left + inner.right - bm.bmWidth) / 2,
               (inner.top + inner.bottom - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, mem, 0, 0,
               SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    } else if ((style & BS_ICON) && b.image) {
        // Icons are drawn square, at 32 pixels or the smaller inner side. An inner area 20 pixels
        // high gives a 20-pixel icon.
        const int size = std::min({32, inner.right - inner.left, inner.bottom - inner.top});
        DrawIconEx(dc, (inner.left + inner.right - size) / 2, (inner.top + inner.bottom - size) / 2,
                   static_cast<HICON>(b.image), size, size, 0, nullptr, DI_NORMAL);
    } else {
        char text[512];
        GetWindowTextA(h, text, sizeof text);
        SelectObject(dc, fontOrDefault(b.font));
        drawLabel(dc, text, inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                  GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    // The focus rectangle sits 3 pixels inside the frame, whatever the content.
    if (b.focus) drawFocus(dc, {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
}

void paintCheckOrRadio(HWND h, HDC dc, Button& b, const RECT& rc, bool radio) {
    const bool enabled = IsWindowEnabled(h);
    const DWORD style = styleOf(h);
    const int size = 13;
    const bool leftText = (style & BS_LEFTTEXT) != 0;
    // The 13-pixel box is centred vertically. A client area 0 to 21 high gives top = (0+21-13)/2 =
    // 4.
    const int top = (rc.top + rc.bottom - size) / 2;
    RECT boxRect{leftText ? rc.right - size : rc.left, top, leftText ? rc.right : rc.left + size,
                 top + size};
    // The well turns to button-face colour while the box is pressed or disabled, and is window
    // colour otherwise.
    const COLORREF well =
        (b.pushed || !enabled) ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
    const COLORREF mark = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (radio) {
        HBRUSH fill = CreateSolidBrush(well);
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HGDIOBJ ob = SelectObject(dc, fill), op = SelectObject(dc, pen);
        Ellipse(dc, boxRect.left, boxRect.top, boxRect.right - 1, boxRect.bottom - 1);
        if (b.check == BST_CHECKED) {
            HBRUSH dot = CreateSolidBrush(mark);
            SelectObject(dc, dot);
            SelectObject(dc, GetStockObject(NULL_PEN));
            // The dot is inset 4 pixels on each side of the 13-pixel circle.
            Ellipse(dc, boxRect.left + 4, boxRect.top + 4, boxRect.right - 4, boxRect.bottom - 4);
            SelectObject(dc, ob);
            DeleteObject(dot);
        }
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(fill);
        DeleteObject(pen);
    } else {
        // An indeterminate box gets a light fill and a mark in the shadow colour, so it reads
        // differently from a checked one.
        fillSolid(dc, boxRect, b.check == BST_INDETERMINATE ? GetSysColor(COLOR_3DLIGHT) : well);
        drawEdge(dc, boxRect, false);
        if (b.check == BST_CHECKED) drawCheckMark(dc, boxRect, mark);
        if (b.check == BST_INDETERMINATE) drawCheckMark(dc, boxRect, GetSysColor(COLOR_BTNSHADOW));
    }
    char text[512];
    GetWindowTextA(h, text, sizeof text);
    SelectObject(dc, fontOrDefault(b.font));
    // The label takes the rest of the width, 4 pixels clear of the box on whichever side the box
    // sits.
    RECT label{leftText ? rc.left : rc.left + size + 4, rc.top,
               leftText ? rc.right - size - 4 : rc.right, rc.bottom};
    UINT format = DT_VCENTER | DT_SINGLELINE;
    // BS_CENTER is the union of the BS_LEFT and BS_RIGHT bits, so this matches only when BS_RIGHT
    // is set on its own.
    if ((style & BS_CENTER) == BS_RIGHT) format |= DT_RIGHT;
    drawLabel(dc, text, label, format, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // The focus rectangle hugs the measured text, one pixel outside it, and is skipped for an
    // empty label.
    if (b.focus && text[0]) {
        RECT calc = label;
        DrawTextA(dc, text, -1, &calc, DT_CALCRECT | DT_SINGLELINE);
        const int h2 = calc.bottom - calc.top;
        const int y = (rc.top + rc.bottom - h2) / 2;
        drawFocus(dc,
                  {label.left - 1, y - 1, label.left + (calc.right - calc.left) + 2, y + h2 + 1});
    }
}

void paintGroup(HWND h, HDC dc, Button& b, const RECT& rc) {
    char text[512];
    GetWindowTextA(h, text, sizeof text);
    SelectObject(dc, fontOrDefault(b.font));
    // The etched frame starts half a text line down, so the title's middle lines up with the top
    // line of the frame.
    const int half = lineHeight(b.font) / 2;
    drawEtchedFrame(dc, {rc.left, rc.top + half, rc.right, rc.bottom});
    if (!text[0]) return;
    RECT calc{0, 0, 0, 0};
    DrawTextA(dc, text, -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    // The title box starts 8 pixels in and is 4 pixels wider than the text. Filling it with the
    // DC's background colour erases the frame line behind the title.
    RECT label{rc.left + 8, rc.top, rc.left + 8 + calc.right + 4, rc.top + calc.bottom};
    fillSolid(dc, label, GetBkColor(dc));
    drawLabel(dc, text, {label.left + 2, label.top, label.right, label.bottom},
              DT_SINGLELINE | DT_LEFT,
              GetSysColor(IsWindowEnabled(h) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void paint(HWND h, Button& b) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    const DWORD k = kind(h);
    // Push buttons ask the parent for WM_CTLCOLORBTN and the other kinds for WM_CTLCOLORSTATIC.
    // The call also lets the parent set the DC's colours.
    HBRUSH bg = controlColour(h, dc, isPush(k) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    // Push buttons fill their whole face in paintPush, so only the other kinds paint the parent's
    // brush first. WM_ERASEBKGND is left to this.
    if (!isPush(k)) FillRect(dc, &rc, bg);
    if (isPush(k))
        paintPush(h, dc, b, rc);
    else if (k == BS_GROUPBOX)
        paintGroup(h, dc, b, rc);
    else
        paintCheckOrRadio(h, dc, b, rc, isRadio(k));
    EndPaint(h, &ps);
}

// Unchecks the other radio buttons of the group the button belongs to.
void uncheckGroupSiblings(HWND h) {
    HWND parent = GetParent(h);
    if (!parent) return;
    // The group starts at the nearest window with WS_GROUP at or before h.
    HWND first = h;
    // If no window up to the first sibling has WS_GROUP, the group starts at that first sibling.
    while (!(styleOf(first) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev) break;
        first = prev;
    }
    for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
        // The next window with WS_GROUP starts another group and ends the walk.
        if (c != first && (styleOf(c) & WS_GROUP)) break;
        if (c == h) continue;
        char cls[16];
        // The class-name buffer holds 15 characters, and only "Button" or "BUTTON" passes the
        // test. Other windows in the group are skipped.
        GetClassNameA(c, cls, sizeof cls);
        if (std::string(cls) != "Button" && std::string(cls) != "BUTTON") continue;
        // Radio buttons are recognised by DLGC_RADIOBUTTON from WM_GETDLGCODE, which buttonProc
        // returns for both radio kinds. Only checked ones are sent BM_SETCHECK.
        if ((SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
            SendMessageA(c, BM_GETCHECK, 0, 0))
            SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void click(HWND h, Button& b) {
    const DWORD k = kind(h);
    // Auto kinds change state through BM_SETCHECK, so redrawing and the radio tab-stop update
    // happen before BN_CLICKED reaches the parent. Other kinds only notify.
    if (k == BS_AUTOCHECKBOX)
        SendMessageA(h, BM_SETCHECK, b.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    // Cycles the three states 0, 1, 2: unchecked becomes checked, checked becomes indeterminate,
    // and indeterminate (2) wraps to (2+1)%3 = 0.
    if (k == BS_AUTO3STATE) SendMessageA(h, BM_SETCHECK, (b.check + 1) % 3, 0);
    if (k == BS_AUTORADIOBUTTON) {
        SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
        uncheckGroupSiblings(h);
    }
    notifyCommand(h, BN_CLICKED);
}

LRESULT buttonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Button* b = records().forMessage(h, msg);
    // A window with no record gets only default handling.
    if (!b) return DefWindowProcA(h, msg, wp, lp);
    const DWORD k = kind(h);
    switch (msg) {
        case WM_GETDLGCODE:
            // Group boxes report DLGC_STATIC. Radio buttons add DLGC_RADIOBUTTON, which
            // uncheckGroupSiblings relies on.
            if (k == BS_GROUPBOX) return DLGC_STATIC;
            if (isRadio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (isPush(k)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            return DLGC_BUTTON;
        case WM_NCHITTEST:
            // HTTRANSPARENT passes clicks on a group box to the windows beneath it, such as the
            // buttons it surrounds.
            if (k == BS_GROUPBOX) return HTTRANSPARENT;
            return DefWindowProcA(h, msg, wp, lp);
        case WM_ERASEBKGND:
            // paint covers the whole client area itself, so erasing is skipped.
            return 1;
        case WM_PAINT:
            paint(h, *b);
            return 0;
        case WM_SETFONT:
            b->font = reinterpret_cast<HFONT>(wp);
            if (lp) redraw(h);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(b->font);
        case WM_SETTEXT: {
            // The default handler stores the text, and paint reads it back with GetWindowTextA, so
            // the redraw must come after it.
            const LRESULT r = DefWindowProcA(h, msg, wp, lp);
            redraw(h);
            return r;
        }
        case WM_ENABLE:
            redraw(h);
            return 0;
        case WM_SETFOCUS:
            b->focus = true;
            redraw(h);
            if (styleOf(h) & BS_NOTIFY) notifyCommand(h, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            b->focus = false;
            // Losing focus abandons any press or Space press in progress without a click.
            if (b->pushed) {
                b->pushed = false;
                if (GetCapture() == h) ReleaseCapture();
            }
            b->tracking = false;
            b->spaceDown = false;
            redraw(h);
            if (styleOf(h) & BS_NOTIFY) notifyCommand(h, BN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (k == BS_GROUPBOX) return 0;
            // A push button's press comes even while a field refusing its
            // typing keeps the keys, for its dialog to settle with the field.
            if (!keysTakenForPress(h) && (isCheck(k) || isRadio(k))) return 0;
            // Capture keeps mouse moves and the release coming to the button even after the
            // pointer leaves it.
            SetCapture(h);
            b->tracking = true;
            b->pushed = true;
            redraw(h);
            return 0;
        case WM_MOUSEMOVE:
            if (b->tracking) {
                RECT rc;
                GetClientRect(h, &rc);
                const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
                // The client rectangle is half-open. With a width of 75, x = 75 counts as outside
                // and shows the button released.
                const bool inside =
                    p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
                if (inside != b->pushed) {
                    b->pushed = inside;
                    redraw(h);
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (b->tracking) {
                // A click happens only if the pointer was inside at release. State is cleared
                // before ReleaseCapture, so the WM_CAPTURECHANGED it causes finds tracking off and
                // does nothing.
                const bool hit = b->pushed;
                b->tracking = false;
                b->pushed = false;
                ReleaseCapture();
                redraw(h);
                if (hit) click(h, *b);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Capture taken by another window ends the press without a click.
            if (b->tracking) {
                b->tracking = false;
                b->pushed = false;
                redraw(h);
            }
            return 0;
        case WM_KEYDOWN:
            // Space presses any kind except a group box. Other keys go to default handling.
            if (wp == VK_SPACE && k != BS_GROUPBOX) {
                b->spaceDown = true;
                b->pushed = true;
                redraw(h);
                return 0;
            }
            return DefWindowProcA(h, msg, wp, lp);
        case WM_KEYUP:
            if (wp == VK_SPACE && b->spaceDown) {
                b->spaceDown = false;
                b->pushed = false;
                redraw(h);
                click(h, *b);
                return 0;
            }
            return DefWindowProcA(h, msg, wp, lp);
        case WM_CHAR:
            // Characters, including the one a Space press produces, are swallowed.
            return 0;
        case BM_CLICK:
            // BM_CLICK clicks at once, with no pressed look, and is ignored when the button is
            // disabled or is a group box.
            if (k != BS_GROUPBOX && IsWindowEnabled(h)) click(h, *b);
            return 0;
        case BM_GETCHECK:
            return (isCheck(k) || isRadio(k)) ? static_cast<LRESULT>(b->check) : 0;
        case BM_SETCHECK: {
            WPARAM v = wp;
            // The indeterminate value is turned into checked for kinds other than the three-state
            // ones. This happens before the kind test below.
            if (k != BS_3STATE && k != BS_AUTO3STATE && v == BST_INDETERMINATE) v = BST_CHECKED;
            if (!isCheck(k) && !isRadio(k)) return 0;
            if (b->check != v) {
                b->check = v;
                redraw(h);
            }
            // A checked radio button is the one the Tab key reaches.
            if (isRadio(k)) {
                // Any nonzero value adds WS_TABSTOP to a radio button, and zero removes it, even
                // when the check value did not change.
                LONG_PTR s = GetWindowLongA(h, GWL_STYLE);
                SetWindowLongA(h, GWL_STYLE,
                               v ? (s | WS_TABSTOP) : (s & ~static_cast<LONG_PTR>(WS_TABSTOP)));
            }
            return 0;
        }
        case BM_GETSTATE:
            // The check value fills the low bits, with BST_PUSHED and BST_FOCUS added as flags. A
            // focused, pressed, checked box gives BST_CHECKED|BST_PUSHED|BST_FOCUS.
            return static_cast<LRESULT>(b->check | (b->pushed ? BST_PUSHED : 0) |
                                        (b->focus ? BST_FOCUS : 0));
        case BM_SETSTATE:
            if (b->pushed != (wp != 0)) {
                b->pushed = wp != 0;
                redraw(h);
            }
            return 0;
        case BM_SETSTYLE: {
            const LONG_PTR s = GetWindowLongA(h, GWL_STYLE);
            SetWindowLongA(
                h, GWL_STYLE,
                (s & ~static_cast<LONG_PTR>(0xFFFF)) | static_cast<LONG_PTR>(wp & 0xFFFF));
            if (lp) redraw(h);
            return 0;
        }
        case BM_GETIMAGE:
            return reinterpret_cast<LRESULT>(b->image);
        case BM_SETIMAGE: {
            // Returns the previous handle. The button stores only the new handle and never deletes
            // either one.
            HANDLE old = b->image;
            b->image = reinterpret_cast<HANDLE>(lp);
            redraw(h);
            return reinterpret_cast<LRESULT>(old);
        }
        default:
            return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

void registerButtonClass() {
    // CS_DBLCLKS makes double-clicks arrive as WM_LBUTTONDBLCLK, which buttonProc handles like a
    // second press.
    registerClass("Button", buttonProc, CS_DBLCLKS, nullptr, -1);
}

}  // namespace win::controls
