#include "shell/model_commands.h"

#include <string>
#include <utility>
#include <vector>

#include "files/view_settings.h"
#include "model/areas_and_nesting.h"
#include "model/body_delete.h"
#include "model/body_nesting.h"
#include "model/label_body.h"
#include "model/model_check.h"
#include "model/picking.h"
#include "model/session_state.h"
#include "model/vertex_edit.h"
#include "model/vertex_locks.h"
#include "shell/body_editor.h"
#include "shell/click_modes.h"
#include "shell/digitising.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/resources/editing_ids.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/view_commands.h"
#include "shell/window_views.h"
#include "util/message_boxes.h"
#include "util/plane_geometry.h"
#include "views/colour_ramp.h"
#include "views/hit_model_section.h"

namespace shell {

void verticesChanged(model::PolygonModel& m) {
    model::findAreasAndNesting(m);
}

// An edit that leaves the model illegal is taken back whole, with `refusal`
// said and the rule it broke named.
bool takeBackIfIllegal(const model::PolygonModel& before, std::string_view refusal) {
    model::PolygonModel& m = workingModel();
    const int failing = model::firstFailureOn(0, m);
    if (failing == 0) return false;
    const std::string told =
        std::string(refusal) + ": " + model::findingInWords(failing, m) + ".";
    // Taken back before the message: the program runs on while it is shown.
    model::COPYPG(m, before);
    // The flag speaks of the model that is there: the one taken back.
    model::sessionState().BadModel = model::LBADMODEL(m);
    util::WINMSG(told);
    return true;
}

namespace {

// Flags of one vertex, or of every vertex in a range, from a pop-up.
enum class Flag { X, Z };

model::LogicalArray& flags(Flag f) {
    return f == Flag::X ? workingModel().LXFIX : workingModel().LZFIX;
}

bool popupVertexValid() {
    const int v = pointerState().PopupVertex;
    return v >= 1 && v <= workingModel().vertexCount();
}

bool popupBodyValid() {
    const int b = shellSession().PopupBody;
    return b >= 1 && b <= workingModel().NBOD;
}

template <Flag F, bool Free>
void vertexFlag(int window) {
    if (window != profileWindow() || !popupVertexValid()) return;
    model::markCorner(workingModel(), flags(F), pointerState().PopupVertex, Free);
    refreshProfileWindow();
}

// On a layer's extension only the end of its top line is the user's: the
// closing vertex at the far end is placed from it and never fitted.
template <Flag F, bool Free>
void edgeFlag(int window) {
    const PointerState& p = pointerState();
    if (window != profileWindow() || !popupVertexValid()) return;
    const model::PolygonModel& m = workingModel();
    for (const int v : {p.PopupVertex, p.PopupEdgeVertex})
        if (v >= 1 && v <= m.vertexCount() &&
            !model::layerClosingVertex(m, shellSession().PopupBody, v))
            model::markCorner(workingModel(), flags(F), v, Free);
    refreshProfileWindow();
}

// A layer's closing vertices are placed from its top line and never fitted:
// they keep no mark, as every path that closes a layer leaves them.
template <Flag F, bool Free>
void bodyFlag(int window) {
    int& body = shellSession().PopupBody;
    if (window != profileWindow() || !popupBodyValid()) return;
    const model::PolygonModel& m = workingModel();
    for (int v = m.IV1(body); v <= m.IV2(body); ++v)
        if (!model::layerClosingVertex(m, body, v))
            model::markCorner(workingModel(), flags(F), v, Free);
    body = 0;
    refreshProfileWindow();
}

template <Flag F, bool Free>
void boxFlag(int window) {
    if (window != profileWindow()) return;
    const model::PolygonModel& m = workingModel();
    for (int v = 1; v <= m.vertexCount(); ++v)
        if (vertexInSelectionBox(m, v)) model::markCorner(workingModel(), flags(F), v, Free);
    refreshProfileWindow();
}

template <bool Free>
void propertyFlag(int window) {
    if (window != profileWindow() || !popupBodyValid()) return;
    workingModel().LVFIX(shellSession().PopupBody) = Free;
}

// An edit that renumbered the vertices stands when the model is legal; the
// click modes then follow the new numbers.
bool keepLegalOrRestore(const model::PolygonModel& before, const model::Renumbering& renumbering,
                        std::string_view refusal = "Deleting vertex creates illegal body") {
    if (takeBackIfIllegal(before, refusal)) return false;
    followRenumbering(renumbering);
    model::sessionState().BadModel = false;
    verticesChanged(workingModel());
    refreshProfileWindow();
    return true;
}

void deleteVertexCommand(int window) {
    if (window != profileWindow() || !popupVertexValid() || !popupBodyValid()) return;
    const model::PolygonModel before = workingModel();
    const int deleted = pointerState().PopupVertex;
    int vertex = deleted;
    if (!model::DELETEVERTEX(workingModel(), shellSession().PopupBody, vertex)) return;
    keepLegalOrRestore(before, model::Renumbering::deletion(before.vertexCount(), {&deleted, 1}));
}

// The vertices of `body` in the selection box that a deletion would take
// (a layer keeps its four closing vertices).
int boxedVertices(const model::PolygonModel& m, int body) {
    const int last = m.LAYER(body) ? m.IV2(body) - 4 : m.IV2(body);
    int n = 0;
    for (int v = m.IV1(body); v <= last; ++v)
        n += vertexInSelectionBox(m, v) ? 1 : 0;
    return n;
}

// A box that would leave some body too small deletes nothing: one message,
// the model as it was.
bool boxDeletionRefused(const model::PolygonModel& m) {
    for (int b = 1; b <= m.NBOD; ++b) {
        const int n = boxedVertices(m, b);
        if (n == 0) continue;
        const std::string_view refusal = model::tooFewVertices(m, b, n);
        if (refusal.empty()) continue;
        util::WINMSG(refusal);
        return true;
    }
    return false;
}

void deleteVerticesCommand(int window) {
    if (window != profileWindow()) return;
    model::PolygonModel& m = workingModel();
    if (boxDeletionRefused(m)) return;
    const model::PolygonModel before = m;
    // From the last vertex down: each number taken is also its number before.
    std::vector<int> deleted;
    for (int b = m.NBOD; b >= 1; --b) {
        for (int v = m.IV2(b); v >= m.IV1(b); --v) {
            if (!vertexInSelectionBox(m, v)) continue;
            int vertex = v;
            if (model::DELETEVERTEX(m, b, vertex)) deleted.push_back(v);
        }
    }
    keepLegalOrRestore(before, model::Renumbering::deletion(before.vertexCount(), deleted));
}

void insertVertexCommand(int window) {
    const PointerState& p = pointerState();
    if (window != profileWindow() || !popupVertexValid() || !popupBodyValid()) return;
    insertVertex({shellSession().PopupBody, p.PopupVertex, p.InsertX, p.InsertZ});
}

}  // namespace

EdgePoint edgePointAt(float x, float z) {
    EdgePoint e{0, 0, x, z};
    float distance = 0.0f;
    model::NEARDG(e.x, e.z, e.body, e.first, views::sectionPickScale(), distance, workingModel());
    return e;
}

namespace {

// The point of the edge that starts at vertex `first` of `body` nearest the
// point picked, found in double precision and rounded once: where the check
// counts it on the edge (a foot found in single precision may stand beside
// it, inside a body that shares the edge).
std::pair<float, float> onTheEdge(const model::PolygonModel& m, const EdgePoint& at) {
    if (at.first < m.IV1(at.body) || at.first > m.IV2(at.body)) return {at.x, at.z};
    const int next = at.first == m.IV2(at.body) ? m.IV1(at.body) : at.first + 1;
    float x = at.x, z = at.z;
    util::nearestOnSegment(at.x, at.z, m.XVRT(at.first), m.ZVRT(at.first), m.XVRT(next),
                           m.ZVRT(next), x, z);
    return {x, z};
}

}  // namespace

// The vertex goes on the edge, where the pointer picked it: the body keeps
// its shape, and a vertex put a pick's reach beside the edge could cross a
// body close by. The check still guards against what rounding leaves.
int insertVertex(const EdgePoint& at) {
    const model::PolygonModel before = workingModel();
    if (at.body < 1 || at.body > before.NBOD) return 0;
    const int after = model::insertionAfter(before, at.body, at.first);
    const auto [x, z] = onTheEdge(before, at);
    if (!model::ADDVERT(workingModel(), x, z, at.body, after)) return 0;
    const bool kept = keepLegalOrRestore(
        before, model::Renumbering::insertion(before.vertexCount(), after),
        "Inserting vertex creates illegal body");
    return kept ? after + 1 : 0;
}

bool takeOutVertex(int v) {
    model::PolygonModel& m = workingModel();
    if (v < 1 || v > m.vertexCount()) return false;
    int at = 0, body = 0;
    model::FINDIB(v, at, body, m);
    const model::PolygonModel before = m;
    int vertex = v;
    if (body < 1 || !model::DELETEVERTEX(m, body, vertex)) return false;
    return keepLegalOrRestore(before, model::Renumbering::deletion(before.vertexCount(), {&v, 1}));
}

namespace {

// Areas, nesting and the synthetics after bodies came or went.
void bodiesChanged() {
    model::PolygonModel& m = workingModel();
    model::findAreasAndNesting(m);
    // The body that crossed may be gone: the calculation runs on a legal model.
    model::sessionState().BadModel = model::LBADMODEL(m);
    calculate();
    refreshProfileWindow();
}

void hideBodyCommand(int window) {
    if (window != profileWindow() || !popupBodyValid()) return;
    model::LogicalArray& hidden = workingModel().LHIDE;
    const int b = shellSession().PopupBody;
    hidden(b) = !hidden(b);
    bodiesChanged();
}

void deleteBodyCommand(int window) {
    if (window != profileWindow() || !popupBodyValid()) return;
    int status = 0;
    PROCEEDDLG("Delete body - are you sure?", status);
    if (status != 0) return;
    model::DELETEBODY(workingModel(), shellSession().PopupBody);
    model::forgetBody(workingProfile().LABELS, shellSession().PopupBody);
    bodiesChanged();
}

void newModelCommand(int window) {
    if (window != profileWindow() || currentProfile() <= 0) return;
    int status = 0;
    PROCEEDDLG("Delete all bodies - are you sure?", status);
    if (status != 0) return;
    // Nothing may name a vertex or body of the model that goes.
    leaveWorkingProfile();
    workingModel().NBOD = 0;
    model::forgetBody(workingProfile().LABELS, 0);
    model::sessionState().BadModel = false;
    refreshProfileWindow();
}

void newBodyCommand(int window) {
    if (window == profileWindow()) startDigitising(false);
}

void newLayerCommand(int window) {
    if (window == profileWindow()) startDigitising(true);
}

void splitBodyCommand(int window) {
    if (window == profileWindow() && popupVertexValid() && popupBodyValid()) startSplit();
}

template <bool Layer>
void bodyEditorCommand(int window) {
    if (window != profileWindow()) return;
    model::PolygonModel& m = workingModel();
    int status = 0;
    BODYEDIT(m, m.NBOD + 1, gravityData(), Layer, status);
    if (status != 0) return;
    // A first body shows apart from its background, as a digitised one does.
    views::fitFillRange(m);
    // Drawn now: the editor need not have covered the section.
    selectProfileWindow();
    refreshProfileWindow();
}

}  // namespace

void setPivotLocation(int window) {
    const PointerState& p = pointerState();
    if (window != profileWindow() || !popupBodyValid()) return;
    model::PolygonModel& m = workingModel();
    m.XPIVOT(shellSession().PopupBody) = p.PopupX;
    m.ZPIVOT(shellSession().PopupBody) = p.PopupZ;
    files::viewSettings().LVIEWPIVOT = true;
    // The pivots are shown: View > Pivots is ticked as when chosen.
    showViewSwitches(profileWindow());
    refreshProfileWindow();
}

void addModelCommands(CommandTable& t) {
    t.set(CMD_FIXVERTEXX, vertexFlag<Flag::X, false>);
    t.set(CMD_FREEVERTEXX, vertexFlag<Flag::X, true>);
    t.set(CMD_FIXVERTEXZ, vertexFlag<Flag::Z, false>);
    t.set(CMD_FREEVERTEXZ, vertexFlag<Flag::Z, true>);
    t.set(CMD_FIXEDGEX, edgeFlag<Flag::X, false>);
    t.set(CMD_FREEEDGEX, edgeFlag<Flag::X, true>);
    t.set(CMD_FIXEDGEZ, edgeFlag<Flag::Z, false>);
    t.set(CMD_FREEEDGEZ, edgeFlag<Flag::Z, true>);
    t.set(CMD_FIXBODYX, bodyFlag<Flag::X, false>);
    t.set(CMD_FREEBODYX, bodyFlag<Flag::X, true>);
    t.set(CMD_FIXBODYZ, bodyFlag<Flag::Z, false>);
    t.set(CMD_FREEBODYZ, bodyFlag<Flag::Z, true>);
    t.set(CMD_FIXBOXX, boxFlag<Flag::X, false>);
    t.set(CMD_FREEBOXX, boxFlag<Flag::X, true>);
    t.set(CMD_FIXBOXZ, boxFlag<Flag::Z, false>);
    t.set(CMD_FREEBOXZ, boxFlag<Flag::Z, true>);
    t.set(CMD_FIXPROPERTY, propertyFlag<false>);
    t.set(CMD_FREEPROPERTY, propertyFlag<true>);
    t.set(CMD_DELETEVERTEX, deleteVertexCommand);
    t.set(CMD_DELETEVERTICES, deleteVerticesCommand);
    t.set(CMD_INSERTVERTEX, insertVertexCommand);
    t.set(CMD_HIDEBODY, hideBodyCommand);
    t.set(CMD_DELETEBODY, deleteBodyCommand);
    t.set(CMD_NEWMODEL, newModelCommand);
    t.set(CMD_NEWBODY, newBodyCommand);
    t.set(CMD_NEWLAYER, newLayerCommand);
    t.set(CMD_SPLITBODY, splitBodyCommand);
    t.set(CMD_NEWBODYDIALOG, bodyEditorCommand<false>);
    t.set(CMD_NEWLAYERDIALOG, bodyEditorCommand<true>);
    t.set(CMD_PIVOT, setPivotLocation);
}

}  // namespace shell
