/*
 * Wraps the editor's rich-edit control in small calls that send it messages: clearing and
 * inserting text without undo steps, moving the caret, reading the whole text or a range, and
 * telling the control's class version and end position. The modified state pairs the control's own
 * flag with the record's saved form of the current file, so text that was touched and then put
 * back does not count as changed. The Undo, Redo and format buttons follow what the control
 * reports, on the editor toolbar and the window's first toolbar. Each call does nothing without an
 * edit control, except that emptying undo still disables the buttons.
 */
#include "toolkit/editors/editor_text.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/controls/rich_edit_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/editors/editor_commands.h"
#include "toolkit/editors/editor_files.h"
#include "toolkit/editors/editor_positions.h"

namespace tk {

void editorClearText(const EditorWindowRecord& r) {
    if (!r.editControl) return;
    // Selecting 0 to -1 takes the whole text, so the empty replacement that follows clears it.
    win::SendMessageA(r.editControl, win::EM_SETSEL, 0, -1);
    win::SendMessageA(r.editControl, win::EM_REPLACESEL, win::FALSE,
                      reinterpret_cast<win::LPARAM>(""));
}

void editorInsertText(const EditorWindowRecord& r, long position, std::string_view text) {
    if (!r.editControl) return;
    const std::string t(text);
    // Start and end are both the given position, so the selection is empty and the replacement
    // inserts there; the std::string copy above gives the control a null-terminated string.
    win::SendMessageA(r.editControl, win::EM_SETSEL, static_cast<win::WPARAM>(position), position);
    win::SendMessageA(r.editControl, win::EM_REPLACESEL, win::FALSE,
                      reinterpret_cast<win::LPARAM>(t.c_str()));
}

void editorCaretToStart(const EditorWindowRecord& r) {
    if (!r.editControl) return;
    win::SendMessageA(r.editControl, win::EM_SETSEL, 0, 0);
    win::SendMessageA(r.editControl, win::EM_SCROLLCARET, 0, 0);
}

namespace {

void enableButton(win::HWND bar, int command, bool on) {
    if (bar) win::SendMessageA(bar, win::TB_ENABLEBUTTON, static_cast<win::WPARAM>(command), on);
}

void setUndoButtons(const EditorWindowRecord& r, bool undo, bool redo) {
    // Both toolbars are kept in step; enableButton skips one that is null.
    for (win::HWND bar : {r.editorToolbar, r.windowToolbars[0]}) {
        enableButton(bar, kCmdUndo, undo);
        enableButton(bar, kCmdRedo, redo);
    }
}

}  // namespace

void editorEmptyUndo(const EditorWindowRecord& r) {
    if (r.editControl) win::SendMessageA(r.editControl, win::EM_EMPTYUNDOBUFFER, 0, 0);
    setUndoButtons(r, false, false);
}

void editorSyncUndoButtons(const EditorWindowRecord& r) {
    if (!r.editControl) return;
    const bool undo = win::SendMessageA(r.editControl, win::EM_CANUNDO, 0, 0) != 0;
    const bool redo = win::SendMessageA(r.editControl, win::EM_CANREDO, 0, 0) != 0;
    setUndoButtons(r, undo, redo);
}

void editorSetModified(EditorWindowRecord& r, bool modified) {
    if (!r.editControl) return;
    win::SendMessageA(r.editControl, win::EM_SETMODIFY, modified, 0);
    if (modified) return;
    // Marking the text not modified makes it the current file's saved form, stored under the
    // file's index.
    const auto f = static_cast<std::size_t>(r.currentFile);
    std::string form = editorFileContents(r);
    // When the saved form changes, the bytes kept from the file are dropped and no longer kept, so
    // they are held only while the saved form stays the same.
    if (form != r.savedForm[f]) {
        r.keepReadBytes[f] = false;
        r.readBytes[f].clear();
    }
    r.savedForm[f] = std::move(form);
}

// The control's flag only says the text was touched since it was last
// marked saved; touched, it is changed when it differs from the saved form.
bool editorIsModified(const EditorWindowRecord& r) {
    if (!r.editControl || win::SendMessageA(r.editControl, win::EM_GETMODIFY, 0, 0) == 0)
        return false;
    return editorFileContents(r) != r.savedForm[static_cast<std::size_t>(r.currentFile)];
}

std::string editorControlText(const EditorWindowRecord& r) {
    if (!r.editControl) return {};
    const auto n = win::SendMessageA(r.editControl, win::WM_GETTEXTLENGTH, 0, 0);
    // One more byte than the length is allocated for the terminator the control writes; the resize
    // below drops it.
    std::string t(static_cast<std::size_t>(n) + 1, '\0');
    win::SendMessageA(r.editControl, win::WM_GETTEXT, t.size(),
                      reinterpret_cast<win::LPARAM>(t.data()));
    t.resize(static_cast<std::size_t>(n));
    return t;
}

std::string editorControlRange(const EditorWindowRecord& r, long from, long to) {
    if (!r.editControl || to <= from) return {};
    // The buffer holds twice the range's length plus a terminator; the count the control answers,
    // clamped at zero, sets the returned size.
    std::string t(static_cast<std::size_t>(to - from) * 2 + 1, '\0');
    win::TEXTRANGEA range;
    range.chrg = {static_cast<win::LONG>(from), static_cast<win::LONG>(to)};
    range.lpstrText = t.data();
    const auto n = win::SendMessageA(r.editControl, win::EM_GETTEXTRANGE, 0,
                                     reinterpret_cast<win::LPARAM>(&range));
    t.resize(static_cast<std::size_t>(std::max<win::LRESULT>(0, n)));
    return t;
}

}  // namespace tk

