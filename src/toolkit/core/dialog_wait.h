#pragma once
// A dialog that waits for its user takes its own events only: the events of
// the program's windows met meanwhile (expose, resize, close request) go to
// the handler the program gave, as its main loop takes them, so that no
// window is left undrawn or unclosed by a wait.

#include <functional>

#include "toolkit/core/event_queue.h"

namespace tk {

using WindowEventHandler = std::function<void(int type, const EventRecord& record)>;

// The program's handler of window events met while a dialog waits.
void setWindowEventHandler(WindowEventHandler handler);
// Whether TYPE is one of the events a window has whatever a dialog does.
bool isWindowEvent(int type);
// The next event that is no window's (those met before it went to the
// handler): every wait of a dialog for its user goes through here.
void DialogEventWait(int& type, EventRecord& record);

}  // namespace tk
