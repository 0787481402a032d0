#pragma once
// Where the graphs sit on the profile window's 10 x 8 inch page: the data
// graph above the section, or either alone on the whole page; a second data
// panel on the first one's frame; and the one width they share, narrowed so
// that what stands right of them fits the page.

#include "model/profile_line.h"
#include "util/axis_record.h"

namespace views {

// Width of both graphs: 8.5 inches, at most 8.0 with the colour bar, and
// less where ROOM, the inches that stand right of them, would not fit the
// page with a tenth of an inch to spare.
float graphWidth(bool colourFill, float room);
void layoutWidth(util::AxisRecord& axis, float width);
// The data graph's height and place; MODELSHOWN puts it on the upper half.
void layoutDataGraph(util::AxisRecord& axis, bool modelShown);
// The section's height and place; DATASHOWN puts it on the lower half.
void layoutSection(util::AxisRecord& axis, bool dataShown);
// The profile's graphs as the view settings show them: the data graph's
// panels, the section, and their width.
void layoutGraphs(model::ProfileLine& profile);

}  // namespace views
