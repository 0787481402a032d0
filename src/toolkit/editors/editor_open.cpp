/*
 * Opens files into a window that is already an editor, either from the Open command or by a name
 * the program gives. A single-file editor replaces its file in place. A multi-file editor numbers
 * its files from 1 to fileCount, keeps the current one's name in fileName and the others in their
 * buffer slots, and adds a new number for each opened file. addFile puts the shown buffer away and
 * adds the number, and dropAddedFile undoes that when the load fails. A name that leads to a file
 * already open, found through editorOpenFileNamed and sameFile, selects that file instead of
 * opening it twice.
 */
#include "toolkit/editors/editor_open.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "base/file_name_field.h"
#include "base/system_path.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/kernel/files.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/text_args.h"
#include "toolkit/editors/editor_commands.h"

#include "platform/message_box.h"
#include "platform/window/user_api.h"
#include "toolkit/editors/editor_buffers.h"
#include "toolkit/editors/editor_files.h"
#include "toolkit/editors/editor_text.h"
#include "toolkit/editors/editor_title.h"
#include "toolkit/editors/editor_view_menu.h"

namespace tk {
namespace {

win::HWND frameOf(const EditorWindowRecord& r) {
    return windowSystem().slots[static_cast<std::size_t>(r.window)].frame;
}

// Whether two names lead to one file: the same name, or names the system
// finds to be the same file (a link, another spelling of the path). Case
// counts, as names that differ in it are different files here.
bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    // The error_code overload does not throw; a name that does not exist sets error, so only two
    // existing files found equivalent match.
    std::error_code error;
    return std::filesystem::equivalent(base::systemPath(osText(a), base::NameUse::Read),
                                       base::systemPath(osText(b), base::NameUse::Read), error) &&
           !error;
}

// Puts the shown file away and makes the named file a new, current one.
void addFile(EditorWindowRecord& r, const std::string& name) {
    // The current file's view item is unchecked, its name is stored in its slot and its buffer is
    // closed. The new file takes number fileCount+1 and its bookmark is reset to -1.
    editorViewItemCheck(r, r.currentFile, false);
    EditorBufferSetName(r.window, r.currentFile, r.fileName);
    EditorBufferClose(r.window, r.currentFile);
    r.fileCount += 1;
    r.currentFile = r.fileCount;
    r.fileName = name;
    r.bookmark[static_cast<std::size_t>(r.currentFile)] = -1;
}

// A file added for a load that failed goes again: the file shown before
// comes back with its text, state and name.
void dropAddedFile(EditorWindowRecord& r, int previousFile, const std::string& previousName) {
    // The added number's buffer is freed and the count goes back, so the numbers stay 1 to
    // fileCount.
    EditorBufferFree(r.window, r.currentFile);
    r.fileCount -= 1;
    r.currentFile = previousFile;
    r.fileName = previousName;
    EditorBufferOpen(r.window, previousFile);
    editorViewItemCheck(r, previousFile, true);
}

// A file the program names that does not load is not kept under its name:
// a blank editor stays untitled, an added file goes again.
void openInMultiFile(int& status, EditorWindowRecord& r, const std::string& name) {
    // A blank editor takes the file in place as file 1. If the load fails, the name is cleared
    // again and the editor stays untitled.
    if (editorHoldsOnlyBlank(r)) {
        r.fileName = name;
        if (EditorLoadFile(frameOf(r), 1))
            editorViewItemSet(r, 1, name);
        else
            r.fileName.clear();
        return;
    }
    if (const int hit = editorOpenFileNamed(r, name)) {
        EditorSelectFile(frameOf(r), hit);
        return;
    }
    // When the editor is full, status is 12 and nothing is changed.
    if (r.fileCount >= kEditorMaxFiles) {
        status = 12;
        return;
    }
    const int previousFile = r.currentFile;
    const std::string previousName = r.fileName;
    addFile(r, name);
    EditorBufferSetName(r.window, r.currentFile, name);
    if (EditorLoadFile(frameOf(r), 1))
        editorViewItemAppend(r, r.currentFile, name);
    else
        dropAddedFile(r, previousFile, previousName);
}

const char kRichFilter[] =
    "Rich Text Files (*.RTF)\0*.RTF\0Text Files (*.TXT)\0*.TXT\0All Files (*.*)\0*.*\0";
const char kPlainFilter[] = "Text Files (*.TXT)\0*.TXT\0All Files (*.*)\0*.*\0";

// The open dialog on a copy of the current name; empty when cancelled.
std::string chooseOpenName(win::HWND frame, EditorWindowRecord& r) {
    // The buffer is zero-filled because editorFileDialogRequest copies the name in without a
    // terminator.
    std::array<char, base::kFileNameLength> name{};
    win::OPENFILENAMEA ofn = editorFileDialogRequest(frame, r, name.data(), name.size());
    ofn.Flags = win::OFN_FILEMUSTEXIST | win::OFN_HIDEREADONLY | win::OFN_NOCHANGEDIR;
    const bool modeless = r.mode == 2;
    // When the editor's mode is 2, the modal-frame seam is told before and after the dialog.
    if (modeless && seams().modalFrame) seams().modalFrame->begin(frame);
    const bool ok = win::GetOpenFileNameA(&ofn) != 0;
    if (modeless && seams().modalFrame) seams().modalFrame->end(frame);
    if (hasChildStyle(frame)) FocusWindowActivate(frame);
    if (!ok) return {};
    // The chosen filter index is stored for the current file only when the dialog succeeds.
    r.filterIndex[static_cast<std::size_t>(r.currentFile)] = static_cast<int>(ofn.nFilterIndex);
    return name.data();
}

}  // namespace