namespace tk {

int editorControlVersion(const EditorWindowRecord& r) {
    if (!r.editControl) return 0;
    char name[32] = {};
    win::GetClassNameA(r.editControl, name, sizeof name);
    // Any class name other than the version-1 one counts as version 2.
    return std::string_view(name) == win::RICHEDIT_CLASS10A ? 1 : 2;
}

void editorSyncFormatButtons(const EditorWindowRecord& r) {
    if (!r.formatting || !r.editorToolbar || !r.editControl) return;
    win::CHARFORMATA cf;
    win::SendMessageA(r.editControl, win::EM_GETCHARFORMAT, win::SCF_SELECTION,
                      reinterpret_cast<win::LPARAM>(&cf));
    win::PARAFORMAT pf;
    win::SendMessageA(r.editControl, win::EM_GETPARAFORMAT, 0, reinterpret_cast<win::LPARAM>(&pf));
    const auto check = [&](int command, bool on) {
        win::SendMessageA(r.editorToolbar, win::TB_CHECKBUTTON, static_cast<win::WPARAM>(command),
                          on);
    };
    // A style is shown pressed only when the whole selection carries it.
    check(kCmdBold, (cf.dwMask & win::CFM_BOLD) && (cf.dwEffects & win::CFE_BOLD));
    check(kCmdItalic, (cf.dwMask & win::CFM_ITALIC) && (cf.dwEffects & win::CFE_ITALIC));
    check(kCmdUnderline, (cf.dwMask & win::CFM_UNDERLINE) && (cf.dwEffects & win::CFE_UNDERLINE));
    const bool aligned = (pf.dwMask & win::PFM_ALIGNMENT) != 0;
    // An alignment of 0 is also shown as left alignment.
    check(kCmdAlignLeft, aligned && (pf.wAlignment == win::PFA_LEFT || pf.wAlignment == 0));
    check(kCmdAlignCentre, aligned && pf.wAlignment == win::PFA_CENTER);
    check(kCmdAlignRight, aligned && pf.wAlignment == win::PFA_RIGHT);
    check(kCmdBullet, (pf.dwMask & win::PFM_NUMBERING) && pf.wNumbering == win::PFN_BULLET);
}

long editorControlEnd(const EditorWindowRecord& r) {
    const int length = EditorTextLength(r.editControl, r.displayFrozen);
    if (editorControlVersion(r) < 2) return length;
    const auto lines = win::SendMessageA(r.editControl, win::EM_GETLINECOUNT, 0, 0);
    // Each line after the first takes one position off: a length of 6 over 2 lines gives an end of
    // 5.
    return static_cast<long>(length + 1 - lines);
}

}  // namespace tk
