#include "toolkit/editors/editor_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "base/atomic_write.h"
#include "base/file_name_field.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/controls/controls_api.h"
#include "platform/controls/rich_edit_api.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/message_box.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_table.h"
#include "toolkit/editors/editor_buffers.h"
#include "toolkit/editors/editor_open.h"
#include "toolkit/editors/editor_operations.h"
#include "toolkit/editors/editor_text.h"
#include "toolkit/editors/editor_title.h"
#include "toolkit/editors/editor_view_menu.h"

namespace tk {
namespace {

void warningBox(win::HWND frame, const char* text, const char* caption) {
    win::MessageBoxA(frame, text, caption, win::MB_OK | win::MB_ICONWARNING);
}

// The system's description of the last error, at most 300 characters, in a
// warning box owned by the frame. A failure the system has no error for (a
// read or write that came up short) says what went wrong instead of the
// system's "completed successfully".
void errorBox(win::HWND frame, const char* caption, const char* unexplained) {
    char text[301] = {};
    const win::DWORD code = win::GetLastError();
    if (code == 0 ||
        !win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM | win::FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, text, sizeof text, nullptr))
        return warningBox(frame, unexplained, caption);
    warningBox(frame, text, caption);
}

win::HANDLE openForReading(const std::string& name) {
    win::HANDLE h = win::CreateFileA(name.c_str(), win::GENERIC_READ, win::FILE_SHARE_READ, nullptr,
                                     win::OPEN_EXISTING, win::FILE_ATTRIBUTE_NORMAL, nullptr);
    return h == win::INVALID_HANDLE_VALUE ? nullptr : h;
}

win::BOOL readBlock(win::HANDLE file, void* buffer, win::DWORD count, win::DWORD* done) {
    EditorFileReader& reader = editorFileReader();
    return reader ? reader(file, buffer, count, done)
                  : win::ReadFile(file, buffer, count, done, nullptr);
}

win::DWORD streamOutBlock(win::UINT_PTR cookie, win::BYTE* buffer, win::LONG count,
                          win::LONG* done) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                   static_cast<std::size_t>(count));
    *done = count;
    return 0;
}

void loadedUnmodified(win::HWND frame, EditorWindowRecord& r) {
    editorSetModified(r, false);
    r.changed = 0;
    EditorUpdateTitle(frame);
}

// The file's bytes are kept beside its saved form where the two differ.
void keepReadBytes(EditorWindowRecord& r, const std::string& bytes) {
    const auto f = static_cast<std::size_t>(r.currentFile);
    r.keepReadBytes[f] = bytes != r.savedForm[f];
    r.readBytes[f] = r.keepReadBytes[f] ? bytes : std::string();
}

int loadRtf(win::HWND frame, EditorWindowRecord& r, const std::string& bytes) {
    editorStreamIn(r, win::SF_RTF, bytes);
    loadedUnmodified(frame, r);
    keepReadBytes(r, bytes);
    return 1;
}

// A rich-edit 2 control takes text that begins with "{\r" for RTF, so such a
// text goes in without those three characters first and they follow in front.
void insertPlain(const EditorWindowRecord& r, const std::string& text) {
    const bool looksRtf =
        text.size() >= 5 && text.compare(0, 3, "{\\r") == 0 && editorControlVersion(r) >= 2;
    if (looksRtf) {
        editorInsertText(r, 0, std::string_view(text).substr(3));
        editorInsertText(r, 0, std::string_view(text).substr(0, 3));
    } else {
        editorInsertText(r, 0, text);
    }
}

// Whether the control would cut the text: from rich-edit 2 on it counts a
// CR LF line break as one character.
bool tooLong(const EditorWindowRecord& r, const std::string& text) {
    std::size_t length = text.size();
    if (editorControlVersion(r) >= 2)
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at + 2))
            --length;
    return length >
           static_cast<std::size_t>(win::SendMessageA(r.editControl, win::EM_GETLIMITTEXT, 0, 0));
}

