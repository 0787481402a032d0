/*
 * Signed polygon areas by the shoelace sum, taken over each body's own run of the shared vertex
 * arrays.
 */
#include "model/body_area.h"

#include <algorithm>
#include <cstddef>

namespace model {

float PGAREA(std::span<const float> x, std::span<const float> z, int n) {
    // A negative n counts as 0, and no point past either span is read; fewer than three points
    // give 0.
    const std::size_t count =
        std::min({static_cast<std::size_t>(std::max(n, 0)), x.size(), z.size()});
    float sum = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = (i + 1 == count) ? 0 : i + 1;
        // For example, (0,0),(1,0),(1,1),(0,1) sums to -2 and gives -1, because that run is
        // anticlockwise.
        sum += x[j] * z[i] - x[i] * z[j];
    }
    return 0.5f * sum;
}

float bodyArea(const PolygonModel& m, int k) {
    const int first = m.IV1(k);
    const int count = std::max(m.IV2(k) - first + 1, 0);
    if (count == 0 || !m.XVRT.has(first)) return 0.0f;
    const auto at = static_cast<std::size_t>(first - 1);
    std::span<const float> xs(m.XVRT.values()), zs(m.ZVRT.values());
    return PGAREA(xs.subspan(at), zs.subspan(at), count);
}

void FDAREA(PolygonModel& m) {
    for (int k = 1; k <= m.NBOD; ++k)
        m.AREAS(k) = bodyArea(m, k);
}

}  // namespace model
