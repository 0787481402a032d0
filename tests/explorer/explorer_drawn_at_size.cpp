// drawn-at-size: after every step the main and the profile window, shown and
// not minimised, hold a picture drawn at the size they have, whatever waits
// for the user: the views, or an editor waiting in the program's own loop.
// A window resized while an editor waits is drawn then, not left blank or
// cut until the editor closes. A modal box runs the platform's own loop,
// which keeps a window's events for the program's next wait: there the
// windows are not judged.

#include <string>
#include <utility>

#include "explorer.h"
#include "explorer_windows.h"
#include "shell/shell_state.h"
#include "shell/window_views.h"
#include "toolkit/dialogs/dialog_table.h"

namespace explorer {

void checkDrawnAtSize(const std::function<void(const Failure&)>& report,
                      const std::function<void(const std::string&)>& reached) {
    const Front f = front();
    if (f == Front::Menu) return;
    if (f == Front::Dialog && frontDialog() != tk::dialogTable().semiModelessTop) return;
    for (const auto& [name, window] : {std::pair{"main", 0}, {"prof", shell::profileWindow()}}) {
        const win::HWND h = windowNamed(name);
        if (!h || window < 0 || !win::IsWindowVisible(h) || win::IsIconic(h)) continue;
        reached(f == Front::Dialog ? "checked a window is drawn at its size while an editor waits"
                                   : "checked a window is drawn at its size");
        if (shell::drawnAtThisSize(window)) continue;
        report({"drawn-at-size", std::string("the ") + (window == 0 ? "main" : "profile") +
                                     " window was left without a picture at its size"});
        return;
    }
}

}  // namespace explorer
