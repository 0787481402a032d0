// ToolbarWindow32: a row of picture buttons (plain, check and check-group
// buttons, separators) along the top of a window, with tool tips whose text
// the parent gives through TTN_NEEDTEXTA. Pictures come from an image list
// (the tool bar's own, filled by TB_ADDBITMAP and TB_LOADIMAGES, or one the
// caller sets); labels from a pool of strings or from the buttons themselves,
// below the pictures or, with TBSTYLE_LIST, to their right.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_support.h"
#include "platform/controls/controls_api.h"
#include "platform/controls/standard_images.h"
#include "platform/resources/resource_api.h"
#include "platform/window/image_api.h"

namespace win::controls {
namespace {

// Timer id for the tip delay; the pointer must rest on a button for kTipDelay milliseconds before
// its tip shows.
constexpr UINT_PTR kTipTimer = 7;
constexpr UINT kTipDelay = 500;
// The width in pixels of a separator whose iBitmap gives no width.
constexpr int kSeparator = 8;

// A TBBUTTON plus its own copy of a label that came as a pointer; ownText tells labelOf whether to
// use text or the string pool.
struct Button : TBBUTTON {
    Button() = default;
    explicit Button(const TBBUTTON& b) : TBBUTTON(b) {}
    std::string text;  // the label given as a pointer, copied
    bool ownText = false;
};

// The state of one tool bar; pressed, hot and tipFor are indices into buttons, with -1 meaning
// none.
struct ToolBar {
    std::vector<Button> buttons;
    HIMAGELIST own = nullptr;          // filled by TB_ADDBITMAP and TB_LOADIMAGES
    HIMAGELIST given = nullptr;        // set by TB_SETIMAGELIST, not ours to destroy
    int images = 0;                    // pictures added so far (the next index)
    std::vector<std::string> strings;  // TB_ADDSTRINGA's pool
    HFONT font = nullptr;
    // At 0 or less, labels are neither drawn nor measured.
    int textRows = 1;
    // The picture size, 16 by 15 until a message, a standard strip or an image list sets it;
    // unless a button size is set, buttons grow from it.
    SIZE bitmapSize{16, 15};
    // Counts only once buttonSizeSet is true; until then button sizes follow the pictures.
    SIZE buttonSize{23, 22};
    bool buttonSizeSet = false;
    // The row count asked by TB_SETROWS; at 1, all buttons go in one row unless TBSTATE_WRAP
    // breaks it.
    int rows = 1;
    int pressed = -1;  // index held down by the mouse
    int hot = -1;      // index under the pointer
    int tipFor = -1;   // index the tip shows, or waits for
    HWND tip = nullptr;
};

Records<ToolBar>& records() {
    static Records<ToolBar> r;
    return r;
}

// Separators are skipped, so a separator's idCommand never matches; among buttons sharing a
// command, the first one wins.
int indexOf(const ToolBar& t, int command) {
    for (std::size_t i = 0; i < t.buttons.size(); ++i)
        if (t.buttons[i].idCommand == command && !(t.buttons[i].fsStyle & TBSTYLE_SEP))
            return static_cast<int>(i);
    return -1;
}

bool listStyle(HWND h) {
    return (styleOf(h) & TBSTYLE_LIST) != 0;
}

// A button's label: its own copy, or an entry of the string pool.
const std::string* labelOf(const ToolBar& t, const Button& b) {
    // With textRows at 0 or less no button has a label, which also takes labels out of the button
    // size.
    if (t.textRows <= 0 || (b.fsStyle & TBSTYLE_SEP)) return nullptr;
    if (b.ownText) return &b.text;
    // A pool index outside the pool gives no label.
    if (b.iString >= 0 && b.iString < static_cast<INT_PTR>(t.strings.size()))
        return &t.strings[static_cast<std::size_t>(b.iString)];
    return nullptr;
}

// Returns the widest label in pixels, measured in the bar's font; any tells the caller whether
// there is a label at all.
int widestLabel(HWND h, const ToolBar& t, bool& any) {
    any = false;
    int widest = 0;
    HDC dc = GetDC(h);
    HGDIOBJ old = SelectObject(dc, fontOrDefault(t.font));
    for (const Button& b : t.buttons)
        if (const std::string* s = labelOf(t, b)) {
            any = true;
            widest = std::max(widest, textWidth(dc, *s));
        }
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    return widest;
}

// Every button is as big as the largest of: the size set, the picture with
// its margins, and the picture with the widest label below or beside it.
SIZE buttonSize(HWND h, const ToolBar& t) {
    bool any = false;
    const int widest = widestLabel(h, t, any);
    // Unless set, the size follows the pictures.
    SIZE s = t.buttonSizeSet ? t.buttonSize : SIZE{t.bitmapSize.cx + 7, t.bitmapSize.cy + 7};
    if (!any) return s;
    const int th = lineHeight(t.font);
    // With 16-by-15 pictures, a widest label of 40 and a text height of 13, labels below give 48
    // by 36, and TBSTYLE_LIST gives 70 by 22.
    if (listStyle(h)) {
        s.cx = std::max(s.cx, t.bitmapSize.cx + widest + 14);
        s.cy = std::max(s.cy, std::max(t.bitmapSize.cy, th) + 7);
    } else {
        s.cx = std::max(s.cx, widest + 8);
        s.cy = std::max(s.cy, t.bitmapSize.cy + th + 8);
    }
    return s;
}

// Builds one rectangle per button, in order, so rects[i] belongs to buttons[i]; every button gets
// the same size and separators get their own width, with rows 2 pixels apart inside a 2-pixel
// margin.
std::vector<RECT> layout(HWND h, const ToolBar& t) {
    std::vector<RECT> out;
    const SIZE size = buttonSize(h, t);
    // With more than one row, a row holds the button count divided by rows, rounded up: 10 buttons
    // in 3 rows give 4 per row; otherwise the row never breaks on its own. Separators count toward
    // this number.
    const int perRow =
        t.rows > 1 ? static_cast<int>((t.buttons.size() + t.rows - 1) / t.rows) : 1 << 30;
    int x = 2, y = 2, inRow = 0;
    for (const Button& b : t.buttons) {
        if (b.fsState & TBSTATE_HIDDEN) {
            // A hidden button takes an empty rectangle and no space.
            out.push_back({x, y, x, y});
            continue;
        }
        if (inRow >= perRow) {
            x = 2;
            y += size.cy + 2;
            inRow = 0;
        }
        const int w =
            (b.fsStyle & TBSTYLE_SEP) ? (b.iBitmap > 0 ? b.iBitmap : kSeparator) : size.cx;
        out.push_back({x, y, x + w, y + size.cy});
        x += w;
        ++inRow;
        // TBSTATE_WRAP starts a new row after this button.
        if (b.fsState & TBSTATE_WRAP) {
            x = 2;
            y += size.cy + 2;
            inRow = 0;
        }
    }
    return out;
}

// Returns the first non-separator whose rectangle holds p, with the right and bottom edges
// excluded; returns -1 if there is none.
int hitTest(HWND h, const ToolBar& t, POINT p) {
    const auto rects = layout(h, t);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        if (!(t.buttons[i].fsStyle & TBSTYLE_SEP) && p.x >= r.left && p.x < r.right &&
            p.y >= r.top && p.y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

HIMAGELIST pictures(const ToolBar& t) {
    // A list set by TB_SETIMAGELIST wins over the bar's own list.
    return t.given ? t.given : t.own;
}

void drawImage(HDC dc, const ToolBar& t, int image, int x, int y, bool enabled) {
    // Nothing is drawn, greyed or not, when the list cannot draw that index.
    if (!ImageList_Draw(pictures(t), image, dc, x, y, ILD_TRANSPARENT)) return;
    if (!enabled) {
        // Greyed: every other pixel in the button face.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        // The rows alternate their starting column to form a checkerboard: row 0 covers columns 0,
        // 2 and 4, and row 1 covers columns 1, 3 and 5.
        for (int yy = 0; yy < t.bitmapSize.cy; ++yy)
            for (int xx = (yy & 1); xx < t.bitmapSize.cx; xx += 2)
                SetPixelV(dc, x + xx, y + yy, face);
    }
}

void paint(HWND h, ToolBar& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    fillSolid(dc, rc, GetSysColor(COLOR_BTNFACE));
    // The divider is a shadow line over a highlight line along the top edge.
    if (!(styleOf(h) & CCS_NODIVIDER)) {
        drawLine(dc, 0, 0, rc.right, 0, GetSysColor(COLOR_BTNSHADOW));
        drawLine(dc, 0, 1, rc.right, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    const bool flat = (styleOf(h) & TBSTYLE_FLAT) != 0;
    const auto rects = layout(h, t);
    SelectObject(dc, fontOrDefault(t.font));
    for (std::size_t i = 0; i < t.buttons.size(); ++i) {
        const Button& b = t.buttons[i];
        const RECT& r = rects[i];
        if (b.fsState & TBSTATE_HIDDEN) continue;
        if (b.fsStyle & TBSTYLE_SEP) {
            // On a bar that is not flat, separators stay plain gaps.
            if (flat) {
                const int x = (r.left + r.right) / 2;
                drawLine(dc, x - 1, r.top + 2, x - 1, r.bottom - 2, GetSysColor(COLOR_BTNSHADOW));
                drawLine(dc, x, r.top + 2, x, r.bottom - 2, GetSysColor(COLOR_BTNHIGHLIGHT));
            }
            continue;
        }
        const bool enabled = (b.fsState & TBSTATE_ENABLED) != 0;
        // A button held by the mouse draws down even while the pointer is off it, until release or
        // loss of capture.
        const bool down =
            (b.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED)) || static_cast<int>(i) == t.pressed;
        if (down) {
            if (b.fsState & TBSTATE_CHECKED)
                fillSolid(dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1},
                          GetSysColor(COLOR_3DLIGHT));
            drawThinEdge(dc, r, false);
        } else if (!flat || (static_cast<int>(i) == t.hot && enabled)) {
            if (flat)
                drawThinEdge(dc, r, true);
            else
                drawEdge(dc, r, true);
        }
        // A down button's content moves one pixel right and down.
        const int shift = down ? 1 : 0;
        const std::string* label = labelOf(t, b);
        const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        // Without a label the picture is centred; with TBSTYLE_LIST it sits 4 pixels in with the
        // label after it; otherwise it is centred 3 pixels from the top with the label below.
        if (!label) {
            drawImage(dc, t, b.iBitmap, (r.left + r.right - t.bitmapSize.cx) / 2 + shift,
                      (r.top + r.bottom - t.bitmapSize.cy) / 2 + shift, enabled);
        } else if (listStyle(h)) {
            const int x = r.left + 4 + shift;
            drawImage(dc, t, b.iBitmap, x, (r.top + r.bottom - t.bitmapSize.cy) / 2 + shift,
                      enabled);
            drawLabel(dc, *label,
                      {x + t.bitmapSize.cx + 4, r.top + shift, r.right - 2, r.bottom + shift},
                      DT_SINGLELINE | DT_VCENTER | DT_LEFT, ink, true);
        } else {
            const int y = r.top + 3 + shift;
            drawImage(dc, t, b.iBitmap, (r.left + r.right - t.bitmapSize.cx) / 2 + shift, y,
                      enabled);
            drawLabel(dc, *label,
                      {r.left + 1 + shift, y + t.bitmapSize.cy + 1, r.right - 1 + shift,
                       r.bottom - 2 + shift},
                      DT_SINGLELINE | DT_CENTER | DT_TOP, ink, true);
        }
    }
    EndPaint(h, &ps);
}

// Fits the bar to the full width of the parent, at the top or, with CCS_BOTTOM, at the bottom, as
// tall as its lowest button plus 4; CCS_NORESIZE or CCS_NOPARENTALIGN leave the bar alone.
void autoSize(HWND h, const ToolBar& t) {
    if (styleOf(h) & (CCS_NORESIZE | CCS_NOPARENTALIGN)) return;
    RECT pc;
    GetClientRect(GetParent(h), &pc);
    int bottom = 0;
    for (const RECT& r : layout(h, t))
        bottom = std::max(bottom, static_cast<int>(r.bottom));
    const int height = std::max(static_cast<int>(buttonSize(h, t).cy), bottom) + 4;
    // CCS_BOTTOM includes the CCS_TOP bit, so the whole value is compared.
    if ((styleOf(h) & CCS_BOTTOM) == CCS_BOTTOM)
        MoveWindow(h, 0, pc.bottom - height, pc.right, height, TRUE);
    else
        MoveWindow(h, 0, 0, pc.right, height, TRUE);
}

// TTN_POP goes out only when a shown tip is hidden; the timer is killed too, so a tip still
// waiting never shows.
void hideTip(HWND h, ToolBar& t) {
    KillTimer(h, kTipTimer);
    if (t.tip && IsWindowVisible(t.tip)) {
        ShowWindow(t.tip, SW_HIDE);
        notifyParent(h, TTN_POP);
    }
    t.tipFor = -1;
}

// Asks the parent for the tip's text and shows it below the pointer.
void showTip(HWND h, ToolBar& t) {
    // Nothing happens without a tip window or when tipFor lies outside the buttons.
    if (t.tipFor < 0 || t.tipFor >= static_cast<int>(t.buttons.size()) || !t.tip) return;
    NMTTDISPINFOA info;
    info.hdr.hwndFrom = t.tip;
    info.hdr.idFrom =
        static_cast<UINT_PTR>(t.buttons[static_cast<std::size_t>(t.tipFor)].idCommand);
    info.hdr.code = TTN_NEEDTEXTA;
    // The parent receives the button's command both as idFrom and as wParam.
    SendMessageA(GetParent(h), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    std::string text;
    // The text is a string resource when lpszText is a resource number, loaded from hinst into 256
    // bytes; otherwise it is the string lpszText points to; otherwise it is szText.
    if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
        char buf[256];
        if (LoadStringA(info.hinst,
                        static_cast<UINT>(reinterpret_cast<std::uintptr_t>(info.lpszText)), buf,
                        sizeof buf))
            text = buf;
    } else if (info.lpszText) {
        text = info.lpszText;
    } else {
        text = info.szText;
    }
    // An empty text shows no tip.
    if (text.empty()) return;
    SetWindowTextA(t.tip, text.c_str());
    HDC dc = GetDC(t.tip);
    HGDIOBJ old = SelectObject(dc, defaultFont());
    // The tip is sized to its text in the default font plus 8 by 4 pixels, and placed 20 pixels
    // below the pointer.
    const int w = textWidth(dc, text) + 8, ht = lineHeight(nullptr) + 4;
    SelectObject(dc, old);
    ReleaseDC(t.tip, dc);
    POINT p;
    GetCursorPos(&p);
    SetWindowPos(t.tip, HWND_TOP, p.x, p.y + 20, w, ht, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    notifyParent(h, TTN_SHOW);
}

// The pointer over button i (-1: over none, or gone): the button under it
// is drawn hot, and its tip shows once the pointer has rested there.
void hover(HWND h, ToolBar& t, int i) {
    // Moves within the same button return here, so they neither redraw nor restart the tip's
    // delay.
    if (i == t.hot) return;
    t.hot = i;
    InvalidateRect(h, nullptr, TRUE);
    hideTip(h, t);
    // The tip waits for the delay, and the WM_TIMER handler shows it only if the pointer is still
    // over tipFor.
    if (i >= 0 && t.tip) {
        t.tipFor = i;
        SetTimer(h, kTipTimer, kTipDelay, nullptr);
    }
}

void click(HWND h, ToolBar& t, int i) {
    Button& b = t.buttons[static_cast<std::size_t>(i)];
    // A check-group button always ends checked and unchecks the rest of its group: with buttons 2
    // to 4 grouped, clicking 3 checks 3 and clears 2 and 4. A plain check button toggles.
    if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
        // A check group: the buttons next to each other with the style.
        int first = i, last = i;
        // The run stops at any button without both style bits, such as a separator.
        while (first > 0 && (t.buttons[static_cast<std::size_t>(first - 1)].fsStyle &
                             TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
            --first;
        while (last + 1 < static_cast<int>(t.buttons.size()) &&
               (t.buttons[static_cast<std::size_t>(last + 1)].fsStyle & TBSTYLE_CHECKGROUP) ==
                   TBSTYLE_CHECKGROUP)
            ++last;
        for (int k = first; k <= last; ++k)
            t.buttons[static_cast<std::size_t>(k)].fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
        b.fsState |= TBSTATE_CHECKED;
    } else if (b.fsStyle & TBSTYLE_CHECK) {
        b.fsState ^= TBSTATE_CHECKED;
    }
    InvalidateRect(h, nullptr, TRUE);
    // The parent gets WM_COMMAND with the command in the low word, BN_CLICKED in the high word and
    // the bar as lParam.
    SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b.idCommand), BN_CLICKED),
                 reinterpret_cast<LPARAM>(h));
}

// Sets or clears flag on the button with this command; returns FALSE when no button has that
// command.
LRESULT setState(HWND h, ToolBar& t, WPARAM command, BYTE flag, bool on) {
    const int i = indexOf(t, static_cast<int>(command));
    if (i < 0) return FALSE;
    BYTE& s = t.buttons[static_cast<std::size_t>(i)].fsState;
    s = on ? static_cast<BYTE>(s | flag) : static_cast<BYTE>(s & ~flag);
    InvalidateRect(h, nullptr, TRUE);
    return TRUE;
}

// The tool bar's own image list, made at the picture size on first use (and
// made again while still empty, should the size change).
HIMAGELIST ownList(ToolBar& t) {
    // For example, an empty 16-by-15 list is made again at 24 by 24 after TB_SETBITMAPSIZE, while
    // a list already holding pictures keeps its size.
    if (t.own && ImageList_GetImageCount(t.own) == 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(t.own, &cx, &cy);
        if (cx != t.bitmapSize.cx || cy != t.bitmapSize.cy) {
            ImageList_Destroy(t.own);
            t.own = nullptr;
        }
    }
    if (!t.own)
        t.own = ImageList_Create(std::max(1, static_cast<int>(t.bitmapSize.cx)),
                                 std::max(1, static_cast<int>(t.bitmapSize.cy)),
                                 ILC_COLOR24 | ILC_MASK, 16, 16);
    // images is kept equal to the list's picture count.
    t.images = ImageList_GetImageCount(t.own);
    return t.own;
}

// A standard strip adds all its pictures whatever count is asked (callers ask
// for fewer and still use the later ones); into an empty tool bar it also
// sets the picture size.
LRESULT addStandard(HWND h, ToolBar& t, UINT_PTR which) {
    const StandardStrip strip = makeStandardStrip(which);
    if (!strip.bitmap) return -1;
    if (t.images == 0) t.bitmapSize = {strip.cx, strip.cy};
    HIMAGELIST list = ownList(t);
    // Returns the index of the strip's first picture, with kStandardClear as the colour made
    // transparent; the strip is deleted right after, because the image list keeps its own copy.
    const int first = ImageList_AddMasked(list, strip.bitmap, kStandardClear);
    DeleteObject(strip.bitmap);
    t.images = ImageList_GetImageCount(list);
    InvalidateRect(h, nullptr, TRUE);
    return first;
}

// Takes pictures from one of three sources: the common-control strips, a bitmap resource of hInst,
// or, with a null hInst, a bitmap handle in nID, which stays the caller's. Returns the index of
// the first picture added, or -1.
LRESULT addBitmap(HWND h, ToolBar& t, WPARAM count, const TBADDBITMAP* add) {
    if (!add) return -1;
    if (add->hInst == HINST_COMMCTRL) return addStandard(h, t, add->nID);
    HBITMAP bitmap = nullptr;
    if (add->hInst)
        bitmap = static_cast<HBITMAP>(LoadImageA(add->hInst,
                                                 MAKEINTRESOURCEA(static_cast<WORD>(add->nID)),
                                                 IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    else
        bitmap = reinterpret_cast<HBITMAP>(add->nID);
    if (!bitmap) return -1;
    HIMAGELIST list = ownList(t);
    const int first = t.images;
    const int added = ImageList_Add(list, bitmap, nullptr);
    if (add->hInst) DeleteObject(bitmap);
    if (added < 0) return -1;
    // Exactly `count` pictures count: the indices of later strips follow them
    // (extra pictures are dropped, missing ones left clear).
    const int want = first + static_cast<int>(count);
    // For example, with 15 pictures and a count of 4, a strip of 6 leaves 21, so 2 are removed to
    // reach 19; a strip of 2 instead needs 2 blank pictures.
    while (ImageList_GetImageCount(list) > want)
        ImageList_Remove(list, ImageList_GetImageCount(list) - 1);
    if (const int missing = want - ImageList_GetImageCount(list); missing > 0) {
        const int w = missing * t.bitmapSize.cx, ht = t.bitmapSize.cy;
        // The mask is monochrome with each row padded to 16 bits, so 32 pixels take 4 bytes a row;
        // all its bits are set, marking every pixel of the blanks as background.
        const std::vector<BYTE> ones(static_cast<std::size_t>((w + 15) / 16 * 2 * ht), 0xFF);
        HBITMAP blank = CreateBitmap(w, ht, 1, 32, nullptr);
        HBITMAP clear = CreateBitmap(w, ht, 1, 1, ones.data());
        ImageList_Add(list, blank, clear);
        DeleteObject(blank);
        DeleteObject(clear);
    }
    t.images = ImageList_GetImageCount(list);
    InvalidateRect(h, nullptr, TRUE);
    return first;
}

// TB_ADDSTRINGA: a string resource (several labels when its first character
// also ends it and separates them, as in "|New|Open|") or a list of strings
// each ended by a zero, the list by a second zero.
LRESULT addStrings(HWND h, ToolBar& t, WPARAM instance, LPARAM text) {
    const int first = static_cast<int>(t.strings.size());
    if (instance) {
        char buf[1024];
        const int n = LoadStringA(reinterpret_cast<HINSTANCE>(instance), static_cast<UINT>(text),
                                  buf, sizeof buf);
        // A missing resource adds nothing and gives -1; LoadStringA cuts longer strings to the
        // 1024-byte buffer.
        if (n <= 0) return -1;
        const std::string s(buf, static_cast<std::size_t>(n));
        const char sep = s[0];
        // A one-character string, or a separator that is a letter or digit, makes a single label.
        // For "|New|Open|", k=1 finds '|' at 4 and takes "New", k=5 finds 9 and takes "Open", and
        // k=10 ends the loop.
        if (s.size() > 1 && s.back() == sep && !std::isalnum(static_cast<unsigned char>(sep))) {
            std::size_t k = 1;
            while (k < s.size()) {
                const std::size_t e = s.find(sep, k);
                t.strings.push_back(s.substr(k, e - k));
                k = e + 1;
            }
        } else {
            t.strings.push_back(s);
        }
    } else {
        const char* p = reinterpret_cast<const char*>(text);
        if (!p) return -1;
        // The list ends at the first empty string, so an empty list adds nothing and the call
        // returns the pool's size.
        for (; *p; p += std::strlen(p) + 1)
            t.strings.emplace_back(p);
    }
    InvalidateRect(h, nullptr, TRUE);
    // Returns the pool index of the first label added, which is what a button's iString refers to.
    return first;
}

// iString is an index of the pool when small, else a text to copy; -1 none.
Button makeButton(const TBBUTTON& b) {
    Button out(b);
    // Values with bits above the low 16 are taken as pointers; the text is copied now, so the
    // caller's buffer need not outlive the call.
    if (b.iString != -1 && (static_cast<std::uintptr_t>(b.iString) >> 16) != 0) {
        out.text = reinterpret_cast<const char*>(b.iString);
        out.ownText = true;
    }
    return out;
}

// Copies the label of the button with this command, terminator included, into buffer when one is
// given, and returns the length without the terminator. A zero buffer asks only for the length; -1
// means no button or no label.
LRESULT buttonText(const ToolBar& t, WPARAM command, LPARAM buffer) {
    const int i = indexOf(t, static_cast<int>(command));
    if (i < 0) return -1;
    const std::string* s = labelOf(t, t.buttons[static_cast<std::size_t>(i)]);
    if (!s) return -1;
    if (buffer) std::memcpy(reinterpret_cast<char*>(buffer), s->c_str(), s->size() + 1);
    return static_cast<LRESULT>(s->size());
}

LRESULT toolProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    ToolBar* tp = records().forMessage(h, msg);
    // A window without a record gets default handling for every message.
    if (!tp) return DefWindowProcA(h, msg, wp, lp);
    ToolBar& t = *tp;
    switch (msg) {
        case WM_CREATE:
            // The tip is a hidden popup owned by the top-level window, so it can stand outside the
            // bar.
            if (styleOf(h) & TBSTYLE_TOOLTIPS)
                t.tip = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSA, "",
                                        WS_POPUP | WS_BORDER, 0, 0, 10, 10, GetAncestor(h, GA_ROOT),
                                        nullptr, nullptr, nullptr);
            return 0;
        case WM_DESTROY:
            // Only the bar's own image list is destroyed; one set by TB_SETIMAGELIST stays the
            // caller's.
            if (t.tip) DestroyWindow(t.tip);
            t.tip = nullptr;
            if (t.own) ImageList_Destroy(t.own);
            t.own = nullptr;
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            paint(h, t);
            return 0;
        case WM_SIZE:
            // Size changes are ignored; the bar fits its parent only on TB_AUTOSIZE.
            return 0;
        case WM_MOUSEMOVE: {
            // Told when the pointer leaves, which no move of ours shows.
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = h;
            TrackMouseEvent(&track);
            hover(h, t, hitTest(h, t, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
            // While a press is held, moves redraw the bar so the held button shows its state.
            if (t.pressed >= 0 && GetCapture() == h) InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        case WM_MOUSELEAVE:
            hover(h, t, -1);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            // Any press puts the tip away, as the left one does.
            hideTip(h, t);
            return DefWindowProcA(h, msg, wp, lp);
        case WM_TIMER:
            if (wp == kTipTimer) {
                KillTimer(h, kTipTimer);
                POINT p;
                GetCursorPos(&p);
                ScreenToClient(h, &p);
                // The tip shows only if the pointer still rests on the button it was waiting for.
                if (hitTest(h, t, p) == t.tipFor) showTip(h, t);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            hideTip(h, t);
            const int i = hitTest(h, t, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            // Misses and disabled buttons are ignored.
            if (i < 0 || !(t.buttons[static_cast<std::size_t>(i)].fsState & TBSTATE_ENABLED))
                return 0;
            t.pressed = i;
            // Capture keeps the button-up coming even after the pointer leaves the bar.
            SetCapture(h);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        case WM_LBUTTONUP:
            if (t.pressed >= 0) {
                const int i = t.pressed;
                // pressed is cleared before ReleaseCapture, so the WM_CAPTURECHANGED it causes
                // finds nothing to cancel.
                t.pressed = -1;
                ReleaseCapture();
                InvalidateRect(h, nullptr, TRUE);
                // The click counts only when the button is released over the same button that was
                // pressed.
                if (hitTest(h, t, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}) == i) click(h, t, i);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Losing capture any other way cancels the press without a click.
            if (t.pressed >= 0) {
                t.pressed = -1;
                InvalidateRect(h, nullptr, TRUE);
            }
            return 0;
        case TB_BUTTONSTRUCTSIZE:
            // Any structure size is accepted and ignored.
            return 0;
        case TB_SETBITMAPSIZE:
            // The picture size comes in the low and high words of lp; ownList makes the own list
            // again at the new size only while that list is still empty.
            t.bitmapSize = {LOWORD(static_cast<std::uintptr_t>(lp)),
                            HIWORD(static_cast<std::uintptr_t>(lp))};
            return TRUE;
        case TB_SETBUTTONSIZE:
            t.buttonSize = {LOWORD(static_cast<std::uintptr_t>(lp)),
                            HIWORD(static_cast<std::uintptr_t>(lp))};
            t.buttonSizeSet = true;
            return TRUE;
        case TB_ADDBITMAP:
            return addBitmap(h, t, wp, reinterpret_cast<const TBADDBITMAP*>(lp));
        case TB_LOADIMAGES:
            if (reinterpret_cast<HINSTANCE>(lp) != HINST_COMMCTRL) return 0;
            addStandard(h, t, wp);
            // Only the common-control strips load here, and the reply is the own list's picture
            // count.
            return ImageList_GetImageCount(t.own);
        case TB_SETIMAGELIST: {
            // Returns the list set before; a new list's picture size becomes the bar's, while a
            // null list falls back to the own list and keeps the current size.
            HIMAGELIST before = t.given;
            t.given = reinterpret_cast<HIMAGELIST>(lp);
            if (t.given) {
                int cx = 0, cy = 0;
                ImageList_GetIconSize(t.given, &cx, &cy);
                t.bitmapSize = {cx, cy};
            }
            InvalidateRect(h, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(before);
        }
        case TB_GETIMAGELIST:
            return reinterpret_cast<LRESULT>(pictures(t));
        case TB_ADDSTRINGA:
            return addStrings(h, t, wp, lp);
        case TB_GETBUTTONTEXTA:
            return buttonText(t, wp, lp);
        case TB_GETBUTTONSIZE: {
            const SIZE s = buttonSize(h, t);
            // Width in the low word, height in the high word.
            return MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy));
        }
        case TB_SETMAXTEXTROWS:
            t.textRows = static_cast<int>(wp);
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        case WM_SETFONT:
            t.font = reinterpret_cast<HFONT>(wp);
            if (lp) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(t.font);
        case TB_ADDBUTTONSA:
        case TB_INSERTBUTTONA: {
            if (!lp) return FALSE;
            const auto* b = reinterpret_cast<const TBBUTTON*>(lp);
            if (msg == TB_ADDBUTTONSA) {
                for (WPARAM k = 0; k < wp; ++k)
                    t.buttons.push_back(makeButton(b[k]));
            } else {
                // TB_ADDBUTTONSA appends wp buttons from the array at lp, and TB_INSERTBUTTONA
                // inserts one at index wp, where an index past the end appends.
                const std::size_t at = std::min<std::size_t>(wp, t.buttons.size());
                t.buttons.insert(t.buttons.begin() + static_cast<long>(at), makeButton(*b));
            }
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        }
        case TB_DELETEBUTTON:
            // Here wp is an index, not a command.
            if (wp >= t.buttons.size()) return FALSE;
            t.buttons.erase(t.buttons.begin() + static_cast<long>(wp));
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        case TB_GETBUTTON:
            if (wp >= t.buttons.size() || !lp) return FALSE;
            *reinterpret_cast<TBBUTTON*>(lp) = static_cast<const TBBUTTON&>(t.buttons[wp]);
            return TRUE;
        case TB_BUTTONCOUNT:
            return static_cast<LRESULT>(t.buttons.size());
        case TB_COMMANDTOINDEX:
            return indexOf(t, static_cast<int>(wp));
        case TB_GETITEMRECT: {
            if (wp >= t.buttons.size() || !lp) return FALSE;
            *reinterpret_cast<RECT*>(lp) = layout(h, t)[wp];
            return TRUE;
        }
        case TB_ENABLEBUTTON:
            return setState(h, t, wp, TBSTATE_ENABLED,
                            LOWORD(static_cast<std::uintptr_t>(lp)) != 0);
        case TB_CHECKBUTTON:
            return setState(h, t, wp, TBSTATE_CHECKED,
                            LOWORD(static_cast<std::uintptr_t>(lp)) != 0);
        case TB_PRESSBUTTON:
            return setState(h, t, wp, TBSTATE_PRESSED,
                            LOWORD(static_cast<std::uintptr_t>(lp)) != 0);
        case TB_HIDEBUTTON:
            // Hiding a button changes the layout, so the redraw also moves the buttons after it.
            return setState(h, t, wp, TBSTATE_HIDDEN, LOWORD(static_cast<std::uintptr_t>(lp)) != 0);
        case TB_INDETERMINATE:
            return setState(h, t, wp, TBSTATE_INDETERMINATE,
                            LOWORD(static_cast<std::uintptr_t>(lp)) != 0);
        case TB_ISBUTTONENABLED:
        case TB_ISBUTTONCHECKED:
        case TB_ISBUTTONPRESSED: {
            const int i = indexOf(t, static_cast<int>(wp));
            if (i < 0) return FALSE;
            const BYTE flag = msg == TB_ISBUTTONENABLED   ? TBSTATE_ENABLED
                              : msg == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED
                                                          : TBSTATE_PRESSED;
            return (t.buttons[static_cast<std::size_t>(i)].fsState & flag) ? TRUE : FALSE;
        }
        case TB_GETSTATE: {
            const int i = indexOf(t, static_cast<int>(wp));
            // An unknown command gives -1 instead of a state.
            return i < 0 ? -1 : t.buttons[static_cast<std::size_t>(i)].fsState;
        }
        case TB_SETSTATE: {
            const int i = indexOf(t, static_cast<int>(wp));
            if (i < 0) return FALSE;
            // Replaces all state flags at once with the low word of lp.
            t.buttons[static_cast<std::size_t>(i)].fsState =
                static_cast<BYTE>(LOWORD(static_cast<std::uintptr_t>(lp)));
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        }
        case TB_AUTOSIZE:
            autoSize(h, t);
            return 0;
        case TB_SETROWS:
            // At least one row is kept. When lp is given, the RECT there receives the bounds of
            // the new layout plus 2 pixels; the window itself is not resized.
            t.rows = std::max(1, static_cast<int>(LOWORD(wp)));
            if (lp) {
                int bottom = 0, right = 0;
                for (const RECT& r : layout(h, t)) {
                    bottom = std::max(bottom, static_cast<int>(r.bottom));
                    right = std::max(right, static_cast<int>(r.right));
                }
                *reinterpret_cast<RECT*>(lp) = {0, 0, right + 2, bottom + 2};
            }
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TB_GETROWS:
            return t.rows;
        case TB_GETTOOLTIPS:
            return reinterpret_cast<LRESULT>(t.tip);
        default:
            return DefWindowProcA(h, msg, wp, lp);
    }
}

// The tip window: the text on the information colours.
LRESULT tipProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // The tip never takes activation and lets the pointer through to the windows below.
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;
    if (msg != WM_PAINT) return DefWindowProcA(h, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    fillSolid(dc, rc, GetSysColor(COLOR_INFOBK));
    char text[256];
    // Text longer than 255 characters is cut.
    GetWindowTextA(h, text, sizeof text);
    SelectObject(dc, defaultFont());
    drawLabel(dc, text, {rc.left + 3, rc.top, rc.right, rc.bottom}, DT_SINGLELINE | DT_VCENTER,
              GetSysColor(COLOR_INFOTEXT), true);
    EndPaint(h, &ps);
    return 0;
}

}  // namespace

// With CS_DBLCLKS, double-clicks reach the bar as WM_LBUTTONDBLCLK, which it handles like a press;
// CS_SAVEBITS has the system keep the screen under the tip, so hiding it needs no repaint below.
void registerToolBarClasses() {
    registerClass(TOOLBARCLASSNAMEA, toolProc, CS_DBLCLKS, nullptr, -1);
    registerClass(TOOLTIPS_CLASSA, tipProc, CS_SAVEBITS, nullptr, -1);
}

}  // namespace win::controls
