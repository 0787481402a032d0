#pragma once
// The clipboard holding TEXT, as another program leaves it after a copy:
// the journeys paste what a spreadsheet or an editor elsewhere put there,
// and read what a copy left there for another program.

#include <cstring>
#include <string>

#include "platform/window/clipboard_api.h"

namespace test_support {

inline void setClipboard(const std::string& text) {
    win::OpenClipboard(nullptr);
    win::EmptyClipboard();
    const win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(win::GlobalLock(block), text.c_str(), text.size() + 1);
    win::GlobalUnlock(block);
    win::SetClipboardData(win::CF_TEXT, block);
    win::CloseClipboard();
}

inline std::string clipboardText() {
    std::string text;
    if (win::OpenClipboard(nullptr)) {
        if (win::HANDLE d = win::GetClipboardData(win::CF_TEXT)) {
            text = static_cast<const char*>(win::GlobalLock(d));
            win::GlobalUnlock(d);
        }
        win::CloseClipboard();
    }
    return text;
}

}  // namespace test_support
