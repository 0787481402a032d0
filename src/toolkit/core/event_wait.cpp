#include "toolkit/core/event_wait.h"

#include <algorithm>

#include "platform/window/modal_wait.h"
#include "platform/window/user_api.h"
#include "toolkit/core/frame_procs.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_hooks.h"
#include "toolkit/core/window_table.h"
#include "toolkit/core/window_units.h"
#include "toolkit/graphics/drawing_targets.h"
#include "toolkit/graphics/graphics_state.h"

namespace tk {
namespace {

constexpr win::UINT kSystemMenuTimerMessage = 0x0118;
constexpr win::UINT kTimerPauseId = 999;
// The word of a dialog's record set from its settings text ([Dialog] line)
// that lets the root window's accelerators serve the dialog's keys.
constexpr int kDialogAcceleratorWord = 14;

// Clears the inside-wait flag however the wait ends (a test's robot may
// throw out of the message wait).
struct InsideWait {
    InsideWait() {
        eventQueue().insideWait = true;
        eventQueue().current = StoredEvent{};
    }
    ~InsideWait() {
        eventQueue().insideWait = false;
        eventQueue().current.type = 0;
    }
};

void fillRecord(const StoredEvent& e, EventRecord& record) {
    record[0] = e.window;
    for (int i = 0; i < 4; ++i)
        record[1 + i] = e.values[i];
    record[5] = e.x;
    record[6] = e.y;
    record[11] = e.time;
}

void windowClientSize(int window, int& width, int& height) {
    width = height = 0;
    if (windowIsOpen(window)) clientSizeOf(windowSystem().slots[window].client, width, height);
}

// A deferred expose or resize of a window.
bool takeDeferredWindowEvent(int& type, EventRecord& record) {
    EventQueueState& s = eventQueue();
    for (int n = 0; n < kWindowSlots; ++n) {
        StoredEvent& d = s.deferred[n];
        if (d.type <= 0 || !windowIsOpen(n) || !windowSystem().slots[n].client) continue;
        StoredEvent e = d;
        e.window = n;
        if (d.type == Expose) {
            windowClientSize(n, e.values[0], e.values[1]);
            e.values[2] = 0;
            e.x = e.y = 0;
        }
        type = d.type;
        fillRecord(e, record);
        d = StoredEvent{};
        return true;
    }
    return false;
}

// A deferred event of a window, or the deferred FieldChanged.
bool takeDeferred(int& type, EventRecord& record) {
    if (takeDeferredWindowEvent(type, record)) return true;
    EventQueueState& s = eventQueue();
    StoredEvent& f = s.deferred[kDeferredFieldChangedSlot];
    if (f.type >= 1) {
        type = f.type;
        fillRecord(f, record);
        f = StoredEvent{};
        return true;
    }
    return false;
}

// The window whose accelerators serve a message: from the message's window
// up through containing windows (a pop-up through its owner) to the first
// one with a menu; the climb ends at the root window.
int menuWindowOf(int window) {
    const WindowSystem& w = windowSystem();
    for (int n = window; windowIsOpen(n);) {
        if (w.slots[n].menu) return n;
        if (n == 0) return -1;
        win::HWND frame = w.slots[n].frame;
        win::HWND up =
            hasChildStyle(frame) ? win::GetParent(frame) : win::GetWindow(frame, win::GW_OWNER);
        n = up ? std::max(WindowSlotOfHandle(up), 0) : 0;
    }
    return -1;
}

// The window a dialog is combined with, -1 when none.
int combinedWindowOf(win::HWND dialog) {
    const WindowSystem& w = windowSystem();
    for (int n = 0; n < kWindowSlots; ++n) {
        const FrameUserRecord* r = frameRecord(w.slots[n].frame);
        if (r && r->kind() == KindCombinedDialog && r->handle(5) == dialog) return n;
    }
    return -1;
}

// Keys of the active modeless dialog: the accelerators of the window it is
// combined with (or of the window with a menu that contains it), else, when
// the dialog's settings ask for them, the root window's.
bool modelessDialogAccelerator(win::HWND dialog, win::MSG& m) {
    if (const int n = combinedWindowOf(dialog); n >= 0)
        return WindowAcceleratorTranslate(n, menuWindowOf(n), m);
    const auto& recordOf = windowDialogHooks().recordOf;
    const std::int32_t* rec = recordOf ? recordOf(dialog) : nullptr;
    return rec && rec[kDialogAcceleratorWord] != 0 && WindowAcceleratorTranslate(0, 0, m);
}

// The window of a control inside a text or grid editor, whose keys the
// editor's accelerators serve; -1 for other windows.
int editorSlotOf(win::HWND h) {
    for (win::HWND p = h ? win::GetParent(h) : nullptr; p; p = win::GetParent(p)) {
        const FrameUserRecord* r = frameRecord(p);
        if (r && (r->kind() == KindTextEditor || r->kind() == KindGridEditor))
            return WindowSlotOfHandle(p);
    }
    return -1;
}

void pumpOne(win::MSG& m) {
    EventQueueState& s = eventQueue();
    const WindowDialogHooks& d = windowDialogHooks();
    if (win::HWND active = windowSystem().ActiveModelessDialog) {
        if (modelessDialogAccelerator(active, m)) return;
        if (d.translateMessage && d.translateMessage(m)) return;
    }
    int n = WindowSlotOfHandle(m.hwnd);
    if (n < 0) n = editorSlotOf(m.hwnd);
    if (n >= 0) {
        if (WindowAcceleratorTranslate(n, menuWindowOf(n), m)) return;
    }
    win::TranslateMessage(&m);
    if (m.message == kSystemMenuTimerMessage && win::LOWORD(m.wParam) == 0xFFF6) return;
    const bool paintOrSize = m.message == win::WM_PAINT || m.message == win::WM_SIZE;
    if (paintOrSize) s.paintDispatch = true;
    win::DispatchMessageA(&m);
    if (paintOrSize) s.paintDispatch = false;
}

void finishLoop(int& type, EventRecord& record) {
    EventQueueState& s = eventQueue();
    const StoredEvent e = s.current;
    type = e.type;
    fillRecord(e, record);
    if ((type == Expose || type == Resize) && e.values[2] == 0 && windowIsOpen(e.window)) {
        StoredEvent& d = s.deferred[e.window];
        const bool heldExpose = d.type == Expose;
        d = StoredEvent{};
        if (heldExpose && type == Expose) {
            windowClientSize(e.window, record[1], record[2]);
            record[5] = record[6] = 0;
        }
    }
}

void runLoop(bool blocking, int& type, EventRecord& record) {
    EventQueueState& s = eventQueue();
    InsideWait guard;
    if (takeDeferred(type, record)) return;
    s.firstFieldChanged = true;
    s.waitState = 1;
    while (s.waitState == 1) {
        win::MSG m;
        if (blocking) {
            win::GetMessageA(&m, nullptr, 0, 0);
        } else if (!win::PeekMessageA(&m, nullptr, 0, 0, win::PM_REMOVE)) {
            type = -1;
            return;
        }
        pumpOne(m);
    }
    finishLoop(type, record);
}

// The graphics-unit position of a pixel of the current target.
void toWorld(float px, float py, int width, int height, float& x, float& y) {
    if (windowGraphicsHooks().deviceToWorld) {
        windowGraphicsHooks().deviceToWorld(px, py, x, y);
        return;
    }
    // Without a graphics area the units span 0..1 over the whole target.
    x = width > 0 ? px / (static_cast<float>(width) - 0.01f) : 0.0f;
    y = height > 0 ? py / (static_cast<float>(height) - 0.01f) : 0.0f;
}

bool takesPositions(int type) {
    return type == KeyDown || type == MouseButtonDown || type == MouseButtonUp ||
           type == MouseMove || type == MouseDoubleClick;
}

}  // namespace

void EventLoopWait(int& type, EventRecord& record) {
    runLoop(true, type, record);
}
void EventLoopPoll(int& type, EventRecord& record) {
    runLoop(false, type, record);
}

namespace {

// The client size of a dialog's field, or of the dialog itself for field 0.
void dialogFieldSize(int dialog, int field, int& width, int& height) {
    const auto& windowOf = windowDialogHooks().windowOf;
    win::HWND d = windowOf ? windowOf(dialog) : nullptr;
    win::HWND h = d && field != 0 ? win::GetDlgItem(d, field) : d;
    if (h) clientSizeOf(h, width, height);
}

// While an event's target is not the current drawing target, the graphics
// layer converts in the target's pixels: its device offsets and extents
// follow the target's size for the moment, as does the current window size.
class EventTargetScope {
  public:
    explicit EventTargetScope(const EventRecord& rec) {
        field_ = rec[3] == 1;
        const int kind = field_ ? DialogFieldTarget : WindowTarget;
        const int id = field_ ? rec[4] : rec[0];
        WindowSystem& w = windowSystem();
        GraphicsState& g = graphicsState();
        width_ = w.CurrentWidth;
        height_ = w.CurrentHeight;
        if (field_)
            dialogFieldSize(rec[0], rec[4], width_, height_);
        else if (windowIsOpen(rec[0]))
            EventTargetClientSize(1, rec[0], width_, height_);
        switched_ =
            g.targetType != kind || g.targetId != id || (field_ && g.targetDialog != rec[0]);
        if (!switched_) return;
        saved_ = g;
        savedWidth_ = w.CurrentWidth;
        savedHeight_ = w.CurrentHeight;
        const float W = static_cast<float>(width_) - 0.01f, H = static_cast<float>(height_) - 0.01f;
        g.devX1 = W * g.areaX1;
        g.devY1 = H * g.areaY1;
        g.devSpanX = (g.areaX2 - g.areaX1) * W;
        g.devSpanY = (g.areaY2 - g.areaY1) * H;
        g.targetHeight = height_;
        w.CurrentWidth = width_;
        w.CurrentHeight = height_;
    }
    ~EventTargetScope() {
        if (!switched_) return;
        GraphicsState& g = graphicsState();
        g.devX1 = saved_.devX1;
        g.devY1 = saved_.devY1;
        g.devSpanX = saved_.devSpanX;
        g.devSpanY = saved_.devSpanY;
        g.targetHeight = saved_.targetHeight;
        if (keepWindowSize_) return;
        windowSystem().CurrentWidth = savedWidth_;
        windowSystem().CurrentHeight = savedHeight_;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    bool field() const { return field_; }
    // After a Resize of the current output window its new size stays.
    void keepWindowSize() { keepWindowSize_ = true; }

  private:
    bool field_ = false, switched_ = false, keepWindowSize_ = false;
    int width_ = 0, height_ = 0, savedWidth_ = 0, savedHeight_ = 0;
    GraphicsState saved_;
};

// A position in graphics units: a bitmap viewer's through its scroll
// offset, any other target through the graphics area.
void positionToWorld(const EventRecord& rec, int width, int height, float& x, float& y) {
    const float px = static_cast<float>(rec[5]) + 0.5f;
    const float py = static_cast<float>(height - rec[6] - 1) + 0.5f;
    x = y = 0.0f;
    if (rec[3] == 2)
        WindowPixelsToWorld(px, py, x, y, rec[0]);
    else
        toWorld(px, py, width, height, x, y);
}

void resized(const EventRecord& rec, EventTargetScope& target) {
    WindowSystem& w = windowSystem();
    const GraphicsState& g = graphicsState();
    const auto& told = windowGraphicsHooks().targetResized;
    if (!target.field()) {
        if (rec[0] == w.CurrentWindow) {
            target.keepWindowSize();
            w.CurrentWidth = rec[1];
            w.CurrentHeight = rec[2];
        }
        if (g.targetType == WindowTarget && rec[0] == g.targetId && told)
            told(WindowTarget, rec[0], rec[1], rec[2]);
        return;
    }
    if (g.targetType == DialogFieldTarget && g.targetId == rec[4] && g.targetDialog == rec[0] &&
        rec[0] == toolkitState().CurrentDialogNumber && told)
        told(DialogFieldTarget, rec[4], rec[1], rec[2]);
}

}  // namespace

void EventTargetClientSize(int kind, int identifier, int& width, int& height) {
    width = height = 0;
    if (kind == 1) windowClientSize(identifier, width, height);
    if (kind == 3) dialogFieldSize(toolkitState().CurrentDialogNumber, identifier, width, height);
}

void EventCoordinates(int type, EventRecord& rec) {
    WindowSystem& w = windowSystem();
    if (type == BitmapScrolled) {
        float x = 0, y = 0;
        WindowPixelsToWorld(rec[5] + 0.5f, w.CurrentHeight - rec[6] - 1 + 0.5f, x, y, rec[0]);
        setEventReal(rec, 9, x);
        setEventReal(rec, 10, y);
        return;
    }
    if (!takesPositions(type) && type != Expose && type != Resize) return;
    EventTargetScope target(rec);
    const int width = target.width(), height = target.height();
    float x = 0, y = 0;
    if (takesPositions(type) || type == Expose) {
        positionToWorld(rec, width, height, x, y);
        setEventReal(rec, 9, x);
        setEventReal(rec, 10, y);
    }
    if (takesPositions(type) && !target.field()) {
        rec[5] = unitsFromPixels(rec[5], width);
        rec[6] = unitsFromPixels(rec[6], height);
    } else if (type == Expose && !target.field()) {
        toWorld(rec[1] + 0.5f, rec[2] + 0.5f, width, height, x, y);
        setEventReal(rec, 7, x);
        setEventReal(rec, 8, y);
        int farX = unitsFromPixels(rec[5] + rec[1] - 1, width);
        int farY = unitsFromPixels(rec[6] + rec[2] - 1, height);
        rec[5] = unitsFromPixels(rec[5], width);
        rec[6] = unitsFromPixels(rec[6], height);
        rec[1] = farX - rec[5];
        rec[2] = farY - rec[6];
    }
    if (type == Resize) resized(rec, target);
}

namespace {

bool takePushedBack(int& type, EventRecord& record) {
    EventQueueState& s = eventQueue();
    if (s.pushedBackType == 0) return false;
    type = s.pushedBackType;
    record = s.pushedBack;
    s.pushedBackType = 0;
    return true;
}

}  // namespace

void EventWait(int& type, EventRecord& record) {
    if (takePushedBack(type, record)) return;
    EventLoopWait(type, record);
    EventCoordinates(type, record);
}

bool EventTakeOwedWindowEvent(int& type, EventRecord& record) {
    record = EventRecord{};
    if (!takeDeferredWindowEvent(type, record)) return false;
    EventCoordinates(type, record);
    return true;
}

void EventPeek(int& type, EventRecord& record) {
    if (takePushedBack(type, record)) return;
    EventLoopPoll(type, record);
    if (type == -1) {
        for (int i = 0; i <= 6; ++i)
            record[i] = -1;
        record[11] = -1;
        return;
    }
    EventCoordinates(type, record);
}

void deferWindowEvent(int window, int type) {
    EventQueueState& s = eventQueue();
    const WindowSystem& w = windowSystem();
    // Kept: the event this window's own message just stored, or an Expose of
    // this window dropped behind another window's Resize (the slot then
    // delivers the whole client area).
    if (s.waitState != 0 || s.current.type < 1) return;
    const bool droppedExpose =
        type == Expose && s.current.type == Resize && s.enable[Expose - 1] != 0;
    if (s.current.window != window && !droppedExpose) return;
    // A frozen window paints from its copy and posts no Expose; its Resize
    // (the window manager may size a window a modal dialog disabled) is
    // still owed once the dialog closes, or it stays drawn at its old size.
    if (s.paintDispatch || (w.ContentsFrozen && type == Expose)) return;
    if (!windowIsOpen(window) || !win::IsWindowVisible(w.slots[window].client)) return;
    if (const FrameUserRecord* r = frameRecord(w.slots[window].frame);
        r && (r->kind() == KindSplit || r->kind() == KindCombinedDialog))
        return;
    StoredEvent& d = s.deferred[window];
    if (d.type == Resize && type == Expose) return;
    d = s.current;
    d.type = type;
}

void WindowTimerSet(int period, int identifier, int where) {
    const WindowSlot& root = windowSystem().slots[0];
    if (period > 0) {
        win::SetTimer(where == 1 ? root.client : root.frame, static_cast<win::UINT_PTR>(identifier),
                      static_cast<win::UINT>(period), nullptr);
        return;
    }
    win::KillTimer(root.client, static_cast<win::UINT_PTR>(identifier));
    win::KillTimer(root.frame, static_cast<win::UINT_PTR>(identifier));
}

void TimerPause(int hundredths) {
    WindowSystem& w = windowSystem();
    win::HWND client = w.slots[0].client;
    if (!client ||
        !win::SetTimer(client, kTimerPauseId, static_cast<win::UINT>(hundredths * 10), nullptr))
        return;
    w.PauseRunning = true;
    while (w.PauseRunning) {
        win::MSG m;
        win::ModalGetMessage(&m);
        win::TranslateMessage(&m);
        win::DispatchMessageA(&m);
    }
}

}  // namespace tk
