/*
 * Loads dialogs from dialog resources into a slot table (slots 1..count, with slot 0 used by the
 * modal instance). It shows them modal, modeless or semi-modeless, hides, unloads and titles them,
 * and attaches loaded dialogs as tab pages of others. The Dlg* entry points check the current
 * dialog, call the *Slot workers and turn their negative result codes into library error reports.
 * State is shared through the DialogTable (slots, count, current slot, active dialog,
 * semi-modeless count and top, pending position and focus), the window table's slots, and each
 * dialog's DialogRecord, which is passed in at creation and deleted when the dialog is destroyed.
 * A dialog must be loaded or selected before show, hide, title or unload act on it, and a modal
 * show runs its own DialogBoxParamA loop that ModalShow unwinds.
 */
#include "toolkit/dialogs/dialog_lifecycle.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/controls/common_controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/resources/resource_api.h"
#include "platform/window/image_api.h"
#include "platform/window/user_api.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_table.h"
#include "toolkit/core/window_units.h"
#include "toolkit/dialogs/control_atoms.h"
#include "toolkit/dialogs/dialog_procedure.h"
#include "toolkit/dialogs/dialog_settings.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/modal_state.h"

namespace tk {
namespace {

win::LPCSTR resourceName(int id) {
    // Turns a numeric id into a resource name. Only the low 16 bits are kept.
    return win::MAKEINTRESOURCEA(static_cast<win::WORD>(id));
}

const void* dialogTemplate(int resourceId) {
    win::HRSRC found = win::FindResourceA(nullptr, resourceName(resourceId),
                                          win::MAKEINTRESOURCEA(win::RT_DIALOG_ID));
    // Returns null when the program has no dialog resource with that id.
    if (!found) return nullptr;
    return win::LockResource(win::LoadResource(nullptr, found));
}

win::DWORD styleOf(win::HWND h) {
    return static_cast<win::DWORD>(win::GetWindowLongPtrA(h, win::GWL_STYLE));
}

win::HWND clientOfWindow(int n) {
    // An out-of-range window number gives nullptr rather than reading outside the slots.
    if (n < 0 || n >= kWindowSlots) return nullptr;
    return windowSystem().slots[n].client;
}

win::HWND frameOfWindow(int n) {
    if (n < 0 || n >= kWindowSlots) return nullptr;
    return windowSystem().slots[n].frame;
}

bool isLoadedDialog(win::HWND h) {
    const DialogTable& t = dialogTable();
    // Slot 0, the modal instance, is not searched.
    for (int s = 1; s <= t.count; ++s)
        if (t.slots[s] == h) return true;
    return false;
}

int slotOfWindow(win::HWND h) {
    const DialogTable& t = dialogTable();
    for (int s = 1; s <= t.count; ++s)
        if (t.slots[s] == h) return s;
    // -1 when the window is in no loaded slot.
    return -1;
}

// The initial field states, read back from the controls' styles.
void recordFieldStates(win::HWND dialog) {
    for (win::HWND c = win::GetWindow(dialog, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT)) {
        // Up-down partners of spin fields get no field state of their own.
        if (isUpDownPartner(c)) continue;
        if (FieldRecord* r = fieldRecordOf(c)) r->state = FieldStateQuery(c);
    }
}

// The tab field of another loaded dialog whose page this dialog is.
bool isTabPageOfOther(win::HWND dialog) {
    DialogRecord* rec = dialogRecordOf(dialog);
    // Only a child-style dialog with a record can be a page. Each tab item's stored pageId is
    // compared with this dialog's identifier.
    if (!rec || !isChildStyle(dialog)) return false;
    const DialogTable& t = dialogTable();
    for (int s = 1; s <= t.count; ++s) {
        if (t.slots[s] == dialog) continue;
        for (win::HWND c = win::GetWindow(t.slots[s], win::GW_CHILD); c;
             c = win::GetWindow(c, win::GW_HWNDNEXT)) {
            if (!isTabControl(c)) continue;
            for (int i = 0; i < tabItemCount(c); ++i)
                if (tabItemExtra(c, i).pageId == rec->identifier()) return true;
        }
    }
    return false;
}

// What a modal show changes, put back however its loop ends (an exception
// passing through it too): the modal instance's slot, the other windows
// enabled, the windows to return to, the focus.
class ModalShow {
  public:
    // Disables the other windows and marks creation before the modal loop starts. The destructor
    // undoes this in one place for normal and exceptional exits.
    explicit ModalShow(const DialogRecord& rec)
        : t_(dialogTable()),
          back_(rec.returnWindow),
          savedReturn_(t_.returnWindow),
          savedActive_(t_.activeDialog),
          wasActive_(win::GetActiveWindow()),
          hadFocus_(win::GetFocus()) {
        ModalDisableOthers(back_, true);
        t_.creating = true;
    }
    ~ModalShow() {
        // Clears the modal instance's slot.
        t_.slots[0] = nullptr;
        t_.creating = false;
        // Re-enables from the top semi-modeless dialog when one is open, otherwise from the window
        // the modal was opened from.
        ModalEnableOthers(t_.semiModelessTop ? t_.semiModelessTop : back_, true);
        t_.returnWindow = savedReturn_;
        t_.activeDialog = savedActive_;
        // A child-style return window gets the focus back and becomes the active dialog again if
        // it is loaded.
        if (back_ && win::IsWindow(back_) && isChildStyle(back_)) {
            win::SetFocus(back_);
            FocusWindowActivate(back_);
            if (isLoadedDialog(back_)) t_.activeDialog = back_;
        }
        ModalHandBack(wasActive_, hadFocus_);
    }
    // Not copyable, so the restoration runs exactly once.
    ModalShow(const ModalShow&) = delete;
    ModalShow& operator=(const ModalShow&) = delete;

