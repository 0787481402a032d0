#pragma once
// A body's outline as a Boost.Geometry polygon, for tests that judge an edit
// by the independent geometry library rather than by the program's own rules.

#include <boost/geometry.hpp>

#include "model/polygon_model.h"

namespace body_geometry {

namespace bg = boost::geometry;
using GPoint = bg::model::d2::point_xy<double>;
using GPolygon = bg::model::polygon<GPoint>;

inline GPolygon polygonOf(const model::PolygonModel& m, int b) {
    GPolygon p;
    for (int v = m.IV1(b); v <= m.IV2(b); ++v)
        bg::append(p.outer(), GPoint(m.XVRT(v), m.ZVRT(v)));
    bg::correct(p);
    return p;
}

}  // namespace body_geometry
