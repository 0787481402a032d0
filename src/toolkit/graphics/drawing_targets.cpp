/*
 * Switches graphics output between the graphics window, a numbered metafile slot, a dialog field
 * and a bitmap. GrSelect records the type, and selectTarget releases the previous drawing DC, asks
 * the chosen target for its size and reports it through GraphicsTargetResized. When selection
 * fails, the graphics window takes over with error 1019. The screen driver then gets request 1.
 * The remaining functions acquire a dialog field's DC, open or free metafile slots, and pass
 * window and field resizes on only when they concern the current target.
 */
#include "toolkit/graphics/drawing_targets.h"

#include "platform/gdi/gdi.h"
#include "platform/window/user_api.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_table.h"
#include "toolkit/core/window_text.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/screen_driver.h"

namespace tk {

namespace {

void releaseSurface() {
    if (auto& release = graphicsServices().releaseDrawingDC) release();
}

// Points the target back at the graphics window at its recorded size, and reports error 1019 under
// GrSelect's name only after the resize has been announced.
void fallBackToGraphicsWindow() {
    GraphicsState& g = graphicsState();
    g.targetId = g.graphicsWindow;
    g.targetDialog = 0;
    g.targetType = WindowTarget;
    GraphicsTargetResized(WindowTarget, g.graphicsWindow, g.graphicsWindowWidth,
                          g.graphicsWindowHeight);
    ReportLibraryError(1019, "GrSelect");
}

// Selects the target of the given type; false asks for the fallback.
bool selectTarget(int type, std::optional<int> id) {
    GraphicsState& g = graphicsState();
    GraphicsServices& s = graphicsServices();
    switch (type) {
        case MetafileTarget: {
            releaseSurface();
            // With no id, slot 1 is used. SelectMetafileSlot starts status at 1 and lowers it only
            // on success, so any slot it rejects causes the fallback.
            g.targetId = id.value_or(1);
            g.targetDialog = 0;
            int status = 1, width = 0, height = 0;
            SelectMetafileSlot(g.targetId, status, width, height);
            if (status > 0) return false;
            GraphicsTargetResized(MetafileTarget, g.targetId, width, height);
            return true;
        }
        case DialogFieldTarget: {
            const int dialog = s.currentDialog ? s.currentDialog() : 0;
            // Without a current dialog the fallback runs before the previous surface is released.
            if (dialog == 0) return false;
            releaseSurface();
            g.targetId = id.value_or(0);
            g.targetDialog = dialog;
            int width = 0, height = 0;
            DialogFieldDrawTarget(g.targetId, width, height);
            // DialogFieldDrawTarget writes -1 into targetId when the field has no window or no DC.
            if (g.targetId == -1) return false;
            GraphicsTargetResized(DialogFieldTarget, g.targetId, width, height);
            return true;
        }
        case BitmapTarget: {
            releaseSurface();
            g.targetId = id.value_or(1);
            g.targetDialog = 0;
            const TargetSize size =
                s.bitmapSelectTarget ? s.bitmapSelectTarget(g.targetId - 1) : TargetSize{};
            if (size.status > 0) return false;
            GraphicsTargetResized(BitmapTarget, g.targetId, size.width, size.height);
            return true;
        }
        default: {
            releaseSurface();
            ToolkitState& t = toolkitState();
            const int savedError = t.LastErrorNumber;
            // Clearing the error number means a 1003 seen afterwards can only come from this
            // selection, whether reported here or inside outputWindowSelect. On success the
            // caller's earlier error number is restored; on failure the number is left at 1003.
            t.LastErrorNumber = 0;
            g.targetId = id.value_or(g.graphicsWindow);
            g.targetDialog = 0;
            const bool open = s.outputWindowSelect && s.outputWindowSelect(g.targetId);
            if (!open) ReportLibraryError(1003, "YYWINSEL");
            if (t.LastErrorNumber == 1003) return false;
            t.LastErrorNumber = savedError;
            return true;
        }
    }
}

}  // namespace

void GrSelect(int type, std::optional<int> id) {
    GraphicsState& g = graphicsState();
    // The memory-picture flag is cleared before selecting. SelectMetafileSlot sets it again only
    // for a slot of kind 6, so after this call it is set only while such a slot is the target.
    const bool wasMemoryPicture = g.memoryCgmTarget != 0;
    g.memoryCgmTarget = 0;
    // Types outside 1-4 leave the target unchanged, but request 1 is still sent below. targetType
    // is written before selection, and the fallback overwrites it.
    if (type >= 1 && type <= 4) {
        g.targetType = type;
        if (!selectTarget(type, id)) {
            fallBackToGraphicsWindow();
            return;
        }
    }
    // Request 1 goes to whichever side now receives screen requests. When a memory picture either
    // was or now is the target, requests 18, 30, 29, 35 and 24 follow in that order, and 21 as
    // well during a temporary window switch.
    SendScreenRequest(1);
    if (wasMemoryPicture || g.memoryCgmTarget) {
        for (int code : {18, 30, 29, 35, 24})
            SendScreenRequest(code);
        if (g.temporaryWindowSwitch) SendScreenRequest(21);
    }
}

// On success the drawing surface holds the field window's DC, and its client size is returned. On
// failure field becomes -1; the surface is cleared only when GetDC failed, not when the window is
// missing.
void DialogFieldDrawTarget(int& field, int& width, int& height) {
    GraphicsServices& s = graphicsServices();
    win::HWND window = s.dialogFieldWindow ? s.dialogFieldWindow(field) : nullptr;
    if (!window) {
        field = -1;
        return;
    }
    DrawingSurface& surface = drawingSurface();
    win::HDC dc = win::GetDC(window);
    if (!dc) {
        field = -1;
        surface = DrawingSurface{};
        return;
    }
    surface.dc = dc;
    surface.window = window;
    surface.metafile = false;
    win::RECT client{};
    win::GetClientRect(window, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    ScreenSurfaceChanged();
    // Uses graphicsState().targetDialog, which selectTarget has already set before calling here.
    if (s.markDrawingField) s.markDrawingField(graphicsState().targetDialog, field);
}

void SelectMetafileSlot(int slot, int& status, int& width, int& height) {
    GraphicsServices& s = graphicsServices();
    status = 1;
    // Slots run from 1 to 20, and only kinds 3 and 6 can be drawn into. Any other slot leaves
    // status at 1 and width and height untouched.
    if (slot < 1 || slot > 20 || !s.metafileSlotKind) return;
    const int kind = s.metafileSlotKind(slot);
    if (kind != 3 && kind != 6) return;
    const TargetSize size = s.metafileSlotSize ? s.metafileSlotSize(slot) : TargetSize{};
    width = size.width;
    height = size.height;
    // Kind 3 draws through a DC whose status decides success. Kind 6 becomes the memory-picture
    // target, which routes screen requests to the memory driver, and it always succeeds.
    if (kind == 3) {
        graphicsState().memoryCgmTarget = 0;
        status = s.metafileSlotUseDC ? s.metafileSlotUseDC(slot) : 1;
    } else {
        graphicsState().memoryCgmTarget = 1;
        status = 0;
    }
}

// An out-of-range slot reports 1060 and stops. A kind of 0, which is also what results when there
// is no kind service, reports 1060 but the slot is still freed.
void MetafileDestroy(int slot) {
    GraphicsServices& s = graphicsServices();
    if (slot < 1 || slot > 20) {
        ReportLibraryError(1060, "MetafileDestroy");
        return;
    }
    const int kind = s.metafileSlotKind ? s.metafileSlotKind(slot) : 0;
    if (kind == 0) ReportLibraryError(1060, "MetafileDestroy");
    // Freeing closes or releases what the slot holds and clears its words.
    if (s.metafileSlotFree) s.metafileSlotFree(slot);
}

void WindowTargetResized(int window, int width, int height) {
    GraphicsState& g = graphicsState();
    // Only the graphics window's size is recorded; resizes of other windows are ignored. The
    // window text size is updated before the new target size is reported.
    if (window != g.graphicsWindow) return;
    g.graphicsWindowWidth = width;
    g.graphicsWindowHeight = height;
    if (auto& update = graphicsServices().windowTextSizeUpdate) update();
    GraphicsTargetResized(WindowTarget, window, width, height);
}

void DialogFieldTargetResized(int dialog, int field, int width, int height) {
    const GraphicsState& g = graphicsState();
    // The resize is ignored unless this exact field of this exact dialog is the current target.
    if (g.targetType != DialogFieldTarget || g.targetId != field || g.targetDialog != dialog)
        return;
    if (auto& update = graphicsServices().windowTextSizeUpdate) update();
    GraphicsTargetResized(DialogFieldTarget, field, width, height);
}

void SetTextWindowState(const std::array<int, 8>& record) {
    WindowTextStateSet(record);
}

}  // namespace tk
