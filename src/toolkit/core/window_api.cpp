/*
 * Opens, closes and selects the toolkit's windows and answers queries about the current window and
 * dialog. WindowOpen and WindowOpenChild fill in default sizes and places, create the window,
 * record its size and flags in the window system and report negative creation codes as errors.
 * YYWINSEL is the one path through which a window becomes current: it reads the drawing surface's
 * size, moves text output to the origin, retargets the graphics and calls the graphics hooks. The
 * Get routines read frame, client and dialog rectangles. WindowInfoQuery and DialogInfoQuery hand
 * out their values by selector, converting positions of windows inside a parent into the parent's
 * units.
 */
#include "toolkit/core/window_api.h"

#include <algorithm>

#include "platform/window/screen.h"
#include "platform/window/user_api.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/text_args.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_classes.h"
#include "toolkit/core/window_hooks.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/core/window_table.h"
#include "toolkit/core/window_units.h"
#include "toolkit/graphics/drawing_targets.h"
#include "toolkit/graphics/graphics_state.h"

namespace tk {
namespace {

// A window opened inside its parent without a width or height takes this many of kWindowUnitsMax
// units of the parent's size.
constexpr int kInsideDefaultUnits = 8000;
// Window n owns editor buffer entries n*20 to n*20+19; for example, window 3 owns entries 60 to
// 79.
constexpr int kEditorFilesPerWindow = 20;

int screenWidth() {
    int w = toolkitState().ScreenWidth;
    // A stored screen size wins; the system's is read only while none is stored.
    return w > 0 ? w : win::GetSystemMetrics(win::SM_CXSCREEN);
}

int screenHeight() {
    int h = toolkitState().ScreenHeight;
    return h > 0 ? h : win::GetSystemMetrics(win::SM_CYSCREEN);
}

int paletteSizeOf(std::optional<int> size) {
    int s = size.value_or(16);
    // Only 16, 32, 64 and 128 are taken; any other size, or none, gives 16.
    return s == 16 || s == 32 || s == 64 || s == 128 ? s : 16;
}

void reportDialogCode(int code, const char* routine) {
    // Codes -1 to -5 each report their own error; any other value, including 0 or a dialog number,
    // reports nothing.
    switch (code) {
        case -1:
            ReportLibraryError(1007, routine);
            break;
        case -2:
            ReportLibraryError(1045, routine);
            break;
        case -3:
            ReportLibraryError(1087, routine);
            break;
        case -4:
            ReportLibraryError(1088, routine);
            break;
        case -5:
            ReportLibraryError(1091, routine);
            break;
        default:
            break;
    }
}

void graphicsTargetResized(int window, int width, int height) {
    if (windowGraphicsHooks().targetResized)
        windowGraphicsHooks().targetResized(1, window, width, height);
}

void windowTextSizeUpdate() {
    if (windowGraphicsHooks().windowTextSizeUpdate) windowGraphicsHooks().windowTextSizeUpdate();
}

win::HWND currentFrame() {
    const WindowSystem& w = windowSystem();
    // Uses CurrentSlot, not CurrentWindow, for the window whose frame is meant.
    return w.slots[w.CurrentSlot].frame;
}

win::HWND currentDialogWindow() {
    int id = toolkitState().CurrentDialogNumber;
    if (id == 0 || !windowDialogHooks().windowOf) return nullptr;
    return windowDialogHooks().windowOf(id);
}

// The offset of the workspace against the screen (a task bar at the top or
// left), measured with a probe window; none where no probe can be made.
win::POINT workspaceOffset() {
    // A small top-level window is created at the screen's origin; the difference between its
    // screen rectangle and its placement rectangle is the workspace offset.
    win::HWND probe =
        win::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!probe) return {0, 0};
    win::WINDOWPLACEMENT wp;
    win::GetWindowPlacement(probe, &wp);
    win::RECT r{};
    win::GetWindowRect(probe, &r);
    win::DestroyWindow(probe);
    return {r.left - wp.rcNormalPosition.left, r.top - wp.rcNormalPosition.top};
}

win::RECT restoredRect(win::HWND h) {
    win::WINDOWPLACEMENT wp;
    win::GetWindowPlacement(h, &wp);
    win::RECT r = wp.rcNormalPosition;
    // A child window's placement is relative to its parent already and is returned unchanged.
    if (!hasChildStyle(h)) {
        win::POINT off = workspaceOffset();
        r.left -= off.x, r.right -= off.x, r.top -= off.y, r.bottom -= off.y;
    }
    return r;
}

// Converts two pixel values of the parent's client area into its units.
void toParentUnits(int parent, int& a, int& b) {
    WindowSystem& w = windowSystem();
    int remembered = w.CurrentWindow;
    // Selecting the parent makes PixelsToWindowUnits use the parent's size. Each selection also
    // moves text output to the origin and calls the graphics hooks.
    YYWINSEL(parent, 1);
    PixelsToWindowUnits(a, b, a, b);
    YYWINSEL(remembered, 1);
}

}  // namespace