// A file whose line breaks are all LF, or all lone CR, keeps them; any
// other is written with CR LF, the control's own form.
std::string lineBreakOf(const std::string& text) {
    const bool cr = text.find('\r') != std::string::npos;
    const bool lf = text.find('\n') != std::string::npos;
    if (lf && !cr) return "\n";
    if (cr && !lf) return "\r";
    return {};
}

int refusedAsTooLong(win::HWND frame) {
    warningBox(frame, "The file is too long for the editor", "Read Error");
    EditorCloseFileHandle(frame);
    return 0;
}

int loadPlain(win::HWND frame, EditorWindowRecord& r, const std::string& bytes) {
    std::string text = bytes;
    std::replace(text.begin(), text.end(), '\0', ' ');
    if (!text.empty() && static_cast<unsigned char>(text.back()) == 26) text.pop_back();
    // Shown cut, the file would be saved back cut: it is refused whole.
    if (tooLong(r, text)) return refusedAsTooLong(frame);
    r.lineBreak[static_cast<std::size_t>(r.currentFile)] = lineBreakOf(text);
    editorClearText(r);
    insertPlain(r, text);
    editorCaretToStart(r);
    editorEmptyUndo(r);
    loadedUnmodified(frame, r);
    keepReadBytes(r, bytes);
    return 1;
}

// The whole file, read before the editor's text is touched: a read that
// breaks off leaves the text, its name and its state as they were.
bool readWhole(win::HANDLE file, win::DWORD size, std::string& bytes) {
    bytes.assign(size, '\0');
    win::DWORD got = 0;
    return readBlock(file, bytes.data(), size, &got) && got == size;
}

// Whether a file of that size may fit before it is read: a plain text takes
// at most a CR LF for each character the control holds, an RTF file no more
// than sixteen bytes of markup for one.
bool mayFit(const EditorWindowRecord& r, std::uint64_t size) {
    const auto limit =
        static_cast<std::uint64_t>(win::SendMessageA(r.editControl, win::EM_GETLIMITTEXT, 0, 0));
    return size <= (editorFileIsRtf(r, r.fileName) ? 16 : 2) * limit;
}

int loadWhole(win::HWND frame, EditorWindowRecord& r, win::HANDLE file) {
    win::DWORD high = 0;
    const win::DWORD low = win::GetFileSize(file, &high);
    const std::uint64_t size = (static_cast<std::uint64_t>(high) << 32) | low;
    if (!mayFit(r, size)) return refusedAsTooLong(frame);
    std::string bytes;
    if (!readWhole(file, static_cast<win::DWORD>(size), bytes)) {
        errorBox(frame, "Read Error", "The file could not be read whole");
        EditorCloseFileHandle(frame);
        return 0;
    }
    return editorFileIsRtf(r, r.fileName) ? loadRtf(frame, r, bytes)
                                          : loadPlain(frame, r, bytes);
}

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The name the current file is known by, and its file type in the dialogs.
struct FileNaming {
    std::string name;
    int filterIndex = 0;
};

// Names the current file: the record, its buffer entry, its View item and
// the title.
void nameCurrentFile(win::HWND frame, EditorWindowRecord& r, const FileNaming& naming) {
    r.filterIndex[static_cast<std::size_t>(r.currentFile)] = naming.filterIndex;
    r.fileName = naming.name;
    EditorBufferSetName(r.window, r.currentFile, r.fileName);
    editorViewItemSet(r, r.currentFile, r.fileName);
    EditorUpdateTitle(frame);
}

// Where a file other than the shown one of R is held, in R or in another
// editor window: what the user is told of it, empty when none holds it.
std::string heldElsewhere(const EditorWindowRecord& r, const std::string& name) {
    for (int window = 0; window < kWindowSlots; ++window) {
        const EditorWindowRecord* other = editorRecordOfWindow(window);
        if (!other) continue;
        const int held = editorOpenFileNamed(*other, name);
        if (held == 0 || (other == &r && held == r.currentFile)) continue;
        return other == &r ? "in this editor as file " + std::to_string(held)
                           : "in another editor window";
    }
    return {};
}

