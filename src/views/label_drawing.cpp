#include "views/label_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "files/view_settings.h"
#include "model/label_text.h"
#include "toolkit/graphics/text_state.h"
#include "util/axis_scaling.h"
#include "util/graph_curves.h"
#include "util/message_boxes.h"
#include "util/number_text.h"
#include "util/pen_plotter.h"
#include "util/plotter_text.h"
#include "util/text_clean.h"

namespace views {

namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i - 1);
}

bool isPointLabel(const model::LabelSet& s, int i) {
    return std::fabs(s.XARRO[at(i)] - s.XCLAB[at(i)]) < 0.0001f &&
           std::fabs(s.YARRO[at(i)] - s.YCLAB[at(i)]) < 0.0001f;
}

void outline(float xl, float yl, float hw, float hh) {
    util::PLOTXY(xl - hw, yl - hh, 3);
    util::PLOTXY(xl + hw, yl - hh, 2);
    util::PLOTXY(xl + hw, yl + hh, 2);
    util::PLOTXY(xl - hw, yl + hh, 2);
    util::PLOTXY(xl - hw, yl - hh, 2);
}

// Where label I stands on the page: the centre of its box, its width and
// half of it, its height, and whether its arrow points to the right of the
// box on the page. Sizes are lengths: a height held negative (as a file may
// hold it) or an axis running backwards draws them as their size, and the
// arrow's side is where its point stands, whichever way the axis runs;
// drawing leaves the label as the profile keeps it.
struct LabelBox {
    float xl, yl, w, hw, h;
    bool arrowRight, arrowLeft;
};

LabelBox boxOf(const model::LabelSet& s, int i, const util::AxisRecord& axis) {
    const std::size_t k = at(i);
    const float w = std::fabs(s.WDLAB[k] * axis.scaleX);
    const float xl = util::PLOFX(s.XCLAB[k], axis), xa = util::PLOFX(s.XARRO[k], axis);
    return {xl, util::PLOFY(s.YCLAB[k], axis), w, w / 2.0f, std::fabs(s.HILAB[k] * axis.scaleY),
            xa > xl, xa < xl};
}

// The arrow of label I: a stub of half the height H from FROM on the box's
// side away from the arrow point, level with the box's centre YL, then a line
// to the arrow point.
void drawArrow(const model::LabelSet& s, int i, float from, float h, float yl, bool right,
               const util::AxisRecord& axis) {
    const std::size_t k = at(i);
    util::PLOTXY(from, yl, 3);
    util::PLOTXY(right ? from + h / 2.0f : from - h / 2.0f, yl, 2);
    util::PLOTXY(util::PLOFX(s.XARRO[k], axis), util::PLOFY(s.YARRO[k], axis), 2);
}

// Next free entry K of the set; the size of a new label of GRAPH.
// Sizes are in the units of a label's graph: only a label of the same graph
// can lend its size, else the graph's own default applies.
void newLabelSize(model::LabelSet& s, int k, int graph, const util::AxisRecord& axis) {
    if (k == 1 || s.IWINDOW[at(k - 1)] != graph) {
        s.WDLAB[at(k)] = 0.75f * std::fabs(axis.stepX);
        s.HILAB[at(k)] = 0.2f * std::fabs(axis.stepY);
    } else {
        s.WDLAB[at(k)] = s.WDLAB[at(k - 1)];
        s.HILAB[at(k)] = s.HILAB[at(k - 1)];
    }
    for (int j = k - 1; j >= 1; --j) {
        if (s.IWINDOW[at(j)] != graph) continue;
        if (s.HILAB[at(j)] != 0.0f || s.WDLAB[at(j)] > 0.0f) {
            s.WDLAB[at(k)] = s.WDLAB[at(j)];
            s.HILAB[at(k)] = s.HILAB[at(j)];
        }
    }
}

}  // namespace

void DRAWLABELS(model::LabelSet& labels, int graph, util::AxisRecord& axis,
                const model::PolygonModel& model, std::string_view unit) {
    util::SETPEN(files::viewSettings().K_LABL);
    labels.NLAB = std::min(labels.NLAB, model::kLabelLimit);
    for (int i = 1; i <= labels.NLAB; ++i)
        if (labels.IWINDOW[at(i)] == graph)
            DRAWLABEL(labels, i, model::labelText(labels, i, model, unit), axis);
}

