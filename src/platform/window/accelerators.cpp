// Accelerator tables: from resources or built by the program, and the
// translation of key messages into WM_COMMAND.

#include <algorithm>
#include <map>
#include <span>
#include <vector>

#include "base/little_endian.h"
#include "platform/resources/resource_api.h"
#include "platform/window/menu_internal.h"
#include "platform/window/window_internal.h"

namespace win {
namespace detail {
namespace {

// Holds a copy of the caller's entries, so the caller's array is not needed after creation.
struct AccelTable {
    std::vector<ACCEL> entries;
};
// Function-local static registry, keyed by the handles CreateAcceleratorTableA hands out; a handle
// not in it is unknown to every function here.
std::map<HACCEL, AccelTable>& accelTables() {
    static std::map<HACCEL, AccelTable> t;
    return t;
}
// Next handle value; it steps by 4 per table and is not reset by resetAccelerators, so a handle is
// never issued twice.
std::uintptr_t nextAccel = 0x30010;

}  // namespace

// Drops every table; handles still held afterwards make CopyAcceleratorTableA return 0 and
// TranslateAcceleratorA return 0.
void resetAccelerators() {
    accelTables().clear();
}

}  // namespace detail

using namespace detail;

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
    // A null array or a count of zero or less gives no table, so a resource with no entries also
    // yields null.
    if (!entries || count <= 0) return nullptr;
    const HACCEL h = reinterpret_cast<HACCEL>(nextAccel);
    nextAccel += 4;
    accelTables()[h].entries.assign(entries, entries + count);
    return h;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    return accelTables().erase(table) ? TRUE : FALSE;
}

int CopyAcceleratorTableA(HACCEL table, ACCEL* entries, int count) {
    auto it = accelTables().find(table);
    if (it == accelTables().end()) return 0;
    const int n = static_cast<int>(it->second.entries.size());
    // With no buffer the call reports the table's size; otherwise it copies at most count entries,
    // e.g. a table of 5 with count 3 copies and returns 3.
    if (!entries) return n;
    const int copied = std::min(n, count);
    std::copy_n(it->second.entries.begin(), copied, entries);
    return copied;
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
    HRSRC res = FindResourceA(instance, name, RT_ACCELERATOR);
    if (!res) return nullptr;
    const auto* p = static_cast<const std::uint8_t*>(LockResource(LoadResource(instance, res)));
    if (!p) return nullptr;
    std::vector<ACCEL> entries;
    // Eight bytes an entry: flags, key, command, padding; the last entry's flags carry 0x80.
    base::ByteReader r(std::span(p, SizeofResource(instance, res)));
    // Stops when fewer than 8 bytes remain or after the entry whose flags carry 0x80; that bit is
    // masked off, so flags 0x0081 store fVirt 0x01 and end the table.
    while (r.remaining() >= 8) {
        const auto flags = static_cast<std::uint16_t>(r.i16());
        ACCEL a;
        a.fVirt = static_cast<BYTE>(flags & 0x7F);
        a.key = static_cast<WORD>(r.i16());
        a.cmd = static_cast<WORD>(r.i16());
        r.skip(2);
        entries.push_back(a);
        if (flags & 0x80) break;
    }
    return CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg) {
    auto found = accelTables().find(table);
    if (!msg || !findWindow(hwnd) || found == accelTables().end()) return 0;
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) return 0;
    // A negative key state means the key is down at the time the message is translated.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    // The first matching entry in table order wins. Virtual-key entries need a key-down message
    // and the exact Shift, Ctrl and Alt state; character entries need a character message, ignore
    // Shift and Ctrl, and want FALT exactly when the message is WM_SYSCHAR.
    for (const ACCEL& a : found->second.entries) {
        if (a.fVirt & FVIRTKEY) {
            if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) continue;
            if (a.key != msg->wParam) continue;
            if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl ||
                ((a.fVirt & FALT) != 0) != alt)
                continue;
        } else {
            if (m != WM_CHAR && m != WM_SYSCHAR) continue;
            if (a.key != msg->wParam) continue;
            if (((a.fVirt & FALT) != 0) != (m == WM_SYSCHAR)) continue;
        }
        Window* w = findWindow(hwnd);
        if (w->menu && !(a.fVirt & FNOINVERT) && findItem(w->menu, a.cmd, MF_BYCOMMAND)) {
            // As Windows does: the window is told first, as if the menu
            // opened, so that the item's state is the one of now.
            sendMessage(w, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
            // A WM_INITMENU handler may destroy the window; the key still counts as translated.
            if (!findWindow(hwnd)) return 1;
            // The handler may have changed the menu, so the item is looked up again before its
            // grey state is read.
            MenuItem* item = findItem(w->menu, a.cmd, MF_BYCOMMAND);
            if (item && (item->state & (MF_GRAYED | MF_DISABLED)))
                return 1;  // swallowed, as Windows does
        }
        // A high word of 1 in wParam marks the command as coming from an accelerator rather than a
        // menu.
        if (findWindow(hwnd)) sendMessage(w, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

}  // namespace win
