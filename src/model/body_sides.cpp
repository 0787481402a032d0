#include "model/body_sides.h"

#include <cmath>
#include <limits>

namespace model {

util::PolygonBox grownBox(const util::PolygonBox& box) {
    if (!box.usable) return box;
    // A point within the tolerance of the box has no coordinate much larger
    // than the box's largest, so twice that tolerance covers it.
    const float largest = std::max({std::fabs(box.xmin), std::fabs(box.xmax),
                                    std::fabs(box.zmin), std::fabs(box.zmax)});
    const float margin = static_cast<float>(2.0 * util::kOnSegmentUlps *
                                            std::numeric_limits<float>::epsilon() * largest);
    util::PolygonBox grown = box;
    grown.xmin -= margin;
    grown.xmax += margin;
    grown.zmin -= margin;
    grown.zmax += margin;
    return grown;
}

std::span<const float> bodyX(const PolygonModel& m, int b) {
    const int count = m.IV2(b) - m.IV1(b) + 1;
    if (count < 1 || !m.XVRT.has(m.IV1(b)) || !m.XVRT.has(m.IV2(b))) return {};
    return std::span<const float>(m.XVRT.values())
        .subspan(static_cast<std::size_t>(m.IV1(b) - 1), static_cast<std::size_t>(count));
}

std::span<const float> bodyZ(const PolygonModel& m, int b) {
    const int count = m.IV2(b) - m.IV1(b) + 1;
    if (count < 1 || !m.ZVRT.has(m.IV1(b)) || !m.ZVRT.has(m.IV2(b))) return {};
    return std::span<const float>(m.ZVRT.values())
        .subspan(static_cast<std::size_t>(m.IV1(b) - 1), static_cast<std::size_t>(count));
}

int sideAt(const PolygonModel& m, float x, float z, int j, const util::PolygonBox& grown) {
    if (grown.beyond(x, z)) return 0;
    const std::span<const float> xs = bodyX(m, j), zs = bodyZ(m, j);
    const int count = static_cast<int>(xs.size());
    if (count < 1) return 0;
    const int w = util::INSIDE(x, z, xs, zs, count);
    if (w == -1) return w;
    for (int k = 0; k < count; ++k) {
        const int next = k + 1 == count ? 0 : k + 1;
        if (util::onSegment(x, z, xs[static_cast<std::size_t>(k)], zs[static_cast<std::size_t>(k)],
                            xs[static_cast<std::size_t>(next)], zs[static_cast<std::size_t>(next)]))
            return -1;
    }
    return w;
}

namespace {

// The ground's outline as it is stored: the surface, level out to its far
// sides, and down and across far below; none without a surface.
int groundPoints(const PolygonModel& m) {
    const int n = m.NTOPO + 4;
    return m.NTOPO < 1 || m.XTOPO.size() < n || m.ZTOPO.size() < n ? 0 : n;
}

// The tolerance of "on" at (x, z).
float reachAt(float x, float z) {
    return static_cast<float>(util::kOnSegmentUlps * 2.0 * std::numeric_limits<float>::epsilon()) *
           std::max(std::fabs(x), std::fabs(z));
}

// groundSideAt, the outline's pieces asked those `piece(k)` gives for
// k < count, in the outline's order, by the index of their first point.
template <typename Piece>
int groundSide(const PolygonModel& m, float x, float z, int count, Piece piece) {
    const int n = groundPoints(m);
    if (n == 0) return 1;
    const float* const xs = m.XTOPO.values().data();
    const float* const zs = m.ZTOPO.values().data();
    // Counted along a ray straight up: a point under the ground meets its
    // outline an odd number of times. The tolerance of "on" at a point of a
    // piece near (x, z) is at most twice that at (x, z) itself: a piece
    // whose ends both lie farther to one side neither meets the ray nor
    // holds the point. A drag asks this of every moved edge at every step,
    // so most of a long surface is passed over with these two comparisons.
    const float reach = reachAt(x, z);
    const float west = x - reach, east = x + reach;
    int above = 0;
    for (int c = 0; c < count; ++c) {
        const int i = piece(c);
        const int k = i + 1 == n ? 0 : i + 1;
        const float xa = xs[i], za = zs[i], xb = xs[k], zb = zs[k];
        if ((xa < west && xb < west) || (xa > east && xb > east)) continue;
        if (std::isnan(xa) || std::isnan(za) || std::isnan(xb) || std::isnan(zb)) return 1;
        if (util::onSegment(x, z, xa, za, xb, zb)) return -1;
        if ((xa > x) == (xb > x)) continue;
        const double t = (double(x) - xa) / (double(xb) - xa);
        if (double(za) + t * (double(zb) - za) > z) ++above;
    }
    return above % 2 == 1 ? 1 : 0;
}

}  // namespace

int groundSideAt(const PolygonModel& m, float x, float z) {
    return groundSide(m, x, z, groundPoints(m), [](int c) { return c; });
}

GroundPieces::GroundPieces(const PolygonModel& m, float x0, float z0, float x1, float z1) : model_(m) {
    const int n = groundPoints(m);
    // Each point of the box, grown by the tolerance, asks the pieces within
    // twice its own tolerance of it: four times the largest covers them all
    // and their roundings. A piece not a side passes over is kept, as the
    // full scan keeps it (one holding no number among them).
    const float reach = 4.0f * reachAt(std::max(std::fabs(x0), std::fabs(x1)),
                                       std::max(std::fabs(z0), std::fabs(z1)));
    const float west = std::min(x0, x1) - reach, east = std::max(x0, x1) + reach;
    const float* const xs = m.XTOPO.values().data();
    const float* const zs = m.ZTOPO.values().data();
    for (int i = 0; i < n; ++i) {
        const int k = i + 1 == n ? 0 : i + 1;
        if ((xs[i] < west && xs[k] < west) || (xs[i] > east && xs[k] > east)) continue;
        near_.push_back(i);
        for (const int end : {i, k}) {
            xs_.push_back(xs[end]);
            zs_.push_back(zs[end]);
        }
    }
}

int GroundPieces::sideAt(float x, float z) const {
    return groundSide(model_, x, z, static_cast<int>(near_.size()),
                      [this](int c) { return near_[static_cast<std::size_t>(c)]; });
}

namespace {

// The first of body ib's vertices that stands clear of j's outline decides.
int firstClearVertex(const PolygonModel& m, int ib, int j, const util::PolygonBox& grown) {
    for (int k = m.IV1(ib); k <= m.IV2(ib); ++k)
        if (const int side = sideAt(m, m.XVRT(k), m.ZVRT(k), j, grown); side != -1) return side;
    return -1;
}

}  // namespace

bool liesInside(const PolygonModel& m, int ib, int j, std::span<const util::PolygonBox> boxes) {
    const util::PolygonBox grown = grownBox(boxes[static_cast<std::size_t>(j)]);
    if (boxes[static_cast<std::size_t>(ib)].apart(grown)) return false;
    if (const int side = firstClearVertex(m, ib, j, grown); side != -1) return side == 1;
    // Every corner on j's outline: the middles of its edges' pieces decide.
    int decided = -1;
    for (int k = m.IV1(ib); k <= m.IV2(ib) && decided == -1; ++k) {
        anyPieceSide(m, k, nextInBody(m, k, ib), j, grown, [&](int side) {
            if (side != -1) decided = side;
            return side != -1;
        });
    }
    if (decided != -1) return decided == 1;
    return j < ib;
}

}  // namespace model
