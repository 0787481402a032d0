#pragma once
// An independent judge of a model's legality, for the tests: the bodies taken
// as polygons in double precision and judged with a well-kept geometry
// library, never with the program's own geometry. It finds what the model
// check must call illegal, and only that:
// - two bodies whose insides share area while neither holds the other
//   (a body wholly inside another, nested, is legal);
// - a body with some of its area above the ground (the region over the
//   surface and its level continuation beyond the ends);
// - an edge that crosses another edge (of another body, of its own body, or
//   of the topography) through the inside of both, every end beyond a hair
//   of the other edge: a vertex on another body's edge, or a hair across it,
//   only touches it.
// A hair is what single precision holds at the model's coordinates: a few
// of its steps at the largest coordinate of the model's drawn vertices.

#include <string>
#include <vector>

#include "model/polygon_model.h"

namespace legal_oracle {

struct Finding {
    enum class Kind { Overlap, EdgesCross, CrossesItself, AboveGround };
    Kind kind = Kind::Overlap;
    int body = 0;   // the first body
    int other = 0;  // the second body; 0 the topography (EdgesCross), itself (CrossesItself)
    std::string text() const;
};

// Every finding of the model, in body order: the pairs overlapping, the
// edges crossing, the bodies crossing themselves.
std::vector<Finding> judge(const model::PolygonModel& model);

// Which body lies inside which, by the bodies' areas: a body lies inside
// another when all its area, but for a hair's strip along its outline, is
// the other's; of two bodies of one outline the later lies inside the
// earlier. Levels (1 + the bodies holding it) and parents (of the bodies
// holding it, those of the highest level below its own, the last in body
// order; 0 for none), by body number (entry 0 unused). For a legal model.
struct Nesting {
    std::vector<int> levels, parents;
};
Nesting nesting(const model::PolygonModel& model);

// The findings told in one line each, for a test's message.
std::string told(const std::vector<Finding>& findings);

}  // namespace legal_oracle
