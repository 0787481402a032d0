#pragma once
// The copies frozen windows paint from while a modal box is up.

#include "platform/win_types.h"

namespace tk {

// Takes the client's picture into BITMAP, when it holds none yet; answers
// whether it took one.
bool FrozenCopyTake(win::HWND client, win::HBITMAP& bitmap);
// A frozen window drawn again while the box waits keeps its new picture as
// the copy it paints from, and shows it once the box is gone.
void FrozenCopiesRenew();

}  // namespace tk
