/*
 * Picks how the program shows its windows when it starts. An optional virtual screen size comes
 * from PELK_SCREEN, then PELK_BACKEND and DISPLAY choose between headless and an X11 presenter. An
 * opened presenter is kept in a file-level pointer and installed with setPresenter; stopBackend
 * uninstalls it before destroying it.
 */
#include "platform/x11/backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/window/screen.h"
#include "platform/x11/x11_presenter.h"

namespace win {
namespace {
std::unique_ptr<x11::X11Presenter> running;
}

Backend startBackend() {
    // PELK_SCREEN=WIDTHxHEIGHT sets the size of the virtual screen.
    if (const char* size = std::getenv("PELK_SCREEN")) {
        int w = 0, h = 0;
        // Both numbers must parse and fall in 320..8192 by 200..8192: "1024x768" resizes the
        // screen, while "100x100" or "800" leaves it as it was.
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 320 && h >= 200 && w <= 8192 &&
            h <= 8192) {
            ScreenConfig sc = screenConfig();
            sc.width = w;
            sc.height = h;
            configureScreen(sc);
        }
    }
    const char* forced = std::getenv("PELK_BACKEND");
    if (forced && std::strcmp(forced, "headless") == 0) return Backend::Headless;
    const char* display = std::getenv("DISPLAY");
    const bool wantX11 = (forced && std::strcmp(forced, "x11") == 0) || (display && *display);
    if (!wantX11) return Backend::Headless;
    running = x11::X11Presenter::open();
    if (!running) {
        if (display && *display)
            std::fprintf(stderr, "Cannot open the X display \"%s\"; running without a window.\n",
                         display);
        else
            std::fprintf(
                stderr,
                "Cannot open an X display: DISPLAY names none; running without a window.\n");
        return Backend::Headless;
    }
    setPresenter(running.get());
    return Backend::X11;
}

void stopBackend() {
    if (!running) return;
    setPresenter(nullptr);
    running.reset();
}

}  // namespace win
