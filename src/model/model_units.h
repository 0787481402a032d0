#pragma once
// A model's bodies carried from the units of one profile into those of
// another: each profile reads its vertices, pivots and strike extents in its
// own horizontal and vertical units, and its bodies' properties in its own
// property unit.

#include "model/polygon_model.h"

namespace model {

// Multiplies every horizontal length of the model's bodies by `horizontal`
// and every vertical one by `vertical`: the vertices, the pivots that are
// set, the strike extents of the bodies and of the background. A layer laid
// out to its far closing vertices is laid out again from its new ends (the
// reach is no length of the model's). Values beyond the missing bound (a
// pivot not set) stay as they are. The topography, the geometry that ties
// the model to its line and the areas are the caller's. False when a value
// within the bound went beyond it (a model no profile holds).
bool convertBodyLengths(PolygonModel& model, double horizontal, double vertical);

// Multiplies the property of every body and of the background by `factor`
// (values beyond the missing bound stay as they are). The remanence is a
// ratio to the property and goes as it stands. False as for the lengths.
bool convertBodyProperties(PolygonModel& model, double factor);

}  // namespace model
