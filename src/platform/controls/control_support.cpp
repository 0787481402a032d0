/*
 * Helpers shared by the drawn controls: they send WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* to a
 * control's parent, answer the font and erase messages the same way for every control, and draw
 * edges, focus dots, labels and arrows with GDI. Each message to the parent goes through GetParent
 * first, and a control without a parent sends nothing and gets the fallback answer. drawLine and
 * fillSolid create their pen or brush on each call and delete it before returning, and drawLine
 * puts the DC's previous pen back first. drawLabel leaves its text colour and transparent mode set
 * on the DC, and builds its mnemonic underline from textWidth and drawLine.
 */
#include "platform/controls/control_support.h"

#include <algorithm>

namespace win::controls {

void notifyCommand(HWND control, WORD code) {
    // A control with no parent, such as a top-level one, notifies no one.
    HWND parent = GetParent(control);
    if (!parent) return;
    // The low word carries the identifier, cut to 16 bits, and the high word carries the
    // notification code; lParam identifies the sender.
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(controlId(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

namespace {
// Laid out as the first three fields of the structure WM_NOTIFY carries, so any larger
// notification structure can be filled through it.
struct Header {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
}  // namespace

LRESULT notifyParent(HWND control, UINT code, void* header) {
    auto* h = static_cast<Header*>(header);
    // The header is filled even when there is no parent, so callers can read it after the call
    // either way.
    h->hwndFrom = control;
    h->idFrom = static_cast<UINT_PTR>(controlId(control));
    h->code = code;
    HWND parent = GetParent(control);
    // With no parent the answer is 0.
    if (!parent) return 0;
    return SendMessageA(parent, WM_NOTIFY, h->idFrom, reinterpret_cast<LPARAM>(header));
}

LRESULT notifyParent(HWND control, UINT code) {
    // Value-initialised, so a bare notification carries only the three header fields.
    Header h{};
    return notifyParent(control, code, &h);
}

HBRUSH controlColour(HWND control, HDC dc, UINT message) {
    // Edit and list boxes take window colours, and everything else takes button-face colours.
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    // The DC colours are set before the parent is asked, so any colours the parent sets on the DC
    // replace them.
    SetTextColor(dc, GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
    HBRUSH fallback = sysBrush(field ? COLOR_WINDOW : COLOR_BTNFACE);
    HWND parent = GetParent(control);
    if (!parent) return fallback;
    const LRESULT r = SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc),
                                   reinterpret_cast<LPARAM>(control));
    // A zero answer means the parent chose no brush, so the system brush matching the colours set
    // above is used.
    return r ? reinterpret_cast<HBRUSH>(r) : fallback;
}

bool fontOrEraseMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, HFONT& font, LRESULT& result) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Nonzero tells the system the background is done; the control paints its whole area
            // itself.
            result = 1;
            return true;
        case WM_SETFONT:
            // Only the handle is kept, and the control never deletes it; a null font is stored as
            // null and resolved by fontOrDefault.
            font = reinterpret_cast<HFONT>(wp);
            // A nonzero lParam asks for a redraw in the new font.
            if (lp) InvalidateRect(h, nullptr, TRUE);
            result = 0;
            return true;
        case WM_GETFONT:
            result = reinterpret_cast<LRESULT>(font);
            return true;
        default:
            return false;
    }
}

bool keysTakenForPress(HWND h) {
    // SetFocus can be refused, for example by a field that keeps focus, so the second GetFocus
    // decides the result.
    if (GetFocus() != h) SetFocus(h);
    return GetFocus() == h;
}

void commonFocusChange(HWND h, UINT msg, bool& focus) {
    focus = msg == WM_SETFOCUS;
    // The whole control is repainted because its focus look covers more than one spot.
    InvalidateRect(h, nullptr, TRUE);
    // Subtracting from 0u gives the unsigned form of the negative codes.
    notifyParent(h, focus ? 0u - 7u : 0u - 8u);  // NM_SETFOCUS, NM_KILLFOCUS
}

HFONT defaultFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}
HFONT fontOrDefault(HFONT font) {
    return font ? font : defaultFont();
}
DWORD styleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
}
int controlId(HWND h) {
    return GetDlgCtrlID(h);
}

HBRUSH sysBrush(int index) {
    // A system colour index plus one is accepted as a class or fill brush, so index 5 gives the
    // handle value 6, and no brush object is created or freed.
    return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(index + 1));
}

void fillSolid(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

void drawLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    // The old pen is put back before the new one is deleted, because a pen cannot be deleted while
    // the DC still has it selected.
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

namespace {
void box(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    // LineTo leaves out its end pixel, so each side stops one short. The last side runs to left -
    // 1 so that the bottom-left corner pixel is drawn. The top-left colour paints the left and top
    // sides, and the other colour paints the right and bottom.
    drawLine(dc, r.left, r.bottom - 1, r.left, r.top, topLeft);
    drawLine(dc, r.left, r.top, r.right - 1, r.top, topLeft);
    drawLine(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, bottomRight);
    drawLine(dc, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, bottomRight);
}
}  // namespace

void drawEdge(HDC dc, const RECT& r, bool raised) {
    const COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), light = GetSysColor(COLOR_3DLIGHT),
                   shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    // The second ring sits one pixel inside the first, which gives the two-pixel depth.
    const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (raised) {
        box(dc, r, hi, dark);
        box(dc, inner, light, shadow);
    } else {
        // A sunken edge swaps the colours, with shadow on the top-left outside and highlight on
        // the bottom-right.
        box(dc, r, shadow, hi);
        box(dc, inner, dark, light);
    }
}

