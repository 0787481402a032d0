#include "shell/rubber_bands.h"

#include <algorithm>

#include "files/view_settings.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/shell_state.h"
#include "shell/zoom_box.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_units.h"
#include "util/pen_plotter.h"
#include "util/rubber_bands.h"
#include "views/label_drawing.h"
#include "views/model_section.h"
#include "views/rubber_band.h"
#include "views/view_state.h"

namespace shell {

namespace {

// Where and with which points each shape was drawn.
struct DrawnShape {
    int window = -1;
    int ax = 0, ay = 0, bx = 0, by = 0;
};

// The map's trace: the segments its points make up to the anchor, and the
// rubber segment from the anchor to the cursor while that is not kept.
struct DrawnTrace {
    int anchorX = 0, anchorY = 0;
    bool rubber = false;
};

struct DrawnShapes {
    DrawnShape box, line, polyline;
    DrawnTrace trace;
};

DrawnShapes& drawn() {
    static DrawnShapes d;
    return d;
}

bool select(int window) {
    if (window < 0 || (window > 0 && window != profileWindow())) return false;
    tk::OutputWindowSelect(window);
    util::SETPEN(views::kRubberPen);
    return true;
}

void drawBox(const DrawnShape& s) {
    if (select(s.window)) util::RUBBERBOX(s.ax, s.ay, s.bx, s.by);
}

void drawLine(const DrawnShape& s) {
    if (select(s.window)) util::RUBBERLINE(s.ax, s.ay, s.bx, s.by);
}

// The latest segment of the trace, drawn without recording a point.
void drawSegment(const DrawnShape& s) {
    if (!select(s.window)) return;
    views::RubberPen& pen = views::graphicsRubberPen();
    pen.saveXor();
    pen.xorOn();
    pen.setPen(views::kRubberPen);
    pen.moveTo(inchesX(s.ax), inchesY(s.ay));
    pen.lineTo(inchesX(s.bx), inchesY(s.by));
    pen.restoreXor();
}

// A shape shown is erased and drawn anew as `next`.
void redraw(DrawnShape& shape, bool& shown, void (*draw)(const DrawnShape&),
            const DrawnShape& next) {
    if (shown) draw(shape);
    shape = next;
    draw(shape);
    shown = true;
}

// The shape from the anchor to (x, y).
DrawnShape fromAnchor(int window, int x, int y) {
    const ShellSession& s = shellSession();
    return {window, s.AnchorX, s.AnchorY, x, y};
}

// The line from where the waiting mode holds it to (x, y), whatever presses
// came since: the pairs' follower vertex, the split's first press.
DrawnShape lineFromMode(int window, int x, int y) {
    const EditState& e = editState();
    const model::PolygonModel& m = workingModel();
    if (e.PairRubberLine && e.PairFollower >= 1 && e.PairFollower <= m.vertexCount()) {
        const util::AxisRecord& a = sectionAxis();
        return {window, windowX(m.XVRT(e.PairFollower), a), windowY(m.ZVRT(e.PairFollower), a),
                x, y};
    }
    if (shellSession().SplitBodyMode) return {window, e.SplitAnchorX, e.SplitAnchorY, x, y};
    return fromAnchor(window, x, y);
}

}  // namespace

void putBoxCorner(int x, int y) {
    ShellSession& s = shellSession();
    s.BoxCornerX = tk::withinWindow(x);
    s.BoxCornerY = tk::withinWindow(y);
}

void moveRubberBox(int window, int x, int y, bool zoom) {
    ShellSession& s = shellSession();
    putBoxCorner(x, y);
    DrawnShape next = fromAnchor(window, s.BoxCornerX, s.BoxCornerY);
    const ZoomBox box = zoom ? zoomBox(window) : ZoomBox{};
    if (box.graph) next = {window, box.ax, box.ay, box.bx, box.by};
    redraw(drawn().box, s.RubberBoxShown, drawBox, next);
}

void moveRubberLine(int window, int x, int y) {
    ShellSession& s = shellSession();
    s.RubberEndX = x;
    s.RubberEndY = y;
    redraw(drawn().line, s.RubberLineShown, drawLine, lineFromMode(window, x, y));
}

void movePolyline(int x, int y, bool first) {
    ShellSession& s = shellSession();
    EditState& e = editState();
    views::NewLineBuffer& line = e.NewLine;
    DrawnTrace& trace = drawn().trace;
    if (first) {
        erasePolyline();
        line.count = 0;
    } else if (trace.rubber) {
        // The segments kept stay; only the one to the cursor moves.
        drawSegment(drawn().polyline);
        trace.rubber = false;
    }
    if (!select(0)) return;
    views::RubberPen& pen = views::graphicsRubberPen();
    const int fromX = s.AnchorX, fromY = s.AnchorY;
    const bool full = line.count == views::NewLineBuffer::kCapacity;
    const float lastX = line.X.back(), lastY = line.Y.back();
    float ax = static_cast<float>(fromX), ay = static_cast<float>(fromY);
    views::RUBBERPLINE(ax, ay, static_cast<float>(x), static_cast<float>(y), line,
                       files::viewSettings().DIGIT_MIN_STEP, pen);
    s.AnchorX = static_cast<int>(ax);
    s.AnchorY = static_cast<int>(ay);
    const bool kept = s.AnchorX != fromX || s.AnchorY != fromY;
    if (kept && full) {
        // The newest point took the place of the last one held: the line
        // runs from the point before it to the newest, as the points say.
        constexpr std::size_t before = views::NewLineBuffer::kCapacity - 2;
        const float fx = views::inchesAcross(static_cast<float>(fromX));
        const float fy = views::inchesUp(static_cast<float>(fromY));
        views::drawTracedSegment(line.X[before], line.Y[before], lastX, lastY, pen);
        views::drawTracedSegment(lastX, lastY, fx, fy, pen);
        views::drawTracedSegment(line.X[before], line.Y[before], fx, fy, pen);
    }
    drawn().polyline = {0, fromX, fromY, x, y};
    trace = {s.AnchorX, s.AnchorY, !kept};
    s.BoxCornerX = x;
    s.BoxCornerY = y;
    s.RubberPolyShown = true;
}

void eraseRubberBox() {
    bool& shown = shellSession().RubberBoxShown;
    if (shown) drawBox(drawn().box);
    shown = false;
}

void eraseRubberLine() {
    bool& shown = shellSession().RubberLineShown;
    if (shown) drawLine(drawn().line);
    shown = false;
}

void erasePolyline() {
    bool& shown = shellSession().RubberPolyShown;
    DrawnTrace& trace = drawn().trace;
    if (shown) {
        if (trace.rubber) drawSegment(drawn().polyline);
        if (select(drawn().polyline.window))
            views::drawTracedSegments(editState().NewLine, static_cast<float>(trace.anchorX),
                                      static_cast<float>(trace.anchorY),
                                      views::graphicsRubberPen());
    }
    trace.rubber = false;
    shown = false;
}

void eraseRubberBands(bool keepLines) {
    eraseRubberBox();
    if (keepLines) return;
    eraseRubberLine();
    erasePolyline();
}

void windowRedrawn(int window) {
    ShellSession& s = shellSession();
    DrawnShapes& d = drawn();
    if (d.box.window == window) s.RubberBoxShown = false;
    // A click mode's line stands while the mode waits: drawn again as it stood.
    if (d.line.window == window && s.RubberLineShown) drawLine(d.line);
    if (d.polyline.window == window) s.RubberPolyShown = false;
    PointerState& p = pointerState();
    if (window == 0) {
        s.MapHoverProfile = 0;
        return;
    }
    p.HighlightedLabel = 0;
    // A dragged pivot or label stays visible through the redraw.
    if (views::viewState().DragPivot)
        views::DRAWPIVOT(workingModel(), p.DragBodyIndex, true, sectionAxis());
    if (p.DragLabel)
        views::DRAWLABELOUTLINE(workingProfile().LABELS, p.label.HitLabel, p.label.LabelAxisCopy);
}

}  // namespace shell
