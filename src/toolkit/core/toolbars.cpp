/*
 * Builds and manages toolbar controls on a window's frame, one per side, with side 0 at the top, 1
 * at the left, 2 at the right and 3 at the bottom. ToolbarCreate removes any bar already on the
 * side, loads the side's button table, builds the bar, stacks it with the status bar, places it,
 * sizes the slot's tip table and asks the frame to lay itself out again. Each bar is subclassed by
 * ToolbarProcedure, which keeps the control from sizing itself and frees the bar's picture on
 * destruction. ToolbarTipSet fills the slot's tip table, and ToolbarTipAnswer serves the tooltip
 * control's requests from it, falling back to a string resource.
 */
#include "toolkit/core/toolbars.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/resources/resource_api.h"
#include "platform/window/image_api.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/menu_resources.h"
#include "toolkit/core/window_hooks.h"
#include "toolkit/core/window_table.h"

namespace tk {
namespace {

// The record size each button is declared to have when the bar is told TB_BUTTONSTRUCTSIZE.
constexpr int kButtonStructSize = 20;
// Tips are cut to this many characters so that a terminating NUL still fits the request's text
// buffer.
constexpr int kTipLimit = 79;

// The control's own procedure, and the button pictures each toolbar holds
// (loaded here, so freed here when the toolbar goes).
win::WNDPROC& controlProcedure() {
    // One procedure shared by all bars; it is taken from the first bar subclassed and called for
    // every message ToolbarProcedure passes on.
    static win::WNDPROC proc = nullptr;
    return proc;
}
// Keyed by bar handle, so a second bar never overwrites the picture of another.
std::map<win::HWND, win::HBITMAP>& toolbarBitmaps() {
    static std::map<win::HWND, win::HBITMAP> bitmaps;
    return bitmaps;
}

// The toolbar must not size itself: the frame lays the bars out.
win::LRESULT ToolbarProcedure(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    // The size message goes to the default procedure instead of the control's, so the control
    // never refits itself and keeps the rectangle that placeToolbar and the frame give it.
    if (msg == win::WM_SIZE) return win::DefWindowProcA(h, msg, wp, lp);
    // The picture is freed first, and the destroy message is still passed on so the control can
    // clean up its own state.
    if (msg == win::WM_DESTROY) {
        auto it = toolbarBitmaps().find(h);
        if (it != toolbarBitmaps().end()) {
            win::DeleteObject(it->second);
            toolbarBitmaps().erase(it);
        }
    }
    return win::CallWindowProcA(controlProcedure(), h, msg, wp, lp);
}

// Positions 1 to 4 give sides 0 to 3, and anything else gives the top; for example, position 3
// gives side 2, the right edge.
int sideOfPosition(int position) {
    return position >= 1 && position <= 4 ? position - 1 : 0;
}

// Separators count as buttons here, so the tip table sized from this total has one entry per entry
// of every bar.
int toolbarButtonCount(const WindowSlot& slot) {
    int count = 0;
    for (win::HWND bar : slot.toolbars)
        if (bar) count += static_cast<int>(win::SendMessageA(bar, win::TB_BUTTONCOUNT, 0, 0));
    return count;
}

// A button's first state follows the menu item of the same command.
win::BYTE buttonState(const WindowSlot& slot, int command) {
    win::HMENU holder = nullptr;
    // The item is looked up by command, and its position inside the submenu that holds it is then
    // read back by position.
    const int at = slot.menu ? MenuItemFind(slot.menu, command, holder) : -1;
    if (at < 0) return win::TBSTATE_ENABLED;
    win::MENUITEMINFOA info;
    info.fMask = win::MIIM_STATE;
    win::GetMenuItemInfoA(holder, static_cast<win::UINT>(at), win::TRUE, &info);
    win::BYTE state = 0;
    if (info.fState & win::MF_CHECKED) state |= win::TBSTATE_CHECKED;
    if (!(info.fState & win::MF_GRAYED)) state |= win::TBSTATE_ENABLED;
    return state;
}

// A command of 0 becomes a separator and uses no picture; each other command takes the next
// picture in turn, so commands {10, 0, 11} use pictures 0 and 1.
std::vector<win::TBBUTTON> buttonsOf(const WindowSlot& slot, const ToolbarButtonTable& table) {
    std::vector<win::TBBUTTON> buttons;
    int image = 0;
    for (int command : table.commands) {
        win::TBBUTTON b;
        if (command == 0) {
            b.fsStyle = win::TBSTYLE_SEP;
        } else {
            b.iBitmap = image++;
            b.idCommand = command;
            b.fsState = buttonState(slot, command);
            b.fsStyle = win::TBSTYLE_BUTTON;
        }
        buttons.push_back(b);
    }
    return buttons;
}

win::HWND makeToolbar(int window, int id, const ToolbarButtonTable& table) {
    WindowSlot& slot = windowSystem().slots[window];
    win::HBITMAP pictures = nullptr;
    const bool anyButton =
        std::any_of(table.commands.begin(), table.commands.end(), [](int c) { return c != 0; });
    if (anyButton) {
        // The bitmap resource carries the same number as the toolbar itself, and it is loaded only
        // when at least one entry is a real button.
        pictures = static_cast<win::HBITMAP>(
            win::LoadImageA(nullptr, win::MAKEINTRESOURCEA(static_cast<win::WORD>(id)),
                            win::IMAGE_BITMAP, 0, 0, win::LR_LOADMAP3DCOLORS));
        if (!pictures) return nullptr;
    }
    // CCS_NORESIZE and CCS_NOPARENTALIGN keep the control from fitting itself to the frame, and
    // the id becomes the control's identifier.
    win::HWND bar = win::CreateWindowExA(
        0, win::TOOLBARCLASSNAMEA, "",
        win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPSIBLINGS | win::TBSTYLE_TOOLTIPS |
            win::CCS_NORESIZE | win::CCS_NOPARENTALIGN,
        0, 0, 0, 0, slot.frame, reinterpret_cast<win::HMENU>(static_cast<std::intptr_t>(id)),
        nullptr, nullptr);
    if (!bar) {
        if (pictures) win::DeleteObject(pictures);
        return nullptr;
    }
    auto own = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtrA(bar, win::GWLP_WNDPROC));
    // The check keeps ToolbarProcedure from being saved as the control's procedure, which would
    // make it call itself without end.
    if (own != ToolbarProcedure) controlProcedure() = own;
    win::SetWindowLongPtrA(bar, win::GWLP_WNDPROC,
                           reinterpret_cast<win::LONG_PTR>(ToolbarProcedure));
    // The picture is recorded only after subclassing, so that from here on destroying the bar
    // frees it.
    if (pictures) toolbarBitmaps()[bar] = pictures;
    win::SendMessageA(bar, win::TB_BUTTONSTRUCTSIZE, kButtonStructSize, 0);
    win::SendMessageA(bar, win::TB_SETBITMAPSIZE, 0,
                      win::MAKELPARAM(table.imageWidth, table.imageHeight));
    // Buttons are 6 pixels larger than their pictures each way; placeToolbar adds to the same
    // sizes.
    win::SendMessageA(bar, win::TB_SETBUTTONSIZE, 0,
                      win::MAKELPARAM(table.imageWidth + 6, table.imageHeight + 6));
    std::vector<win::TBBUTTON> buttons = buttonsOf(slot, table);
    if (pictures) {
        win::TBADDBITMAP add;
        add.nID = reinterpret_cast<win::UINT_PTR>(pictures);
        win::SendMessageA(bar, win::TB_ADDBITMAP, table.commands.size(),
                          reinterpret_cast<win::LPARAM>(&add));
    }
    if (!buttons.empty())
        win::SendMessageA(bar, win::TB_ADDBUTTONSA, buttons.size(),
                          reinterpret_cast<win::LPARAM>(buttons.data()));
    return bar;
}

// The bar's first place inside the frame; the frame's layout refines it.
void placeToolbar(int window, int side, const ToolbarButtonTable& table) {
    WindowSlot& slot = windowSystem().slots[window];
    win::HWND bar = slot.toolbars[side];
    win::RECT r{};
    win::GetClientRect(slot.frame, &r);
    // A left or right bar is set to as many rows as it has entries, making it one column. With
    // 16-pixel pictures, it is 25 pixels wide, and a top or bottom bar is 28 high.
    if (side == 1 || side == 2) {
        win::RECT rows{};
        win::SendMessageA(bar, win::TB_SETROWS,
                          win::MAKEWPARAM(static_cast<win::WORD>(table.commands.size()), 1),
                          reinterpret_cast<win::LPARAM>(&rows));
        const int width = table.imageWidth + 6 + 3;
        slot.toolbarExtents[side] = width;
        win::MoveWindow(bar, side == 1 ? r.left : r.right - width, r.top, width, r.bottom - r.top,
                        win::TRUE);
    } else {
        const int height = table.imageHeight + 6 + 6;
        slot.toolbarExtents[side] = height;
        int bottom = r.bottom;
        if (slot.statusBar) {
            win::RECT sb{};
            win::GetWindowRect(slot.statusBar, &sb);
            // A bottom bar sits above the status bar rather than over it.
            bottom -= sb.bottom - sb.top;
        }
        win::MoveWindow(bar, r.left, side == 0 ? r.top : bottom - height, r.right - r.left, height,
                        win::TRUE);
    }
}

void removeToolbar(int window, int side) {
    WindowSlot& slot = windowSystem().slots[window];
    if (!slot.toolbars[side]) return;
    win::HWND bar = slot.toolbars[side];
    // The slot is cleared before the window is destroyed, so WindowHasBars below already leaves
    // this bar out.
    slot.toolbars[side] = nullptr;
    slot.toolbarExtents[side] = 0;
    win::DestroyWindow(bar);
    // The tip table covers the buttons of all of the window's bars, so it is emptied only when no
    // bar remains.
    if (!WindowHasBars(window)) slot.toolTips.clear();
}

// The frame lays its bars out again after a toolbar changed its extent.
void relayout(int window, int side, int oldExtent, int& width, int& height) {
    WindowSlot& slot = windowSystem().slots[window];
    // -1 in both outputs means that the client size was not read again.
    width = height = -1;
    if (!slot.client || slot.toolbarExtents[side] == oldExtent || win::IsIconic(slot.frame)) return;
    // A maximised frame keeps filling the screen and the client gives the
    // toolbar its room: grown, the frame put its status bar below the
    // screen, and its size was kept without the toolbar's room.
    int cw = 0, ch = 0;
    clientSizeOf(slot.frame, cw, ch);
    // A size message carrying the frame's current client size makes the frame's own layout place
    // every bar again.
    win::SendMessageA(slot.frame, win::WM_SIZE,
                      win::IsZoomed(slot.frame) ? win::SIZE_MAXIMIZED : win::SIZE_RESTORED,
                      win::MAKELPARAM(cw, ch));
    clientSizeOf(slot.client, width, height);
}

}  // namespace