  private:
    DialogTable& t_;
    win::HWND back_, savedReturn_, savedActive_, wasActive_, hadFocus_;
};

void showModal(DialogRecord& rec) {
    ModalShow show(rec);
    // The instance comes from the loaded dialog's own template, also for a
    // dialog loaded under another identifier (the state copy pairs the
    // controls of both in template order).
    const int templateId = rec.templateId() != 0 ? rec.templateId() : rec.identifier();
    // Blocks until the modal instance ends. It is owned by the record's return window and gets 0
    // as its creation parameter.
    win::DialogBoxParamA(nullptr, resourceName(templateId), rec.returnWindow, DialogProcedure, 0);
}

void focusOnShow(win::HWND dialog, int focusField) {
    // Field 0, or an id with no control, puts the focus on the dialog itself. Text is selected
    // only in a found field.
    win::HWND target = focusField != 0 ? win::GetDlgItem(dialog, focusField) : nullptr;
    FieldFocusKeepingTyping(target ? target : dialog);
    if (target) FieldSelectAllText(target);
}

// A dialog that keeps the user until it is closed belongs to the window it
// was opened from, also when it was loaded for another: the desktop keeps it
// over that window and gives that window the keys when it goes.
void ownByOpener(win::HWND dialog, win::HWND opener) {
    // GA_ROOT gives the opener's top-level window. Ownership is set only when that window is
    // visible and is not the dialog.
    win::HWND root = opener ? win::GetAncestor(opener, win::GA_ROOT) : nullptr;
    if (root && root != dialog && win::IsWindowVisible(root))
        win::SetWindowLongPtrA(dialog, win::GWLP_HWNDPARENT, reinterpret_cast<win::LONG_PTR>(root));
}

int showModeless(DialogRecord& rec, win::HWND dialog, int showType, int focusField, int caller,
                 bool childStyle, bool hostHidden, bool hostCombined) {
    DialogTable& t = dialogTable();
    // Only top-level semi-modeless dialogs are re-owned. Child-style ones stay inside their
    // parent.
    if (showType == ShowSemiModeless && !childStyle) ownByOpener(dialog, rec.returnWindow);
    // Counts the semi-modeless dialog, makes it the top one and disables the toolkit frames, so
    // input goes only to this dialog.
    if (showType == ShowSemiModeless) {
        ++t.semiModelessCount;
        t.semiModelessTop = dialog;
        ModalDisableOthers(nullptr, false);
        for (const WindowSlot& s : windowSystem().slots)
            if (s.frame) win::EnableWindow(s.frame, win::FALSE);
    }
    // A child dialog in a hidden host frame, or in a combined-dialog frame, is not shown when
    // caller is 0. It returns -2 or -3.
    if (childStyle && caller == 0 && (hostHidden || hostCombined)) return hostHidden ? -2 : -3;
    // Pages are attached before positioning so they are placed within the dialog's final layout.
    TabPagesAttach(dialog);
    // Replaces a pending -1 coordinate with a centred one.
    DialogCentrePosition(dialog, childStyle);
    win::SetWindowPos(
        dialog, nullptr, t.pendingX, t.pendingY, 0, 0,
        win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOREDRAW | win::SWP_NOACTIVATE);
    // A child-style dialog is raised, shown and made the active dialog at once, since no top-level
    // activation happens for it.
    if (childStyle) {
        win::SetWindowPos(dialog, win::HWND_TOP, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_SHOWWINDOW);
        FocusWindowActivate(dialog);
        t.activeDialog = dialog;
    }
    win::ShowWindow(dialog, win::SW_RESTORE);
    // Caller 2 leaves the focus where it is.
    if (caller != 2) focusOnShow(dialog, focusField);
    win::UpdateWindow(dialog);
    win::HWND focus = win::GetFocus();
    // Records the id of the focused control as the record's previousField.
    if (focus && win::IsChild(dialog, focus)) rec.previousField() = win::GetDlgCtrlID(focus);
    // DialogShowSlot reads this flag to reshow instead of showing afresh.
    rec.shown() = 1;
    return 0;
}

void reshow(win::HWND dialog, bool childStyle) {
    win::ShowWindow(dialog, win::SW_RESTORE);
    win::SetWindowPos(dialog, win::HWND_TOP, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_SHOWWINDOW);
    win::UpdateWindow(dialog);
    if (childStyle) {
        win::SetFocus(dialog);
        win::SetActiveWindow(dialog);
        dialogTable().activeDialog = dialog;
        FocusWindowActivate(dialog);
    }
}

// Replaces references to a hidden dialog in the chains of windows to return to.
void skipInChains(win::HWND dialog, const DialogRecord& rec) {
    const DialogTable& t = dialogTable();
    for (int s = 1; s <= t.count; ++s) {
        DialogRecord* other = dialogRecordOf(t.slots[s]);
        if (!other) continue;
        if (other->returnWindow == dialog) other->returnWindow = rec.returnWindow;
        if (other->enableBackWindow == dialog) other->enableBackWindow = rec.enableBackWindow;
    }
    for (int n = 1; n < kWindowSlots; ++n) {
        WindowSlot& slot = windowSystem().slots[n];
        if (slot.returnFocus == dialog) slot.returnFocus = rec.returnWindow;
    }
}

// Expects 1 <= slot <= count. It frees the slot's frozen bitmap and shifts the later slots down by
// one. With count 4 and slot 2 removed, slots 3 and 4 become 2 and 3, a current slot of 3 becomes
// 2, and a current slot of 2 becomes 0.
void removeSlot(int slot) {
    DialogTable& t = dialogTable();
    if (t.frozenBitmap[slot]) win::DeleteObject(t.frozenBitmap[slot]);
    for (int s = slot; s < t.count; ++s) {
        t.slots[s] = t.slots[s + 1];
        t.frozenBitmap[s] = t.frozenBitmap[s + 1];
        t.frozenCount[s] = t.frozenCount[s + 1];
    }
    t.slots[t.count] = nullptr;
    t.frozenBitmap[t.count] = nullptr;
    t.frozenCount[t.count] = 0;
    --t.count;
    if (t.currentSlot == slot)
        t.currentSlot = 0;
    else if (t.currentSlot > slot)
        --t.currentSlot;
}

bool ownerChainReaches(win::HWND h, win::HWND dialog) {
    // Walks the owner chain upward to the top.
    for (win::HWND o = win::GetWindow(h, win::GW_OWNER); o; o = win::GetWindow(o, win::GW_OWNER))
        if (o == dialog) return true;
    return false;
}

void destroyPagesOf(win::HWND dialog) {
    // Page ids are collected first because destroying a page changes the sibling chain being
    // walked. Destroying with option 0 also removes the pages' own pages.
    std::vector<int> pages;
    for (win::HWND c = win::GetWindow(dialog, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT))
        if (isTabControl(c))
            for (int i = 0; i < tabItemCount(c); ++i)
                pages.push_back(tabItemExtra(c, i).pageId);
    for (int id : pages)
        if (win::HWND page = dialogWindowOf(id); page && page != dialog) DialogDestroySlot(page, 0);
}

// The toolkit window that is the active window, when one is.
win::HWND activeFrame() {
    win::HWND active = win::GetActiveWindow();
    // Only a visible active window that is a toolkit frame counts.
    if (!active || !win::IsWindowVisible(active)) return nullptr;
    for (const WindowSlot& s : windowSystem().slots)
        if (s.frame == active) return active;
    return nullptr;
}

bool anyFrameVisible() {
    for (const WindowSlot& s : windowSystem().slots)
        if (s.frame && win::IsWindowVisible(s.frame)) return true;
    return false;
}

}  // namespace

bool isChildStyle(win::HWND h) {
    return (styleOf(h) & win::WS_CHILD) != 0;
}

bool isTabControl(win::HWND h) {
    return controlClassIs(h, ControlClass::Tab);
}

bool isDialogWindow(win::HWND h) {
    return controlClassIs(h, ControlClass::Dialog);
}

int tabItemCount(win::HWND tab) {
    return static_cast<int>(win::SendMessageA(tab, win::TCM_GETITEMCOUNT, 0, 0));
}

namespace {
// The extra item data follows the header in the same buffer, as a tab control with extra item
// bytes reads and writes it.
struct TabItemBuffer {
    win::TCITEMHEADERA head;
    TabItemExtra extra;
};
}  // namespace

TabItemExtra tabItemExtra(win::HWND tab, int item) {
    TabItemBuffer b;
    b.head.mask = win::TCIF_PARAM;
    // A failed read gives a default TabItemExtra, whose pageId then names no page.
    if (!win::SendMessageA(tab, win::TCM_GETITEMA, static_cast<win::WPARAM>(item),
                           reinterpret_cast<win::LPARAM>(&b)))
        return {};
    return b.extra;
}

void tabItemExtraSet(win::HWND tab, int item, const TabItemExtra& extra) {
    TabItemBuffer b;
    b.head.mask = win::TCIF_PARAM;
    b.extra = extra;
    win::SendMessageA(tab, win::TCM_SETITEMA, static_cast<win::WPARAM>(item),
                      reinterpret_cast<win::LPARAM>(&b));
}

win::RECT tabDisplayRect(win::HWND tab) {
    win::RECT r{};
    win::GetWindowRect(tab, &r);
    // The window rectangle is mapped from screen into the parent's client coordinates.
    // TCM_ADJUSTRECT with FALSE then shrinks it to the display area below the tabs.
    win::MapWindowPoints(nullptr, win::GetParent(tab), reinterpret_cast<win::POINT*>(&r), 2);
    win::SendMessageA(tab, win::TCM_ADJUSTRECT, win::FALSE, reinterpret_cast<win::LPARAM>(&r));
    return r;
}

win::HWND DialogOwnerWindow() {
    const DialogTable& t = dialogTable();
    // A dialog or box belongs to the window it is opened from: the active
    // dialog, unless it lies in a toolkit window other than the active one
    // (a dialog inside the main window while the user works in another).
    win::HWND frame = activeFrame();
    if (t.activeDialog && win::IsWindowVisible(t.activeDialog) &&
        (!frame || win::GetAncestor(t.activeDialog, win::GA_ROOT) == frame)) {
        DialogRecord* r = dialogRecordOf(t.activeDialog);
        // A dialog placed in a combined window hands over that window as owner.
        if (r && r->combinedWindow) return r->combinedWindow;
        return t.activeDialog;
    }
    // With no qualifying active dialog, the owner is the active frame, or else the table's return
    // window.
    return frame ? frame : t.returnWindow;
}

int DialogParentWindowNumber() {
    win::HWND d = currentDialog();
    if (!d) return 0;
    // A child dialog's window is its parent; a top-level dialog's is its owner. A window that is
    // not a toolkit window gives 0.
    win::HWND parent = isChildStyle(d) ? win::GetParent(d) : win::GetWindow(d, win::GW_OWNER);
    int n = parent ? WindowSlotOfHandle(parent) : -1;
    return n < 0 ? 0 : n;
}

// resourceId is in-out. On failure it becomes -1 for a full table, -2 for a missing template, or
// -3 when creation fails.
void DialogCreateFromResource(int& resourceId, int identifier, int windowNumber, bool combined) {
    DialogTable& t = dialogTable();
    // An identifier already loaded is just selected, with no error and no new window.
    if (int slot = DialogSlotFind(identifier); slot > 0) {
        t.currentSlot = slot;
        return;
    }
    if (t.count >= kDialogSlots) {
        resourceId = -1;
        return;
    }
    const void* tmpl = dialogTemplate(resourceId);
    if (!tmpl) {
        resourceId = -2;
        return;
    }
    // The control classes must be known before recordFieldStates below classifies the controls.
    ControlAtomsEnsure();
    // The count is raised before creation, so the new dialog's slot index is count while
    // DialogProcedure runs.
    ++t.count;
    auto* rec = new DialogRecord;
    rec->identifier() = identifier;
    rec->templateId() = resourceId;
    if (combined && windowNumber >= 0) {
        rec->combinedWindow = frameOfWindow(windowNumber);
        rec->combinedWindowNumber() = windowNumber;
    }
    t.pendingFocusField = t.pendingX = t.pendingY = 0;
    t.creating = true;
    win::HWND savedActive = t.activeDialog;
    // Window -1 uses the owner window. Any other number uses the client of that window slot.
    win::HWND parent = windowNumber == -1 ? DialogOwnerWindow() : clientOfWindow(windowNumber);
    win::HWND dialog = win::CreateDialogIndirectParamA(nullptr, tmpl, parent, DialogProcedure,
                                                       reinterpret_cast<win::LPARAM>(rec));
    t.slots[t.count] = dialog;
    t.creating = false;
    if (!dialog) {
        t.slots[t.count] = nullptr;
        --t.count;
        if (!dialogRecordOf(dialog)) delete rec;
        resourceId = -3;
        return;
    }
    t.currentSlot = t.count;
    DialogApplySettings(dialog, resourceId, t.count);
    recordFieldStates(dialog);
    // Puts back the active dialog, which creation may have changed.
    t.activeDialog = savedActive;
}

void DlgLoad(int resourceId, std::optional<int> identifier, std::optional<int> windowNumber) {
    const int id = identifier.value_or(resourceId);
    int result = resourceId;
    // The default parent is window 0's client, since windowNumber defaults to 0 and not -1.
    DialogCreateFromResource(result, id, windowNumber.value_or(0), false);
    if (result == -1) return ReportLibraryError(1087, "DlgLoad");
    if (result == -2) return ReportLibraryError(1007, "DlgLoad");
    if (result == -3) return ReportLibraryError(1088, "DlgLoad");
    // Reached on success, or when the identifier was already loaded.
    toolkitState().CurrentDialogNumber = id;
}

void DlgSelect(int identifier) {
    int slot = DialogSlotFind(identifier);
    // An identifier that is not loaded reports 1008 and leaves the selection unchanged.
    if (slot < 1) return ReportLibraryError(1008, "DlgSelect");
    dialogTable().currentSlot = slot;
    toolkitState().CurrentDialogNumber = identifier;
}

void DialogCentrePosition(win::HWND dialog, bool childStyle) {
    DialogTable& t = dialogTable();
    win::RECT r{};
    win::GetWindowRect(dialog, &r);
    // The reference area is the screen for a top-level dialog, falling back to system metrics when
    // the stored size is not positive, and the parent's client area for a child dialog.
    int refWidth = toolkitState().ScreenWidth, refHeight = toolkitState().ScreenHeight;
    if (childStyle) {
        win::RECT c{};
        win::GetClientRect(win::GetParent(dialog), &c);
        refWidth = c.right - c.left;
        refHeight = c.bottom - c.top;
    } else if (refWidth <= 0 || refHeight <= 0) {
        refWidth = win::GetSystemMetrics(win::SM_CXSCREEN);
        refHeight = win::GetSystemMetrics(win::SM_CYSCREEN);
    }
    // Only -1 is centred. For example, a 400-pixel dialog on a 1920-pixel screen gets x = (1920 -
    // 400) / 2 = 760.
    if (t.pendingX == -1) t.pendingX = (refWidth - (r.right - r.left)) / 2;
    if (t.pendingY == -1) t.pendingY = (refHeight - (r.bottom - r.top)) / 2;
}

// showType is in-out. It comes in as the requested type and goes out as 0, -1 for a changed type,
// or the error -2, -3 or -4.
void DialogShowSlot(int x, int y, int xPixels, int yPixels, int& showType, int focusField,
                    int caller) {
    DialogTable& t = dialogTable();
    win::HWND dialog = currentDialog();
    DialogRecord* rec = dialogRecordOf(dialog);
    if (!rec) {
        showType = -2;
        return;
    }
    const bool childStyle = isChildStyle(dialog);
    bool hostHidden = false, hostCombined = false;
    if (childStyle) {
        // A child dialog sits in a client window, so its parent's parent is the frame.
        win::HWND frame = win::GetParent(win::GetParent(dialog));
        hostHidden = !frame || !win::IsWindowVisible(frame);
        const FrameUserRecord* fr = frame ? frameRecord(frame) : nullptr;
        hostCombined = fr && fr->kind() == KindCombinedDialog;
    }
    // A dialog in a combined window cannot be shown by the user's call (caller 0).
    if (rec->combinedWindow && caller == 0) {
        showType = -4;
        return;
    }
    // An already shown dialog is only brought forward, whatever type was asked.
    if (rec->shown() == 1) {
        reshow(dialog, childStyle);
        showType = 0;
        return;
    }
    int type = showType, result = 0;
    // While a semi-modeless dialog is open, a modeless request becomes semi-modeless and is
    // reported as -1.
    if (type == ShowModeless && t.semiModelessCount > 0) type = ShowSemiModeless, result = -1;
    // A child-style dialog is always shown modeless. A modal request also unfreezes the contents
    // that DlgShow froze, and is reported as -1.
    if (childStyle && type != ShowModeless) {
        if (type == ShowModal) {
            int ignored = 0;
            FreezeWindowContents(0, -1, ignored);
        }
        type = ShowModeless;
        result = -1;
    }
    t.pendingFocusField = focusField;
    // Child dialogs use pixels converted in their parent window. Top-level dialogs use x and y
    // unconverted.
    t.pendingX = childStyle ? xPixels : x;
    t.pendingY = childStyle ? yPixels : y;
    rec->returnWindow = DialogOwnerWindow();
    // The window to re-enable on hiding is the top semi-modeless dialog when one is open.
    rec->enableBackWindow = t.semiModelessTop ? t.semiModelessTop : rec->returnWindow;
    rec->showType() = type;
    if (type == ShowModal) {
        showModal(*rec);
        showType = result;
        return;
    }
    int shown =
        showModeless(*rec, dialog, type, focusField, caller, childStyle, hostHidden, hostCombined);
    // A non-zero result from showModeless takes precedence over -1.
    showType = shown != 0 ? shown : result;
}

void DlgShow(std::optional<int> x, std::optional<int> y, std::optional<int> focusField,
             std::optional<int> showType) {
    ToolkitState& s = toolkitState();
    if (s.CurrentDialogNumber == 0 || !currentDialog()) return ReportLibraryError(1005, "DlgShow");
    const int type = showType.value_or(ShowModeless);
    int px = x.value_or(-1), py = y.value_or(-1);
    int xPixels = -1, yPixels = -1;
    {
        // Selects the dialog's parent window for the conversion, so units are measured against its
        // client size, then selects the previous window again.
        const int saved = windowSystem().CurrentWindow;
        const int parent = DialogParentWindowNumber();
        const bool switchWindow = parent != saved && windowIsOpen(parent);
        if (switchWindow) YYWINSEL(parent, 1);
        int a = 0, b = 0;
        WindowUnitsToPixels(px, py, a, b);
        // -1 stays -1 so that DialogCentrePosition centres that axis.
        xPixels = px == -1 ? -1 : a;
        yPixels = py == -1 ? -1 : b;
        if (switchWindow && windowIsOpen(saved)) YYWINSEL(saved, 1);
    }
    if (type == ShowModal) {
        int freeze = 0;
        // Freezes the windows' contents for the modal show. A failure is reported but the show
        // goes on.
        FreezeWindowContents(1, -1, freeze);
        if (freeze != 0) ReportLibraryError(freeze, "DlgShow");
    }
    int result = type;
    try {
        DialogShowSlot(px, py, xPixels, yPixels, result, focusField.value_or(0), 0);
    } catch (...) {
        // Left by an exception from the modal wait: the windows paint again.
        int ignored = 0;
        if (type == ShowModal) FreezeWindowContents(0, -1, ignored);
        throw;
    }
    // A modal request reported as -1 was shown modeless and was already unfrozen in
    // DialogShowSlot.
    if (type == ShowModal && result != -1) {
        int ignored = 0;
        FreezeWindowContents(0, -1, ignored);
        // Copies the finished modal's field results into the toolkit state.
        if (DialogRecord* rec = currentDialogRecord()) {
            s.LastDialogClosingField = rec->changedField();
            s.LastDialogChangedField = rec->previousField();
        }
        s.LastDialogThirdValue = dialogTable().lastModalDialog;
    }
    switch (result) {
        case -4:
            return ReportLibraryError(1047, "DlgShow");
        case -3:
            return ReportLibraryError(1046, "DlgShow");
        case -2:
            return ReportLibraryError(1016, "DlgShow");
        case -1:
            return ReportLibraryError(1014, "DlgShow");
        default:
            return;
    }
}

// slot is in-out. -1 means the current slot and becomes 0 on success. It becomes -1 for a combined
// dialog hidden through the current slot, and -2 for a tab page of another dialog, which is not
// hidden.
void DialogHideSlot(int& slot) {
    DialogTable& t = dialogTable();
    const bool viaCurrent = slot == -1;
    const int s = viaCurrent ? t.currentSlot : slot;
    if (s < 1 || s > t.count) return;
    win::HWND dialog = t.slots[s];
    DialogRecord* rec = dialogRecordOf(dialog);
    if (!rec) return;
    if (viaCurrent && rec->combinedWindow) {
        slot = -1;
        return;
    }
    if (isTabPageOfOther(dialog)) {
        slot = -2;
        return;
    }
    if (viaCurrent) slot = 0;
    const bool wasActive = t.activeDialog == dialog;
    // Closing a shown semi-modeless dialog lowers the count and re-enables the other windows. The
    // enable-back window is passed only when this dialog was active.
    if (rec->shown() == 1 && rec->showType() == ShowSemiModeless) {
        --t.semiModelessCount;
        ModalEnableOthers(wasActive ? rec->enableBackWindow : nullptr, true);
    }
    skipInChains(dialog, *rec);
    if (wasActive) t.activeDialog = nullptr;
    win::SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                      win::SWP_HIDEWINDOW | win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER |
                          win::SWP_NOACTIVATE);
    rec->shown() = 0;
    // The top moves back to the window enabled before this dialog, or clears when none remain.
    if (t.semiModelessTop == dialog)
        t.semiModelessTop = t.semiModelessCount > 0 ? rec->enableBackWindow : nullptr;
    if (wasActive && rec->returnWindow && win::IsWindow(rec->returnWindow)) {
        win::SetFocus(rec->returnWindow);
        // WM_NCACTIVATE with TRUE draws the return window's caption as active.
        win::SendMessageA(rec->returnWindow, win::WM_NCACTIVATE, win::TRUE, 0);
        if (isLoadedDialog(rec->returnWindow)) t.activeDialog = rec->returnWindow;
    }
}

