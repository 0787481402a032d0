/*
 * Runs the dialog procedure shared by loaded dialogs and the modal instance, turning window
 * messages into posted toolkit events (FieldChanged, PushButton, TabChanged, and numbered mouse,
 * paint and size events) and keeping each dialog's record of changed and previous field, focus to
 * restore and selected page. The modal instance is the window in slot 0 of the dialog table; it
 * and the child-style windows under it post no field events, and their changes reach the current
 * loaded dialog's record through bookkeepingRecord. Button clicks and tab changes are checked
 * against numeric fields that refuse their typing, through the shared fieldValidation() state:
 * tabSelChanging sets it, onNotify vetoes from it, and tabSelChange and pushButtonCommand clear
 * it. Fonts and images that fields own are gathered at WM_DESTROY and freed at WM_NCDESTROY.
 */
#include "toolkit/dialogs/dialog_procedure.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/gdi/gdi.h"
#include "platform/window/menu_api.h"
#include "platform/window/scroll_api.h"
#include "platform/window/user_api.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/control_atoms.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_lists.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/modal_state.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

namespace {

// The brush returned for the last WM_CTLCOLOR* message; each colour request deletes the previous
// one before making another, so at most one exists at a time.
win::HBRUSH gColourBrush = nullptr;

// A font or image that a field of a non-modal dialog showed, held until the dialog's WM_NCDESTROY
// so it outlives the controls that draw with it.
struct OwnedResource {
    win::HANDLE handle;
    int kind;  // 0 font, else the image kind
};
// One list per dialog window; releaseFields creates the entry and freeOwnedResources empties and
// erases it.
std::map<win::HWND, std::vector<OwnedResource>> gOwnedResources;

// The size-grip styles of a scroll bar.
constexpr win::DWORD kSizeBoxBottomRightAlign = 0x4;
constexpr win::DWORD kSizeGrip = 0x10;

win::DWORD styleOf(win::HWND h) {
    return static_cast<win::DWORD>(win::GetWindowLongPtrA(h, win::GWL_STYLE));
}

// The class name is read into a 32-byte buffer, so only its first 31 characters are compared; a
// window of that class ends the upward walks of child-style dialogs and decides the focus and
// activation cases below.
bool isClientWindow(win::HWND h) {
    char name[32] = {};
    win::GetClassNameA(h, name, sizeof name);
    return std::string_view(name) == "VIRADERIZA";
}

// A null handle never counts, so an empty slot 0 is not matched by a missing window.
bool isModalInstance(win::HWND dialog) {
    return dialog && dialog == dialogTable().slots[0];
}

// Runs on every WM_SIZE: minimised greys Minimize, maximised greys Maximize, and both enable
// Restore; a normal size enables Minimize and Maximize only when the style has their boxes and
// greys Restore. The Size item is not touched here.
void updateSystemMenu(win::HWND dialog, win::WPARAM sizeType) {
    win::HMENU menu = win::GetSystemMenu(dialog, win::FALSE);
    if (!menu) return;
    const win::DWORD style = styleOf(dialog);
    auto set = [menu](win::WPARAM cmd, bool on) {
        win::EnableMenuItem(menu, static_cast<win::UINT>(cmd),
                            win::MF_BYCOMMAND | (on ? win::MF_ENABLED : win::MF_GRAYED));
    };
    if (sizeType == win::SIZE_MINIMIZED) {
        set(win::SC_MINIMIZE, false);
        set(win::SC_RESTORE, true);
    } else if (sizeType == win::SIZE_MAXIMIZED) {
        set(win::SC_MAXIMIZE, false);
        set(win::SC_RESTORE, true);
    } else {
        set(win::SC_MINIMIZE, (style & win::WS_MINIMIZEBOX) != 0);
        set(win::SC_MAXIMIZE, (style & win::WS_MAXIMIZEBOX) != 0);
        set(win::SC_RESTORE, false);
    }
}

// The dialog starts at its normal size, so Restore begins greyed; Minimize, Maximize and Size are
// greyed when the style lacks the matching box or thick frame.
void initSystemMenu(win::HWND dialog) {
    win::HMENU menu = win::GetSystemMenu(dialog, win::FALSE);
    if (!menu) return;
    const win::DWORD style = styleOf(dialog);
    auto grey = [menu](win::WPARAM cmd) {
        win::EnableMenuItem(menu, static_cast<win::UINT>(cmd), win::MF_BYCOMMAND | win::MF_GRAYED);
    };
    grey(win::SC_RESTORE);
    if (!(style & win::WS_MINIMIZEBOX)) grey(win::SC_MINIMIZE);
    if (!(style & win::WS_MAXIMIZEBOX)) grey(win::SC_MAXIMIZE);
    if (!(style & win::WS_THICKFRAME)) grey(win::SC_SIZE);
}

// Releases every field's record and the resources a loaded dialog's fields own.
void releaseFields(win::HWND dialog) {
    // The modal instance's fields only get their procedures and records released; their fonts and
    // images are not collected.
    const bool modal = isModalInstance(dialog);
    win::HFONT dialogFont =
        reinterpret_cast<win::HFONT>(win::SendMessageA(dialog, win::WM_GETFONT, 0, 0));
    // The children are listed first, so the walk does not depend on the window list while
    // procedures are swapped and records freed.
    std::vector<win::HWND> children;
    for (win::HWND c = win::GetWindow(dialog, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT))
        children.push_back(c);
    for (win::HWND c : children) {
        if (FieldRecord* r = fieldRecordOf(c)) {
            // A tab control gets back the tab class's procedure from the atoms when one is known;
            // any other field gets the procedure its record saved when it was subclassed.
            if (isTabControl(c) && controlClassAtoms().tabProcedure)
                win::SetWindowLongPtrA(
                    c, win::GWL_WNDPROC,
                    reinterpret_cast<win::LONG_PTR>(controlClassAtoms().tabProcedure));
            else if (r->previousProcedure)
                win::SetWindowLongPtrA(c, win::GWL_WNDPROC,
                                       reinterpret_cast<win::LONG_PTR>(r->previousProcedure));
            // Only fields whose numeric type is 0 have their record freed here; numeric fields
            // keep theirs at this step.
            if (numericFieldType(c) == 0) FieldRecordFree(c);
        }
        if (modal) continue;
        auto font = reinterpret_cast<win::HFONT>(win::SendMessageA(c, win::WM_GETFONT, 0, 0));
        // A font counts as the field's own only when it differs from the dialog's font and both
        // stock system fonts, so shared fonts are never queued for deletion.
        const bool ownFont = font && font != dialogFont &&
                             font != win::GetStockObject(win::SYSTEM_FONT) &&
                             font != win::GetStockObject(win::SYSTEM_FIXED_FONT);
        // The controls go after the dialog's WM_DESTROY; what they show is
        // freed once they are gone (WM_NCDESTROY of the dialog).
        std::vector<OwnedResource>& owned = gOwnedResources[dialog];
        if (ownFont) owned.push_back({font, 0});
        // The image kind is stored so freeOwnedResources can hand the same kind back to
        // FieldImageDestroy.
        if (win::HANDLE image = FieldImageOf(c)) owned.push_back({image, FieldImageKind(c)});
    }
}

// Kind 0 entries are deleted as GDI objects, other kinds go to FieldImageDestroy with their kind;
// a dialog with no entry is left alone.
void freeOwnedResources(win::HWND dialog) {
    auto it = gOwnedResources.find(dialog);
    if (it == gOwnedResources.end()) return;
    for (const OwnedResource& r : it->second) {
        if (r.kind == 0)
            win::DeleteObject(r.handle);
        else
            FieldImageDestroy(r.handle, r.kind);
    }
    gOwnedResources.erase(it);
}

// Slots are searched from 1, so the modal instance in slot 0 is never painted from a frozen
// bitmap; the first slot holding this dialog with a bitmap is copied over the client area from the
// origin.
void paintFrozen(win::HWND dialog) {
    const DialogTable& t = dialogTable();
    for (int s = 1; s <= t.count; ++s) {
        if (t.slots[s] != dialog || !t.frozenBitmap[s]) continue;
        win::PAINTSTRUCT ps;
        win::HDC dc = win::BeginPaint(dialog, &ps);
        win::HDC mem = win::CreateCompatibleDC(dc);
        win::HGDIOBJ old = win::SelectObject(mem, t.frozenBitmap[s]);
        win::RECT r{};
        win::GetClientRect(dialog, &r);
        win::BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, win::SRCCOPY);
        win::SelectObject(mem, old);
        win::DeleteDC(mem);
        win::EndPaint(dialog, &ps);
        return;
    }
}

