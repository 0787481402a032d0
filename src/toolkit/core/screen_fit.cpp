/*
 * Brings window frames onto the present screen: withinScreen caps a size by the screen's,
 * frameOnScreen caps width and height first and then clamps the corner, and keepFrameOnScreen
 * applies this to an open window's rectangle.
 */
#include "toolkit/core/screen_fit.h"

#include <algorithm>

namespace tk {

win::SIZE screenSize() {
    return {win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN)};
}

int withinScreen(int size, int screen) {
    // A screen reported as 0 or less still bounds a size to 1 pixel, never to 0.
    return std::min(size, std::max(screen, 1));
}

win::RECT frameOnScreen(int left, int top, int width, int height) {
    const win::SIZE screen = screenSize();
    width = withinScreen(width, screen.cx);
    height = withinScreen(height, screen.cy);
    // Clamped after the width is capped, so the bound is never negative; on a 1024-pixel screen,
    // left 900 with width 300 becomes 724.
    left = std::clamp(left, 0, std::max(0, screen.cx - width));
    top = std::clamp(top, 0, std::max(0, screen.cy - height));
    return {left, top, left + width, top + height};
}

void keepFrameOnScreen(win::HWND frame) {
    win::RECT r{};
    if (!frame || !win::GetWindowRect(frame, &r)) return;
    const win::RECT on = frameOnScreen(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (on.left == r.left && on.top == r.top && on.right == r.right && on.bottom == r.bottom)
        return;
    win::SetWindowPos(frame, nullptr, on.left, on.top, on.right - on.left, on.bottom - on.top,
                      win::SWP_NOACTIVATE | win::SWP_NOZORDER);
}

}  // namespace tk