void drawThinEdge(HDC dc, const RECT& r, bool raised) {
    const COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    box(dc, r, raised ? hi : shadow, raised ? shadow : hi);
}

void drawEtchedFrame(HDC dc, const RECT& r) {
    const COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    box(dc, {r.left + 1, r.top + 1, r.right, r.bottom}, hi, hi);
    // The shadow box is drawn second, one pixel up and left of the highlight box, and covers it
    // where they overlap, which leaves a groove.
    box(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, shadow, shadow);
}

void drawFocus(HDC dc, const RECT& r) {
    // A dotted rectangle, every other pixel, as Windows draws the focus.
    const COLORREF c = GetSysColor(COLOR_BTNTEXT);
    for (int x = r.left; x < r.right; x += 2) {
        SetPixelV(dc, x, r.top, c);
        // RECT excludes its right and bottom, so the far sides are drawn at bottom - 1 and right -
        // 1.
        SetPixelV(dc, x, r.bottom - 1, c);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixelV(dc, r.left, y, c);
        SetPixelV(dc, r.right - 1, y, c);
    }
}

std::string wholeText(HWND h) {
    // One extra byte holds the terminator that GetWindowTextA writes. The string is then cut to
    // the count actually copied, so an empty text gives "" and a text that shrank meanwhile is not
    // padded.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(h)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(h, text.data(), static_cast<int>(text.size()))));
    return text;
}

int textWidth(HDC dc, const std::string& text) {
    SIZE s;
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &s);
    return s.cx;
}

int lineHeight(HFONT font) {
    // A memory DC is used so the height can be measured without a window.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, fontOrDefault(font));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    return tm.tmHeight;
}

void drawLabel(HDC dc, const std::string& text, RECT r, UINT format, COLORREF colour,
               bool noPrefix) {
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
              format | (noPrefix ? DT_NOPREFIX : 0));
    // A rectangle-only measurement draws nothing, so there is nothing to underline.
    if (noPrefix || (format & DT_CALCRECT)) return;
    // Underline the mnemonic of a single-line label.
    std::string shown;
    int mark = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An '&' marks the next character. "&&" yields one literal '&', and a trailing '&' is kept
        // as it is. For "Save &As" shown is "Save As" and mark is 5; for "A&&B" mark stays -1.
        // Only the first mnemonic is marked.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && mark < 0) mark = static_cast<int>(shown.size());
        }
        shown += text[i];
    }
    // Text with line breaks spans several lines, so there is no single place to mark.
    if (mark < 0 || shown.find_first_of("\r\n") != std::string::npos) return;
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    const int w = textWidth(dc, shown);
    // A label that wraps is drawn on several lines: no single place to mark.
    if (!(format & DT_SINGLELINE) && w > r.right - r.left) return;
    int x = r.left;
    if (format & DT_CENTER)
        x = r.left + (r.right - r.left - w) / 2;
    else if (format & DT_RIGHT)
        x = r.right - w;
    int y = r.top;
    if (format & DT_VCENTER)
        y = r.top + (r.bottom - r.top - tm.tmHeight) / 2;
    else if (format & DT_BOTTOM)
        y = r.bottom - tm.tmHeight;
    const int x0 = x + textWidth(dc, shown.substr(0, static_cast<std::size_t>(mark)));
    const int x1 = x + textWidth(dc, shown.substr(0, static_cast<std::size_t>(mark) + 1));
    // The underline runs one pixel below the baseline and spans exactly the marked character, from
    // the width before it to the width including it.
    drawLine(dc, x0, y + tm.tmAscent + 1, x1, y + tm.tmAscent + 1, colour);
}

void drawArrow(HDC dc, const RECT& r, int direction, COLORREF colour) {
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // For a 16 by 12 rectangle, size is 12 / 4 = 3; the max keeps tiny rectangles at one row.
    const int size = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 4);
    for (int i = 0; i < size; ++i) {
        switch (direction) {
            case 0:
                // Row i is 2i + 1 pixels wide, because LineTo leaves out its end. Rows go down
                // from just above the centre, so the tip points up. The other cases mirror or
                // rotate this.
                drawLine(dc, cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i, colour);
                break;
            case 1:
                drawLine(dc, cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i, colour);
                break;
            case 2:
                drawLine(dc, cx - size / 2 + i, cy - i, cx - size / 2 + i, cy + i + 1, colour);
                break;
            default:
                drawLine(dc, cx + size / 2 - i, cy - i, cx + size / 2 - i, cy + i + 1, colour);
                break;
        }
    }
}

void registerClass(const char* name, WNDPROC proc, UINT style, HCURSOR cursor, int background) {
    WNDCLASSA wc;
    wc.lpszClassName = name;
    wc.lpfnWndProc = proc;
    // CS_GLOBALCLASS is always added, whatever style the caller passes.
    wc.style = style | CS_GLOBALCLASS;
    wc.hCursor = cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
    // A negative index means no background brush, and the control erases nothing by itself.
    wc.hbrBackground = background >= 0 ? sysBrush(background) : nullptr;
    RegisterClassA(&wc);
}

}  // namespace win::controls
