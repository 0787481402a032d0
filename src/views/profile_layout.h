#pragma once
// Where the graphs sit on the profile window's 10 x 8 inch page: the data
// graph above the section, or either alone on the whole page; a second data
// panel on the first one's frame; and the one width they share, narrowed so
// that what stands right of them fits the page.

#include "model/profile_line.h"
#include "util/axis_record.h"

namespace views {

// The graphs start 1.25 inches into the 10-inch page, or farther where
// REACH, the inches their numbers and titles take on their left, would not
// fit before them with a tenth of an inch to spare.
inline constexpr float kGraphLeft = 1.25f, kSpare = 0.1f;
float graphLeft(float reach);
// Width of both graphs starting at LEFT: 8.5 inches, at most 8.0 with the
// colour bar, and less where ROOM, the inches that stand right of them,
// would not fit the page with a tenth of an inch to spare.
float graphWidth(bool colourFill, float room, float left = kGraphLeft);
void layoutWidth(util::AxisRecord& axis, float width);
// The data graph's height and place; MODELSHOWN puts it on the upper half.
void layoutDataGraph(util::AxisRecord& axis, bool modelShown);
// The section's height and place; DATASHOWN puts it on the lower half.
void layoutSection(util::AxisRecord& axis, bool dataShown);
// The profile's graphs as the view settings show them: the data graph's
// panels, the section, and their width.
void layoutGraphs(model::ProfileLine& profile);

}  // namespace views
