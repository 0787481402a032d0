#include "views/hit_model_section.h"

#include <cmath>
#include <cstdio>

#include "base/fortran_format.h"
#include "model/body_nesting.h"
#include "model/picking.h"
#include "model/vertex_locks.h"
#include "util/axis_scaling.h"
#include "util/message_boxes.h"
#include "util/number_text.h"
#include "views/view_state.h"

namespace views {
namespace {

constexpr int kArrowCursor = 0;
constexpr int kPointCursor = 3;
constexpr int kEdgeCursor = 11;
constexpr float kDistanceGuard = 1.0E-30f;
constexpr float kInsidePreference = 0.99f;
constexpr float kLockPenalty = 1.02f;
// A quarter of the pick's reach: about a pixel at the usual page scale.
constexpr float kOnTheVertex = kVertexPickRadius / 4.0f;

float inchDistance(float xi, float zi, float px, float pz) {
    return std::sqrt((zi - pz) * (zi - pz) + (xi - px) * (xi - px) + kDistanceGuard);
}

std::string_view bodyWord(const model::PolygonModel& m, int body) {
    return m.LAYER(body) ? " Layer: " : " Body: ";
}

// The ends of the edge from model vertex `first` of `body`, by the numbers
// the user drew them with. A layer's extension runs from its end vertex out
// to vertices no one drew, which are not named.
StatusText edgeEnds(const model::PolygonModel& m, int body, int first) {
    const int base = m.IV1(body) - 1;
    const int second = first == m.IV2(body) ? m.IV1(body) : first + 1;
    StatusText t;
    if (model::layerClosingVertex(m, body, second))
        t.add("Vertex: ").addInt(first - base, 5).add(", far right");
    else if (model::layerClosingVertex(m, body, first))
        t.add("Vertex: ").addInt(second - base, 5).add(", far left");
    else
        t.add("Vertices: ").addInt(first - base, 5).add(", ").addInt(second - base, 5);
    return t.collapse();
}

// The label, a blank and the value; blank when the value is not shown.
StatusText propertyText(const SectionHoverState& state, float value) {
    StatusText t;
    if (!(std::fabs(value) < kPropertyDisplayLimit)) return t;
    t.add(trimRight(state.PropertyLabel.view())).add(" ").add(valueText(value));
    return t.collapse();
}

StatusText coordinateText(float value, std::string_view unit) {
    StatusText t;
    t.add(positionText(value)).add(" ").add(trimRight(unit));
    return t.leftJustify();
}

void findVertexOrPivot(float xi, float zi, const model::PolygonModel& m,
                       const util::AxisRecord& axis, bool showPivots, ModelHits& hits,
                       int pickBody) {
    float best = kVertexPickRadius;
    for (int j = 1; j <= m.NBOD; ++j) {
        const bool lockedOut = model::LOCKSTOOUTSIDE(m, j);
        for (int v = m.IV1(j); v <= m.IV2(j); ++v) {
            float d =
                inchDistance(xi, zi, util::PLOFX(m.XVRT(v), axis), util::PLOFY(m.ZVRT(v), axis));
            if (j == hits.HitRegion) d *= kInsidePreference;
            if (lockedOut) d *= kLockPenalty;
            if (m.IPOINT(v) != v) d *= kLockPenalty;
            if (d < best) {
                best = d;
                hits.HitBody = j;
                hits.HitVertex = v;
                hits.HitVertexBase = m.IV1(j) - 1;
                hits.HitPivot = 0;
            }
        }
        if (!showPivots || m.XPIVOT(j) >= model::kNotSet || m.ZPIVOT(j) >= model::kNotSet) continue;
        const float d =
            inchDistance(xi, zi, util::PLOFX(m.XPIVOT(j), axis), util::PLOFY(m.ZPIVOT(j), axis));
        if (d < best) {
            best = d;
            hits.HitPivot = j;
            hits.HitBody = j;
            hits.HitVertex = 0;
        }
    }
    // Where vertices of several bodies stand together the weights above
    // take the place's leader; the vertex meant is the one of the body the
    // pointer is in, or of the body the command is about.
    // A pointer on the very place, within a pixel or so, lies in whichever
    // body the rounding puts it: there the leader, which moves them all,
    // stays the one taken.
    const int wanted = pickBody == kBodyUnderPointer ? hits.HitRegion : pickBody;
    if (hits.HitVertex < 1 || wanted < 1) return;
    const float off = inchDistance(xi, zi, util::PLOFX(m.XVRT(hits.HitVertex), axis),
                                   util::PLOFY(m.ZVRT(hits.HitVertex), axis));
    if (pickBody == kBodyUnderPointer && off < kOnTheVertex) return;
    const int v = model::stackedVertexOfBody(m, hits.HitVertex, wanted);
    if (v == hits.HitVertex) return;
    hits.HitBody = wanted;
    hits.HitVertex = v;
    hits.HitVertexBase = m.IV1(wanted) - 1;
}

void showPivot(const model::PolygonModel& m, const ModelHits& hits, HoverOutput& out) {
    StatusText part1;
    part1.add(bodyWord(m, hits.HitPivot)).addInt(hits.HitPivot, 5);
    out.statusText(1, part1.view());
    out.statusText(2, "Pivot Point");
    out.statusText(3, " ");
    out.statusText(4, " ");
    out.statusText(5, " ");
    out.cursorShape(kPointCursor);
}

void showVertex(const model::PolygonModel& m, ModelHits& hits, const SectionHoverState& state,
                HoverOutput& out) {
    hits.PopupProperty = m.DENS(hits.HitBody);
    StatusText p1, p2, p3, p4;
    p1.add(bodyWord(m, hits.HitBody)).addInt(hits.HitBody, 5).collapse();
    p2.add(" Vrtx: ").addInt(hits.HitVertex - hits.HitVertexBase, 5).add(" of ");
    p2.addInt(model::drawnVertexCount(m, hits.HitBody), 5).collapse();
    p3.add(" Dist: ").add(valueText(m.XVRT(hits.HitVertex))).collapse();
    p4.add(" Elev: ").add(valueText(m.ZVRT(hits.HitVertex))).collapse();
    out.statusText(1, p1.view());
    out.statusText(2, p2.view());
    out.statusText(3, p3.view());
    out.statusText(4, p4.view());
    out.statusText(5, propertyText(state, hits.PopupProperty).view());
    out.cursorShape(kPointCursor);
}

void showRegion(const model::PolygonModel& m, const ModelHits& hits, const SectionHoverState& state,
                HoverOutput& out) {
    StatusText p4;
    if (hits.HitRegion == 0) {
        p4.add("Background");
    } else if (hits.HitRegion > 0) {
        p4.add(bodyWord(m, hits.HitRegion)).addInt(hits.HitRegion, 5).add(", ");
        p4.addInt(model::drawnVertexCount(m, hits.HitRegion), 5).add(" Vertices").collapse();
    }
    // Nothing stands in part 3 for a region: what an earlier read-out left
    // there (a station, a vertex's distance) is not under the pointer.
    out.statusText(3, " ");
    out.statusText(4, p4.view().empty() ? " " : p4.view());
    const StatusText p5 = propertyText(state, hits.PopupProperty);
    out.statusText(5, p5.view().empty() ? " " : p5.view());
    out.cursorShape(kArrowCursor);
}

void showEdge(const model::PolygonModel& m, ModelHits& hits, const SectionHoverState& state,
              HoverOutput& out) {
    const int body = hits.HitEdgeBody;
    hits.HitVertexBase = m.IV1(body) - 1;
    // The edge's own body: its property goes with its free flag, whichever
    // side of the edge the pointer stands on.
    StatusText p3 = propertyText(state, m.DENS(body));
    p3.add(m.LVFIX(body) ? " Free" : " Fixed");
    out.statusText(3, p3.view());
    out.statusText(4, edgeEnds(m, body, hits.HitEdgeVertex).view());
    out.statusText(5, " ");
    out.cursorShape(kEdgeCursor);
}

}  // namespace

float sectionPickScale(float unitsPerInchX, float unitsPerInchY) {
    const float scale = std::fabs(unitsPerInchY / unitsPerInchX);
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

float sectionPickScale() {
    const ViewState& v = viewState();
    return sectionPickScale(v.SectionUnitsPerInchX, v.SectionUnitsPerInchY);
}

void PMODELODOM(float x, float y, const model::PolygonModel& m, const util::AxisRecord& axis,
                ModelHits& hits, const SectionHoverState& state, HoverOutput& out) {
    if (state.DragPivot || state.DragEdge || state.DragBody || state.DragVertex) return;
    const float xi = x * 10.0f / 10000.0f - axis.originX;
    const float zi = (10000.0f - y) * 8.0f / 10000.0f - axis.originY;
    const float gx = util::XOFPL(xi + axis.originX, axis);
    const float gz = util::YOFPL(zi + axis.originY, axis);

    hits.HitBody = 0;
    hits.HitVertex = 0;
    hits.HitPivot = 0;
    hits.HitRegion = model::ICRBOD(gx, gz, m);
    findVertexOrPivot(xi, zi, m, axis, state.LVIEWPIVOT, hits, state.PickBody);

    if (hits.HitRegion == 0)
        hits.PopupProperty = m.DBKG;
    else if (hits.HitRegion > 0)
        hits.PopupProperty = m.DENS(hits.HitRegion);
    else
        hits.PopupProperty = kNoProperty;

    float ex = gx, ez = gz, dist = 0.0f;
    model::NEARDG(ex, ez, hits.HitEdgeBody, hits.HitEdgeVertex,
                  sectionPickScale(state.SectionUnitsPerInchX, state.SectionUnitsPerInchY), dist, m);

    if (hits.HitPivot > 0) {
        showPivot(m, hits, out);
        return;
    }
    if (hits.HitBody > 0) {
        showVertex(m, hits, state, out);
        return;
    }
    out.statusText(1, coordinateText(gx, state.ViewXUnit.view()).view());
    out.statusText(2, coordinateText(gz, state.ViewZUnit.view()).view());
    if (hits.HitEdgeBody <= 0)
        showRegion(m, hits, state, out);
    else
        showEdge(m, hits, state, out);
}

namespace {

void appendInt(std::string& s, long value, int width) {
    char tmp[32];
    const int n = std::snprintf(tmp, sizeof tmp, "%*ld", width, value);
    if (n > width)
        s.append(static_cast<std::size_t>(width), '*');
    else
        s.append(tmp, static_cast<std::size_t>(n));
}

// Replaces the marker characters: ';' by a line break, the others by YES/NO.
std::string expandMarkers(std::string_view text,
                          const std::array<std::pair<char, bool>, 4>& flags) {
    std::string out;
    for (const char c : text) {
        if (c == ';') {
            out += "\r\n";
            continue;
        }
        bool replaced = false;
        for (const auto& [marker, yes] : flags)
            if (c == marker) {
                out += yes ? "YES" : "NO";
                replaced = true;
            }
        if (!replaced) out += c;
    }
    return out;
}

}  // namespace

std::string vertexReadout(model::PolygonModel& m, int body, int vertex, int base, bool magnetic) {
    if (vertex <= 0 || body > m.NBOD || body <= 0) return {};
    if (m.IPOINT(vertex) < 1) m.IPOINT(vertex) = vertex;
    std::string s = m.LAYER(body) ? "Layer: " : "Body: ";
    appendInt(s, body, 7);
    s += " Vertex: ";
    appendInt(s, vertex - base, 7);
    // Each number to the digits that tell its value: one decimal would hide
    // a vertex 25 m along a kilometre profile and most susceptibilities.
    s += " Position: " + util::fullNumber(m.XVRT(vertex));
    s += "  Elevation: " + util::fullNumber(m.ZVRT(vertex));
    s += magnetic ? ";Susceptibility: " : ";Density: ";
    s += util::fullNumber(m.DENS(body));
    s += "  Free: \\  Free in X: /  Free in Z: |  Lock: _";
    return expandMarkers(s, {{{'\\', bool(m.LVFIX(body))},
                              {'/', bool(m.LXFIX(vertex))},
                              {'|', bool(m.LZFIX(vertex))},
                              {'_', m.IPOINT(vertex) != vertex}}});
}

void SHOWPOINTPG(model::PolygonModel& m, int body, int vertex, int base, bool magnetic,
                 HoverOutput& out) {
    const std::string text = vertexReadout(m, body, vertex, base, magnetic);
    if (text.empty()) return;
    util::WINMSG(text);
    out.cursorShape(kArrowCursor);
}

}  // namespace views
