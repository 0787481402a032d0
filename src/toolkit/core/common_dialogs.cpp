// The file dialog, the colour chooser, the locale's measuring system, the
// client origin on the screen and the path splitter.

#include "toolkit/core/common_dialogs.h"

#include <cstring>
#include <vector>

#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/kernel/environment.h"
#include "platform/resources/resource_api.h"
#include "platform/window/user_api.h"
#include "toolkit/core/common_dialogs_frame.h"
#include "toolkit/core/file_services.h"
#include "toolkit/core/os_wrappers.h"
#include "toolkit/core/window_table.h"

namespace tk {
namespace {

// The platform's filter list: every occurrence of the text's last character
// (its separator) becomes a NUL, and a second NUL closes the list.
std::vector<char> filterList(std::string_view text) {
    // Example: "Text|*.txt|" has the separator '|' and becomes "Text", NUL, "*.txt", NUL, then two
    // more NULs, so the list always ends in a double NUL.
    std::vector<char> out(text.begin(), text.end());
    // An empty text gives an empty list, which FileDialogRun treats as no filter at all.
    if (out.empty()) return out;
    const char separator = out.back();
    for (char& c : out)
        if (c == separator) c = '\0';
    out.push_back('\0');
    out.push_back('\0');
    return out;
}

std::string filterText(int source, std::string_view given) {
    // For -1 the caller's text is taken as it stands. Any other number loads that string resource
    // into a zeroed buffer one byte above the limit, so the load always ends in a NUL.
    if (source == -1) return std::string(given);
    char buffer[kFilterTextLimit + 1] = {};
    win::LoadStringA(nullptr, static_cast<win::UINT>(source), buffer, sizeof buffer);
    return buffer;
}

win::DWORD fileDialogFlags(int saveDialog, int prompt, int pathMayBeMissing, int multipleSelection,
                           int mustExist) {
    // The read-only check box is always hidden. The path must exist unless the caller allows it to
    // be missing.
    win::DWORD flags = win::OFN_HIDEREADONLY;
    if (pathMayBeMissing == 0) flags |= win::OFN_PATHMUSTEXIST;
    // A save dialog takes only the overwrite prompt; none of the open-dialog flags below reach it.
    if (saveDialog) {
        if (prompt) flags |= win::OFN_OVERWRITEPROMPT;
        return flags;
    }
    // mustExist of exactly 1 wins over prompt: a file that must exist is never offered for
    // creation.
    if (mustExist == 1)
        flags |= win::OFN_FILEMUSTEXIST;
    else if (prompt)
        flags |= win::OFN_CREATEPROMPT;
    // Multiple selection comes with the Explorer style, whose result holds the folder and the
    // names separated by NULs.
    if (multipleSelection) flags |= win::OFN_ALLOWMULTISELECT | win::OFN_EXPLORER;
    return flags;
}

}  // namespace

void FileDialogRun(int filterSource, int& filterIndex, int saveDialog, int prompt,
                   int pathMayBeMissing, int multipleSelection, int defaultExtension, int mustExist,
                   int& result, int& extendedError, const char* title, char* fileName,
                   int fileNameLength, const char* initialFolder, std::string_view filterText_) {
    // The filter must live until the dialog returns, because ofn points into its buffer.
    std::vector<char> filter;
    if (filterSource != 0) filter = filterList(filterText(filterSource, filterText_));

    win::OPENFILENAMEA ofn;
    ofn.lStructSize = win::OPENFILENAME_SIZE_VERSION_400A;
    // ModalScope gives the dialog its owner window and is finished as soon as the platform's
    // dialog returns.
    ModalScope modal;
    ofn.hwndOwner = modal.owner();
    if (!filter.empty()) {
        ofn.lpstrFilter = filter.data();
        // The filter index is passed only with a filter, and it is read back only in that case.
        ofn.nFilterIndex = static_cast<win::DWORD>(filterIndex);
    }
    // fileName is both the starting name and the result buffer; nMaxFile stops the platform from
    // writing past fileNameLength bytes.
    ofn.lpstrFile = fileName;
    ofn.nMaxFile = static_cast<win::DWORD>(fileNameLength);
    ofn.lpstrInitialDir = initialFolder;
    ofn.lpstrTitle = title;
    ofn.Flags = fileDialogFlags(saveDialog, prompt, pathMayBeMissing, multipleSelection, mustExist);
    int platform = 0;
    WindowsPlatformQuery(platform);
    // An empty default extension lets the platform add the chosen filter's.
    if (defaultExtension == 1 && platform != 3) ofn.lpstrDefExt = "";

    const win::BOOL chosen = saveDialog ? win::GetSaveFileNameA(&ofn) : win::GetOpenFileNameA(&ofn);
    modal.finish();
    if (chosen) {
        result = 1;
        extendedError = 0;
        if (!filter.empty()) filterIndex = static_cast<int>(ofn.nFilterIndex);
    } else {
        result = 0;
        extendedError = static_cast<int>(win::CommDlgExtendedError());
    }
}

void LocaleMeasureSystem(int& result) {
    char buffer[4] = {};
    win::GetLocaleInfoA(win::LOCALE_USER_DEFAULT, win::LOCALE_IMEASURE, buffer, sizeof buffer);
    // Any answer other than "1" counts as metric, and so does a failed read that leaves the buffer
    // empty.
    result = std::strcmp(buffer, "1") == 0 ? 1 : 2;
}

std::array<win::COLORREF, 16>& customColours() {
    // The colours are kept for the whole run, so the custom colours a user defines come back in
    // the next colour dialog.
    static std::array<win::COLORREF, 16> colours{};
    return colours;
}

void ColourDialogRun(int& red, int& green, int& blue, int& result, int& extendedError) {
    // Seeded once from the first 16 of the window system's colour pairs; later calls keep whatever
    // the user changed.
    static bool seeded = false;
    if (!seeded) {
        const auto& pairs = windowSystem().ColourPairs;
        std::copy_n(pairs.begin(), 16, customColours().begin());
        seeded = true;
    }
    win::CHOOSECOLORA cc;
    ModalScope modal;
    cc.hwndOwner = modal.owner();
    // Packed as a COLORREF with red in the low byte: red 255, green 128, blue 0 gives 0x0080FF.
    // Each part is masked so that an out-of-range int cannot spill into its neighbour.
    cc.rgbResult =
        static_cast<win::COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
    cc.lpCustColors = customColours().data();
    cc.Flags = win::CC_RGBINIT | win::CC_FULLOPEN;
    const win::BOOL ok = win::ChooseColorA(&cc);
    modal.finish();
    if (ok) {
        red = static_cast<int>(cc.rgbResult & 0xFF);
        green = static_cast<int>(cc.rgbResult >> 8 & 0xFF);
        blue = static_cast<int>(cc.rgbResult >> 16 & 0xFF);
        result = 1;
        extendedError = 0;
    } else {
        result = 0;
        extendedError = static_cast<int>(win::CommDlgExtendedError());
    }
}

void ClientOriginOnScreen(int window, int& x, int& y) {
    const WindowSystem& w = windowSystem();
    win::HWND h = nullptr;
    // A slot number in range names its client window directly. Any other number, such as the
    // header's -1, falls back to the active modeless dialog or else the focus window.
    if (window >= 0 && window < kWindowSlots) {
        h = w.slots[window].client;
    } else {
        h = w.ActiveModelessDialog ? w.ActiveModelessDialog : w.FocusWindow;
        // A child window sits in its parent's client inside that parent's
        // frame: climb frame and client together up to the top level.
        while (h && hasChildStyle(h)) {
            win::HWND up = win::GetParent(win::GetParent(h));
            // When the grandparent is missing, the climb stops at the last window it found.
            if (!up) break;
            h = up;
        }
    }
    win::POINT p{0, 0};
    // With no window at all, the origin reported is 0,0.
    if (h) win::ClientToScreen(h, &p);
    x = p.x;
    y = p.y;
}

void SplitPathName(TextOut path, TextOut fileName) {
    // The trimmed text is written back first, so path is trimmed even when an early return is
    // taken.
    const std::string text(trimBoth(std::string_view(path.data(), path.size())));
    putText(path, text);
    const std::size_t n = text.size();
    // A path ending in ".." names a folder: path keeps all of it and the file name is blanked.
    if (n >= 2 && text.compare(n - 2, 2, "..") == 0) {
        putText(fileName, "");
        return;
    }
    // Zero means the text has no folder part, so all of it is the file name. Otherwise at is the
    // index of the folder part's last character.
    const std::size_t k = FolderPartLength(text);
    if (k == 0) {
        putText(fileName, text);
        putText(path, "");
        return;
    }
    const std::size_t at = k - 1;
    // If FolderPartLength gives 8 for "C:\data\a.txt", at is 7: the file name becomes "a.txt" and
    // path becomes "C:\data\".
    if (at + 1 < n) {
        putText(fileName, std::string_view(text).substr(at + 1));
        putText(path, std::string_view(text).substr(0, at + 1));
        return;
    }
    putText(fileName, "");
    // A trailing slash goes unless it is the path's first one (a root).
    if (text.find_first_of("\\/") != at) putText(path, std::string_view(text).substr(0, at));
}

}  // namespace tk
