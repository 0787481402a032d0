/*
 * Draws a box around the vertex that each waiting lock mode holds on the model section. It draws
 * only while a lock mode waits and the model is shown, and the follower's box is smaller than the
 * leader's.
 */
#include "shell/click_mode_marks.h"

#include "files/view_settings.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/shell_state.h"
#include "util/pen_plotter.h"
#include "views/model_section.h"

namespace shell {

namespace {

void markVertex(int v, float half) {
    const model::PolygonModel& m = workingModel();
    // A vertex number outside 1..vertex count, such as 0 before the mode holds a vertex, draws
    // nothing.
    if (v < 1 || v > m.vertexCount()) return;
    util::AxisRecord& a = sectionAxis();
    util::PLOTXY(a.originX, a.originY, -3, a);
    util::SETPEN(files::viewSettings().K_LOCK);
    views::DRAWVERTEXBOX(m, v, half, a);
}

}  // namespace

void drawClickModeMarks() {
    const MainLoopState& m = mainLoop();
    if (!(m.FollowerLockMode || m.LeaderLockMode) || !files::viewSettings().LSHOWMODEL) return;
    selectProfileWindow();
    const EditState& e = editState();
    if (m.FollowerLockMode) markVertex(e.LockFollower, 0.03f);
    if (m.LeaderLockMode) markVertex(e.LockLeader, 0.05f);
    util::PLOTXY(0.0f, 0.0f, 3);
}

}  // namespace shell
