#include "views/hit_data_graph.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/fortran_format.h"
#include "files/ascii_export.h"
#include "model/property_kind.h"
#include "model/reading_unit.h"
#include "model/sensor_elevation.h"
#include "model/synthetics_record.h"
#include "util/axis_scaling.h"
#include "util/message_boxes.h"
#include "util/number_text.h"
#include "views/data_graph.h"
#include "views/rubber_band.h"

namespace views {
namespace {

constexpr int kArrowCursor = 0;
constexpr int kPointCursor = 3;
constexpr float kStationGuard = 1.0E-20f;

// Whether the profile's time-unit tag selects the time and frequency read-outs.
bool timeUnits(const model::ProfileLine& p) {
    return p.TUNIT.view() == "SECS";
}

std::string_view yUnitSuffix(const model::ProfileLine& p, const util::AxisRecord& axis) {
    const std::string_view type = p.DTYPE.view();
    if (timeUnits(p)) {
        if (type == "Central Loop TEM    " || type == "Coincident Loop TEM " ||
            type == "Fixed Loop TEM      ")
            return " mSec";
        if (type == "Magnetotelluric Data" || type == "Vertical Coaxial    " ||
            type == "Horizontal Coplanar " || type == "Vertical Coplanar   ")
            return " Hz";
        return " m";
    }
    // A logarithmic axis reads resistivities; gravity and magnetic data
    // keep their own unit on it.
    if (axis.logY && !model::holdsGravity(p) && !model::holdsMagnetics(p)) return " ohm-m";
    return {};
}

// Part 2: the cursor's value with the unit its graph shows.
StatusText valuePart(float y, const model::ProfileLine& p, const util::AxisRecord& axis) {
    std::array<char, 12> buf;
    fixedValueText(y, buf);
    StatusText t;
    t.add({buf.data(), buf.size()}).leftJustify();
    const std::string_view suffix = yUnitSuffix(p, axis);
    if (!suffix.empty()) return t.add(suffix);
    t.add(" ").add(model::readingUnit(p));
    return t.replaceWithin(20, " (", " ").replaceWithin(20, ") ", " ");
}

// Parts 3 to 5 for station i, its datum of component comp.
std::array<std::string, 3> stationParts(int i, int comp, const model::ProfileLine& p,
                                        const DataGraphHoverState& state) {
    StatusText p3, p4, p5;
    p3.addInt(i, 7).add(" Point");
    p4.add(valueText(p.STAT(i), true)).add(" ").add(trimRight(state.ViewXUnit.view()));
    p5.add(valueText(p.DAT(i, comp), true))
        .add(" ")
        .add(model::readingUnit(p.DTYPE.view(), p.DUNIT[static_cast<std::size_t>(comp - 1)].view()));
    return {std::string(p3.view()), std::string(p4.view()), std::string(p5.view())};
}

void boxParts(float x, float y, const util::AxisRecord& axis, const DataGraphHoverState& state,
              HoverOutput& out) {
    StatusText p3, p4;
    p3.addFixed(std::fabs(x - util::XOFPL(inchesAcross(state.AnchorX), axis)), 9, 1).add(" Vadi");
    p4.addFixed(std::fabs(y - util::YOFPL(inchesUp(state.AnchorY), axis)), 9, 1).add(" High");
    out.statusText(3, p3.view());
    out.statusText(4, p4.view());
    out.statusText(5, " ");
}

}  // namespace

void PLINEODOM(float xin, float yin, const model::ProfileLine& p, const util::AxisRecord& axis,
               int& hitDataPoint, int& hitComponent, DataGraphHoverState& state,
               HoverOutput& out) {
    const float x = util::XOFPL(xin, axis);
    const float y = util::YOFPL(yin, axis);
    hitDataPoint = 0;
    hitComponent = 1;
    float best = kStationPickRadius;
    const int n = files::stationsWritten(p, false);
    // Each panel's data where that panel draws them: a second component's
    // points lie on the first panel's frame, read on their own axis.
    for (int panel = 1; panel <= dataPanelCount(p); ++panel) {
        const util::AxisRecord& a = panel == 1 ? axis : p.AXES[static_cast<std::size_t>(panel - 1)];
        const int comp = panelComponent(p, panel);
        for (int i = 1; i <= n; ++i) {
            if (!p.DAT.has(i, comp)) continue;
            const float dy = yin - (util::PLOFY(p.DAT(i, comp), a) + a.originY);
            const float dx = xin - (util::PLOFX(p.STAT(i), a) + a.originX);
            const float d = std::sqrt(dy * dy + dx * dx + kStationGuard);
            if (d < best) {
                best = d;
                hitDataPoint = i;
                hitComponent = comp;
            }
        }
    }
    if (state.RubberBoxShown) {
        boxParts(x, y, axis, state, out);
        state.LastShownPoint = 0;  // the box's sizes stand where the station's read-out stood
    } else if (hitDataPoint > 0) {
        // The read-out standing is written again only when it would read
        // otherwise: the same station number may since name another station
        // (one before it deleted, another profile) or another value or unit.
        auto parts = stationParts(hitDataPoint, hitComponent, p, state);
        if (hitDataPoint != state.LastShownPoint || parts != state.LastShownParts) {
            for (int k = 0; k < 3; ++k)
                out.statusText(k + 3, parts[static_cast<std::size_t>(k)]);
            out.cursorShape(kPointCursor);
            state.LastShownPoint = hitDataPoint;
            state.LastShownParts = std::move(parts);
        }
    } else {
        out.statusText(3, " ");
        out.statusText(4, " ");
        out.statusText(5, " ");
        state.LastShownPoint = 0;
        out.cursorShape(kArrowCursor);
    }
    StatusText p1;
    p1.addFixed(x, 8, 1).add(" ").add(trimRight(state.ViewXUnit.view())).leftJustify();
    out.statusText(1, p1.view());
    out.statusText(2, valuePart(y, p, axis).view());
}

void profileSummary(const model::ProfileLine& p, HoverOutput& out) {
    std::array<char, 12> buf;
    StatusText p1, p2;
    p1.addInt(p.NSTA, 5).add(" Points").leftJustify();
    // Three digits of the misfit leave room for its unit in a fifth of the
    // status bar of a window of the default size.
    // A profile never calculated, or changed since, has no misfit to show.
    if (model::syntheticsCurrent(p))
        p2.add("Err: ").add(shortValueText(p.RMSERR, buf)).add(" ").add(model::readingUnit(p));
    else
        p2.add(" ");
    p2.collapse().leftJustify();
    out.cursorShape(kArrowCursor);
    out.statusText(1, p1.view());
    out.statusText(2, p2.view());
    // What the last hover, drag or zoom read out is no longer under the pointer.
    for (int part = 3; part <= 5; ++part) out.statusText(part, " ");
}

std::string stationReadout(const model::ProfileLine& p, int i, int c) {
    if (i <= 0 || i > files::stationsWritten(p, false) || !p.DAT.has(i, c) || !p.SYN.has(i, c) ||
        !p.MASK.has(i, c))
        return {};
    // Each number to the digits that tell its value; the synthetic only
    // while it belongs to the model as it stands, of a component the
    // calculation computes.
        const bool calculated = model::syntheticsCurrent(p) && c <= model::kSyntheticComponents;
    std::string s = "East: " + util::fullNumber(p.EAST(i)) + " North: " + util::fullNumber(p.NORT(i)) +
                    " Station: " + util::fullNumber(p.STAT(i)) +
                    "  Elevation: " + util::fullNumber(model::SensorElevations(p)(i)) +
                    "\r\nData: " + util::fullNumber(p.DAT(i, c)) + " Synthetic: " +
                    (calculated ? util::fullNumber(p.SYN(i, c)) : std::string("not calculated"));
    s += " Mask: ";
    s += p.MASK(i, c) ? "YES" : "NO";
    return s;
}

void SHOWPOINTPF(const model::ProfileLine& p, int i, HoverOutput& out, int component) {
    const std::string text = stationReadout(p, i, component);
    if (text.empty()) return;
    util::WINMSG(text);
    out.cursorShape(kArrowCursor);
}

void TESTPOINTPLINE(const model::ProfileLine& p, int k, float anchorX, int& hit, HoverOutput& out) {
    hit = 0;
    if (p.NSTA < 1 || k < 1 || k > model::kAxisCount) return;
    const util::AxisRecord& axis = p.AXES[static_cast<std::size_t>(k - 1)];
    float best = kStationPickRadius;
    for (int i = 1; i <= p.NSTA; ++i) {
        const float d =
            std::fabs(inchesAcross(anchorX) - axis.originX - util::PLOFX(p.STAT(i), axis));
        if (d < best) {
            best = d;
            hit = i;
        }
    }
    out.cursorShape(hit > 0 ? kPointCursor : kArrowCursor);
}

}  // namespace views
