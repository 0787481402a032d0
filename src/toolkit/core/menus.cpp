/*
 * Keeps a menu, its accelerators and its help texts in each window slot, and changes menu items
 * and the matching toolbar buttons together. MenuSetForWindow loads a resource menu and decides
 * what the top-level frame's bar shows, because panes of a split container share their frame's
 * bar. Only after that does it release the old menu, so the bar never shows a destroyed one. The
 * state routines act on the window chosen by MenuTargetWindow, and the public wrappers turn their
 * -1 and -2 results into library errors 1001 to 1003. Floating menus wrap the loaded menu in a
 * temporary pop-up holder for tracking.
 */
#include "toolkit/core/menus.h"

#include "platform/controls/common_controls_api.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/frame_procs.h"
#include "toolkit/core/menu_resources.h"
#include "toolkit/core/toolbars.h"
#include "toolkit/core/window_hooks.h"
#include "toolkit/core/window_split.h"
#include "toolkit/core/window_table.h"
#include "toolkit/core/window_units.h"

namespace tk {
namespace {

// The top-level frame that shows a frame's menu: panes climb through their
// container's client window to its frame.
win::HWND topFrameOf(win::HWND frame) {
    // A pane's parent is its container's client window, and that window's parent is the frame,
    // hence the double GetParent; the climb stops at a frame without child style or without such a
    // grandparent.
    while (frame && hasChildStyle(frame)) {
        win::HWND parent = win::GetParent(win::GetParent(frame));
        if (!parent) break;
        frame = parent;
    }
    return frame;
}

bool insideOrSame(win::HWND outer, win::HWND inner) {
    return outer && (outer == inner || win::IsChild(outer, inner));
}

// The menu a top frame should show after window n's menu changes from old to
// menu.
win::HMENU menuToShow(int n, win::HWND top, win::HMENU shown, win::HMENU old, win::HMENU menu) {
    const WindowSlot& slot = windowSystem().slots[n];
    // Example: pane window 5 is not focused and the bar shows its old menu; the old menu is about
    // to be destroyed, so the bar switches to the new one, which is null when detaching.
    if (top == slot.frame) return menu;
    const FrameUserRecord* r = frameRecord(top);
    if (r && r->kind() == KindSplit && insideOrSame(r->handle(SplitFocusedPane), slot.frame))
        return menu;
    return shown == old ? menu : shown;
}

bool canCarryMenu(int window) {
    if (!windowIsOpen(window)) return false;
    win::HWND frame = windowSystem().slots[window].frame;
    const FrameUserRecord* r = frameRecord(frame);
    // Text editor windows never carry a menu, and a child-style frame carries one only as a pane
    // of a split container.
    if (r && r->kind() == KindTextEditor) return false;
    return !hasChildStyle(frame) || SplitContainerOfPane(frame) != nullptr;
}

void releaseMenu(int window) {
    WindowSlot& slot = windowSystem().slots[window];
    if (slot.menu) {
        // Item texts are freed before the menu is destroyed; accelerators and help are cleared as
        // well, so a window left without a menu keeps neither.
        MenuFreeItemTexts(slot.menu, window);
        win::DestroyMenu(slot.menu);
    }
    slot.menu = nullptr;
    slot.accelerators = nullptr;
    slot.menuHelp = {};
}

// Applies a state change to the menu item and the toolbar buttons of a
// command; false when neither has it.
template <typename MenuChange>
bool changeState(int command, win::UINT toolbarMessage, bool on, MenuChange menuChange) {
    // Both the menu item and every toolbar holding the command are changed; a nonzero toolbar
    // reply means it had the button, and one hit is enough for true.
    const int window = MenuTargetWindow();
    const WindowSlot& slot = windowSystem().slots[window];
    bool found = false;
    if (slot.menu) {
        win::HMENU holder = nullptr;
        const int at = MenuItemFind(slot.menu, command, holder);
        if (at >= 0) {
            menuChange(holder, at);
            MenuBarRedrawIfTop(command, window);
            found = true;
        }
    }
    for (win::HWND bar : slot.toolbars) {
        if (!bar) continue;
        if (win::SendMessageA(bar, toolbarMessage, static_cast<win::WPARAM>(command),
                              win::MAKELPARAM(on ? 1 : 0, 0))) {
            win::UpdateWindow(bar);
            found = true;
        }
    }
    return found;
}

int itemState(win::HMENU holder, int position) {
    win::MENUITEMINFOA info;
    info.fMask = win::MIIM_STATE;
    win::GetMenuItemInfoA(holder, static_cast<win::UINT>(position), win::TRUE, &info);
    return static_cast<int>(info.fState);
}

// The current window's menu item of a command: its position, or -1.
int findInTarget(int command, int& window, win::HMENU& holder) {
    window = MenuTargetWindow();
    win::HMENU menu = windowSystem().slots[window].menu;
    return menu ? MenuItemFind(menu, command, holder) : -1;
}

}  // namespace

int MenuTargetWindow() {
    const WindowSystem& w = windowSystem();
    const int n = w.CurrentWindow;
    // A closed current window falls back to window 0, as does an open one with neither a menu nor
    // a toolbar.
    if (!windowIsOpen(n)) return 0;
    const WindowSlot& slot = w.slots[n];
    if (slot.menu) return n;
    for (win::HWND bar : slot.toolbars)
        if (bar) return n;
    return 0;
}

int MenuSetForWindow(int menuId, int window) {
    // The window is checked before the resource is loaded, so a refused window leaks no loaded
    // menu.
    if (!canCarryMenu(window)) return -2;
    win::HMENU menu = nullptr;
    if (menuId != 0) {
        menu = MenuLoadResource(menuId);
        if (!menu) return -1;
    }
    WindowSlot& slot = windowSystem().slots[window];
    win::HWND top = topFrameOf(slot.frame);
    win::HMENU shown = win::GetMenu(top);
    win::HMENU want = menuToShow(window, top, shown, slot.menu, menu);
    // SplitMenuPane records whose menu is on a split container's bar: 0 for the container's own
    // frame, else the pane's window number.
    if (want != shown) {
        win::SetMenu(top, want);
        win::DrawMenuBar(top);
        if (FrameUserRecord* r = frameRecord(top); r && r->kind() == KindSplit)
            r->words[SplitMenuPane] = top == slot.frame ? 0 : window;
    }
    // Released only after SetMenu has moved the bar off the old menu; menu id 0 detaches and
    // leaves the slot empty.
    releaseMenu(window);
    if (!menu) return 0;
    slot.menu = menu;
    slot.accelerators =
        win::LoadAcceleratorsA(nullptr, win::MAKEINTRESOURCEA(static_cast<win::WORD>(menuId)));
    slot.menuHelp = MenuHelpResourceLoad(menuId);
    return 0;
}

void MenuBarRedrawIfTop(int command, int window) {
    const WindowSlot& slot = windowSystem().slots[window];
    win::HMENU holder = nullptr;
    // Only items at the top level of the menu appear on the bar, so changes inside pop-ups need no
    // redraw.
    if (!slot.menu || MenuItemFind(slot.menu, command, holder) < 0 || holder != slot.menu) return;
    win::UpdateWindow(slot.frame);
    win::DrawMenuBar(topFrameOf(slot.frame));
}

void MenuItemEnable(int command, int& value) {
    const bool on = value != 0;
    auto apply = [on](win::HMENU holder, int at) {
        win::EnableMenuItem(holder, static_cast<win::UINT>(at),
                            win::MF_BYPOSITION | (on ? win::MF_ENABLED : win::MF_GRAYED));
    };
    // -1 tells the caller that neither the menu nor any toolbar knew the command.
    if (!changeState(command, win::TB_ENABLEBUTTON, on, apply)) value = -1;
}

void MenuItemCheck(int command, int& value) {
    const bool on = value != 0;
    auto apply = [on](win::HMENU holder, int at) {
        win::CheckMenuItem(holder, static_cast<win::UINT>(at),
                           win::MF_BYPOSITION | (on ? win::MF_CHECKED : win::MF_UNCHECKED));
    };
    if (!changeState(command, win::TB_CHECKBUTTON, on, apply)) value = -1;
}

void MenuItemDeleteById(int& command) {
    int window = 0;
    win::HMENU holder = nullptr;
    const int at = findInTarget(command, window, holder);
    if (at < 0) {
        command = -1;
        return;
    }
    // A submenu's item texts are freed, and the item's help is detached with empty text, before
    // the item is deleted.
    if (win::HMENU sub = win::GetSubMenu(holder, at)) MenuFreeItemTexts(sub, window);
    MenuItemHelpAttach(holder, at, "", window);
    win::DeleteMenu(holder, static_cast<win::UINT>(at), win::MF_BYPOSITION);
    const WindowSlot& slot = windowSystem().slots[window];
    // Only removing a top-level item changes the bar, so only then are the frame and bar redrawn.
    if (holder == slot.menu) {
        win::RedrawWindow(slot.frame, nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_FRAME);
        win::DrawMenuBar(topFrameOf(slot.frame));
    }
}

int PopupMenuTrack(int menuId, int x, int y, bool screen, std::span<const int> checked) {
    WindowSystem& w = windowSystem();
    // Client coordinates are taken relative to the current window, or to window 0 when it is
    // closed.
    const WindowSlot& current = w.slots[windowIsOpen(w.CurrentWindow) ? w.CurrentWindow : 0];
    win::POINT p{x, y};
    if (!screen) {
        int px = 0, py = 0;
        // Client positions arrive in window units; they become pixels first, then screen
        // coordinates.
        WindowUnitsToPixels(x, y, px, py);
        p = {px, py};
        win::ClientToScreen(current.client, &p);
    }
    win::HMENU menu = MenuLoadResource(menuId);
    if (!menu) return -1;
    win::HMENU holder = win::CreatePopupMenu();
    // The loaded menu becomes pop-up 0 of a temporary holder; destroying the holder afterwards
    // also destroys the attached menu.
    win::AppendMenuA(holder, win::MF_POPUP, reinterpret_cast<win::UINT_PTR>(menu), "Dummy");
    // Items take the enabled and checked states of the menu belonging to the current frame's slot,
    // so they match the bar.
    MenuCopyStates(menu, w.slots[MenuWindowSlot(current.frame)].menu);
    for (int command : checked)
        win::CheckMenuItem(menu, static_cast<win::UINT>(command), win::MF_BYCOMMAND | win::MF_CHECKED);
    // Help texts are shared only while the pop-up is being tracked and are cleared once tracking
    // returns.
    w.SharedMenuHelp = MenuHelpResourceLoad(menuId);
    win::TrackPopupMenu(win::GetSubMenu(holder, 0), win::TPM_LEFTBUTTON, p.x, p.y, 0,
                        current.client, nullptr);
    win::DestroyMenu(holder);
    w.SharedMenuHelp = {};
    return 0;
}

void MenuFreeItemData(int window) {
    if (window < 0 || window >= kWindowSlots) return;
    WindowSlot& slot = windowSystem().slots[window];
    if (slot.menu) MenuFreeItemTexts(slot.menu, window);
    slot.menuItemHelpCount = 0;
}

void MenuAttach(int menuId, std::optional<int> window) {
    const int n = window.value_or(0);
    // A missing window means window 0; an out-of-range number is reported like a window that
    // cannot carry a menu (1003).
    const int code = n < 0 || n >= kWindowSlots ? -2 : MenuSetForWindow(menuId, n);
    if (code == -2) ReportLibraryError(1003, "MenuAttach");
    if (code == -1) ReportLibraryError(1002, "MenuAttach");
}

void MenuSetState(int command, int kind, int value) {
    // Values other than 0 or 1 are ignored without an error.
    if (value < 0 || value > 1) return;
    int v = value;
    if (kind == MenuStateEnabled)
        MenuItemEnable(command, v);
    else if (kind == MenuStateChecked)
        MenuItemCheck(command, v);
    else
        return;
    if (v == -1) ReportLibraryError(1001, "MenuSetState");
}

void MenuItemDelete(int command) {
    int id = command;
    MenuItemDeleteById(id);
    if (id == -1) ReportLibraryError(1001, "MenuItemDelete");
}

namespace {

void floating(int menuId, int x, int y, bool screen, std::span<const int> checked) {
    if (PopupMenuTrack(menuId, x, y, screen, checked) == -1)
        ReportLibraryError(1002, "MenuFloating");
}

}  // namespace

void MenuFloating(int menuId, int x, int y, std::optional<int> flags) {
    // Bit 1 of flags selects screen coordinates; the checked variant always takes client
    // coordinates.
    floating(menuId, x, y, (flags.value_or(0) & 1) != 0, {});
}

void MenuFloatingChecked(int menuId, int x, int y, std::span<const int> checked) {
    floating(menuId, x, y, false, checked);
}

int MenuItemTextSet(int command, const std::string& text) {
    int window = 0;
    win::HMENU holder = nullptr;
    const int at = findInTarget(command, window, holder);
    if (at < 0) return -1;
    win::MENUITEMINFOA info;
    info.fMask = win::MIIM_STRING;
    // The item info needs a writable buffer, so the text is copied first.
    std::string copy = text;
    info.dwTypeData = copy.data();
    win::SetMenuItemInfoA(holder, static_cast<win::UINT>(at), win::TRUE, &info);
    MenuBarRedrawIfTop(command, window);
    return 0;
}

int MenuItemStateGet(int command, int kind, int& value) {
    int window = 0;
    win::HMENU holder = nullptr;
    const int at = findInTarget(command, window, holder);
    if (at >= 0) {
        const int state = itemState(holder, at);
        // Any kind other than checked is read as the enabled query, and a greyed item gives 0.
        value = kind == MenuStateChecked ? (state & win::MF_CHECKED ? 1 : 0)
                                         : (state & win::MF_GRAYED ? 0 : 1);
        return 0;
    }
    // When the menu lacks the item, the target window's toolbars are asked; a reply of -1 means
    // that toolbar lacks the command.
    for (win::HWND bar : windowSystem().slots[window].toolbars) {
        if (!bar) continue;
        const win::LRESULT state =
            win::SendMessageA(bar, win::TB_GETSTATE, static_cast<win::WPARAM>(command), 0);
        if (state == -1) continue;
        value = kind == MenuStateChecked ? (state & win::TBSTATE_CHECKED ? 1 : 0)
                                         : (state & win::TBSTATE_ENABLED ? 1 : 0);
        return 0;
    }
    return -1;
}

int MenuItemHelpSet(int command, const std::string& text) {
    int window = 0;
    win::HMENU holder = nullptr;
    const int at = findInTarget(command, window, holder);
    if (at < 0) return -1;
    MenuItemHelpAttach(holder, at, text, window);
    return 0;
}

int MenuItemInsert(int reference, int offset, int newCommand, const std::string& text) {
    int window = 0;
    win::HMENU holder = nullptr;
    const int at = findInTarget(reference, window, holder);
    if (at < 0) return -1;
    const int count = win::GetMenuItemCount(holder);
    // Example: reference at position 3 with offset 1 gives 3, before the reference; offset 2 gives
    // 4, after it. Results below 0 become 0, and positions past the end append.
    int pos = at + offset - 1;
    if (pos < 0) pos = 0;
    // Command 0 inserts a separator instead of a text item.
    const win::UINT flags = newCommand == 0 ? win::MF_SEPARATOR : win::MF_STRING;
    if (pos >= count)
        win::AppendMenuA(holder, flags, static_cast<win::UINT_PTR>(newCommand), text.c_str());
    else
        win::InsertMenuA(holder, static_cast<win::UINT>(pos), win::MF_BYPOSITION | flags,
                         static_cast<win::UINT_PTR>(newCommand), text.c_str());
    MenuBarRedrawIfTop(newCommand, window);
    return 0;
}

void MenuBarsBind() {
    WindowBarHooks& h = windowBarHooks();
    // Hooks that are already bound are left as they are, so calling this again changes nothing.
    if (!h.menuApplyItemIds) h.menuApplyItemIds = MenuApplyItemIds;
    if (!h.toolbarCreate)
        h.toolbarCreate = [](int window, int side, int id, int& extent) {
            int width = -1, height = -1;
            // A failed toolbar creation yields a null handle; on success, extent is set to the
            // slot's toolbar size for that side.
            if (ToolbarCreate(id, window, side, width, height) != 0) return win::HWND{};
            extent = windowSystem().slots[window].toolbarExtents[side];
            return windowSystem().slots[window].toolbars[side];
        };
    if (!h.menuFreeItemData) h.menuFreeItemData = MenuFreeItemData;
}

}  // namespace tk
