#pragma once
// The words of a model that its vertices decide: each body's signed area and
// its nesting. The calculation finds them afresh from the vertices it reads;
// the model keeps what was found last for the file and for the body under a
// point, brought up to date by whatever changes the vertices.

#include "model/polygon_model.h"

namespace model {

// Every body's area (FDAREA), level and parent (BOLEVL) from the vertices as
// they stand.
void findAreasAndNesting(PolygonModel& model);

}  // namespace model
