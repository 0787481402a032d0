#pragma once
// The one wait of every modal loop: the window layer's dialog boxes and
// message boxes, and the program's own modal windows, take their next
// message here. The program may bind what keeps its other windows drawn
// while the box waits (their expose and resize handled at once, not once
// the box is gone).

#include <functional>

#include "platform/window/user_api.h"

namespace win {

// Runs before a modal loop waits for its next message; empty: nothing.
using ModalKeeper = std::function<void()>;
void setModalKeeper(ModalKeeper keeper);

// As GetMessageA(m, nullptr, 0, 0), after the keeper ran.
BOOL ModalGetMessage(MSG* m);

}  // namespace win