// Answers for the first slot holding the dialog; a dialog in no slot counts as not frozen.
bool dialogFrozen(win::HWND dialog) {
    const DialogTable& t = dialogTable();
    for (int s = 1; s <= t.count; ++s)
        if (t.slots[s] == dialog) return t.frozenBitmap[s] != nullptr;
    return false;
}

// Records a change of field and posts FieldChanged unless the dialog is a
// modal instance (then only the loaded dialog's record is kept up to date).
void changeOfField(win::HWND dialog, win::HWND control, int id, bool focusCode, win::LPARAM lp) {
    DialogRecord* rec = bookkeepingRecord(dialog);
    if (!rec) return;
    // The old changed field moves to previous before the new id is stored: a second event on field
    // 12 leaves both at 12.
    rec->previousField() = rec->changedField();
    rec->changedField() = id;
    if (!DialogIsModalCopy(dialog)) {
        const bool sameField = rec->previousField() == rec->changedField();
        // With a focus code and the same field twice nothing is posted: focus on 12 after a change
        // of 12 is quiet, while a change code on 12 posts again.
        if (!(focusCode && sameField)) EventPost(FieldChanged, 0, -1, lp, dialog);
    }
    DialogFocusRemember(dialog, control);
}

// A grid's cell editor whose text is no readable number refuses to be left,
// as leaving the cell would; asked quietly, the button's click tells.
GridRecord* gridCellRefusing(win::HWND editor) {
    // Null when the editor belongs to no grid or its grid accepts the typing.
    GridRecord* g = gridOfEditor(editor);
    return g && gridEditorTypingRefused(*g) ? g : nullptr;
}

// When the button has no handle or does not hold the focus, as when Enter presses the default
// button from a field, previousField takes changedField first; a click on a focused button leaves
// it as it was.
void postPushButton(win::HWND dialog, win::WPARAM wp, win::HWND control, win::HWND focus) {
    DialogRecord* rec = dialogRecordOf(dialog);
    if (!rec) return;
    if (!control || focus != control) rec->previousField() = rec->changedField();
    EventPost(PushButton, 0, static_cast<std::intptr_t>(wp),
              reinterpret_cast<std::intptr_t>(control), dialog);
}

