/*
 * Plane geometry on (x, z) points: a winding count for a point in a polygon, bounding boxes for
 * quick rejection, nearest points on a segment with a tolerance scaled to the sizes involved,
 * float equality and NaN tests, and the foot of a perpendicular. Coordinates are clamped to
 * ±kFarthestKept before use so that the products of huge values stay finite. Results that do not
 * exist are given as 1.0e20.
 */
#include "util/plane_geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace util {

namespace {
// Marks a coordinate with no intersection.
constexpr float kMissing = 1.0e20f;

float clampCoordinate(float v) {
    // NaN passes through unchanged, since the comparison is false for it.
    if (std::fabs(v) > kFarthestKept) return v < 0.0f ? -kFarthestKept : kFarthestKept;
    return v;
}
}  // namespace

int INSIDE(float x0, float z0, std::span<const float> x, std::span<const float> z, int n) {
    // N is limited to the shorter span, and a negative N counts as 0.
    n = static_cast<int>(
        std::min<std::size_t>({static_cast<std::size_t>(std::max(n, 0)), x.size(), z.size()}));
    if (n == 0) return 0;
    x0 = clampCoordinate(x0);
    z0 = clampCoordinate(z0);
    // The previous vertex starts as the last one, so the closing edge is counted without the first
    // vertex being repeated.
    float px = clampCoordinate(x[n - 1]);
    float pz = clampCoordinate(z[n - 1]);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const float cx = clampCoordinate(x[i]);
        const float cz = clampCoordinate(z[i]);
        // Repeated vertices form no edge and are skipped.
        if (cx == px && cz == pz) continue;
        const float ax = cx - x0, az = cz - z0;
        const float bx = px - x0, bz = pz - z0;
        const float t = (ax * ax + az * az) * (bx * bx + bz * bz);
        // The product is zero when the point coincides with a vertex, and that counts as on the
        // boundary (-1).
        if (t <= 0.0f) return -1;
        // The sign of this cross product tells which side of the edge the point lies on, and so
        // the sign of the angle.
        const float v = (cz - z0) * (px - cx) - (cx - x0) * (pz - cz);
        // A NaN product counts as outside.
        if (std::isnan(t)) return 0;
        const float dot = ax * bx + az * bz;
        // Rounding can push the cosine past ±1, so it is clamped before acos.
        const float c = std::clamp(dot / std::sqrt(std::fabs(t) + 1.0e-30f), -1.0f, 1.0f);
        const float angle = std::acos(c);
        if (v == 0.0f) {
            // In line with the edge: on it only between its end points, where
            // the two end points lie in opposite directions. Beyond either end
            // the edge subtends no angle at all.
            if (dot < 0.0f) return -1;
        } else if (angle != 0.0f) {
            sum += v > 0.0f ? angle : -angle;
        }
        px = cx;
        pz = cz;
    }
    // Total angle over 2π, rounded. A square around the point has four edges of π/2 each, summing
    // to 2π, which gives 1; a point outside sums to about 0.
    return static_cast<int>(std::fabs(sum / 6.28319) + 0.5);
}

PolygonBox polygonBox(std::span<const float> x, std::span<const float> z, int n) {
    n = static_cast<int>(
        std::min<std::size_t>({static_cast<std::size_t>(std::max(n, 0)), x.size(), z.size()}));
    PolygonBox box;
    if (n == 0) return box;
    box.xmin = box.xmax = clampCoordinate(x[0]);
    box.zmin = box.zmax = clampCoordinate(z[0]);
    for (int i = 0; i < n; ++i) {
        const float cx = clampCoordinate(x[i]), cz = clampCoordinate(z[i]);
        // A NaN coordinate returns the default box, the same as an empty polygon.
        if (std::isnan(cx) || std::isnan(cz)) return PolygonBox{};
        box.xmin = std::min(box.xmin, cx);
        box.xmax = std::max(box.xmax, cx);
        box.zmin = std::min(box.zmin, cz);
        box.zmax = std::max(box.zmax, cz);
    }
    box.usable = true;
    return box;
}

bool PolygonBox::beyond(float x0, float z0) const {
    x0 = clampCoordinate(x0);
    z0 = clampCoordinate(z0);
    // A box that is not usable never rules a point out.
    return usable && (x0 < xmin || x0 > xmax || z0 < zmin || z0 > zmax);
}

bool PolygonBox::apart(const PolygonBox& o) const {
    // Disjoint on either axis. False when either box is not usable.
    return usable && o.usable && (xmax < o.xmin || o.xmax < xmin || zmax < o.zmin || o.zmax < zmin);
}

namespace {
// Where along AB the point nearest (x0, z0) lies, from 0 at A to 1 at B.
double along(double x0, double z0, double xa, double za, double xb, double zb) {
    const double dx = xb - xa, dz = zb - za;
    const double length2 = dx * dx + dz * dz;
    // A segment of zero length, or one with NaN coordinates, gives 0, that is, A.
    if (!(length2 > 0.0)) return 0.0;
    return std::clamp(((x0 - xa) * dx + (z0 - za) * dz) / length2, 0.0, 1.0);
}

// The point of AB nearest (x0, z0), in double precision.
std::pair<double, double> nearest(float x0, float z0, float xa, float za, float xb, float zb) {
    const double t = along(x0, z0, xa, za, xb, zb);
    return {xa + t * (double(xb) - xa), za + t * (double(zb) - za)};
}

double toleranceAt(double x0, double z0, double xi, double zi) {
    const double largest = std::max({std::fabs(x0), std::fabs(z0), std::fabs(xi), std::fabs(zi)});
    // kOnSegmentUlps float epsilons of the largest magnitude involved. With the largest at 1000,
    // the tolerance is kOnSegmentUlps × about 1.19e-4.
    return kOnSegmentUlps * std::numeric_limits<float>::epsilon() * largest;
}
}  // namespace

