/*
 * Chooses and opens the pop-up menu for a right click or a finished selection box in the profile
 * window. It records in the pointer state what the commands of that menu will act on. profilePopup
 * tests the data graphs and the section; sectionPopup prefers a vertex hit, then an edge hit, then
 * the region under the click. selectionPopup converts the box corners to graph coordinates and
 * refuses a box that holds nothing; labelPopup takes the label last hit.
 */
#include "shell/context_menus.h"

#include <algorithm>
#include <span>
#include <utility>

#include "files/view_settings.h"
#include "model/vertex_locks.h"
#include "shell/model_commands.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/resources/editing_ids.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "toolkit/core/menus.h"
#include "util/message_boxes.h"
#include "util/graph_zoom.h"
#include "views/view_state.h"

namespace shell {

namespace {

// The window pixel is converted to the axis's graph coordinates before testing whether it lies
// inside that graph.
bool holds(const util::AxisRecord& axis, int x, int y) {
    return util::LINGRAPH(graphX(x, axis), graphY(y, axis), axis);
}

// The menu opened at (x, y), the items of the commands `checked` checked.
void open(int menu, int x, int y, std::span<const int> checked = {}) {
    PointerState& p = pointerState();
    p.PopupMenu = menu;
    p.PopupCursorX = x;
    p.PopupCursorY = y;
    p.PopupProperty = p.model.PopupProperty;
    selectProfileWindow();
    tk::MenuFloatingChecked(menu, x, y, checked);
}

void dataGraphPopup(int x, int y) {
    PointerState& p = pointerState();
    // A data point found by the hover test gets the point menu, with its component; anywhere else
    // in the graph gets the graph menu.
    if (p.HitDataPoint > 0) {
        p.PopupPoint = p.HitDataPoint;
        p.PopupComponent = p.HitDataComponent;
        open(IDM_DATAPOINT, x, y);
    } else {
        open(IDM_DATAGRAPH, x, y);
    }
}

void sectionPopup(int x, int y) {
    PointerState& p = pointerState();
    views::ModelHits& h = p.model;
    const model::PolygonModel& m = workingModel();
    if (hitVertexInModel(m)) {
        const int v = h.HitVertex;
        shellSession().PopupBody = h.HitBody;
        p.PopupVertex = v;
        // The vertex and body are cleared from the hover hits once they are copied into the pop-up
        // fields.
        h.HitBody = h.HitVertex = 0;
        // A vertex that others lock to gets the leader menu. A vertex whose IPOINT is itself gets
        // the plain vertex menu. Any other vertex gets the follower menu.
        const int menu = model::LOCKSPRESENT(m, v) ? IDM_LEADER
                         : m.IPOINT(v) == v        ? IDM_VERTEX
                                                   : IDM_FOLLOWER;
        open(menu, x, y);
        return;
    }
    const float mx = graphX(x, sectionAxis()), mz = graphY(y, sectionAxis());
    if (h.HitEdgeBody > 0 && h.HitEdgeVertex > 0) {
        const int b = h.HitEdgeBody, v = h.HitEdgeVertex;
        shellSession().PopupBody = b;
        p.PopupVertex = v;
        // The edge's other end is the next vertex, wrapping at the body's last vertex. For
        // example, with IV1 4 and IV2 9, v = 9 gives 4 and v = 6 gives 7.
        p.PopupEdgeVertex = v == m.IV2(b) ? m.IV1(b) : v + 1;
        // Insert Vertex puts its vertex on the edge, at the point picked.
        const EdgePoint at = edgePointAt(mx, mz);
        // The nearest edge point is used only when it lies on this same edge; otherwise the
        // clicked position is used.
        const bool same = at.body == b && at.first == v;
        p.InsertX = same ? at.x : mx;
        p.InsertZ = same ? at.z : mz;
        open(IDM_EDGE, x, y);
        return;
    }
    p.PopupX = mx;
    p.PopupZ = mz;
    // HitRegion 0 opens the background menu, a negative value the model-area menu, and a positive
    // value is taken as the body number.
    if (h.HitRegion == 0) {
        shellSession().PopupBody = p.PopupVertex = 0;
        open(IDM_BACKGROUND, x, y);
    } else if (h.HitRegion < 0) {
        shellSession().PopupBody = h.HitBody;
        p.PopupVertex = h.HitVertex;
        open(IDM_MODELAREA, x, y);
    } else {
        shellSession().PopupBody = h.HitRegion;
        p.PopupVertex = 0;
        // Hide Body is checked on a hidden body: choosing it again shows it.
        static constexpr int kHidden[] = {CMD_HIDEBODY};
        // The body menu follows the data type: the gravity variant for gravity data, otherwise the
        // magnetic one.
        open(gravityData() ? IDM_GRAVBODY : IDM_MAGBODY, x, y,
             model::hiddenBody(m, h.HitRegion) ? std::span<const int>(kHidden)
                                               : std::span<const int>());
    }
}

}  // namespace

void profilePopup(int x, int y) {
    model::ProfileLine& w = workingProfile();
    const files::ViewSettings& v = files::viewSettings();
    views::viewState().DragVertex = false;
    // NDGRAF is clamped to 1..2, so at most two data graphs are tested. The section is tested only
    // on the first pass, after the first data graph, so that graph takes precedence over the
    // section, and the section over a second graph.
    const int dataGraphs = std::clamp(w.NDGRAF, 1, 2);
    for (int k = 0; k < dataGraphs; ++k) {
        if (v.LSHOWDATA && holds(w.AXES[static_cast<std::size_t>(k)], x, y)) {
            dataGraphPopup(x, y);
            return;
        }
        if (k == 0 && v.LSHOWMODEL && !shellSession().SplitBodyMode && holds(sectionAxis(), x, y)) {
            sectionPopup(x, y);
            return;
        }
    }
}

namespace {

bool anyStationBoxed() {
    const model::ProfileLine& w = workingProfile();
    for (int i = 1; i <= w.NSTA; ++i)
        if (stationInSelectionBox(w, i)) return true;
    return false;
}

bool anyVertexBoxed() {
    const model::PolygonModel& m = workingModel();
    for (int v = 1; v <= m.vertexCount(); ++v)
        if (vertexInSelectionBox(m, v)) return true;
    return false;
}

}  // namespace

void selectionPopup() {
    PointerState& p = pointerState();
    // The box's centre in pixels decides which graph the box belongs to. For example, corners
    // (100, 40) and (300, 200) give (200, 120).
    const int cx = (shellSession().AnchorX + shellSession().BoxCornerX) / 2, cy = (shellSession().AnchorY + shellSession().BoxCornerY) / 2;
    const files::ViewSettings& v = files::viewSettings();
    const util::AxisRecord* axis = nullptr;
    int menu = 0;
    if (v.LSHOWDATA && holds(dataAxis(), cx, cy)) {
        axis = &dataAxis();
        menu = IDM_POINTSBOX;
    } else if (v.LSHOWMODEL && holds(sectionAxis(), cx, cy)) {
        axis = &sectionAxis();
        menu = IDM_VERTICESBOX;
    }
    if (!axis) return;
    float x1 = graphX(shellSession().AnchorX, *axis), x2 = graphX(shellSession().BoxCornerX, *axis);
    float z1 = graphY(shellSession().AnchorY, *axis), z2 = graphY(shellSession().BoxCornerY, *axis);
    // The ends are ordered so that x1 <= x2 and z1 <= z2, whichever way the box was dragged.
    if (x1 > x2) std::swap(x1, x2);
    if (z1 > z2) std::swap(z1, z2);
    p.SelectionBox = {x1, x2, z1, z2};
    // Every command of the menu acts on what the box holds: a box that holds
    // nothing says so rather than offering them to do nothing.
    if (menu == IDM_POINTSBOX ? !anyStationBoxed() : !anyVertexBoxed()) {
        util::WINMSG(menu == IDM_POINTSBOX ? "No data point lies in the box"
                                           : "No vertex of the model lies in the box");
        return;
    }
    // The menu opens at the corner where the drag ended.
    open(menu, shellSession().BoxCornerX, shellSession().BoxCornerY);
}

void labelPopup(int x, int y) {
    PointerState& p = pointerState();
    // The label hit by the last hover test becomes the target of the label menu.
    p.PopupLabel = p.label.HitLabel;
    open(IDM_LABEL, x, y);
}

}  // namespace shell
