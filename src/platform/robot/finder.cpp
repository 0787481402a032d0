/*
 * Finds windows the way a test names them, by walking the visible top-level windows front to back
 * or a window's descendants depth first. It reads back what a user would see: text, class,
 * visibility, enabled, focus and check state, and screen rectangles. Menu lookups go through the
 * menu internals: menu-bar titles by position in the window's menu, and pop-up items in the open
 * pop-ups, innermost first. Labels are compared after the accelerator text following a tab is cut
 * off.
 */
#include "platform/robot/finder.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/window/menu_internal.h"
#include "platform/window/window_state.h"

namespace win::robot {
namespace {

// Pre-order: a child is tested before its own descendants, and a whole subtree before the next
// sibling, so the first match in that order wins.
HWND findDescendant(HWND parent, const std::function<bool(HWND)>& match) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (match(c)) return c;
        if (HWND d = findDescendant(c, match)) return d;
    }
    return nullptr;
}

// Text after the first tab is the accelerator and is cut off before the display conversion.
std::string plainLabel(const std::string& text) {
    return detail::displayText(text.substr(0, text.find('\t')));
}

}  // namespace

// GetTopWindow and GW_HWNDNEXT give front-to-back order; hidden windows are left out.
std::vector<HWND> topLevelWindows() {
    std::vector<HWND> out;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        if (IsWindowVisible(h)) out.push_back(h);
    return out;
}

// Exact, case-sensitive match; the frontmost visible window with that title wins.
HWND findTopLevelByTitle(const std::string& title) {
    for (HWND h : topLevelWindows())
        if (windowText(h) == title) return h;
    return nullptr;
}

HWND findTopLevelByClass(const std::string& name) {
    for (HWND h : topLevelWindows())
        if (className(h) == name) return h;
    return nullptr;
}

HWND findDescendantById(HWND parent, int id) {
    return findDescendant(parent, [=](HWND h) { return GetDlgCtrlID(h) == id; });
}

HWND findDescendantByClass(HWND parent, const std::string& name) {
    return findDescendant(parent, [&](HWND h) { return className(h) == name; });
}

HWND findDescendantByText(HWND parent, const std::string& text) {
    return findDescendant(parent, [&](HWND h) { return windowText(h) == text; });
}

std::string windowText(HWND hwnd) {
    const int n = GetWindowTextLengthA(hwnd);
    // One extra character for the terminator GetWindowTextA writes; the string is then resized to
    // the count it reports, never below zero.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    const int got = GetWindowTextA(hwnd, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(std::max(0, got)));
    return s;
}

WindowState stateOf(HWND hwnd) {
    WindowState s;
    // A handle that is no longer a window gives the default state, with exists false.
    if (!IsWindow(hwnd)) return s;
    s.exists = true;
    s.visible = IsWindowVisible(hwnd) != 0;
    s.enabled = IsWindowEnabled(hwnd) != 0;
    s.focused = GetFocus() == hwnd;
    s.active = GetActiveWindow() == hwnd;
    constexpr UINT kGetCheck = 0x00F0;  // BM_GETCHECK
    std::string cls = className(hwnd);
    // Class names are upper-cased before comparing, so "Button" and "BUTTON" both have their check
    // state read.
    for (char& c : cls)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (cls == "BUTTON") s.checked = static_cast<int>(SendMessageA(hwnd, kGetCheck, 0, 0));
    s.rect = screenRect(hwnd);
    return s;
}

std::string className(HWND hwnd) {
    char buf[256];
    // Names longer than the buffer are cut to what GetClassNameA copies.
    const int n = GetClassNameA(hwnd, buf, sizeof buf);
    return std::string(buf, static_cast<std::size_t>(n));
}

RECT screenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

POINT centreOf(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
POINT centreOf(HWND hwnd) {
    return centreOf(screenRect(hwnd));
}

bool menuBarItemRect(HWND window, const std::string& title, RECT& out) {
    HMENU menu = GetMenu(window);
    // Titles are matched by position; the first whose plain label equals title wins.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char buf[256];
        GetMenuStringA(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
        if (plainLabel(buf) == title) return detail::menuBarItemScreenRect(window, i, out);
    }
    return false;
}

std::vector<HWND> openPopupMenus() {
    return detail::openPopupWindows();
}

namespace {

// The item of that label in the innermost open pop-up holding one, and the
// pop-up's window; null when none.
const detail::MenuItem* openMenuItem(const std::string& label, HWND& popup) {
    // Walks from the innermost pop-up back to the outermost, skipping separators; the first
    // matching item of a menu wins.
    const auto popups = openPopupMenus();
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        detail::Menu* m = detail::findMenu(detail::popupWindowMenu(*it));
        if (!m) continue;
        for (const auto& item : m->items) {
            if (item.type & MF_SEPARATOR || plainLabel(item.text) != label) continue;
            popup = *it;
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

bool openMenuItemRect(const std::string& label, RECT& out) {
    HWND popup = nullptr;
    const detail::MenuItem* item = openMenuItem(label, popup);
    if (!item) return false;
    RECT wr;
    GetWindowRect(popup, &wr);
    // Item rectangles are relative to the pop-up window, so the window's top-left corner is added.
    out = detail::offsetRect(item->rect, wr.left, wr.top);
    return true;
}

bool openMenuItemChecked(const std::string& label) {
    HWND popup = nullptr;
    const detail::MenuItem* item = openMenuItem(label, popup);
    // False when no open pop-up has an item with that label.
    return item && (item->state & MF_CHECKED) != 0;
}

}  // namespace win::robot
