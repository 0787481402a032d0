#include "platform/window/modal_wait.h"

#include <utility>

#include "platform/window/window_internal.h"

namespace win {
namespace {

ModalKeeper& keeper() {
    static ModalKeeper k;
    return k;
}

}  // namespace

void setModalKeeper(ModalKeeper k) {
    keeper() = std::move(k);
}

BOOL ModalGetMessage(MSG* m) {
    // The keeper runs each time the wait would block too: a window resized
    // by what the wait brought in (the window manager, a robot step) is
    // drawn before the box waits on.
    for (;;) {
        if (const ModalKeeper k = keeper()) k();
        if (detail::fetchMessage(m, nullptr, 0, 0, true, true)) break;
        detail::waitForWork();
    }
    return m->message == WM_QUIT ? FALSE : TRUE;
}

}  // namespace win
