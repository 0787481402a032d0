/*
 * Answers whether a point lies within a polygon and how far it is from a segment.
 */
#include "explorer_plane.h"

#include <algorithm>
#include <cmath>

namespace explorer {

bool insidePolygon(const std::vector<PlanePoint>& poly, const PlanePoint& p) {
    bool in = false;
    // j trails i and starts at the last vertex, so the closing edge counts too; an empty polygon
    // gives false.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

double distanceToSegment(const PlanePoint& p, const PlanePoint& a, const PlanePoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    // The projection is clamped to the ends, so a point beyond the segment measures to its nearer
    // end; a zero-length segment measures to a.
    const double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

}  // namespace explorer