void pushButtonCommand(win::HWND dialog, win::WPARAM wp, win::HWND control) {
    FieldValidationState& v = fieldValidation();
    win::HWND focus = win::GetFocus();
    const int id = win::LOWORD(wp);
    // Cancel skips the grid check, so a refusing cell never holds Cancel back.
    if (GridRecord* g = id != win::IDCANCEL ? gridCellRefusing(focus) : nullptr) {
        // The cell keeps the focus and the typing, whichever button it is:
        // going back to the cell's old number would drop the typing unseen.
        // A modal instance stays open and says why; the program of any
        // other dialog still hears of the button, reads no value in that
        // cell and tells the user why it does nothing.
        if (isModalInstance(dialog))
            gridEditorValueAcceptable(*g);
        else
            postPushButton(dialog, wp, control, focus);
        return;
    }
    // A field with the focus holds the click back for a number out of its
    // range. Typing that gives no number comes to the program of a dialog
    // that stays open with the button, as with Enter's press of the default
    // button, for the program to tell the user; the field keeps it. A modal
    // dialog would be closed by the button before its program could look:
    // there the field holds back every button but Cancel, so the dialog
    // stays as the user left it while the refusal is told.
    const bool closes = isModalInstance(dialog) && id != win::IDCANCEL;
    // The third argument is 1 only for a non-Cancel button of the modal instance, the one case
    // where the button would close the dialog.
    const bool heldBack = focus && dialogPartHooks().numericFieldRefuses &&
                          numericFieldType(focus) != 0 &&
                          dialogPartHooks().numericFieldRefuses(focus, focus, closes ? 1 : 0);
    // invalidField may already hold a field from an earlier refusal; any field held there blocks
    // every button except Cancel.
    if (heldBack) v.invalidField = focus;
    if (v.invalidField && id != win::IDCANCEL) {
        const win::HWND back = v.invalidField;
        // The focus coming back clears the typed mark; the typing is still
        // the user's, which a step of a spin field's arrows must take, not
        // the number the field held before.
        const win::LRESULT typed = win::SendMessageA(back, win::EM_GETMODIFY, 0, 0);
        BeepIfEnabled();
        // A button that does nothing says why, once, as the same value's
        // cell does.
        if (heldBack && dialogPartHooks().numericFieldTellRange)
            dialogPartHooks().numericFieldTellRange(focus);
        // The focus goes back before the modify flag is restored, since taking the focus is what
        // clears it.
        win::SetFocus(back);
        win::SendMessageA(back, win::EM_SETMODIFY, static_cast<win::WPARAM>(typed), 0);
        FieldSelectAllText(back);
        // Cleared so the next click is checked afresh.
        v.invalidField = nullptr;
        return;
    }
    // No field refused, so any pending refusal of a numeric field is dropped before the button
    // acts.
    NumericFieldGiveUpRefused();
    if (isModalInstance(dialog)) {
        // The modal instance closes with the button's id instead of posting an event.
        ModalInstanceClose(dialog, id);
        return;
    }
    postPushButton(dialog, wp, control, focus);
}

// Only these notification codes count as a change or focus of a field; code 6 counts for buttons
// only and every other code is ignored.
bool changeNotification(win::HWND control, int code) {
    switch (code) {
        case 0:
        case 1:
        case 3:
        case 4:
        case 5:
        case 0x100:
        case 0x300:
            return true;
        case 6:
            return controlClassIs(control, ControlClass::Button);
        default:
            return false;
    }
}

// The program's handler of a list changed in the modal instance, with the
// instance as the current dialog while it runs.
void modalListChanged(int field) {
    DialogTable& t = dialogTable();
    // Without a handler set, a list change in the modal instance runs nothing.
    if (!t.modalListChange) return;
    // The guard sets modalInstanceCurrent for the handler's run and puts back the former value on
    // exit, even through an exception, so nested runs restore the flag in turn.
    struct InstanceCurrent {
        bool& on;
        const bool was;
        explicit InstanceCurrent(bool& flag) : on(flag), was(flag) { on = true; }
        ~InstanceCurrent() { on = was; }
    } current(t.modalInstanceCurrent);
    // Copied before the call, so a handler that replaces or empties t.modalListChange does not
    // destroy the function object it is running in.
    const std::function<void(int)> handler = t.modalListChange;
    handler(field);
}

win::INT_PTR onCommand(win::HWND dialog, win::WPARAM wp, win::LPARAM lp) {
    const int code = win::HIWORD(wp);
    const int id = win::LOWORD(wp);
    auto control = reinterpret_cast<win::HWND>(lp);
    // Code-0 commands of a child-style dialog that carry a system-command id, as chosen from
    // captionMenu's pop-up, are handed on as WM_SYSCOMMAND.
    if (code == 0 && isChildStyle(dialog)) {
        const auto cmd = static_cast<win::WPARAM>(id & 0xFFFF);
        if (cmd == win::SC_SIZE || cmd == win::SC_MOVE || cmd == win::SC_MINIMIZE ||
            cmd == win::SC_MAXIMIZE || cmd == win::SC_CLOSE || cmd == win::SC_RESTORE)
            return win::SendMessageA(dialog, win::WM_SYSCOMMAND, cmd, 0);
    }
    // Code 0 with no control (a menu, accelerator or dialog key) or from a push button is treated
    // as a button press.
    if (code == 0 && (!control || isPushButton(control))) {
        pushButtonCommand(dialog, wp, control);
        return win::TRUE;
    }
    // Code 2 presses the default button unless the field's record carries
    // kFieldFlagNoDoubleClickDefault; it never records a change.
    if (code == 2) {
        FieldRecord* r = fieldRecordOf(control);
        if (!(r && (r->flags & kFieldFlagNoDoubleClickDefault)) &&
            dialogPartHooks().pressDefaultButton)
            dialogPartHooks().pressDefaultButton(control);
        return win::FALSE;
    }
    // While a dialog is being created no change is recorded, so filling fields during loading
    // posts nothing.
    if (!control || !changeNotification(control, code) || dialogTable().creating) return win::FALSE;
    FieldRecord* r = fieldRecordOf(control);
    // Codes 0x300 and 5 count only for fields whose record asks to report typing.
    if ((code == 0x300 || code == 5) && !(r && r->reportTyping)) return win::FALSE;
    const bool focusCode = code == 0x100 || code == 3 || code == 4 || code == 6;
    changeOfField(dialog, control, id, focusCode, reinterpret_cast<std::intptr_t>(control));
    // A combo box selection change in a modal copy runs the program's handler after the loaded
    // dialog's record holds the field.
    if (code == win::CBN_SELCHANGE && controlClassIs(control, ControlClass::ComboBox) &&
        DialogIsModalCopy(dialog))
        modalListChanged(id);
    return win::FALSE;
}

