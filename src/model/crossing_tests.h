#pragma once
// Segment crossing tests that keep a model legal: no body edge may cross
// another body edge, the topography, or an edge of its own body. Touching,
// shared end points and collinear overlap never count as a crossing.

#include <array>
#include <span>

#include "model/polygon_model.h"
#include "util/plane_geometry.h"

namespace model {

// The last finding of the crossing and legality tests.
struct CrossingReport {
    // The vertex whose edge failed and the edge's far end; reason 3: the
    // first three vertices of the body inside the other (0 where fewer).
    int vertex = 0;
    int otherVertex = 0;
    float edgeX1 = 0, edgeX2 = 0;  // ends of the crossed edge
    float edgeZ1 = 0, edgeZ2 = 0;
    int body = 0;         // body of the crossed edge; 0 topography or nothing
    int thirdVertex = 0;  // reason 3 only
    int reason = 0;       // 0 none, 1 topography, 2 body edge, 3 partly inside
    // Reason 1: the edge stands above the ground without crossing it (the
    // intersection is then a point of it above the ground).
    bool above = false;
    float intersectionX = 0, intersectionZ = 0;  // -1.0E15 when none computed
};

// One record per thread: the program's tests run on its one thread, and
// tests run side by side on other threads (the inversion's perturbed
// models) leave it alone.
CrossingReport& crossingReport();
void resetCrossingReport();

inline constexpr float kNoIntersection = -1.0E15f;

using Segment = std::array<float, 2>;

// Segment A (XA, ZA) strictly crosses segment B; stores the intersection.
bool LCROSS(const Segment& xa, const Segment& za, const Segment& xb, const Segment& zb);
// Looser straddle test without intersection or report.
bool LCROSS2(const Segment& xa, const Segment& za, const Segment& xb, const Segment& zb);
// The free segment crosses an edge of any body; body ib's closing edge only
// when lclose is true.
bool LCROSSBODYXY(const PolygonModel& model, const Segment& xs, const Segment& zs, int ib,
                  bool lclose);
// The segment from vertex ia to vertex iw crosses a body edge that has
// neither as an end; body ibown's closing edge only when lall is true.
bool LCRSBD(int ia, int iw, int ibown, bool lall, const PolygonModel& model);
// The same with every body's box at hand (bodyBoxes).
bool LCRSBD(int ia, int iw, int ibown, bool lall, const PolygonModel& model,
            std::span<const util::PolygonBox> boxes);
bool LCROSSBODY(const PolygonModel& model, int ia, int iw, int ibown, bool lall);

// An edge to be judged: its ends, and the model vertices they are (0 for a
// point not in the model): the edges that meet it at such a vertex are its
// neighbours, not crossings.
struct Edge {
    Segment x{}, z{};
    int from = 0, to = 0;
};
// The edge between two vertices of the model.
Edge modelEdge(const PolygonModel& model, int from, int to);

// The one answer to whether an edge may stand in the model, whichever way it
// enters (a drag, digitising, a split, an editor, the inversion): it crosses
// neither the surface nor an edge of a body. `openBody` names a body still
// open, whose closing edge is not yet part of the model (0 for none). The
// finding stays in the report: reason 1 the surface, 2 a body edge.
bool edgeCrossesModel(const PolygonModel& model, const Edge& edge, int openBody = 0);
// The same with every body's box at hand (bodyBoxes).
bool edgeCrossesModel(const PolygonModel& model, const Edge& edge, int openBody,
                      std::span<const util::PolygonBox> boxes);
// The body half of that answer alone, for an edge known to cross no surface.
bool edgeCrossesBodies(const PolygonModel& model, const Edge& edge, int openBody,
                       std::span<const util::PolygonBox> boxes);
// Two edges of the polyline X/Z(1..N) cross; lclose adds the edge N -> 1.
bool LCROSSSELF(std::span<const float> x, std::span<const float> z, int n, bool lclose);
// Vertices iv1 and iv2 lie within 1.0E-4 of each other in X and in Z.
bool LSTACK(int iv1, int iv2, const PolygonModel& model);

}  // namespace model