void DlgHide() {
    // Without a current dialog this returns silently, unlike the other Dlg* calls.
    if (toolkitState().CurrentDialogNumber == 0 || !currentDialog()) return;
    int slot = -1;
    DialogHideSlot(slot);
    if (slot == -1) ReportLibraryError(1047, "DlgHide");
    if (slot == -2) ReportLibraryError(1069, "DlgHide");
}

void DialogsDetachChildren(win::HWND dialog) {
    // Embedded dialogs are collected first, because reparenting changes the child chain. They are
    // moved under window 0's client so destroying this dialog does not destroy them with it.
    std::vector<win::HWND> embedded;
    for (win::HWND c = win::GetWindow(dialog, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT))
        if (isDialogWindow(c)) embedded.push_back(c);
    for (win::HWND c : embedded) {
        win::ShowWindow(c, win::SW_HIDE);
        win::SetParent(c, clientOfWindow(0));
    }
}

void DialogDestroySlot(win::HWND dialog, int option) {
    DialogTable& t = dialogTable();
    bool pagesDestroyed = false;
    // Option 0 destroys the dialog's tab pages as well.
    if (option == 0) {
        const int before = t.count;
        destroyPagesOf(dialog);
        pagesDestroyed = t.count != before;
    }
    // Walking down from count means a removal only shifts slots already visited. The s > count
    // test skips indices left beyond a count lowered by nested unloads.
    for (int s = t.count; s >= 1; --s) {
        win::HWND other = t.slots[s];
        if (other == dialog || s > t.count) continue;
        if (win::IsChild(dialog, other) || ownerChainReaches(other, dialog)) {
            int hideSlot = s;
            DialogHideSlot(hideSlot);
            // A non-negative result means the dependent dialog was hidden and may be unloaded.
            if (hideSlot >= 0) DialogUnloadSlot(0, s);
        }
    }
    // Looked up after the removals above, which may have moved this dialog's slot.
    const int slot = slotOfWindow(dialog);
    DialogRecord* rec = dialogRecordOf(dialog);
    if (t.activeDialog == dialog) t.activeDialog = nullptr;
    if (t.semiModelessTop == dialog) t.semiModelessTop = nullptr;
    if (windowSystem().ActiveModelessDialog == dialog)
        windowSystem().ActiveModelessDialog = nullptr;
    win::DestroyWindow(dialog);
    delete rec;
    if (slot > 0) removeSlot(slot);
    // Removed pages may have moved slot indices, so no slot stays current.
    if (pagesDestroyed) t.currentSlot = 0;
    // With no dialogs loaded and no frame visible, the return window falls back to window 0's
    // frame.
    if (t.count == 0 && !anyFrameVisible()) t.returnWindow = frameOfWindow(0);
}

