#include "views/profile_layout.h"

#include <algorithm>

#include "files/view_settings.h"
#include "util/axis_copy.h"
#include "util/pen_plotter.h"
#include "views/colour_fill.h"
#include "views/data_graph.h"
#include "views/model_section.h"
#include "views/plot_page.h"

namespace views {

namespace {

float per(float length, int divisions) {
    return length / static_cast<float>(std::max(divisions, 1));
}

void height(util::AxisRecord& a, float h) {
    a.divLengthY = per(h, a.divCountY);
    a.clipYMax = h + 0.01f;
}

// A second data panel lies on the first one's frame and shares its distance
// axis, so that its values stand over the same stations: the first is read
// on the left, the second on the right, and the distance numbers are the
// first one's (or the section's).
void placeSecondPanel(util::AxisRecord& second, util::AxisRecord& first) {
    second.originY = first.originY;
    height(second, static_cast<float>(first.divCountY) * first.divLengthY);
    second.clipYMin = first.clipYMin;
    first.yLabelsLeft = second.yLabelsRight = true;
    first.yLabelsRight = second.yLabelsLeft = false;
    second.xLabelsBelow = second.xLabelsAbove = false;
}

void shareDistanceAxis(util::AxisRecord& second, const util::AxisRecord& first) {
    util::COPYXAXIS(second, first);
    second.clipXMin = first.clipXMin;
    second.clipXMax = first.clipXMax;
}

}  // namespace

float graphLeft(float reach) {
    return std::max(kGraphLeft, reach + kSpare);
}

float graphWidth(bool colourFill, float room, float left) {
    // A text whose cell reaches past the page is not drawn, so a tenth of an
    // inch stays free: wide numbers on a small window are neither cut nor
    // push a title off.
    constexpr float kPage = util::kPageWidth, kNarrowest = 4.0f;
    const float widest = colourFill ? 8.0f : 8.5f;
    return std::clamp(kPage - left - 0.01f - kSpare - room, kNarrowest, widest);
}

void layoutWidth(util::AxisRecord& a, float w) {
    a.divLengthX = per(w, a.divCountX);
    a.clipXMax = w + 0.01f;
}

void layoutDataGraph(util::AxisRecord& a, bool modelShown) {
    if (modelShown) {
        a.originY = 4.25f;
        height(a, 3.0f);
        a.xLabelsBelow = false;
    } else {
        a.originY = 1.25f;
        height(a, 6.0f);
        a.xLabelsBelow = true;
    }
}

void layoutSection(util::AxisRecord& a, bool dataShown) {
    if (dataShown) {
        a.originY = 1.25f;
        height(a, 3.0f);
        a.xLabelsBelow = true;
    } else {
        height(a, 6.0f);
    }
}

void layoutGraphs(model::ProfileLine& p) {
    const files::ViewSettings& v = files::viewSettings();
    util::AxisRecord &first = p.AXES[0], &second = p.AXES[1], &section = p.AXES[4];
    const bool twoPanels = v.LSHOWDATA && p.NDGRAF >= 2;
    // Measured in the font they are drawn in, whatever was drawn before.
    useGraphFont();
    // Heights first: what stands right of the graphs is measured along them.
    layoutDataGraph(first, v.LSHOWMODEL);
    if (twoPanels) placeSecondPanel(second, first);
    layoutSection(section, v.LSHOWDATA);
    // Then what stands beside them: the graphs start far enough in for the
    // numbers and titles on their left, and leave room for those on their
    // right, in a window of any shape.
    float left = 0.0f, room = v.LCOLFILL ? colourBarRoom(section) : 0.0f;
    const auto beside = [&](const SideReach& r) {
        left = std::max(left, r.left);
        room = std::max(room, r.right);
    };
    if (v.LSHOWDATA) {
        beside(dataPanelReach(first));
        if (twoPanels) beside(dataPanelReach(second));
    }
    if (v.LSHOWMODEL) beside(sectionReach(section));
    const float x = graphLeft(left), w = graphWidth(v.LCOLFILL, room, x);
    first.originX = section.originX = x;
    layoutWidth(first, w);
    layoutWidth(section, w);
    if (twoPanels) shareDistanceAxis(second, first);
}

}  // namespace views
