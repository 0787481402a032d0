#include "shell/model_drag.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>
#include <tuple>
#include <utility>

#include "calc/forward_calc.h"
#include "files/session_state.h"
#include "files/view_settings.h"
#include "model/areas_and_nesting.h"
#include "model/body_nesting.h"
#include "model/label_body.h"
#include "model/label_text.h"
#include "model/model_check.h"
#include "model/session_state.h"
#include "model/vertex_edit.h"
#include "model/picking.h"
#include "model/vertex_locks.h"
#include "shell/click_modes.h"
#include "shell/digitising.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/profile_hover.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/window_views.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/core/window_units.h"
#include "util/axis_scaling.h"
#include "util/graph_zoom.h"
#include "util/message_boxes.h"
#include "util/pen_plotter.h"
#include "util/plane_geometry.h"
#include "views/drag_picture.h"
#include "views/label_drawing.h"
#include "views/model_section.h"
#include "views/profile_window.h"
#include "views/view_state.h"

namespace shell {

namespace {

// Whether the model changed since the drag began.
struct DragProgress {
    bool moved = false;
    bool partial = false;  // some step calculated only the bodies it reshaped
    bool startedBad = false;  // the model failed the model check at the press
};

DragProgress& progress() {
    static DragProgress p;
    return p;
}

// The first refusal the drag's calculations met (a strike along the line,
// a unit without a factor, no stations, an illegal model), told once when
// the drag ends: a box at every move would come up under the held button,
// where the pointer cannot even answer it.
calc::Refusal& dragRefusal() {
    static calc::Refusal refusal = calc::Refusal::None;
    return refusal;
}

// Whether the calculation would refuse the profile as it stands; the first
// refusal is kept to be told.
bool refusedDuringDrag() {
    const calc::Refusal refusal = calc::refusalOf(workingProfile());
    if (dragRefusal() == calc::Refusal::None) dragRefusal() = refusal;
    return refusal != calc::Refusal::None;
}

void calculateUnlessRefused() {
    if (!refusedDuringDrag()) calculate();
}

void tellDragRefusal() {
    const calc::Refusal refusal = std::exchange(dragRefusal(), calc::Refusal::None);
    if (refusal != calc::Refusal::None)
        util::WINMSG(calc::refusalText(refusal, workingProfile()));
}

// What a drag changes, as it was at the press, for a drag taken back: the
// model and the labels, and the synthetics of that model with their misfit
// (in the header) and record, which a calculation on the way or at the
// release would otherwise leave behind.
struct DragStart {
    model::ProfileHeader header;
    model::PolygonModel model;
    model::LabelSet labels;
    model::Array2<float> synthetics;
    model::SyntheticsRecord record;
};

DragStart& dragStart() {
    static DragStart s;
    return s;
}

void rememberDragStart() {
    const model::ProfileLine& w = workingProfile();
    DragStart& s = dragStart();
    s.header = w;
    model::COPYPG(s.model, w.MODEL);
    s.labels = w.LABELS;
    s.synthetics = w.SYN;
    s.record = w.syntheticsRecord;
}

// The profile as it was at the press, bad or not.
void takeBackToPress() {
    model::ProfileLine& w = workingProfile();
    const DragStart& s = dragStart();
    static_cast<model::ProfileHeader&>(w) = s.header;
    model::COPYPG(w.MODEL, s.model);
    w.LABELS = s.labels;
    w.SYN = s.synthetics;
    w.syntheticsRecord = s.record;
    model::sessionState().BadModel = model::LBADMODEL(w.MODEL);
}


std::size_t at(int label) {
    return static_cast<std::size_t>(label - 1);
}

// The way the mouse went in model units, from the anchor or, with
// `fromPress`, from the press; the anchor follows. False when the mouse
// stands where it stood: nothing moved, and the model, and its synthetics
// stay as they are.
bool stepFromAnchor(int x, int y, float& dx, float& dz, bool fromPress = false) {
    ShellSession& s = shellSession();
    const PointerState& p = pointerState();
    const util::AxisRecord& a = sectionAxis();
    // A pointer carried past the section carries the model only to its
    // frame: let go there, what it took stays where the pointer can take it
    // again (no unzoom widens the distance axis beyond the stations).
    util::holdToFrame(x, y, a);
    // Until the press has gone past the drag distance the anchor stays at
    // the press: a click with a slight movement moves nothing, and the
    // first step of a drag takes the whole way from the press.
    if (!p.PressMoved || (x == s.AnchorX && y == s.AnchorY)) return false;
    dx = static_cast<float>(x - (fromPress ? p.PressX : s.AnchorX)) / (a.scaleX * 1000.0f);
    dz = -static_cast<float>(y - (fromPress ? p.PressY : s.AnchorY)) / (a.scaleY * 1250.0f);
    s.AnchorX = x;
    s.AnchorY = y;
    progress().moved = true;
    return true;
}

// The way from the press, with the vertices put back where the press found
// them: a shift is laid from there at every step, so that no rounding adds
// up along the way and the mouse back at the press puts them back exactly.
bool shiftFromPress(int x, int y, float& dx, float& dz) {
    if (!stepFromAnchor(x, y, dx, dz, true)) return false;
    model::PolygonModel& m = workingModel();
    const model::PolygonModel& pressed = dragStart().model;
    m.XVRT = pressed.XVRT;
    m.ZVRT = pressed.ZVRT;
    return true;
}

// The ends of the section's distance axis, in model units, lowest first.
std::pair<float, float> frameSides() {
    const util::AxisRecord& a = sectionAxis();
    const float one = util::XOFPL(a.originX, a);
    const float other = util::XOFPL(a.originX + static_cast<float>(a.divCountX) * a.divLengthX, a);
    return {std::min(one, other), std::max(one, other)};
}

// How far the step carried a vertex past a side of the frame it stood
// within at the press (negative past the low side). The pointer is held to
// the frame, but a vertex taken a few pixels beside the pointer, or a body
// reaching beyond the vertex taken, would be carried past it, where no
// unzoom brings it back: the distance axis never widens beyond the stations.
float pastTheFrame() {
    const model::PolygonModel& m = workingModel();
    const model::PolygonModel& pressed = dragStart().model;
    const auto [low, high] = frameSides();
    float past = 0.0f;
    const int n = std::min(m.vertexCount(), pressed.vertexCount());
    for (int v = 1; v <= n; ++v) {
        const float was = pressed.XVRT(v), now = m.XVRT(v);
        if (now < low && was >= low) past = std::min(past, now - low);
        if (now > high && was <= high) past = std::max(past, now - high);
    }
    return past;
}

// Lays a step's shift from the press with `move`, taken back along the
// distance axis as far as it carried a vertex past the frame.
template <class Move>
void shiftWithinFrame(float dx, float dz, Move move) {
    move(dx, dz);
    const float past = pastTheFrame();
    if (past == 0.0f) return;
    model::PolygonModel& m = workingModel();
    const model::PolygonModel& pressed = dragStart().model;
    m.XVRT = pressed.XVRT;
    m.ZVRT = pressed.ZVRT;
    move(dx - past, dz);
}

// A body carried whole takes its pivot along, from where the press found
// it: the pivot is the body's own point, set inside it for a later turn,
// and left behind it would turn the body about a place it has left.
void carryPivot(int body, float dx, float dz) {
    model::PolygonModel& m = workingModel();
    const model::PolygonModel& pressed = dragStart().model;
    if (body < 1 || body > m.NBOD || body > pressed.NBOD) return;
    if (!(pressed.XPIVOT(body) + pressed.ZPIVOT(body) < 1.0E10f)) return;
    m.XPIVOT(body) = pressed.XPIVOT(body) + dx;
    m.ZPIVOT(body) = pressed.ZPIVOT(body) + dz;
}

// A step is judged on every finding that involves a body it reshaped since
// the press (a body that only touched the reshaped one before may now lie
// partly inside it), the surface asked only of the edges it moved: with the
// model legal at the press, that is the whole check's answer, at the cost of
// what the step moved.
bool judgeStep() {
    const model::PolygonModel& pressed = dragStart().model;
    bool& bad = model::sessionState().BadModel;
    bad = model::firstFailureOfStep(pressed.XVRT.values(), pressed.ZVRT.values(),
                                    workingModel()) != 0;
    return bad;
}

// Moves one vertex (and what is locked to it); the step judges it after.
void moveVertex(int v, float dx, float dz) {
    model::PolygonModel& m = workingModel();
    if (pointerState().DragHasLocks) {
        model::moveWithFollowers(m, v, dx, dz);
    } else {
        m.XVRT(v) += dx;
        m.ZVRT(v) += dz;
        // A layer's end drawn where it is has its closing vertices level
        // with it, in the model judged now and in the one kept.
        model::extendAllLayers(m);
    }
}

// The synthetics follow a legal step. When they are current for the undo
// copy (the last legal step, or the press), only the bodies the step
// reshaped are calculated again; otherwise everything is.
void followWithCalculation() {
    if (refusedDuringDrag()) return;
    if (calc::calculateReshaped(workingProfile(), pointerState().DragUndoModel))
        progress().partial = true;
}

// The graphs as a step draws them: the data graph when the synthetics
// follow or a body moves, the section with the pressed body highlighted.
void drawStep(bool bodyStep, int highlighted) {
    model::ProfileLine& w = workingProfile();
    views::drawDragStep(w, files::viewSettings().LCALCMOVE || bodyStep, highlighted);
    util::SETPEN(13);
}

// The press readies the pictures that the steps put back, so that the
// first step is as quick as the others; the screen shows no change.
void readySteps(bool bodyStep, int highlighted) {
    selectProfileWindow();
    const auto start = std::chrono::steady_clock::now();
    views::readyDragPicture([&] { drawStep(bodyStep, highlighted); });
    dragStepTimes().drawing +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// After a step: the cursor tells whether the model is legal, the
// synthetics and the undo copy follow a legal model, and the graphs are
// drawn again.
void afterStep(bool bodyStep, int highlighted) {
    PointerState& p = pointerState();
    model::ProfileLine& w = workingProfile();
    DragProgress& d = progress();
    selectProfileWindow();
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    const bool recalculate = files::viewSettings().LCALCMOVE;
    // A step judges only what it moved; a model that was bad before stays
    // bad until the whole of it passes the check.
    bool& bad = model::sessionState().BadModel;
    if (d.startedBad && !bad) bad = model::LBADMODEL(w.MODEL);
    const bool legal = !bad;
    // While the model is illegal the calculation does nothing: the
    // synthetics of the last legal step are not this model's, and are not
    // shown until the model is legal again.
    if (recalculate && legal) followWithCalculation();
    Clock::time_point calculated = Clock::now();
    if (!legal) {
        hoverOutput().cursorShape(tk::CursorNo);
    } else {
        hoverOutput().cursorShape(tk::CursorArrow);
        if (!bodyStep || p.PressOnVertex) model::COPYPG(p.DragUndoModel, w.MODEL);
    }
    keepLockedPointsOnLeaders();
    drawStep(bodyStep, highlighted);
    DragStepTimes& t = dragStepTimes();
    t.calculation += std::chrono::duration<double>(calculated - start).count();
    t.drawing += std::chrono::duration<double>(Clock::now() - calculated).count();
}

void beginModelDrag() {
    PointerState& p = pointerState();
    model::COPYPG(p.DragUndoModel, workingModel());
    progress() = DragProgress{};
    progress().startedBad = model::sessionState().BadModel;
    dragRefusal() = calc::Refusal::None;
    rememberDragStart();
    views::beginDragPicture();
}

// A drag of vertices or a body ends: an illegal model goes back to the last
// legal one; the calculation follows when asked for; the window is drawn anew.
void finishModelDrag() {
    PointerState& p = pointerState();
    model::ProfileLine& w = workingProfile();
    model::SessionState& s = model::sessionState();
    const bool recalculate = files::viewSettings().LCALCMOVE;
    const bool takenBack = s.BadModel;
    if (takenBack) {
        model::COPYPG(w.MODEL, p.DragUndoModel);
        // The last legal step, or the press itself when none was.
        s.BadModel = progress().startedBad && model::LBADMODEL(w.MODEL);
    }
    model::DEALLOCPG(p.DragUndoModel);
    views::endDragPicture();
    // A drag let go where it began, or taken back to the press, moved no
    // vertex: nothing is calculated that the press did not have, and what
    // the steps' calculations laid out goes with them.
    const model::PolygonModel& pressed = dragStart().model;
    if (w.MODEL.XVRT == pressed.XVRT && w.MODEL.ZVRT == pressed.ZVRT) {
        takeBackToPress();
        progress() = DragProgress{};
    } else if (takenBack && recalculate) {
        calculateUnlessRefused();
    }
    if (progress().moved) {
        // Areas and nesting kept with the model follow the shapes it ends with.
        model::findAreasAndNesting(w.MODEL);
    }
    // A calculation in parts is made whole again, free of rounding. A press
    // that moved nothing (a right click opening a menu) calculates nothing:
    // the profile stays as it was.
    if (progress().moved && (files::viewSettings().LCALCDET || progress().partial))
        calculateUnlessRefused();
    keepLockedPointsOnLeaders();
    refreshProfileWindow();
    p.PressOnVertex = false;
    p.DragVertexIndex = 0;
    p.PressEdgeBody = p.PressEdgeVertex = 0;
    progress() = DragProgress{};
    tellDragRefusal();
}

void drawPivot(int body) {
    selectProfileWindow();
    util::AxisRecord& a = sectionAxis();
    util::PLOTXY(a.originX, a.originY, -3, a);
    views::DRAWPIVOT(workingModel(), body, true, a);
}

void drawDraggedLabel() {
    PointerState& p = pointerState();
    selectProfileWindow();
    views::DRAWLABELOUTLINE(workingProfile().LABELS, p.label.HitLabel, p.label.LabelAxisCopy);
}

// Where a point of a graph, taken by the press, stands with the pointer at
// (x, y): moved on the page as the pointer moved from the press, so that
// the part taken stays under the pointer however far off its centre or
// handle it was taken. A pointer carried past the window's edge carries it
// only to the edge: let go there, it stays where the pointer can reach it.
std::pair<float, float> carried(float gx, float gy, int x, int y, const util::AxisRecord& a) {
    const PointerState& p = pointerState();
    x = tk::withinWindow(x);
    y = tk::withinWindow(y);
    const float px = util::PLOFX(gx, a) + a.originX + inchesX(x) - inchesX(p.PressX);
    const float py = util::PLOFY(gy, a) + a.originY + inchesY(y) - inchesY(p.PressY);
    return {util::XOFPL(px, a), util::YOFPL(py, a)};
}

void pivotTo(int x, int y) {
    model::PolygonModel& m = workingModel();
    const model::PolygonModel& pressed = dragStart().model;
    const int body = pointerState().DragBodyIndex;
    if (body < 1 || body > m.NBOD || body > pressed.NBOD) return;
    // A pivot is taken again only over the section, as a vertex is.
    util::holdToFrame(x, y, sectionAxis());
    std::tie(m.XPIVOT(body), m.ZPIVOT(body)) =
        carried(pressed.XPIVOT(body), pressed.ZPIVOT(body), x, y, sectionAxis());
    // Taken beside its point, the pivot itself stays within the frame too.
    const auto [low, high] = frameSides();
    if (pressed.XPIVOT(body) >= low && pressed.XPIVOT(body) <= high)
        m.XPIVOT(body) = std::clamp(m.XPIVOT(body), low, high);
}

// Puts the dragged part of the label (the whole label, its arrow point or
// a handle) where the pointer carries it.
void labelTo(int x, int y) {
    PointerState& p = pointerState();
    model::LabelSet& s = workingProfile().LABELS;
    const model::LabelSet& pressed = dragStart().labels;
    const int i = p.label.HitLabel;
    if (i < 1 || i > s.NLAB || i > pressed.NLAB) return;
    const util::AxisRecord& a = p.label.LabelAxisCopy;
    const std::size_t k = at(i);
    const float cx = pressed.XCLAB[k], cy = pressed.YCLAB[k];
    if (p.label.HitLabelArrow) {
        std::tie(s.XARRO[k], s.YARRO[k]) = carried(pressed.XARRO[k], pressed.YARRO[k], x, y, a);
        // The user points the label at what it tells.
        if (model::isValueLabel(s, i))
            model::tellRegionAt(s, i, s.XARRO[k], s.YARRO[k], workingModel());
    } else if (p.label.HitLabelPart != 0) {
        // The handle on the side of the centre the press was.
        const float px = graphX(p.PressX, a), py = graphY(p.PressY, a);
        const float hx = cx + std::copysign(0.5f * pressed.WDLAB[k], px - cx);
        const float hy = cy + std::copysign(0.5f * pressed.HILAB[k], py - cy);
        const auto [gx, gy] = carried(hx, hy, x, y, a);
        const int part = p.label.HitLabelPart;
        if (part != -2) s.WDLAB[k] = 2.0f * std::fabs(gx - cx);
        if (part != 2) s.HILAB[k] = 2.0f * std::fabs(gy - cy);
    } else {
        std::tie(s.XCLAB[k], s.YCLAB[k]) = carried(cx, cy, x, y, a);
        if (p.LabelMovesWithArrow) {
            s.XARRO[k] = s.XCLAB[k];
            s.YARRO[k] = s.YCLAB[k];
        }
    }
}

// Whether the mouse stands where it was pressed: a handle let go there
// stays where the press found it, not where the pixel reads.
bool atPress(int x, int y) {
    const PointerState& p = pointerState();
    return x == p.PressX && y == p.PressY;
}

void endLabelDrag(int x, int y, bool click) {
    PointerState& p = pointerState();
    p.DragLabel = false;
    // A click on a label asks for its text, but in a click mode it is the
    // mode's (a point, a lock). A label carried away is dragged, however
    // soon let go.
    if (click) {
        if (!clickModeRunning()) editLabelText(p.label.HitLabel);
    } else if (atPress(x, y))
        takeBackToPress();
    else if (p.PressMoved)
        labelTo(x, y);
    refreshProfileWindow();
    hoverOutput().cursorShape(tk::CursorArrow);
    p.label.HitLabel = p.HighlightedLabel = p.PressLabel = 0;
}

}  // namespace

DragStepTimes& dragStepTimes() {
    static DragStepTimes times;
    return times;
}

bool dragging() {
    const views::ViewState& v = views::viewState();
    const PointerState& p = pointerState();
    return v.dragging() || p.DragLabel;
}

void startVertexDrag(int button) {
    PointerState& p = pointerState();
    const model::PolygonModel& m = workingModel();
    model::SessionState& s = model::sessionState();
    // A vertex dragged moves the place it stands on with every body that
    // meets there; turned or moved whole, the body picked goes.
    p.DragVertexIndex = button == kLeftButton ? model::stackLeader(m, p.model.HitVertex)
                                              : p.model.HitVertex;
    p.DragBodyIndex = p.model.HitBody;
    p.DragHasLocks = model::LOCKSPRESENT(m, p.DragVertexIndex);
    s.DragLocksFromOutside = model::LOCKSFROMOUTSIDE(m, p.DragBodyIndex);
    s.DragLocksToOutside = model::LOCKSTOOUTSIDE(m, p.DragBodyIndex);
    beginModelDrag();
    views::ViewState& v = views::viewState();
    if (button == kLeftButton) {
        v.DragVertex = true;
        readySteps(false, p.PressBody);
        return;
    }
    const int b = p.DragBodyIndex;
    const bool pivotSet = m.XPIVOT(b) + m.ZPIVOT(b) < 1.0E10f;
    if (files::viewSettings().LVIEWPIVOT && pivotSet)
        p.RotateBody = true;
    else
        v.DragBody = true;
    readySteps(true, p.PressBody);
}

void startEdgeDrag() {
    PointerState& p = pointerState();
    const model::PolygonModel& m = workingModel();
    const int b = p.PressEdgeBody, first = p.PressEdgeVertex;
    p.DragEdgeStart = first;
    p.DragEdgeEnd = first == m.IV2(b) ? m.IV1(b) : first + 1;
    p.DragHasLocks =
        model::LOCKSPRESENT(m, p.DragEdgeStart) || model::LOCKSPRESENT(m, p.DragEdgeEnd);
    views::viewState().DragEdge = true;
    beginModelDrag();
    readySteps(false, p.PressEdgeBody);
}

void startPivotDrag(int body) {
    rememberDragStart();
    pointerState().DragBodyIndex = body;
    views::viewState().DragPivot = true;
    drawPivot(body);
}

void startLabelDrag() {
    PointerState& p = pointerState();
    const model::LabelSet& s = workingProfile().LABELS;
    if (p.PressLabel < 1 || p.PressLabel > s.NLAB) return;
    // The hover highlight is the outline the drag moves.
    if (p.HighlightedLabel != p.PressLabel) unhighlightLabel();
    p.label.HitLabel = p.PressLabel;
    p.label.HitLabelArrow = p.PressLabelArrow;
    p.label.HitLabelPart = p.PressLabelPart;
    const std::size_t k = at(p.PressLabel);
    p.LabelMovesWithArrow = util::LNLYEQ(s.XARRO[k], s.XCLAB[k]) && util::LNLYEQ(s.YARRO[k], s.YCLAB[k]);
    if (p.HighlightedLabel != p.PressLabel) {
        p.label.LabelAxisCopy = p.HighlightedLabelAxis;
        drawDraggedLabel();
    } else {
        p.label.LabelAxisCopy = p.HighlightedLabelAxis;
    }
    p.HighlightedLabel = 0;
    p.DragLabel = true;
    rememberDragStart();
}

void startHeldBodyDrag() {
    if (pointerState().DragBodyIndex > 0) views::viewState().DragBody = true;
}

bool stepVertexOrEdgeDrag(int x, int y) {
    PointerState& p = pointerState();
    const views::ViewState& v = views::viewState();
    if (!v.DragVertex && !v.DragEdge) return false;
    float dx = 0, dz = 0;
    if (!shiftFromPress(x, y, dx, dz)) return true;
    if (v.DragVertex) {
        shiftWithinFrame(dx, dz, [&p](float sx, float sz) { moveVertex(p.DragVertexIndex, sx, sz); });
        judgeStep();
    } else {
        // An end locked to the other end moves with its leader, once: moved
        // again on its own it would tear the edge it was locked along. The
        // edge is carried across the body one end after the other, and each
        // end's move is judged, as a drag of that vertex would be: an edge
        // carried through the rest of its body fails on the way.
        const model::PolygonModel& m = workingModel();
        const int a = p.DragEdgeStart, b = p.DragEdgeEnd;
        bool bad = false;
        shiftWithinFrame(dx, dz, [&](float sx, float sz) {
            bad = false;
            if (m.IPOINT(a) != b) {
                moveVertex(a, sx, sz);
                bad = judgeStep();
            }
            if (m.IPOINT(b) != a) {
                moveVertex(b, sx, sz);
                bad = judgeStep() || bad;
            }
        });
        model::sessionState().BadModel = bad;
    }
    afterStep(false, v.DragVertex ? p.PressBody : p.PressEdgeBody);
    return true;
}

void stepBodyDrag(int x, int y) {
    PointerState& p = pointerState();
    if (!views::viewState().DragBody) return;
    float dx = 0, dz = 0;
    if (p.RotateBody) {
        if (!stepFromAnchor(x, y, dx, dz)) return;
        model::ROTATEBODY(workingModel(), p.DragBodyIndex, p.DragVertexIndex, dx, dz);
    } else {
        if (!shiftFromPress(x, y, dx, dz)) return;
        // Judged afresh at every step, so that moving back out of a crossing
        // is legal again.
        model::sessionState().BadModel = false;
        shiftWithinFrame(dx, dz, [&p](float sx, float sz) {
            model::MOVEBODY(workingModel(), p.DragBodyIndex, sx, sz);
            carryPivot(p.DragBodyIndex, sx, sz);
        });
    }
    afterStep(true, p.PressBody);
}

bool stepPivotOrLabelDrag(int x, int y) {
    PointerState& p = pointerState();
    const bool held = views::viewState().DragPivot || p.DragLabel;
    if (held && !p.PressMoved) return true;
    if (views::viewState().DragPivot) {
        drawPivot(p.DragBodyIndex);
        pivotTo(x, y);
        drawPivot(p.DragBodyIndex);
        return true;
    }
    if (!p.DragLabel) return false;
    drawDraggedLabel();
    labelTo(x, y);
    drawDraggedLabel();
    return true;
}

void endDrag(int x, int y, bool click) {
    PointerState& p = pointerState();
    views::ViewState& v = views::viewState();
    if (v.DragVertex) {
        v.DragVertex = false;
        finishModelDrag();
    } else if (v.DragPivot) {
        v.DragPivot = false;
        // A click on a pivot leaves it where it is.
        if (atPress(x, y))
            takeBackToPress();
        else if (p.PressMoved)
            pivotTo(x, y);
        refreshProfileWindow();
    } else if (p.DragLabel) {
        endLabelDrag(x, y, click);
    } else if (v.DragBody || p.RotateBody) {
        v.DragBody = false;
        p.RotateBody = false;
        finishModelDrag();
    } else if (v.DragEdge) {
        v.DragEdge = false;
        finishModelDrag();
        p.model.HitEdgeBody = p.model.HitEdgeVertex = 0;
    }
}

bool cancelDrag() {
    PointerState& p = pointerState();
    views::ViewState& v = views::viewState();
    if (!dragging() && !p.RotateBody) return false;
    v.DragVertex = v.DragEdge = v.DragBody = v.DragPivot = false;
    p.RotateBody = p.DragLabel = false;
    takeBackToPress();
    model::DEALLOCPG(p.DragUndoModel);
    views::endDragPicture();
    progress() = DragProgress{};
    p.PressOnVertex = false;
    p.DragVertexIndex = 0;
    p.PressEdgeBody = p.PressEdgeVertex = 0;
    p.label.HitLabel = p.HighlightedLabel = p.PressLabel = 0;
    keepLockedPointsOnLeaders();
    refreshProfileWindow();
    hoverOutput().cursorShape(tk::CursorArrow);
    tellDragRefusal();
    return true;
}

void abandonItemDrag() {
    PointerState& p = pointerState();
    views::ViewState& v = views::viewState();
    if (!v.DragPivot && !p.DragLabel) return;
    v.DragPivot = false;
    p.DragLabel = false;
    refreshProfileWindow();
}

void editLabelText(int label) {
    model::LabelSet& s = workingProfile().LABELS;
    if (label < 1 || label > s.NLAB) return;
    const std::size_t k = at(label);
    if (s.IPARAM[k] == model::kValueLabel) {
        util::WINMSG("Cannot edit text in property labels");
        return;
    }
    int status = 0;
    STRINGINDLG("Label Text:", std::span<char>(s.CMODL[k].data(), 50), status);
    if (status != 0) return;
    refreshProfileWindow();
}

}  // namespace shell