void DialogUnloadSlot(int option, int slot) {
    DialogTable& t = dialogTable();
    // -1 means the current slot. An out-of-range slot does nothing.
    const int s = slot == -1 ? t.currentSlot : slot;
    if (s < 1 || s > t.count) return;
    win::HWND dialog = t.slots[s];
    DialogsDetachChildren(dialog);
    DialogDestroySlot(dialog, option);
}

void DlgUnload(std::optional<int> option) {
    ToolkitState& st = toolkitState();
    if (st.CurrentDialogNumber == 0 || !currentDialog())
        return ReportLibraryError(1005, "DlgUnload");
    int slot = -1;
    // Hiding first unwinds the semi-modeless count and the return chains. Combined dialogs and
    // pages of other dialogs are refused and stay loaded.
    DialogHideSlot(slot);
    if (slot == -1) return ReportLibraryError(1047, "DlgUnload");
    if (slot == -2) return ReportLibraryError(1069, "DlgUnload");
    DialogUnloadSlot(option.value_or(0), -1);
    dialogTable().currentSlot = 0;
    st.CurrentDialogNumber = 0;
}

// Each tab item's pageId names a loaded dialog. That dialog is restyled as a child control,
// reparented into this dialog, sized to the tab's display area and placed just after the tab in
// z-order. Its own pages are then attached recursively.
void TabPagesAttach(win::HWND dialog) {
    for (win::HWND tab = win::GetWindow(dialog, win::GW_CHILD); tab;
         tab = win::GetWindow(tab, win::GW_HWNDNEXT)) {
        if (!isTabControl(tab)) continue;
        const int selected = static_cast<int>(win::SendMessageA(tab, win::TCM_GETCURSEL, 0, 0));
        const win::RECT area = tabDisplayRect(tab);
        for (int i = 0; i < tabItemCount(tab); ++i) {
            win::HWND page = dialogWindowOf(tabItemExtra(tab, i).pageId);
            if (!page || page == dialog) continue;
            win::DWORD style = styleOf(page);
            style &= ~(win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::DS_MODALFRAME);
            style |= win::WS_CHILD | win::DS_CONTROL;
            win::SetWindowLongPtrA(page, win::GWL_STYLE, static_cast<win::LONG_PTR>(style));
            // Scroll-bar children of a page with a stretch field are destroyed before it becomes a
            // page.
            if (DialogHasStretchField(page)) {
                std::vector<win::HWND> grips;
                for (win::HWND c = win::GetWindow(page, win::GW_CHILD); c;
                     c = win::GetWindow(c, win::GW_HWNDNEXT))
                    if (controlClassIs(c, ControlClass::ScrollBar)) grips.push_back(c);
                for (win::HWND g : grips)
                    win::DestroyWindow(g);
            }
            win::SetParent(page, dialog);
            // Only the selected page of a visible tab control is shown.
            const bool show = i == selected && (styleOf(tab) & win::WS_VISIBLE) != 0;
            win::SetWindowPos(
                page, tab, area.left, area.top, area.right - area.left, area.bottom - area.top,
                win::SWP_NOACTIVATE | (show ? win::SWP_SHOWWINDOW : win::SWP_HIDEWINDOW));
            win::EnableWindow(page, win::TRUE);
            TabPagesAttach(page);
        }
    }
}