bool WindowHasBars(int window) {
    const WindowSlot& slot = windowSystem().slots[window];
    // Only toolbars count; a status bar alone gives false.
    return std::any_of(slot.toolbars.begin(), slot.toolbars.end(), [](win::HWND h) { return h; });
}

void WindowBarsStack(int window) {
    const WindowSlot& slot = windowSystem().slots[window];
    win::HWND above = nullptr;
    // Stacks the status bar at the top of the z-order and each toolbar below the one before it, in
    // side order.
    auto stack = [&above](win::HWND h) {
        if (!h) return;
        win::SetWindowPos(h, above ? above : win::HWND_TOP, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
        above = h;
    };
    stack(slot.statusBar);
    for (win::HWND bar : slot.toolbars)
        stack(bar);
}

int ToolbarCreate(int bitmapId, int window, int side, int& width, int& height) {
    width = height = -1;
    if (!windowIsOpen(window) || side < 0 || side > 3) return -1;
    WindowSlot& slot = windowSystem().slots[window];
    // The old extent is read before removeToolbar sets it to 0, so relayout can tell whether the
    // side's room changed.
    const int oldExtent = slot.toolbarExtents[side];
    removeToolbar(window, side);
    // A bitmap number of 0 only removes the side's bar.
    if (bitmapId == 0) {
        relayout(window, side, oldExtent, width, height);
        return 0;
    }
    std::optional<ToolbarButtonTable> table = ToolbarButtonTableLoad(bitmapId);
    if (!table) return -1;
    win::HWND bar = makeToolbar(window, bitmapId, *table);
    if (!bar) return -1;
    slot.toolbars[side] = bar;
    WindowBarsStack(window);
    placeToolbar(window, side, *table);
    // Growing or shrinking keeps the entries that still fit, so tips set earlier for other bars
    // remain.
    slot.toolTips.resize(static_cast<std::size_t>(toolbarButtonCount(slot)));
    const int extent = slot.toolbarExtents[side];
    int w = -1, h = -1;
    relayout(window, side, oldExtent, w, h);
    // Both outputs stay -1 unless the side's extent changed and the client size was read again.
    if (w >= 0 && extent != oldExtent) {
        width = w;
        height = h;
    }
    return 0;
}

void MenuToolbar(int bitmapId, std::optional<int> window, std::optional<int> position) {
    const int n = window.value_or(0);
    if (!windowIsOpen(n)) {
        ReportLibraryError(1003, "MenuToolbar");
        return;
    }
    int width = -1, height = -1;
    // With no position given the bar goes at the top; with no window, it goes on window 0.
    if (ToolbarCreate(bitmapId, n, sideOfPosition(position.value_or(1)), width, height) != 0) {
        ReportLibraryError(1002, "MenuToolbar");
        return;
    }
    WindowSystem& w = windowSystem();
    // The stored size and the graphics are updated only when the resized window is the current
    // one.
    if (width < 0 || n != w.CurrentWindow) return;
    w.CurrentWidth = width;
    w.CurrentHeight = height;
    const WindowGraphicsHooks& g = windowGraphicsHooks();
    if (g.windowTextSizeUpdate) g.windowTextSizeUpdate();
    if (g.targetResized) g.targetResized(1, n, width, height);
}

void ToolbarTipAnswer(win::NMTTDISPINFOA& request) {
    // The tooltip control asks by the button's command.
    const int command = static_cast<int>(request.hdr.idFrom);
    const WindowSystem& w = windowSystem();
    for (const WindowSlot& slot : w.slots) {
        for (int side = 0; side < 3; ++side) {
            win::HWND bar = slot.toolbars[side];
            if (!bar || reinterpret_cast<win::HWND>(win::SendMessageA(bar, win::TB_GETTOOLTIPS, 0,
                                                                      0)) != request.hdr.hwndFrom)
                continue;
            for (const ToolTipEntry& e : slot.toolTips) {
                // Entries with command 0 are free and never answer.
                if (e.command == 0 || e.command != command) continue;
                const std::size_t n = std::min<std::size_t>(e.text.size(), kTipLimit);
                std::copy_n(e.text.begin(), n, request.szText);
                request.szText[n] = 0;
                request.lpszText = request.szText;
                return;
            }
        }
    }
    char text[kTipLimit + 1] = {};
    // With neither a stored tip nor a string resource numbered like the command, the request is
    // left as it came.
    if (win::LoadStringA(nullptr, static_cast<win::UINT>(command), text, sizeof text) <= 0) return;
    std::copy_n(text, sizeof text, request.szText);
    request.lpszText = request.szText;
}

int ToolbarTipSet(int command, const std::string& text, int length) {
    WindowSystem& w = windowSystem();
    // The tip goes to the current window, or to window 0 when the current one is not open.
    WindowSlot& slot = w.slots[windowIsOpen(w.CurrentWindow) ? w.CurrentWindow : 0];
    const bool hasButton =
        std::any_of(slot.toolbars.begin(), slot.toolbars.end(), [&](win::HWND b) {
            // TB_COMMANDTOINDEX gives -1 on a bar without the command, so a tip is only accepted
            // for a command that has a button.
            return b && win::SendMessageA(b, win::TB_COMMANDTOINDEX,
                                          static_cast<win::WPARAM>(command), 0) >= 0;
        });
    if (!hasButton) return -1;
    ToolTipEntry* entry = nullptr;
    // An entry already holding the command is reused; only when none exists is a free entry taken.
    for (ToolTipEntry& e : slot.toolTips)
        if (e.command == command) entry = &e;
    if (!entry)
        for (ToolTipEntry& e : slot.toolTips)
            if (e.command == 0) entry = &e;
    if (!entry) return -1;
    // A length of 1 frees the entry rather than storing a one-character tip.
    if (length == 1) {
        *entry = ToolTipEntry{};
        return 0;
    }
    // The stored text is the shortest of the text, the length and the limit; a negative length
    // stores an empty tip. For example, "Open file" with a length of 5 stores "Open ".
    const std::size_t n = std::min({text.size(), static_cast<std::size_t>(std::max(length, 0)),
                                    static_cast<std::size_t>(kTipLimit)});
    entry->command = command;
    entry->text = text.substr(0, n);
    return 0;
}

}  // namespace tk
