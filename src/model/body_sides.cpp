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