// The page a field stands on goes out of sight with the change: typing
// there that gives no number is refused as a number out of range is (a
// button's click leaves it to the program, with the field in sight).
void tabSelChanging(win::HWND dialog, win::HWND tab) {
    FieldValidationState& v = fieldValidation();
    win::HWND focus = win::GetFocus();
    // A focused numeric field other than the tab itself that refuses its typing is remembered as
    // tabInvalidField; the third argument 1 asks as for a closing button.
    if (focus != tab && focus && numericFieldType(focus) != 0 &&
        dialogPartHooks().numericFieldRefuses &&
        dialogPartHooks().numericFieldRefuses(focus, focus, 1))
        v.tabInvalidField = focus;
    const int sel = static_cast<int>(win::SendMessageA(tab, win::TCM_GETCURSEL, 0, 0));
    // With either refusal pending, the current selection is kept for tabSelChange to put back;
    // onNotify reads the same fields to veto the change.
    if (v.tabInvalidField || v.invalidField) {
        v.tabSelectionToRestore = sel;
        BeepIfEnabled();
        if (v.tabInvalidField == focus && dialogPartHooks().numericFieldTellRange)
            dialogPartHooks().numericFieldTellRange(focus);
        return;
    }
    // The page being left is hidden, and its id stored as leftPage unless the dialog is still
    // being created.
    const int pageId = tabItemExtra(tab, sel).pageId;
    if (win::HWND page = dialogWindowOf(pageId)) win::ShowWindow(page, win::SW_HIDE);
    if (!dialogTable().creating)
        if (DialogRecord* rec = bookkeepingRecord(dialog)) rec->leftPage() = pageId;
}

void tabSelChange(win::HWND dialog, win::HWND tab) {
    FieldValidationState& v = fieldValidation();
    // A pending refusal puts the old selection back and returns the focus to the refusing field;
    // only tabInvalidField is cleared here, so invalidField stays for pushButtonCommand to clear.
    if (v.tabInvalidField || v.invalidField) {
        win::HWND back = v.tabInvalidField ? v.tabInvalidField : v.invalidField;
        win::SendMessageA(tab, win::TCM_SETCURSEL,
                          static_cast<win::WPARAM>(v.tabSelectionToRestore), 0);
        win::SetFocus(back);
        v.tabInvalidField = nullptr;
        return;
    }
    const int sel = static_cast<int>(win::SendMessageA(tab, win::TCM_GETCURSEL, 0, 0));
    const int pageId = tabItemExtra(tab, sel).pageId;
    win::HWND page = dialogWindowOf(pageId);
    if (page) {
        // The new page is shown without activation and placed right after the tab in the z-order.
        win::SetWindowPos(
            page, tab, 0, 0, 0, 0,
            win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE);
        win::UpdateWindow(tab);
        // The focus moves to the page's first tab stop unless the tab itself holds it; with no tab
        // stop on the page the tab is used.
        if (win::GetFocus() != tab) DialogFocusFirstTabStop(tab, page, true);
        win::UpdateWindow(page);
    }
    if (dialogTable().creating) return;
    if (DialogRecord* rec = bookkeepingRecord(dialog)) rec->selectedPage() = pageId;
    // TabChanged is posted only for dialogs outside the modal instance; the selected page is still
    // recorded for them.
    if (!DialogIsModalCopy(dialog)) EventPost(TabChanged, 0, 0, 0, dialog);
}

win::INT_PTR onNotify(win::HWND dialog, win::LPARAM lp) {
    auto* hdr = reinterpret_cast<win::NMHDR*>(lp);
    win::HWND from = hdr->hwndFrom;
    const ControlClass cls = controlClassOf(from);
    if (cls == ControlClass::Tab) {
        if (hdr->code == win::TCN_SELCHANGING) tabSelChanging(dialog, from);
        if (hdr->code == win::TCN_SELCHANGE) tabSelChange(dialog, from);
        // The veto is stored in DWLP_MSGRESULT because a dialog procedure's return value alone
        // does not reach the tab control.
        if (hdr->code == win::TCN_SELCHANGING &&
            (fieldValidation().tabInvalidField || fieldValidation().invalidField)) {
            win::SetWindowLongPtrA(dialog, win::DWLP_MSGRESULT, win::TRUE);
            return win::TRUE;
        }
        return win::FALSE;
    }
    if (cls == ControlClass::TreeView) {
        // Selection and expansion both set changed and previous to the tree's id, so they never
        // count as a move from another field.
        if (hdr->code == win::TVN_SELCHANGEDA || hdr->code == win::TVN_ITEMEXPANDEDA) {
            if (dialogTable().creating) return win::FALSE;
            const int id = win::GetDlgCtrlID(from);
            if (DialogRecord* rec = bookkeepingRecord(dialog)) {
                rec->changedField() = id;
                rec->previousField() = id;
            }
            DialogFocusRemember(dialog, from);
            if (!DialogIsModalCopy(dialog))
                EventPost(FieldChanged, 0, -1, reinterpret_cast<std::intptr_t>(from), dialog);
        } else if (hdr->code == win::NM_DBLCLK) {
            FieldRecord* r = fieldRecordOf(from);
            if (!(r && (r->flags & kFieldFlagNoDoubleClickDefault))) {
                auto sel = reinterpret_cast<win::HTREEITEM>(
                    win::SendMessageA(from, win::TVM_GETNEXTITEM, win::TVGN_CARET, 0));
                // Only a selected item without children presses the default button, so
                // double-clicking a branch just expands or collapses it.
                const bool leaf =
                    sel && !win::SendMessageA(from, win::TVM_GETNEXTITEM, win::TVGN_CHILD,
                                              reinterpret_cast<win::LPARAM>(sel));
                if (leaf && dialogPartHooks().pressDefaultButton)
                    dialogPartHooks().pressDefaultButton(from);
            }
        }
        return win::FALSE;
    }
    // SpinFieldStep does the step on the spin field; the TRUE result stops the up-down control
    // from changing its own position.
    if (cls == ControlClass::UpDown && hdr->code == win::UDN_DELTAPOS) {
        auto buddy = reinterpret_cast<win::HWND>(win::SendMessageA(from, win::UDM_GETBUDDY, 0, 0));
        if (!buddy || !isSpinField(buddy)) return win::FALSE;
        SpinFieldStep(buddy, *reinterpret_cast<win::NMUPDOWN*>(lp));
        win::SetWindowLongPtrA(dialog, win::DWLP_MSGRESULT, win::TRUE);
        return win::TRUE;
    }
    return win::FALSE;
}