void WorkspaceOffsetGet(int& dx, int& dy) {
    win::POINT p = workspaceOffset();
    dx = p.x;
    dy = p.y;
}

void WindowOpen(const WindowOpenArgs& a) {
    ToolkitState& s = toolkitState();
    // While the root window is open, further calls do nothing.
    if (s.RootWindowOpen) return;
    WindowSystem& w = windowSystem();
    WindowCreateArgs c;
    c.flags = a.flags.value_or(kDefaultWindowFlags);
    c.x = a.x.value_or(kCentred);
    c.y = a.y.value_or(kCentred);
    // A width or height that is absent or below 1 becomes 80% of the screen's, e.g. 1536 on a
    // 1920-pixel screen.
    c.width = a.width.value_or(0) >= 1 ? *a.width : screenWidth() * 8 / 10;
    c.height = a.height.value_or(0) >= 1 ? *a.height : screenHeight() * 8 / 10;
    c.menuId = a.menuId.value_or(0);
    c.toolbarIds = a.toolbarIds;
    c.dialogId = a.dialogId.value_or(0);
    c.title = std::string(trimRight(a.title.value_or("")));
    c.paletteSize = paletteSizeOf(a.paletteSize);
    c.background = a.background.value_or(-1);
    w.CurrentWidth = c.width;
    w.CurrentHeight = c.height;
    WindowCreateRoot(c);
    if (c.dialogId > 0) s.CurrentDialogNumber = c.dialogId;
    reportDialogCode(c.dialogId, "WindowOpen");
    // The palette size is kept only on a 256-colour screen.
    if (s.ScreenColours == 256) s.PaletteSize = c.paletteSize;
    w.CurrentWidth = c.width;
    w.CurrentHeight = c.height;
    w.WindowFlags[0] = c.flags;
    w.CurrentWindow = 0;
    s.RootWindowOpen = true;
    w.TextPositionX = w.TextPositionY = 0;
    // The graphics hooks run after the window is current and the size is stored: text size first,
    // then the default colours, then the graphics state.
    windowTextSizeUpdate();
    if (windowGraphicsHooks().buildDefaultColourTable)
        windowGraphicsHooks().buildDefaultColourTable();
    if (windowGraphicsHooks().resetGraphicsState) windowGraphicsHooks().resetGraphicsState();
}

void RootWindowOpen(const WindowSettingsRecord& r, std::optional<int> paletteSize) {
    WindowOpenArgs a;
    // Record words 0 to 5 hold flags, x, y, width, height and menu. A negative place becomes
    // centred, and a size of 0 or less becomes -1, which WindowOpen replaces by its 80% default.
    a.flags = r.words[0];
    a.x = r.words[1] < 0 ? kCentred : r.words[1];
    a.y = r.words[2] < 0 ? kCentred : r.words[2];
    a.width = r.words[3] > 0 ? r.words[3] : -1;
    a.height = r.words[4] > 0 ? r.words[4] : -1;
    a.menuId = r.words[5];
    a.dialogId = 0;
    a.title = r.title.substr(0, std::min<std::size_t>(r.title.size(), 80));
    // No palette size gives 0, which WindowOpen turns into 16.
    a.paletteSize = paletteSize.value_or(0);
    a.background = -1;
    WindowOpen(a);
}

