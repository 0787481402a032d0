#include "support/legal_oracle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/algorithms/point_on_surface.hpp>
#include <boost/geometry/index/rtree.hpp>

namespace legal_oracle {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Point = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Point>;
using Shape = bg::model::multi_polygon<Polygon>;
using Segment = bg::model::segment<Point>;
using Box = bg::model::box<Point>;

// A layer's closing vertices lie this far out or farther: they close it,
// they are no place the user drew.
constexpr double kFar = 1.0e10;
// Steps of single precision at the model's largest coordinate within which
// a point counts as on an edge.
constexpr double kHairSteps = 16.0;
// Steps of double precision at an edge's reach that its distances may miss by.
constexpr double kDoubleSteps = 64.0;

bool near(double x, double z) {
    return std::abs(x) < kFar && std::abs(z) < kFar;
}

struct Body {
    std::vector<Point> corners;  // as listed, the closing edge implied
    Shape shape;                 // the inside, cut to the drawn region
    Box box;                     // of its edges, widened by a hair
    double area = 0, perimeter = 0;
    bool crossesItself = false;
};

// The largest coordinate of a drawn vertex (at least 1).
double largestDrawn(const model::PolygonModel& m) {
    double largest = 1.0;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        const double x = m.XVRT(v), z = m.ZVRT(v);
        if (near(x, z)) largest = std::max({largest, std::abs(x), std::abs(z)});
    }
    return largest;
}

// The edges cross through each other: they meet, and no end of either lies
// within a hair of the other (an end on the other edge only touches it). A
// distance to an edge reaching far out (a layer's closing edges) is itself
// only as good as double precision at that reach.
bool crossThrough(const Segment& a, const Segment& b, double hair) {
    if (!bg::intersects(a, b)) return false;
    double reach = 0;
    for (const Point& p : {a.first, a.second, b.first, b.second})
        reach = std::max({reach, std::abs(p.x()), std::abs(p.y())});
    const double within = hair + kDoubleSteps * std::numeric_limits<double>::epsilon() * reach;
    return bg::distance(a.first, b) > within && bg::distance(a.second, b) > within &&
           bg::distance(b.first, a) > within && bg::distance(b.second, a) > within;
}

Segment edge(const Body& b, std::size_t k) {
    return Segment(b.corners[k], b.corners[(k + 1) % b.corners.size()]);
}

// Two edges of the body, not neighbours, cross through each other.
bool selfCrossing(const Body& b, double hair) {
    const std::size_t n = b.corners.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j)
            if (!(i == 0 && j == n - 1) && crossThrough(edge(b, i), edge(b, j), hair)) return true;
    return false;
}

// Where edge AB meets the line where coordinate `axis` is `at`, reckoned from
// A, the end inside the box: reckoned from a far end, double precision at
// the far reach would shift it by centimetres, and the area cut by the box
// along the drawn width by square metres.
Point meet(const Point& a, const Point& b, int axis, double at) {
    const double from = axis == 0 ? a.x() : a.y(), to = axis == 0 ? b.x() : b.y();
    const double t = (at - from) / (to - from);
    return axis == 0 ? Point(at, a.y() + t * (b.y() - a.y())) : Point(a.x() + t * (b.x() - a.x()), at);
}

// The outline cut to the box, one side of the box at a time. An outline
// leaving the box and coming back gets edges along the box's side: its
// caller takes such an outline back to the library.
Polygon clipped(const std::vector<Point>& corners, const Box& box) {
    std::vector<Point> ring = corners;
    for (const int axis : {0, 1})
        for (const double sign : {-1.0, 1.0}) {
            const double at = axis == 0 ? (sign < 0 ? box.min_corner().x() : box.max_corner().x())
                                        : (sign < 0 ? box.min_corner().y() : box.max_corner().y());
            const auto inside = [&](const Point& p) { return sign * ((axis == 0 ? p.x() : p.y()) - at) <= 0; };
            std::vector<Point> kept;
            for (std::size_t k = 0; k < ring.size(); ++k) {
                const Point& a = ring[(k + ring.size() - 1) % ring.size()];
                const Point& b = ring[k];
                if (inside(a) != inside(b)) kept.push_back(inside(a) ? meet(a, b, axis, at) : meet(b, a, axis, at));
                if (inside(b)) kept.push_back(b);
            }
            ring = std::move(kept);
        }
    Polygon p;
    for (const Point& at : ring) bg::append(p.outer(), at);
    bg::unique(p);
    bg::correct(p);
    return p;
}