double onSegmentTolerance(float x0, float z0, float xa, float za, float xb, float zb) {
    const auto [xi, zi] = nearest(x0, z0, xa, za, xb, zb);
    return toleranceAt(x0, z0, xi, zi);
}

bool onSegment(float x0, float z0, float xa, float za, float xb, float zb) {
    const auto [xi, zi] = nearest(x0, z0, xa, za, xb, zb);
    const double ex = xi - x0, ez = zi - z0;
    const double tolerance = toleranceAt(x0, z0, xi, zi);
    // Squared distances are compared, so no square root is needed.
    return ex * ex + ez * ez <= tolerance * tolerance;
}

void nearestOnSegment(float x0, float z0, float xa, float za, float xb, float zb, float& xi,
                      float& zi) {
    // Laid from the nearer end, where the share of the edge left is small.
    const double t = along(x0, z0, xa, za, xb, zb);
    // At t = 0.9 the point is B + 0.1·(A − B).
    if (t <= 0.5) {
        xi = static_cast<float>(xa + t * (double(xb) - xa));
        zi = static_cast<float>(za + t * (double(zb) - za));
    } else {
        xi = static_cast<float>(xb + (1.0 - t) * (double(xa) - xb));
        zi = static_cast<float>(zb + (1.0 - t) * (double(za) - zb));
    }
}

bool LNLYEQ(float a, float b) {
    // NaN is never equal to anything, not even to itself.
    if (std::isnan(a) || std::isnan(b)) return false;
    if (a == b) return true;
    // Against zero, an absolute bound of 1e-6 is used.
    if (a == 0.0f) return std::fabs(b) < 1.0e-6f;
    if (b == 0.0f) return std::fabs(a) < 1.0e-6f;
    // With opposite signs a + b is 0, which would divide by zero below.
    if (a == -b) return false;
    // Relative difference to the mean: 2|a − b| / |a + b| ≤ 1e-6.
    return std::fabs(2.0f * (a - b) / (a + b)) <= 1.0e-6f;
}

bool LEQNAN(float x) {
    return std::isnan(x);
}

bool LEQNANQ(double x) {
    // The two 32-bit halves of the double are each read as a float, and true is returned when
    // either half is a NaN.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto low = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const auto high = std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32));
    return std::isnan(low) || std::isnan(high);
}

namespace {
// Where the line through A along (dx, dz) meets the normal (nx, nz) through
// the point; g = 0 means the two do not meet.
void meet(float x0, float z0, float xa, float za, float dx, float dz, float nx, float nz, float& xi,
          float& zi) {
    // The three determinants of the 2 × 2 system; xi and zi follow by Cramer's rule.
    const float d = x0 * nz - z0 * nx;
    const float f = dz * xa - za * dx;
    const float g = dx * nz - dz * nx;
    // Parallel directions (or a NaN) leave both outputs missing.
    if (g == 0.0f || std::isnan(g)) {
        xi = kMissing;
        zi = kMissing;
        return;
    }
    xi = (dx * d - nx * f) / g;
    zi = (dz * d - nz * f) / g;
}
}  // namespace

void XISECT(float x0, float z0, float xa, float za, float xb, float zb, float& xi, float& zi) {
    const float dx = xb - xa, dz = zb - za;
    // The normal's length follows dx. For a near-level edge (|dz/dx| ≤ 0.001) it is (0, e);
    // otherwise (e, −e·dx/dz), whose dot product with (dx, dz) is 0.
    const float e = 0.1f * dx;
    float nx = 0.0f, nz = e;
    if (dx != 0.0f && std::fabs(dz / dx) > 0.001f) {
        nx = e;
        nz = -e / (dz / dx);
    }
    // With dx = 0, e is 0, so the normal is (0, 0), g is 0 and both outputs are missing. ISECT
    // calls this form only when |dx| > |dz|.
    meet(x0, z0, xa, za, dx, dz, nx, nz, xi, zi);
}

void YISECT(float x0, float z0, float xa, float za, float xb, float zb, float& xi, float& zi) {
    // The same construction with the roles of x and z exchanged.
    const float dx = xb - xa, dz = zb - za;
    const float e = 0.1f * dz;
    float nx = e, nz = 0.0f;
    if (dz != 0.0f && std::fabs(dx / dz) > 0.001f) {
        nx = -e / (dx / dz);
        nz = e;
    }
    // The arguments are swapped on the way in and the outputs come back swapped, so xi and zi keep
    // their meanings.
    meet(z0, x0, za, xa, dz, dx, nz, nx, zi, xi);
}

void ISECT(float x0, float z0, float xa, float za, float xb, float zb, float& xi, float& zi) {
    // A segment of zero length has no direction, so both coordinates are missing.
    if (xa == xb && za == zb) {
        xi = kMissing;
        zi = kMissing;
        return;
    }
    // The form is chosen by the longer extent of the segment. A foot beyond the segment along that
    // axis marks only the other coordinate missing.
    if (std::fabs(xb - xa) > std::fabs(zb - za)) {
        XISECT(x0, z0, xa, za, xb, zb, xi, zi);
        if (xi < std::min(xa, xb) || xi > std::max(xa, xb)) zi = kMissing;
    } else {
        YISECT(x0, z0, xa, za, xb, zb, xi, zi);
        if (zi < std::min(za, zb) || zi > std::max(za, zb)) xi = kMissing;
    }
}

}  // namespace util
