/*
 * Runs a modal message loop for one editor window and then brings the other windows back. Each
 * message first tries the editor's accelerators, then the find dialog's keyboard handling, and
 * only then the normal translate and dispatch. The loop ends when the record is gone or flagged
 * closed, or when the wait returns no message. On every exit, a guard detaches the editor and
 * calls editorModalWindowGone.
 */
#include "toolkit/editors/editor_modal.h"

#include "platform/dialogs/dialog_api.h"
#include "platform/window/modal_wait.h"
#include "platform/window/user_api.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_table.h"
#include "toolkit/editors/editor_record.h"

namespace tk {
namespace {

constexpr win::UINT kSystemTimer = 0x0118;

bool closed(int window) {
    const EditorWindowRecord* r = editorRecordOfWindow(window);
    // A record that no longer exists counts as closed.
    return !r || r->closed;
}

void dispatchOne(int window, win::MSG& m) {
    const EditorWindowRecord* r = editorRecordOfWindow(window);
    if (r) {
        win::HWND frame = windowSystem().slots[static_cast<std::size_t>(window)].frame;
        // When either the accelerators or the find dialog consume the message, it goes no further.
        if (r->editorAccelerators && frame &&
            win::TranslateAcceleratorA(frame, r->editorAccelerators, &m))
            return;
        if (r->findDialog && win::IsWindow(r->findDialog) && win::IsDialogMessageA(r->findDialog, &m))
            return;
    }
    win::TranslateMessage(&m);
    // Messages of this kind whose wParam low word has this value are translated but never
    // dispatched.
    if (m.message == kSystemTimer && win::LOWORD(m.wParam) == 0xFFF6) return;
    win::DispatchMessageA(&m);
}

}  // namespace

void editorModalWindowGone(int window) {
    WindowSystem& w = windowSystem();
    WindowSlot& slot = w.slots[static_cast<std::size_t>(window)];
    // Nothing is done while the frame is still a live window. Otherwise the slot is cleared,
    // window 0 is selected if the gone window was current, and the root frame gets activation and
    // focus.
    if (slot.frame && win::IsWindow(slot.frame)) return;
    slot = WindowSlot{};
    if (seams().modalFrame) seams().modalFrame->end(nullptr);
    if (w.CurrentWindow == window || w.CurrentSlot == window) OutputWindowSelect(0);
    win::HWND root = w.slots[0].frame;
    if (root) {
        FocusWindowActivate(root);
        win::SetFocus(root);
    }
}

void editorModalLoop(int window) {
    // The flag is cleared at the start so that a closed mark left from an earlier run does not end
    // the loop at once.
    if (EditorWindowRecord* r = editorRecordOfWindow(window)) r->closed = 0;
    // However the loop ends (an exception from the wait too), the editor is
    // let go and the other windows come back.
    struct Leave {
        int window;
        ~Leave() {
            editorDetach(window);
            editorModalWindowGone(window);
        }
    } leave{window};
    win::MSG m;
    // The loop stops when the window is closed or when ModalGetMessage returns 0 or less.
    while (!closed(window) && win::ModalGetMessage(&m) > 0)
        dispatchOne(window, m);
}

}  // namespace tk
