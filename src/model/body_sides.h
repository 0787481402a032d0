#pragma once
// The model's one "inside": where a point, or each piece of an edge, stands
// against a body or the ground: inside, outside, or on the outline within
// the on-segment tolerance of plane geometry. The nesting, the legality
// check and the surface check all ask it, so a body that one of them calls
// inside another is inside it for all of them.

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "model/polygon_model.h"
#include "util/plane_geometry.h"

namespace model {

// A vertex this far out, such as a layer's closing vertex, is no place the
// user drew: it takes part in the crossing tests, not in those of inside.
inline constexpr float kFarVertex = 1.0E10f;

// A box grown by the on-segment tolerance at its coordinates: a point beyond
// it, or a segment apart from it, is neither inside the polygon nor on its
// outline.
util::PolygonBox grownBox(const util::PolygonBox& box);

// Where (x, z) stands against body j, whose grown box is `grown`: 1 inside,
// 0 outside, -1 on its outline (within the on-segment tolerance of an edge
// of j: a vertex put on a shared edge and rounded is on it, whichever side
// the rounding took it).
int sideAt(const PolygonModel& model, float x, float z, int j, const util::PolygonBox& grown);

// Where (x, z) stands against the ground: 1 under the surface, 0 above it,
// -1 on it (within the on-segment tolerance of the surface or of its level
// continuation beyond the ends). Without a surface every point is under it.
int groundSideAt(const PolygonModel& model, float x, float z);

// The pieces of the ground's outline that a point within the box of
// (x0, z0) and (x1, z1), grown by the tolerance of "on", may stand on or
// under: found once for an edge, they spare each point of it that is asked
// (its ends, the middles of its pieces) a scan of a long surface. The
// model's surface must stay as it is while they are asked.
class GroundPieces {
  public:
    GroundPieces(const PolygonModel& model, float x0, float z0, float x1, float z1);
    // groundSideAt of a point within the grown box, the same answer.
    int sideAt(float x, float z) const;
    // The ends of these pieces: every point of the outline within the grown
    // box among them, for anyPieceMiddle to cut an edge at.
    std::span<const float> xs() const { return xs_; }
    std::span<const float> zs() const { return zs_; }

  private:
    const PolygonModel& model_;
    std::vector<int> near_;  // the first point of each piece, in the outline's order
    std::vector<float> xs_, zs_;
};

// The vertex after k in its body b, the first after the last.
inline int nextInBody(const PolygonModel& m, int k, int b) {
    return k == m.IV2(b) ? m.IV1(b) : k + 1;
}

// Calls `stop(x, z)` with the middle of each piece of the segment AB, until
// it returns true; true then. The pieces are the segment cut where the
// outline points (xs, zs) lie on it: where the segment crosses no edge of
// the outline, each piece lies wholly inside, outside or on the outline, so
// its middle tells where the piece lies even when the segment's ends do not.
template <typename Stop>
bool anyPieceMiddle(float xa, float za, float xb, float zb, std::span<const float> xs,
                    std::span<const float> zs, Stop stop) {
    struct Cut {
        double along;
        float x, z;
        bool operator<(const Cut& o) const { return along < o.along; }
    };
    // Kept for the next call: `stop` must not cut another segment.
    thread_local std::vector<Cut> cuts;
    cuts.clear();
    const auto cutAt = [&](float x, float z) {
        const double dx = double(x) - xa, dz = double(z) - za;
        cuts.push_back(Cut{dx * dx + dz * dz, x, z});
    };
    cutAt(xa, za);
    cutAt(xb, zb);
    const float ex[2] = {xa, xb}, ez[2] = {za, zb};
    const util::PolygonBox reach = grownBox(util::polygonBox(ex, ez, 2));
    const std::size_t n = std::min(xs.size(), zs.size());
    // Most outline points (all but a few of a long surface) lie to either
    // side of the segment: passed over with two comparisons. The box holds
    // coordinates as far out as it keeps them: a side at that limit passes
    // nothing over.
    constexpr float kEndless = std::numeric_limits<float>::infinity();
    const float west = reach.usable && reach.xmin > -util::kFarthestKept ? reach.xmin : -kEndless;
    const float east = reach.usable && reach.xmax < util::kFarthestKept ? reach.xmax : kEndless;
    for (std::size_t v = 0; v < n; ++v)
        if (!(xs[v] < west || xs[v] > east) && !reach.beyond(xs[v], zs[v]) &&
            util::onSegment(xs[v], zs[v], xa, za, xb, zb))
            cutAt(xs[v], zs[v]);
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t k = 1; k < cuts.size(); ++k) {
        const Cut& p = cuts[k - 1];
        const Cut& q = cuts[k];
        if (!(q.along > p.along)) continue;
        if (stop(static_cast<float>(0.5 * (double(p.x) + q.x)),
                 static_cast<float>(0.5 * (double(p.z) + q.z))))
            return true;
    }
    return false;
}

// The vertices of body b, from its first, as spans.
std::span<const float> bodyX(const PolygonModel& model, int b);
std::span<const float> bodyZ(const PolygonModel& model, int b);

// Calls `stop` with the side against body j of the middle of each piece of
// the edge from vertex a to vertex b (cut where j's vertices lie on it),
// until it returns true.
template <typename Stop>
bool anyPieceSide(const PolygonModel& m, int a, int b, int j, const util::PolygonBox& grown,
                  Stop stop) {
    const float xa = m.XVRT(a), za = m.ZVRT(a), xb = m.XVRT(b), zb = m.ZVRT(b);
    const float xs[2] = {xa, xb}, zs[2] = {za, zb};
    if (util::polygonBox(xs, zs, 2).apart(grown)) return stop(0);
    return anyPieceMiddle(xa, za, xb, zb, bodyX(m, j), bodyZ(m, j),
                          [&](float x, float z) { return stop(sideAt(m, x, z, j, grown)); });
}

// Body ib lies inside body j, as its area has it: some of its outline
// inside j and none of it outside (its outline allowed on j's within the
// tolerance). Two bodies of one outline: the later lies inside the
// earlier, so the one drawn over the other is the one seen and calculated.
// `boxes` holds every body's box (bodyBoxes).
bool liesInside(const PolygonModel& model, int ib, int j, std::span<const util::PolygonBox> boxes);

}  // namespace model