// A file that another of the editor's files, or another editor window,
// holds is not written over from this one: that file would go on showing,
// as saved, a text the file no longer holds. The user is told; the name is
// not taken.
bool heldAsAnotherFile(win::HWND frame, const EditorWindowRecord& r, const std::string& name) {
    const std::string where = heldElsewhere(r, name);
    if (where.empty()) return false;
    const std::string text =
        name + " is open " + where + ".\r\nClose it there first, or save under another name.";
    warningBox(frame, text.c_str(), "Save As");
    return true;
}

// The save dialog on the record's name; 1 when a name was chosen.
int chooseSaveName(win::HWND frame, EditorWindowRecord& r) {
    std::array<char, base::kFileNameLength> name{};
    win::OPENFILENAMEA ofn = editorFileDialogRequest(frame, r, name.data(), name.size());
    ofn.Flags = win::OFN_OVERWRITEPROMPT | win::OFN_HIDEREADONLY | win::OFN_NOCHANGEDIR |
                win::OFN_PATHMUSTEXIST;
    if (!win::GetSaveFileNameA(&ofn)) return 0;
    if (heldAsAnotherFile(frame, r, name.data())) return 0;
    nameCurrentFile(frame, r, {name.data(), static_cast<int>(ofn.nFilterIndex)});
    return 1;
}

// The plain text with the file's own line breaks.
std::string plainWithBreaks(const EditorWindowRecord& r, const std::string& lineBreak) {
    std::string text = editorControlText(r), out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "\r\n") == 0) {
            out += lineBreak;
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

// The program's atomic writer replaces the file only when the text was
// written whole, keeping the file's permissions and following a link to the
// file it names: a failed save leaves the old file as it was.
// A text saved unchanged writes the bytes it was read from, so a file only
// opened and saved reads back as it was.
int writeFile(win::HWND frame, EditorWindowRecord& r) {
    const auto f = static_cast<std::size_t>(r.currentFile);
    std::string contents = editorFileContents(r);
    const bool asRead = r.keepReadBytes[f] && contents == r.savedForm[f];
    const base::AtomicWriteResult written =
        base::writeFileAtomically(r.fileName, asRead ? r.readBytes[f] : contents);
    if (written.ok) {
        win::SendMessageA(r.editControl, win::EM_SETMODIFY, win::FALSE, 0);
        r.savedForm[f] = std::move(contents);
        if (!asRead) {
            r.keepReadBytes[f] = false;
            r.readBytes[f].clear();
        }
        if (r.modifiedMark) EditorUpdateTitle(frame);
    } else {
        warningBox(frame, written.error.c_str(), written.created ? "Write Error" : "Open Error");
    }
    return written.ok ? 1 : 0;
}

// The NUL bytes of a file that is no plain text are shown as blanks; a
// changed text would be written with blanks in their place, so the user
// says first whether the file may be saved without them.
bool nulBytesMayGo(win::HWND frame, const EditorWindowRecord& r) {
    const auto f = static_cast<std::size_t>(r.currentFile);
    if (!r.keepReadBytes[f] || r.readBytes[f].find('\0') == std::string::npos ||
        editorFileContents(r) == r.savedForm[f])
        return true;
    return win::MessageBoxA(frame,
                            "The file holds NUL bytes, which the editor shows as blanks.\r\n"
                            "Saving writes blanks in their place. Save it so?",
                            "Save", win::MB_YESNO | win::MB_ICONWARNING) == win::IDYES;
}

}  // namespace

EditorFileReader& editorFileReader() {
    static EditorFileReader reader;
    return reader;
}

bool editorFileIsRtf(const EditorWindowRecord& r, const std::string& name) {
    return r.richText && name.size() >= 4 && lower(name.substr(name.size() - 4)) == ".rtf";
}

