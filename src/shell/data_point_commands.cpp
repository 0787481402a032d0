#include "shell/data_point_commands.h"

#include <functional>

#include "model/profile_geometry.h"
#include "shell/calculate_commands.h"
#include "shell/edit_dialog_commands.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/resources/editing_ids.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/window_views.h"
#include "util/message_boxes.h"
#include "views/data_graph.h"

namespace shell {

namespace {

bool inBox(const model::ProfileLine& w, int i) {
    return stationInSelectionBox(w, i);
}

// Whether deleting the stations GONE picks leaves the profile a station: it
// keeps one at least, as the data editor and every import keep one. When it
// would not, the user is told and nothing is asked or deleted.
bool stationLeft(const model::ProfileLine& w, const std::function<bool(int)>& gone) {
    for (int i = 1; i <= w.NSTA; ++i)
        if (!gone(i)) return true;
    util::WINMSG("A profile keeps one station at least: the last is not deleted.");
    return false;
}

// Deletes the stations GONE picks. A deleted station took its surface point
// along: a body may cross the surface now, which is told once, however many
// went.
void deletePoints(const std::function<bool(int)>& gone) {
    model::ProfileLine& w = workingProfile();
    editKeepingTheView([&] {
        if (model::removeStations(w, gone) == 0) return false;
        judgeModelAfter("over the stations left");
        return true;
    });
}

template <bool Masked>
void maskPointCommand(int window) {
    PointerState& p = pointerState();
    model::ProfileLine& w = workingProfile();
    if (window != profileWindow() || !w.MASK.has(p.PopupPoint, p.PopupComponent)) return;
    w.MASK(p.PopupPoint, p.PopupComponent) = Masked;
    p.PopupPoint = 0;
    refreshProfileWindow();
}

void deletePointCommand(int window) {
    PointerState& p = pointerState();
    model::ProfileLine& w = workingProfile();
    if (window != profileWindow() || p.PopupPoint < 1 || p.PopupPoint > w.NSTA) return;
    const int point = p.PopupPoint;
    p.PopupPoint = 0;
    const auto gone = [point](int i) { return i == point; };
    if (stationLeft(w, gone)) deletePoints(gone);
}

template <bool Masked>
void maskPointsCommand(int window) {
    model::ProfileLine& w = workingProfile();
    if (window != profileWindow()) return;
    bool changed = false;
    // Each datum the box holds, of whichever component it is.
    for (int i = 1; i <= w.NSTA; ++i)
        for (int panel = 1; panel <= views::dataPanelCount(w); ++panel) {
            const int comp = views::panelComponent(w, panel);
            if (!datumInSelectionBox(w, i, panel) || !w.MASK.has(i, comp) ||
                static_cast<bool>(w.MASK(i, comp)) == Masked)
                continue;
            w.MASK(i, comp) = Masked;
            changed = true;
        }
    if (changed) refreshProfileWindow();
}

void deletePointsCommand(int window) {
    model::ProfileLine& w = workingProfile();
    if (window != profileWindow()) return;
    const auto gone = [&w](int i) { return inBox(w, i); };
    if (!stationLeft(w, gone)) return;
    int status = 0;
    PROCEEDDLG("Delete select - are you sure?", status);
    if (status != 0) return;
    deletePoints(gone);
}

}  // namespace

void addDataPointCommands(CommandTable& t) {
    t.set(CMD_MASKPOINT, maskPointCommand<true>);
    t.set(CMD_UNMASKPOINT, maskPointCommand<false>);
    t.set(CMD_DELETEPOINT, deletePointCommand);
    t.set(CMD_MASKPOINTS, maskPointsCommand<true>);
    t.set(CMD_UNMASKPOINTS, maskPointsCommand<false>);
    t.set(CMD_DELETEPOINTS, deletePointsCommand);
}

}  // namespace shell
