// EDIT: single-line and multi-line text fields with a selection, a caret,
// the clipboard, a text limit and an undo of one step; multi-line fields wrap
// their lines or scroll sideways and may carry scroll bars.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/control_classes.h"
#include "platform/controls/edit_internal.h"
#include "platform/controls/text_words.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/scroll_api.h"

namespace win::controls {
namespace {

using namespace edit;

// Holds the state of every field, one Edit record per window; as a function-local static it exists
// before the first message, and editProc asks it for the record of each message's window.
Records<Edit>& records() {
    static Records<Edit> r;
    return r;
}

// The selection runs from anchor, where it began, to caret, where it ends, so either may be the
// larger. Example: anchor 7 and caret 3 select the characters 3 to 6.
std::size_t selMin(const Edit& e) {
    return std::min(e.anchor, e.caret);
}
std::size_t selMax(const Edit& e) {
    return std::max(e.anchor, e.caret);
}

void setSelection(HWND h, Edit& e, std::size_t anchor, std::size_t caret) {
    // Both ends are clamped to the text length first, so callers such as EM_SETSEL or undo may
    // pass any position without reading past the text.
    e.anchor = std::min(anchor, e.text.size());
    e.caret = std::min(caret, e.text.size());
    // Never inside a CR LF pair.
    auto fix = [&](std::size_t& p) {
        if (p > 0 && p < e.text.size() && e.text[p - 1] == '\r' && e.text[p] == '\n') --p;
    };
    // Example: in "ab\r\ncd" a position of 3 falls between CR and LF and moves back to 2, before
    // the CR.
    fix(e.anchor);
    fix(e.caret);
    // Each change of selection scrolls the caret into view and repaints, so callers need not do
    // either.
    scrollCaretIntoView(h, e);
    redraw(h);
}

// Every insert, paste and WM_SETTEXT passes through here, so a single-line field never holds a
// line break.
std::string filtered(HWND h, std::string s) {
    const DWORD style = styleOf(h);
    if (!multiLine(h)) {
        // A single line stops at the first line break.
        const auto br = s.find_first_of("\r\n");
        if (br != std::string::npos) s.resize(br);
    }
    // When ES_UPPERCASE and ES_LOWERCASE are both set, the lowercase step runs second and wins.
    for (char& c : s) {
        if (style & ES_UPPERCASE)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (style & ES_LOWERCASE)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Puts `insert` in place of the selection. Answers false when nothing changed.
bool replaceSelection(HWND h, Edit& e, std::string insert, bool undoable, bool notify) {
    // Filtering comes before the digit check, so a single-line paste of "12\r\n34" is cut to "12"
    // and then accepted.
    insert = filtered(h, std::move(insert));
    // ES_NUMBER rejects the whole insert with a beep if any character is not a digit; nothing
    // changes and no notification goes out.
    if (styleOf(h) & ES_NUMBER) {
        for (char c : insert)
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                MessageBeep(0);
                return false;
            }
    }
    const std::size_t a = selMin(e), b = selMax(e);
    // room is how many characters the limit leaves once the selection is gone; std::min keeps the
    // subtraction from wrapping when the text is already longer than the limit. Example: limit 10
    // and a text of 8 with 3 selected keep 5 characters, so room is 5 and a 7-character insert is
    // cut to 5.
    const std::size_t room = e.limit - std::min(e.limit, e.text.size() - (b - a));
    bool truncated = false;
    if (insert.size() > room) {
        insert.resize(room);
        truncated = true;
    }
    // An empty insert over an empty selection changes nothing; a paste cut to nothing by a full
    // field still reports EN_MAXTEXT.
    if (insert.empty() && a == b) {
        if (truncated && notify) notifyCommand(h, EN_MAXTEXT);
        return false;
    }
    // The undo copy is the whole text and both selection ends before the change; only one step is
    // kept, so each undoable edit overwrites the last.
    if (undoable) {
        e.undoText = e.text;
        e.undoAnchor = e.anchor;
        e.undoCaret = e.caret;
        e.canUndo = true;
    }
    // Replacing with an empty string is how every delete, cut and backspace removes text.
    e.text.replace(a, b - a, insert);
    e.modified = true;
    // The caret lands just after the inserted text with nothing selected.
    setSelection(h, e, a + insert.size(), a + insert.size());
    // EN_UPDATE goes before EN_CHANGE, and EN_MAXTEXT only after the cut text is in.
    if (notify) {
        notifyCommand(h, EN_UPDATE);
        notifyCommand(h, EN_CHANGE);
        if (truncated) notifyCommand(h, EN_MAXTEXT);
    }
    return true;
}

void copy(HWND h, const Edit& e) {
    // Nothing is copied from an empty selection or from a field with a password character, and the
    // clipboard is then left as it was.
    if (selMin(e) == selMax(e) || e.password) return;
    const std::string s = e.text.substr(selMin(e), selMax(e) - selMin(e));
    if (!OpenClipboard(h)) return;
    EmptyClipboard();
    // CF_TEXT wants a movable global block holding the text and its terminating zero, hence the
    // size plus one.
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
    auto* p = static_cast<char*>(GlobalLock(g));
    std::memcpy(p, s.c_str(), s.size() + 1);
    GlobalUnlock(g);
    SetClipboardData(CF_TEXT, g);
    CloseClipboard();
}

bool readOnly(HWND h) {
    return (styleOf(h) & ES_READONLY) != 0;
}

void paste(HWND h, Edit& e) {
    // A read-only field ignores paste; the clipboard is opened with the field as its window.
    if (readOnly(h) || !OpenClipboard(h)) return;
    std::string s;
    HANDLE g = GetClipboardData(CF_TEXT);
    if (g) {
        // The text is copied into s while the block is locked, before CloseClipboard.
        if (const auto* p = static_cast<const char*>(GlobalLock(g))) s = p;
        GlobalUnlock(g);
    }
    CloseClipboard();
    // A clipboard without text gives nothing to paste: the selection stays,
    // rather than a field's number going at a stray Ctrl+V.
    if (!g) return;
    // Lines that end in LF alone become CR LF.
    std::string t;
    // Example: "a\nb\r\nc" becomes "a\r\nb\r\nc"; an LF already after a CR is left alone, since
    // the field uses CR LF as its line break.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) t += '\r';
        t += s[i];
    }
    // The paste goes through replaceSelection, so style filtering, ES_NUMBER, the text limit and
    // the notifications all apply, and the paste can be undone.
    replaceSelection(h, e, t, true, true);
}

// Undo swaps the current and saved text, so a second undo restores what the first undid; canUndo
// stays set.
void undo(HWND h, Edit& e) {
    if (!e.canUndo) return;
    std::swap(e.text, e.undoText);
    // The saved selection is read before the current one overwrites it, which keeps the swap
    // symmetric.
    const std::size_t a = e.undoAnchor, c = e.undoCaret;
    e.undoAnchor = e.anchor;
    e.undoCaret = e.caret;
    // Undoing counts as a modification even when it returns to earlier text.
    e.modified = true;
    setSelection(h, e, a, c);
    notifyCommand(h, EN_UPDATE);
    notifyCommand(h, EN_CHANGE);
}

// Steps one character left, treating CR LF as one step. Example: in "a\r\nb", from 3 it goes to 1,
// over the pair.
std::size_t stepLeft(const std::string& t, std::size_t p) {
    if (p == 0) return 0;
    if (p >= 2 && t[p - 1] == '\n' && t[p - 2] == '\r') return p - 2;
    return p - 1;
}
// From 1 in "a\r\nb" this goes to 3; at or past the end it stays at the text length.
std::size_t stepRight(const std::string& t, std::size_t p) {
    if (p >= t.size()) return t.size();
    if (t[p] == '\r' && p + 1 < t.size() && t[p + 1] == '\n') return p + 2;
    return p + 1;
}

// Movement keys compute the new caret in c and set the selection once at the end; keys that edit
// or use the clipboard return early instead.
void keyDown(HWND h, Edit& e, WPARAM vk) {
    // GetKeyState's high bit, read as a negative value, means the key is down.
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    std::size_t c = e.caret;
    const bool ml = multiLine(h);
    switch (vk) {
        case VK_LEFT:
            // Without Shift, an arrow over a selection collapses it to the side the arrow points
            // to rather than moving past it.
            if (!shift && selMin(e) != selMax(e))
                c = selMin(e);
            else
                c = ctrl ? wordLeft(e.text, c) : stepLeft(e.text, c);
            break;
        case VK_RIGHT:
            if (!shift && selMin(e) != selMax(e))
                c = selMax(e);
            else
                c = ctrl ? wordRight(e.text, c) : stepRight(e.text, c);
            break;
        case VK_HOME:
        case VK_END: {
            // In a single-line field, or with Ctrl, Home and End go to the start or end of the
            // whole text; otherwise to those of the caret's laid-out line, which in a wrapped
            // field is the wrapped piece.
            if (!ml || ctrl) {
                c = vk == VK_HOME ? 0 : e.text.size();
                break;
            }
            const auto lines = layoutLines(h, e);
            const VisualLine& l = lines[static_cast<std::size_t>(lineIndexOf(lines, c))];
            c = vk == VK_HOME ? l.start : l.end;
            break;
        }
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: {
            // Up, Down, Page Up and Page Down do nothing in a single-line field.
            if (!ml) return;
            const auto lines = layoutLines(h, e);
            const int line = lineIndexOf(lines, c);
            const int page = visibleLines(h, e);
            const int count = (vk == VK_UP || vk == VK_DOWN) ? 1 : page;
            const int dir = (vk == VK_UP || vk == VK_PRIOR) ? -1 : 1;
            const int target =
                std::clamp(line + dir * count, 0, static_cast<int>(lines.size()) - 1);
            // The column stays where it was; a page moves the view as well.
            const int x = posFromChar(h, e, c).x;
            // A page scrolls the view by as many lines as the caret moves, so the caret keeps its
            // place on screen.
            if (vk == VK_PRIOR || vk == VK_NEXT) scrollLines(h, e, target - line);
            // charOnLine picks the character on the target line at the remembered x.
            c = charOnLine(h, e, target, x);
            break;
        }
        // Delete and the Insert combinations return early, skipping the selection update at the
        // bottom, since replaceSelection sets the selection itself.
        case VK_DELETE: {
            if (readOnly(h)) return;
            // Shift+Delete cuts: it copies, then deletes the selection.
            if (shift) {
                copy(h, e);
                replaceSelection(h, e, "", true, true);
                return;
            }
            // With nothing selected the caret steps right, so the next character, or a whole CR LF
            // pair, becomes the selection that is deleted; at the end of the text the selection
            // stays empty and nothing changes.
            if (selMin(e) == selMax(e)) e.caret = stepRight(e.text, e.caret);
            replaceSelection(h, e, "", true, true);
            return;
        }
        // Ctrl+Insert copies; Shift+Insert pastes through WM_PASTE, as Ctrl+V does.
        case VK_INSERT:
            if (ctrl)
                copy(h, e);
            else if (shift)
                SendMessageA(h, WM_PASTE, 0, 0);
            return;
        default:
            return;
    }
    // With Shift the anchor stays and the selection grows to the new caret; otherwise both ends
    // move there.
    setSelection(h, e, shift ? e.anchor : c, c);
}

// Clipboard and selection control codes are handled before the read-only check, so copy and select
// all work in read-only fields too.
void character(HWND h, Edit& e, WPARAM ch) {
    switch (ch) {
        // Ctrl with a letter arrives as that letter's control code: 3 is Ctrl+C, 22 Ctrl+V, 24
        // Ctrl+X, 26 Ctrl+Z and 1 Ctrl+A.
        case 3:
            copy(h, e);
            return;
        case 22:
            // As WM_PASTE, so that a class built on the field judges every paste.
            SendMessageA(h, WM_PASTE, 0, 0);
            return;
        case 24:
            if (!readOnly(h)) {
                copy(h, e);
                replaceSelection(h, e, "", true, true);
            }
            return;
        case 26:
            undo(h, e);
            return;
        case 1:
            setSelection(h, e, 0, e.text.size());
            return;
        default:
            break;
    }
    if (readOnly(h)) return;
    // Backspace with nothing selected moves the anchor one step left, so the character before the
    // caret, or a whole CR LF pair, becomes the selection that is deleted.
    if (ch == '\b') {
        if (selMin(e) == selMax(e)) e.anchor = stepLeft(e.text, e.caret);
        replaceSelection(h, e, "", true, true);
        return;
    }
    // Enter inserts CR LF in a multi-line field and is dropped in a single-line one.
    if (ch == '\r' || ch == '\n') {
        if (multiLine(h)) replaceSelection(h, e, "\r\n", true, true);
        return;
    }
    // A tab is text only in a multi-line field.
    if (ch == '\t') {
        if (multiLine(h)) replaceSelection(h, e, "\t", true, true);
        return;
    }
    // Other control characters and DEL are dropped; anything else is inserted as one byte.
    if (ch < 32 || ch == 127) return;
    replaceSelection(h, e, std::string(1, static_cast<char>(ch)), true, true);
}

void paint(HWND h, Edit& e) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    const bool enabled = IsWindowEnabled(h);
    HBRUSH bg =
        controlColour(h, dc, (readOnly(h) || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    // The text colour is read from the DC after controlColour has prepared it; a disabled field
    // uses grey.
    const COLORREF textColour = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    FillRect(dc, &rc, bg);
    HGDIOBJ oldFont = SelectObject(dc, fontOrDefault(e.font));
    SetBkMode(dc, TRANSPARENT);
    const int lh = lineHeight(e.font);
    const RECT fr = formatRect(h, e);
    // Text is clipped to the formatting rectangle, which EM_SETRECT may have made smaller than the
    // client area.
    HRGN clip = CreateRectRgn(fr.left, fr.top, fr.right, fr.bottom);
    SelectClipRgn(dc, clip);
    // The selection is shown only while the field has the focus, unless ES_NOHIDESEL keeps it.
    const bool showSel = e.focus || (styleOf(h) & ES_NOHIDESEL);
    const auto lines = layoutLines(h, e, dc);
    // Drawing starts at the first visible line, each line one line height below the last.
    for (std::size_t li = static_cast<std::size_t>(e.firstLine); li < lines.size(); ++li) {
        const int y = fr.top + static_cast<int>(li - static_cast<std::size_t>(e.firstLine)) * lh;
        // Lines stop once one starts below the rectangle; a partly shown last line is clipped.
        if (y > fr.bottom) break;
        const std::size_t s = lines[li].start;
        const std::size_t end = lines[li].end;
        const std::string line = e.text.substr(s, end - s);
        const int x0 = lineX(h, dc, e, line);
        // The selection is clamped to this line, so a selection over several lines paints its part
        // on each. Example: a line from 10 to 20 with a selection from 15 to 40 gives a = 15 and b
        // = 20.
        const std::size_t a = std::clamp(selMin(e), s, end), b = std::clamp(selMax(e), s, end);
        // Each run's x comes from measuring the line's text up to it, so selected and unselected
        // runs meet exactly.
        auto run = [&](std::size_t from, std::size_t to, bool selected) {
            if (from >= to) return;
            const int xa = x0 + widthOf(dc, e, e.text.substr(s, from - s));
            const int xb = x0 + widthOf(dc, e, e.text.substr(s, to - s));
            if (selected) fillSolid(dc, {xa, y, xb, y + lh}, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
            const std::string piece = shown(e, e.text.substr(from, to - from));
            // A piece with tabs is drawn segment by segment, each placed at the width measured up
            // to it, so the gaps come from widthOf rather than from TextOutA.
            if (piece.find('\t') == std::string::npos) {
                TextOutA(dc, xa, y, piece.data(), static_cast<int>(piece.size()));
            } else {
                std::size_t k = 0;
                while (k < piece.size()) {
                    const std::size_t t = piece.find('\t', k);
                    const std::size_t stop = t == std::string::npos ? piece.size() : t;
                    const int xs = x0 + widthOf(dc, e, e.text.substr(s, from - s + k));
                    TextOutA(dc, xs, y, piece.data() + k, static_cast<int>(stop - k));
                    k = stop + 1;
                }
            }
        };
        // With a visible selection a line is drawn as unselected, selected and unselected runs;
        // empty runs draw nothing.
        if (showSel && a < b) {
            run(s, a, false);
            run(a, b, true);
            run(b, end, false);
        } else {
            run(s, end, false);
        }
    }
    // The caret is a vertical line one text line high, drawn only with the focus and no selection.
    if (e.focus && selMin(e) == selMax(e)) {
        const POINT p = posFromChar(h, e, e.caret);
        drawLine(dc, p.x, p.y, p.x, p.y + lh, GetSysColor(COLOR_WINDOWTEXT));
    }
    // The clip region is removed and deleted and the old font put back before EndPaint.
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    SelectObject(dc, oldFont);
    EndPaint(h, &ps);
}

// Tells the dialog manager which keys the field takes: characters and arrows always, and a
// multi-line field every key except Escape, Tab and, without ES_WANTRETURN, Enter, which are left
// to the dialog.
LRESULT getDlgCode(HWND h, LPARAM lp) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!multiLine(h)) return code;
    code |= DLGC_WANTALLKEYS;
    // When lp is not null it is the message asked about; only key presses narrow the answer.
    if (const auto* m = reinterpret_cast<const MSG*>(lp); m && m->message == WM_KEYDOWN) {
        if (m->wParam == VK_ESCAPE || m->wParam == VK_TAB) code &= ~DLGC_WANTALLKEYS;
        if (m->wParam == VK_RETURN && !(styleOf(h) & ES_WANTRETURN)) code &= ~DLGC_WANTALLKEYS;
    }
    return code;
}

// Replaces the whole text and resets the field: the new text is filtered and cut to the limit
// without EN_MAXTEXT, the undo step is dropped, the modified flag cleared, and the view and caret
// return to the start.
void setText(HWND h, Edit& e, const char* text, bool notify) {
    e.text = filtered(h, text ? text : "");
    if (e.text.size() > e.limit) e.text.resize(e.limit);
    e.canUndo = false;
    e.modified = false;
    e.scrollX = 0;
    e.firstLine = 0;
    setSelection(h, e, 0, 0);
    if (notify) {
        notifyCommand(h, EN_UPDATE);
        notifyCommand(h, EN_CHANGE);
    }
}

LRESULT editProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // A window with no record gets default handling for every message.
    Edit* ep = records().forMessage(h, msg);
    if (!ep) return DefWindowProcA(h, msg, wp, lp);
    Edit& e = *ep;
    switch (msg) {
        case WM_CREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
            // The creation text is used only when it is a string; an integer resource id in
            // lpszName is ignored. It is set without notifications.
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
                setText(h, e, cs->lpszName, false);
            // ES_PASSWORD starts masking with '*'; EM_SETPASSWORDCHAR can change it later.
            if (styleOf(h) & ES_PASSWORD) e.password = '*';
            updateScrollBars(h, e);
            return 0;
        }
        case WM_GETDLGCODE:
            return getDlgCode(h, lp);
        case WM_ERASEBKGND:
            // paint fills the background itself, so erasing is skipped here.
            return 1;
        case WM_PAINT:
            paint(h, e);
            return 0;
        case WM_SETFONT:
            e.font = reinterpret_cast<HFONT>(wp);
            scrollCaretIntoView(h, e);
            // A non-zero lp asks for an immediate redraw; otherwise the font shows at the next
            // paint.
            if (lp) redraw(h);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(e.font);
        case WM_SETTEXT:
            setText(h, e, reinterpret_cast<const char*>(lp), true);
            return TRUE;
        case WM_GETTEXT: {
            // Example: a 5-byte buffer and the text "hello world" get 4 characters and a zero, and
            // 4 is returned; a zero size or null buffer gets nothing.
            if (!wp || !lp) return 0;
            const std::size_t n = std::min<std::size_t>(wp - 1, e.text.size());
            std::memcpy(reinterpret_cast<char*>(lp), e.text.data(), n);
            reinterpret_cast<char*>(lp)[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(e.text.size());
        case WM_ENABLE:
            redraw(h);
            return 0;
        case WM_SETFOCUS:
            e.focus = true;
            redraw(h);
            notifyCommand(h, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            e.focus = false;
            // Losing the focus ends any drag selection.
            e.tracking = false;
            redraw(h);
            notifyCommand(h, EN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN: {
            if (!keysTakenForPress(h)) return 0;
            const std::size_t c = charFromPos(h, e, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            // Shift extends from the existing anchor; otherwise the click places the caret.
            // Capture keeps mouse moves coming while the drag leaves the window.
            setSelection(h, e, (wp & MK_SHIFT) ? e.anchor : c, c);
            e.tracking = true;
            SetCapture(h);
            return 0;
        }
        case WM_MOUSEMOVE:
            // A drag keeps the anchor and moves only the caret, so the selection follows the
            // pointer either way.
            if (e.tracking)
                setSelection(h, e, e.anchor,
                             charFromPos(h, e, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
            return 0;
        case WM_LBUTTONUP:
            if (e.tracking) {
                e.tracking = false;
                ReleaseCapture();
            }
            return 0;
        case WM_LBUTTONDBLCLK: {
            const std::size_t c = charFromPos(h, e, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            // A double-click selects the word around the clicked character, with the caret at its
            // end.
            const auto [a, b] = wordAround(e.text, c);
            setSelection(h, e, a, b);
            return 0;
        }
        case WM_KEYDOWN:
            // F1 is the window's help key, not the control's.
            if (wp == VK_F1) return DefWindowProcA(h, msg, wp, lp);
            keyDown(h, e, wp);
            return 0;
        case WM_CHAR:
            character(h, e, wp);
            return 0;
        // A read-only field ignores cut entirely, copy included.
        case WM_CUT:
            if (!readOnly(h)) {
                copy(h, e);
                replaceSelection(h, e, "", true, true);
            }
            return 0;
        case WM_COPY:
            copy(h, e);
            return 0;
        case WM_PASTE:
            paste(h, e);
            return 0;
        case WM_CLEAR:
            if (!readOnly(h)) replaceSelection(h, e, "", true, true);
            return 0;
        case WM_UNDO:
        case EM_UNDO:
            undo(h, e);
            // The answer is canUndo after the undo, which stays TRUE once an undo step exists.
            return e.canUndo ? TRUE : FALSE;
        case EM_CANUNDO:
            return e.canUndo ? TRUE : FALSE;
        case EM_EMPTYUNDOBUFFER:
            e.canUndo = false;
            return 0;
        case EM_GETSEL: {
            const auto a = static_cast<DWORD>(selMin(e)), b = static_cast<DWORD>(selMax(e));
            if (wp) *reinterpret_cast<DWORD*>(wp) = a;
            if (lp) *reinterpret_cast<DWORD*>(lp) = b;
            // The out-parameters get full positions; the return value packs both into 16-bit
            // halves, each capped at 0xFFFF. Example: a selection from 70000 to 70010 returns
            // 0xFFFF twice.
            return MAKELONG(static_cast<WORD>(std::min<DWORD>(a, 0xFFFF)),
                            static_cast<WORD>(std::min<DWORD>(b, 0xFFFF)));
        }
        case EM_SETSEL: {
            // wp goes through intptr_t so -1 stays negative; a negative start drops the selection
            // and leaves the caret where it is.
            const auto start = static_cast<LONG>(static_cast<std::intptr_t>(wp));
            const auto end = static_cast<LONG>(lp);
            if (start < 0) {
                setSelection(h, e, e.caret, e.caret);  // -1 removes the selection
                return 0;
            }
            const std::size_t a = static_cast<std::size_t>(start);
            // A negative end selects to the end of the text; setSelection clamps anything past it.
            const std::size_t b = end < 0 ? e.text.size() : static_cast<std::size_t>(end);
            setSelection(h, e, a, b);
            return 0;
        }
        case EM_REPLACESEL:
            // wp decides whether the replacement can be undone.
            replaceSelection(h, e, lp ? reinterpret_cast<const char*>(lp) : "", wp != 0, true);
            return 0;
        case EM_LIMITTEXT:
            // A zero wp sets the code's upper cap rather than a limit of zero; text already longer
            // than the new limit stays as it is.
            e.limit = wp ? static_cast<std::size_t>(wp) : 0x7FFFFFFE;
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(e.limit);
        case EM_GETMODIFY:
            return e.modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            e.modified = wp != 0;
            return 0;
        case EM_SETREADONLY: {
            // The style bit is the only record of read-only; readOnly reads it each time, so the
            // change applies at once.
            const LONG_PTR s = GetWindowLongA(h, GWL_STYLE);
            SetWindowLongA(h, GWL_STYLE,
                           wp ? (s | ES_READONLY) : (s & ~static_cast<LONG_PTR>(ES_READONLY)));
            redraw(h);
            return TRUE;
        }
        case EM_SETPASSWORDCHAR:
            e.password = static_cast<char>(wp);
            redraw(h);
            return 0;
        case EM_GETPASSWORDCHAR:
            // Returned as unsigned char so characters above 127 are not negative.
            return static_cast<unsigned char>(e.password);
        case EM_SETTABSTOPS:
            InvalidateRect(h, nullptr, TRUE);
            // A null lp empties the list of stops.
            e.tabStops.assign(reinterpret_cast<const int*>(lp),
                              reinterpret_cast<const int*>(lp) + (lp ? wp : 0));
            return TRUE;
        case EM_SCROLLCARET:
            scrollCaretIntoView(h, e);
            redraw(h);
            return TRUE;
        case EM_GETRECT:
            if (lp) *reinterpret_cast<RECT*>(lp) = formatRect(h, e);
            return 0;
        // EM_SETRECTNP stores the rectangle like EM_SETRECT but does not repaint.
        case EM_SETRECT:
        case EM_SETRECTNP:
            // A null rectangle gives back the one the client area implies.
            e.rectSet = lp != 0;
            if (lp) e.rect = *reinterpret_cast<const RECT*>(lp);
            scrollCaretIntoView(h, e);
            if (msg == EM_SETRECT) redraw(h);
            return 0;
        case EM_POSFROMCHAR: {
            // A position past the end answers -1; otherwise x and y are packed into 16-bit halves.
            if (wp > e.text.size()) return -1;
            const POINT p = posFromChar(h, e, wp);
            return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
        }
        case EM_CHARFROMPOS: {
            const std::size_t c = charFromPos(h, e, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            // The low word is the character index and the high word its line, both cut to 16 bits.
            return MAKELONG(static_cast<WORD>(c),
                            static_cast<WORD>(lineIndexOf(layoutLines(h, e), c)));
        }
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(layoutLines(h, e).size());
        case EM_LINEINDEX: {
            const auto lines = layoutLines(h, e);
            // A negative wp asks for the caret's line; a line past the last answers -1.
            const auto line = static_cast<std::intptr_t>(wp) < 0 ? lineIndexOf(lines, e.caret)
                                                                 : static_cast<std::intptr_t>(wp);
            if (line >= static_cast<std::intptr_t>(lines.size())) return -1;
            return static_cast<LRESULT>(lines[static_cast<std::size_t>(line)].start);
        }
        // A negative wp means the caret; positions past the end count as the end.
        case EM_LINEFROMCHAR:
            return lineIndexOf(layoutLines(h, e), static_cast<std::intptr_t>(wp) < 0
                                                      ? e.caret
                                                      : std::min<std::size_t>(wp, e.text.size()));
        case EM_LINELENGTH: {
            // The length is that of the laid-out line holding the position, which in a wrapped
            // field is the wrapped piece.
            const std::size_t pos = static_cast<std::intptr_t>(wp) < 0
                                        ? e.caret
                                        : std::min<std::size_t>(wp, e.text.size());
            const auto lines = layoutLines(h, e);
            const VisualLine& l = lines[static_cast<std::size_t>(lineIndexOf(lines, pos))];
            return static_cast<LRESULT>(l.end - l.start);
        }
        case EM_GETLINE: {
            const auto lines = layoutLines(h, e);
            if (wp >= lines.size() || !lp) return 0;
            const VisualLine& l = lines[wp];
            auto* buf = reinterpret_cast<char*>(lp);
            // The caller stores the buffer size in its first WORD; the text is written over it, at
            // most that many characters with no zero added, and the count is returned.
            const std::size_t room = *reinterpret_cast<const WORD*>(buf);
            const std::size_t n = std::min(room, l.end - l.start);
            std::memcpy(buf, e.text.data() + l.start, n);
            return static_cast<LRESULT>(n);
        }
        case EM_GETFIRSTVISIBLELINE:
            return multiLine(h) ? e.firstLine : 0;
        case EM_LINESCROLL:
            // Sideways in average characters, down in lines; multi-line only.
            if (!multiLine(h)) return FALSE;
            // wp counts average character widths of the field's font, measured in a temporary DC;
            // lp counts lines, negative for up.
            if (wp) {
                Dc d(h, e);
                TEXTMETRICA tm;
                GetTextMetricsA(d.dc, &tm);
                scrollColumns(h, e,
                              static_cast<int>(static_cast<std::intptr_t>(wp)) * tm.tmAveCharWidth);
            }
            scrollLines(h, e, static_cast<int>(lp));
            return TRUE;
        case EM_SCROLL: {
            // Only the line and page codes up to SB_PAGEDOWN are accepted; the answer packs the
            // lines moved in the low word and TRUE in the high word.
            if (!multiLine(h) || wp > SB_PAGEDOWN) return FALSE;
            const LRESULT moved = verticalScroll(h, e, static_cast<WORD>(wp), 0, false);
            return MAKELONG(static_cast<WORD>(static_cast<SHORT>(moved)), TRUE);
        }
        case WM_VSCROLL:
            verticalScroll(h, e, LOWORD(wp), static_cast<SHORT>(HIWORD(wp)), true);
            return 0;
        case WM_HSCROLL:
            horizontalScroll(h, e, LOWORD(wp), static_cast<SHORT>(HIWORD(wp)));
            return 0;
        case WM_MOUSEWHEEL:
            wheelScroll(h, e, static_cast<SHORT>(HIWORD(wp)));
            return 0;
        case WM_SIZE:
            // The formatting rectangle follows the client area again.
            e.rectSet = false;
            scrollCaretIntoView(h, e);
            redraw(h);
            return 0;
        default:
            return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

// CS_DBLCLKS makes double-clicks arrive as WM_LBUTTONDBLCLK for word selection; the cursor is the
// I-beam.
void registerEditClass() {
    registerClass("Edit", editProc, CS_DBLCLKS, LoadCursorA(nullptr, IDC_IBEAM), -1);
}

}  // namespace win::controls
