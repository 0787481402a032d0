#include "shell/digitising.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "files/session_state.h"
#include "model/areas_and_nesting.h"
#include "model/body_finish.h"
#include "model/body_split.h"
#include "model/crossing_tests.h"
#include "model/model_check.h"
#include "model/picking.h"
#include "model/session_state.h"
#include "model/value_ranges.h"
#include "model/vertex_edit.h"
#include "model/vertex_locks.h"
#include "shell/calculate_commands.h"
#include "shell/click_modes.h"
#include "shell/lock_dialogs.h"
#include "shell/menus.h"
#include "shell/model_commands.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/rubber_bands.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/window_views.h"
#include "toolkit/core/os_services.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "util/graph_curves.h"
#include "util/message_boxes.h"
#include "util/pen_plotter.h"
#include "views/colour_ramp.h"
#include "views/hit_model_section.h"
#include "views/view_state.h"

namespace shell {

namespace {

constexpr int kNewBodyPen = 13;
constexpr char kHint[] =
    "Vertex insertion parameters can be changed during body/layer creation. Press Finish to "
    "complete creation.";

std::size_t at(int n) {
    return static_cast<std::size_t>(n - 1);
}

model::NewBodyBuffer& buffer() {
    return model::newBodyBuffer();
}

// Entries a finished outline needs beyond its digitised points.
int closingEntries() {
    return editState().DigitisingLayer ? 2 : 1;
}

// Plot origin at the section and the new-body pen, ready to draw.
util::AxisRecord& drawingOnSection() {
    selectProfileWindow();
    util::AxisRecord& a = sectionAxis();
    util::PLOTXY(a.originX, a.originY, -3, a);
    util::SETPEN(kNewBodyPen);
    return a;
}

void drawLastEdge() {
    const model::NewBodyBuffer& b = buffer();
    util::AxisRecord& a = drawingOnSection();
    util::GN_MOVE(b.X[at(b.n - 1)], b.Z[at(b.n - 1)], a);
    util::GN_DRAW(b.X[at(b.n)], b.Z[at(b.n)], a);
    util::GN_BOX_CP(b.X[at(b.n)], b.Z[at(b.n)], a);
}

// The fewest points an outline of the kind being digitised is made of.
int fewestPoints() {
    return editState().DigitisingLayer ? 1 : 3;
}

// The point of the outline that stands at (X, Z), 0 for none.
int outlinePointAt(float X, float Z) {
    const model::NewBodyBuffer& b = buffer();
    for (int i = 1; i <= b.n; ++i)
        if (b.X[at(i)] == X && b.Z[at(i)] == Z) return i;
    return 0;
}

// A click on a point already put would give an edge of no length: it is
// refused with the reason, the first point's with the way to close.
bool refusedOnAPoint(float X, float Z) {
    const int on = outlinePointAt(X, Z);
    if (on == 0) return false;
    insertionMessage(on == 1 && buffer().n >= fewestPoints()
                         ? "The outline's first point stands there: press Finish to close it"
                         : "A point of the outline stands there already",
                     kRed);
    tk::BeepSwitch(" ");
    return true;
}

// The edge from point `from` to point `to` of the buffer crosses the ground
// or a body of the model.
bool edgeCrosses(int from, int to) {
    const model::NewBodyBuffer& b = buffer();
    const model::Edge e{{b.X[at(from)], b.X[at(to)]}, {b.Z[at(from)], b.Z[at(to)]}};
    return model::edgeCrossesModel(workingModel(), e);
}

// The new edge n-1 to n against the model and the outline so far.
void checkNewEdge() {
    model::NewBodyBuffer& b = buffer();
    const bool illegal =
        edgeCrosses(b.n - 1, b.n) ||
        model::LCROSSSELF(std::span<const float>(b.X), std::span<const float>(b.Z), b.n, false);
    if (!illegal) {
        insertionMessage(kHint, kLightYellow);
        drawLastEdge();
        return;
    }
    if (files::sessionState().Illegal < 2) {
        insertionMessage("New vertex causes an illegal model", kRed);
        tk::BeepSwitch(" ");
        b.n -= 1;
        return;
    }
    bool stillCrosses = false;
    model::SHORTENEDGE(workingModel(), stillCrosses);
    if (stillCrosses) {
        insertionMessage("New edge cannot be shortened to avoid illegal model", kLightYellow);
        b.n -= 1;
        return;
    }
    insertionMessage("New edge shortened to avoid illegal model", kOrange);
    drawLastEdge();
}

// The edges digitised so far were legal when they were made, but a body
// may have been moved or reshaped across them since.
bool digitisedEdgesLegal() {
    for (int i = 2; i <= buffer().n; ++i) {
        if (!edgeCrosses(i - 1, i)) continue;
        util::WINMSG(editState().DigitisingLayer ? "Layer creates illegal edge"
                                                 : "Body creates illegal edge");
        return false;
    }
    return true;
}

// The edge from point `from` to point `to` of the buffer crosses the ground,
// the model or an edge of the outline's own line (points 1..n).
bool closingEdgeCrosses(int from, int to) {
    const model::NewBodyBuffer& b = buffer();
    const model::Segment xs{b.X[at(from)], b.X[at(to)]}, zs{b.Z[at(from)], b.Z[at(to)]};
    for (int i = 1; i < b.n; ++i) {
        const model::Segment xe{b.X[at(i)], b.X[at(i + 1)]}, ze{b.Z[at(i)], b.Z[at(i + 1)]};
        if (model::LCROSS(xs, zs, xe, ze)) return true;
    }
    return edgeCrosses(from, to);
}

// The closing edges of the outline; false (and the message shown) when one
// of them is illegal. A layer's run level from its end points to either
// side, and neither may cross the layer's own top line.
bool closingLegal() {
    model::NewBodyBuffer& b = buffer();
    const int n = b.n;
    if (!editState().DigitisingLayer) {
        b.X[at(n + 1)] = b.X[0];
        b.Z[at(n + 1)] = b.Z[0];
        if (edgeCrosses(n, n + 1) ||
            model::LCROSSSELF(std::span<const float>(b.X), std::span<const float>(b.Z), n, true)) {
            util::WINMSG("Closing body creates illegal edge");
            return false;
        }
        return true;
    }
    // Out to the right from the last point, in from the left to the first.
    const model::LayerClosing c = model::layerClosing(b.Z[0], b.Z[at(n)]);
    b.X[at(n + 1)] = c.x[0];
    b.Z[at(n + 1)] = c.z[0];
    if (closingEdgeCrosses(n, n + 1)) {
        util::WINMSG("Closing layer creates illegal edge on right");
        return false;
    }
    b.X[at(n + 1)] = b.X[0];
    b.Z[at(n + 1)] = b.Z[0];
    b.X[at(n + 2)] = c.x[3];
    b.Z[at(n + 2)] = c.z[3];
    if (closingEdgeCrosses(n + 1, n + 2)) {
        util::WINMSG("Closing layer creates illegal edge on left");
        return false;
    }
    return true;
}

// A point locks to the leader at the top of its vertex's lock: the vertex
// it snapped to may follow another (by a lock made before the click or by a
// box lock made since), and locks are one level deep. The buffer keeps the
// vertices clicked: the outline may be put into a trial model first.
std::array<std::int32_t, model::kNewBodyCapacity> leadersAtTheTop() {
    const model::NewBodyBuffer& b = buffer();
    const model::PolygonModel& m = workingModel();
    std::array<std::int32_t, model::kNewBodyCapacity> leaders = b.leader;
    for (int i = 1; i <= b.n; ++i) {
        int& leader = leaders[at(i)];
        if (leader >= 1 && leader <= m.vertexCount()) leader = m.IPOINT(leader);
    }
    return leaders;
}

// The outline appended to `m` as the new body or layer, its areas and
// nesting found; false when storage could not be had (`m` as it was).
bool appendOutline(model::PolygonModel& m, float property) {
    const model::NewBodyBuffer& b = buffer();
    const auto leaders = leadersAtTheTop();
    const auto n = static_cast<std::size_t>(b.n);
    if (!model::BODYFINISH(
            m, std::span<const float>(b.X).first(n), std::span<const float>(b.Z).first(n), b.n,
            std::span<const bool>(b.freeX).first(n), std::span<const bool>(b.freeZ).first(n),
            property, std::span<const int>(leaders).first(n), editState().DigitisingLayer))
        return false;
    model::findAreasAndNesting(m);
    return true;
}

// The outline, as it would stand in the model, passes the model check, as
// every other way a body enters the model must: its edges were judged one
// by one, but a body may still lie partly inside another through points
// snapped to its corners. The check's finding is shown otherwise.
bool outlinePassesCheck() {
    model::PolygonModel trial = workingModel();
    return !appendOutline(trial, 0.0f) || !model::showFailureOn(trial.NBOD, trial);
}

// Splits at the vertex under the cursor; false, with the reason told,
// when the body cannot be split there.
bool splitAtHitVertex() {
    const PointerState& p = pointerState();
    const EditState& e = editState();
    if (p.model.HitVertex <= 0) {
        util::WINMSG(
            "No vertex under the pointer: click on a second vertex of the body to split it.");
        return false;
    }
    if (p.model.HitBody != e.SplitBody) {
        util::WINMSG("Vertices must be on the same body.");
        return false;
    }
    int status = 0;
    // The halves come with their areas and nesting.
    model::SPLITBODY(workingModel(), e.SplitBody, e.SplitFirstVertex, p.model.HitVertex, status);
    return status == 0;
}

void endDigitising() {
    EditState& e = editState();
    mainLoop().DigitisingBody = false;
    e.DigitisingLayer = false;
    buffer().n = 0;
}

// The insertion dialog with the choices last made, naming the body or
// layer being digitised.
void showInsertionDialog() {
    const files::SessionState& s = files::sessionState();
    SNAPLOCKON(s.SnapChoice, s.NewVertexFreeX, s.NewVertexFreeZ, profileWindow());
    const EditState& e = editState();
    char number[16];
    std::snprintf(number, sizeof number, "%d", workingModel().NBOD + 1);
    insertionEntering(std::string(e.DigitisingLayer ? "Entering layer " : "Entering body ") +
                      number);
}

}  // namespace

model::PolygonModel modelWithOutline() {
    model::PolygonModel trial = workingModel();
    if (mainLoop().DigitisingBody && buffer().n >= fewestPoints()) appendOutline(trial, 0.0f);
    return trial;
}

void keepLockedPointsOnLeaders() {
    if (!mainLoop().DigitisingBody) return;
    model::NewBodyBuffer& b = buffer();
    const model::PolygonModel& m = workingModel();
    // A free point's leader is the number it will have, past the model's.
    for (int i = 1; i <= b.n; ++i) {
        const int leader = b.leader[at(i)];
        if (leader < 1 || leader > m.vertexCount()) continue;
        b.X[at(i)] = m.XVRT(leader);
        b.Z[at(i)] = m.ZVRT(leader);
    }
}

void startDigitising(bool layer) {
    MainLoopState& m = mainLoop();
    EditState& e = editState();
    m.DigitisingBody = true;
    e.DigitisingLayer = layer;
    buffer().n = 0;
    showInsertionDialog();
}

void digitiseClick(int x, int y) {
    model::NewBodyBuffer& b = buffer();
    const files::SessionState& s = files::sessionState();
    const PointerState& p = pointerState();
    const model::PolygonModel& m = workingModel();
    if (b.n + 1 + closingEntries() > model::kNewBodyCapacity) {
        util::WINMSG("Too many vertices: the outline cannot take another one");
        return;
    }
    // A point only snapped is a free point of its own; a locked one follows.
    const bool snaps = s.SnapChoice >= 2 && hitVertexInModel(m);
    const float X = snaps ? m.XVRT(p.model.HitVertex) : graphX(x, sectionAxis());
    const float Z = snaps ? m.ZVRT(p.model.HitVertex) : graphY(y, sectionAxis());
    // A double click puts one point: its second press is the same gesture.
    if (p.PressEndsDoubleClick || refusedOnAPoint(X, Z)) return;
    const int n = ++b.n;
    b.leader[at(n)] = m.vertexCount() + n;
    b.X[at(n)] = X;
    b.Z[at(n)] = Z;
    b.freeX[at(n)] = s.NewVertexFreeX;
    b.freeZ[at(n)] = s.NewVertexFreeZ;
    if (snaps && s.SnapChoice == 3) b.leader[at(n)] = p.model.HitVertex;
    if (n == 1) {
        util::GN_BOX_CP(b.X[0], b.Z[0], drawingOnSection());
        return;
    }
    checkNewEdge();
}

void backUpVertex() {
    model::NewBodyBuffer& b = buffer();
    if (b.n > 0) b.n -= 1;
    takeBackUnusedEdgeVertices();
    refreshProfileWindow();
}

void finishDigitising() {
    model::NewBodyBuffer& b = buffer();
    EditState& e = editState();
    const bool layer = e.DigitisingLayer;
    // The count comes first: the closing edges are read from the points.
    // Too few is a slip: the points stay, and digitising goes on from them.
    keepLockedPointsOnLeaders();
    if (b.n < fewestPoints()) {
        util::WINMSG(layer ? "Layers need at least 1 vertex!" : "Bodies need at least 3 vertices!");
        return;
    }
    if (!digitisedEdgesLegal() || !closingLegal() || !outlinePassesCheck()) return;
    SNAPLOCKOFF();
    int status = 0;
    const bool gravity = gravityData();
    float& property = gravity ? e.NewBodyDensity : e.NewBodySusceptibility;
    // The range every editor and reader of a body's property takes: a body
    // saved with one beyond it would not read back.
    NUMINDLG(gravity ? "Please enter density:" : "Please enter susceptibility:", property, status,
             model::kNumberRange);
    // Cancel takes back the Finish, not the outline: digitising goes on
    // from the points, and the insertion dialog's own Cancel discards them.
    if (status != 0) {
        showInsertionDialog();
        refreshProfileWindow();
        return;
    }
    model::PolygonModel& m = workingModel();
    // The vertices put into edges for the points stay with them.
    e.PutForOutline.clear();
    if (appendOutline(m, property)) {
        // A new profile's first body shows apart from its background.
        views::fitFillRange(m);
    }
    endDigitising();
    refreshProfileWindow();
}

void cancelDigitising() {
    endDigitising();
    takeBackUnusedEdgeVertices();
}

namespace {

// The vertex was put for a point and stands as it was put: nothing moved
// it, locked it, or locked a point of the outline to it since.
bool untouched(const EditState::PutForPoint& put) {
    const model::PolygonModel& m = workingModel();
    const int v = put.vertex;
    if (v < 1 || v > m.vertexCount()) return false;
    if (m.XVRT(v) != put.x || m.ZVRT(v) != put.z || m.IPOINT(v) != v) return false;
    if (model::LOCKSPRESENT(m, v)) return false;
    const model::NewBodyBuffer& b = buffer();
    for (int i = 1; i <= (mainLoop().DigitisingBody ? b.n : 0); ++i)
        if (b.leader[at(i)] == v) return false;
    return true;
}

}  // namespace

void takeBackUnusedEdgeVertices() {
    std::vector<EditState::PutForPoint>& put = editState().PutForOutline;
    const int n = mainLoop().DigitisingBody ? buffer().n : 0;
    for (;;) {
        const auto unused = std::find_if(put.begin(), put.end(),
                                         [n](const EditState::PutForPoint& p) { return p.point > n; });
        if (unused == put.end()) return;
        const EditState::PutForPoint gone = *unused;
        put.erase(unused);
        // Taken out, the vertices after it are numbered anew in `put` too.
        if (untouched(gone)) takeOutVertex(gone.vertex);
    }
}

void startSplit() {
    PointerState& p = pointerState();
    EditState& e = editState();
    e.SplitBody = shellSession().PopupBody;
    e.SplitFirstVertex = p.PopupVertex;
    // The rubber line runs from the pop-up's press for as long as the split
    // waits, through refused clicks too.
    e.SplitAnchorX = shellSession().AnchorX;
    e.SplitAnchorY = shellSession().AnchorY;
    shellSession().SplitBodyMode = true;
    views::viewState().DragVertex = false;
    p.PressButton = 0;
    MENUSOFF();
    showSplitPrompt(profileWindow());
}

void completeSplit() {
    const EditState& e = editState();
    eraseRubberLine();
    const model::PolygonModel& m = workingModel();
    const bool firstStands = e.SplitBody >= 1 && e.SplitBody <= m.NBOD &&
                             e.SplitFirstVertex >= m.IV1(e.SplitBody) &&
                             e.SplitFirstVertex <= m.IV2(e.SplitBody);
    // A refused second vertex is a slip: the split waits on from the first
    // one for another click, or Cancel. A first vertex the model no longer
    // has splits nothing.
    if (firstStands && !splitAtHitVertex()) {
        shellSession().AnchorX = e.SplitAnchorX;
        shellSession().AnchorY = e.SplitAnchorY;
        return;
    }
    HIDEACTIVEDLG();
    shellSession().RubberLineShown = false;
    MENUSON();
    shellSession().SplitBodyMode = false;
    refreshProfileWindow();
    // A body nested in the one split may now lie across the cut: the split
    // stands as the user made it, and a model it leaves failing the check
    // is told at once, as every command that changes the model tells it.
    if (firstStands) judgeModelAfter("as split");
}

bool edgeClickPutsVertex() {
    return !mainLoop().DigitisingBody || files::sessionState().SnapChoice >= 2;
}

void insertVertexAtEdge(int x, int y) {
    PointerState& p = pointerState();
    const EdgePoint at = edgePointAt(graphX(x, sectionAxis()), graphY(y, sectionAxis()));
    const int added = insertVertex(at);
    if (added == 0) return;
    if (mainLoop().DigitisingBody) {
        const model::PolygonModel& m = workingModel();
        editState().PutForOutline.push_back(
            {buffer().n + 1, added, m.XVRT(added), m.ZVRT(added)});
    }
    const int body = at.body;
    // A snapping click takes the new vertex.
    p.model.HitBody = body;
    p.model.HitVertex = added;
    refreshProfileWindow();
}

}  // namespace shell