void WindowOpenChild(int& window, const WindowOpenChildArgs& a) {
    WindowSystem& w = windowSystem();
    WindowCreateArgs c;
    c.flags = a.flags.value_or(kDefaultWindowFlags);
    c.menuId = a.menuId.value_or(0);
    c.dialogId = a.dialogId.value_or(0);
    c.parent = a.parent.value_or(0);
    c.background = a.background.value_or(-1);
    c.toolbarIds = a.toolbarIds;
    c.title = std::string(trimRight(a.title.value_or("")));
    const bool inside = (c.flags & kFlagInsideParent) != 0;
    if (inside) {
        // Selecting the parent makes CurrentWidth and CurrentHeight hold its size in pixels for
        // the scaling below.
        OutputWindowSelect(c.parent);
        const int pw = w.CurrentWidth, ph = w.CurrentHeight;
        auto place = [](std::optional<int> v, int size) {
            // A place in window units is scaled to the parent's last pixel, so half of
            // kWindowUnitsMax on an 801-pixel parent gives 400; an absent place stays centred.
            return !v || *v == kCentred ? kCentred : (size - 1) * *v / kWindowUnitsMax;
        };
        c.x = place(a.x, pw);
        c.y = place(a.y, ph);
        c.width =
            pw * (a.width.value_or(0) >= 1 ? *a.width : kInsideDefaultUnits) / kWindowUnitsMax;
        c.height =
            ph * (a.height.value_or(0) >= 1 ? *a.height : kInsideDefaultUnits) / kWindowUnitsMax;
    } else {
        c.width = a.width.value_or(0) >= 1 ? *a.width : screenWidth() * 8 / 10;
        c.height = a.height.value_or(0) >= 1 ? *a.height : screenHeight() * 8 / 10;
        c.x = a.x.value_or(kCentred);
        c.y = a.y.value_or(kCentred);
    }
    // The current size is set to the new window's before creation and put back when creation
    // fails.
    const int rememberedW = w.CurrentWidth, rememberedH = w.CurrentHeight;
    w.CurrentWidth = c.width;
    w.CurrentHeight = c.height;
    int n = -1;
    WindowCreateChild(c, n);
    if (n >= 0) {
        OutputWindowSelect(n);
        w.WindowFlags[n] = c.flags;
        if (c.dialogId > 0) toolkitState().CurrentDialogNumber = c.dialogId;
        reportDialogCode(c.dialogId, "WindowOpenChild");
        window = n;
        return;
    }
    w.CurrentWidth = rememberedW;
    w.CurrentHeight = rememberedH;
    // Failure codes -5 to -2 each report their own error; the caller's window number is -1 either
    // way.
    switch (n) {
        case -5:
            ReportLibraryError(1003, "WindowOpenChild");
            break;
        case -4:
            ReportLibraryError(1056, "WindowOpenChild");
            break;
        case -3:
            ReportLibraryError(1046, "WindowOpenChild");
            break;
        case -2:
            ReportLibraryError(1016, "WindowOpenChild");
            break;
        default:
            break;
    }
    window = -1;
}

void WindowCloseChild(int window) {
    ToolkitState& s = toolkitState();
    WindowSystem& w = windowSystem();
    int n = window;
    // The call sets n to -1 when the window cannot be closed.
    ChildWindowClose(n, s.CurrentDialogNumber);
    if (n == -1) {
        ReportLibraryError(1003, "WindowCloseChild");
        return;
    }
    // When the current window is no longer open after closing, the closed slot's flags become -1
    // and output moves to the root window.
    if (!windowIsOpen(w.CurrentWindow)) {
        w.WindowFlags[window] = -1;
        OutputWindowSelect(0);
    }
    const std::size_t first = static_cast<std::size_t>(window) * kEditorFilesPerWindow;
    // The bound on the table's size also covers the table before start-up, when it is empty.
    for (std::size_t i = first; i < first + kEditorFilesPerWindow && i < s.EditorBuffers.size();
         ++i)
        s.EditorBuffers[i] = EditorBufferEntry{};
}