std::string editorFileContents(const EditorWindowRecord& r) {
    if (!r.editControl) return {};
    const std::string& lineBreak = r.lineBreak[static_cast<std::size_t>(r.currentFile)];
    if (!lineBreak.empty() && !editorFileIsRtf(r, r.fileName)) return plainWithBreaks(r, lineBreak);
    std::string out;
    win::EDITSTREAM es;
    es.dwCookie = reinterpret_cast<win::UINT_PTR>(&out);
    es.pfnCallback = streamOutBlock;
    const win::WPARAM format = editorFileIsRtf(r, r.fileName) ? win::SF_RTF : win::SF_TEXT;
    win::SendMessageA(r.editControl, win::EM_STREAMOUT, format, reinterpret_cast<win::LPARAM>(&es));
    return out;
}

void EditorCloseFileHandle(win::HWND frame) {
    EditorWindowRecord* r = editorRecordOf(frame);
    if (!r) return;
    win::HANDLE& h = r->keptFile[static_cast<std::size_t>(r->currentFile)];
    if (h) win::CloseHandle(h);
    h = nullptr;
}

void editorCloseAllFileHandles(EditorWindowRecord& r) {
    for (win::HANDLE& h : r.keptFile) {
        if (h) win::CloseHandle(h);
        h = nullptr;
    }
}

int EditorLoadFile(win::HWND frame, int quiet) {
    EditorWindowRecord* rp = editorRecordOf(frame);
    if (!rp) return 0;
    EditorWindowRecord& r = *rp;
    r.editGuard = 0;
    win::HANDLE& kept = r.keptFile[static_cast<std::size_t>(r.currentFile)];
    if (kept) win::CloseHandle(kept);
    kept = openForReading(r.fileName);
    int result = 0;
    if (!kept) {
        if (!(quiet && r.quietOpenErrors))
            errorBox(frame, "Open Error", "The file could not be opened");
    } else {
        result = loadWhole(frame, r, kept);
        editorSyncFormatButtons(r);
        r.bookmark[static_cast<std::size_t>(r.currentFile)] = -1;
        if (r.readOnly) EditorCloseFileHandle(frame);
    }
    r.editGuard = 1;
    return result;
}

int EditorSaveFile(win::HWND frame, int saveAs) {
    EditorWindowRecord* rp = editorRecordOf(frame);
    if (!rp) return 0;
    EditorWindowRecord& r = *rp;
    if (!nulBytesMayGo(frame, r)) return 0;
    const FileNaming before{r.fileName, r.filterIndex[static_cast<std::size_t>(r.currentFile)]};
    if ((saveAs == 1 || r.fileName.empty()) && !chooseSaveName(frame, r)) return 0;
    EditorCloseFileHandle(frame);
    if (r.backupCopies) {
        const std::string backup = r.fileName + ".bak";
        win::CopyFileA(r.fileName.c_str(), backup.c_str(), win::FALSE);
    }
    const int saved = writeFile(frame, r);
    // The text was not written under a new name: the editor still holds the
    // file it held, and a later Save goes there.
    if (!saved && r.fileName != before.name) nameCurrentFile(frame, r, before);
    if (!r.readOnly && !r.fileName.empty())
        r.keptFile[static_cast<std::size_t>(r.currentFile)] = openForReading(r.fileName);
    return saved;
}

int EditorSavePrompt(win::HWND frame, EditorWindowRecord& r) {
    if (r.readOnly || !r.allowSave || !editorIsModified(r)) return 1;
    std::string text = "Do you want to save changes?";
    if (!r.fileName.empty() && !r.hideFileName)
        text = "Do you want to save changes to " + r.fileName + "?";
    switch (win::MessageBoxA(frame, text.c_str(), r.title.c_str(),
                             win::MB_YESNOCANCEL | win::MB_ICONWARNING)) {
        case win::IDYES:
            return EditorSaveFile(frame, 0);
        case win::IDNO:
            return 1;
        default:
            return 0;
    }
}

}  // namespace tk
