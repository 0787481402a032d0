#pragma once
// The clipboard's text as the toolkit takes it: every paste of text into a
// field or a grid reads it here, so that what it becomes is judged by the
// one reader of a user's text (base/sheet_cells.h) at every door.

#include <string>

#include "platform/win_types.h"

namespace tk {

// The clipboard's text, when it has some; OWNER opens the clipboard.
bool pastedText(std::string& text, win::HWND owner);

}  // namespace tk
