#pragma once
// Painting the section by the property of the body at each point, and the
// colour bar with its value scale right of the section.

#include "model/polygon_model.h"
#include "util/axis_record.h"

namespace views {

// Whether colour fill is on, once a fill range upside down has switched it
// off for good. Every drawing asks before it lays out the graphs: the room
// kept for the bar, the elevation title and the painting then agree however
// the range was set.
bool settleColourFill();

// Paints the section (nothing unless the fill range is positive). STATUS is
// 0, or 1 when the sample grid could not be had (nothing is painted then).
void BODYFILL(util::AxisRecord& section, const model::PolygonModel& model, int& status);

// The bar for BOTTOM..TOP in at least N - 1 stripes, each in the colour of
// the value at its middle; COLUMNS returns 4.
void PLOTCOLORBAR(float bottom, float top, int& columns, int n, const util::AxisRecord& section);

// The page width right of SECTION that the bar of the fill range, its
// numbers and its title take, as the current output draws their text.
float colourBarRoom(const util::AxisRecord& section);

// The colour bar's own record, as the last PLOTCOLORBAR built it.
const util::AxisRecord& colourBarAxis();

}  // namespace views
