#include "shell/pointer_state.h"

namespace shell {

PointerState& pointerState() {
    static PointerState s;
    return s;
}

EditState& editState() {
    static EditState s;
    return s;
}

bool hitVertexInModel(const model::PolygonModel& m) {
    const views::ModelHits& h = pointerState().model;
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

void resetPointerState() {
    pointerState() = PointerState{};
    editState() = EditState{};
}

}  // namespace shell