void YYWINSEL(int window, int switchFlag) {
    WindowSystem& w = windowSystem();
    int n = window, width = 0, height = 0;
    // Gives the surface's size and sets n to -1 when the window is not open; nothing else changes
    // then.
    WindowSelectSurface(width, height, n);
    if (n == -1) {
        ReportLibraryError(1003, "YYWINSEL");
        return;
    }
    w.CurrentWidth = width;
    w.CurrentHeight = height;
    w.CurrentWindow = n;
    w.TextPositionX = w.TextPositionY = 0;
    GraphicsState& g = graphicsState();
    // Graphics follow the new window only when they draw to a window at all.
    if (g.targetType == WindowTarget) g.targetId = n;
    if (auto& selected = windowGraphicsHooks().outputWindowSelected)
        selected(n, w.slots[n].client, w.ClientDC, width, height);
    // The switch flag is visible to the resize hook only during this call and is 0 again
    // afterwards.
    g.temporaryWindowSwitch = switchFlag;
    graphicsTargetResized(n, width, height);
    g.temporaryWindowSwitch = 0;
    windowTextSizeUpdate();
}

void OutputWindowSelect(int window) {
    // Passes on the current switch flag, which is non-zero only while a resize hook runs inside
    // YYWINSEL; a selection made from such a hook keeps it.
    YYWINSEL(window, graphicsState().temporaryWindowSwitch);
}

void WindowRectangleGet(int kind, int& a, int& b, int& insideParent, int& parentWindow) {
    // Kinds 0 and 1 read the current frame, 2 and 3 the current dialog; 1 and 3 give a size, the
    // others a position. Without a window, every output is 0.
    win::HWND h = kind <= 1 ? currentFrame() : currentDialogWindow();
    insideParent = parentWindow = 0;
    a = b = 0;
    if (!h) return;
    const bool minimised = win::IsIconic(h);
    win::RECT r{};
    if (minimised)
        r = restoredRect(h);
    else
        win::GetWindowRect(h, &r);
    if (hasChildStyle(h)) {
        win::HWND parent = win::GetParent(h);
        // A minimised window's restored rectangle is already relative to its parent, so only the
        // screen rectangle is mapped.
        if (!minimised) win::MapWindowPoints(nullptr, parent, reinterpret_cast<win::POINT*>(&r), 2);
        insideParent = 1;
        parentWindow = WindowSlotOfHandle(parent);
    }
    if (kind == 1 || kind == 3) {
        a = r.right - r.left;
        b = r.bottom - r.top;
    } else {
        a = r.left;
        b = r.top;
    }
}

void ClientOriginGet(int& x, int& y) {
    const WindowSystem& w = windowSystem();
    win::POINT p{0, 0};
    win::ClientToScreen(w.slots[w.CurrentSlot].client, &p);
    x = p.x;
    y = p.y;
}

void WindowShowStateGet(int& state) {
    win::HWND frame = currentFrame();
    // Hiddenness is checked first, so a hidden window that is also minimised reports ShowHidden.
    if (!(win::GetWindowLongA(frame, win::GWL_STYLE) & win::WS_VISIBLE))
        state = ShowHidden;
    else if (win::IsIconic(frame))
        state = ShowMinimised;
    else if (win::IsZoomed(frame))
        state = ShowMaximised;
    else
        state = ShowNormal;
}

void WindowRestoredPlacementGet(int& width, int& height, int& x, int& y, int& insideParent,
                                int& parentWindow) {
    const WindowSystem& w = windowSystem();
    win::HWND frame = currentFrame();
    win::HWND client = w.slots[w.CurrentSlot].client;
    if (win::IsZoomed(frame) || win::IsIconic(frame)) {
        // Neither the client nor the frame as they stand tell the normal
        // size: a minimised window keeps the client it had last, which is
        // the maximised one when it was minimised from there.
        int decoW = 0, decoH = 0;
        // The frame's decoration is taken off the restored frame rectangle to give the client's
        // normal size.
        FrameDecorationGet(w.slots[w.CurrentSlot], decoW, decoH);
        int unusedA = 0, unusedB = 0;
        // Called only for the inside-parent flag and the parent's window; the place comes from the
        // restored rectangle.
        WindowRectangleGet(0, unusedA, unusedB, insideParent, parentWindow);
        const win::RECT r = restoredRect(frame);
        width = (r.right - r.left) - decoW;
        height = (r.bottom - r.top) - decoH;
        x = r.left;
        y = r.top;
        return;
    }
    win::RECT cr{};
    win::GetClientRect(client, &cr);
    width = cr.right - cr.left;
    height = cr.bottom - cr.top;
    // When the frame is neither maximised nor minimised, the client size is read directly and the
    // place is the frame's.
    WindowRectangleGet(0, x, y, insideParent, parentWindow);
}

