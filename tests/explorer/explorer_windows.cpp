/*
 * Finds the windows the explorer acts on from the toolkit's window table and the platform's
 * top-level and pop-up menu lists. Nothing is cached, so each call reflects the present state. The
 * main frame is slot 0, and the profile frame is the slot shell::profileWindow gives when that is
 * positive. frontDialog decides what stands in front, and front and windowNamed build on it. The
 * open-menu helpers each read the item list of the last open pop-up menu through the window
 * layer's menu records.
 */
#include "explorer_windows.h"

#include <algorithm>
#include <sstream>

#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/controls/common_controls_api.h"
#include "platform/robot/finder.h"
#include "platform/window/menu_internal.h"
#include "platform/window/window_state.h"
#include "shell/shell_state.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/dialog_table.h"

namespace explorer {

namespace {

win::HWND mainFrame() {
    return tk::windowSystem().slots[0].frame;
}

// A slot number of zero or less means no profile window is open, so the result is null.
win::HWND profileFrameNow() {
    const int n = shell::profileWindow();
    return n > 0 ? tk::windowSystem().slots[static_cast<std::size_t>(n)].frame : nullptr;
}

bool isView(win::HWND h) {
    return h && (h == mainFrame() || h == profileFrameNow());
}

}  // namespace

win::HWND frontDialog() {
    const std::vector<win::HWND> menus = win::robot::openPopupMenus();
    // Only the first top-level window left after the filters counts. When it is a view the result
    // is null, even if a dialog lies further down.
    for (win::HWND h : win::robot::topLevelWindows()) {
        if (std::find(menus.begin(), menus.end(), h) != menus.end()) continue;
        if (classOf(h) == "#32768") continue;  // a pop-up menu window
        // A tip takes no input and goes by itself: no dialog to answer.
        if (classOf(h) == win::TOOLTIPS_CLASSA) continue;
        return isView(h) ? nullptr : h;
    }
    return nullptr;
}

// Menus are checked before dialogs, so a pop-up menu dropped over a dialog reports Menu.
Front front() {
    // A click on a greyed title of a menu bar holds the bar in menu mode
    // with nothing dropped down: only Escape or a click elsewhere leaves it.
    if (!win::robot::openPopupMenus().empty() || win::detail::state().menuLoopDepth > 0)
        return Front::Menu;
    return frontDialog() ? Front::Dialog : Front::Views;
}

win::HWND windowNamed(const std::string& name) {
    if (name == "main") return mainFrame();
    if (name == "mainc") return tk::windowSystem().slots[0].client;
    if (name == "prof") return profileFrameNow();
    if (name == "profc") {
        const int n = shell::profileWindow();
        return n > 0 ? tk::windowSystem().slots[static_cast<std::size_t>(n)].client : nullptr;
    }
    // "dlg" is null while the views are in front.
    if (name == "dlg") return frontDialog();
    return nullptr;
}

// The step is read as "verb name x y", with x and y in the named window's client pixels. For
// example, "click mainc 10 20" returns whatever window stands topmost at that point on the screen.
win::HWND windowPressedBy(const std::string& step) {
    std::istringstream in(step);
    std::string verb, name;
    win::POINT p{};
    if (!(in >> verb >> name >> p.x >> p.y)) return nullptr;
    const win::HWND named = windowNamed(name);
    if (!named || !win::ClientToScreen(named, &p)) return nullptr;
    return win::WindowFromPoint(p);
}

namespace {

// A hidden child is skipped together with its whole subtree.
void collect(win::HWND parent, std::vector<win::HWND>& out) {
    for (win::HWND c = win::GetWindow(parent, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT)) {
        if (!win::IsWindowVisible(c)) continue;
        out.push_back(c);
        collect(c, out);
    }
}

}  // namespace

std::vector<win::HWND> controlsOf(win::HWND window) {
    std::vector<win::HWND> out;
    if (window) collect(window, out);
    return out;
}

std::string classOf(win::HWND h) {
    char name[128] = {};
    win::GetClassNameA(h, name, sizeof name);
    return name;
}

bool isFileSelector(win::HWND dialog) {
    return dialog && win::GetDlgItem(dialog, win::kFileNameEdit) &&
           win::GetDlgItem(dialog, win::kFolderList);
}

// WS_CAPTION is two style bits, so the masked comparison needs both of them.
bool hasCloseBox(win::HWND h) {
    const auto style = static_cast<win::DWORD>(win::GetWindowLongA(h, win::GWL_STYLE));
    const auto classStyle = static_cast<win::UINT>(win::GetClassLongA(h, win::GCL_STYLE));
    return (style & win::WS_CAPTION) == win::WS_CAPTION && (style & win::WS_SYSMENU) &&
           !(classStyle & win::CS_NOCLOSE);
}

std::vector<std::string> openMenuLabels() {
    const std::vector<win::HWND> open = win::robot::openPopupMenus();
    if (open.empty()) return {};
    // The last open pop-up is the innermost one. An unknown menu gives an empty list.
    win::detail::Menu* m = win::detail::findMenu(win::detail::popupWindowMenu(open.back()));
    std::vector<std::string> out;
    if (m)
        for (const auto& item : m->items)
            out.push_back(win::detail::labelPart(win::detail::displayText(item.text)));
    return out;
}

bool openMenuItemGreyed(int i) {
    const std::vector<win::HWND> open = win::robot::openPopupMenus();
    if (open.empty()) return false;
    win::detail::Menu* m = win::detail::findMenu(win::detail::popupWindowMenu(open.back()));
    // An index out of range counts as not greyed; either MF_GRAYED or MF_DISABLED counts as
    // greyed.
    if (!m || i < 0 || i >= static_cast<int>(m->items.size())) return false;
    return (m->items[static_cast<std::size_t>(i)].state & (win::MF_GRAYED | win::MF_DISABLED)) != 0;
}

unsigned openMenuItemId(int i) {
    const std::vector<win::HWND> open = win::robot::openPopupMenus();
    if (open.empty()) return 0;
    win::detail::Menu* m = win::detail::findMenu(win::detail::popupWindowMenu(open.back()));
    if (!m || i < 0 || i >= static_cast<int>(m->items.size())) return 0;
    return m->items[static_cast<std::size_t>(i)].id;
}

std::string openMenuItemLabel(int i) {
    const std::vector<std::string> labels = openMenuLabels();
    return i >= 0 && i < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(i)] : "";
}

bool modeDialog(win::HWND dialog) {
    // An id of zero or less means no mode dialog is active, so every window answers false.
    const int id = shell::shellSession().ActiveLockDialog;
    return id > 0 && tk::dialogWindowOf(id) == dialog;
}

}  // namespace explorer
