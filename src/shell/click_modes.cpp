/*
 * Tracks whether a click mode is waiting and ends all click modes together. endClickModes clears
 * the mode flags, the vertex and body numbers they hold, and the rubber line. It turns the menus
 * back on only when a mode was running. forgetTargets clears the hover and pop-up records of the
 * working profile. leaveWorkingProfile cancels the gesture first and then runs both.
 * followRenumbering maps every held vertex number through the renumbering and closes a lock mode
 * whose own vertex went.
 */
#include "shell/click_modes.h"

#include "model/session_state.h"
#include "model/vertex_edit.h"
#include "shell/digitising.h"
#include "shell/interaction.h"
#include "shell/lock_dialogs.h"
#include "shell/menus.h"
#include "shell/pointer_state.h"
#include "shell/rubber_bands.h"
#include "shell/shell_state.h"
#include "shell/vertex_locking.h"

namespace shell {

namespace {

void endClickModes() {
    // This is read before the flags are cleared, because afterwards clickModeRunning would report
    // false and the menus would stay off.
    const bool running = clickModeRunning();
    EditState& e = editState();
    if (e.PairRubberLine || shellSession().RubberLineShown) eraseRubberLine();
    closeClickModeDialogs();
    MainLoopState& m = mainLoop();
    m.PairLockMode = m.LeaderLockMode = m.FollowerLockMode = false;
    e.PairRubberLine = false;
    e.PairExpectFollower = true;
    e.PairFollower = e.LockFollower = e.LockLeader = 0;
    e.SplitBody = e.SplitFirstVertex = 0;
    shellSession().SplitBodyMode = false;
    cancelDigitising();
    if (running) MENUSON();
}

// What the hover tests and the pop-ups recorded about the working profile.
void forgetTargets() {
    PointerState& p = pointerState();
    p.model = views::ModelHits{};
    p.label = views::LabelHits{};
    p.HighlightedLabel = 0;
    p.HitDataPoint = 0;
    p.PressOnVertex = false;
    p.PressBody = p.PressEdgeBody = p.PressEdgeVertex = p.PressLabel = 0;
    p.PopupVertex = p.PopupEdgeVertex = p.PopupLabel = p.PopupPoint = 0;
    p.PopupMenu = 0;
    shellSession().PopupBody = 0;
}

}  // namespace

bool clickModeRunning() {
    const MainLoopState& m = mainLoop();
    return m.PairLockMode || shellSession().SplitBodyMode || m.LeaderLockMode ||
           m.FollowerLockMode || m.DigitisingBody;
}

void leaveWorkingProfile() {
    cancelGesture();
    endClickModes();
    forgetTargets();
}

void followRenumbering(const model::Renumbering& r) {
    // A free point's leader is the number it will have: the vertex count
    // plus its place in the outline.
    model::NewBodyBuffer& b = model::newBodyBuffer();
    for (int i = 1; i <= b.n; ++i) {
        int& leader = b.leader[static_cast<std::size_t>(i - 1)];
        // A leader past the old vertex count is a free point's number, not a vertex, so it is not
        // mapped. For example, with 10 vertices before and 8 after, leader 12 at i = 2 gives
        // vertex 0 and becomes 8 + 2 = 10.
        const int vertex = leader <= r.countBefore() ? r.now(leader) : 0;
        leader = vertex > 0 ? vertex : r.countAfter() + i;
    }
    EditState& e = editState();
    for (auto put = e.PutForOutline.begin(); put != e.PutForOutline.end();) {
        put->vertex = r.now(put->vertex);
        // A placement whose vertex went (mapped to 0) is dropped. erase returns the entry after
        // it, so the loop neither skips nor revisits an entry.
        put = put->vertex > 0 ? put + 1 : e.PutForOutline.erase(put);
    }
    e.SplitFirstVertex = r.now(e.SplitFirstVertex);
    e.PairFollower = r.now(e.PairFollower);
    e.LockLeader = r.now(e.LockLeader);
    e.LockFollower = r.now(e.LockFollower);
    const MainLoopState& m = mainLoop();
    // This is checked after the numbers are mapped: a 0 here means the mode's own vertex was
    // removed by the renumbering.
    if (m.LeaderLockMode && e.LockLeader == 0) closeFollowersMode();
    if (m.FollowerLockMode && e.LockFollower == 0) closeLeaderMode();
}

}  // namespace shell
