#include "model/picking.h"

#include <algorithm>
#include <cmath>

#include "model/body_nesting.h"
#include "model/crossing_tests.h"
#include "model/vertex_locks.h"
#include "util/plane_geometry.h"

namespace model {

PickSettings& pickSettings() {
    static PickSettings settings;
    return settings;
}

void SETWNEAR(float w1, float w2, float w3) {
    pickSettings() = {w1, w2, w3};
}

namespace {

float clampTo(float v, float lim) {
    return std::clamp(v, -lim, lim);
}

enum class EdgeMeasure { foot, midpoint };

void nearestEdge(float& x, float& z, int& ib, int& ie, float xscale, float& dist,
                 const PolygonModel& m, EdgeMeasure measure) {
    ib = 0;
    ie = 0;
    dist = 1.0E30f;
    float fx = 1.0E20f, fz = 1.0E20f;
    if (m.NBOD < 1) return;
    auto& w = pickSettings();
    const int ibc = ICRBOD(x, z, m);
    w.W3 = std::abs(w.W3);
    // The clamp keeps the far closing vertices of layers finite; it is a
    // length of X, so it is weighed as the X terms are (unweighed, a section
    // zoomed in X folded every edge beyond it onto one line). A foot is
    // measured from the pointer, so the clamp falls as far from it wherever
    // the view stands (from X = 0 it moved the pointer itself, and the feet
    // found, in a section zoomed in far from there). A midpoint is measured
    // from the origin: an edge out to a far vertex has its midpoint where the
    // clamp puts it, which must not move with the pointer.
    const float lim = w.W3 * xscale;
    const bool atFoot = measure == EdgeMeasure::foot;
    // The X term weighed as X differences are: with xscale taking X to the
    // length of Z that looks as long, the reach is as far on the page at
    // any exaggeration (unweighed, it grew with the exaggeration and took
    // edges the pointer was not near).
    const float w1 = w.W1 * xscale;
    const float reach = w1 * w1 + w.W2 * w.W2;
    const float t = atFoot ? reach / 100.0f : reach;
    const float x0 = atFoot ? x : 0.0f, z0 = atFoot ? z : 0.0f;
    const auto pageX = [&](float vx) { return clampTo(xscale * (vx - x0), lim); };
    const auto pageZ = [&](float vz) { return clampTo(vz - z0, lim); };
    const float px = pageX(x), pz = z - z0;
    for (int k = 1; k <= m.NBOD; ++k) {
        const bool lk = atFoot && LOCKSTOOUTSIDE(m, k);
        for (int i = m.IV1(k); i <= m.IV2(k); ++i) {
            // A layer's edges from one far closing vertex to the next are never
            // drawn; clamped, they would stand where the clamp falls, which under
            // a tall vertical exaggeration is inside the view. Only its two
            // extensions, each with a vertex of its own, can be picked.
            if (layerClosingVertex(m, k, i) && i != m.IV2(k)) continue;
            const int j = i == m.IV2(k) ? m.IV1(k) : i + 1;
            const float sx = pageX(m.XVRT(i)), sz = pageZ(m.ZVRT(i));
            const float ex = pageX(m.XVRT(j)), ez = pageZ(m.ZVRT(j));
            float cx, cz;
            if (atFoot) {
                const float dx = ex - sx, dz = ez - sz;
                const float ae = dx * (px - sx) + dz * (pz - sz);
                const float ag = dx * (px - ex) + dz * (pz - ez);
                if (!(std::abs(ae + ag) <= std::abs(ae - ag))) continue;
                const float f = ae / (dx * dx + dz * dz);
                cx = sx + dx * f;
                cz = sz + dz * f;
            } else {
                cx = 0.5f * (sx + ex);
                cz = 0.5f * (sz + ez);
            }
            float d = (cz - pz) * (cz - pz) + (cx - px) * (cx - px);
            if (k == ibc) d *= 0.99f;
            if (atFoot && lk) d *= 1.02f;
            if (atFoot && m.IPOINT(i) != i) d *= 1.02f;
            if (d <= t && d < dist && !(atFoot && util::LEQNAN(d))) {
                dist = d;
                ib = k;
                ie = i;
                fx = cx;
                fz = cz;
            }
        }
    }
    // Nothing found leaves the far mark the callers know.
    x = (ib > 0 ? x0 : 0.0f) + fx / xscale;
    z = (ib > 0 ? z0 : 0.0f) + fz;
}

enum class VertexFilter { none, ownLeader, unfollowed, follower, inBody, unstacked };

bool isLeader(const PolygonModel& m, int v) {
    return LOCKSPRESENT(m, v);
}

int nearestVertex(float x, float z, int ib, int iv, float xscale, float& dbest,
                  const PolygonModel& m, VertexFilter filter) {
    int result = iv;
    dbest = 1.0E30f;
    if (m.NBOD <= 0) return iv;
    const int ibc = ICRBOD(x, z, m);
    for (int k = 1; k <= m.NBOD; ++k) {
        bool selected;
        if (filter == VertexFilter::inBody) {
            selected = ib > 0 && k == ib;
        } else if (ib > 0) {
            selected = k != ib;
        } else if (ib < 0) {
            selected = k == -ib;
        } else {
            selected = true;
        }
        if (!selected) continue;
        for (int v = m.IV1(k); v <= m.IV2(k); ++v) {
            // A layer's closing vertices lie far out where no user put them:
            // a vertex snapped or locked to one would leave the top line for
            // the far side, a place no vertex of the user's may stand.
            if (v == iv || layerClosingVertex(m, k, v)) continue;
            const bool own = m.IPOINT(v) == v;
            if (filter == VertexFilter::ownLeader && !own) continue;
            if (filter == VertexFilter::follower && own) continue;
            if (filter == VertexFilter::unfollowed && isLeader(m, v)) continue;
            if (filter == VertexFilter::unstacked && LSTACK(v, iv, m)) continue;
            const float dz = z - m.ZVRT(v), dx = (x - m.XVRT(v)) * xscale;
            float d = dz * dz + dx * dx;
            if (k == ibc) d *= 0.99f;
            if (filter == VertexFilter::unfollowed && own) d *= 0.99f;
            if (d < dbest) {
                result = v;
                dbest = d;
            }
        }
    }
    return result;
}

}  // namespace

void NEARDG(float& x, float& z, int& ib, int& ie, float xscale, float& dist,
            const PolygonModel& m) {
    nearestEdge(x, z, ib, ie, xscale, dist, m, EdgeMeasure::foot);
}

void NEARCN(float& x, float& z, int& ib, int& ie, float xscale, float& dist,
            const PolygonModel& m) {
    nearestEdge(x, z, ib, ie, xscale, dist, m, EdgeMeasure::midpoint);
}

int NEARST(float x, float z, int ib, int iv, float xscale, float& dbest, const PolygonModel& m) {
    return nearestVertex(x, z, ib, iv, xscale, dbest, m, VertexFilter::none);
}
int NEARSTOWNLEADER(float x, float z, int ib, int iv, float xscale, float& dbest,
                    const PolygonModel& m) {
    return nearestVertex(x, z, ib, iv, xscale, dbest, m, VertexFilter::ownLeader);
}
int NEARSTUNFOLLOWED(float x, float z, int ib, int iv, float xscale, float& dbest,
                     const PolygonModel& m) {
    return nearestVertex(x, z, ib, iv, xscale, dbest, m, VertexFilter::unfollowed);
}
int NEARSTFOLLOWER(float x, float z, int ib, int iv, float xscale, float& dbest,
                   const PolygonModel& m) {
    return nearestVertex(x, z, ib, iv, xscale, dbest, m, VertexFilter::follower);
}
int NEARSTINBODY(float x, float z, int ib, int iv, float xscale, float& dbest,
                 const PolygonModel& m) {
    return nearestVertex(x, z, ib, iv, xscale, dbest, m, VertexFilter::inBody);
}
int NEARSTUNSTACKED(float x, float z, int ib, int iv, float xscale, float& dbest,
                    const PolygonModel& m) {
    return nearestVertex(x, z, ib, iv, xscale, dbest, m, VertexFilter::unstacked);
}

int stackedVertexOfBody(const PolygonModel& m, int v, int body) {
    if (body < 1 || body > m.NBOD || v < 1 || v > m.vertexCount()) return v;
    if (m.IV1(body) <= v && v <= m.IV2(body)) return v;
    for (int u = m.IV1(body); u <= m.IV2(body); ++u)
        if (!layerClosingVertex(m, body, u) && LSTACK(u, v, m)) return u;
    return v;
}

int stackLeader(const PolygonModel& m, int v) {
    if (v < 1 || v > m.vertexCount()) return v;
    const int leader = m.IPOINT(v);
    if (leader == v || leader < 1 || leader > m.vertexCount()) return v;
    return LSTACK(v, leader, m) ? leader : v;
}

}  // namespace model
