#pragma once
// A window of its own on the desktop stands wholly on the present screen: a
// place or size asked for beyond it (kept from a larger screen or a second
// monitor, or no screen's size at all) is brought onto it. A size is bounded
// before any frame is measured around it, so that neither the frame
// arithmetic nor a window's surface grows beyond the screen.

#include "platform/window/user_api.h"

namespace tk {

// The present screen's size in pixels.
win::SIZE screenSize();

// A client size asked for, no larger than the screen's.
int withinScreen(int size, int screen);

// The frame moved, and shrunk where it is larger than the screen, so that
// it lies wholly on the screen; a frame already on it stays as it is.
win::RECT frameOnScreen(int left, int top, int width, int height);

// The same for the frame of an open window, moved there when it was not.
void keepFrameOnScreen(win::HWND frame);

}  // namespace tk