void DialogKindGet(int& kind) {
    win::HWND d = currentDialogWindow();
    // Kind 0 means no dialog, 1 a top-level dialog, 4 a dialog whose record has a non-zero word
    // 15, 3 one whose class matches its parent's class, and 2 any other child dialog.
    kind = 0;
    if (!d) return;
    if (!hasChildStyle(d)) {
        kind = 1;
        return;
    }
    if (windowDialogHooks().recordOf)
        if (std::int32_t* rec = windowDialogHooks().recordOf(d); rec && rec[15] != 0) {
            kind = 4;
            return;
        }
    char own[64] = {}, parent[64] = {};
    win::GetClassNameA(d, own, sizeof own);
    win::GetClassNameA(win::GetParent(d), parent, sizeof parent);
    kind = std::string_view(own) == parent ? 3 : 2;
}

void WindowKindGet(int& kind) {
    const FrameUserRecord* r = frameRecord(currentFrame());
    // A frame without a record is KindPlain.
    kind = r ? r->kind() : KindPlain;
}

int WindowInfoQuery(int selector) {
    const WindowSystem& w = windowSystem();
    int a = 0, b = 0, inside = 0, parent = 0, width = 0, height = 0;
    switch (selector) {
        case 1:
            return w.CurrentWidth;
        case 2:
            return w.CurrentHeight;
        case 3:
            return w.WindowFlags[w.CurrentWindow];
        case 4:
            return w.CurrentWindow;
        case 5:
        case 6:
            // Positions of windows inside a parent are given in the parent's units; those of
            // top-level windows stay in screen pixels.
            WindowRectangleGet(0, a, b, inside, parent);
            if (inside) toParentUnits(parent, a, b);
            return selector == 5 ? a : b;
        case 7:
        case 8:
            ClientOriginGet(a, b);
            return selector == 7 ? a : b;
        case 9:
            WindowShowStateGet(a);
            return a;
        case 10:
            WindowKindGet(a);
            return a;
        case 11:
        case 12:
        case 13:
        case 14:
            // The restored width and height (11 and 12) stay in pixels; only the place (13 and 14)
            // is converted.
            WindowRestoredPlacementGet(width, height, a, b, inside, parent);
            if (selector == 11) return width;
            if (selector == 12) return height;
            if (inside) toParentUnits(parent, a, b);
            return selector == 13 ? a : b;
        default:
            return 0;
    }
}

int DialogInfoQuery(int selector) {
    const ToolkitState& s = toolkitState();
    int a = 0, b = 0, inside = 0, parent = 0;
    switch (selector) {
        case 1:
            return s.LastDialogClosingField;
        case 2:
            return s.LastDialogChangedField;
        case 3:
            return s.CurrentDialogNumber;
        case 4:
            return s.MessageBoxResult;
        case 5:
            return s.LastDialogThirdValue;
        case 6:
        case 7:
        case 8:
        case 9:
            // Selectors 6 and 7 give the dialog's position, and 8 and 9 its size. Both are
            // converted to the parent's units when the dialog sits inside a known parent.
            WindowRectangleGet(selector <= 7 ? 2 : 3, a, b, inside, parent);
            if (inside && parent >= 0) toParentUnits(parent, a, b);
            return selector == 6 || selector == 8 ? a : b;
        case 10:
            DialogKindGet(a);
            return a;
        default:
            return 0;
    }
}

}  // namespace tk