void DialogSetTitle(win::HWND dialog, std::optional<std::string_view> title,
                    std::optional<int> iconId, int& error) {
    error = 0;
    // Only a dialog with a full caption gets a window title or an icon.
    const bool caption = (styleOf(dialog) & win::WS_CAPTION) == win::WS_CAPTION;
    if (title) {
        std::string text(*title);
        // Trailing blanks and zero characters are stripped.
        while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
            text.pop_back();
        if (caption) {
            win::SetWindowTextA(dialog, text.c_str());
        } else if (isChildStyle(dialog)) {
            DialogRecord* rec = dialogRecordOf(dialog);
            const DialogTable& t = dialogTable();
            for (int s = 1; rec && s <= t.count; ++s) {
                if (t.slots[s] == dialog) continue;
                for (win::HWND c = win::GetWindow(t.slots[s], win::GW_CHILD); c;
                     c = win::GetWindow(c, win::GW_HWNDNEXT)) {
                    if (!isTabControl(c)) continue;
                    for (int i = 0; i < tabItemCount(c); ++i) {
                        if (tabItemExtra(c, i).pageId != rec->identifier()) continue;
                        win::TCITEMHEADERA item;
                        item.mask = win::TCIF_TEXT;
                        // The string's buffer must stay alive through SendMessageA, which it does
                        // here.
                        item.pszText = text.data();
                        win::SendMessageA(c, win::TCM_SETITEMA, static_cast<win::WPARAM>(i),
                                          reinterpret_cast<win::LPARAM>(&item));
                        win::RECT area = tabDisplayRect(c);
                        win::MapWindowPoints(win::GetParent(c), c,
                                             reinterpret_cast<win::POINT*>(&area), 2);
                        // Invalidates the whole tab control but validates the display area, so
                        // only the tab strip repaints and the page does not flicker.
                        win::InvalidateRect(c, nullptr, win::TRUE);
                        win::ValidateRect(c, &area);
                        win::UpdateWindow(c);
                    }
                }
            }
        }
    }
    // A missing icon id or -1 leaves the icon as it is. Id 0 loads the resource named "icon1", and
    // any other id is loaded by number.
    if (!caption || !iconId || *iconId == -1) return;
    win::HICON icon = *iconId == 0 ? win::LoadIconA(nullptr, "icon1")
                                   : win::LoadIconA(nullptr, resourceName(*iconId));
    // An icon that cannot be loaded sets error 1015 and leaves the dialog's icon unchanged.
    if (!icon) {
        error = 1015;
        return;
    }
    win::SendMessageA(dialog, win::WM_SETICON, win::ICON_BIG, reinterpret_cast<win::LPARAM>(icon));
}

