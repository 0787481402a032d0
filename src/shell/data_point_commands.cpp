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
#include "views/data_graph.h"

namespace shell {

namespace {

bool inBox(const model::ProfileLine& w, int i) {
    return stationInSelectionBox(w, i);
}

// Deletes stations (answering whether any went). A deleted station took its
// surface point along: a body may cross the surface now, which is told
// once, however many went.
void deletePoints(const std::function<bool()>& remove) {
    editKeepingTheView([&] {
        if (!remove()) return false;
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
    deletePoints([&] {
        model::DELETEPOINT(w, p.PopupPoint);
        return true;
    });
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
    int status = 0;
    PROCEEDDLG("Delete select - are you sure?", status);
    if (status != 0) return;
    deletePoints([&] {
        const int before = w.NSTA;
        for (int i = w.NSTA; i >= 1; --i) {
            if (!inBox(w, i)) continue;
            int station = i;
            model::DELETEPOINT(w, station);
        }
        return w.NSTA != before;
    });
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
