/*
 * Carries out the menu commands of an editor window on its rich edit control and its per-file
 * record, and tells the program of them by posting menu-select events. editorRunCommand tries the
 * edit commands, then search and format, then the file commands, then the View items that pick one
 * of several files. New and Close keep the record's per-file arrays, the buffer slots and the View
 * menu in step. editorTextChanged keeps the bookmark on the same text as edits land before it, and
 * editorInitPopup greys items from the selection, protection, undo state and clipboard.
 */
#include "toolkit/editors/editor_command_run.h"

#include <string>
#include <utility>

#include "base/file_name_field.h"
#include "platform/controls/controls_api.h"
#include "platform/controls/rich_edit_api.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/editors/editor_buffers.h"
#include "toolkit/editors/editor_commands.h"
#include "toolkit/editors/editor_files.h"
#include "toolkit/editors/editor_format.h"
#include "toolkit/editors/editor_operations.h"
#include "toolkit/editors/editor_print.h"
#include "toolkit/editors/editor_search.h"
#include "toolkit/editors/editor_open.h"
#include "toolkit/editors/editor_text.h"
#include "toolkit/editors/editor_title.h"
#include "toolkit/editors/editor_view_menu.h"

namespace tk {
namespace {

// The program learns which command ran from this MenuSelect event.
void report(win::HWND frame, int id) {
    EventPost(MenuSelect, 0, id, 0, frame);
}

win::LRESULT send(const EditorWindowRecord& r, win::UINT msg, win::WPARAM wp = 0,
                  win::LPARAM lp = 0) {
    return r.editControl ? win::SendMessageA(r.editControl, msg, wp, lp) : 0;
}

// The control's length with line breaks counted as one position, as the
// bookmarks count.
int controlLength(const EditorWindowRecord& r) {
    const auto length = static_cast<int>(send(r, win::WM_GETTEXTLENGTH));
    if (editorControlVersion(r) < 2) return length;
    // From control version 2 each line break takes two positions in WM_GETTEXTLENGTH: 10
    // characters over 3 lines give 10 + 1 - 3 = 8.
    const auto lines = static_cast<int>(send(r, win::EM_GETLINECOUNT));
    return length + 1 - lines;
}

void emptyCurrent(win::HWND frame, EditorWindowRecord& r) {
    editorClearText(r);
    editorSetModified(r, false);
    editorSyncFormatButtons(r);
    r.changed = 0;
    // -1 is no bookmark, as gotoBookmark and the Search popup test.
    r.bookmark[static_cast<std::size_t>(r.currentFile)] = -1;
    r.lineBreak[static_cast<std::size_t>(r.currentFile)].clear();
    EditorUpdateTitle(frame);
}

void newFile(win::HWND frame, EditorWindowRecord& r) {
    if (!r.allowNew) return;
    if (r.severalFiles) {
        if (!editorRoomForAnotherFile(frame, r)) return;
        // The shown file is unchecked, named and closed into its slot before the count grows, so
        // its text survives; the new file takes the next number and the filter index of the file
        // shown before.
        editorViewItemCheck(r, r.currentFile, false);
        EditorBufferSetName(r.window, r.currentFile, r.fileName);
        EditorBufferClose(r.window, r.currentFile);
        // editGuard is held at 0 while the control is emptied and the event posted, then set back
        // to 1.
        r.editGuard = 0;
        const int filter = r.filterIndex[static_cast<std::size_t>(r.currentFile)];
        r.fileCount += 1;
        r.currentFile = r.fileCount;
        r.filterIndex[static_cast<std::size_t>(r.currentFile)] = filter;
        r.fileName.clear();
        EditorBufferSetName(r.window, r.currentFile, r.fileName);
        emptyCurrent(frame, r);
        report(frame, kCmdNew);
        r.editGuard = 1;
        editorViewItemAppend(r, r.currentFile, r.fileName);
        return;
    }
    if (!EditorSavePrompt(frame, r)) return;
    r.editGuard = 0;
    EditorCloseFileHandle(frame);
    r.fileName.clear();
    emptyCurrent(frame, r);
    report(frame, kCmdNew);
    r.editGuard = 1;
}

// Shifts the per-file words of the files after `file` down by one.
void shiftFileWords(EditorWindowRecord& r, int file) {
    // The arrays are indexed by one-based file number and this runs before fileCount drops, so
    // entry fileCount is the one left over and is reset to an empty file's words.
    for (int n = file; n < r.fileCount; ++n) {
        const auto at = static_cast<std::size_t>(n);
        r.keptFile[at] = r.keptFile[at + 1];
        r.filterIndex[at] = r.filterIndex[at + 1];
        r.bookmark[at] = r.bookmark[at + 1];
        r.bookmarkLength[at] = r.bookmarkLength[at + 1];
        r.lineBreak[at] = r.lineBreak[at + 1];
        r.savedForm[at] = std::move(r.savedForm[at + 1]);
        r.readBytes[at] = std::move(r.readBytes[at + 1]);
        r.keepReadBytes[at] = r.keepReadBytes[at + 1];
    }
    const auto last = static_cast<std::size_t>(r.fileCount);
    r.keptFile[last] = nullptr;
    r.filterIndex[last] = 0;
    r.bookmark[last] = -1;
    r.bookmarkLength[last] = 0;
    r.lineBreak[last].clear();
    r.savedForm[last].clear();
    r.readBytes[last].clear();
    r.keepReadBytes[last] = false;
}

void closeFile(win::HWND frame, EditorWindowRecord& r) {
    if (!r.severalFiles || !EditorSavePrompt(frame, r)) return;
    // The last remaining file is emptied in place rather than removed, so the editor keeps file 1
    // and its View item.
    if (r.fileCount == 1) {
        r.editGuard = 0;
        EditorCloseFileHandle(frame);
        r.fileName.clear();
        emptyCurrent(frame, r);
        r.editGuard = 1;
        editorViewItemSet(r, 1, r.fileName);
        report(frame, kCmdClose);
        return;
    }
    EditorCloseFileHandle(frame);
    // Slots and per-file words shift down together; then View items from the closed number on take
    // their slots' names, and the item numbered by the old count is deleted.
    EditorBufferFree(r.window, r.currentFile);
    shiftFileWords(r, r.currentFile);
    for (int n = r.currentFile; n < r.fileCount; ++n)
        editorViewItemSet(r, n, editorBufferSlot(r.window, n).name);
    win::DeleteMenu(r.viewPopup, static_cast<win::UINT>(kCmdViewBase + r.fileCount),
                    win::MF_BYCOMMAND);
    r.fileCount -= 1;
    // Closing the highest-numbered file makes the one before it current; otherwise the same number
    // now names the file that followed.
    if (r.currentFile > r.fileCount) {
        r.currentFile = r.fileCount;
        editorViewItemCheck(r, r.currentFile, true);
    }
    std::string name;
    EditorBufferGetName(r.window, r.currentFile, name, base::kFileNameLength);
    // An all-blank name gives npos, and npos + 1 wraps to 0, so the whole string is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    r.fileName = name;
    // The control still holds the closed file's text until the new current file is opened from its
    // slot.
    EditorBufferOpen(r.window, r.currentFile);
    EditorUpdateTitle(frame);
    report(frame, kCmdClose);
}

void setBookmark(EditorWindowRecord& r) {
    win::CHARRANGE sel;
    send(r, win::EM_EXGETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
    // The control's length is kept with the mark so editorTextChanged can tell how far later edits
    // move it.
    r.bookmark[static_cast<std::size_t>(r.currentFile)] = sel.cpMax;
    r.bookmarkLength[static_cast<std::size_t>(r.currentFile)] = controlLength(r);
}

void gotoBookmark(const EditorWindowRecord& r) {
    const int at = r.bookmark[static_cast<std::size_t>(r.currentFile)];
    if (at < 0) return;
    win::CHARRANGE sel{at, at};
    send(r, win::EM_EXSETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
    send(r, win::EM_SCROLLCARET);
}

bool editCommand(EditorWindowRecord& r, int id) {
    switch (id) {
        case kCmdUndo:
            // Read-only stops the commands that change text; Copy, Select All and bookmarks always
            // run, and Paste goes to EditorPaste whatever readOnly is.
            if (!r.readOnly) send(r, win::EM_UNDO);
            return true;
        case kCmdRedo:
            if (!r.readOnly) send(r, win::EM_REDO);
            return true;
        case kCmdCut:
            if (!r.readOnly) send(r, win::WM_CUT);
            return true;
        case kCmdCopy:
            send(r, win::WM_COPY);
            return true;
        case kCmdPaste:
            EditorPaste(r);
            return true;
        case kCmdDelete:
            if (!r.readOnly) send(r, win::WM_CLEAR);
            return true;
        case kCmdSelectAll:
            send(r, win::EM_SETSEL, 0, -1);
            send(r, win::EM_SCROLLCARET);
            return true;
        case kCmdSetBookmark:
            setBookmark(r);
            return true;
        case kCmdGotoBookmark:
            gotoBookmark(r);
            return true;
        default:
            return false;
    }
}

void enable(win::HMENU menu, int id, bool on) {
    win::EnableMenuItem(menu, static_cast<win::UINT>(id),
                        win::MF_BYCOMMAND | (on ? win::MF_ENABLED : win::MF_GRAYED));
}

}  // namespace

// Only a selection that the control reports as protected counts: a control
// that keeps no protection leaves the flag out of its answer, and the
// control refuses edits of protected text by itself anyway.
bool editorSelectionProtected(const EditorWindowRecord& r) {
    win::CHARFORMATA cf;
    send(r, win::EM_GETCHARFORMAT, win::SCF_SELECTION, reinterpret_cast<win::LPARAM>(&cf));
    return (cf.dwMask & win::CFM_PROTECTED) && (cf.dwEffects & win::CFE_PROTECTED);
}

namespace {

// Find, Replace and the formatting commands; true when the id was one.
bool searchOrFormatCommand(win::HWND frame, EditorWindowRecord& r, int id) {
    switch (id) {
        case kCmdFind:
        case kCmdReplace:
            editorOpenFindDialog(frame, r, id == kCmdReplace);
            return true;
        case kCmdFindNext:
            // Find Next does nothing until a find has left text to look for.
            if (!r.findText.empty()) EditorFindNext(frame, r, r.findRequest);
            return true;
        case kCmdFont:
            EditorChooseFont(frame, r);
            return true;
        case kCmdBullet:
            EditorToggleBullet(r);
            return true;
        case kCmdAlignLeft:
        case kCmdAlignCentre:
        case kCmdAlignRight:
            EditorSetAlignment(r, id);
            return true;
        case kCmdBold:
        case kCmdItalic:
        case kCmdUnderline:
            EditorToggleCharStyle(r, id);
            return true;
        default:
            return false;
    }
}

bool selectionEmpty(const EditorWindowRecord& r) {
    win::CHARRANGE sel;
    send(r, win::EM_EXGETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
    return sel.cpMax <= sel.cpMin;
}

void print(win::HWND frame, EditorWindowRecord& r, int id) {
    if (!r.allowPrint) return;
    // Without a selection there is nothing to print, as the greyed item
    // says; its key, from any pane, does no more.
    if (id == kCmdPrintSelection && selectionEmpty(r)) return;
    // A program that prints for itself gets only the event; otherwise the event follows only a
    // print EditorPrint reports done.
    if (r.programPrints || EditorPrint(frame, r, id == kCmdPrintSelection ? 1 : 0, 1, 0, 0, {}))
        report(frame, id);
}

}  // namespace

void editorRunCommand(win::HWND frame, EditorWindowRecord& r, int id) {
    if (editCommand(r, id) || searchOrFormatCommand(frame, r, id)) return;
    switch (id) {
        case kCmdNew:
            newFile(frame, r);
            return;
        case kCmdSave:
        case kCmdSaveAs:
            // Save and Save As each need their own allow flag, and the event is posted only when
            // the save succeeds.
            if (id == kCmdSave ? !r.allowSave : !r.allowSaveAs) return;
            if (EditorSaveFile(frame, id == kCmdSaveAs ? 1 : 0)) report(frame, id);
            return;
        case kCmdOpen:
            editorOpenCommand(frame, r);
            return;
        case kCmdPrint:
        case kCmdPrintSelection:
            print(frame, r, id);
            return;
        case kCmdClose:
            closeFile(frame, r);
            return;
        case kCmdExit:
            win::SendMessageA(frame, win::WM_CLOSE, 0, 0);
            return;
        default:
            break;
    }
    // View items are numbered kCmdViewBase plus a file number from 1 to kEditorMaxFiles.
    if (id > kCmdViewBase && id <= kCmdViewBase + kEditorMaxFiles) {
        EditorSelectFile(frame, id - kCmdViewBase);
        report(frame, id);
        return;
    }
    // Ids outside the editor's own range are passed on to the program; ids inside it with no case
    // here are dropped.
    if (id < kCmdNew || id > kCmdViewBase + kEditorMaxFiles) report(frame, id);
}

void editorTextChanged(win::HWND frame, EditorWindowRecord& r) {
    editorSyncUndoButtons(r);
    r.changed = 1;
    r.cacheControl = r.cacheProgram = -1;
    if (r.modifiedMark) EditorUpdateTitle(frame);
    const auto f = static_cast<std::size_t>(r.currentFile);
    if (r.bookmark[f] < 0) return;
    const int now = controlLength(r);
    // d is how far the length moved since the mark's length was taken. Typing 3 characters at 10
    // with a mark at 20 leaves the caret at 13 and d = 3; 20 >= 13 - 3, so the mark goes to 23.
    // Deleting 15 to 25 leaves the caret at 15 and d = -10; a mark at 20 is below 25 but past 15,
    // so it goes to 15, and one at 12 stays.
    const int d = now - r.bookmarkLength[f];
    win::CHARRANGE sel;
    send(r, win::EM_EXGETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
    // The text changed just before the caret: a bookmark after the change
    // moves with the text; one inside text taken away goes to where the
    // text was taken, not into the text that followed it.
    if (r.bookmark[f] >= sel.cpMin - d)
        r.bookmark[f] += d;
    else if (d < 0 && r.bookmark[f] > sel.cpMin)
        r.bookmark[f] = sel.cpMin;
    // The next change is then measured from this length.
    r.bookmarkLength[f] = now;
}

// The shown file is asked about first, then every other modified file once:
// the file shown at the start is not asked again when the walk passes it.
// A Cancel keeps the editor as it was: the file shown at the start is shown
// again, whoever asked to close (the editor or a split window holding it).
bool editorPaneCloseCheck(win::HWND frame, EditorWindowRecord& r) {
    const int start = r.currentFile;
    bool go = EditorSavePrompt(frame, r) != 0;
    for (int n = 1; go && r.severalFiles && n <= r.fileCount; ++n) {
        if (n == start) continue;
        // Starting at 1 treats a file whose flag cannot be read as unmodified; the flags are those
        // recorded when each file was last closed into its slot.
        int notModified = 1;
        EditorBufferGetFlag(r.window, n, notModified);
        if (notModified) continue;
        EditorSelectFile(frame, n);
        go = EditorSavePrompt(frame, r) != 0;
    }
    if (!go && r.currentFile != start) EditorSelectFile(frame, start);
    return go;
}

void editorCloseRequest(win::HWND frame, EditorWindowRecord& r) {
    if (!editorPaneCloseCheck(frame, r)) return;
    // Mode 1 closes the window itself after recording its closed state; any other mode only posts
    // a close request for the program.
    if (r.mode != 1) {
        EventPost(CloseRequest, 0, 0, 0, frame);
        return;
    }
    r.closed = 1;
    editorRecordClosedState(r);
    win::DestroyWindow(frame);
}

void editorInitPopup(const EditorWindowRecord& r, win::HMENU popup) {
    win::CHARRANGE sel;
    send(r, win::EM_EXGETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
    const bool some = sel.cpMax > sel.cpMin;
    const bool guarded = editorSelectionProtected(r);
    // Only the popup being opened is updated, and one that is none of these four is left alone.
    if (popup == r.filePopup) {
        enable(popup, kCmdPrintSelection, some);
    } else if (popup == r.editPopup) {
        enable(popup, kCmdUndo, send(r, win::EM_CANUNDO) != 0);
        enable(popup, kCmdRedo, send(r, win::EM_CANREDO) != 0);
        enable(popup, kCmdCut, some && !guarded);
        enable(popup, kCmdCopy, some);
        enable(popup, kCmdDelete, some && !guarded);
        // Paste needs text on the clipboard and an unprotected selection; Cut and Delete need a
        // non-empty unprotected selection, Copy only a non-empty one.
        enable(popup, kCmdPaste, win::IsClipboardFormatAvailable(win::CF_TEXT) && !guarded);
    } else if (popup == r.searchPopup) {
        enable(popup, kCmdFindNext, !r.findText.empty());
        enable(popup, kCmdGotoBookmark, r.bookmark[static_cast<std::size_t>(r.currentFile)] >= 0);
    } else if (popup == r.formatPopup) {
        enable(popup, kCmdFont, !guarded);
        enable(popup, kCmdBullet, !guarded);
    }
}

}  // namespace tk