void DlgListChangeHandlerSet(std::function<void(int field)> onChange) {
    // Stores the handler in the dialog table, replacing any earlier one.
    dialogTable().modalListChange = std::move(onChange);
}

void DlgTitle(std::optional<std::string_view> title, std::optional<int> iconId) {
    win::HWND d = currentDialog();
    if (toolkitState().CurrentDialogNumber == 0 || !d) return ReportLibraryError(1005, "DlgTitle");
    int error = 0;
    DialogSetTitle(d, title, iconId, error);
    if (error) ReportLibraryError(error, "DlgTitle");
}

void DialogShowNearWindow(int focusField, int showType, int windowNumber) {
    win::HWND top = nullptr;
    // Window -1 starts from the owner window's top-level ancestor. Any other number uses that
    // slot's client.
    if (windowNumber == -1) {
        win::HWND from = DialogOwnerWindow();
        top = from ? win::GetAncestor(from, win::GA_ROOT) : nullptr;
    } else {
        top = clientOfWindow(windowNumber);
    }
    win::POINT p{0, 0};
    if (top) {
        win::HWND client = top;
        // When the handle is a toolkit frame, its client's origin is used rather than the frame's.
        int n = WindowSlotOfHandle(top);
        if (n >= 0) client = clientOfWindow(n);
        // With no window found, the point stays at 0, 0 on the screen.
        win::ClientToScreen(client, &p);
    }
    // The position is given in pixels: the dialog is top-level.
    DlgShow(p.x, p.y, focusField, showType);
}

}  // namespace tk
