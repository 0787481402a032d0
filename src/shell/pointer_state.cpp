/*
 * Keeps one PointerState and one EditState for the whole run as function-local statics;
 * resetPointerState puts both back to default values. pressGesture classifies the press under way
 * from its button, its cancel flag, whether it moved, and how long it has been held.
 * releaseIsClick and holdGesture both rely on that classification, so callers update PressMoved
 * first. The remaining functions check hover hits and selection-box membership.
 */
#include "shell/pointer_state.h"

#include <cmath>
#include <cstdlib>

#include "platform/window/user_api.h"
#include "toolkit/core/window_table.h"
#include "toolkit/core/window_units.h"
#include "util/axis_scaling.h"
#include "views/data_graph.h"

namespace shell {

PointerState& pointerState() {
    static PointerState s;
    return s;
}

EditState& editState() {
    static EditState s;
    return s;
}

PressGesture pressGesture(int time) {
    const PointerState& p = pointerState();
    if (p.PressButton == 0 || p.GestureCancelled) return PressGesture::None;
    if (!p.PressMoved) return PressGesture::Still;
    // The hold is strictly longer than kHoldTime. Example: a press at 1000 that has moved is Held
    // at 1250 but Carried at 1200.
    return time - p.PressTime > kHoldTime ? PressGesture::Held : PressGesture::Carried;
}

bool withinDragDistance(int window, int dx, int dy) {
    win::RECT r{};
    win::GetClientRect(tk::windowSystem().slots[static_cast<std::size_t>(window)].client, &r);
    auto pixels = [](int units, int size) {
        // Converts window units to pixels with the client size: units × pixels ÷ kWindowUnitsMax,
        // rounded. Both axes must stay within the system drag metrics.
        return std::lround(static_cast<double>(std::abs(units)) * size / tk::kWindowUnitsMax);
    };
    return pixels(dx, r.right - r.left) <= win::GetSystemMetrics(win::SM_CXDRAG) &&
           pixels(dy, r.bottom - r.top) <= win::GetSystemMetrics(win::SM_CYDRAG);
}

bool releaseIsClick(int time) {
    return pressGesture(time) == PressGesture::Still && !pointerState().OtherButtonPressed;
}

bool holdGesture(int button, int time) {
    return pointerState().PressButton == button && pressGesture(time) == PressGesture::Held;
}

bool hitVertexInModel(const model::PolygonModel& m) {
    const views::ModelHits& h = pointerState().model;
    // Body and vertex numbers are one-based, so a zero means no hit.
    return h.HitBody >= 1 && h.HitBody <= m.NBOD && h.HitVertex >= 1 &&
           h.HitVertex <= m.vertexCount();
}

bool inSelectionBox(float x, float y) {
    const auto& b = pointerState().SelectionBox;
    return x >= b[0] && x <= b[1] && y >= b[2] && y <= b[3];
}

bool vertexInSelectionBox(const model::PolygonModel& m, int v) {
    return inSelectionBox(m.XVRT(v), m.ZVRT(v));
}

bool datumInSelectionBox(const model::ProfileLine& p, int i, int panel) {
    const int comp = views::panelComponent(p, panel);
    if (!p.DAT.has(i, comp)) return false;
    if (panel == 1) return inSelectionBox(p.STAT(i), p.DAT(i, comp));
    // Where this panel draws the datum, read on the first panel's values.
    const util::AxisRecord& first = p.AXES[0];
    const util::AxisRecord& own = p.AXES[static_cast<std::size_t>(panel - 1)];
    const float xin = util::PLOFX(p.STAT(i), own) + own.originX;
    const float yin = util::PLOFY(p.DAT(i, comp), own) + own.originY;
    return inSelectionBox(util::XOFPL(xin, first), util::YOFPL(yin, first));
}

bool stationInSelectionBox(const model::ProfileLine& p, int i) {
    for (int panel = 1; panel <= views::dataPanelCount(p); ++panel)
        if (datumInSelectionBox(p, i, panel)) return true;
    return false;
}

void resetPointerState() {
    pointerState() = PointerState{};
    editState() = EditState{};
}

}  // namespace shell
