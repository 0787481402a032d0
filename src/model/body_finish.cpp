#include "model/body_finish.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <tuple>
#include <utility>

#include "model/crossing_tests.h"
#include "model/session_state.h"
#include "model/vertex_edit.h"

namespace model {

namespace {

template <typename T, typename S>
T entry(std::span<const S> values, int i) {
    return i >= 1 && static_cast<std::size_t>(i) <= values.size()
               ? static_cast<T>(values[static_cast<std::size_t>(i - 1)])
               : T{};
}

// Gives every array its new length: fresh arrays for an empty model, the kept
// entries otherwise.
bool growArrays(PolygonModel& g, int nb, int nvNew) {
    const bool fresh = nb <= 0;
    const int nbNew = fresh ? 1 : nb + 1;
    auto per = [&](auto& a, int n) { return fresh ? a.allocate(n) : a.resizeKeeping(n); };
    return per(g.DENS, nbNew) && per(g.REMS, nbNew) && per(g.DIPS, nbNew) && per(g.DECS, nbNew) &&
           per(g.XTENT1, nbNew) && per(g.XTENT2, nbNew) && per(g.AREAS, nbNew) &&
           per(g.XPIVOT, nbNew) && per(g.ZPIVOT, nbNew) && per(g.ILEVL, nbNew) &&
           per(g.INCLBD, nbNew) && per(g.IV1, nbNew) && per(g.IV2, nbNew) && per(g.LAYER, nbNew) &&
           per(g.LVFIX, nbNew + 1) && per(g.LHIDE, nbNew) && per(g.XVRT, nvNew) &&
           per(g.ZVRT, nvNew) && per(g.IPOINT, nvNew) && per(g.LXFIX, nvNew) && per(g.LZFIX, nvNew);
}

}  // namespace

bool BODYFINISH(PolygonModel& m, std::span<const float> x, std::span<const float> z, int n,
                std::span<const bool> freeX, std::span<const bool> freeZ, float property,
                std::span<const int> leaders, bool isLayer) {
    const int e = isLayer ? 4 : 0;
    const int nb = m.NBOD;
    const int old = nb <= 0 ? 0 : m.vertexCount();
    n = std::max(n, 0);
    try {
        // The model is grown in a copy and replaced only when every array could
        // be had, so it is never left half-grown.
        PolygonModel g = m;
        if (!growArrays(g, nb, old + n + e)) return false;
        if (nb <= 0) g.LVFIX(0) = false;
        const int b = std::max(nb, 0) + 1;
        g.DENS(b) = property;
        g.REMS(b) = g.DIPS(b) = g.DECS(b) = 0.0f;
        g.XTENT1(b) = g.XTENT2(b) = g.AREAS(b) = 0.0f;
        g.XPIVOT(b) = g.ZPIVOT(b) = kNotSet;
        g.ILEVL(b) = g.INCLBD(b) = 0;
        g.IV1(b) = old + 1;
        g.IV2(b) = old + n + e;
        g.LAYER(b) = isLayer;
        g.LVFIX(b) = false;
        g.LHIDE(b) = false;
        g.NBOD = b;
        for (int i = 1; i <= n; ++i) {
            const int v = old + i;
            g.XVRT(v) = entry<float>(x, i);
            g.ZVRT(v) = entry<float>(z, i);
            g.IPOINT(v) = entry<int>(leaders, i);
            // A corner that follows another moves with its leader: it is
            // not free itself, and a corner the new ones were set free in
            // is freed on its leader, as a lock hands a follower's marks.
            const int leader = g.IPOINT(v);
            const bool follower = leader != v;
            g.LXFIX(v) = !follower && entry<bool>(freeX, i);
            g.LZFIX(v) = !follower && entry<bool>(freeZ, i);
            if (follower && leader >= 1 && leader <= old) {
                g.LXFIX(leader) = g.LXFIX(leader) || entry<bool>(freeX, i);
                g.LZFIX(leader) = g.LZFIX(leader) || entry<bool>(freeZ, i);
            }
        }
        if (isLayer) closeLayer(g, b);
        m = std::move(g);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool NOTUSED(PolygonModel& m, std::span<const float> x, std::span<const float> z, int n,
             std::span<const bool> freeX, std::span<const bool> freeZ, float property,
             std::span<const int> leaders) {
    if (n <= 0) return true;
    return BODYFINISH(m, x, z, n, freeX, freeZ, property, leaders, false);
}

}  // namespace model

namespace model {

namespace {

bool newEdgeCrosses(const PolygonModel& m, const NewBodyBuffer& buf) {
    const int n = buf.n;
    const auto q = static_cast<std::size_t>(n - 2), p = static_cast<std::size_t>(n - 1);
    const Segment xs{buf.X[q], buf.X[p]}, zs{buf.Z[q], buf.Z[p]};
    return edgeCrossesModel(m, Edge{xs, zs}) || LCROSSSELF(buf.X, buf.Z, n, false);
}

}  // namespace

void SHORTENEDGE(const PolygonModel& m, bool& status) {
    auto& buf = newBodyBuffer();
    const int n = buf.n;
    if (n < 2 || n > kNewBodyCapacity) {
        status = false;
        return;
    }
    float& px = buf.X[static_cast<std::size_t>(n - 1)];
    float& pz = buf.Z[static_cast<std::size_t>(n - 1)];
    const float qx = buf.X[static_cast<std::size_t>(n - 2)];
    const float qz = buf.Z[static_cast<std::size_t>(n - 2)];
    // An infinite, overflowing or unreadable step cannot be halved back
    // along: the point stays as it is and the edge still crosses.
    if (!std::isfinite(px - qx) || !std::isfinite(pz - qz)) {
        status = true;
        return;
    }
    // The point a fraction t of the way from the previous point to the one
    // clicked, as the buffer holds it. The search halves t until no point
    // the buffer can hold lies between the last trial that crossed and the
    // last that did not, whatever the unit and however far from the origin:
    // a fixed smallest step is finer than single precision holds at
    // thousands of metres, and coarser than it near the origin.
    const double dx = static_cast<double>(px) - qx, dz = static_cast<double>(pz) - qz;
    const auto pointAt = [&](double t) {
        return std::pair{static_cast<float>(qx + t * dx), static_cast<float>(qz + t * dz)};
    };
    const auto place = [&](double t) { std::tie(px, pz) = pointAt(t); };
    double legal = 0.0, crossing = 1.0;
    for (;;) {
        const double mid = 0.5 * (legal + crossing);
        const auto p = pointAt(mid);
        if (p == pointAt(legal) || p == pointAt(crossing)) break;
        place(mid);
        (newEdgeCrosses(m, buf) ? crossing : legal) = mid;
    }
    // One step of the points the buffer holds nearer the previous point than
    // the last legal trial, so that the point ends short of the crossing
    // rather than on the edge crossed. With no room for it the point cannot
    // be shortened: it would stand on the previous one.
    double back = crossing - legal;
    while (legal - back > 0.0 && pointAt(legal - back) == pointAt(legal))
        back *= 2.0;
    const double end = std::max(0.0, legal - back);
    place(end);
    status = end == 0.0 || newEdgeCrosses(m, buf);
}

}  // namespace model
