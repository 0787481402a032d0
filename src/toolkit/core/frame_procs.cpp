/*
 * Window procedures for the toolkit's three window classes: frames (with menu, status bar and
 * toolbars), the client windows inside them, and the splitter bars of split containers. Each
 * procedure finds the window's slot in windowSystem() by handle; a window missing from the table
 * gets default handling. Mouse, key, menu, timer, close, paint and size messages become toolkit
 * events through EventPost. Frames lay out their bars and client on WM_SIZE and show menu help in
 * the status bar of the frame or its nearest container. Split containers keep their state in the
 * words of a FrameUserRecord and redirect commands, focus and menu help to their panes.
 */
#include "toolkit/core/frame_procs.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/window/menu_api.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/event_wait.h"
#include "toolkit/core/menu_resources.h"
#include "toolkit/core/status_bar_codes.h"
#include "toolkit/core/toolbars.h"
#include "toolkit/core/window_classes.h"
#include "toolkit/core/window_hooks.h"
#include "toolkit/core/window_split.h"
#include "toolkit/core/window_table.h"

namespace tk {
namespace {

// Timer id that ends a running pause: the client procedure kills the timer and clears PauseRunning
// instead of posting a Timer event.
constexpr win::UINT kTimerPauseId = 999;
// The minimise button's hit-test value (HTMINBUTTON); a press on it posts no NonClientMouseDown.
constexpr win::LRESULT kMinimiseButton = 8;

// Linear scan of the slot table. Returns -1 for a window the toolkit does not hold, which the
// procedures pass to default handling.
int slotOfFrame(win::HWND frame) {
    const WindowSystem& w = windowSystem();
    for (int n = 0; n < kWindowSlots; ++n)
        if (w.slots[n].frame == frame) return n;
    return -1;
}

int slotOfClient(win::HWND client) {
    const WindowSystem& w = windowSystem();
    for (int n = 0; n < kWindowSlots; ++n)
        if (w.slots[n].client == client) return n;
    return -1;
}

// A frame without a user record counts as KindPlain.
int kindOf(win::HWND frame) {
    const FrameUserRecord* r = frameRecord(frame);
    return r ? r->kind() : KindPlain;
}

// Switches the bar to its single simple part and writes text there without borders;
// WM_EXITMENULOOP switches the bar back.
void showSimpleText(win::HWND bar, const char* text) {
    win::SendMessageA(bar, kSbSimple, win::TRUE, 0);
    win::SendMessageA(bar, kSbSetTextA, kSimplePart | kSbtNoBorders,
                      reinterpret_cast<win::LPARAM>(text));
}

const char* systemCommandHelp(win::UINT command) {
    // The low four bits of a system command are used by the system, so they are masked off before
    // matching.
    switch (command & 0xFFF0) {
        case win::SC_SIZE:
            return "Changes the window size";
        case win::SC_MOVE:
            return "Changes the window position";
        case win::SC_MINIMIZE:
            return "Reduces the window to an icon";
        case win::SC_MAXIMIZE:
            return "Enlarges the window to full size";
        case win::SC_CLOSE:
            return "Closes the window";
        case win::SC_RESTORE:
            return "Restores the window to its normal size";
        default:
            return "";
    }
}

bool helpTextsExist(const WindowSlot& slot) {
    return !slot.menuHelp.empty() || slot.menuItemHelpCount > 0 ||
           !windowSystem().SharedMenuHelp.empty();
}

// The status bar's parts follow the frame's width.
void statusPartsRelayout(const WindowSlot& slot, int n) {
    // The number of parts to lay out: the explicit count, else one part when the first part's
    // width is -1, else none, in which case nothing changes.
    const int parts =
        slot.statusPartCount > 0 ? slot.statusPartCount : (slot.statusParts[0].width == -1 ? 1 : 0);
    if (parts == 0) return;
    std::array<int, 255> edges{};
    StatusBarPartEdges(n, parts, edges.data());
    win::SendMessageA(slot.statusBar, kSbSetParts, static_cast<win::WPARAM>(parts),
                      reinterpret_cast<win::LPARAM>(edges.data()));
}

// Takes space from the frame's client rectangle in a fixed order. The status bar goes at the
// bottom, toolbar 0 across the top and toolbar 3 across the bottom. Toolbars 1 and 2 then take the
// left and right of the height that remains, and the client window fills the rest. For an 800 by
// 600 area with a 20-pixel status bar, a 30-pixel top toolbar and a 40-pixel left toolbar, the
// client goes to (40, 30) at 760 by 550. Negative sizes become zero.
void layoutFrame(int n) {
    WindowSlot& slot = windowSystem().slots[n];
    win::RECT r{};
    win::GetClientRect(slot.frame, &r);
    if (slot.statusBar) {
        statusPartsRelayout(slot, n);
        // The status bar places itself on WM_SIZE, so its height is measured only after that.
        win::SendMessageA(slot.statusBar, win::WM_SIZE, 0, 0);
        win::InvalidateRect(slot.statusBar, nullptr, win::TRUE);
        win::RECT sb{};
        win::GetWindowRect(slot.statusBar, &sb);
        r.bottom -= sb.bottom - sb.top;
    }
    auto place = [](win::HWND h, int x, int y, int cx, int cy) {
        if (h) win::MoveWindow(h, x, y, std::max(cx, 0), std::max(cy, 0), win::TRUE);
    };
    if (slot.toolbars[0]) {
        place(slot.toolbars[0], r.left, r.top, r.right - r.left, slot.toolbarExtents[0]);
        r.top += slot.toolbarExtents[0];
    }
    if (slot.toolbars[3]) {
        place(slot.toolbars[3], r.left, r.bottom - slot.toolbarExtents[3], r.right - r.left,
              slot.toolbarExtents[3]);
        r.bottom -= slot.toolbarExtents[3];
    }
    if (slot.toolbars[1]) {
        place(slot.toolbars[1], r.left, r.top, slot.toolbarExtents[1], r.bottom - r.top);
        r.left += slot.toolbarExtents[1];
    }
    if (slot.toolbars[2]) {
        place(slot.toolbars[2], r.right - slot.toolbarExtents[2], r.top, slot.toolbarExtents[2],
              r.bottom - r.top);
        r.right -= slot.toolbarExtents[2];
    }
    place(slot.client, r.left, r.top, r.right - r.left, r.bottom - r.top);
    // A split container records its outer size, which WM_GETMINMAXINFO uses to hold a fixed
    // dimension.
    if (FrameUserRecord* rec = frameRecord(slot.frame); rec && rec->kind() == KindSplit) {
        win::RECT fr{};
        win::GetWindowRect(slot.frame, &fr);
        rec->words[SplitWidth] = fr.right - fr.left;
        rec->words[SplitHeight] = fr.bottom - fr.top;
    }
}

// A press on a frame's borders or caption brings it to the top (shown, not
// moved or sized) with the focus; a split container's focus goes on to its
// focused pane through the client window.
void frameToTopWithFocus(win::HWND frame) {
    win::SetWindowPos(frame, nullptr, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_SHOWWINDOW);
    win::SetFocus(frame);
}

// A non-root frame remembers its normal rectangle when first maximised (kNoRememberedRect marks
// that none is kept). On the next restore it gets that rectangle back and the mark is cleared.
// Every size change except a minimise lays the frame out again.
void frameSize(win::HWND h, int n, win::WPARAM kind) {
    WindowSystem& w = windowSystem();
    WindowSlot& slot = w.slots[n];
    if (n > 0) {
        if (kind == win::SIZE_MAXIMIZED && slot.rememberedRect[0] == kNoRememberedRect) {
            win::WINDOWPLACEMENT wp;
            win::GetWindowPlacement(h, &wp);
            slot.rememberedRect = {static_cast<int>(wp.rcNormalPosition.left),
                                   static_cast<int>(wp.rcNormalPosition.top),
                                   static_cast<int>(wp.rcNormalPosition.right),
                                   static_cast<int>(wp.rcNormalPosition.bottom)};
        } else if (kind == win::SIZE_RESTORED && slot.rememberedRect[0] != kNoRememberedRect) {
            win::WINDOWPLACEMENT wp;
            win::GetWindowPlacement(h, &wp);
            wp.rcNormalPosition = {slot.rememberedRect[0], slot.rememberedRect[1],
                                   slot.rememberedRect[2], slot.rememberedRect[3]};
            wp.showCmd = win::SW_SHOWNORMAL;
            slot.rememberedRect[0] = kNoRememberedRect;
            win::SetWindowPlacement(h, &wp);
        }
    }
    if (kind != win::SIZE_MINIMIZED) {
        layoutFrame(n);
    } else if (n > 0) {
        // An icon is not the active window: the frame it lies in looks
        // active instead.
        win::SendMessageA(h, win::WM_NCACTIVATE, win::FALSE, 0);
        // The container's slot, or the root slot 0 when the parent is the root or not a toolkit
        // window.
        const int container = WindowSlotOfHandle(win::GetParent(h));
        win::HWND outer = w.slots[container > 0 ? container : 0].frame;
        if (outer && outer != h) win::SendMessageA(outer, win::WM_NCACTIVATE, win::TRUE, 0);
    }
}

// Menu commands of a split container go to its command pane, else to its
// focused pane, down through nested containers.
win::HWND commandTarget(win::HWND frame) {
    // Follows the command pane when it is open and not window 0, else the focused pane, through
    // nested containers. It stops at a missing pane or one that names the container itself, and
    // returns the last frame reached.
    for (const FrameUserRecord* r = frameRecord(frame); r && r->kind() == KindSplit;
         r = frameRecord(frame)) {
        const int pane = static_cast<int>(r->words[SplitCommandPane]);
        win::HWND next = windowIsOpen(pane) && pane != 0 ? windowSystem().slots[pane].frame
                                                         : r->handle(SplitFocusedPane);
        if (!next || next == frame) break;
        frame = next;
    }
    return frame;
}

// A split container whose width or height is fixed offers no sizing border
// in that direction.
win::LRESULT fixedSizeHit(const FrameUserRecord& r, win::LRESULT hit) {
    // A fixed width turns the left and right edges into plain border, and the corners keep only
    // their top or bottom part. A fixed height does the same for top and bottom. With both fixed,
    // HTTOPLEFT becomes HTTOP and then HTBORDER.
    if (SplitContainerFixed(r, 0)) {
        if (hit == win::HTLEFT || hit == win::HTRIGHT) return win::HTBORDER;
        if (hit == win::HTTOPLEFT || hit == win::HTTOPRIGHT) hit = win::HTTOP;
        if (hit == win::HTBOTTOMLEFT || hit == win::HTBOTTOMRIGHT) hit = win::HTBOTTOM;
    }
    if (SplitContainerFixed(r, 1)) {
        if (hit == win::HTTOP || hit == win::HTBOTTOM) return win::HTBORDER;
        if (hit == win::HTTOPLEFT || hit == win::HTBOTTOMLEFT) hit = win::HTLEFT;
        if (hit == win::HTTOPRIGHT || hit == win::HTBOTTOMRIGHT) hit = win::HTRIGHT;
    }
    return hit;
}

constexpr win::UINT kMediaNotify = 0x3B9;

bool holdsEditor(win::HWND frame) {
    const FrameUserRecord* r = frameRecord(frame);
    return r && (r->kind() == KindTextEditor || r->kind() == KindGridEditor);
}

// The pane that has the focus, down through nested split containers.
win::HWND focusedPane(win::HWND frame) {
    for (const FrameUserRecord* r = frameRecord(frame); r && r->kind() == KindSplit;
         r = frameRecord(frame)) {
        win::HWND next = r->handle(SplitFocusedPane);
        if (!next || next == frame) break;
        frame = next;
    }
    return frame;
}

// Only menu (0) and accelerator (1) notifications are handled; control notifications go to default
// handling. A menu or accelerator command whose target pane holds an editor is sent to that editor
// and posts no event. Otherwise a MenuSelect event carries wp and lp. It is addressed to the frame
// for a toolbar button (lp is the toolbar) and to the command target for a menu or accelerator.
win::LRESULT frameCommand(win::HWND h, int n, win::WPARAM wp, win::LPARAM lp) {
    const int code = win::HIWORD(wp);
    if (code != 0 && code != 1) return win::DefWindowProcA(h, win::WM_COMMAND, wp, lp);
    if (!lp) {
        win::HWND target = commandTarget(h);
        if (target != h && holdsEditor(target)) {
            win::SendMessageA(target, win::WM_COMMAND, wp, 0);
            return 0;
        }
    }
    EventPost(MenuSelect, 0, static_cast<std::intptr_t>(wp), lp, lp ? h : commandTarget(h));
    if (lp) {
        const WindowSlot& slot = windowSystem().slots[n];
        // The pressed toolbar is repainted at once rather than waiting for its paint message.
        for (win::HWND bar : slot.toolbars)
            if (bar && reinterpret_cast<win::HWND>(lp) == bar) win::UpdateWindow(bar);
    }
    return 0;
}

// The window whose menu a frame shows: a split container may show a pane's.
int shownMenuWindow(int n) {
    const FrameUserRecord* r = frameRecord(windowSystem().slots[n].frame);
    if (r && r->kind() == KindSplit && windowIsOpen(static_cast<int>(r->words[SplitMenuPane])))
        return static_cast<int>(r->words[SplitMenuPane]);
    return n;
}

// A popup item is found by its position in menu, so its id is read from the menu. The help text is
// taken from the item itself, then from the window's help list, then from the shared list, and is
// empty when none of them has it.
std::string itemHelpText(int menuWindow, win::HMENU menu, win::UINT item, win::UINT flags) {
    int command = static_cast<int>(item);
    if (flags & win::MF_POPUP) {
        win::MENUITEMINFOA info;
        info.fMask = win::MIIM_ID;
        if (!win::GetMenuItemInfoA(menu, item, win::TRUE, &info)) return {};
        command = static_cast<int>(info.wID);
    }
    const WindowSlot& slot = windowSystem().slots[menuWindow];
    win::HMENU holder = nullptr;
    const int at = slot.menu ? MenuItemFind(slot.menu, command, holder) : -1;
    if (at >= 0)
        if (const std::string* text = MenuItemHelpText(holder, at)) return *text;
    if (auto text = MenuHelpTextFind(slot.menuHelp, command)) return *text;
    if (auto text = MenuHelpTextFind(windowSystem().SharedMenuHelp, command)) return *text;
    return {};
}

// Writes the help for the selected menu item into the status bar of window n or its nearest
// container. During a popup menu loop the texts come from the window that owns the menu bar;
// otherwise they come from the window whose menu the frame shows. A window with a menu but no help
// texts leaves the bar alone. System-menu items get the fixed texts. When there is no item text,
// an editor pane may write its own, else the bar is blanked.
void menuHelp(win::HWND h, int n, win::WPARAM wp, win::LPARAM lp) {
    const WindowSystem& w = windowSystem();
    win::HWND bar = StatusBarOfWindow(n);
    if (!bar) return;
    const int menuWindow = w.MenuLoopPopup ? MenuWindowSlot(h) : shownMenuWindow(n);
    const WindowSlot& slot = w.slots[menuWindow];
    const bool texts = helpTextsExist(slot);
    if (!texts && w.slots[n].menu) return;
    const win::UINT flags = win::HIWORD(wp);
    const win::UINT item = win::LOWORD(wp);
    // flags 0xFFFF means the menu closed, so it is not taken as a system item.
    if (flags != 0xFFFF && (flags & win::MF_SYSMENU)) {
        showSimpleText(bar, systemCommandHelp(item));
        return;
    }
    std::string text;
    if (texts && flags != 0xFFFF)
        text = itemHelpText(menuWindow, reinterpret_cast<win::HMENU>(lp), item, flags);
    if (!text.empty()) {
        showSimpleText(bar, text.c_str());
        return;
    }
    const win::HWND pane = focusedPane(h);
    const auto& editorHelp = windowEditorHooks().menuHelp;
    if (pane != h && holdsEditor(pane) && editorHelp && editorHelp(pane, bar, wp, lp)) return;
    win::SendMessageA(bar, kSbSetTextA, kSimplePart | kSbtNoBorders,
                      reinterpret_cast<win::LPARAM>(""));
}

}  // namespace

// Walks up through frames with the child style until one has a status bar. A top-level frame
// without one, or a closed window, gives null.
win::HWND StatusBarOfWindow(int window) {
    const WindowSystem& w = windowSystem();
    while (windowIsOpen(window)) {
        const WindowSlot& slot = w.slots[window];
        if (slot.statusBar) return slot.statusBar;
        if (!hasChildStyle(slot.frame)) return nullptr;
        window = WindowSlotOfHandle(win::GetParent(slot.frame));
    }
    return nullptr;
}

// The slot of the top-level window above window when that window has a menu; otherwise the root
// slot 0.
int MenuWindowSlot(win::HWND window) {
    win::HWND top = window;
    while (top && hasChildStyle(top))
        top = win::GetParent(top);
    int n = WindowSlotOfHandle(top);
    return n >= 0 && windowSystem().slots[n].menu ? n : 0;
}

// The editor hook gets the first chance, with the message window's frame. Otherwise the menu
// window's accelerator table is translated against the message window's frame, so the command
// arrives there.
bool WindowAcceleratorTranslate(int messageWindow, int menuWindow, win::MSG& msg) {
    const WindowSystem& w = windowSystem();
    if (!windowIsOpen(messageWindow)) return false;
    const auto& editorKeys = windowEditorHooks().translateAccelerator;
    if (editorKeys && editorKeys(w.slots[messageWindow].frame, msg)) return true;
    if (!windowIsOpen(menuWindow)) return false;
    win::HACCEL table = w.slots[menuWindow].accelerators;
    if (!table) return false;
    return win::TranslateAcceleratorA(w.slots[messageWindow].frame, table, &msg) != 0;
}

win::LRESULT FrameWindowProcedure(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    WindowSystem& w = windowSystem();
    const int n = slotOfFrame(h);
    if (n < 0) return win::DefWindowProcA(h, msg, wp, lp);
    WindowSlot& slot = w.slots[n];
    switch (msg) {
        case win::WM_CLOSE:
            // The frame is not destroyed here. The close becomes a CloseRequest event unless
            // SplitPaneCloseCheck refuses it.
            if (SplitPaneCloseCheck(h)) EventPost(CloseRequest, 0, 0, 0, h);
            return 0;
        case win::WM_ACTIVATE:
            if (win::LOWORD(wp) != win::WA_INACTIVE) FocusWindowActivate(h);
            return win::DefWindowProcA(h, msg, wp, lp);
        case win::WM_SETFOCUS:
            // The frame passes its focus on to its client window.
            if (slot.client) win::SetFocus(slot.client);
            return 0;
        case win::WM_ACTIVATEAPP:
            // When the application loses activation, the toolkit's focus window is cleared.
            if (!wp) FocusWindowActivate(nullptr);
            return 0;
        case win::WM_SIZE:
            frameSize(h, n, wp);
            return 0;
        case win::WM_GETMINMAXINFO: {
            const FrameUserRecord* r = frameRecord(h);
            // The default limits come first. A fixed width or height is then pinned to the size
            // layoutFrame last recorded, except while SplitPlacing is set.
            if (r && r->kind() == KindSplit && !r->words[SplitPlacing]) {
                auto* info = reinterpret_cast<win::MINMAXINFO*>(lp);
                win::LRESULT result = win::DefWindowProcA(h, msg, wp, lp);
                if (SplitContainerFixed(*r, 0)) {
                    const auto width = static_cast<win::LONG>(r->words[SplitWidth]);
                    info->ptMaxSize.x = info->ptMinTrackSize.x = info->ptMaxTrackSize.x = width;
                }
                if (SplitContainerFixed(*r, 1)) {
                    const auto height = static_cast<win::LONG>(r->words[SplitHeight]);
                    info->ptMaxSize.y = info->ptMinTrackSize.y = info->ptMaxTrackSize.y = height;
                }
                return result;
            }
            // A combined dialog whose dialog (handle 5) is visible cannot be sized smaller than
            // words 6 and 7.
            if (r && r->kind() == KindCombinedDialog && r->handle(5) &&
                win::IsWindowVisible(r->handle(5))) {
                auto* info = reinterpret_cast<win::MINMAXINFO*>(lp);
                info->ptMinTrackSize = {static_cast<win::LONG>(r->words[6]),
                                        static_cast<win::LONG>(r->words[7])};
            }
            return win::DefWindowProcA(h, msg, wp, lp);
        }
        case win::WM_NCHITTEST: {
            win::LRESULT hit = win::DefWindowProcA(h, msg, wp, lp);
            // A pane frame in a split container cannot be dragged by its caption. Its parent is
            // the container's client, whose parent is the container frame.
            if (hit == win::HTCAPTION && hasChildStyle(h) &&
                kindOf(win::GetParent(win::GetParent(h))) == KindSplit)
                return win::HTBORDER;
            if (const FrameUserRecord* r = frameRecord(h); r && r->kind() == KindSplit)
                return fixedSizeHit(*r, hit);
            return hit;
        }
        case win::WM_NCLBUTTONDOWN:
        case win::WM_NCMBUTTONDOWN:
        case win::WM_NCRBUTTONDOWN: {
            if (!win::IsWindowEnabled(h)) return 0;  // queued before a modal dialog
            if (static_cast<win::LRESULT>(wp) != kMinimiseButton) {
                int button = msg == win::WM_NCLBUTTONDOWN   ? 1
                             : msg == win::WM_NCMBUTTONDOWN ? 2
                                                            : 3;
                EventPost(NonClientMouseDown, button, 0, 0, h);
            }
            // Remembers the frame under a left press; it is cleared on WM_NCLBUTTONUP and when a
            // menu loop ends.
            if (msg == win::WM_NCLBUTTONDOWN) w.NonClientButtonWindow = h;
            frameToTopWithFocus(h);
            return win::DefWindowProcA(h, msg, wp, lp);
        }
        case win::WM_NCLBUTTONUP:
            w.NonClientButtonWindow = nullptr;
            return 0;
        case win::WM_LBUTTONDOWN:
        case win::WM_RBUTTONDOWN:
        case win::WM_MBUTTONDOWN:
            if (!win::IsWindowEnabled(h)) return 0;  // queued before a modal dialog
            // A press on the frame outside its client window raises and focuses the frame without
            // posting an event.
            win::BringWindowToTop(h);
            win::SetFocus(h);
            return 0;
        case win::WM_SYSCHAR:
            // Only a frame inside another passes its mnemonics on; a window of
            // its own (owned, not contained) opens its own menus.
            if (n > 0 && wp != 45 && hasChildStyle(h) && win::GetParent(h))
                return win::SendMessageA(win::GetParent(h), msg, wp, lp);
            return win::DefWindowProcA(h, msg, wp, lp);
        case win::WM_COMMAND:
            return frameCommand(h, n, wp, lp);
        case win::WM_INITMENUPOPUP: {
            const win::HWND pane = focusedPane(h);
            if (pane != h && holdsEditor(pane)) win::SendMessageA(pane, msg, wp, lp);
            return 0;
        }
        case kMediaNotify:
            // The device's play ended: the window forgets it.
            for (WindowSlot& s : w.slots)
                if (s.soundDevice != 0 && s.soundDevice == static_cast<int>(lp)) s.soundDevice = 0;
            return 0;
        case win::WM_NOTIFY: {
            auto* hdr = reinterpret_cast<win::NMHDR*>(lp);
            if (hdr && hdr->code == win::TTN_NEEDTEXTA)
                ToolbarTipAnswer(*reinterpret_cast<win::NMTTDISPINFOA*>(lp));
            return 0;
        }
        case win::WM_TIMER:
            // Frame timers fire once: each is killed before its Timer event is posted.
            win::KillTimer(h, wp);
            EventPost(Timer, 0, static_cast<std::intptr_t>(wp), 0, h);
            return 0;
        case win::WM_ENTERMENULOOP:
            // On entering a menu loop, the simple part is blanked if help texts exist for the menu
            // concerned. wp is non-zero for a popup menu, and MenuLoopPopup passes that on to
            // menuHelp.
            if (win::HWND bar = StatusBarOfWindow(n);
                bar && helpTextsExist(w.slots[wp ? MenuWindowSlot(h) : shownMenuWindow(n)]))
                showSimpleText(bar, "");
            w.MenuLoopPopup = wp != 0;
            return 0;
        case win::WM_EXITMENULOOP:
            w.NonClientButtonWindow = nullptr;
            if (win::HWND bar = StatusBarOfWindow(n))
                win::SendMessageA(bar, kSbSimple, win::FALSE, 0);
            return 0;
        case win::WM_MENUSELECT:
            menuHelp(h, n, wp, lp);
            return win::DefWindowProcA(h, msg, wp, lp);
        case win::WM_EXITSIZEMOVE:
            // An icon moved inside its parent is lined up with the other icons.
            if (n > 0 && win::IsIconic(h) && win::GetParent(h))
                win::ArrangeIconicWindows(win::GetParent(h));
            return 0;
        case win::WM_PALETTECHANGED:
            if (slot.client) win::SendMessageA(slot.client, msg, wp, lp);
            return 0;
        case win::WM_DESTROY:
            // The menu item data is freed through the hook, and the slot forgets its menu,
            // accelerators, help texts and toolbars.
            if (windowBarHooks().menuFreeItemData) windowBarHooks().menuFreeItemData(n);
            slot.menu = nullptr;
            slot.accelerators = nullptr;
            slot.menuHelp = {};
            slot.toolbars.fill(nullptr);
            return win::DefWindowProcA(h, msg, wp, lp);
        default:
            return win::DefWindowProcA(h, msg, wp, lp);
    }
}

namespace {

// A key press with the character that translation queued after it, or a
// key without character.
void clientKeyDown(win::HWND h, win::WPARAM vk) {
    // The modifiers as they were with this key, before looking ahead.
    const bool shift = win::GetKeyState(win::VK_SHIFT) < 0;
    const bool ctrl = win::GetKeyState(win::VK_CONTROL) < 0;
    // Looks at the next message without taking it, and takes it only when it is the WM_CHAR that
    // translation made from this key. The key and its character then become one event.
    win::MSG next;
    const bool hasChar = win::PeekMessageA(&next, h, 0, 0, win::PM_NOREMOVE) &&
                         next.message == win::WM_CHAR &&
                         win::PeekMessageA(&next, h, win::WM_CHAR, win::WM_CHAR, win::PM_REMOVE);
    if (hasChar) {
        // Keypad keys (96 to 111) post their virtual key with type 1 even when they produced a
        // character. Shift+Tab posts 4096 + 9, and other characters post their low byte with type
        // 0.
        if (vk >= 96 && vk <= 111)
            EventPost(KeyDown, 1, static_cast<std::intptr_t>(vk), 0, h);
        else if (vk == win::VK_TAB && shift)
            EventPost(KeyDown, 1, 4096 + 9, 0, h);
        else
            EventPost(KeyDown, 0, static_cast<std::intptr_t>(next.wParam & 0xFF), 0, h);
        return;
    }
    switch (vk) {
        // Shift, Control, Alt, Pause, Caps Lock, Num Lock and Scroll Lock on their own post
        // nothing.
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 144:
        case 145:
            return;
        default:
            break;
    }
    // Control adds 8192 and takes precedence over Shift, which adds 4096: Ctrl+Shift+F1 (112)
    // posts 8304.
    std::intptr_t key = static_cast<std::intptr_t>(vk) + (ctrl ? 8192 : shift ? 4096 : 0);
    EventPost(KeyDown, 1, key, 0, h);
}

void clientMouseDown(win::HWND h, int n, int button, bool doubleClick, win::WPARAM wp,
                     win::LPARAM lp) {
    // A press queued before a modal dialog disabled the window reaches it
    // inside the dialog's loop: it must neither act nor raise the window
    // over the dialog that blocks it.
    win::HWND frame = windowSystem().slots[n].frame;
    if (!win::IsWindowEnabled(frame)) return;
    // Capture keeps the release coming to this client even when the pointer is outside it; the
    // button-up case releases it.
    win::SetCapture(h);
    int enabled = 0;
    // A double click posts MouseDoubleClick only while that event type is enabled, otherwise a
    // plain MouseButtonDown. LastPressDoubleClick records the double click either way.
    EventTypeSetting(MouseDoubleClick, enabled);
    windowSystem().LastPressDoubleClick = doubleClick;
    EventPost(doubleClick && enabled ? MouseDoubleClick : MouseButtonDown, button,
              static_cast<std::intptr_t>(wp), lp, h);
    win::BringWindowToTop(frame);
    win::SetFocus(h);
}

// A combined dialog's dialog is stretched over the client, and a split container lays out its
// panes; both validate the client so no Expose follows. Other clients line up their icons, repaint
// at once without their children, and post Resize with the size message's wp and lp.
void clientSize(win::HWND h, int n, win::WPARAM wp, win::LPARAM lp) {
    WindowSlot& slot = windowSystem().slots[n];
    const FrameUserRecord* r = frameRecord(slot.frame);
    if (r && r->kind() == KindCombinedDialog) {
        if (win::HWND d = r->handle(5))
            win::MoveWindow(d, 0, 0, win::LOWORD(static_cast<std::uintptr_t>(lp)),
                            win::HIWORD(static_cast<std::uintptr_t>(lp)), win::TRUE);
        win::ValidateRect(h, nullptr);
        return;
    }
    if (r && r->kind() == KindSplit) {
        SplitPanesLayout(n);
        win::ValidateRect(h, nullptr);
        return;
    }
    win::ArrangeIconicWindows(h);
    win::RedrawWindow(
        h, nullptr, nullptr,
        win::RDW_ERASE | win::RDW_INVALIDATE | win::RDW_UPDATENOW | win::RDW_NOCHILDREN);
    EventPost(Resize, 0, static_cast<std::intptr_t>(wp), lp, h);
    // Maximised windows inside follow the new size.
    for (win::HWND c = win::GetWindow(h, win::GW_CHILD); c; c = win::GetWindow(c, win::GW_HWNDNEXT))
        if (win::IsZoomed(c)) {
            // Restoring and then maximising again makes a maximised child take the new size.
            win::ShowWindow(c, win::SW_RESTORE);
            win::ShowWindow(c, win::SW_MAXIMIZE);
        }
}

// While window contents are frozen a window repaints from its own copy, or
// from the copy of the nearest window containing it that has one.
void paintFrozen(win::HWND h, int n) {
    const WindowSystem& w = windowSystem();
    int holder = n;
    // Climbs through frames with the child style until one has a frozen bitmap; a closed window
    // ends the climb.
    while (windowIsOpen(holder) && !w.slots[holder].frozenBitmap &&
           hasChildStyle(w.slots[holder].frame))
        holder = WindowSlotOfHandle(win::GetParent(w.slots[holder].frame));
    win::PAINTSTRUCT ps;
    win::HDC dc = win::BeginPaint(h, &ps);
    if (windowIsOpen(holder) && w.slots[holder].frozenBitmap) {
        win::POINT offset{0, 0};
        // offset is this client's origin in the holder's client coordinates, so only the invalid
        // rectangle is copied, from the matching part of the bitmap.
        win::MapWindowPoints(h, w.slots[holder].client, &offset, 1);
        win::HDC mem = win::CreateCompatibleDC(dc);
        win::HGDIOBJ old = win::SelectObject(mem, w.slots[holder].frozenBitmap);
        const win::RECT& r = ps.rcPaint;
        win::BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, r.left + offset.x,
                    r.top + offset.y, win::SRCCOPY);
        win::SelectObject(mem, old);
        win::DeleteDC(mem);
    }
    // BeginPaint and EndPaint run even without a bitmap, which validates the region.
    win::EndPaint(h, &ps);
}

void clientPaint(win::HWND h, int n) {
    const FrameUserRecord* r = frameRecord(windowSystem().slots[n].frame);
    if (windowSystem().ContentsFrozen) {
        paintFrozen(h, n);
        return;
    }
    // Split containers and combined dialogs do no drawing of their own and post no Expose.
    if (r && (r->kind() == KindSplit || r->kind() == KindCombinedDialog)) return;
    EventPost(Expose, 0, 0, 0, h);
}

win::LRESULT clientSetCursor(win::HWND h, int n, win::WPARAM wp, win::LPARAM lp) {
    const WindowSystem& w = windowSystem();
    const WindowSlot& slot = w.slots[n];
    // Only client-area hits with a window cursor or global cursor are handled here, and the
    // window's cursor takes precedence over the global one. Kinds other than plain windows and
    // bitmap viewers keep their current cursor, because returning TRUE stops further handling.
    if (win::LOWORD(static_cast<std::uintptr_t>(lp)) != win::HTCLIENT ||
        !(slot.cursor || w.GlobalCursor))
        return win::DefWindowProcA(h, win::WM_SETCURSOR, wp, lp);
    int kind = kindOf(slot.frame);
    if (kind == KindPlain || kind == KindBitmapViewer)
        win::SetCursor(slot.cursor ? slot.cursor : w.GlobalCursor);
    return win::TRUE;
}

void clientSetFocus(win::HWND h, int n) {
    WindowSystem& w = windowSystem();
    // Records this client as the focus window and clears the active modeless dialog. The frame
    // moves to the top of its siblings without being activated, except for the hidden root.
    w.FocusWindow = h;
    w.ActiveModelessDialog = nullptr;
    const WindowSlot& slot = w.slots[n];
    if (!(n == 0 && w.RootHidden))
        win::SetWindowPos(slot.frame, nullptr, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    SplitPaneFocused(n);
    const FrameUserRecord* r = frameRecord(slot.frame);
    // A split container passes the focus on to its focused pane's client.
    if (r && r->kind() == KindSplit) {
        win::HWND pane = r->handle(SplitFocusedPane);
        if (const int p = WindowSlotOfHandle(pane); p > 0 && w.slots[p].client)
            win::SetFocus(w.slots[p].client);
        return;
    }
    if (r && r->kind() == KindCombinedDialog && r->handle(5)) {
        // FieldChanged events are switched off while the dialog is raised and then set back, so
        // the raise posts none. The focus enters the dialog unless the dialog already holds it.
        int fieldChanged = 0;
        EventTypeSetting(FieldChanged, fieldChanged);
        EventTypeEnable(FieldChanged, 0);
        win::BringWindowToTop(r->handle(5));
        EventTypeEnable(FieldChanged, fieldChanged);
        if (!win::IsChild(r->handle(5), win::GetFocus())) win::SetFocus(r->handle(5));
        w.ActiveModelessDialog = r->handle(5);
    }
}

}  // namespace

// Client messages become toolkit events addressed to the client window itself; a window not in the
// slot table gets default handling.
win::LRESULT ClientWindowProcedure(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    WindowSystem& w = windowSystem();
    const int n = slotOfClient(h);
    if (n < 0) return win::DefWindowProcA(h, msg, wp, lp);
    switch (msg) {
        case win::WM_PAINT: {
            // The Expose is posted before default handling validates the region, and
            // deferWindowEvent follows the handled paint.
            clientPaint(h, n);
            win::LRESULT result = win::DefWindowProcA(h, msg, wp, lp);
            deferWindowEvent(n, Expose);
            return result;
        }
        case win::WM_SIZE:
            clientSize(h, n, wp, lp);
            deferWindowEvent(n, Resize);
            return 0;
        case win::WM_ERASEBKGND: {
            win::HBRUSH brush = w.slots[n].backgroundBrush;
            // With a background brush, the whole client area is filled and 1 reports it as erased.
            if (!brush) return win::DefWindowProcA(h, msg, wp, lp);
            win::RECT r{};
            win::GetClientRect(h, &r);
            win::FillRect(reinterpret_cast<win::HDC>(wp), &r, brush);
            return 1;
        }
        case win::WM_SETCURSOR:
            return clientSetCursor(h, n, wp, lp);
        case win::WM_SETFOCUS:
            clientSetFocus(h, n);
            return 0;
        case win::WM_KEYDOWN:
            clientKeyDown(h, wp);
            return 0;
        case win::WM_CHAR:
            // Characters not taken by the lookahead in clientKeyDown arrive here.
            EventPost(KeyDown, 0, static_cast<std::intptr_t>(wp & 0xFF), 0, h);
            return 0;
        case win::WM_SYSCHAR:
        case win::WM_MENUSELECT:
        case win::WM_ENTERMENULOOP:
        case win::WM_EXITMENULOOP:
            // Mnemonics and menu messages are handled by the frame.
            return win::SendMessageA(w.slots[n].frame, msg, wp, lp);
        case win::WM_COMMAND:
            if (win::HIWORD(wp) == 0 || win::HIWORD(wp) == 1)
                EventPost(MenuSelect, 0, static_cast<std::intptr_t>(wp), lp, h);
            return 0;
        case win::WM_TIMER:
            // The pause id ends the pause only while PauseRunning is set; otherwise it posts an
            // ordinary Timer event, and client timers are left running.
            if (wp == kTimerPauseId && w.PauseRunning) {
                win::KillTimer(h, wp);
                w.PauseRunning = false;
                return 0;
            }
            EventPost(Timer, 0, static_cast<std::intptr_t>(wp), 0, h);
            return 0;
        case win::WM_MOUSEMOVE:
            // Moves carry button -1 and the key state in wp.
            EventPost(MouseMove, -1, static_cast<std::intptr_t>(wp), lp, h);
            return 0;
        case win::WM_LBUTTONUP:
        case win::WM_MBUTTONUP:
        case win::WM_RBUTTONUP: {
            win::ReleaseCapture();
            int button = msg == win::WM_LBUTTONUP ? 1 : msg == win::WM_MBUTTONUP ? 2 : 3;
            EventPost(MouseButtonUp, button, static_cast<std::intptr_t>(wp), lp, h);
            return 0;
        }
        case win::WM_LBUTTONDOWN:
            clientMouseDown(h, n, 1, false, wp, lp);
            return 0;
        case win::WM_MBUTTONDOWN:
            clientMouseDown(h, n, 2, false, wp, lp);
            return 0;
        case win::WM_RBUTTONDOWN:
            clientMouseDown(h, n, 3, false, wp, lp);
            return 0;
        case win::WM_LBUTTONDBLCLK:
            clientMouseDown(h, n, 1, true, wp, lp);
            return 0;
        case win::WM_MBUTTONDBLCLK:
            clientMouseDown(h, n, 2, true, wp, lp);
            return 0;
        case win::WM_RBUTTONDBLCLK:
            clientMouseDown(h, n, 3, true, wp, lp);
            return 0;
        case win::WM_MOUSEWHEEL: {
            // The wheel's position is in screen pixels; the event wants the client's.
            win::POINT p{win::GET_X_LPARAM(lp), win::GET_Y_LPARAM(lp)};
            win::ScreenToClient(h, &p);
            // The wheel delta is the signed high word: a positive turn posts button 4 and a
            // negative one button 5, with the key state taken from the low word.
            int delta = static_cast<short>(win::HIWORD(static_cast<std::uintptr_t>(wp)));
            EventPost(MouseButtonDown, delta > 0 ? 4 : 5,
                      win::LOWORD(static_cast<std::uintptr_t>(wp)), win::MAKELPARAM(p.x, p.y), h);
            return 0;
        }
        case win::WM_NCLBUTTONDOWN:
        case win::WM_NCMBUTTONDOWN:
        case win::WM_NCRBUTTONDOWN: {
            int button = msg == win::WM_NCLBUTTONDOWN ? 1 : msg == win::WM_NCMBUTTONDOWN ? 2 : 3;
            EventPost(NonClientMouseDown, button, 0, 0, h);
            // As in the frame procedure, except that the raise and focus go to this client's
            // frame.
            if (msg == win::WM_NCLBUTTONDOWN) windowSystem().NonClientButtonWindow = h;
            frameToTopWithFocus(windowSystem().slots[n].frame);
            return win::DefWindowProcA(h, msg, wp, lp);
        }
        default:
            return win::DefWindowProcA(h, msg, wp, lp);
    }
}

namespace {

// The split record a bar belongs to, while its container still holds it.
FrameUserRecord* splitRecordOfBar(win::HWND bar) {
    // The bar's user data is used only while some slot still holds that record and it is a split
    // record; otherwise the result is null.
    auto* r = reinterpret_cast<FrameUserRecord*>(win::GetWindowLongPtrA(bar, win::GWLP_USERDATA));
    if (!r) return nullptr;
    for (const WindowSlot& slot : windowSystem().slots)
        if (slot.record.get() == r) return r->kind() == KindSplit ? r : nullptr;
    return nullptr;
}

}  // namespace

// Splitter bars are dragged as captions. WM_NCHITTEST reports a caption unless SplitPaneFixed
// holds for either pane; in that case it reports a border and the cursor is left unchanged. A drag
// keeps the bar's coordinate along its length, and each move during a drag calls SplitBarMoved.
win::LRESULT SplitterProcedure(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    FrameUserRecord* r = splitRecordOfBar(h);
    // Without a record a bar gets default handling, except that its destroy message returns 0.
    if (!r) return msg == win::WM_DESTROY ? 0 : win::DefWindowProcA(h, msg, wp, lp);
    const bool rows = (r->words[SplitFlags] & kSplitStacked) != 0;
    const bool fixed = SplitPaneFixed(*r, 0, rows ? 1 : 0) || SplitPaneFixed(*r, 1, rows ? 1 : 0);
    switch (msg) {
        case win::WM_NCHITTEST:
            return fixed ? win::HTBORDER : win::HTCAPTION;
        case win::WM_SETCURSOR:
            return fixed ? win::TRUE : win::DefWindowProcA(h, msg, wp, lp);
        case win::WM_ENTERSIZEMOVE: {
            // The coordinate along the bar stays; the bar moves across the split.
            win::RECT rc{};
            win::GetWindowRect(h, &rc);
            // Stacked panes keep the bar's left edge; side-by-side panes keep its top.
            r->words[SplitDragPosition] = rows ? rc.left : rc.top;
            return 0;
        }
        case win::WM_EXITSIZEMOVE:
            r->words[SplitDragPosition] = kNoRememberedRect;
            return 0;
        case win::WM_MOVING: {
            auto* rc = reinterpret_cast<win::RECT*>(lp);
            const auto keep = static_cast<win::LONG>(r->words[SplitDragPosition]);
            // The rectangle is shifted back to the kept coordinate. With stacked panes and a kept
            // left of 100, left 103 and right 503 become 100 and 500.
            if (rc && r->words[SplitDragPosition] != kNoRememberedRect) {
                if (rows) {
                    rc->right += keep - rc->left;
                    rc->left = keep;
                } else {
                    rc->bottom += keep - rc->top;
                    rc->top = keep;
                }
            }
            return win::TRUE;
        }
        case win::WM_MOVE:
            // Moves outside a drag, when the position is kNoRememberedRect, are ignored.
            if (r->words[SplitDragPosition] != kNoRememberedRect) SplitBarMoved(*r);
            return 0;
        case win::WM_SETFOCUS:
            if (win::HWND pane = r->handle(SplitFocusedPane)) win::SetFocus(pane);
            return 0;
        case win::WM_DESTROY:
            return 0;
        case win::WM_NCLBUTTONDOWN:
        case win::WM_NCMBUTTONDOWN:
        case win::WM_NCRBUTTONDOWN: {
            int button = msg == win::WM_NCLBUTTONDOWN ? 1 : msg == win::WM_NCMBUTTONDOWN ? 2 : 3;
            // A press on the bar posts NonClientMouseDown for the container's frame, when that
            // window is open.
            int container = static_cast<int>(r->words[SplitOwnWindow]);
            if (windowIsOpen(container))
                EventPost(NonClientMouseDown, button, 0, 0, windowSystem().slots[container].frame);
            return win::DefWindowProcA(h, msg, wp, lp);
        }
        default:
            return win::DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace tk
