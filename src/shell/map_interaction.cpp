/*
 * Handles the mouse over the map in the main window and the profile list. Each move runs the map
 * read-out with the session's MapHoverProfile and the highlight services; clicks act on the line
 * MapHoverProfile names. A held press drives the zoom box or the traced polyline, and zoomMap
 * applies a finished box to the map axis after keeping a backup. Choosing from the profile list
 * opens a profile, or with the first entry closes the open one after offering to save.
 */
#include "shell/map_interaction.h"

#include "files/session_state.h"
#include "files/view_settings.h"
#include "model/profile_database.h"
#include "shell/database_commands.h"
#include "shell/map_view_dialog.h"
#include "shell/menus.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/resources/resource_ids.h"
#include "shell/rubber_bands.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/window_views.h"
#include "shell/zoom_box.h"
#include "toolkit/core/menus.h"
#include "toolkit/core/window_api.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/field_lists.h"
#include "util/graph_zoom.h"
#include "views/hit_map.h"
#include "views/map_view.h"

namespace shell {

namespace {

// Pen of the hover highlight, used both to draw it and to take it off.
constexpr int kHoverPen = 3;

// The line of a profile drawn in exclusive-or: once to highlight it, again
// to take the highlight off.
void highlight(int profile, int pen) {
    // Numbers outside 1..NPROF draw nothing.
    if (profile >= 1 && profile <= database().NPROF)
        views::MARKPFLONMAP(database().profile(profile), mainLoop().MapAxis, pen);
}

const views::MapHoverServices& mapServices() {
    // Built once; MAPODOM gets the in-graph test and the highlighter through it.
    static const views::MapHoverServices services{
        [](float e, float n, const util::AxisRecord& axis) { return util::LINGRAPH(e, n, axis); },
        [](int profile, const util::AxisRecord&, int pen) { highlight(profile, pen); }};
    return services;
}

}  // namespace

void unhighlightMapLine() {
    ShellSession& s = shellSession();
    // Drawn again with the same pen to take the highlight off, then forgotten, so a second call
    // draws nothing.
    if (s.MapHoverProfile > 0) highlight(s.MapHoverProfile, kHoverPen);
    s.MapHoverProfile = 0;
}

void mapMouseMove(int x, int y, bool hold) {
    if (hold) {
        // Zoom mode takes precedence over the polyline; without a hold only the read-out runs.
        if (files::sessionState().LZOOM)
            moveRubberBox(0, x, y, true);
        else if (files::viewSettings().LPOLYLINE)
            movePolyline(x, y, !shellSession().RubberPolyShown);
    }
    tk::OutputWindowSelect(0);
    views::MAPODOM(database(), inchesX(x), inchesY(y), mainLoop().MapAxis,
                   shellSession().MapHoverProfile, mapServices(), hoverOutput());
}

void mapLeftClick() {
    ShellSession& s = shellSession();
    const int target = s.MapHoverProfile;
    // With no line under the cursor, or a number beyond NPROF, the click does nothing.
    if (target <= 0 || target > database().NPROF) return;
    tk::OutputWindowSelect(0);
    chooseProfile(target);
}

void mapRightClick(int x, int y) {
    ShellSession& s = shellSession();
    tk::OutputWindowSelect(0);
    if (s.MapHoverProfile > 0) {
        // The line is kept in MapHitProfile for the pop-up's commands.
        s.MapHitProfile = s.MapHoverProfile;
        tk::MenuFloating(IDM_MAPPROFILE, x, y);
        return;
    }
    // Away from any line, the click opens the map properties instead.
    s.MapHitProfile = 0;
    int status = 0;  // OK or Cancel: the dialog has redrawn the map itself
    VIEWDLGMAP(database(), mainLoop().MapAxis, status);
}

void zoomMap() {
    MainLoopState& m = mainLoop();
    const ZoomBox box = zoomBox(0);
    // A box that is no zoom leaves both the axis and its backup untouched.
    if (!zooms(box)) return;
    m.MapAxisBackup = m.MapAxis;
    util::ZOOMBOX(box.ax, box.ay, box.bx, box.by, m.MapAxis);
    // The redraw lays the box's range out at one scale on both axes for
    // the window (views::layoutMap).
    refreshMap();
}

void profileListSelected() {
    ShellSession& s = shellSession();
    tk::OutputWindowSelect(0);
    int item = 0;
    tk::DlgSelect(IDD_PROFILELIST);
    tk::DlgGetMenu(IDC_PROFILELIST, item);
    // The first entry stands for no profile, so entry n is profile n-1: entry 3 opens profile 2,
    // entry 1 gives 0.
    const int chosen = item - 1;
    if (chosen > 0 && chosen <= database().NPROF) {
        // Cancelled: the list shows the open profile again.
        if (!chooseProfile(chosen)) SHOWLISTS(database(), s.ListDialog);
        return;
    }
    // The entry of no profile closes the open one.
    if (currentProfile() <= 0) return;
    // Declining the save offer keeps the profile open and puts the list back on it.
    if (!offerProfileSave()) {
        SHOWLISTS(database(), s.ListDialog);
        return;
    }
    unmarkCurrentProfile();
    CLOSEPFLINE(workingProfile());
    currentProfile() = 0;
    closeProfileWindow();
    SHOWLISTS(database(), s.ListDialog);
}

}  // namespace shell
