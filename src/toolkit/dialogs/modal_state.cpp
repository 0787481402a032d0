/*
 * Copies a loaded dialog's whole state (record, text, icon, placement and every child control's
 * contents) into the modal instance that runs it, and back again when that instance closes.
 * ModalInstanceOpen puts the instance in slot 0, gives it a new DialogRecord and copies state in;
 * ModalInstanceClose stores the pressed button and focused field, copies state back, then frees
 * the record and ends the dialog. Around modal runs, other dialogs and toolkit frames are disabled
 * and re-enabled, and capture, activation and focus are handed back. FreezeWindowContents keeps
 * per-window bitmap snapshots with use counts, so nested freezes need as many thaws.
 */
#include "toolkit/dialogs/modal_state.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/gdi/gdi.h"
#include "platform/window/user_api.h"
#include "toolkit/core/frozen_copy.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/control_atoms.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_procedure.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_lists.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/field_values.h"

namespace tk {
namespace {

// The LONG_PTR style is narrowed to the 32-bit style bits.
win::DWORD styleOf(win::HWND h) {
    return static_cast<win::DWORD>(win::GetWindowLongPtrA(h, win::GWL_STYLE));
}

// Direct children only, in Z order; DialogCopyState pairs the two dialogs' controls by their
// position in this order.
std::vector<win::HWND> childrenOf(win::HWND h) {
    std::vector<win::HWND> out;
    for (win::HWND c = win::GetWindow(h, win::GW_CHILD); c; c = win::GetWindow(c, win::GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

// The control's screen rectangle, mapped through its two corners into the dialog's client
// coordinates that SetWindowPos expects for a child.
win::RECT clientRectOf(win::HWND dialog, win::HWND c) {
    win::RECT r{};
    win::GetWindowRect(c, &r);
    win::MapWindowPoints(nullptr, dialog, reinterpret_cast<win::POINT*>(&r), 2);
    return r;
}

bool isToolkitWindowClass(win::HWND h) {
    // A null parent or owner counts as a toolkit window, so a dialog with neither is treated like
    // one owned by the toolkit.
    if (!h) return true;
    char name[32] = {};
    win::GetClassNameA(h, name, sizeof name);
    const std::string_view n(name);
    return n == "VERAZIDERAD" || n == "DODAVAZED" || n == "VIRADERIZA";
}

// tabStops and buddy are left untouched on the target; tab stops reach the control through
// copyList and copyByClass, and the buddy's range through copyChild.
void copyFieldRecord(FieldRecord& to, const FieldRecord& from) {
    to.value = from.value;
    to.minimum = from.minimum;
    to.maximum = from.maximum;
    to.smallStep = from.smallStep;
    to.largeStep = from.largeStep;
    to.spinBase = from.spinBase;
    to.valueSet = from.valueSet;
    to.textColour = from.textColour;
    to.backgroundColour = from.backgroundColour;
    to.leftByTab = from.leftByTab;
    to.maximumLength = from.maximumLength;
    to.formatText = from.formatText;
    to.stretchRight = from.stretchRight;
    to.stretchBottom = from.stretchBottom;
    to.stretchFlags = from.stretchFlags;
    to.flags = from.flags;
}

std::string itemText(win::HWND h, win::UINT lenMsg, win::UINT textMsg, int i) {
    // The returned length excludes the terminator, so one char is added; a negative error result
    // counts as 0. The final resize trims the string at the first null.
    const auto n = win::SendMessageA(h, lenMsg, static_cast<win::WPARAM>(i), 0);
    std::string s(static_cast<std::size_t>(std::max<win::LRESULT>(n, 0)) + 1, '\0');
    win::SendMessageA(h, textMsg, static_cast<win::WPARAM>(i),
                      reinterpret_cast<win::LPARAM>(s.data()));
    s.resize(std::strlen(s.c_str()));
    return s;
}

void copyList(win::HWND to, win::HWND from, const FieldRecord* fromRecord) {
    win::SendMessageA(to, win::LB_RESETCONTENT, 0, 0);
    // Tab stops are set before any item is added, from a copy because the message takes a
    // non-const pointer.
    if (fromRecord && !fromRecord->tabStops.empty()) {
        std::vector<int> stops = fromRecord->tabStops;
        win::SendMessageA(to, win::LB_SETTABSTOPS, stops.size(),
                          reinterpret_cast<win::LPARAM>(stops.data()));
    }
    const int n = static_cast<int>(win::SendMessageA(from, win::LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        std::string s = itemText(from, win::LB_GETTEXTLEN, win::LB_GETTEXT, i);
        win::SendMessageA(to, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(s.c_str()));
    }
    // Multi-select lists copy each item's selected state (LB_GETSEL above 0); single-select lists
    // copy the current selection, where -1 means none.
    if (styleOf(from) & (win::LBS_MULTIPLESEL | win::LBS_EXTENDEDSEL)) {
        for (int i = 0; i < n; ++i)
            win::SendMessageA(
                to, win::LB_SETSEL,
                win::SendMessageA(from, win::LB_GETSEL, static_cast<win::WPARAM>(i), 0) > 0, i);
    } else {
        win::SendMessageA(
            to, win::LB_SETCURSEL,
            static_cast<win::WPARAM>(win::SendMessageA(from, win::LB_GETCURSEL, 0, 0)), 0);
    }
}

void copyCombo(win::HWND to, win::HWND from, const FieldRecord* fromRecord) {
    win::SendMessageA(to, win::CB_RESETCONTENT, 0, 0);
    const int n = static_cast<int>(win::SendMessageA(from, win::CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        std::string s = itemText(from, win::CB_GETLBTEXTLEN, win::CB_GETLBTEXT, i);
        win::SendMessageA(to, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(s.c_str()));
    }
    // The selection is copied after the items exist, so its index refers to the same item.
    win::SendMessageA(to, win::CB_SETCURSEL,
                      static_cast<win::WPARAM>(win::SendMessageA(from, win::CB_GETCURSEL, 0, 0)),
                      0);
    // The text limit is set only for a positive maximum length; 0 leaves the control's default.
    if (fromRecord && fromRecord->maximumLength > 0)
        win::SendMessageA(to, win::CB_LIMITTEXT,
                          static_cast<win::WPARAM>(fromRecord->maximumLength), 0);
}

void copyTab(win::HWND to, win::HWND from) {
    win::SendMessageA(to, win::TCM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < tabItemCount(from); ++i) {
        std::string text(1026, '\0');
        // Each item is read and written with its TabItemExtra data placed right behind the header,
        // so page data travels with the text.
        struct {
            win::TCITEMHEADERA head;
            TabItemExtra extra;
        } item;
        item.head.mask = win::TCIF_TEXT | win::TCIF_PARAM;
        item.head.pszText = text.data();
        item.head.cchTextMax = 1025;
        win::SendMessageA(from, win::TCM_GETITEMA, static_cast<win::WPARAM>(i),
                          reinterpret_cast<win::LPARAM>(&item));
        // pszText is pointed back at the local buffer before insertion, so the inserted text is
        // the copied one.
        item.head.pszText = text.data();
        win::SendMessageA(to, win::TCM_INSERTITEMA, static_cast<win::WPARAM>(i),
                          reinterpret_cast<win::LPARAM>(&item));
    }
    win::SendMessageA(to, win::TCM_SETCURSEL,
                      static_cast<win::WPARAM>(win::SendMessageA(from, win::TCM_GETCURSEL, 0, 0)),
                      0);
}

// Range, selection, page and line sizes are set without redraw, and the final position with
// redraw, giving one repaint.
void copyTrackbar(win::HWND to, win::HWND from) {
    const auto get = [from](win::UINT m) { return win::SendMessageA(from, m, 0, 0); };
    const auto lo = get(win::TBM_GETRANGEMIN), hi = get(win::TBM_GETRANGEMAX);
    win::SendMessageA(to, win::TBM_SETRANGEMIN, win::FALSE, lo);
    win::SendMessageA(to, win::TBM_SETRANGEMAX, win::FALSE, hi);
    if (styleOf(from) & win::TBS_ENABLESELRANGE) {
        win::SendMessageA(to, win::TBM_SETSELSTART, win::FALSE, get(win::TBM_GETSELSTART));
        win::SendMessageA(to, win::TBM_SETSELEND, win::FALSE, get(win::TBM_GETSELEND));
    }
    win::SendMessageA(to, win::TBM_SETPAGESIZE, 0, get(win::TBM_GETPAGESIZE));
    win::SendMessageA(to, win::TBM_SETLINESIZE, 0, get(win::TBM_GETLINESIZE));
    const auto ticks = get(win::TBM_GETNUMTICS);
    // The tick frequency is rebuilt from the tick count, which includes both ends. Example: range
    // 0 to 100 with 11 ticks gives (100 - 0) / 10 = 10.
    if (ticks > 1)
        win::SendMessageA(to, win::TBM_SETTICFREQ,
                          static_cast<win::WPARAM>((hi - lo) / (ticks - 1)), 0);
    win::SendMessageA(to, win::TBM_SETPOS, win::TRUE, get(win::TBM_GETPOS));
}

void copyByClass(win::HWND to, win::HWND from, FieldRecord* fromRecord) {
    const win::DWORD style = styleOf(from);
    switch (controlClassOf(from)) {
        case ControlClass::Button:
            win::SendMessageA(
                to, win::BM_SETCHECK,
                static_cast<win::WPARAM>(win::SendMessageA(from, win::BM_GETCHECK, 0, 0)), 0);
            // The image handle is handed over as is, so both buttons show the same bitmap or icon.
            if (style & (win::BS_BITMAP | win::BS_ICON)) {
                const win::UINT type =
                    (style & win::BS_BITMAP) ? win::IMAGE_BITMAP : win::IMAGE_ICON;
                win::SendMessageA(to, win::BM_SETIMAGE, type,
                                  win::SendMessageA(from, win::BM_GETIMAGE, type, 0));
            }
            break;
        case ControlClass::Static: {
            const int kind = FieldImageKind(from);
            // Kind 0 means no image; 1 is a bitmap, 2 an icon and any other kind an enhanced
            // metafile.
            if (kind != 0) {
                const win::UINT type = kind == 1   ? win::IMAGE_BITMAP
                                       : kind == 2 ? win::IMAGE_ICON
                                                   : win::IMAGE_ENHMETAFILE;
                win::SendMessageA(to, win::STM_SETIMAGE, type,
                                  win::SendMessageA(from, win::STM_GETIMAGE, type, 0));
            }
            break;
        }
        case ControlClass::ComboBox:
            copyCombo(to, from, fromRecord);
            break;
        case ControlClass::ListBox:
            copyList(to, from, fromRecord);
            break;
        case ControlClass::Tab:
            copyTab(to, from);
            break;
        case ControlClass::Progress: {
            win::PBRANGE range;
            // A wParam of TRUE asks for the low limit, and PBRANGE receives both limits.
            win::SendMessageA(from, win::PBM_GETRANGE, win::TRUE,
                              reinterpret_cast<win::LPARAM>(&range));
            win::SendMessageA(to, win::PBM_SETRANGE32, static_cast<win::WPARAM>(range.iLow),
                              range.iHigh);
            win::SendMessageA(
                to, win::PBM_SETPOS,
                static_cast<win::WPARAM>(win::SendMessageA(from, win::PBM_GETPOS, 0, 0)), 0);
            break;
        }
        case ControlClass::Grid:
            if (dialogPartHooks().gridCopy) dialogPartHooks().gridCopy(to, from);
            break;
        case ControlClass::Trackbar:
            copyTrackbar(to, from);
            break;
        case ControlClass::Edit:
        case ControlClass::NumericEdit:
            if (fromRecord && fromRecord->maximumLength > 0)
                win::SendMessageA(to, win::EM_LIMITTEXT,
                                  static_cast<win::WPARAM>(fromRecord->maximumLength), 0);
            if (fromRecord && !fromRecord->tabStops.empty() && (style & win::ES_MULTILINE)) {
                std::vector<int> stops = fromRecord->tabStops;
                win::SendMessageA(to, win::EM_SETTABSTOPS, stops.size(),
                                  reinterpret_cast<win::LPARAM>(stops.data()));
            }
            // The read-only state follows the source's ES_READONLY bit, since changing the style
            // word alone does not switch an edit control.
            win::SendMessageA(to, win::EM_SETREADONLY, (style & win::ES_READONLY) != 0, 0);
            break;
        case ControlClass::TreeView:
            // All items are deleted first, then the tree is copied from the source's root item.
            win::SendMessageA(to, win::TVM_DELETEITEM, 0,
                              reinterpret_cast<win::LPARAM>(win::TVI_ROOT));
            TreeCopyItems(to, nullptr, from,
                          reinterpret_cast<void*>(
                              win::SendMessageA(from, win::TVM_GETNEXTITEM, win::TVGN_ROOT, 0)));
            break;
        default:
            break;
    }
}

void copyChild(win::HWND toDialog, win::HWND to, win::HWND fromDialog, win::HWND from) {
    DialogRecord* fromRec = dialogRecordOf(fromDialog);
    DialogRecord* toRec = dialogRecordOf(toDialog);
    // A stretch field moves with its control, so resizing the target dialog stretches the matching
    // control.
    if (fromRec && toRec && fromRec->stretchField == from) toRec->stretchField = to;
    win::SetWindowLongPtrA(to, win::GWL_STYLE, static_cast<win::LONG_PTR>(styleOf(from)));
    const win::RECT r = clientRectOf(fromDialog, from);
    win::SetWindowPos(to, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    const ControlClass cls = controlClassOf(from);
    // Up-down controls and scroll bars only take style and placement; their values reach the
    // target through the buddy step below.
    if (cls == ControlClass::UpDown || cls == ControlClass::ScrollBar) return;
    FieldRecord* fr = fieldRecordOf(from);
    FieldRecord* tr = fieldRecordOf(to);
    if (fr && tr) copyFieldRecord(*tr, *fr);
    copyByClass(to, from, fr);
    // Tab controls keep their own text, which their items already carry.
    if (cls != ControlClass::Tab) win::SetWindowTextA(to, windowText(from).c_str());
    if (isEditLike(from))
        win::SendMessageA(
            to, win::EM_SETMODIFY,
            static_cast<win::WPARAM>(win::SendMessageA(from, win::EM_GETMODIFY, 0, 0)), 0);
    const bool enabled = win::IsWindowEnabled(from) != 0;
    // EnableWindow sends WM_ENABLE only when the state changes, so toggling it forces the control
    // to handle the final state even when it already had it.
    win::EnableWindow(to, !enabled);
    win::EnableWindow(to, enabled);
    win::SendMessageA(to, win::WM_SETFONT,
                      static_cast<win::WPARAM>(win::SendMessageA(from, win::WM_GETFONT, 0, 0)),
                      win::FALSE);
    // The buddy's range and up to two accelerators are copied only when both fields have buddies.
    if (fr && tr && fr->buddy && tr->buddy) {
        const auto range = win::SendMessageA(fr->buddy, win::UDM_GETRANGE, 0, 0);
        win::SendMessageA(tr->buddy, win::UDM_SETRANGE, 0, range);
        win::UDACCEL accel[2];
        const auto n = win::SendMessageA(fr->buddy, win::UDM_GETACCEL, 2,
                                         reinterpret_cast<win::LPARAM>(accel));
        if (n > 0)
            win::SendMessageA(tr->buddy, win::UDM_SETACCEL,
                              static_cast<win::WPARAM>(std::min<win::LRESULT>(n, 2)),
                              reinterpret_cast<win::LPARAM>(accel));
    }
}

// Blits the saved bitmap over the client area, selects the old object back before the memory DC is
// deleted, then frees the bitmap and clears the handle. ValidateRect drops any pending paint, so
// the restored picture is not painted over at once.
void restoreFrozen(win::HWND client, win::HBITMAP& bitmap) {
    win::RECT r{};
    win::GetClientRect(client, &r);
    win::HDC dc = win::GetDC(client);
    win::HDC mem = win::CreateCompatibleDC(dc);
    win::HGDIOBJ old = win::SelectObject(mem, bitmap);
    win::BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, win::SRCCOPY);
    win::SelectObject(mem, old);
    win::DeleteDC(mem);
    win::ReleaseDC(client, dc);
    win::DeleteObject(bitmap);
    bitmap = nullptr;
    win::ValidateRect(client, nullptr);
}

}  // namespace

// The record is assigned wholesale, then text, big icon and placement follow. A child-style
// dialog's screen rectangle is mapped into its parent's client area, because SetWindowPos places
// children in those coordinates.
void DialogCopyState(win::HWND to, win::HWND from) {
    DialogRecord* toRec = dialogRecordOf(to);
    DialogRecord* fromRec = dialogRecordOf(from);
    if (toRec && fromRec) *toRec = *fromRec;
    win::SetWindowTextA(to, windowText(from).c_str());
    win::SendMessageA(to, win::WM_SETICON, win::ICON_BIG,
                      win::SendMessageA(from, win::WM_GETICON, win::ICON_BIG, 0));
    win::RECT r{};
    win::GetWindowRect(from, &r);
    if (isChildStyle(from))
        win::MapWindowPoints(nullptr, win::GetParent(from), reinterpret_cast<win::POINT*>(&r), 2);
    win::SetWindowPos(to, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // Only the modal instance in slot 0 gets a size grip here, and only when it has a stretch
    // field.
    if (to == dialogTable().slots[0] && toRec && toRec->stretchField) DialogAddSizeGrip(to);
    std::vector<win::HWND> a = childrenOf(to), b = childrenOf(from);
    // Controls are paired by Z-order index; the shorter child list bounds the copy.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        copyChild(to, a[i], from, b[i]);
}

// Disables shown dialogs in slots 1 to count, except the given one and any dialog combined into
// it, and only those whose parent or owner is a toolkit window or none. With includeWindows, every
// visible toolkit frame other than the exception is disabled too.
void ModalDisableOthers(win::HWND except, bool includeWindows) {
    const DialogTable& t = dialogTable();
    for (int s = 1; s <= t.count; ++s) {
        win::HWND d = t.slots[s];
        if (d == except) continue;
        DialogRecord* rec = dialogRecordOf(d);
        if (!rec || rec->shown() != 1) continue;
        if (except && rec->combinedWindow == except) continue;
        win::HWND parent = isChildStyle(d) ? win::GetParent(d) : win::GetWindow(d, win::GW_OWNER);
        if (isToolkitWindowClass(parent)) win::EnableWindow(d, win::FALSE);
    }
    if (!includeWindows) return;
    for (const WindowSlot& slot : windowSystem().slots)
        if (slot.frame && slot.frame != except && win::IsWindowVisible(slot.frame))
            win::EnableWindow(slot.frame, win::FALSE);
}

void ModalHandBack(win::HWND wasActive, win::HWND hadFocus) {
    // Capture held by a window that is gone or hidden is released so that mouse input is not lost
    // to it.
    win::HWND capture = win::GetCapture();
    if (capture && (!win::IsWindow(capture) || !win::IsWindowVisible(capture)))
        win::ReleaseCapture();
    // Activation and focus go back only when nothing holds them now and the saved window still
    // exists and can take them.
    if (!win::GetActiveWindow() && wasActive && win::IsWindow(wasActive) &&
        win::IsWindowEnabled(wasActive))
        win::SetActiveWindow(wasActive);
    if (!win::GetFocus() && hadFocus && win::IsWindow(hadFocus) && win::IsWindowVisible(hadFocus))
        win::SetFocus(hadFocus);
}

void ModalEnableOthers(win::HWND except, bool includeWindows) {
    const DialogTable& t = dialogTable();
    // While any semi-modeless dialog is open, only the exception is enabled again and everything
    // else stays disabled.
    const bool onlyExcept = t.semiModelessCount > 0;
    auto enable = [&](win::HWND h) {
        if (!onlyExcept || h == except) win::EnableWindow(h, win::TRUE);
    };
    // Hidden ones too: a dialog or window hidden while it was disabled (a
    // semi-modeless dialog disables every window, shown or not) would come
    // back shown but dead.
    for (int s = 1; s <= t.count; ++s) {
        win::HWND d = t.slots[s];
        if (!dialogRecordOf(d)) continue;
        win::HWND parent = isChildStyle(d) ? win::GetParent(d) : win::GetWindow(d, win::GW_OWNER);
        if (isToolkitWindowClass(parent)) enable(d);
    }
    if (!includeWindows) return;
    for (const WindowSlot& slot : windowSystem().slots)
        if (slot.frame) enable(slot.frame);
}

// A dialog has graphics when it or any child field is a drawing target, or when the selected page
// of one of its tab controls has; the page is searched recursively unless it is the dialog itself.
bool DialogHasGraphics(win::HWND dialog) {
    DialogRecord* rec = dialogRecordOf(dialog);
    if (rec && rec->isDrawingTarget()) return true;
    for (win::HWND c : childrenOf(dialog)) {
        FieldRecord* f = fieldRecordOf(c);
        if (f && f->isDrawingTarget) return true;
        if (isTabControl(c)) {
            const int sel = static_cast<int>(win::SendMessageA(c, win::TCM_GETCURSEL, 0, 0));
            win::HWND page = dialogWindowOf(tabItemExtra(c, sel).pageId);
            if (page && page != dialog && DialogHasGraphics(page)) return true;
        }
    }
    return false;
}

// Mode 1 freezes, any other mode thaws; result is always set to 0 and not changed after that.
// Freezing first updates every shown dialog and its children, so no pending paint is missing from
// the snapshots.
void FreezeWindowContents(int mode, int exceptWindowNumber, int& result) {
    DialogTable& t = dialogTable();
    WindowSystem& w = windowSystem();
    result = 0;
    if (mode == 1) {
        for (int s = 1; s <= t.count; ++s) {
            DialogRecord* rec = dialogRecordOf(t.slots[s]);
            if (!rec || rec->shown() != 1) continue;
            for (win::HWND c : childrenOf(t.slots[s]))
                win::UpdateWindow(c);
            win::UpdateWindow(t.slots[s]);
        }
        t.freezeActive = true;
        for (int n = 0; n < kWindowSlots; ++n) {
            WindowSlot& slot = w.slots[n];
            // Only visible, non-child frames with a client area are frozen, and only when they
            // have no frame record or are of KindSplit; the excepted window number is skipped.
            if (!slot.client || n == exceptWindowNumber || !slot.frame ||
                !win::IsWindowVisible(slot.frame) || isChildStyle(slot.frame))
                continue;
            const FrameUserRecord* fr = frameRecord(slot.frame);
            if (fr && fr->kind() != KindSplit) continue;
            FrozenCopyTake(slot.client, slot.frozenBitmap);
            // Use counts nest: two freezes need two thaws before the snapshot is restored.
            ++slot.frozenUseCount;
        }
        for (int s = 1; s <= t.count; ++s) {
            DialogRecord* rec = dialogRecordOf(t.slots[s]);
            if (!rec || rec->shown() != 1 || !DialogHasGraphics(t.slots[s])) continue;
            FrozenCopyTake(t.slots[s], t.frozenBitmap[s]);
            ++t.frozenCount[s];
        }
        w.ContentsFrozen = true;
        return;
    }
    t.freezeActive = false;
    for (int n = 0; n < kWindowSlots; ++n) {
        WindowSlot& slot = w.slots[n];
        if (!slot.frozenBitmap || n == exceptWindowNumber) continue;
        // While a count stays above 0 the snapshot is kept and freezeActive stays true, so
        // ContentsFrozen reflects any window still frozen.
        if (--slot.frozenUseCount > 0) {
            t.freezeActive = true;
            continue;
        }
        slot.frozenUseCount = 0;
        const win::LONG_PTR style = win::GetWindowLongPtrA(slot.client, win::GWL_STYLE);
        // WS_CLIPCHILDREN is cleared during the blit so the snapshot also covers the child areas,
        // then put back.
        win::SetWindowLongPtrA(slot.client, win::GWL_STYLE,
                               style & ~static_cast<win::LONG_PTR>(win::WS_CLIPCHILDREN));
        restoreFrozen(slot.client, slot.frozenBitmap);
        win::SetWindowLongPtrA(slot.client, win::GWL_STYLE, style);
        // Toolbars inside the restored client area are redrawn at once, because the blit has
        // covered them.
        for (const WindowSlot& inner : w.slots)
            for (win::HWND bar : inner.toolbars)
                if (bar && win::IsChild(slot.client, bar))
                    win::RedrawWindow(bar, nullptr, nullptr,
                                      win::RDW_INVALIDATE | win::RDW_UPDATENOW);
    }
    for (int s = 1; s <= t.count; ++s) {
        // Dialogs without a snapshot are just brought up to date.
        if (!t.frozenBitmap[s]) {
            if (t.slots[s]) win::UpdateWindow(t.slots[s]);
            continue;
        }
        if (--t.frozenCount[s] > 0) {
            t.freezeActive = true;
            continue;
        }
        t.frozenCount[s] = 0;
        restoreFrozen(t.slots[s], t.frozenBitmap[s]);
    }
    w.ContentsFrozen = t.freezeActive;
}

void ModalInstanceOpen(win::HWND instance) {
    DialogTable& t = dialogTable();
    // Slot 0 holds the running modal instance; its record is created here and freed in
    // ModalInstanceClose.
    t.slots[0] = instance;
    auto* rec = new DialogRecord;
    win::SetWindowLongPtrA(instance, win::GWL_USERDATA, reinterpret_cast<win::LONG_PTR>(rec));
    // State is copied in from the loaded dialog before tab pages are attached and the position is
    // set. The final move keeps size and Z order and places the instance at pendingX, pendingY.
    if (win::HWND loaded = currentDialog()) DialogCopyState(instance, loaded);
    TabPagesAttach(instance);
    DialogCentrePosition(instance, false);
    win::SetWindowPos(instance, nullptr, t.pendingX, t.pendingY, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void ModalInstanceClose(win::HWND instance, int button) {
    DialogTable& t = dialogTable();
    DialogRecord* rec = dialogRecordOf(instance);
    if (!rec) return;
    // changedField and previousField are set before the state is copied back, so they reach the
    // loaded dialog's record along with the rest.
    t.lastModalDialog = rec->identifier();
    rec->changedField() = button;
    win::HWND focus = win::GetFocus();
    // The focused field is kept only when it is a child of the instance and is not the pressed
    // button.
    if (focus && win::IsChild(instance, focus) && win::GetDlgCtrlID(focus) != button)
        rec->previousField() = win::GetDlgCtrlID(focus);
    DialogsDetachChildren(instance);
    t.creating = true;
    if (win::HWND loaded = currentDialog()) DialogCopyState(loaded, instance);
    t.activeDialog = nullptr;
    // The window's pointer to the record is cleared before the record is deleted, so no later
    // lookup through the window finds freed memory.
    win::SetWindowLongPtrA(instance, win::GWL_USERDATA, 0);
    delete rec;
    win::EndDialog(instance, 0);
    t.creating = false;
}

}  // namespace tk
