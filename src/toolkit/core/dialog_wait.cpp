#include "toolkit/core/dialog_wait.h"

#include <utility>

#include "platform/window/modal_wait.h"
#include "toolkit/core/event_wait.h"
#include "toolkit/core/frozen_copy.h"

namespace tk {

namespace {

WindowEventHandler& windowEventHandler() {
    static WindowEventHandler handler;
    return handler;
}

// Word 3 of an expose or resize is 1 when a dialog's field sent it: the
// dialog's own, which its wait takes.
constexpr int kFieldEvent = 1;

// A window's event handed to the program; a frozen window drawn again keeps
// its new picture.
void giveWindowEvent(int type, const EventRecord& record) {
    if (!windowEventHandler()) return;
    windowEventHandler()(type, record);
    FrozenCopiesRenew();
}

}  // namespace

void KeepWindowsDrawn() {
    // Without the program's handler the events wait for its loop.
    if (!windowEventHandler()) return;
    int type = 0;
    EventRecord record{};
    while (EventTakeOwedWindowEvent(type, record))
        giveWindowEvent(type, record);
}

void setWindowEventHandler(WindowEventHandler handler) {
    windowEventHandler() = std::move(handler);
    win::setModalKeeper(windowEventHandler() ? KeepWindowsDrawn : win::ModalKeeper{});
}

bool isWindowEvent(int type) {
    return type == Expose || type == Resize || type == CloseRequest;
}

void DialogEventWait(int& type, EventRecord& record) {
    for (;;) {
        EventWait(type, record);
        const bool fields = type != CloseRequest && record[3] == kFieldEvent;
        if (!isWindowEvent(type) || fields) return;
        giveWindowEvent(type, record);
    }
}

}  // namespace tk
