#include "shell/vertex_locking.h"

#include <cmath>
#include <vector>

#include "files/session_state.h"
#include "files/view_settings.h"
#include "model/body_nesting.h"
#include "model/vertex_locks.h"
#include "model/picking.h"
#include "shell/click_mode_marks.h"
#include "shell/lock_dialogs.h"
#include "shell/menus.h"
#include "shell/model_commands.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/resources/editing_ids.h"
#include "shell/rubber_bands.h"
#include "shell/shell_state.h"
#include "shell/view_commands.h"
#include "shell/window_views.h"
#include "util/axis_scaling.h"
#include "util/graph_curves.h"
#include "util/message_boxes.h"
#include "util/pen_plotter.h"
#include "views/hit_model_section.h"

namespace shell {

namespace {

bool locked(const model::PolygonModel& m, int v) {
    return m.IPOINT(v) != v;
}

// The vertex the pop-up opened on, when it still exists.
int popupVertex() {
    const int v = pointerState().PopupVertex;
    return v >= 1 && v <= workingModel().vertexCount() ? v : 0;
}

// Locks were made: they are shown, and View > Locks says so.
void showLocks() {
    files::sessionState().LVLocks = true;
    showViewSwitches(profileWindow());
}

enum class Shown { AsTheyWere, Made };

// `change` applied to the working model's leader links: locks made are
// shown only when a link did change, and the section is redrawn. Answers
// whether a link changed.
template <class Change>
bool changeLinks(Change change, Shown shown = Shown::AsTheyWere) {
    model::PolygonModel& m = workingModel();
    const std::vector<int> before = m.IPOINT.values();
    change(m);
    const bool changed = m.IPOINT.values() != before;
    if (shown == Shown::Made && changed) showLocks();
    refreshProfileWindow();
    return changed;
}

// Locks `follower` to `leader` as changeLinks does, without a chain;
// answers false when that lock stood already.
bool lockPair(int follower, int leader) {
    return changeLinks(
        [follower, leader](model::PolygonModel& m) {
            model::lockWithoutChain(m, follower, leader);
        },
        Shown::Made);
}

void unlockAllCommand(int window) {
    const int v = popupVertex();
    if (window != profileWindow() || v == 0) return;
    changeLinks([v](model::PolygonModel& m) {
        for (int i = 1; i <= m.vertexCount(); ++i)
            if (i != v && m.IPOINT(i) == v) m.IPOINT(i) = i;
    });
}

void unlockVertexCommand(int window) {
    const int v = popupVertex();
    if (window != profileWindow() || v == 0) return;
    changeLinks([v](model::PolygonModel& m) { m.IPOINT(v) = v; });
}

void lockEdgeCommand(int window) {
    const int a = popupVertex(), b = pointerState().PopupEdgeVertex;
    model::PolygonModel& m = workingModel();
    if (window != profileWindow() || a == 0 || b < 1 || b > m.vertexCount()) return;
    const int body = shellSession().PopupBody;
    if (model::layerClosingVertex(m, body, a) || model::layerClosingVertex(m, body, b)) {
        util::WINMSG("A layer's extension ends far out, at no vertex of its own: "
                     "lock the layer's end vertex instead");
        return;
    }
    const bool la = locked(m, a), lb = locked(m, b);
    if (la && lb) {
        util::WINMSG("Both vertices are locked to other vertices");
        return;
    }
    // Locked again the other way round, the lock would only change hands.
    if (m.IPOINT(a) == b || m.IPOINT(b) == a) {
        util::WINMSG("The vertices of this edge are already locked together");
        return;
    }
    // The vertex that becomes a follower hands its own followers over.
    if (!la && lb)
        lockPair(a, b);
    else
        lockPair(b, a);
}

void unlockEdgeCommand(int window) {
    const int a = popupVertex(), b = pointerState().PopupEdgeVertex;
    model::PolygonModel& m = workingModel();
    if (window != profileWindow() || a == 0 || b < 1 || b > m.vertexCount()) return;
    // Redrawn, or the freed vertices would still be drawn as locked.
    changeLinks([a, b](model::PolygonModel& w) {
        w.IPOINT(a) = a;
        w.IPOINT(b) = b;
    });
}

void lockBodyCommand(int window) {
    const int b = shellSession().PopupBody;
    model::PolygonModel& m = workingModel();
    if (window != profileWindow() || b < 1 || b > m.NBOD) return;
    const int f = m.IV1(b);
    const int l = m.LAYER(b) ? m.IV2(b) - 4 : m.IV2(b);
    auto inside = [&](int v) { return v >= f && v <= l; };
    // The first vertex leads the others: one that follows outside would
    // make a chain of them, and a drag of its leader would tear the body.
    bool lockedOut = false, lockedIn = false;
    for (int v = f; v <= l; ++v)
        lockedOut = lockedOut || !inside(m.IPOINT(v));
    for (int v = 1; v <= m.vertexCount(); ++v)
        lockedIn = lockedIn || (!inside(v) && inside(m.IPOINT(v)));
    if (lockedOut)
        util::WINMSG(
            "At least one vertex of this body is locked to a vertex on another body\r\n\r\n"
            "Cannot lock body together");
    if (lockedIn)
        util::WINMSG(
            "At least one vertex of another body is locked to a vertex on this body\r\n\r\n"
            "Cannot lock body together");
    if (lockedOut || lockedIn) return;
    // The first vertex may follow one of its own body's: the lock that
    // reaches it frees it to lead.
    const bool made = changeLinks(
        [f, l](model::PolygonModel& w) {
            for (int v = f + 1; v <= l; ++v)
                model::lockWithoutChain(w, v, f);
        },
        Shown::Made);
    if (!made)
        util::WINMSG(l > f ? "The body's vertices are already locked together"
                           : "The layer has a single vertex: there is nothing to lock together");
}

void unlockVerticesCommand(int window) {
    if (window != profileWindow()) return;
    changeLinks([](model::PolygonModel& m) {
        for (int v = 1; v <= m.vertexCount(); ++v)
            if (vertexInSelectionBox(m, v)) m.IPOINT(v) = v;
    });
}

void lockTogetherCommand(int window) {
    if (window != profileWindow()) return;
    // A lone vertex has nothing to be locked to: made a leader, it would be
    // freed from the vertex it follows.
    const model::PolygonModel& boxed = workingModel();
    int count = 0;
    for (int v = 1; v <= boxed.vertexCount() && count < 2; ++v)
        count += vertexInSelectionBox(boxed, v) ? 1 : 0;
    if (count < 2) {
        util::WINMSG("Box two or more vertices to lock them together");
        return;
    }
    const bool made = changeLinks(
        [](model::PolygonModel& m) {
            const int n = m.vertexCount();
            // The first boxed vertex leads the others. A lock it has to a
            // vertex outside the box stays, the others following that
            // vertex with it; one to a boxed vertex is turned round.
            int leader = 0;
            for (int v = 1; v <= n; ++v) {
                if (!vertexInSelectionBox(m, v)) continue;
                if (leader == 0)
                    leader = v;
                else
                    model::lockWithoutChain(m, v, leader);
            }
        },
        Shown::Made);
    if (!made) util::WINMSG("The boxed vertices are already locked together");
}

void snapAndLockCommand(int window) {
    const int v = popupVertex();
    if (window != profileWindow() || v == 0) return;
    model::PolygonModel& m = workingModel();
    // The vertex joins another body: snapped onto one of its own body's it
    // would fold an edge to nothing.
    int at = 0, body = 0;
    model::FINDIB(v, at, body, m);
    float best = 1.0E30f;
    const int n =
        model::NEARSTOWNLEADER(m.XVRT(v), m.ZVRT(v), body, v, views::sectionPickScale(), best, m);
    if (n <= 0 || n == v) {
        util::WINMSG("No free vertex of another body to snap to");
        return;
    }
    // The nearest leader may lie anywhere: a snap whose edges cross is taken back.
    const model::PolygonModel before = m;
    m.XVRT(v) = m.XVRT(n);
    m.ZVRT(v) = m.ZVRT(n);
    // Its followers come along, before the lock hands them to the new leader,
    // and a layer it ends is laid from there.
    model::carryFollowers(m, before);
    model::lockWithoutChain(m, v, n);
    if (takeBackIfIllegal(before, "Snapping vertex creates illegal body")) return;
    verticesChanged(m);
    showLocks();
    refreshProfileWindow();
}

// Lock This Vertex To Another: the vertex waits for its leader.
void lockToAnotherCommand(int window) {
    const int v = popupVertex();
    if (window != profileWindow() || v == 0) return;
    EditState& e = editState();
    LEADERON(profileWindow());
    mainLoop().FollowerLockMode = true;
    e.LockFollower = v;
    e.LockFollowerX = workingModel().XVRT(v);
    e.LockFollowerZ = workingModel().ZVRT(v);
    drawClickModeMarks();
    MENUSOFF();
}

// Lock Other Vertices To This Vertex: followers are picked one by one.
void lockOthersCommand(int window) {
    const int v = popupVertex();
    if (window != profileWindow() || v == 0) return;
    FOLLOWERON(profileWindow());
    editState().LockLeader = v;
    mainLoop().LeaderLockMode = true;
    drawClickModeMarks();
    MENUSOFF();
}

// The menus wait like those of the other lock modes: a command that put
// another model in place would leave the picked follower naming a vertex
// of a model that is gone.
void lockPairsCommand(int window) {
    if (window != profileWindow()) return;
    PAIRON(profileWindow());
    mainLoop().PairLockMode = true;
    editState().PairExpectFollower = true;
    MENUSOFF();
}

bool vertexOfModel(int v) {
    return v >= 1 && v <= workingModel().vertexCount();
}

void followerClick(int v) {
    EditState& e = editState();
    model::PolygonModel& m = workingModel();
    if (!vertexOfModel(e.LockFollower)) return;
    // The waiting vertex clicked again: it waits on for another leader.
    if (v == e.LockFollower) {
        LEADERNEW(profileWindow(),
                  "A vertex cannot be its own Leader! Please select a different leader:");
        return;
    }
    if (locked(m, v)) {
        LEADERNEW(profileWindow());
        return;
    }
    // A box may have given the waiting vertex followers: they go along.
    const bool made = lockPair(e.LockFollower, v);
    closeLeaderMode();
    // A box locked it so while the mode waited: the user sees why nothing moved.
    if (!made) util::WINMSG("The vertex already follows that Leader");
}

void leaderClick(int v) {
    model::PolygonModel& m = workingModel();
    if (!vertexOfModel(editState().LockLeader)) return;
    if (v == editState().LockLeader) {
        FOLLOWERNEW(profileWindow(), "The Leader cannot follow itself!");
        return;
    }
    if (model::LOCKSPRESENT(m, v)) {
        FOLLOWERNEW(profileWindow());
        return;
    }
    // A box may have made the leader a follower: the lock goes to its leader.
    if (lockPair(v, editState().LockLeader))
        FOLLOWERON(profileWindow());
    else
        FOLLOWERNEW(profileWindow(), "That vertex already follows this Leader!");
}

void pairClick(int v) {
    EditState& e = editState();
    PointerState& p = pointerState();
    if (e.PairExpectFollower || !vertexOfModel(e.PairFollower)) {
        // The rubber line runs from the follower (see moveRubberLine).
        p.PressButton = 0;
        e.PairFollower = v;
        e.PairRubberLine = true;
        util::SETPEN(13);
        PAIRLEADER();
        e.PairExpectFollower = false;
        return;
    }
    // The follower clicked again: its leader is still to be picked.
    if (v == e.PairFollower) {
        PAIRREFUSED("A vertex cannot lead itself: select another Leader...");
        return;
    }
    e.PairRubberLine = false;
    eraseRubberLine();
    e.PairExpectFollower = true;
    if (lockPair(e.PairFollower, v))
        PAIRFOLLOWER();
    else
        PAIRREFUSED("Already locked together. Ready to select Follower...");
}

}  // namespace

void addLockCommands(CommandTable& t) {
    t.set(CMD_UNLOCKALL, unlockAllCommand);
    t.set(CMD_UNLOCKVERTEX, unlockVertexCommand);
    t.set(CMD_LOCKEDGE, lockEdgeCommand);
    t.set(CMD_UNLOCKEDGE, unlockEdgeCommand);
    t.set(CMD_LOCKBODY, lockBodyCommand);
    t.set(CMD_UNLOCKVERTICES, unlockVerticesCommand);
    t.set(CMD_LOCKTOGETHER, lockTogetherCommand);
    t.set(CMD_SNAPLOCK, snapAndLockCommand);
    t.set(CMD_LOCKTOANOTHER, lockToAnotherCommand);
    t.set(CMD_LOCKOTHERS, lockOthersCommand);
    t.set(CMD_LOCKPAIRS, lockPairsCommand);
}

void lockModeClick(int vertex) {
    const MainLoopState& m = mainLoop();
    if (!vertexOfModel(vertex)) return;
    if (m.FollowerLockMode && !m.DigitisingBody)
        followerClick(vertex);
    else if (m.LeaderLockMode)
        leaderClick(vertex);
    else if (m.PairLockMode)
        pairClick(vertex);
}

// Redrawn: the follower's box would stay, and a new lock would not be drawn
// as the locks are.
void closeLeaderMode() {
    LEADEROFF();
    mainLoop().FollowerLockMode = false;
    MENUSON();
    refreshProfileWindow();
}

// The leader's box goes with the mode: a box left on the screen would say a
// leader still waits for followers.
void closeFollowersMode() {
    FOLLOWEROFF();
    MainLoopState& m = mainLoop();
    m.FollowerLockMode = m.LeaderLockMode = false;
    MENUSON();
    refreshProfileWindow();
}

void closePairsMode() {
    PAIROFF();
    mainLoop().PairLockMode = false;
    editState().PairRubberLine = false;
    eraseRubberLine();
    MENUSON();
}

}  // namespace shell
