/*
 * Keeps the bitmaps that frozen windows paint from: FrozenCopyTake copies a client area into an
 * empty handle, and FrozenCopiesRenew retakes each held copy.
 */
#include "toolkit/core/frozen_copy.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/window/user_api.h"
#include "toolkit/core/window_table.h"

namespace tk {

bool FrozenCopyTake(win::HWND client, win::HBITMAP& bitmap) {
    // A held copy is never overwritten, so renewal must delete and null it first.
    if (bitmap) return false;
    win::RECT r{};
    win::GetClientRect(client, &r);
    win::HDC dc = win::GetDC(client);
    win::HDC mem = win::CreateCompatibleDC(dc);
    // An empty client area still gets a 1x1 bitmap.
    bitmap = win::CreateCompatibleBitmap(dc, std::max<int>(r.right, 1), std::max<int>(r.bottom, 1));
    win::HGDIOBJ old = win::SelectObject(mem, bitmap);
    win::BitBlt(mem, 0, 0, r.right, r.bottom, dc, 0, 0, win::SRCCOPY);
    win::SelectObject(mem, old);
    win::DeleteDC(mem);
    win::ReleaseDC(client, dc);
    return true;
}

void FrozenCopiesRenew() {
    for (WindowSlot& slot : windowSystem().slots) {
        if (!slot.frozenBitmap || !slot.client) continue;
        win::DeleteObject(slot.frozenBitmap);
        // Nulled so that FrozenCopyTake, which refuses a held bitmap, takes a fresh one.
        slot.frozenBitmap = nullptr;
        FrozenCopyTake(slot.client, slot.frozenBitmap);
    }
}

}  // namespace tk
