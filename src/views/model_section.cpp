#include "views/model_section.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "files/session_state.h"
#include "files/view_settings.h"
#include "model/picking.h"
#include "model/sensor_elevation.h"
#include "model/session_state.h"
#include "toolkit/graphics/text_state.h"
#include "util/axis_scaling.h"
#include "util/graph_clip.h"
#include "util/graph_curves.h"
#include "util/graph_frame.h"
#include "util/pen_plotter.h"
#include "util/plotter_text.h"
#include "views/colour_fill.h"
#include "views/data_graph.h"
#include "views/drag_picture.h"
#include "views/label_drawing.h"
#include "views/plot_page.h"
#include "views/upright_titles.h"
#include "views/view_state.h"

namespace views {

namespace {

float lengthX(const util::AxisRecord& a) {
    return static_cast<float>(a.divCountX) * a.divLengthX;
}
float lengthY(const util::AxisRecord& a) {
    return static_cast<float>(a.divCountY) * a.divLengthY;
}

std::span<const float> range(const model::RealArray& a, int first, int last) {
    if (first < 1 || last < first || last > a.size()) return {};
    return std::span<const float>(a.values())
        .subspan(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

bool withinValues(float x, float z, const util::AxisRecord& a) {
    const float x2 = a.startX + static_cast<float>(a.divCountX) * a.stepX;
    const float z2 = a.startY + static_cast<float>(a.divCountY) * a.stepY;
    return x >= std::min(a.startX, x2) && x <= std::max(a.startX, x2) &&
           z >= std::min(a.startY, z2) && z <= std::max(a.startY, z2);
}

void frameTicks(util::AxisRecord& a) {
    a.tickLengthSwitch = true;
    a.tickLength = 0.12f;
}

void titles(util::AxisRecord& a, std::string_view xunit, std::string_view zunit) {
    const files::ViewSettings& v = files::viewSettings();
    ViewState& s = viewState();
    const float lx = lengthX(a), ly = lengthY(a);
    std::string t = distanceTitle(v.AxisLabels(4).view(), zunit);
    s.DistanceTitle.assign(t);
    if (a.yLabelsLeft)
        uprightTitle(titleLeftOf(a.extentLeft, v.HIMODV) + v.OFFMODV, ly / 2.0f, v.HIMODV, t, ly);
    if (a.yLabelsRight && !v.LCOLFILL)
        uprightTitle(titleRightOf(a.extentRight, v.HIMODV) + v.OFFMODV, ly / 2.0f, v.HIMODV, t, ly);
    if (a.xLabelsBelow) {
        t = distanceTitle(v.AxisLabels(5).view(), xunit);
        s.DistanceTitle.assign(t);
        util::CENTSY(
            lx / 2.0f,
            a.extentLabelY - 1.5f * v.HIDATH + v.OFFDATH - util::screenTextGrowth(v.HIDATH),
            v.HIDATH, t, 0.0f, static_cast<int>(t.size()));
    }
}

// A hidden body, which the calculation leaves out, is outlined in dashes
// (plot inches), in every drawing: the screen, the page and the exports.
constexpr float kHiddenDash = 0.08f, kHiddenGap = 0.06f;

// A stretch of the outline through XS/ZS.
void outlineStretch(std::span<const float> xs, std::span<const float> zs, bool hidden,
                    const util::AxisRecord& a) {
    const int n = static_cast<int>(std::min(xs.size(), zs.size()));
    if (hidden)
        util::DS_PLOT(xs, zs, n, kHiddenDash, kHiddenGap, a);
    else
        util::GNPLOT2(xs, zs, n, false, a);
}

void outlineSegment(float x1, float z1, float x2, float z2, bool hidden,
                    const util::AxisRecord& a) {
    const float xs[] = {x1, x2}, zs[] = {z1, z2};
    if (hidden) {
        util::DS_PLOT(xs, zs, 2, kHiddenDash, kHiddenGap, a);
        return;
    }
    util::GN_MOVE(x1, z1, a);
    util::GN_DRAW(x2, z2, a);
}

void drawBody(model::PolygonModel& m, int b, int colourCounter, int selected, util::AxisRecord& a) {
    const files::ViewSettings& v = files::viewSettings();
    const int first = m.IV1(b), last = m.IV2(b);
    if (first < 1 || last < first || last > m.XVRT.size()) return;
    if (b == selected)
        util::SETPEN(model::sessionState().BadModel ? v.K_BADB : 13);
    else
        util::SETPEN(v.K_BODY[static_cast<std::size_t>(colourCounter - 1)]);
    const std::span<const float> xs = range(m.XVRT, first, last), zs = range(m.ZVRT, first, last);
    const int n = last - first + 1;
    const bool hidden = model::hiddenBody(m, b);
    outlineStretch(xs, zs, hidden, a);
    if (m.LAYER(b)) {
        // The layer's top runs on to the graph's lowest and highest
        // distances, whichever edge of a reversed axis they stand at.
        const float end = a.startX + static_cast<float>(a.divCountX) * a.stepX;
        const float low = std::min(a.startX, end), high = std::max(a.startX, end);
        if (low < m.XVRT(first))
            outlineSegment(low, m.ZVRT(first), m.XVRT(first), m.ZVRT(first), hidden, a);
        const int v5 = last - 4;
        if (v5 >= first && m.XVRT(v5) < high)
            outlineSegment(high, m.ZVRT(v5), m.XVRT(v5), m.ZVRT(v5), hidden, a);
    } else {
        outlineSegment(m.XVRT(last), m.ZVRT(last), m.XVRT(first), m.ZVRT(first), hidden, a);
    }
    if (!viewState().dragging()) {
        // A box on the frame's line is held to the frame, as every mark on
        // a vertex is.
        if (v.LVIEWVERT)
            for (int k = 0; k < n; ++k)
                util::GN_BOX_CP(xs[static_cast<std::size_t>(k)], zs[static_cast<std::size_t>(k)], a);
        if (v.LVIEWPIVOT) DRAWPIVOT(m, b, false, a);
    }
}

// A drag step leaves the colour fill out: what the full drawing filled up
// to the frame goes, and the frame's lines come back over it (its numbers
// stay). At the top the refill stops short of what the data graph's
// markers draw down into the section, which a fresh drawing keeps.
void refillToTheFrame(util::AxisRecord& a) {
    int left = 0, bottom = 0, right = 0, top = 0;
    util::IPIXXY(0.0f, 0.0f, left, bottom);
    util::IPIXXY(lengthX(a), lengthY(a), right, top);
    top += top > bottom ? -dataMarkerReach() : dataMarkerReach();
    util::FILSCR(std::min(left, right), std::min(top, bottom), std::max(left, right),
                 std::max(top, bottom), 15, false);
    util::SETPEN(files::viewSettings().K_GRID);
    util::GNFRAME(a);
}

}  // namespace

SideReach sectionReach(util::AxisRecord a) {
    const files::ViewSettings& v = files::viewSettings();
    frameTicks(a);
    return sideReach(a, v.HIMODV, v.OFFMODV, v.OFFMODV, !v.LCOLFILL);
}

void PLOTBODIES(util::AxisRecord& a, model::PolygonModel& m, model::LabelSet& labels, int selected,
                std::string_view xunit, std::string_view zunit, std::string_view propertyUnit) {
    const files::ViewSettings& v = files::viewSettings();
    // Before the titles: the elevation title stands right only without the bar.
    const bool fill = settleColourFill();
    frameTicks(a);
    util::PLOTXY(a.originX, a.originY, -3, a);
    tk::SetTextJustification(1);
    tk::SetTextModeLetter("F");
    // The section's text in the graph font, in a drag step as in a whole
    // drawing: its labels keep their letters while a body moves.
    useGraphFont();
    util::SETPEN(15);
    float x1 = 0.02f, y1 = 0.02f, x2 = lengthX(a) - 0.02f, y2 = lengthY(a) - 0.02f, w = 0.0f;
    util::GNFILL(x1, y1, x2, y2, w, 15, a);
    util::SETPEN(v.K_GRID);
    const util::AxisRecord keptClip = a;
    // During a drag what lies below the dragged body may come back from a
    // copy kept as the drag began.
    const bool underKept = sectionUnderKept(keptClip, m, selected);
    if (selected >= 1) {
        refillToTheFrame(a);
        // Keep the drag away from the frame and its numbers.
        a.clipXMin += 0.15f;
        a.clipXMax -= 0.25f;
        a.clipYMin += 0.05f;
        a.clipYMax -= 0.05f;
    } else {
        a.extentLeft = a.extentRight = a.extentLabelY = 0.0f;
        util::GNGRID(a);
        titles(a, xunit, zunit);
    }
    auto restoreClip = [&] {
        a.clipXMin = keptClip.clipXMin;
        a.clipXMax = keptClip.clipXMax;
        a.clipYMin = keptClip.clipYMin;
        a.clipYMax = keptClip.clipYMax;
    };
    if (m.NBOD <= 0 && m.NTOPO <= 0) {
        restoreClip();
        return;
    }
    if (fill && selected < 1 && !viewState().dragging()) {
        int status = 0;
        BODYFILL(a, m, status);
    }
    util::FINDASX(a);
    util::FINDASY(a);
    util::PLOTXY(0.0f, 0.0f, 3);
    const bool putBack = underKept && putBackSectionUnder(m, selected, a);
    util::SETPEN(v.K_ELEV);
    if (m.NTOPO > 0 && !putBack)
        util::GNPLOT(range(m.XTOPO, 1, m.NTOPO), range(m.ZTOPO, 1, m.NTOPO), m.NTOPO, false, a);
    int k = 0;
    for (int b = 1; b <= m.NBOD; ++b) {
        k = k % 10 + 1;
        if (putBack && b < selected) continue;
        if (b == selected && !putBack) {
            // What is drawn so far reaches the window before it is kept.
            util::PLOTXY(0.0f, 0.0f, 3);
            keepSectionUnder(keptClip, m, selected, a, x1, y1, x2, y2);
        }
        drawBody(m, b, k, selected, a);
    }
    const model::NewBodyBuffer& nb = model::newBodyBuffer();
    if (nb.n > 0) {
        util::SETPEN(13);
        const int n = std::min(nb.n, model::kNewBodyCapacity);
        util::GNPLOT(std::span<const float>(nb.X), std::span<const float>(nb.Z), n, false, a);
        for (int i = 0; i < n; ++i)
            util::GN_BOX_CP(nb.X[static_cast<std::size_t>(i)], nb.Z[static_cast<std::size_t>(i)],
                            a);
    }
    if (files::sessionState().LVLocks) {
        DRAWLOCKS(m, a);
        a.markerType = 1;
    }
    if (v.LVIEWFREE) DRAWFREE(m, a);
    if (files::sessionState().LVLabels)
        DRAWLABELS(labels, model::kSectionGraph, a, m, propertyUnit);
    util::SETPEN(v.K_GRID);
    if (selected >= 1) restoreClip();
    util::PLOTXY(0.0f, 0.0f, 3);
}

void DRAWPIVOT(const model::PolygonModel& m, int b, bool xorMode, util::AxisRecord& a) {
    if (b < 1 || b > m.NBOD || b > m.XPIVOT.size()) return;
    const float xp = m.XPIVOT(b), zp = m.ZPIVOT(b);
    if (!(std::fabs(xp) < 1.0E10f && std::fabs(zp) < 1.0E10f)) return;  // no pivot set
    if (xorMode) {
        util::SAVEXOR();
        util::XORON();
    }
    const std::int32_t marker = a.markerType;
    util::SETPEN(13);
    a.markerType = 8;
    util::GN_BOX_CP(xp, zp, a);
    a.markerType = marker;
    if (xorMode) util::RESTOREXOR();
}

void DRAWLOCKS(model::PolygonModel& m, util::AxisRecord& a) {
    if (viewState().dragging() || m.NBOD <= 0) return;
    const files::ViewSettings& v = files::viewSettings();
    const int last = std::min<int>(m.IV2(m.NBOD), static_cast<int>(m.IPOINT.size()));
    for (int i = 1; i <= last; ++i) {
        if (m.IPOINT(i) < 1) m.IPOINT(i) = i;
        const int lead = m.IPOINT(i);
        if (lead == i || lead > last || !withinValues(m.XVRT(i), m.ZVRT(i), a)) continue;
        util::SETPEN(v.K_LOCK);
        a.markerType = 2;
        util::GN_BOX_CP(m.XVRT(i), m.ZVRT(i), a);
        util::GN_MOVE(m.XVRT(i), m.ZVRT(i), a);
        util::GN_DRAW(m.XVRT(lead), m.ZVRT(lead), a);
        DRAWVERTEXBOX(m, lead, 0.05f, a);
        util::SETPEN(13);
        DRAWVERTEXBOX(m, lead, 0.03f, a);
    }
}

void DRAWVERTEXBOX(const model::PolygonModel& m, int v, float half, util::AxisRecord& a) {
    a.markerType = 1;
    util::PCLIP(a.clipXMin, a.clipXMax, a.clipYMin, a.clipYMax);
    util::BOX_CP(util::PLOFX(m.XVRT(v), a), util::PLOFY(m.ZVRT(v), a), half, half, false, a);
}

void DRAWFREE(const model::PolygonModel& m, util::AxisRecord& a) {
    if (viewState().dragging() || m.NBOD <= 0) return;
    util::SETPEN(files::viewSettings().K_FREE);
    // A box on the frame's line is held to the frame, as the locks' are.
    util::PCLIP(a.clipXMin, a.clipXMax, a.clipYMin, a.clipYMax);
    const int last = std::min<int>(m.IV2(m.NBOD), static_cast<int>(m.XVRT.size()));
    for (int i = 1; i <= last; ++i) {
        const bool fx = m.LXFIX.has(i) && m.LXFIX(i);
        const bool fz = m.LZFIX.has(i) && m.LZFIX(i);
        if (!fx && !fz) continue;
        const float px = util::PLOFX(m.XVRT(i), a), py = util::PLOFY(m.ZVRT(i), a);
        if (px < a.clipXMin || px > a.clipXMax || py < a.clipYMin || py > a.clipYMax) continue;
        util::BOX_CP(px, py, fx ? 0.09f : 0.03f, fz ? 0.09f : 0.03f, false, a);
    }
}

void drawElevationsAndKeepScale(model::ProfileLine& p, util::AxisRecord& a) {
    ViewState& s = viewState();
    util::GET_WSCL(s.SectionUnitsPerInchX, s.SectionUnitsPerInchY, a);
    model::SETWNEAR(0.25f * s.SectionUnitsPerInchX, 0.25f * s.SectionUnitsPerInchY,
                    5000.0f * 0.25f * s.SectionUnitsPerInchX);
    util::SETPEN(files::viewSettings().K_ELEV);
    // The stations where the calculation places their sensors.
    if (p.NSTA > 0 && p.STAT.size() >= p.NSTA && p.ELEV.size() >= p.NSTA)
        util::GNPLOT2(range(p.STAT, 1, p.NSTA), model::sensorElevations(p, p.NSTA), p.NSTA, false,
                      a);
}

}  // namespace views
