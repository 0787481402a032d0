// Window creation and destruction, window longs, texts and the window tree.

#include <algorithm>
#include <cstring>

#include "platform/window/menu_api.h"
#include "platform/window/screen.h"
#include "platform/window/window_internal.h"

namespace win {
namespace detail {
namespace {

// Counts the top-level windows placed by CW_USEDEFAULT. Each such creation advances it, and its
// value modulo 8 picks the cascade step, so the placement repeats every eight windows.
int cascadeCount = 0;

// Sends WM_PARENTNOTIFY up the parent chain, stopping before the desktop. Only a child window
// without WS_EX_NOPARENTNOTIFY starts the walk. wParam carries the event in its low word and the
// child's id in its high word, and lParam carries the child's handle.
void notifyParents(Window* w, WORD event) {
    if (!(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
    for (Window* p = w->parent; p && p != state().desktop; p = p->parent) {
        sendMessage(p, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<WORD>(w->id)),
                    reinterpret_cast<LPARAM>(w->handle));
        // The parent is tested after it has been sent the message. A top-level parent, or one that
        // opts out, still hears the event, but nothing above it does.
        if (!(p->style & WS_CHILD) || (p->exStyle & WS_EX_NOPARENTNOTIFY)) break;
    }
}

// Handles, not pointers: a window procedure may destroy a child of the tree
// while the tree is being destroyed, and its record is freed at once.
std::vector<HWND> childHandles(const Window* w) {
    std::vector<HWND> out;
    for (const Window* c : w->children)
        out.push_back(c->handle);
    return out;
}

// Lists the subtree with children before their parents, so the loops over this list in
// DestroyWindow handle the deepest windows first and the root last.
void collectPostOrder(const Window* w, std::vector<HWND>& out) {
    for (HWND c : childHandles(w))
        collectPostOrder(findWindow(c), out);
    out.push_back(w->handle);
}

// Sends WM_DESTROY parent first, the reverse of collectPostOrder. Setting destroying first makes
// DestroyWindow refuse this window from inside its own handler, and it lets the loop skip children
// that are already being destroyed. The child list is taken before the message, so children
// created during WM_DESTROY are not reached.
void sendDestroy(Window* w) {
    w->destroying = true;
    const std::vector<HWND> children = childHandles(w);
    sendMessage(w, WM_DESTROY, 0, 0);
    for (HWND h : children)
        if (Window* c = findWindow(h); c && !c->destroying) sendDestroy(c);
}

// Clears each global reference to the handle: focus, activation, capture, mouse tracking, timers,
// posted messages and owner links. This keeps later lookups from reaching a freed record. It does
// not unlink the window or erase its map entry; the caller does that afterwards.
void forget(Window* w) {
    auto& s = state();
    const HWND h = w->handle;
    if (s.focus == h) s.focus = nullptr;
    if (s.active == h) s.active = nullptr;
    if (s.capture == h) s.capture = nullptr;
    if (s.lastClickWindow == h) s.lastClickWindow = nullptr;
    if (s.lastMouseWindow == h) s.lastMouseWindow = nullptr;
    if (s.leaveTracked == h) s.leaveTracked = nullptr;
    std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == h; });
    std::erase_if(s.posted, [&](const MSG& m) { return m.hwnd == h; });
    // Windows owned by this one survive it, with no owner.
    for (auto& [hh, other] : s.windows)
        if (other->owner == h) other->owner = nullptr;
    dropSurface(h);
}

// Reads 2, 4 or 8 bytes of the window's extra area at byte offset index. Any other size reads 8
// bytes. A range that does not fit returns 0, which cannot be told apart from a stored 0. For
// example, with 8 extra bytes, index 6 and 4 bytes gives 6 + 4 = 10 > 8, so the result is 0. Four
// bytes are sign-extended and two are zero-extended.
LONG_PTR readExtra(Window* w, int index, std::size_t bytes) {
    if (index < 0 || static_cast<std::size_t>(index) + bytes > w->extra.size()) return 0;
    if (bytes == 4) {
        std::int32_t v;
        std::memcpy(&v, &w->extra[static_cast<std::size_t>(index)], 4);
        return v;
    }
    if (bytes == 2) {
        std::uint16_t v;
        std::memcpy(&v, &w->extra[static_cast<std::size_t>(index)], 2);
        return v;
    }
    std::int64_t v;
    std::memcpy(&v, &w->extra[static_cast<std::size_t>(index)], 8);
    return static_cast<LONG_PTR>(v);
}

// The old value is read first so it can be returned. An out-of-range index writes nothing and
// returns 0. A 4-byte write keeps only the low 32 bits of value.
LONG_PTR writeExtra(Window* w, int index, std::size_t bytes, LONG_PTR value) {
    const LONG_PTR old = readExtra(w, index, bytes);
    if (index < 0 || static_cast<std::size_t>(index) + bytes > w->extra.size()) return 0;
    if (bytes == 4) {
        const auto v = static_cast<std::int32_t>(value);
        std::memcpy(&w->extra[static_cast<std::size_t>(index)], &v, 4);
    } else {
        const auto v = static_cast<std::int64_t>(value);
        std::memcpy(&w->extra[static_cast<std::size_t>(index)], &v, 8);
    }
    return old;
}

// The handler of WM_STYLECHANGING may rewrite styleNew, and the stored style is whatever it leaves
// there. If the handler destroys the window, nothing is stored and 0 is returned. Otherwise the
// previous style is returned after WM_STYLECHANGED. No frame recompute or repaint happens here.
LONG_PTR setStyle(Window* w, int index, DWORD value) {
    STYLESTRUCT ss;
    ss.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
    ss.styleNew = value;
    sendMessage(w, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    if (!findWindow(w->handle)) return 0;
    if (index == GWL_STYLE)
        w->style = ss.styleNew;
    else
        w->exStyle = ss.styleNew;
    sendMessage(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    return ss.styleOld;
}

// Serves both reads and writes. A null value means read. Otherwise the new value is stored and the
// previous one is returned. extraBytes matters only for indexes outside the named ones, which go
// to the extra area. The desktop is refused with 0.
LONG_PTR windowLong(HWND hwnd, int index, const LONG_PTR* value, std::size_t extraBytes) {
    Window* w = findWindow(hwnd);
    if (!w || w == state().desktop) return 0;
    LONG_PTR old = 0;
    switch (index) {
        case GWL_WNDPROC:
            old = reinterpret_cast<LONG_PTR>(w->proc);
            if (value) w->proc = reinterpret_cast<WNDPROC>(*value);
            return old;
        case GWL_STYLE:
            if (value) return setStyle(w, GWL_STYLE, static_cast<DWORD>(*value));
            return static_cast<LONG>(w->style);
        case GWL_EXSTYLE:
            if (value) return setStyle(w, GWL_EXSTYLE, static_cast<DWORD>(*value));
            return static_cast<LONG>(w->exStyle);
        case GWL_USERDATA:
            old = w->userData;
            if (value) w->userData = *value;
            return old;
        case GWL_ID:
            old = static_cast<LONG_PTR>(w->id);
            if (value) w->id = static_cast<UINT_PTR>(*value);
            return old;
        case GWL_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            if (value) w->instance = reinterpret_cast<HINSTANCE>(*value);
            return old;
        case GWL_HWNDPARENT:
            // For a child, this index reports the parent and ignores any value. For other windows
            // it reads and replaces the owner, and the new handle is not checked.
            if (w->style & WS_CHILD) return reinterpret_cast<LONG_PTR>(w->parent->handle);
            old = reinterpret_cast<LONG_PTR>(w->owner);
            if (value) w->owner = reinterpret_cast<HWND>(*value);
            return old;
        default:
            return value ? writeExtra(w, index, extraBytes, *value)
                         : readExtra(w, index, extraBytes);
    }
}

// The owner becomes the top-level ancestor of the handle given. For example, passing a control
// makes the control's top-level frame the owner.
Window* ownerTopLevel(HWND owner) {
    Window* o = findWindow(owner);
    return o ? topLevelOf(o) : nullptr;
}

// Returns the first visible child, in list order, whose window rect holds the point, or null if
// none does. The list front is treated as topmost. With skipHiddenDisabled set, a disabled child
// that is hit returns the parent, so the search ends there and the parent takes the point.
Window* childFromPoint(Window* parent, POINT screenPt, bool skipHiddenDisabled) {
    for (Window* c : parent->children) {
        if (!(c->style & WS_VISIBLE)) continue;
        if (!pointIn(windowRectOnScreen(c), screenPt)) continue;
        if (skipHiddenDisabled && (c->style & WS_DISABLED)) return parent;
        return c;
    }
    return nullptr;
}

}  // namespace

// Starts at the topmost visible top-level window under the point and descends. At each level, a
// point outside the client area (the client rect moved by the window's screen origin) means the
// frame was hit, so that window is the answer. A missing or disabled child also ends the walk at
// the current window.
Window* windowFromScreenPoint(POINT pt) {
    auto& s = state();
    Window* w = childFromPoint(s.desktop, pt, false);
    if (!w) return nullptr;
    for (;;) {
        if (!pointIn(offsetRect(clientRectInWindow(w), windowRectOnScreen(w).left,
                                windowRectOnScreen(w).top),
                     pt))
            return w;
        Window* c = childFromPoint(w, pt, true);
        if (!c || c == w) return w;
        w = c;
    }
}

}  // namespace detail

using namespace detail;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance,
                     void* param) {
    auto& s = state();
    // An unknown class fails before anything is allocated or sent.
    WindowClass* cls = findClass(className);
    if (!cls) return nullptr;
    Window* parent = s.desktop;
    HWND owner = nullptr;
    // A child needs a live parent. A top-level window given a parent handle is owned instead, and
    // an unknown handle leaves it unowned.
    if (style & WS_CHILD) {
        parent = findWindow(parentHandle);
        if (!parent) return nullptr;
    } else if (parentHandle) {
        Window* o = ownerTopLevel(parentHandle);
        owner = o ? o->handle : nullptr;
    }
    // Overlapped windows, which are neither child nor popup, always get a caption and
    // WS_CLIPSIBLINGS.
    if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;

    const ScreenConfig& sc = screenConfig();
    if (x == CW_USEDEFAULT) {
        if (style & WS_CHILD) {
            x = y = 0;
        } else {
            // The step cycles 0, 26, …, 182. For example, the third default window (count 2) lands
            // at (78, 78), and the ninth (count 8) returns to (26, 26). The y argument is ignored
            // whenever x is CW_USEDEFAULT.
            const int step = (cascadeCount++ % 8) * 26;
            x = 26 + step;
            y = 26 + step;
        }
    }
    if (width == CW_USEDEFAULT) {
        if (style & WS_CHILD) {
            width = height = 0;
        } else {
            // For example, a 1024×768 screen gives a 768×576 window. The height argument is
            // ignored here.
            width = sc.width * 3 / 4;
            height = sc.height * 3 / 4;
        }
    }

    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    // Handles come from a counter that steps by 4 at each creation.
    w->handle = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 4;
    w->cls = cls;
    w->proc = cls->proc;
    // The visible, minimized and maximized bits are kept only in initialStyle. They are applied
    // after creation through ShowWindow, so the window goes through the normal show path.
    const DWORD initialStyle = style;
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->exStyle = exStyle;
    w->owner = owner;
    w->instance = instance;
    w->extra.assign(static_cast<std::size_t>(std::max(0, cls->wndExtra)), 0);
    // For a child, the menu argument is its control id. For a top-level window, an explicit menu
    // wins over the class menu, and the class's text name is preferred over menuName.
    if (style & WS_CHILD)
        w->id = reinterpret_cast<UINT_PTR>(menu);
    else if (menu)
        w->menu = menu;
    else if (cls->menuName || !cls->menuNameText.empty())
        w->menu = LoadMenuA(instance,
                            cls->menuNameText.empty() ? cls->menuName : cls->menuNameText.c_str());
    w->rect = {x, y, x + width, y + height};
    w->normalRect = w->rect;
    // The window is registered before any message is sent, so findWindow works inside its own
    // handlers.
    s.windows.emplace(w->handle, std::move(owned));
    w->clientCache = clientRectInWindow(w);
    // Children join the end of their siblings, and top-level windows join the front.
    linkToParent(w, parent, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);

    // Only sizable or overlapped windows are clamped. The upper bound is raised to at least the
    // minimum so that clamp's bounds stay ordered. For example, if a handler sets max x 100
    // against min 120, a width of 300 becomes 120.
    if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
        MINMAXINFO mmi;
        mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        mmi.ptMaxTrackSize = {sc.width + 8, sc.height + 8};
        mmi.ptMaxSize = mmi.ptMaxTrackSize;
        sendMessage(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        // Each message below is followed by a liveness check, since any handler may destroy the
        // window. Creation then reports failure.
        if (!findWindow(w->handle)) return nullptr;
        width = std::clamp<int>(width, mmi.ptMinTrackSize.x,
                                std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        height = std::clamp<int>(height, mmi.ptMinTrackSize.y,
                                 std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        w->rect = {x, y, x + width, y + height};
        w->normalRect = w->rect;
        w->clientCache = clientRectInWindow(w);
    }

    // The structure carries the caller's arguments, except that cx and cy may be clamped. style
    // keeps the requested show bits, and hwndParent is the handle as given rather than the owner.
    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parentHandle;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(initialStyle);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    const HWND h = w->handle;
    // A zero from WM_NCCREATE aborts creation. The window gets WM_NCDESTROY but never WM_DESTROY
    // and is removed directly.
    if (!sendMessage(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (findWindow(h)) {
            sendMessage(w, WM_NCDESTROY, 0, 0);
            forget(w);
            unlinkFromParent(w);
            s.windows.erase(h);
        }
        return nullptr;
    }
    if (!findWindow(h)) return nullptr;
    w->created = true;
    // After WM_NCCREATE succeeds the window counts as created, so refusing WM_CREATE goes through
    // the full DestroyWindow.
    if (sendMessage(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    if (!findWindow(h)) return nullptr;
    const RECT cr = clientRectInWindow(w);
    w->clientCache = cr;
    // The client size and the client origin are truncated to 16 bits each by the WORD casts.
    sendMessage(
        w, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(cr.right - cr.left), static_cast<WORD>(cr.bottom - cr.top)));
    if (!findWindow(h)) return nullptr;
    sendMessage(w, WM_MOVE, 0,
                MAKELPARAM(static_cast<WORD>(w->rect.left + cr.left),
                           static_cast<WORD>(w->rect.top + cr.top)));
    if (!findWindow(h)) return nullptr;
    notifyParents(w, static_cast<WORD>(WM_CREATE));
    if (!findWindow(h)) return nullptr;
    // A minimized start always shows the window without activating it. A maximized start picks its
    // show command from whether WS_VISIBLE was requested.
    if (initialStyle & WS_MINIMIZE)
        ShowWindow(h, SW_SHOWMINNOACTIVE);
    else if (initialStyle & WS_MAXIMIZE)
        ShowWindow(h, (initialStyle & WS_VISIBLE) ? SW_SHOWMAXIMIZED : SW_MAXIMIZE);
    // Skipped when the minimize or maximize step has already shown the window.
    if (findWindow(h) && (initialStyle & WS_VISIBLE) && !(w->style & WS_VISIBLE))
        ShowWindow(h, SW_SHOW);
    return findWindow(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    auto& s = state();
    Window* w = findWindow(hwnd);
    // The destroying flag turns a nested destroy of a window already on its way out into a FALSE
    // return.
    if (!w || w == s.desktop || w->destroying) return FALSE;
    notifyParents(w, static_cast<WORD>(WM_DESTROY));
    // A notified parent may destroy the window itself, and that still counts as success.
    if (!findWindow(hwnd)) return TRUE;
    // Owned windows go first, as they would be useless without their owner.
    std::vector<HWND> ownedWindows;
    // Handles are collected before any destroy, because each nested DestroyWindow erases entries
    // from s.windows.
    for (auto& [h, other] : s.windows)
        if (other->owner == hwnd) ownedWindows.push_back(h);
    for (HWND h : ownedWindows)
        DestroyWindow(h);
    w = findWindow(hwnd);
    if (!w) return TRUE;
    // Hiding goes through SetWindowPos while the window is intact, so the parent area is
    // invalidated and activation can move away normally.
    if (w->style & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    w = findWindow(hwnd);
    if (!w) return TRUE;
    std::vector<HWND> tree;
    collectPostOrder(w, tree);
    if (s.capture && std::ranges::find(tree, s.capture) != tree.end()) ReleaseCapture();
    // Focus is cleared by assignment, not through SetFocus.
    if (std::ranges::find(tree, s.focus) != tree.end()) s.focus = nullptr;
    if (s.active == hwnd) activateOtherWindow(w);
    sendDestroy(w);
    // Children receive WM_NCDESTROY before their parents, and the root is last.
    for (HWND h : tree)
        if (Window* t = findWindow(h)) sendMessage(t, WM_NCDESTROY, 0, 0);
    for (HWND h : tree) {
        Window* t = findWindow(h);
        if (!t) continue;
        // Only non-child windows own a menu, since a child's menu argument became its id. IsMenu
        // keeps a menu that is already gone from being destroyed again.
        if (!(t->style & WS_CHILD) && t->menu && IsMenu(t->menu)) DestroyMenu(t->menu);
        if (t->systemMenu && IsMenu(t->systemMenu)) DestroyMenu(t->systemMenu);
        forget(t);
    }
    w = findWindow(hwnd);
    if (!w) return TRUE;
    if (Window* p = w->parent; p && p != s.desktop && isVisibleOnScreen(p)) {
        RECT r = w->rect;
        invalidateWindow(p, &r, true, false);
    }
    unlinkFromParent(w);
    // Erasing drops the owning pointer, so records are freed only after every message above has
    // been sent.
    for (HWND h : tree)
        s.windows.erase(h);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return findWindow(hwnd) != nullptr;
}

// The plain Long functions use 4 bytes of extra data and the Ptr functions use 8. Named indexes
// behave the same in both.
LONG_PTR GetWindowLongA(HWND hwnd, int index) {
    return windowLong(hwnd, index, nullptr, 4);
}
LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value) {
    return windowLong(hwnd, index, &value, 4);
}
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    return windowLong(hwnd, index, nullptr, 8);
}
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    return windowLong(hwnd, index, &value, 8);
}
// Reads only 2-byte extra data and does not refuse the desktop.
WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = findWindow(hwnd);
    return w ? static_cast<WORD>(readExtra(w, index, 2)) : 0;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A null procedure returns 0 without any call.
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

HWND GetDesktopWindow() {
    return state().desktop->handle;
}

HWND GetParent(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w || w == state().desktop) return nullptr;
    if (w->style & WS_CHILD) return w->parent->handle;
    // An overlapped window reports no parent even when it is owned; only a popup reports its
    // owner.
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
    Window* w = findWindow(child);
    Window* p = windowOrDesktop(newParent);
    // A null newParent is resolved through windowOrDesktop.
    if (!w || !p || w == state().desktop) return nullptr;
    // Walking up from the new parent and meeting the window itself means the window would become
    // its own ancestor.
    for (Window* a = p; a; a = a->parent)
        if (a == w) return nullptr;  // would make a loop
    Window* old = w->parent;
    const bool visible = (w->style & WS_VISIBLE) != 0;
    // The old area is invalidated in parent terms before the move. The rect itself is kept, so the
    // same numbers then apply within the new parent.
    if (visible && old != state().desktop) invalidateWindow(old, &w->rect, true, false);
    unlinkFromParent(w);
    linkToParent(w, p, HWND_TOP);
    if (visible) invalidateWindow(w, nullptr, true, true);
    return old ? old->handle : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Window* w = findWindow(hwnd);
    if (!w || w == state().desktop) return nullptr;
    switch (flags) {
        case GA_PARENT:
            return w->parent ? w->parent->handle : nullptr;
        case GA_ROOT:
            return topLevelOf(w)->handle;
        case GA_ROOTOWNER: {
            Window* t = topLevelOf(w);
            // An owner handle that no longer exists ends the walk.
            while (t->owner && findWindow(t->owner))
                t = findWindow(t->owner);
            return t->handle;
        }
        default:
            return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = findWindow(hwnd);
    if (!w) return nullptr;
    // Siblings are taken in the parent's list order, front first. GW_HWNDNEXT moves toward the
    // back.
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
    if (cmd == GW_OWNER) return (w->style & WS_CHILD) ? nullptr : w->owner;
    // The desktop has no parent, so sibling queries on it return null.
    if (!w->parent) return nullptr;
    const auto& sib = w->parent->children;
    const auto it = std::find(sib.begin(), sib.end(), w);
    switch (cmd) {
        case GW_HWNDFIRST:
            return sib.front()->handle;
        case GW_HWNDLAST:
            return sib.back()->handle;
        case GW_HWNDNEXT:
            return (it + 1 == sib.end()) ? nullptr : (*(it + 1))->handle;
        case GW_HWNDPREV:
            return (it == sib.begin()) ? nullptr : (*(it - 1))->handle;
        default:
            return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    Window* w = windowOrDesktop(hwnd);
    return (w && !w->children.empty()) ? w->children.front()->handle : nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = findWindow(dialog);
    if (!w) return nullptr;
    // Searches direct children only, and the first match in list order wins.
    for (Window* c : w->children)
        if (static_cast<int>(c->id) == id) return c->handle;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = findWindow(hwnd);
    return (w && (w->style & WS_CHILD)) ? static_cast<int>(w->id) : 0;
}

// The walk goes up only while the current window is a child, so owner links are never followed.
// For example, a control in a popup dialog is a child of the dialog, but not of the frame that
// owns the dialog.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = findWindow(hwnd);
    while (w && (w->style & WS_CHILD)) {
        w = w->parent;
        if (w && w->handle == parent) return TRUE;
    }
    return FALSE;
}

HWND WindowFromPoint(POINT pt) {
    Window* w = windowFromScreenPoint(pt);
    return w ? w->handle : nullptr;
}

// pt is in the parent's client coordinates and is moved to screen coordinates for the hit test.
// Only direct children are searched, and disabled ones count. A point outside the client area
// returns null, and a point that hits no child returns the parent.
HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    Window* p = findWindow(parent);
    if (!p) return nullptr;
    const POINT o = clientOriginOnScreen(p);
    const POINT screenPt{pt.x + o.x, pt.y + o.y};
    RECT cr = clientRectInWindow(p);
    cr = offsetRect(cr, -cr.left, -cr.top);
    if (!pointIn(cr, pt)) return nullptr;
    for (Window* c : p->children)
        if ((c->style & WS_VISIBLE) && pointIn(windowRectOnScreen(c), screenPt)) return c->handle;
    return parent;
}

namespace {
// Iterates over a copy of the list, so callbacks that create, destroy or reorder windows cannot
// break the loop. Each child is rechecked before its callback and before descending. The order is
// depth-first, parent before children, and a false return stops the whole walk.
bool enumTree(Window* w, WNDENUMPROC proc, LPARAM lParam) {
    for (Window* c : std::vector<Window*>(w->children)) {
        if (!findWindow(c->handle)) continue;
        if (!proc(c->handle, lParam)) return false;
        if (findWindow(c->handle) && !enumTree(c, proc, lParam)) return false;
    }
    return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* p = windowOrDesktop(parent);
    if (!p || !proc) return FALSE;
    enumTree(p, proc, lParam);
    // TRUE is returned even when a callback stopped the walk early.
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    // Only top-level windows are visited, never their descendants.
    for (Window* c : std::vector<Window*>(state().desktop->children))
        if (findWindow(c->handle) && !proc(c->handle, lParam)) break;
    return TRUE;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    // A null class or name matches any window. A named class that is not registered matches
    // nothing. Only top-level windows are searched, and the first in list order wins.
    WindowClass* cls = className ? findClass(className) : nullptr;
    if (className && !cls) return nullptr;
    for (Window* c : state().desktop->children) {
        if (cls && c->cls != cls) continue;
        if (windowName && c->text != windowName) continue;
        return c->handle;
    }
    return nullptr;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    // The window procedure decides how the text is stored. A null text is sent as an empty string,
    // and the result is whether the handler returned nonzero.
    return sendMessage(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    Window* w = findWindow(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    // Starting with an empty string leaves a valid result when a handler writes nothing.
    buffer[0] = 0;
    return static_cast<int>(
        sendMessage(w, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    Window* w = findWindow(hwnd);
    return w ? static_cast<int>(sendMessage(w, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

}  // namespace win
