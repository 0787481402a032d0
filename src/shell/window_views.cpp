#include "shell/window_views.h"

#include "files/view_services.h"
#include "files/view_settings.h"
#include "shell/click_mode_marks.h"
#include "shell/click_modes.h"
#include "shell/menus.h"
#include "shell/pointer_state.h"
#include "shell/rubber_bands.h"
#include "shell/shell_state.h"
#include "shell/view_commands.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/core/window_table.h"
#include "views/hit_data_graph.h"
#include "views/hit_map.h"
#include "views/hit_output.h"
#include "views/map_scaling.h"
#include "views/map_view.h"
#include "views/profile_scaling.h"
#include "views/profile_window.h"

namespace shell {

namespace {

ShellSession::DrawnSize clientSize(int window) {
    win::RECT r{};
    win::GetClientRect(tk::windowSystem().slots[static_cast<std::size_t>(window)].client, &r);
    return {r.right - r.left, r.bottom - r.top};
}

ShellSession::DrawnSize& drawnSize(int window) {
    return window == 0 ? shellSession().MapDrawnSize : shellSession().ProfileDrawnSize;
}

// A window just drawn whole needs no paint for what was uncovered before:
// the picture is all there.
void drawnWhole(int window) {
    win::ValidateRect(tk::windowSystem().slots[static_cast<std::size_t>(window)].client, nullptr);
    drawnSize(window) = clientSize(window);
}

}  // namespace

void refreshMap() {
    files::fitUnscaledMap(database(), mainLoop().MapAxis);
    tk::OutputWindowSelect(0);
    // The view draws nothing for an empty database; a map of profiles that
    // are gone must not stay on the screen.
    if (database().NPROF <= 0) tk::WindowFillRectangle();
    views::REFRESH(database(), mainLoop().MapAxis);
    forgetMapReadout();
    windowRedrawn(0);
    drawnWhole(0);
    ++shellSession().MapDrawings;
    showLastZoomState(0);
}

void forgetMapReadout() {
    tk::OutputWindowSelect(0);
    views::clearMapReadout(views::toolkitHoverOutput());
}

void rescaleMap() {
    views::DATARESCALE(database(), mainLoop().MapAxis);
}

void markCurrentProfile() {
    views::showProfileMark(database(), mainLoop().MapAxis, currentProfile());
}

void unmarkCurrentProfile() {
    views::hideProfileMark(database(), mainLoop().MapAxis);
}

bool drawnAtThisSize(int window) {
    return drawnSize(window) == clientSize(window);
}

void openProfileWindow() {
    // A new window has nothing drawn in it yet.
    shellSession().ProfileDrawnSize = {};
    const files::WindowPlacement& p = files::viewSettings().ProfileWindowPlacement;
    views::WINDOWPFL(profileWindow(), mainLoop().ProfileWindowSpec, p.x, p.y, p.width, p.height,
                     p.state, workingProfile().PNAME.view());
    SETMENUSTATESPL(workingProfile());
    showViewSwitches(profileWindow());
}

void refreshProfileWindow() {
    if (!profileWindowOpen()) return;
    files::fitUnscaledGraphs(workingProfile());
    tk::OutputWindowSelect(profileWindow());
    views::REFRESHPL(workingProfile());
    drawClickModeMarks();
    windowRedrawn(profileWindow());
    drawnWhole(profileWindow());
    ++shellSession().ProfileDrawings;
    showLastZoomState(profileWindow());
    views::profileSummary(workingProfile(), views::toolkitHoverOutput());
    // The summary took the station's read-out away: the pointer coming back
    // to that station must write it again.
    pointerState().dataHover.LastShownPoint = 0;
}

SharedLook sharedLook() {
    const files::ViewSettings& v = files::viewSettings();
    return {v.LineWidth, v.HICNAME};
}

void refreshBothWindows() {
    refreshMap();
    refreshProfileWindow();
}

void refreshAfterSettings(int window, const SharedLook& before) {
    if (sharedLook() != before)
        refreshBothWindows();
    else if (window == 0)
        refreshMap();
    else
        refreshProfileWindow();
}

void closeProfileWindow() {
    // No click mode may outlive the window it waits in: the main window
    // would ignore the user for good.
    if (profileWindowOpen()) leaveWorkingProfile();
    views::CLOSEIPLWIN();
}

}  // namespace shell
