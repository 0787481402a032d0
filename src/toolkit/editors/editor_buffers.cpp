/*
 * Keeps, for every window slot, a fixed row of per-file slots that hold a file's name, text,
 * selection and modified flags while that file is not the one in the window's edit control.
 * EditorBufferClose copies the control's state into a slot, and EditorBufferOpen copies a slot
 * back into the control and drops the slot's text, so a switch closes the shown file before
 * opening the next. Slots are addressed by window and a one-based file number, and freeing one
 * moves the window's later files down by one.
 */
#include "toolkit/editors/editor_buffers.h"

#include <algorithm>
#include <utility>

#include "base/file_name_field.h"

namespace tk {
namespace {

std::vector<EditorBufferSlot>& table() {
    static std::vector<EditorBufferSlot> entries(kWindowSlots * kEditorMaxFiles);
    return entries;
}

bool valid(int window, int file) {
    return window >= 0 && window < kWindowSlots && file >= 1 && file <= kEditorMaxFiles;
}

}  // namespace

// An invalid pair gets a shared scratch slot, reset on each such call, so writes to it reach no
// real file. Otherwise the entry is window * kEditorMaxFiles + file - 1: with M files per window,
// window 2 file 3 is entry 2M + 2.
EditorBufferSlot& editorBufferSlot(int window, int file) {
    static EditorBufferSlot none;
    if (!valid(window, file)) {
        none = EditorBufferSlot{};
        return none;
    }
    return table()[static_cast<std::size_t>(window * kEditorMaxFiles + file - 1)];
}

void resetEditorBuffers() {
    for (EditorBufferSlot& e : table())
        e = EditorBufferSlot{};
}

void EditorBufferSetName(int window, int file, const std::string& name) {
    if (!valid(window, file)) return;
    EditorBufferSlot& e = editorBufferSlot(window, file);
    e.name = name.substr(0, base::kLongestPath);
    e.namePresent = true;
}

void EditorBufferGetName(int window, int file, std::string& name, int length) {
    std::string stored;
    if (valid(window, file) && editorBufferSlot(window, file).namePresent)
        stored = editorBufferSlot(window, file).name;
    // The result is exactly LENGTH characters, truncated or blank-padded; a negative length gives
    // an empty string, and an invalid or unnamed slot gives all blanks.
    name.assign(static_cast<std::size_t>(std::max(0, length)), ' ');
    std::copy_n(stored.begin(), std::min(stored.size(), name.size()), name.begin());
}

void EditorBufferGetFlag(int window, int file, int& state) {
    if (valid(window, file)) state = editorBufferSlot(window, file).notModified;
}

void EditorBufferFree(int window, int file) {
    if (!valid(window, file)) return;
    // Going upward moves each later slot down before it is overwritten; the last slot is then
    // reset so the freed number is empty.
    for (int n = file; n < kEditorMaxFiles; ++n)
        editorBufferSlot(window, n) = std::move(editorBufferSlot(window, n + 1));
    editorBufferSlot(window, kEditorMaxFiles) = EditorBufferSlot{};
}

}  // namespace tk

#include "toolkit/core/window_api.h"
#include "toolkit/editors/editor_operations.h"

namespace tk {
namespace {

// The program operations act on the current window: the window with the
// buffer is made current for the time of a buffer call.
class CurrentWindowFor {
  public:
    explicit CurrentWindowFor(int window) : previous_(windowSystem().CurrentWindow) {
        switched_ = window != previous_;
        if (switched_) YYWINSEL(window, 1);
    }
    ~CurrentWindowFor() {
        if (switched_ && windowIsOpen(previous_)) YYWINSEL(previous_, 1);
    }
    CurrentWindowFor(const CurrentWindowFor&) = delete;
    CurrentWindowFor& operator=(const CurrentWindowFor&) = delete;

  private:
    int previous_;
    bool switched_ = false;
};

}  // namespace

void EditorBufferClose(int window, int file) {
    EditorWindowRecord* r = editorRecordOfWindow(window);
    if (!r || !valid(window, file) || !r->editControl) return;
    EditorBufferSlot& e = editorBufferSlot(window, file);
    e.text.clear();
    e.textPresent = false;
    CurrentWindowFor current(window);
    std::string text;
    EditorCopyTextOut(text);
    e.text.assign(text.begin(), text.end());
    e.textLength = static_cast<int>(e.text.size());
    e.textPresent = true;
    // Lengths and the selection as the program counts them.
    EditorInfo(window, 2, e.length);
    EditorInfo(window, 4, e.selectionStart);
    EditorInfo(window, 5, e.selectionEnd);
    EditorInfo(window, 1, e.notModified);
    EditorInfo(window, 3, e.changed);
    EditorInfo(window, 9, e.firstVisibleLine);
}

void EditorBufferOpen(int window, int file) {
    EditorWindowRecord* r = editorRecordOfWindow(window);
    if (!r || !valid(window, file) || !r->editControl) return;
    EditorBufferSlot& e = editorBufferSlot(window, file);
    CurrentWindowFor current(window);
    // The control's cached positions are set to -1 after the new text goes in, so they are worked
    // out again for it.
    EditorCopyTextIn(e.textLength, std::string(e.text.begin(), e.text.end()));
    r->cacheControl = r->cacheProgram = -1;
    // The stored start goes to EditorSetSelection one less than EditorInfo reported it; the end is
    // passed as stored.
    int start = e.selectionStart - 1;
    EditorSetSelection(start, e.selectionEnd);
    EditorScrollToLine(e.firstVisibleLine);
    EditorSetModified(e.notModified, e.changed);
    // Emptying undo keeps Undo from reaching edits made to the file shown before.
    EditorEmptyUndo();
    e.text.clear();
    e.text.shrink_to_fit();
    e.textPresent = false;
}

void EditorBufferSwitch(int window, int from, int to) {
    if (from == to) return;
    EditorBufferClose(window, from);
    EditorBufferOpen(window, to);
}

}  // namespace tk
