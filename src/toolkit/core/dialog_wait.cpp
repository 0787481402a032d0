#include "toolkit/core/dialog_wait.h"

#include <utility>

#include "toolkit/core/event_wait.h"

namespace tk {

namespace {

WindowEventHandler& windowEventHandler() {
    static WindowEventHandler handler;
    return handler;
}

// Word 3 of an expose or resize is 1 when a dialog's field sent it: the
// dialog's own, which its wait takes.
constexpr int kFieldEvent = 1;

}  // namespace

void setWindowEventHandler(WindowEventHandler handler) {
    windowEventHandler() = std::move(handler);
}

bool isWindowEvent(int type) {
    return type == Expose || type == Resize || type == CloseRequest;
}

void DialogEventWait(int& type, EventRecord& record) {
    for (;;) {
        EventWait(type, record);
        const bool fields = type != CloseRequest && record[3] == kFieldEvent;
        if (!isWindowEvent(type) || fields) return;
        if (windowEventHandler()) windowEventHandler()(type, record);
    }
}

}  // namespace tk
