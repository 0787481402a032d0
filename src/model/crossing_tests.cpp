#include "model/crossing_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/body_nesting.h"
#include "model/body_sides.h"
#include "util/plane_geometry.h"

namespace model {

CrossingReport& crossingReport() {
    thread_local CrossingReport report;
    return report;
}

void resetCrossingReport() {
    crossingReport() = CrossingReport{};
}

bool LCROSS(const Segment& xa, const Segment& za, const Segment& xb, const Segment& zb) {
    auto& r = crossingReport();
    r.intersectionX = kNoIntersection;
    r.intersectionZ = kNoIntersection;
    const double dxa = double(xa[1]) - xa[0], dza = double(za[1]) - za[0];
    const double p = dxa * (double(zb[0]) - za[0]) - dza * (double(xb[0]) - xa[0]);
    const double q = dxa * (double(zb[1]) - za[0]) - dza * (double(xb[1]) - xa[0]);
    if (p * q >= 0.0) return false;
    const double dxb = double(xb[1]) - xb[0], dzb = double(zb[1]) - zb[0];
    const double s = dxb * (double(za[0]) - zb[0]) - dzb * (double(xa[0]) - xb[0]);
    const double t = dxb * (double(za[1]) - zb[0]) - dzb * (double(xa[1]) - xb[0]);
    if (s * t >= 0.0) return false;
    // An end within the on-segment tolerance of the other segment touches it.
    for (int i = 0; i < 2; ++i) {
        if (util::onSegment(xa[i], za[i], xb[0], zb[0], xb[1], zb[1]) ||
            util::onSegment(xb[i], zb[i], xa[0], za[0], xa[1], za[1]))
            return false;
    }
    const double d = dxa * dzb - dza * dxb;
    if (d == 0.0) return false;
    const double ca = dza * xa[0] - dxa * za[0];
    const double cb = dzb * xb[0] - dxb * zb[0];
    r.intersectionX = static_cast<float>((dxa * cb - dxb * ca) / d);
    r.intersectionZ = static_cast<float>((dza * cb - dzb * ca) / d);
    // Ends shared within the tolerance lie on the other segment: found above.
    return true;
}

bool LCROSS2(const Segment& xa, const Segment& za, const Segment& xb, const Segment& zb) {
    const double dxa = double(xa[1]) - xa[0], dza = double(za[1]) - za[0];
    const double p = dxa * (double(zb[0]) - za[0]) - dza * (double(xb[0]) - xa[0]);
    const double q = dxa * (double(zb[1]) - za[0]) - dza * (double(xb[1]) - xa[0]);
    const double dxb = double(xb[1]) - xb[0], dzb = double(zb[1]) - zb[0];
    const double s = dxb * (double(za[0]) - zb[0]) - dzb * (double(xa[0]) - xb[0]);
    const double t = dxb * (double(za[1]) - zb[0]) - dzb * (double(xa[1]) - xb[0]);
    return ((p < 0.0) != (q < 0.0)) && ((s < 0.0) != (t < 0.0));
}

namespace {

// Tests the edge between vertices j and k and records it when crossed.
bool crossesEdge(const PolygonModel& m, const Segment& xs, const Segment& zs, int j, int k) {
    const Segment xe{m.XVRT(j), m.XVRT(k)}, ze{m.ZVRT(j), m.ZVRT(k)};
    if (!LCROSS(xs, zs, xe, ze)) return false;
    auto& r = crossingReport();
    r.edgeX1 = xe[0];
    r.edgeX2 = xe[1];
    r.edgeZ1 = ze[0];
    r.edgeZ2 = ze[1];
    return true;
}

// The segment crosses an edge of a body that has neither `from` nor `to`
// (model vertices, 0 for none) as an end; body `openBody`'s closing edge is
// not tested. Bodies whose box lies apart from the segment's are skipped.
bool crossesBodies(const PolygonModel& m, const Edge& e, int openBody,
                   std::span<const util::PolygonBox> boxes) {
    auto& r = crossingReport();
    auto touches = [&](int v) { return v == e.from || v == e.to; };
    const util::PolygonBox segment = util::polygonBox(e.x, e.z, 2);
    for (int i = 1; i <= m.NBOD; ++i) {
        r.body = i;
        if (!boxes.empty() && segment.apart(boxes[static_cast<std::size_t>(i)])) continue;
        const int first = m.IV1(i), last = m.IV2(i);
        for (int j = first; j <= last - 1; ++j) {
            if (touches(j) || touches(j + 1)) continue;
            if (crossesEdge(m, e.x, e.z, j, j + 1)) return true;
        }
        if (i != openBody && last > first && !touches(first) && !touches(last) &&
            crossesEdge(m, e.x, e.z, last, first)) {
            return true;
        }
    }
    r.body = 0;
    return false;
}

// The segment crosses a piece of the surface line (its closing points far
// out and below are no surface).
bool crossesSurface(const PolygonModel& m, const Edge& e) {
    // A piece that crosses the edge reaches into the edge's box: the pieces
    // beyond it (most of a long line) are passed over without the test.
    // The scan runs over the points as stored, which a drag asks of every
    // moved edge at every step.
    const auto [xlo, xhi] = std::minmax(e.x[0], e.x[1]);
    const auto [zlo, zhi] = std::minmax(e.z[0], e.z[1]);
    const std::vector<float>& xs = m.XTOPO.values();
    const std::vector<float>& zs = m.ZTOPO.values();
    const std::size_t points =
        std::min({static_cast<std::size_t>(std::max(m.NTOPO, 0)), xs.size(), zs.size()});
    const float* const x = xs.data();
    const float* const z = zs.data();
    for (std::size_t i = 0; i + 1 < points; ++i) {
        if (std::max(x[i], x[i + 1]) < xlo || std::min(x[i], x[i + 1]) > xhi ||
            std::max(z[i], z[i + 1]) < zlo || std::min(z[i], z[i + 1]) > zhi)
            continue;
        const Segment xt{x[i], x[i + 1]}, zt{z[i], z[i + 1]};
        if (!LCROSS(e.x, e.z, xt, zt)) continue;
        auto& r = crossingReport();
        r.body = 0;
        r.edgeX1 = xt[0];
        r.edgeZ1 = zt[0];
        r.edgeX2 = xt[1];
        r.edgeZ2 = zt[1];
        return true;
    }
    return false;
}

// A point of the edge, drawn (no layer's far closing vertex), that stands
// above the ground: one of its ends, or the middle of a piece of it between
// the points where it meets the surface. Where the edge crosses no surface
// each piece lies wholly above, under or on it, so these points find any of
// the body's area above the ground. The point found goes to the report.
bool aboveGround(const PolygonModel& m, const Edge& e) {
    if (m.NTOPO < 1) return false;
    const auto drawn = [](float x, float z) {
        return std::fabs(x) < kFarVertex && std::fabs(z) < kFarVertex;
    };
    const GroundPieces ground(m, e.x[0], e.z[0], e.x[1], e.z[1]);
    const auto above = [&](float x, float z) {
        if (!drawn(x, z) || ground.sideAt(x, z) != 0) return false;
        auto& r = crossingReport();
        r.intersectionX = x;
        r.intersectionZ = z;
        return true;
    };
    if (above(e.x[0], e.z[0]) || above(e.x[1], e.z[1])) return true;
    return anyPieceMiddle(e.x[0], e.z[0], e.x[1], e.z[1], ground.xs(), ground.zs(), above);
}

// The piece of the surface line under or over x (its nearest end beyond
// it), into the report's edge.
void reportSurfaceAt(const PolygonModel& m, float x) {
    auto& r = crossingReport();
    int at = 1;
    for (int i = 1; i < m.NTOPO; ++i)
        if (std::min(m.XTOPO(i), m.XTOPO(i + 1)) <= x) at = i;
    const int next = std::min(at + 1, m.NTOPO);
    r.body = 0;
    r.edgeX1 = m.XTOPO(at);
    r.edgeZ1 = m.ZTOPO(at);
    r.edgeX2 = m.XTOPO(next);
    r.edgeZ2 = m.ZTOPO(next);
}

}  // namespace

bool LCROSSBODYXY(const PolygonModel& m, const Segment& xs, const Segment& zs, int ib,
                  bool lclose) {
    return crossesBodies(m, Edge{xs, zs}, lclose ? 0 : ib, {});
}

bool LCRSBD(int ia, int iw, int ibown, bool lall, const PolygonModel& m) {
    return LCRSBD(ia, iw, ibown, lall, m, bodyBoxes(m));
}

bool LCRSBD(int ia, int iw, int ibown, bool lall, const PolygonModel& m,
            std::span<const util::PolygonBox> boxes) {
    return crossesBodies(m, modelEdge(m, ia, iw), lall ? 0 : ibown, boxes);
}

bool LCROSSBODY(const PolygonModel& m, int ia, int iw, int ibown, bool lall) {
    return LCRSBD(ia, iw, ibown, lall, m);
}

Edge modelEdge(const PolygonModel& m, int from, int to) {
    return Edge{{m.XVRT(from), m.XVRT(to)}, {m.ZVRT(from), m.ZVRT(to)}, from, to};
}

bool edgeCrossesModel(const PolygonModel& m, const Edge& e, int openBody) {
    return edgeCrossesModel(m, e, openBody, bodyBoxes(m));
}

bool edgeCrossesModel(const PolygonModel& m, const Edge& e, int openBody,
                      std::span<const util::PolygonBox> boxes) {
    auto& r = crossingReport();
    r.above = false;
    if (crossesSurface(m, e)) {
        r.reason = 1;
        return true;
    }
    if (aboveGround(m, e)) {
        reportSurfaceAt(m, r.intersectionX);
        r.reason = 1;
        r.above = true;
        return true;
    }
    return edgeCrossesBodies(m, e, openBody, boxes);
}

bool edgeCrossesBodies(const PolygonModel& m, const Edge& e, int openBody,
                       std::span<const util::PolygonBox> boxes) {
    if (!crossesBodies(m, e, openBody, boxes)) return false;
    crossingReport().reason = 2;
    return true;
}

bool LCROSSSELF(std::span<const float> x, std::span<const float> z, int n, bool lclose) {
    n = std::min({n, static_cast<int>(x.size()), static_cast<int>(z.size())});
    if (n < 3) return false;
    auto at = [](std::span<const float> a, int i) { return a[static_cast<std::size_t>(i - 1)]; };
    const Segment xc{at(x, n), at(x, 1)}, zc{at(z, n), at(z, 1)};
    for (int i = 1; i <= n - 2; ++i) {
        const Segment xi{at(x, i), at(x, i + 1)}, zi{at(z, i), at(z, i + 1)};
        for (int j = i + 1; j <= n - 1; ++j) {
            const Segment xj{at(x, j), at(x, j + 1)}, zj{at(z, j), at(z, j + 1)};
            if (LCROSS(xi, zi, xj, zj)) return true;
        }
        if (lclose && LCROSS(xi, zi, xc, zc)) return true;
    }
    return false;
}

bool LSTACK(int iv1, int iv2, const PolygonModel& m) {
    return std::abs(m.XVRT(iv1) - m.XVRT(iv2)) <= 1.0E-4f &&
           std::abs(m.ZVRT(iv1) - m.ZVRT(iv2)) <= 1.0E-4f;
}

}  // namespace model