Body bodyOf(const model::PolygonModel& m, int b, double hair, const Box& drawn) {
    Body body;
    Polygon p;
    bool far = false;
    for (int v = m.IV1(b); v <= m.IV2(b); ++v) {
        const Point at(m.XVRT(v), m.ZVRT(v));
        body.corners.push_back(at);
        bg::append(p.outer(), at);
        far = far || !near(at.x(), at.y());
    }
    bg::envelope(bg::model::linestring<Point>(body.corners.begin(), body.corners.end()), body.box);
    body.box = Box(Point(body.box.min_corner().x() - hair, body.box.min_corner().y() - hair),
                   Point(body.box.max_corner().x() + hair, body.box.max_corner().y() + hair));
    if (body.corners.size() < 3) return body;
    body.crossesItself = selfCrossing(body, hair);
    if (body.crossesItself) return body;
    bg::unique(p);
    bg::correct(p);
    try {
        // A layer reaches far beyond what was drawn: judged where it was.
        if (!far)
            body.shape.push_back(p);
        else if (const Polygon cut = clipped(body.corners, drawn); bg::is_valid(cut))
            body.shape.push_back(cut);
        else
            bg::intersection(p, drawn, body.shape);
    } catch (const bg::exception&) {
        body.shape.clear();
    }
    body.area = bg::area(body.shape);
    body.perimeter = bg::perimeter(body.shape);
    return body;
}

// The bodies' insides share more than a hair's strip along the smaller
// boundary, and less than the whole of the smaller body.
bool overlap(const Body& a, const Body& b, double hair) {
    if (a.shape.empty() || b.shape.empty()) return false;
    Shape common;
    try {
        bg::intersection(a.shape, b.shape, common);
    } catch (const bg::exception&) {
        return false;
    }
    const double shared = bg::area(common);
    const double slack = hair * std::min(a.perimeter, b.perimeter);
    return shared > slack && shared < std::min(a.area, b.area) - slack;
}

bool edgesCross(const Body& a, const Body& b, double hair) {
    for (std::size_t i = 0; i < a.corners.size(); ++i)
        for (std::size_t j = 0; j < b.corners.size(); ++j)
            if (crossThrough(edge(a, i), edge(b, j), hair)) return true;
    return false;
}

bool crossesTopography(const Body& a, const model::PolygonModel& m, double hair) {
    for (std::size_t i = 0; i < a.corners.size(); ++i)
        for (int t = 1; t < m.NTOPO; ++t) {
            const Segment ground(Point(m.XTOPO(t), m.ZTOPO(t)), Point(m.XTOPO(t + 1), m.ZTOPO(t + 1)));
            if (crossThrough(edge(a, i), ground, hair)) return true;
        }
    return false;
}

// The region above the ground: over the surface and its level continuation
// beyond its ends, up to well above everything drawn.
Shape air(const model::PolygonModel& m, const Box& drawn) {
    Shape region;
    if (m.NTOPO < 1) return region;
    const double west = drawn.min_corner().x(), east = drawn.max_corner().x();
    const double sky = drawn.max_corner().y();
    Polygon p;
    bg::append(p.outer(), Point(west, sky));
    bg::append(p.outer(), Point(west, m.ZTOPO(1)));
    for (int i = 1; i <= m.NTOPO; ++i) bg::append(p.outer(), Point(m.XTOPO(i), m.ZTOPO(i)));
    bg::append(p.outer(), Point(east, m.ZTOPO(m.NTOPO)));
    bg::append(p.outer(), Point(east, sky));
    bg::unique(p);
    bg::correct(p);
    region.push_back(p);
    return region;
}

// Of the body's area, more than a hair's strip along its outline is above
// the ground.
bool aboveGround(const Body& b, const Shape& air, double hair) {
    if (b.shape.empty() || air.empty()) return false;
    Shape common;
    try {
        bg::intersection(b.shape, air, common);
    } catch (const bg::exception&) {
        return false;
    }
    return bg::area(common) > hair * b.perimeter;
}

// a lies inside b, of a legal model (no two bodies' insides share area
// unless one holds the other): a point well inside a lies inside b, and a
// is no larger than b, so b is not a body a holds. Asked of a point, not
// of the bodies' intersection: the library's intersection of a thin body
// with a neighbour along a shared slanted wall may keep the whole of it.
bool heldBy(const Body& a, const Body& b, double hair) {
    if (a.shape.empty() || b.shape.empty()) return false;
    Point inside;
    try {
        bg::point_on_surface(a.shape, inside);
    } catch (const bg::exception&) {
        return false;
    }
    return a.area <= b.area + hair * b.perimeter && bg::covered_by(inside, b.shape);
}

