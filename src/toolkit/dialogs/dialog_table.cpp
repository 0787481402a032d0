/*
 * Keeps the one dialog table, field-validation state and part hooks as function-local statics, and
 * answers lookups over them: the record attached to a dialog window, the slot or window for an
 * identifier, and the current dialog and its controls. Each lookup goes through dialogRecordOf, so
 * a slot whose window no longer exists yields no record and is passed over.
 */
#include "toolkit/dialogs/dialog_table.h"

#include "platform/dialogs/dialog_api.h"
#include "platform/window/user_api.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/dialog_hooks.h"

namespace tk {

DialogTable& dialogTable() {
    static DialogTable table;
    return table;
}

FieldValidationState& fieldValidation() {
    static FieldValidationState state;
    return state;
}

DialogPartHooks& dialogPartHooks() {
    static DialogPartHooks hooks;
    return hooks;
}

// The record pointer lives in the window's user data, so a window without one answers null as
// well.
DialogRecord* dialogRecordOf(win::HWND dialog) {
    if (!dialog || !win::IsWindow(dialog)) return nullptr;
    return reinterpret_cast<DialogRecord*>(win::GetWindowLongPtrA(dialog, win::GWL_USERDATA));
}

// Starts at slot 0, so the running modal instance matches before a loaded dialog that has the same
// identifier; empty slots are skipped.
int DialogSlotFind(int identifier) {
    const DialogTable& t = dialogTable();
    for (int slot = 0; slot <= t.count; ++slot) {
        if (!t.slots[slot]) continue;
        DialogRecord* r = dialogRecordOf(t.slots[slot]);
        if (r && r->identifier() == identifier) return slot;
    }
    return -1;
}

win::HWND dialogWindowOf(int identifier) {
    const DialogTable& t = dialogTable();
    // Starts at slot 1, so the modal instance is never answered here.
    for (int slot = 1; slot <= t.count; ++slot) {
        DialogRecord* r = dialogRecordOf(t.slots[slot]);
        if (r && r->identifier() == identifier) return t.slots[slot];
    }
    return nullptr;
}

win::HWND currentDialog() {
    const DialogTable& t = dialogTable();
    // While modalInstanceCurrent is set, the modal instance wins over the current slot.
    if (t.modalInstanceCurrent && t.slots[0]) return t.slots[0];
    if (toolkitState().CurrentDialogNumber == 0) return nullptr;
    // A current slot outside 1..count answers null rather than reading a stale or empty slot.
    if (t.currentSlot < 1 || t.currentSlot > t.count) return nullptr;
    return t.slots[t.currentSlot];
}

DialogRecord* currentDialogRecord() {
    return dialogRecordOf(currentDialog());
}

win::HWND currentField(int field) {
    win::HWND d = currentDialog();
    return d ? win::GetDlgItem(d, field) : nullptr;
}

void resetDialogTable() {
    dialogTable() = DialogTable{};
    fieldValidation() = FieldValidationState{};
}

}  // namespace tk