win::OPENFILENAMEA editorFileDialogRequest(win::HWND frame, const EditorWindowRecord& r,
                                           char* name, win::DWORD size) {
    // std::string::copy writes no terminator, so the caller's buffer must already be zeroed beyond
    // the name.
    r.fileName.copy(name, size - 1);
    win::OPENFILENAMEA ofn;
    ofn.hwndOwner = frame;
    ofn.lpstrFilter =
        !r.fileFilter.empty() ? r.fileFilter.c_str() : r.richText ? kRichFilter : kPlainFilter;
    ofn.nFilterIndex = static_cast<win::DWORD>(
        std::max(1, r.filterIndex[static_cast<std::size_t>(r.currentFile)]));
    ofn.lpstrFile = name;
    ofn.nMaxFile = size;
    ofn.lpstrDefExt = "";
    return ofn;
}

bool editorRoomForAnotherFile(win::HWND frame, const EditorWindowRecord& r) {
    if (r.fileCount < kEditorMaxFiles) return true;
    const std::string text = "The editor holds " + std::to_string(kEditorMaxFiles) +
                             " files, as many as it can.\r\nClose one to make room.";
    win::MessageBoxA(frame, text.c_str(), r.title.c_str(), win::MB_OK | win::MB_ICONWARNING);
    return false;
}

bool editorOpenCommand(win::HWND frame, EditorWindowRecord& r) {
    if (!r.allowOpen) return false;
    // Adding needs room. Replacing the file of a single-file editor needs the save prompt to be
    // accepted. A blank multi-file editor needs neither.
    const bool adding = r.severalFiles && !editorHoldsOnlyBlank(r);
    if (adding ? !editorRoomForAnotherFile(frame, r)
               : (!r.severalFiles && !EditorSavePrompt(frame, r)))
        return false;
    // chooseOpenName overwrites the current file's filter index. The old value is put back here,
    // and the chosen one is written after addFile, so the file being left keeps its own index and
    // the new file gets the chosen one.
    const int filter = r.filterIndex[static_cast<std::size_t>(r.currentFile)];
    const std::string name = chooseOpenName(frame, r);
    if (name.empty()) return false;
    const int chosenFilter = r.filterIndex[static_cast<std::size_t>(r.currentFile)];
    r.filterIndex[static_cast<std::size_t>(r.currentFile)] = filter;
    if (adding) {
        // A file that is already open is selected and a menu event for its view item is posted;
        // nothing is loaded.
        if (const int hit = editorOpenFileNamed(r, name)) {
            EditorSelectFile(frame, hit);
            EventPost(MenuSelect, 0, kCmdViewBase + hit, 0, frame);
            return true;
        }
    }
    const int previousFile = r.currentFile;
    const std::string previousName = r.fileName;
    if (adding)
        addFile(r, name);
    else
        EditorCloseFileHandle(frame);
    r.fileName = name;
    r.filterIndex[static_cast<std::size_t>(r.currentFile)] = chosenFilter;
    // On success the view menu gets the name (appended when adding, set on item 1 otherwise), the
    // buffer slot and title are updated, and an Open menu event is posted.
    if (EditorLoadFile(frame, 0)) {
        if (adding)
            editorViewItemAppend(r, r.currentFile, name);
        else
            editorViewItemSet(r, 1, name);
        EditorBufferSetName(r.window, r.currentFile, name);
        EditorUpdateTitle(frame);
        EventPost(MenuSelect, 0, kCmdOpen, 0, frame);
        return true;
    }
    // A failed load brings back the previous file, or only its name in a single-file editor.
    if (adding)
        dropAddedFile(r, previousFile, previousName);
    else
        r.fileName = previousName;
    EditorUpdateTitle(frame);
    return false;
}

