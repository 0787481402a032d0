/*
 * Copies the clipboard's CF_TEXT into a string; once the clipboard opens, it is closed again
 * whether or not text was found.
 */
#include "toolkit/core/clipboard_text.h"

#include <cstring>

#include "platform/window/clipboard_api.h"
#include "platform/window/user_constants.h"

namespace tk {

bool pastedText(std::string& text, win::HWND owner) {
    if (!win::OpenClipboard(owner)) return false;
    win::HANDLE data = win::GetClipboardData(win::CF_TEXT);
    bool ok = false;
    if (data) {
        const char* p = static_cast<const char*>(win::GlobalLock(data));
        if (p) {
            // The block's size bounds the copy where the text has no NUL.
            text.assign(p, strnlen(p, win::GlobalSize(data)));
            win::GlobalUnlock(data);
            ok = true;
        }
    }
    win::CloseClipboard();
    return ok;
}

}  // namespace tk