void onScroll(win::HWND dialog, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    auto control = reinterpret_cast<win::HWND>(lp);
    if (!control) return;
    const int code = win::LOWORD(wp);
    if (controlClassIs(control, ControlClass::Trackbar)) {
        // The end of a drag is ignored; the moves before it have already been reported.
        if (code == win::TB_ENDTRACK) return;
        // A Shift drag on a trackbar with a selection range sets the selection between the anchor
        // and the position, low end first: anchor 40 and position 10 give 10 to 40.
        if ((styleOf(control) & win::TBS_ENABLESELRANGE) && (win::GetKeyState(win::VK_SHIFT) < 0)) {
            const int pos = static_cast<int>(win::SendMessageA(control, win::TBM_GETPOS, 0, 0));
            const int anchor = fieldProcedureState().trackbarAnchor;
            win::SendMessageA(control, win::TBM_SETSEL, win::TRUE,
                              win::MAKELONG(std::min(anchor, pos), std::max(anchor, pos)));
        }
        if (DialogIsModalCopy(dialog)) return;
        changeOfField(dialog, control, win::GetDlgCtrlID(control), false,
                      reinterpret_cast<std::intptr_t>(control));
        return;
    }
    // An up-down's vertical scroll, except its end, marks its buddy as both changed and previous
    // field and as the focus to restore.
    if (msg == win::WM_VSCROLL && controlClassIs(control, ControlClass::UpDown) &&
        code != win::SB_ENDSCROLL && !DialogIsModalCopy(dialog)) {
        auto buddy =
            reinterpret_cast<win::HWND>(win::SendMessageA(control, win::UDM_GETBUDDY, 0, 0));
        if (!buddy) return;
        DialogRecord* rec = dialogRecordOf(dialog);
        if (!rec) return;
        rec->changedField() = rec->previousField() = win::GetDlgCtrlID(buddy);
        DialogFocusRemember(dialog, buddy);
        FieldRecord* own = fieldRecordOf(control);
        // No FieldChanged is posted when the up-down's own record asks to report typing.
        if (!(own && own->reportTyping)) EventPost(FieldChanged, 0, -1, -1, dialog);
    }
}

// Only dialogs that are drawing targets and not modal copies get mouse events; the mouse is
// captured on a press or double-click and released on a button-up, and each event carries the key
// state and position from the message.
void dialogMouse(win::HWND dialog, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    DialogRecord* rec = dialogRecordOf(dialog);
    if (!rec || !rec->isDrawingTarget() || DialogIsModalCopy(dialog)) return;
    int type = 0;
    switch (msg) {
        case win::WM_MOUSEMOVE:
            rec->mouseButton() = 0;
            type = 106;
            break;
        case win::WM_LBUTTONDOWN:
        case win::WM_RBUTTONDOWN:
        case win::WM_MBUTTONDOWN:
            win::SetCapture(dialog);
            type = 104;
            break;
        case win::WM_LBUTTONUP:
        case win::WM_RBUTTONUP:
        case win::WM_MBUTTONUP:
            win::ReleaseCapture();
            type = 105;
            break;
        default:  // double-clicks
            win::SetCapture(dialog);
            // Double-clicks become their own event type only when double-click events are enabled,
            // otherwise they are posted as presses.
            type = doubleClickEventsEnabled() ? 116 : 104;
            break;
    }
    if (msg != win::WM_MOUSEMOVE) rec->mouseButton() = mouseButtonOf(msg);
    rec->graphicsField() = 0;
    EventPost(type, 0, static_cast<std::intptr_t>(wp), lp, dialog);
}

// A child-style dialog has no caption menu of its own on the screen: a right
// click on its caption or system-menu box shows the system menu as a pop-up;
// the chosen command comes back as WM_COMMAND.
void captionMenu(win::HWND dialog, win::WPARAM hit, win::LPARAM lp) {
    // Only a right click on the caption or the system-menu box of a child-style dialog shows the
    // menu.
    if (!isChildStyle(dialog) || (hit != static_cast<win::WPARAM>(win::HTCAPTION) &&
                                  hit != static_cast<win::WPARAM>(win::HTSYSMENU)))
        return;
    win::HMENU menu = win::GetSystemMenu(dialog, win::FALSE);
    if (!menu) return;
    // Restore becomes the default item when it is enabled, otherwise Close.
    const win::UINT restore =
        win::GetMenuState(menu, static_cast<win::UINT>(win::SC_RESTORE), win::MF_BYCOMMAND);
    const bool restoreEnabled = !(restore & (win::MF_GRAYED | win::MF_DISABLED));
    win::SetMenuDefaultItem(
        menu, static_cast<win::UINT>(restoreEnabled ? win::SC_RESTORE : win::SC_CLOSE), win::FALSE);
    // The position is in screen coordinates, taken as signed 16-bit values so points left of or
    // above the primary screen stay negative.
    const auto bits = static_cast<win::DWORD>(lp);
    win::TrackPopupMenu(menu, win::TPM_LEFTALIGN, static_cast<short>(win::LOWORD(bits)),
                        static_cast<short>(win::HIWORD(bits)), 0, dialog, nullptr);
}

