/*
 * Handles the editor frame's window messages, keeping the toolbars, status bar, menus and focus in
 * step with the edit control and the command line. EditorWindowProc looks up the frame's record
 * and dispatches it. Edit-control notifications go through notify (keys, selection, protected
 * text), command messages through command, and menu messages to the popup set-up and status help.
 * Anything it does not take goes to the subclassed procedure or the frame procedure. On
 * destruction it releases what the record owns and hands focus to an owner for a semi-modeless
 * editor. It then detaches the record, or for a modal editor only unlinks it from the frame.
 */
#include <string>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/controls/rich_edit_api.h"
#include "platform/gdi/gdi.h"
#include "platform/window/menu_api.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/frame_procs.h"
#include "toolkit/core/seams.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/editors/editor_command_run.h"
#include "toolkit/editors/editor_search.h"
#include "toolkit/editors/editor_split.h"
#include "toolkit/editors/editor_command_table.h"
#include "toolkit/editors/editor_commands.h"
#include "toolkit/editors/editor_create.h"
#include "toolkit/editors/editor_files.h"
#include "toolkit/editors/editor_frame.h"
#include "toolkit/editors/editor_layout.h"
#include "toolkit/editors/editor_window_proc.h"
#include "toolkit/editors/editor_record.h"
#include "toolkit/editors/editor_text.h"
#include "toolkit/editors/editor_title.h"