int editorOpenFileNamed(const EditorWindowRecord& r, const std::string& name) {
    for (int n = 1; n <= r.fileCount; ++n) {
        // The current file's name comes from the record. Empty names are skipped, so untitled
        // files never match.
        std::string stored = n == r.currentFile ? r.fileName : editorBufferSlot(r.window, n).name;
        if (!stored.empty() && sameFile(stored, name)) return n;
    }
    return 0;
}

bool editorHoldsOnlyBlank(const EditorWindowRecord& r) {
    return r.fileCount == 1 && r.fileName.empty() && editorControlText(r).empty() &&
           !editorIsModified(r) && !r.keptFile[1];
}

void editorOpenAnother(int& status, EditorWindowRecord& r, const std::string& name,
                       int filterIndex) {
    // When a multi-file editor is full, the filter and title are left untouched.
    if (r.severalFiles) {
        openInMultiFile(status, r, name);
        if (status == 12) return;
    } else {
        const std::string previousName = r.fileName;
        r.fileName = name;
        // An empty name only clears fileName; nothing is closed or loaded.
        if (!name.empty()) {
            EditorCloseFileHandle(frameOf(r));
            if (!EditorLoadFile(frameOf(r), 1)) r.fileName = previousName;
        }
    }
    // A filter index of -1 becomes 1.
    r.filterIndex[static_cast<std::size_t>(r.currentFile)] = filterIndex == -1 ? 1 : filterIndex;
    EditorUpdateTitle(frameOf(r));
}

void EditorSelectFile(win::HWND frame, int file) {
    EditorWindowRecord* r = editorRecordOf(frame);
    // Numbers outside 1 to fileCount are ignored.
    if (!r || file < 1 || file > r->fileCount) return;
    editorViewItemCheck(*r, r->currentFile, false);
    editorViewItemCheck(*r, file, true);
    const int old = r->currentFile;
    // Each text is put away and brought back as its own file, so that its
    // changed state is answered against its own saved form.
    if (old != file) EditorBufferClose(r->window, old);
    EditorBufferSetName(r->window, old, r->fileName);
    r->currentFile = file;
    std::string name;
    EditorBufferGetName(r->window, file, name, base::kFileNameLength);
    // Stored names may carry trailing spaces, which are trimmed. An all-space name gives npos+1 =
    // 0 and becomes empty.
    name.erase(name.find_last_not_of(' ') + 1);
    r->fileName = name;
    if (old != file) EditorBufferOpen(r->window, file);
    EditorUpdateTitle(frame);
    if (r->editControl) {
        win::RECT rc{};
        win::GetWindowRect(r->editControl, &rc);
        // The control is shrunk to 1×1 without a redraw and then set back to its size, which makes
        // it lay out and repaint for the new text.
        win::SetWindowPos(r->editControl, nullptr, 0, 0, 1, 1,
                          win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOREDRAW);
        win::SetWindowPos(r->editControl, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                          win::SWP_NOMOVE | win::SWP_NOZORDER);
    }
}

}  // namespace tk
