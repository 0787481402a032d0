#pragma once
// Small plane-geometry primitives: the winding number of a point about a
// polygon, relative equality of reals, NaN tests and the foot of the
// perpendicular on a segment.

#include <span>

namespace util {

// Winding number of (X0, Z0) about the polygon X/Z(1:N) (closed implicitly):
// 1 inside a simple polygon of either orientation, 0 outside (and when a NaN
// turns up), -1 on a vertex or between the end points of an edge.
int INSIDE(float x0, float z0, std::span<const float> x, std::span<const float> z, int n);
// INSIDE and the box confine coordinates to this far from the origin.
inline constexpr float kFarthestKept = 1.0e8f;
// The box about the polygon of INSIDE, its coordinates confined as INSIDE
// confines them: a point strictly beyond it lies outside the polygon, so a
// caller may skip the winding there. Empty when a NaN turns up.
struct PolygonBox {
    float xmin = 0.0f, xmax = 0.0f, zmin = 0.0f, zmax = 0.0f;
    bool usable = false;
    bool beyond(float x0, float z0) const;
    // Both boxes usable and no point lies in both.
    bool apart(const PolygonBox& other) const;
};
PolygonBox polygonBox(std::span<const float> x, std::span<const float> z, int n);
// How near a point must lie to a segment to count as on it, in the model
// checks' "inside", "on" and "crossing" alike: a few units in the last place
// of single precision at the point and its nearest point on the segment
// (where a point computed on the segment is rounded), so the same share of
// the coordinates in every length unit and far from the origin, and no more
// for a segment reaching far out. A point computed on a segment and rounded
// to single precision lands within it.
inline constexpr double kOnSegmentUlps = 4.0;
double onSegmentTolerance(float x0, float z0, float xa, float za, float xb, float zb);
// (X0, Z0) lies within onSegmentTolerance of the segment AB.
bool onSegment(float x0, float z0, float xa, float za, float xb, float zb);
// The point of the segment AB nearest (X0, Z0), found in double precision and
// rounded once; A for a segment of no length.
void nearestOnSegment(float x0, float z0, float xa, float za, float xb, float zb, float& xi,
                      float& zi);
// A and B equal within a relative 1.0E-6.
bool LNLYEQ(float a, float b);
bool LEQNAN(float x);
// Either 32-bit half of the 8-byte value, read as a real, is a NaN.
bool LEQNANQ(double x);
// Foot (XI, ZI) of the perpendicular from (X0, Z0) onto the line AB; one
// coordinate is 1.0E20 when the foot lies outside the segment, both for a
// segment of no length.
void ISECT(float x0, float z0, float xa, float za, float xb, float zb, float& xi, float& zi);
// The two halves of ISECT, for mainly horizontal and mainly vertical
// segments, without the range test.
void XISECT(float x0, float z0, float xa, float za, float xb, float zb, float& xi, float& zi);
void YISECT(float x0, float z0, float xa, float za, float xb, float zb, float& xi, float& zi);

}  // namespace util
