// Dialogs: creation from templates, the dialog class's default procedure,
// the modal loop and the helpers on dialog items.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/controls/control_classes.h"
#include "platform/controls/control_support.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_internal.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/resource_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/modal_wait.h"

namespace win::dialogs {
namespace {

// One record per dialog window, looked up by handle. dialogClassProc creates it at WM_NCCREATE,
// createDialog creates it when the template names another class, and WM_NCDESTROY drops it.
controls::Records<Dialog>& records() {
    static controls::Records<Dialog> r;
    return r;
}

// Dialog base units from a font: the average width of the letters and the
// character height.
void measureFont(Dialog& d) {
    // The memory DC only serves as a surface to select the font into, and the old object is put
    // back before the DC is deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, controls::fontOrDefault(d.font));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SIZE s;
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32A(dc, letters, 52, &s);
    SelectObject(dc, old);
    DeleteDC(dc);
    // The extent of the 52 letters divided by 26 is twice the average width, so adding 1 and
    // halving rounds it: a cx of 364 gives 14, then (14+1)/2 = 7. The floor of 1 keeps dialog-unit
    // conversion from collapsing to zero.
    d.baseX = std::max(1, static_cast<int>((s.cx / 26 + 1) / 2));
    d.baseY = std::max(1, static_cast<int>(tm.tmHeight));
}

RECT toPixels(const Dialog& d, int x, int y, int cx, int cy) {
    // A horizontal dialog unit is a quarter of baseX and a vertical one an eighth of baseY. The
    // far edges are converted from x+cx rather than from cx, so rounding does not pile up: with
    // baseX 6, x=10 and cx=50 give left 15 and right 90.
    return {x * d.baseX / 4, y * d.baseY / 8, (x + cx) * d.baseX / 4, (y + cy) * d.baseY / 8};
}

bool isPushButton(HWND h) {
    // The control's own WM_GETDLGCODE answer decides, so any class that reports either push-button
    // code counts, whatever its class name.
    return (SendMessageA(h, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) !=
           0;
}

void setButtonDefault(HWND button, bool isDefault) {
    // Anything that is not a push button is skipped, so BM_SETSTYLE never turns a check box or
    // radio button into a push button.
    if (!button || !isPushButton(button)) return;
    SendMessageA(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// Which push button looks like the default one: the focused push button, or
// else the dialog's default button.
void showDefaultButton(HWND dialog, HWND focus) {
    Dialog* d = dialogOf(dialog);
    if (!d) return;
    HWND def = d->defaultId ? GetDlgItem(dialog, d->defaultId) : nullptr;
    HWND want = (focus && IsChild(dialog, focus) && isPushButton(focus)) ? focus : def;
    // Only buttons whose current default look differs from the wanted one are restyled, which
    // avoids needless redraws.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (isPushButton(c)) {
            const bool isDef = (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
            if (isDef != (c == want)) setButtonDefault(c, c == want);
        }
}

HFONT makeDialogFont(const DialogTemplate& t) {
    // Converts points to pixels at 96 per inch, rounded by adding half of 72. A negative height
    // asks for the character height: 8 pt gives (768+36)/72 = 11, so -11.
    const int height = -(t.pointSize * 96 + 36) / 72;
    return CreateFontA(height, 0, 0, 0, t.weight, t.italic ? TRUE : FALSE, FALSE, FALSE, 0, 0, 0, 0,
                       0, t.face.c_str());
}

POINT placeDialog(const DialogTemplate& t, const RECT& frame, HWND parent, const Dialog& d) {
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    POINT p{t.x * d.baseX / 4, t.y * d.baseY / 8};
    // A child dialog keeps its position relative to the parent's client area and is not kept on
    // the screen.
    if (t.style & WS_CHILD) return p;
    if (t.style & DS_CENTER) {
        // DS_CENTER centres the whole frame on the screen, whatever the parent.
        const RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        p = {area.left + (area.right - area.left - w) / 2,
             area.top + (area.bottom - area.top - h) / 2};
    } else if (parent && !(t.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        p.x += origin.x;
        p.y += origin.y;
    }
    // AdjustWindowRectEx leaves frame.left and frame.top negative by the border and caption sizes,
    // so adding them places the client area, not the frame, at the template point.
    if (!(t.style & DS_CENTER)) {
        p.x += frame.left;
        p.y += frame.top;
    }
    // Kept on the screen.
    p.x = std::clamp(static_cast<int>(p.x), 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
    p.y = std::clamp(static_cast<int>(p.y), 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
    return p;
}

bool createItems(HWND dialog, const DialogTemplate& t, Dialog& d, HINSTANCE instance) {
    for (const TemplateItem& it : t.items) {
        DWORD style = it.style | WS_CHILD;
        // WS_EX_NOPARENTNOTIFY keeps the creation and destruction of each control from sending
        // WM_PARENTNOTIFY to the dialog.
        DWORD ex = it.exStyle | WS_EX_NOPARENTNOTIFY;
        std::string cls = it.className;
        // The class name is compared upper-cased, while its original spelling is what
        // CreateWindowExA gets.
        std::string upper = cls;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Bordered fields get the sunken edge of the three-dimensional look.
        if ((upper == "EDIT" || upper == "LISTBOX") && (style & WS_BORDER)) {
            style &= ~static_cast<DWORD>(WS_BORDER);
            ex |= WS_EX_CLIENTEDGE;
        }
        const RECT r = toPixels(d, it.x, it.y, it.cx, it.cy);
        // An ordinal text, such as a resource id for a static control, is passed as
        // MAKEINTRESOURCE rather than as a string.
        LPCSTR text = it.textIsOrdinal ? MAKEINTRESOURCEA(it.textOrdinal) : it.text.c_str();
        HWND c = CreateWindowExA(
            ex, cls.c_str(), text, style, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<WORD>(it.id))),
            instance, nullptr);
        if (!c) {
            // With DS_NOFAILCREATE a control that fails is left out. Otherwise the whole dialog
            // fails, and createDialog destroys it.
            if (t.style & DS_NOFAILCREATE) continue;
            return false;
        }
        // Each control gets the dialog's font, which is null when the template has none. FALSE
        // skips a redraw, since nothing is shown yet.
        SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(d.font), FALSE);
        // The first BS_DEFPUSHBUTTON in template order becomes the default id; later ones are
        // ignored.
        if (!d.defaultId && upper == "BUTTON" && (it.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            d.defaultId = it.id;
    }
    return true;
}

HWND createDialog(HINSTANCE instance, const void* data, HWND parent, DLGPROC proc, LPARAM param,
                  bool modal) {
    DialogTemplate t;
    if (!parseTemplate(data, t)) return nullptr;
    // The probe measures base units before any window exists, because the frame size and the
    // position depend on them.
    Dialog probe;
    HFONT font = nullptr;
    if (t.hasFont) font = makeDialogFont(t);
    probe.font = font;
    measureFont(probe);

    // WS_VISIBLE is removed so the dialog stays hidden while its controls are built and
    // WM_INITDIALOG runs. It is shown at the end if the template asked for it.
    DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
    DWORD ex = t.exStyle;
    if (style & DS_MODALFRAME) ex |= WS_EX_DLGMODALFRAME;
    // A DS_CONTROL dialog is embedded as a control. It loses caption and system menu, and
    // WS_EX_CONTROLPARENT lets the parent's Tab order walk into its controls.
    if (style & DS_CONTROL) {
        style &= ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU);
        ex |= WS_EX_CONTROLPARENT;
    }
    HMENU menu = nullptr;
    if (!(style & WS_CHILD)) {
        if (t.menuId)
            menu = LoadMenuA(instance, MAKEINTRESOURCEA(t.menuId));
        else if (!t.menuName.empty())
            menu = LoadMenuA(instance, t.menuName.c_str());
    }
    RECT frame = toPixels(probe, 0, 0, t.cx, t.cy);
    // Grows the client size into the full window size for this style, menu and extended style.
    AdjustWindowRectEx(&frame, style, menu != nullptr, ex);
    const POINT at = placeDialog(t, frame, parent, probe);
    HWND owner = parent;
    // A top-level dialog is owned by the root window of the given parent, not by a child window.
    if (!(style & WS_CHILD) && owner) owner = GetAncestor(owner, GA_ROOT);
    const char* cls = t.className.empty() ? kDialogClassName : t.className.c_str();
    HWND h =
        CreateWindowExA(ex, cls, t.caption.c_str(), style, at.x, at.y, frame.right - frame.left,
                        frame.bottom - frame.top, owner, menu, instance, nullptr);
    if (!h) {
        if (font) DeleteObject(font);
        return nullptr;
    }
    Dialog* d = records().get(h);
    if (!d) d = records().create(h);
    d->font = font;
    d->ownsFont = font != nullptr;
    d->baseX = probe.baseX;
    d->baseY = probe.baseY;
    d->modal = modal;
    // The procedure is installed only after CreateWindowExA returns, so messages during creation
    // reach default handling alone.
    SetWindowLongPtrA(h, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    // Destroying the window on failure lets WM_NCDESTROY delete the owned font and drop the
    // record.
    if (!createItems(h, t, *d, instance)) {
        DestroyWindow(h);
        return nullptr;
    }
    // Sent through DefDlgProcA, so the dialog procedure also sees the font.
    if (font) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HWND first = firstTabItem(h);
    const LRESULT wantsFocus =
        SendMessageA(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The procedure may have destroyed the dialog during WM_INITDIALOG; if so, nothing more is
    // touched.
    if (!IsWindow(h)) return nullptr;
    // A visible dialog focuses the control at once. A hidden one saves it for restoreFocus when it
    // is activated.
    if (wantsFocus && first) {
        if (t.style & WS_VISIBLE)
            focusControl(h, first);
        else if (Dialog* again = dialogOf(h))
            again->savedFocus = first;
    }
    showDefaultButton(h, GetFocus());
    if (t.style & WS_VISIBLE) {
        ShowWindow(h, SW_SHOWNORMAL);
        UpdateWindow(h);
    }
    return h;
}

const void* findTemplate(HINSTANCE instance, LPCSTR name) {
    // Finds the dialog template among the module's resources; null when there is none.
    HRSRC r = FindResourceA(instance, name, MAKEINTRESOURCEA(RT_DIALOG_ID));
    if (!r) return nullptr;
    return LockResource(LoadResource(instance, r));
}

void restoreFocus(HWND h, Dialog& d) {
    HWND f = d.savedFocus;
    // The saved control is used only while it is still a visible, enabled child; otherwise the
    // first tab stop gets the keys.
    if (!f || !IsWindow(f) || !IsChild(h, f) || !IsWindowVisible(f) || !IsWindowEnabled(f))
        f = firstTabItem(h);
    if (f) focusControl(h, f);
}

LRESULT defaultHandling(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Dialog* d = dialogOf(h);
    switch (msg) {
        case WM_ERASEBKGND: {
            HDC dc = reinterpret_cast<HDC>(wp);
            RECT rc;
            GetClientRect(h, &rc);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            // WM_CTLCOLORDLG lets the procedure supply a brush. A zero answer falls back to the
            // button-face brush.
            LRESULT b = SendMessageA(h, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(h));
            FillRect(dc, &rc, b ? reinterpret_cast<HBRUSH>(b) : controls::sysBrush(COLOR_BTNFACE));
            return 1;
        }
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSCROLLBAR:
            // Zero means no brush, so the caller keeps its own colours.
            return 0;
        case WM_CLOSE: {
            // Closing becomes a posted Cancel click, which arrives after WM_CLOSE returns. A
            // disabled Cancel button refuses with a beep, and a missing one still posts, with a
            // null lParam.
            HWND cancel = GetDlgItem(h, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel)) {
                MessageBeep(0);
                return 0;
            }
            PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
            return 0;
        }
        case WM_ACTIVATE:
            if (!d) break;
            // Deactivation saves the focused child and activation restores it, so switching away
            // and back returns the keys to the same control.
            if (LOWORD(wp) == WA_INACTIVE) {
                HWND f = GetFocus();
                if (f && IsChild(h, f)) d->savedFocus = f;
            } else {
                restoreFocus(h, *d);
            }
            return 0;
        case WM_SETFOCUS:
            if (d) restoreFocus(h, *d);
            return 0;
        case WM_SHOWWINDOW:
            // Hiding (wp zero) saves the focus as well, for the next activation.
            if (d && !wp) {
                HWND f = GetFocus();
                if (f && IsChild(h, f)) d->savedFocus = f;
            }
            return DefWindowProcA(h, msg, wp, lp);
        case DM_GETDEFID:
            // DC_HASDEFID in the high word marks the low word as a valid id. Zero means none, and
            // enter() then uses IDOK.
            if (d && d->defaultId) return MAKELONG(static_cast<WORD>(d->defaultId), DC_HASDEFID);
            return 0;
        case DM_SETDEFID:
            if (!d) return FALSE;
            // The old default button's look is cleared first, since showDefaultButton only knows
            // the new id.
            setButtonDefault(d->defaultId ? GetDlgItem(h, d->defaultId) : nullptr, false);
            d->defaultId = static_cast<int>(wp);
            showDefaultButton(h, GetFocus());
            return TRUE;
        case WM_NEXTDLGCTL: {
            HWND target = nullptr;
            // A nonzero low word of lParam means wParam is the control itself. Otherwise a nonzero
            // wParam means the previous tab stop.
            if (LOWORD(static_cast<std::uintptr_t>(lp)))
                target = reinterpret_cast<HWND>(wp);
            else
                target = GetNextDlgTabItem(h, GetFocus(), wp ? TRUE : FALSE);
            if (target) focusControl(h, target);
            return 0;
        }
        case WM_SETFONT:
            // Only the handle is stored; the controls keep their fonts.
            if (d) d->font = reinterpret_cast<HFONT>(wp);
            return 0;
        case WM_GETFONT:
            return d ? reinterpret_cast<LRESULT>(d->font) : 0;
        case WM_NCDESTROY:
            // After the record is dropped, dialogOf returns null, which ends runModal's loop.
            if (d && d->ownsFont) DeleteObject(d->font);
            records().drop(h);
            return DefWindowProcA(h, msg, wp, lp);
        default:
            break;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

bool returnsDirectly(UINT msg) {
    // For these messages the procedure's return value is the result itself, a brush or a focus
    // request, rather than DWLP_MSGRESULT. The colour messages from WM_CTLCOLORMSGBOX to
    // WM_CTLCOLORSTATIC have consecutive numbers.
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG;
}

LRESULT dialogClassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // The record is made at the first message, so default handling during creation finds it.
    if (msg == WM_NCCREATE) records().create(h);
    return DefDlgProcA(h, msg, wp, lp);
}

// How the modal loop is left, however it ends (an exception from a
// procedure or from the wait too): the owner enabled again first, so that it
// is activated, then the dialog destroyed while the frame of its caller,
// whose data its procedure reads, still exists.
struct ModalExit {
    HWND dialog = nullptr;
    HWND owner = nullptr;
    // True only when the owner was enabled at entry, so a nested modal dialog never enables an
    // owner disabled by an outer one.
    bool reenable = false;
    ~ModalExit() {
        if (reenable && IsWindow(owner)) EnableWindow(owner, TRUE);
        if (IsWindow(dialog)) DestroyWindow(dialog);
    }
};

INT_PTR runModal(HWND h, HWND owner) {
    // keepFocus comes before EnableWindow, because disabling the owner takes the keys from it.
    ModalExit exit{h, owner, owner && IsWindowEnabled(owner)};
    if (exit.reenable) {
        keepFocus(owner);
        EnableWindow(owner, FALSE);
    }
    // A template without WS_VISIBLE is shown here.
    if (!IsWindowVisible(h)) {
        ShowWindow(h, SW_SHOWNORMAL);
        UpdateWindow(h);
    }
    MSG m;
    for (;;) {
        // The loop ends when EndDialog has set ended or when the window has been destroyed and its
        // record dropped.
        Dialog* d = dialogOf(h);
        if (!d || d->ended) break;
        // On WM_QUIT the quit is posted again, so the caller's own loop ends too.
        if (!ModalGetMessage(&m)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (!IsDialogMessageA(h, &m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    Dialog* d = dialogOf(h);
    // -1 when the dialog was destroyed without its record remaining.
    return d ? d->result : -1;
}

}  // namespace

Dialog* dialogOf(HWND dialog) {
    return records().get(dialog);
}

SIZE baseUnitsOf(HFONT font) {
    Dialog probe;
    probe.font = font;
    measureFont(probe);
    return {probe.baseX, probe.baseY};
}

void keepFocus(HWND dialog) {
    Dialog* d = dialogOf(dialog);
    HWND f = GetFocus();
    // Only a focused child of the dialog is kept; focus elsewhere leaves the earlier saved
    // control.
    if (d && f && IsChild(dialog, f)) d->savedFocus = f;
}

HWND firstTabItem(HWND dialog) {
    // With no control and FALSE, the search starts from the last position and moves forward. It
    // wraps to index 0, so the first tab stop is found.
    return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

void focusControl(HWND dialog, HWND control) {
    if (!control) return;
    // While the dialog is hidden the control is only remembered, and restoreFocus gives it the
    // keys later.
    if (!IsWindowVisible(dialog)) {
        if (Dialog* d = dialogOf(dialog)) d->savedFocus = control;
        return;
    }
    SetFocus(control);
    // DLGC_HASSETSEL controls get all their text selected, from 0 to -1, as when tabbing into an
    // edit field.
    if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageA(control, EM_SETSEL, 0, -1);
    showDefaultButton(dialog, control);
}

void registerDialogClass() {
    WNDCLASSA wc;
    wc.lpszClassName = kDialogClassName;
    wc.lpfnWndProc = dialogClassProc;
    // CS_GLOBALCLASS lets any module in the process create windows of this class.
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    // DLGWINDOWEXTRA reserves the window bytes that hold DWLP_MSGRESULT and DWLP_DLGPROC.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
}

}  // namespace win::dialogs

namespace win {

using namespace dialogs;

LRESULT DefDlgProcA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(h, DWLP_DLGPROC));
    if (proc) {
        // Cleared so a result left by an earlier message is never returned for this one.
        SetWindowLongPtrA(h, DWLP_MSGRESULT, 0);
        const INT_PTR r = proc(h, msg, wp, lp);
        // The procedure may have destroyed the window, so its value is returned without touching
        // the window again.
        if (!IsWindow(h)) return r;
        // A nonzero answer means handled: the result comes from DWLP_MSGRESULT, except for
        // messages listed in returnsDirectly.
        if (r) return returnsDirectly(msg) ? r : GetWindowLongPtrA(h, DWLP_MSGRESULT);
        // An unhandled WM_INITDIALOG answers 0, so createDialog does not move the focus.
        if (msg == WM_INITDIALOG) return 0;
    }
    return defaultHandling(h, msg, wp, lp);
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, const void* t, HWND parent, DLGPROC proc,
                                LPARAM param) {
    return createDialog(instance, t, parent, proc, param, false);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    const void* t = findTemplate(instance, name);
    return t ? createDialog(instance, t, parent, proc, param, false) : nullptr;
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const void* t, HWND parent, DLGPROC proc,
                                LPARAM param) {
    // The modal owner is the root of the given parent, so the whole top-level window is disabled.
    HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    HWND h = createDialog(instance, t, owner, proc, param, true);
    if (!h) return -1;
    return runModal(h, owner);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    const void* t = findTemplate(instance, name);
    if (!t) return -1;
    return DialogBoxIndirectParamA(instance, t, parent, proc, param);
}

BOOL EndDialog(HWND h, INT_PTR result) {
    Dialog* d = dialogOf(h);
    if (!d) return FALSE;
    // ended and result are recorded here for runModal. A modeless dialog gets only these flags and
    // stays alive.
    d->ended = true;
    d->result = result;
    if (d->modal) {
        // The owner comes back before the dialog goes, so that it is activated.
        HWND owner = GetWindow(h, GW_OWNER);
        if (owner && !IsWindowEnabled(owner)) EnableWindow(owner, TRUE);
        // Hidden without activating anything; ModalExit destroys it after the loop.
        SetWindowPos(h, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The posted WM_NULL wakes ModalGetMessage so the loop sees ended.
        PostMessageA(h, WM_NULL, 0, 0);
    }
    return TRUE;
}

BOOL MapDialogRect(HWND h, RECT* r) {
    Dialog* d = dialogOf(h);
    if (!d || !r) return FALSE;
    *r = {r->left * d->baseX / 4, r->top * d->baseY / 8, r->right * d->baseX / 4,
          r->bottom * d->baseY / 8};
    return TRUE;
}

LONG GetDialogBaseUnits() {
    Dialog probe;
    // A null font measures the dialogs' default font.
    measureFont(probe);
    return MAKELONG(static_cast<WORD>(probe.baseX), static_cast<WORD>(probe.baseY));
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessageA(c, msg, wp, lp) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SetWindowTextA(c, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) {
        // Without the item the buffer is emptied, so callers read an empty string.
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(c, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char buf[32];
    if (isSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    else
        std::snprintf(buf, sizeof buf, "%u", value);
    return SetDlgItemTextA(dialog, id, buf);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    char buf[64];
    // Text past 63 characters is cut off.
    GetDlgItemTextA(dialog, id, buf, sizeof buf);
    char* end = nullptr;
    const char* p = buf;
    while (*p == ' ')
        ++p;
    const long long v = std::strtoll(p, &end, 10);
    // Parses the text after leading spaces; the number must end at the end of the text or at a
    // space. " 42" gives 42, and "42x" fails.
    bool ok = end != p && (*end == 0 || *end == ' ');
    // Unsigned values must fit 0..0xFFFFFFFF, so "-5" fails. A signed -1 is returned as
    // 0xFFFFFFFF.
    if (ok && !isSigned && (v < 0 || v > 0xFFFFFFFFLL)) ok = false;
    if (ok && isSigned && (v < -2147483648LL || v > 2147483647LL)) ok = false;
    if (translated) *translated = ok ? TRUE : FALSE;
    // 0 on failure; only *translated tells that apart from a real 0.
    return ok ? static_cast<UINT>(v) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) return FALSE;
    SendMessageA(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND c = GetDlgItem(dialog, id);
    return c ? static_cast<UINT>(SendMessageA(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    // Every id from first to last inclusive is set, and missing ids are skipped. A check id
    // outside the range unchecks them all.
    for (int id = first; id <= last; ++id)
        if (HWND c = GetDlgItem(dialog, id))
            SendMessageA(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

void registerControlClasses() {
    // Registers each control class, then the dialog class.
    controls::registerButtonClass();
    controls::registerStaticClass();
    controls::registerEditClass();
    controls::registerListBoxClass();
    controls::registerComboBoxClasses();
    controls::registerUpDownClass();
    controls::registerProgressClass();
    controls::registerTabClass();
    controls::registerTrackBarClass();
    controls::registerStatusBarClass();
    controls::registerToolBarClasses();
    controls::registerScrollBarClass();
    controls::registerHeaderClass();
    controls::registerTreeViewClass();
    controls::registerRichEditClass();
    dialogs::registerDialogClass();
}

}  // namespace win
