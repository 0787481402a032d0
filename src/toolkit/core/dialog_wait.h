#pragma once
// Every wait of a modal box, dialog or editor for its user keeps the
// program's windows live: the events of the program's windows met meanwhile
// (expose, resize, close request) go to the handler the program gave, as its
// main loop takes them, so that no window is left undrawn or unclosed by a
// wait. The waits that take toolkit events go through DialogEventWait; the
// message loops of the boxes and modal windows take their messages through
// win::ModalGetMessage, whose keeper hands the windows' events over the same
// way.

#include <functional>

#include "toolkit/core/event_queue.h"

namespace tk {

using WindowEventHandler = std::function<void(int type, const EventRecord& record)>;

// The program's handler of window events met while a dialog waits; it is
// also bound as the keeper of every modal message loop.
void setWindowEventHandler(WindowEventHandler handler);
// What a modal message loop runs before it waits (its keeper), and a wait
// for a started program at each step: the windows' expose and resize that
// messages left owed go to the handler now, not once the wait is over.
void KeepWindowsDrawn();
// Whether TYPE is one of the events a window has whatever a dialog does.
bool isWindowEvent(int type);
// The next event that is no window's (those met before it went to the
// handler): every wait of a dialog for its user goes through here.
void DialogEventWait(int& type, EventRecord& record);

}  // namespace tk
