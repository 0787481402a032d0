#pragma once
// Points of a picture in unrounded pixels, and the two questions the picture
// checks ask of a body's outline there: is a pixel within it, how far from
// one of its edges.

#include <vector>

namespace explorer {

struct PlanePoint {
    double x = 0, y = 0;
};

// Even-odd rule: a pixel on a self-crossing outline's doubled part is out.
bool insidePolygon(const std::vector<PlanePoint>& polygon, const PlanePoint& p);
double distanceToSegment(const PlanePoint& p, const PlanePoint& a, const PlanePoint& b);

}  // namespace explorer