void DRAWLABEL(const model::LabelSet& s, int i, base::FixedString<50> text,
               util::AxisRecord& axis) {
    if (i < 1 || i > model::kLabelLimit) return;
    const LabelBox b = boxOf(s, i, axis);
    util::CHR_CHK(std::span<char>(text.data(), 50), 50);
    const std::string t = text.str();
    const int n = static_cast<int>(t.size());
    // Measured by the widths SYMBOL lays the letters out with, whatever
    // text the window drew before: a label stands in one place on every
    // drawing, during a drag as on paper.
    const float S = n > 0 ? tk::StringWidthInUnits(t, n, 1) : 0.0f;
    const float fit = S > 0.0f ? b.w / (0.5f * S) : 0.0f;

    float h = b.h;
    if (n >= 1 && h > 0.0f && b.hw > 0.0f) {
        std::int32_t pen = 0;
        util::GETPEN(pen);
        util::PLOTFILLRECT(b.xl - b.hw, b.yl - h / 2.0f, b.xl + b.hw, b.yl + h / 2.0f, 2.0f * b.hw,
                           15);
        util::SETPEN(pen);
    }
    if (fit < h) h = fit;
    // The width SYMBOL draws the letters at: on a screen too small for
    // them they keep their least readable size, on paper their shape.
    const float textWidth = util::STRINGWIDTH(h, t, 0.0f, n);
    float start = b.xl + b.hw - textWidth - 0.1f * h;
    if (isPointLabel(s, i))
        start = b.xl - textWidth / 2.0f;
    else if (b.arrowLeft)
        start = b.xl - b.hw;
    if (n >= 1 && h > 0.0f) util::SYMBOL(start, b.yl - h / 2.0f, h, t, 0.0f, n);
    if (isPointLabel(s, i)) return;
    drawArrow(s, i, b.arrowRight ? start + textWidth + 0.15f * h : start, h, b.yl, b.arrowRight,
              axis);
}

void DRAWLABELOUTLINE(const model::LabelSet& s, int i, util::AxisRecord& axis) {
    if (i < 1 || i > model::kLabelLimit) return;
    const LabelBox b = boxOf(s, i, axis);
    util::SETPEN(15);
    util::XORON();
    util::PLOTXY(axis.originX, axis.originY, -3, axis);
    outline(b.xl, b.yl, b.hw, b.h / 2.0f);
    util::XOROFF();
    if (isPointLabel(s, i)) return;
    util::XORON();
    drawArrow(s, i, b.arrowRight ? b.xl + b.hw + 0.15f * b.h : b.xl - b.hw, b.h, b.yl,
              b.arrowRight, axis);
    util::XOROFF();
}

void MANVLABEL(model::LabelSet& s, int graph, float value, int cx, int cy,
               const util::AxisRecord& axis, std::string_view unit) {
    if (s.NLAB >= model::kLabelLimit) {
        util::WINMSG("Too many labels");
        return;
    }
    const float x = util::XOFPL(static_cast<float>(cx) * 10.0f / 10000.0f, axis);
    const float y = util::YOFPL(static_cast<float>(10000 - cy) * 8.0f / 10000.0f, axis);
    const int k = ++s.NLAB;
    newLabelSize(s, k, graph, axis);
    s.XCLAB[at(k)] = s.XARRO[at(k)] = x;
    s.YCLAB[at(k)] = s.YARRO[at(k)] = y;
    s.IWINDOW[at(k)] = graph;
    s.IPARAM[at(k)] = 1;
    s.CMODL[at(k)].assign(model::propertyText(value, unit));
}

void MANDLABL(model::LabelSet& s, int graph, int /*cx*/, int cy, float xvalue,
              const util::AxisRecord& axis) {
    if (s.NLAB >= model::kLabelLimit) {
        util::WINMSG("Too many labels");
        return;
    }
    const float y = util::YOFPL(static_cast<float>(10000 - cy) * 8.0f / 10000.0f, axis);
    const int k = ++s.NLAB;
    newLabelSize(s, k, graph, axis);
    s.XCLAB[at(k)] = s.XARRO[at(k)] = xvalue;
    s.YCLAB[at(k)] = s.YARRO[at(k)] = y;
    s.IWINDOW[at(k)] = graph;
    s.IPARAM[at(k)] = 2;
    s.CMODL[at(k)].assign(util::shownNumber(xvalue, 1));
}

}  // namespace views