win::INT_PTR onInitDialog(win::HWND dialog, win::LPARAM lp) {
    DialogTable& t = dialogTable();
    initSystemMenu(dialog);
    DialogInitFields(dialog);
    // A loaded dialog passes its record as the creation parameter; the modal instance passes none.
    const bool loaded = lp != 0;
    if (loaded) {
        auto* rec = reinterpret_cast<DialogRecord*>(lp);
        win::SetWindowLongPtrA(dialog, win::GWL_USERDATA, lp);
        // The icon comes from the class of the frame in window slot 0 when that frame exists.
        if (win::HWND root = windowSystem().slots[0].frame)
            win::SendMessageA(dialog, win::WM_SETICON, win::ICON_BIG,
                              win::GetClassLongPtrA(root, win::GCL_HICON));
        win::RECT r{};
        win::GetWindowRect(dialog, &r);
        // The size at creation becomes the smallest size WM_GETMINMAXINFO allows for a stretching
        // dialog.
        rec->minimumWidth() = r.right - r.left;
        rec->minimumHeight() = r.bottom - r.top;
    } else {
        ModalInstanceOpen(dialog);
    }
    win::SetWindowLongPtrA(dialog, win::GWL_EXSTYLE,
                           win::GetWindowLongPtrA(dialog, win::GWL_EXSTYLE) | win::WS_EX_APPWINDOW);
    // FALSE keeps the system from setting a default focus in a loaded dialog; the modal instance
    // answers TRUE so the system focuses it, unless a pending focus field was set above.
    win::INT_PTR answer = loaded ? win::FALSE : win::TRUE;
    if (t.pendingFocusField != 0) {
        win::HWND f = win::GetDlgItem(dialog, t.pendingFocusField);
        FieldFocusKeepingTyping(f);
        if (f) FieldSelectAllText(f);
        answer = win::FALSE;
    }
    // Creation ends here, after the fields were filled, so from now on changes are recorded and
    // posted.
    t.creating = false;
    return answer;
}

}  // namespace

// Walks up from the window while windows are child-style: a tab page inside the modal instance
// counts, but the walk stops with false at the first window that is not child-style.
bool DialogIsModalCopy(win::HWND window) {
    win::HWND modal = dialogTable().slots[0];
    if (!modal) return false;
    for (win::HWND h = window; h; h = win::GetParent(h)) {
        if (h == modal) return true;
        if (!isChildStyle(h)) return false;
    }
    return false;
}

// Answers the window itself or its nearest ancestor that both has a dialog record and is a dialog
// window, or null.
win::HWND dialogOfControl(win::HWND control) {
    for (win::HWND h = control; h; h = win::GetParent(h))
        if (dialogRecordOf(h) && isDialogWindow(h)) return h;
    return nullptr;
}

// For a modal copy the current loaded dialog's record is used, falling back to the window's own
// record when no dialog is current.
DialogRecord* bookkeepingRecord(win::HWND dialog) {
    if (DialogIsModalCopy(dialog)) {
        if (win::HWND loaded = currentDialog()) return dialogRecordOf(loaded);
    }
    return dialogRecordOf(dialog);
}

bool DialogHasStretchField(win::HWND window) {
    DialogRecord* r = dialogRecordOf(window);
    return r && r->stretchField != nullptr;
}

// Every dialog from this one up through child-style parents stores the control, stopping at a
// non-child-style dialog or when the parent is missing or the client window.
void DialogFocusRemember(win::HWND dialog, win::HWND control) {
    for (win::HWND d = dialog; d; d = win::GetParent(d)) {
        if (DialogRecord* r = dialogRecordOf(d)) r->focusToRestore = control;
        if (!isChildStyle(d)) return;
        win::HWND parent = win::GetParent(d);
        if (!parent || isClientWindow(parent)) return;
    }
}

// Picks the first child in z-order that is a visible, enabled tab stop, else the fallback.
void DialogFocusFirstTabStop(win::HWND fallback, win::HWND page, bool setFocus) {
    win::HWND target = fallback;
    for (win::HWND c = win::GetWindow(page, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT)) {
        const win::DWORD s = styleOf(c);
        if ((s & win::WS_TABSTOP) && (s & win::WS_VISIBLE) && !(s & win::WS_DISABLED)) {
            target = c;
            break;
        }
    }
    if (!setFocus || !target) return;
    win::SetFocus(target);
    FieldSelectAllText(target);
}

// A grip is added only for a dialog with a stretch field, and not when its combined window's slot
// has a status bar or when the combined window sits child-style in a split frame; the loop runs
// once at most.
void DialogAddSizeGrip(win::HWND dialog) {
    DialogRecord* rec = dialogRecordOf(dialog);
    if (!rec || !rec->stretchField) return;
    win::HWND w = rec->combinedWindow;
    if (w) {
        const int n = WindowSlotOfHandle(w);
        if (n >= 0 && windowSystem().slots[n].statusBar) return;
        while (w && isChildStyle(w)) {
            win::HWND frame = win::GetParent(win::GetParent(w));
            const FrameUserRecord* fr = frame ? frameRecord(frame) : nullptr;
            if (!fr || fr->kind() != KindSplit) break;
            return;
        }
    }
    win::RECT r{};
    win::GetClientRect(dialog, &r);
    // A scroll bar with the size-grip styles, given the whole client area and id -1; the
    // bottom-right alignment places the grip in the corner, and DialogLayoutFields moves it on
    // each resize.
    win::CreateWindowExA(
        0, "SCROLLBAR", "",
        win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN |
            win::WS_GROUP | kSizeGrip | kSizeBoxBottomRightAlign,
        0, 0, r.right, r.bottom, dialog,
        reinterpret_cast<win::HMENU>(static_cast<std::intptr_t>(-1)), nullptr, nullptr);
}

