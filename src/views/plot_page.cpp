#include "views/plot_page.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/window_api.h"
#include "toolkit/core/window_table.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/lines.h"
#include "toolkit/graphics/text_state.h"
#include "util/pen_plotter.h"

namespace views {

bool drawingOnScreen() {
    return tk::graphicsState().hardcopyDriver == 0;
}

namespace {

// The pixel rows at the top of the selected window's drawing area that the
// visible windows standing in it from its top edge cover.
int coveredTopRows() {
    const tk::WindowSystem& w = tk::windowSystem();
    // A bitmap, a metafile or a dialog's field drawn on has no bars.
    if (w.MemoryBitmapSurface || w.MetafileSurface || w.DialogFieldSurface) return 0;
    if (w.CurrentSlot < 0 || static_cast<std::size_t>(w.CurrentSlot) >= w.slots.size()) return 0;
    const win::HWND area = w.slots[static_cast<std::size_t>(w.CurrentSlot)].client;
    if (!area) return 0;
    int covered = 0;
    for (win::HWND child = win::GetWindow(area, win::GW_CHILD); child;
         child = win::GetWindow(child, win::GW_HWNDNEXT)) {
        if (!win::IsWindowVisible(child)) continue;
        win::RECT r{};
        win::GetWindowRect(child, &r);
        win::MapWindowPoints(nullptr, area, reinterpret_cast<win::POINT*>(&r), 2);
        if (r.top <= 0 && r.bottom > covered) covered = r.bottom;
    }
    return covered;
}

}  // namespace

PageShape outputPageShape() {
    if (!drawingOnScreen()) return {tk::graphicsState().pageAspect, 1.0f};
    const float height = static_cast<float>(tk::WindowInfoQuery(2));
    PageShape page{static_cast<float>(tk::WindowInfoQuery(1)), height};
    if (height > 0.0f)
        page.coveredTop = std::min(static_cast<float>(coveredTopRows()), height) / height *
                          util::kPageHeight;
    return page;
}

void startPage() {
    util::PLOTXY(drawingOnScreen() ? 1.0f : 0.0f, 0.0f, 1);
}

void useLineWidth(int pixels) {
    // Tenths of a point at the window's logical inch, to the nearest tenth.
    tk::SetLineThickness(pixels, (pixels * 1440 / tk::kWindowPixelsPerInch + 1) / 2);
}

void useGraphFont() {
    tk::GrTextFont(102, 1, 0.013f, 0.04f);
}

}  // namespace views
