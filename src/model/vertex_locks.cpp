#include "model/vertex_locks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/model_check.h"
#include "model/profile_line.h"
#include "model/session_state.h"
#include "model/vertex_edit.h"

namespace model {

namespace {

bool follows(const PolygonModel& m, int v, int leader) {
    return v != leader && m.IPOINT(v) == leader;
}

bool inBody(const PolygonModel& m, int v, int ib) {
    return m.IV1(ib) <= v && v <= m.IV2(ib);
}

void shift(PolygonModel& m, int v, float dx, float dz) {
    m.XVRT(v) += dx;
    m.ZVRT(v) += dz;
}

// Turns vertex v by theta about (px, pz), keeping its distance.
void turn(PolygonModel& m, int v, double px, double pz, double theta) {
    const double ax = m.XVRT(v) - px, az = m.ZVRT(v) - pz;
    const double r = std::sqrt(std::abs(ax * ax + az * az) + 1.0E-30);
    const double phi = std::atan2(az, ax) + theta;
    m.XVRT(v) = static_cast<float>(px + r * std::cos(phi));
    m.ZVRT(v) = static_cast<float>(pz + r * std::sin(phi));
}

// Where the model's vertices stand, to judge a move by what it reshaped.
struct Placement {
    std::vector<float> x, z;
};

Placement placementOf(const PolygonModel& m) {
    return {m.XVRT.values(), m.ZVRT.values()};
}

// Whether the model fails the check, after a move from `before`, in a way
// that involves a body the move reshaped: a finding among the bodies it left
// alone is no finding of the move, nor the surface under an edge it left.
bool moveIllegal(const PolygonModel& m, const Placement& before) {
    return firstFailureOfStep(before.x, before.z, m) != 0;
}

// Moves body ib and the followers of its vertices in other bodies, without
// a judgement.
void carryBody(PolygonModel& m, int ib, float dx, float dz) {
    for (int v = m.IV1(ib); v <= m.IV2(ib); ++v)
        shift(m, v, dx, dz);
    const int nv = m.vertexCount();
    for (int k = m.IV1(ib); k <= m.IV2(ib); ++k) {
        for (int v = 1; v <= nv; ++v) {
            if (!inBody(m, v, ib) && follows(m, v, k)) shift(m, v, dx, dz);
        }
    }
    // A moved layer's closing vertices stay at their reach however far the
    // step (a shift that large would carry them off it), and a follower
    // that ends a layer takes that layer's closing vertices along.
    extendAllLayers(m);
}

}  // namespace

bool LOCKSPRESENT(const PolygonModel& m, int iv) {
    const int nv = m.vertexCount();
    for (int v = 1; v <= nv; ++v) {
        if (follows(m, v, iv)) return true;
    }
    return false;
}

bool LISLEADER(const ProfileLine& p, int iv) {
    return LOCKSPRESENT(p.MODEL, iv);
}

bool LOCKSFROMOUTSIDE(const PolygonModel& m, int ib) {
    if (m.NBOD <= 0 || ib < 1 || ib > m.NBOD) return false;
    for (int j = 1; j <= m.NBOD; ++j) {
        if (j == ib) continue;
        for (int v = m.IV1(j); v <= m.IV2(j); ++v) {
            if (m.IPOINT(v) != v && inBody(m, m.IPOINT(v), ib)) return true;
        }
    }
    return false;
}

bool LOCKSTOOUTSIDE(const PolygonModel& m, int ib) {
    if (m.NBOD <= 0 || ib < 1 || ib > m.NBOD) return false;
    for (int v = m.IV1(ib); v <= m.IV2(ib); ++v) {
        if (!inBody(m, m.IPOINT(v), ib)) return true;
    }
    return false;
}

void moveWithFollowers(PolygonModel& m, int iv, float dx, float dz) {
    shift(m, iv, dx, dz);
    const int nv = m.vertexCount();
    for (int v = 1; v <= nv; ++v) {
        if (follows(m, v, iv)) shift(m, v, dx, dz);
    }
    // A layer's end may have moved: its closing vertices follow, and the
    // model is judged as it will be drawn, calculated and saved.
    extendAllLayers(m);
}

void MOVELOCKS(PolygonModel& m, int iv, float dx, float dz) {
    const Placement before = placementOf(m);
    moveWithFollowers(m, iv, dx, dz);
    sessionState().BadModel = moveIllegal(m, before);
}

std::vector<int> carryFollowers(PolygonModel& m, const PolygonModel& before,
                                std::span<const int> was) {
    const int nv = m.vertexCount();
    const auto old = [&](int v) {
        const int o = v <= std::ssize(was) ? was[static_cast<std::size_t>(v - 1)] : 0;
        return o >= 1 && o <= before.vertexCount() ? o : 0;
    };
    const auto placed = [&](int v, int o) {
        return m.XVRT(v) != before.XVRT(o) || m.ZVRT(v) != before.ZVRT(o);
    };
    std::vector<int> carried;
    for (int f = 1; f <= nv; ++f) {
        const int leader = m.IPOINT(f);
        if (leader == f || leader < 1 || leader > nv) continue;
        const int of = old(f), ol = old(leader);
        if (of == 0 || ol == 0 || placed(f, of) || !placed(leader, ol)) continue;
        // The offset as it stood: a follower on its leader lands on it exactly.
        m.XVRT(f) = m.XVRT(leader) + (before.XVRT(of) - before.XVRT(ol));
        m.ZVRT(f) = m.ZVRT(leader) + (before.ZVRT(of) - before.ZVRT(ol));
        carried.push_back(f);
    }
    extendAllLayers(m);
    return carried;
}

std::vector<int> carryFollowers(PolygonModel& m, const PolygonModel& before) {
    std::vector<int> same(static_cast<std::size_t>(std::max(m.vertexCount(), 0)));
    for (std::size_t k = 0; k < same.size(); ++k)
        same[k] = static_cast<int>(k) + 1;
    return carryFollowers(m, before, same);
}

namespace {

// A vertex that now follows `root` hands its free marks to it: the corner
// they stand on together is fitted through its leader, as the user freed
// it, and a follower's own marks would only be dropped by the fit.
void handFreeMarks(PolygonModel& m, int v, int root) {
    if (v == root) return;
    m.LXFIX(root) = m.LXFIX(root) || m.LXFIX(v);
    m.LZFIX(root) = m.LZFIX(root) || m.LZFIX(v);
    m.LXFIX(v) = m.LZFIX(v) = false;
}

}  // namespace

void lockWithoutChain(PolygonModel& m, int follower, int leader) {
    if (follower == leader) return;
    // The top of the leader's lock takes the follower. A model read from a
    // file may hold a chain, or a ring without a top: the walk up ends at
    // the vertex before the follower, or at one that leads to no vertex, or
    // after as many steps as there are vertices, and that vertex is freed to
    // lead; the vertices on the way follow it.
    const int nv = m.vertexCount();
    int root = leader;
    for (int steps = nv; m.IPOINT(root) != root; --steps) {
        const int next = m.IPOINT(root);
        if (next == follower || next < 1 || next > nv || steps == 0) {
            m.IPOINT(root) = root;
            break;
        }
        root = next;
    }
    for (int v = leader; v != root;) {
        const int next = m.IPOINT(v);
        m.IPOINT(v) = root;
        handFreeMarks(m, v, root);
        v = next;
    }
    m.IPOINT(follower) = root;
    handFreeMarks(m, follower, root);
    for (int u = 1; u <= m.vertexCount(); ++u)
        if (u != follower && m.IPOINT(u) == follower) {
            m.IPOINT(u) = root;
            handFreeMarks(m, u, root);
        }
}

void markCorner(PolygonModel& m, LogicalArray& marks, int v, bool free) {
    const int leader = m.IPOINT(v);
    if (leader < 1 || leader > m.vertexCount() || leader == v) {
        marks(v) = free;
        return;
    }
    marks(leader) = free;
    marks(v) = false;
}

void MOVELOCKSONLY(PolygonModel& m, int iv, float dx, float dz) {
    const int nv = m.vertexCount();
    for (int v = 1; v <= nv; ++v) {
        if (follows(m, v, iv)) shift(m, v, dx, dz);
    }
    sessionState().BadModel = LBADMODEL(m);
}

void MOVEBODY(PolygonModel& m, int ib, float dx, float dz) {
    const Placement before = placementOf(m);
    carryBody(m, ib, dx, dz);
    sessionState().BadModel = moveIllegal(m, before);
}

void ROTATEBODY(PolygonModel& m, int ib, int iv, float dx, float dz) {
    const double px = m.XPIVOT(ib), pz = m.ZPIVOT(ib);
    const double ox = m.XVRT(iv) - px, oz = m.ZVRT(iv) - pz;
    if (std::isnan(ox) || std::isnan(oz)) return;
    const float targetX = m.XVRT(iv) + dx, targetZ = m.ZVRT(iv) + dz;
    const double theta = std::atan2(oz + dz, ox + dx) - std::atan2(oz, ox);
    auto& s = sessionState();
    const Placement before = placementOf(m);
    const bool turned = std::abs(theta) > 1.0E-10;
    if (turned) {
        const int nv = m.vertexCount();
        for (int i = m.IV1(ib); i <= m.IV2(ib); ++i) {
            turn(m, i, px, pz, theta);
            if (!s.DragLocksFromOutside) continue;
            for (int v = 1; v <= nv; ++v) {
                if (!inBody(m, v, ib) && follows(m, v, i)) turn(m, v, px, pz, theta);
            }
        }
    }
    // A layer's closing vertices turned far out with it: they are laid anew
    // from its ends before the test, which then judges the layer as it
    // stays, as are those of a layer whose end turned along as a follower.
    // A move afterwards shifts ends and line alike.
    extendAllLayers(m);
    if (s.PivotMovesWhileRotating) {
        // The body, with the followers of all its vertices, moves once; the
        // grabbed vertex ends on the target and the pivot travels along.
        const float ex = targetX - m.XVRT(iv), ez = targetZ - m.ZVRT(iv);
        carryBody(m, ib, ex, ez);
        m.XPIVOT(ib) += ex;
        m.ZPIVOT(ib) += ez;
    }
    // The followers turned with the body are judged as well: an edge of
    // theirs may swing through a third body.
    s.BadModel = moveIllegal(m, before);
}

}  // namespace model