struct Drawn {
    double hair;
    Box region;
};

Drawn drawnOf(const model::PolygonModel& m) {
    const double largest = largestDrawn(m);
    // A hair: single precision's step at the largest drawn coordinate, some
    // times over; the region drawn in holds every drawn vertex well inside.
    return {kHairSteps * std::numeric_limits<float>::epsilon() * largest,
            Box(Point(-2.0 * largest, -2.0 * largest), Point(2.0 * largest, 2.0 * largest))};
}

}  // namespace

Nesting nesting(const model::PolygonModel& m) {
    const Drawn d = drawnOf(m);
    const auto count = static_cast<std::size_t>(std::max(m.NBOD, 0)) + 1;
    std::vector<Body> bodies(count);
    for (int b = 1; b <= m.NBOD; ++b) bodies[static_cast<std::size_t>(b)] = bodyOf(m, b, d.hair, d.region);
    std::vector<std::vector<int>> holding(count);
    for (int b = 1; b <= m.NBOD; ++b)
        for (int o = 1; o <= m.NBOD; ++o) {
            if (o == b) continue;
            const Body& one = bodies[static_cast<std::size_t>(b)];
            const Body& other = bodies[static_cast<std::size_t>(o)];
            if (!bg::intersects(one.box, other.box) || !heldBy(one, other, d.hair)) continue;
            // Of one outline: the earlier holds the later.
            if (heldBy(other, one, d.hair) && o > b) continue;
            holding[static_cast<std::size_t>(b)].push_back(o);
        }
    Nesting n{std::vector<int>(count, 0), std::vector<int>(count, 0)};
    for (int b = 1; b <= m.NBOD; ++b)
        n.levels[static_cast<std::size_t>(b)] = 1 + static_cast<int>(holding[static_cast<std::size_t>(b)].size());
    for (int b = 1; b <= m.NBOD; ++b) {
        int parent = 0;
        const auto level = [&](int k) { return n.levels[static_cast<std::size_t>(k)]; };
        for (const int o : holding[static_cast<std::size_t>(b)])
            if (level(o) < level(b) && (parent == 0 || level(o) >= level(parent))) parent = o;
        n.parents[static_cast<std::size_t>(b)] = parent;
    }
    return n;
}

std::string Finding::text() const {
    const std::string one = "body " + std::to_string(body);
    switch (kind) {
        case Kind::Overlap:
            return one + " and body " + std::to_string(other) +
                   " share area while neither holds the other";
        case Kind::EdgesCross:
            return "an edge of " + one + " crosses " +
                   (other == 0 ? std::string("the topography")
                               : "an edge of body " + std::to_string(other));
        case Kind::CrossesItself:
            return one + " crosses itself";
        case Kind::AboveGround:
            return "some of " + one + "'s area lies above the ground";
    }
    return one;
}

std::vector<Finding> judge(const model::PolygonModel& m) {
    std::vector<Finding> found;
    const auto [hair, drawn] = drawnOf(m);
    const Shape over = air(m, drawn);
    std::vector<Body> bodies;
    bgi::rtree<std::pair<Box, int>, bgi::quadratic<16>> boxes;
    for (int b = 1; b <= m.NBOD; ++b) {
        bodies.push_back(bodyOf(m, b, hair, drawn));
        boxes.insert({bodies.back().box, b});
    }
    for (int b = 1; b <= m.NBOD; ++b) {
        const Body& one = bodies[static_cast<std::size_t>(b - 1)];
        if (one.crossesItself) found.push_back({Finding::Kind::CrossesItself, b, b});
        if (crossesTopography(one, m, hair)) found.push_back({Finding::Kind::EdgesCross, b, 0});
        if (aboveGround(one, over, hair)) found.push_back({Finding::Kind::AboveGround, b, 0});
        std::vector<std::pair<Box, int>> touching;
        boxes.query(bgi::intersects(one.box), std::back_inserter(touching));
        std::sort(touching.begin(), touching.end(),
                  [](const auto& p, const auto& q) { return p.second < q.second; });
        for (const auto& [box, o] : touching) {
            if (o <= b) continue;
            const Body& other = bodies[static_cast<std::size_t>(o - 1)];
            if (overlap(one, other, hair)) found.push_back({Finding::Kind::Overlap, b, o});
            if (edgesCross(one, other, hair)) found.push_back({Finding::Kind::EdgesCross, b, o});
        }
    }
    return found;
}

std::string told(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings) text += (text.empty() ? "" : "; ") + f.text();
    return text.empty() ? "nothing" : text;
}

}  // namespace legal_oracle
