#pragma once
// The clipboard holding TEXT, as another program leaves it after a copy:
// the journeys paste what a spreadsheet or an editor elsewhere put there.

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

}  // namespace test_support
