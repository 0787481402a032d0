#pragma once
// `legal-model` and `bad-model-flag` judged by the tests' own judge of
// legality (support/legal_oracle.h) besides the program's model check, so
// that a fault in the check itself shows: a model the program takes as
// legal must have no two bodies overlapping, no edges crossing and no body
// crossing itself; a model drawn as bad must really have one of these.

#include <optional>
#include <vector>

#include "explorer.h"
#include "model/polygon_model.h"

namespace explorer {

// The finding, when the program's word on the model (`flagged`: drawn as
// bad) is not the judge's.
std::optional<Failure> legalityMisjudged(const model::PolygonModel& model, bool flagged);

// `nesting`: of a model the judge finds legal, each body's level and parent
// as stored (what the calculation takes its contrast from) are those the
// bodies' areas give, as the judge finds them. Layers, and bodies held by a
// layer, are left out: the judge sees a layer only where it was drawn.
std::optional<Failure> nestingMisjudged(const model::PolygonModel& model);

// The body each body's contrast is taken against, by body number (entry 0
// unused; 0 for the background): its parent as the judge finds it by the
// bodies' areas, or as stored where a layer holds it or is held by it (the
// judge sees a layer only where it was drawn). None when the judge finds
// the model illegal.
std::optional<std::vector<int>> contrastParents(const model::PolygonModel& model);

}  // namespace explorer