// Keeps each stretching field's right and bottom margins fixed: with width 400, a field ending at
// 300, a 20-wide buddy and stretchRight 30, dx is 400 - 320 - 30 = 50, so a right-stretching field
// ends at 350 and its buddy at 370.
void DialogLayoutFields(win::HWND dialog, int cx, int cy) {
    DialogRecord* rec = dialogRecordOf(dialog);
    for (win::HWND c = win::GetWindow(dialog, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT)) {
        const ControlClass cls = controlClassOf(c);
        win::RECT r{};
        win::GetWindowRect(c, &r);
        win::MapWindowPoints(nullptr, dialog, reinterpret_cast<win::POINT*>(&r), 2);
        if (cls == ControlClass::ScrollBar) {
            const int w = r.right - r.left, h = r.bottom - r.top;
            win::SetWindowPos(c, nullptr, cx - w, cy - h, 0, 0,
                              win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
            // The grip hides while the dialog or its combined window is maximised, since the
            // window cannot be resized from it then.
            const bool zoomed = win::IsZoomed(dialog) ||
                                (rec && rec->combinedWindow && win::IsZoomed(rec->combinedWindow));
            win::ShowWindow(c, zoomed ? win::SW_HIDE : win::SW_SHOWNA);
            continue;
        }
        // Up-downs and embedded dialogs are not laid out here; up-downs follow their buddy field.
        if (cls == ControlClass::UpDown || cls == ControlClass::Dialog) continue;
        FieldRecord* f = fieldRecordOf(c);
        if (!f || f->stretchFlags == 0) continue;
        win::HWND buddy = f->buddy && win::IsWindow(f->buddy) ? f->buddy : nullptr;
        int buddyWidth = 0;
        if (buddy) {
            win::RECT b{};
            win::GetWindowRect(buddy, &b);
            buddyWidth = b.right - b.left;
        }
        const int right = r.right + buddyWidth;
        const int dx = cx - right - f->stretchRight;
        const int dy = cy - r.bottom - f->stretchBottom;
        if (f->stretchFlags & kStretchLeft) r.left += dx;
        if (f->stretchFlags & kStretchRight) r.right += dx;
        if (f->stretchFlags & kStretchTop) r.top += dy;
        if (f->stretchFlags & kStretchBottom) r.bottom += dy;
        const win::UINT flags =
            win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_NOCOPYBITS | win::SWP_NOOWNERZORDER;
        win::SetWindowPos(c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
        if (buddy)
            win::SetWindowPos(buddy, nullptr, r.right, r.top, buddyWidth, r.bottom - r.top, flags);
    }
}

win::INT_PTR DialogControlColour(win::HWND dialog, win::UINT message, win::HDC dc,
                                 win::HWND control) {
    // The brush of the previous message is deleted here, so a returned brush only lasts until the
    // next colour request.
    if (gColourBrush) win::DeleteObject(gColourBrush);
    gColourBrush = nullptr;
    if (controlClassIs(control, ControlClass::TreeView)) return 0;
    // A window up to two levels below a direct child is traced back to that child, so inner
    // windows of a field take the field's colours.
    for (int i = 0; i < 2 && control && win::GetParent(control) != dialog; ++i)
        control = win::GetParent(control);
    if (!control || win::GetParent(control) != dialog) return 0;
    FieldRecord* f = fieldRecordOf(control);
    // -1 means unset; with neither colour set the default colours are used.
    if (!f || (f->textColour == -1 && f->backgroundColour == -1)) return 0;
    // Buttons and static fields use the button face colour as their default background, edits and
    // lists the window colour.
    const bool buttonLike = message == win::WM_CTLCOLORBTN || message == win::WM_CTLCOLORSTATIC;
    if (f->textColour != -1)
        win::SetTextColor(dc, static_cast<win::COLORREF>(f->textColour));
    else
        win::SetTextColor(dc,
                          win::GetSysColor(message == win::WM_CTLCOLORBTN ? win::COLOR_BTNTEXT
                                                                          : win::COLOR_WINDOWTEXT));
    win::COLORREF back = 0;
    if (f->backgroundColour != -1)
        back = win::GetNearestColor(dc, static_cast<win::COLORREF>(f->backgroundColour));
    else
        back = win::GetSysColor(buttonLike ? win::COLOR_BTNFACE : win::COLOR_WINDOW);
    win::SetBkColor(dc, back);
    // The returned brush is kept in gColourBrush so it survives until the next request deletes it.
    gColourBrush = win::CreateSolidBrush(back);
    return reinterpret_cast<win::INT_PTR>(gColourBrush);
}

win::INT_PTR DialogProcedure(win::HWND dialog, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    DialogTable& t = dialogTable();
    // The registered grid message is only handled once it has a nonzero id; its wParam is the
    // grid's control id.
    if (msg == gridCellChangeMessage() && msg != 0) {
        if (t.creating) return win::TRUE;
        win::HWND grid = win::GetDlgItem(dialog, static_cast<int>(wp));
        DialogRecord* rec = bookkeepingRecord(dialog);
        if (rec) {
            rec->previousField() = rec->changedField();
            rec->changedField() = static_cast<int>(wp);
            if (!DialogIsModalCopy(dialog))
                EventPost(FieldChanged, 0, static_cast<std::intptr_t>(wp), lp, dialog);
        }
        DialogFocusRemember(dialog, grid);
        return win::TRUE;
    }
    switch (msg) {
        case win::WM_SIZE: {
            updateSystemMenu(dialog, wp);
            // The new client width and height come packed in lp; a minimised dialog keeps its
            // layout.
            if (wp != win::SIZE_MINIMIZED && DialogHasStretchField(dialog))
                DialogLayoutFields(dialog, win::LOWORD(static_cast<win::DWORD>(lp)),
                                   win::HIWORD(static_cast<win::DWORD>(lp)));
            DialogRecord* rec = dialogRecordOf(dialog);
            if (wp != win::SIZE_MINIMIZED && rec && rec->isDrawingTarget() &&
                !DialogIsModalCopy(dialog)) {
                rec->graphicsField() = 0;
                win::RedrawWindow(dialog, nullptr, nullptr,
                                  win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_UPDATENOW |
                                      win::RDW_NOCHILDREN);
                EventPost(108, 0, static_cast<std::intptr_t>(wp), lp, dialog);
            }
            return win::FALSE;
        }
        case win::WM_DESTROY:
            releaseFields(dialog);
            return win::FALSE;
        case win::WM_NCDESTROY:
            freeOwnedResources(dialog);
            // A modal instance that goes without being closed (its wait left
            // by an exception) takes its record along.
            if (isModalInstance(dialog)) {
                delete dialogRecordOf(dialog);
                // The user data is cleared so no later lookup finds the deleted record.
                win::SetWindowLongPtrA(dialog, win::GWL_USERDATA, 0);
            }
            return win::FALSE;
        case win::WM_PAINT: {
            if (DialogIsModalCopy(dialog)) return win::FALSE;
            // While a freeze is active a frozen dialog is painted from its bitmap and posts no
            // paint event.
            if (t.freezeActive && dialogFrozen(dialog)) {
                paintFrozen(dialog);
                return win::TRUE;
            }
            DialogRecord* rec = dialogRecordOf(dialog);
            if (rec && rec->isDrawingTarget() && !t.freezeActive) {
                rec->graphicsField() = 0;
                EventPost(107, 0, static_cast<std::intptr_t>(wp), lp, dialog);
            }
            return win::FALSE;
        }
        case win::WM_ACTIVATE:
            if (win::LOWORD(wp) != win::WA_INACTIVE) {
                t.activeDialog = dialog;
                // The event waits offer messages to it (keyboard navigation).
                windowSystem().ActiveModelessDialog = isModalInstance(dialog) ? nullptr : dialog;
            } else {
                t.activeDialog = nullptr;
                // The dialog losing activation is remembered as the window to return to.
                t.returnWindow = dialog;
                if (windowSystem().ActiveModelessDialog == dialog)
                    windowSystem().ActiveModelessDialog = nullptr;
            }
            return win::FALSE;
        case win::WM_SETFOCUS: {
            DialogRecord* rec = dialogRecordOf(dialog);
            // A child-style dialog inside the client window hands the focus on to the control it
            // last remembered, if that control still exists.
            if (isChildStyle(dialog) && isClientWindow(win::GetParent(dialog)) && rec &&
                rec->focusToRestore && win::IsWindow(rec->focusToRestore)) {
                win::SetFocus(rec->focusToRestore);
                return win::TRUE;
            }
            return win::FALSE;
        }
        case win::WM_GETMINMAXINFO: {
            DialogRecord* rec = dialogRecordOf(dialog);
            if (rec && rec->stretchField) {
                auto* mm = reinterpret_cast<win::MINMAXINFO*>(lp);
                mm->ptMinTrackSize.x = rec->minimumWidth();
                mm->ptMinTrackSize.y = rec->minimumHeight();
            }
            return win::FALSE;
        }
        case win::WM_MOUSEACTIVATE: {
            DialogRecord* rec = dialogRecordOf(dialog);
            // A child-style dialog in the client window that is not combined is raised and shown,
            // and takes the focus unless it or one of its children already holds it.
            if (isChildStyle(dialog) && isClientWindow(win::GetParent(dialog)) && rec &&
                !rec->combinedWindow) {
                win::SetWindowPos(dialog, win::HWND_TOP, 0, 0, 0, 0,
                                  win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_SHOWWINDOW);
                win::HWND focus = win::GetFocus();
                if (!focus || (focus != dialog && !win::IsChild(dialog, focus)))
                    win::SetFocus(dialog);
                t.activeDialog = dialog;
            }
            // A combined dialog activates its combined window instead of itself, only when that
            // window is not already active.
            if (rec && rec->combinedWindow) {
                if (win::GetActiveWindow() != rec->combinedWindow)
                    FocusWindowActivate(rec->combinedWindow);
            } else {
                FocusWindowActivate(dialog);
            }
            return win::FALSE;
        }
        case win::WM_HELP: {
            if (DialogIsModalCopy(dialog)) return win::TRUE;
            DialogRecord* rec = dialogRecordOf(dialog);
            if (!rec) return win::TRUE;
            win::HWND focus = win::GetFocus();
            // Help counts like a push button with the help id; previousField moves on unless the
            // focus is already on the help button.
            if (!focus || win::GetDlgCtrlID(focus) != win::IDHELP)
                rec->previousField() = rec->changedField();
            EventPost(PushButton, 0, win::IDHELP, 0, dialog);
            return win::TRUE;
        }
        case win::WM_NOTIFY:
            return onNotify(dialog, lp);
        case win::WM_NCRBUTTONDOWN:
            captionMenu(dialog, wp, lp);
            return win::FALSE;
        case win::WM_INITDIALOG:
            return onInitDialog(dialog, lp);
        case win::WM_COMMAND:
            return onCommand(dialog, wp, lp);
        case win::WM_HSCROLL:
        case win::WM_VSCROLL:
            onScroll(dialog, msg, wp, lp);
            return win::FALSE;
        case win::WM_CTLCOLOREDIT:
        case win::WM_CTLCOLORLISTBOX:
        case win::WM_CTLCOLORBTN:
        case win::WM_CTLCOLORSTATIC:
            return DialogControlColour(dialog, msg, reinterpret_cast<win::HDC>(wp),
                                       reinterpret_cast<win::HWND>(lp));
        default:
            break;
    }
    // The range covers moves, presses, releases and double-clicks of the three mouse buttons.
    if (msg >= win::WM_MOUSEMOVE && msg <= win::WM_MBUTTONDBLCLK) dialogMouse(dialog, msg, wp, lp);
    return win::FALSE;
}

}  // namespace tk