namespace tk {
namespace {

win::LRESULT passOn(const EditorWindowRecord* r, win::HWND h, win::UINT msg, win::WPARAM wp,
                    win::LPARAM lp) {
    // A subclassed frame goes back to the procedure it replaced; otherwise the shared frame
    // procedure answers.
    if (r && r->previousProc) return win::CallWindowProcA(r->previousProc, h, msg, wp, lp);
    return FrameWindowProcedure(h, msg, wp, lp);
}

void statusPart(const EditorWindowRecord& r, int part, const char* text) {
    if (r.statusBar)
        win::SendMessageA(r.statusBar, win::SB_SETTEXTA, static_cast<win::WPARAM>(part),
                          reinterpret_cast<win::LPARAM>(text));
}

void selectionChanged(const EditorWindowRecord& r, const win::SELCHANGE& change) {
    if (!win::IsWindowVisible(r.editControl)) return;
    // Cut and Copy need a non-empty selection; Cut is also kept off while the selection touches
    // protected text.
    const bool some = change.chrg.cpMax > change.chrg.cpMin;
    const bool guarded = some && editorSelectionProtected(r);
    for (win::HWND bar : {r.editorToolbar, r.windowToolbars[0]}) {
        if (!bar) continue;
        win::SendMessageA(bar, win::TB_ENABLEBUTTON, kCmdCut, some && !guarded);
        win::SendMessageA(bar, win::TB_ENABLEBUTTON, kCmdCopy, some);
    }
    editorSyncFormatButtons(r);
    const auto end = change.chrg.cpMax;
    // The status shows the line and column of the selection's end, both counted from 1: an end at
    // 12 on the second line, which starts at 10, reads "Line:2   Col:3".
    const auto line = win::SendMessageA(r.editControl, win::EM_EXLINEFROMCHAR, 0, end);
    const auto start =
        win::SendMessageA(r.editControl, win::EM_LINEINDEX, static_cast<win::WPARAM>(line), 0);
    const std::string text =
        "Line:" + std::to_string(line + 1) + "   Col:" + std::to_string(end - start + 1);
    statusPart(r, 0, text.c_str());
}

// Key events of the edit control; non-zero swallows the key.
win::LRESULT keyEvent(EditorWindowRecord& r, win::HWND frame, const win::MSGFILTER& f) {
    if (f.msg != win::WM_KEYDOWN) return 0;
    const bool shift = win::GetKeyState(win::VK_SHIFT) < 0;
    const bool ctrl = win::GetKeyState(win::VK_CONTROL) < 0;
    const bool alt = win::GetKeyState(win::VK_MENU) < 0;
    switch (static_cast<int>(f.wParam)) {
        case win::VK_CAPITAL:
            // The low bit of the key state is the toggle state, which chooses between the label
            // and an empty part.
            statusPart(r, 1, (win::GetKeyState(win::VK_CAPITAL) & 1) ? "\tCAPS" : "");
            return 0;
        case win::VK_NUMLOCK:
            statusPart(r, 2, (win::GetKeyState(win::VK_NUMLOCK) & 1) ? "\tNUM" : "");
            return 0;
        case win::VK_INSERT:
            // Shift+Insert and Ctrl+V run the editor's own Paste command and answer 1, so the
            // control does not paste as well.
            if (shift && !ctrl && !alt) {
                editorRunCommand(frame, r, kCmdPaste);
                return 1;
            }
            if (!shift && !ctrl) {
                // Any other Insert without Ctrl flips insertMode between 0 and 1 and shows INS or
                // OVR in part 3; it answers 0, so the control still gets the key.
                r.insertMode = 1 - r.insertMode;
                statusPart(r, 3, r.insertMode ? "\tINS" : "\tOVR");
            }
            return 0;
        case 'V':
            if (ctrl && !shift && !alt) {
                editorRunCommand(frame, r, kCmdPaste);
                return 1;
            }
            return 0;
        case win::VK_OEM_COMMA:
        case win::VK_OEM_PERIOD:
            // Ctrl+Shift with comma or period is swallowed only in a plain-text editor; a
            // rich-text one lets the control have it.
            return (!r.richText && ctrl && shift) ? 1 : 0;
        default:
            return 0;
    }
}

win::LRESULT notify(EditorWindowRecord& r, win::HWND frame, win::NMHDR& n, win::LPARAM lp) {
    if (n.code == win::TTN_NEEDTEXTA) {
        auto& tip = *reinterpret_cast<win::NMTTDISPINFOA*>(lp);
        // Toolbar tips come from the command table by the button's command id; an id without an
        // entry or a tip leaves the text as it was.
        const EditorCommandEntry* e = editorCommand(static_cast<int>(n.idFrom));
        if (e && e->tip) tip.lpszText = const_cast<char*>(e->tip);
        return 0;
    }
    // Notifications from other children go on to the frame's earlier procedure.
    if (n.hwndFrom != r.editControl) return passOn(&r, frame, win::WM_NOTIFY, n.idFrom, lp);
    switch (n.code) {
        case win::EN_MSGFILTER:
            return keyEvent(r, frame, *reinterpret_cast<win::MSGFILTER*>(lp));
        case win::EN_SELCHANGE:
            selectionChanged(r, *reinterpret_cast<win::SELCHANGE*>(lp));
            return 0;
        case win::EN_PROTECTED: {
            const auto& p = *reinterpret_cast<win::ENPROTECTED*>(lp);
            // A non-zero answer stops a change to protected text: copying is always let through,
            // and so is any change while editGuard is 0.
            return (p.msg == win::WM_COPY || r.editGuard == 0) ? 0 : 1;
        }
        default:
            return passOn(&r, frame, win::WM_NOTIFY, n.idFrom, lp);
    }
}

// Whether a notification tells that the edit control or the command line
// (its edit field, or its combo box) took the focus.
bool focusTaken(const EditorWindowRecord& r, win::HWND from, int code) {
    if (!from) return false;
    // The edit control and the command edit field report focus by EN_SETFOCUS, the combo box by
    // CBN_SETFOCUS; a null sender is a menu or accelerator command.
    if (from == r.editControl || from == r.commandEdit) return code == win::EN_SETFOCUS;
    return from == r.commandControl && code == win::CBN_SETFOCUS;
}

win::LRESULT command(EditorWindowRecord& r, win::HWND frame, win::WPARAM wp, win::LPARAM lp) {
    const int id = win::LOWORD(wp);
    const int code = win::HIWORD(wp);
    const auto from = reinterpret_cast<win::HWND>(lp);
    if (focusTaken(r, from, code)) {
        // Focus taken by the combo box is recorded as the command edit field, so WM_SETFOCUS later
        // hands focus to the field.
        r.focusControl = from == r.editControl ? r.editControl : r.commandEdit;
        editorPaneActivated(r.window);
        return 0;
    }
    if (from && from == r.editControl) {
        if (code == win::EN_CHANGE) editorTextChanged(frame, r);
        // From rich-edit 2 on, the control is repainted after a vertical scroll, without erasing
        // its background.
        if (code == win::EN_VSCROLL && editorControlVersion(r) >= 2)
            win::InvalidateRect(r.editControl, nullptr, win::FALSE);
        return 0;
    }
    // Other notifications from the command line stop here and are not run as commands; anything
    // else, menus and toolbar buttons included, runs its id as a command.
    if (from && (from == r.commandEdit || from == r.commandControl)) return 0;
    editorRunCommand(frame, r, id);
    return 0;
}

void simpleStatus(const EditorWindowRecord& r, bool on, const std::string& text) {
    // The status bar switches to its single simple part while on and back to its parts when off;
    // text is written only when switching on.
    win::SendMessageA(r.statusBar, win::SB_SIMPLE, on, 0);
    if (on)
        win::SendMessageA(r.statusBar, win::SB_SETTEXTA, win::SB_SIMPLEID,
                          reinterpret_cast<win::LPARAM>(text.c_str()));
}

// The identifier whose help the highlighted item shows: a popup's own
// identifier, else the command's.
int highlighted(const EditorWindowRecord& r, int item, int flags, win::HMENU menu) {
    // A plain item is its own command id; a popup is matched against the record's popups, and an
    // unknown one gives 0.
    if (!(flags & static_cast<int>(win::MF_POPUP))) return item;
    const win::HMENU popup = win::GetSubMenu(menu, item);
    if (popup == r.filePopup) return kPopupFile;
    if (popup == r.editPopup) return kPopupEdit;
    if (popup == r.searchPopup) return kPopupSearch;
    if (popup && popup == r.formatPopup) return kPopupFormat;
    if (popup && popup == r.viewPopup) return kPopupView;
    return 0;
}

// Menu help in the status bar's simple part; false leaves the message to
// the frame.
bool menuSelect(const EditorWindowRecord& r, win::WPARAM wp, win::LPARAM lp) {
    // Without a status bar, or for a menu message with no menu (the menu closing), the frame gets
    // the message; so does an item without help text.
    if (!r.statusBar || !lp) return false;
    const int id =
        highlighted(r, win::LOWORD(wp), win::HIWORD(wp), reinterpret_cast<win::HMENU>(lp));
    const std::string help = editorHelpText(r, id);
    if (help.empty()) return false;
    simpleStatus(r, true, help);
    return true;
}

}  // namespace

bool editorMenuHelp(EditorWindowRecord& r, win::HWND statusBar, win::WPARAM wp, win::LPARAM lp) {
    // Shows menu help on another window's status bar by lending that bar to the record for the one
    // call, then putting the editor's own back.
    const win::HWND own = r.statusBar;
    r.statusBar = statusBar;
    const bool shown = menuSelect(r, wp, lp);
    r.statusBar = own;
    return shown;
}

namespace {

void destroyed(win::HWND frame, EditorWindowRecord& r) {
    // For mode 3 the dialog table's semi-modeless count drops, the modal frame seam ends for this
    // frame, and activation and focus go to the owner, or to the first window slot's frame when
    // there is no owner.
    if (r.mode == 3) {
        dialogTable().semiModelessCount -= 1;
        if (seams().modalFrame) seams().modalFrame->end(frame);
        win::HWND owner = win::GetWindow(frame, win::GW_OWNER);
        if (!owner) owner = windowSystem().slots[0].frame;
        if (owner) {
            FocusWindowActivate(owner);
            win::SetFocus(owner);
        }
    }
    // Each table is destroyed only if present and its handle is nulled, so a second pass does
    // nothing.
    for (win::HACCEL* table : {&r.editorAccelerators, &r.programAccelerators, &r.paneAccelerators}) {
        if (*table) win::DestroyAcceleratorTable(*table);
        *table = nullptr;
    }
    // Stock system fonts are not the record's to delete; any other font is.
    if (r.font && r.font != win::GetStockObject(win::SYSTEM_FONT) &&
        r.font != win::GetStockObject(win::SYSTEM_FIXED_FONT))
        win::DeleteObject(r.font);
    r.font = nullptr;
    // The find dialog is destroyed only while it is still a window.
    if (r.findDialog && win::IsWindow(r.findDialog)) win::DestroyWindow(r.findDialog);
    r.findDialog = nullptr;
    editorCloseAllFileHandles(r);
}

// The Edit popup at the mouse, or from the keyboard one line below the caret.
void contextMenu(const EditorWindowRecord& r, win::HWND frame, win::LPARAM lp) {
    if (!r.editPopup) return;
    // Coordinates go through short so that negative screen positions keep their sign.
    win::POINT at{static_cast<short>(win::LOWORD(lp)), static_cast<short>(win::HIWORD(lp))};
    // An lp of -1 means the menu came from the keyboard: it is placed at the selection's end, one
    // line height lower, in screen coordinates.
    if (lp == -1) {
        win::CHARRANGE sel;
        win::SendMessageA(r.editControl, win::EM_EXGETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
        const auto packed = win::SendMessageA(r.editControl, win::EM_POSFROMCHAR,
                                              static_cast<win::WPARAM>(sel.cpMax), 0);
        at = {static_cast<short>(win::LOWORD(packed)),
              static_cast<short>(win::HIWORD(packed) + r.lineHeight)};
        win::ClientToScreen(r.editControl, &at);
    }
    // The popup's items are set for the current text before it is shown, as for a menu opened from
    // the bar.
    editorInitPopup(r, r.editPopup);
    win::TrackPopupMenu(r.editPopup, 0, at.x, at.y, 0, frame, nullptr);
}

}  // namespace

win::LRESULT EditorWindowProc(win::HWND frame, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    EditorWindowRecord* r = editorRecordOf(frame);
    if (!r) return FrameWindowProcedure(frame, msg, wp, lp);
    switch (msg) {
        case win::WM_SIZE: {
            // The earlier procedure handles the size first; the children are laid out after it.
            const win::LRESULT result = passOn(r, frame, msg, wp, lp);
            editorLayout(frame, *r);
            return result;
        }
        case win::WM_SETFOCUS:
            // The frame becomes the focus window and passes focus on to the control that last had
            // it.
            windowSystem().FocusWindow = frame;
            if (r->focusControl) win::SetFocus(r->focusControl);
            return 0;
        case win::WM_ERASEBKGND:
            // Answers that the background was erased, so the frame does not erase it.
            return 1;
        case win::WM_CLOSE:
            // Close is left to editorCloseRequest and is not passed on.
            editorCloseRequest(frame, *r);
            return 0;
        case win::WM_DESTROY: {
            destroyed(frame, *r);
            // The earlier procedure is read while the record is still attached, so the call below
            // does not touch the record.
            const win::WNDPROC previous = r->previousProc;
            // A modal editor's loop still reads the record; it frees it.
            if (r->mode == 1)
                setFrameRecord(r->window, nullptr);
            else
                editorDetach(r->window);
            return previous ? win::CallWindowProcA(previous, frame, msg, wp, lp)
                            : FrameWindowProcedure(frame, msg, wp, lp);
        }
        case win::WM_NOTIFY:
            return notify(*r, frame, *reinterpret_cast<win::NMHDR*>(lp), lp);
        case win::WM_COMMAND:
            return command(*r, frame, wp, lp);
        case win::WM_MENUSELECT:
            // Help shown in the status bar ends the message here; otherwise it goes on.
            if (menuSelect(*r, wp, lp)) return 0;
            return passOn(r, frame, msg, wp, lp);
        case win::WM_ENTERMENULOOP:
        case win::WM_EXITMENULOOP:
            // Entering the menu loop switches the status bar to its simple part, cleared; leaving
            // switches it back to its parts.
            if (r->statusBar) simpleStatus(*r, msg == win::WM_ENTERMENULOOP, "");
            return 0;
        case win::WM_INITMENUPOPUP:
            editorInitPopup(*r, reinterpret_cast<win::HMENU>(wp));
            return 0;
        case win::WM_INITMENU:
            // A key of an item comes here first: the items are set for the
            // text as it stands now, not as it stood when a menu last opened.
            for (win::HMENU popup : {r->filePopup, r->editPopup, r->searchPopup, r->formatPopup})
                if (popup) editorInitPopup(*r, popup);
            return passOn(r, frame, msg, wp, lp);
        case win::WM_CONTEXTMENU:
            contextMenu(*r, frame, lp);
            return 0;
        case win::WM_MOUSEACTIVATE:
        case win::WM_PARENTNOTIFY:
            if (editorActivationMessage(msg, wp)) editorActivateInsideParent(frame, r->focusControl);
            // Mouse activation always answers MA_ACTIVATE, so the click that activates the frame
            // also reaches the child under it; parent notifications answer 0.
            return msg == win::WM_MOUSEACTIVATE ? win::MA_ACTIVATE : 0;
        default:
            // The registered find-dialog message carries its FINDREPLACEA structure in lp; one
            // without it goes on like any other message.
            if (msg == editorFindMessage() && lp) {
                editorFindNotification(frame, *r, *reinterpret_cast<win::FINDREPLACEA*>(lp));
                return 0;
            }
            return passOn(r, frame, msg, wp, lp);
    }
}

}  // namespace tk
