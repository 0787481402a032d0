#pragma once
// The profile window's model section: topography, bodies and layers over an
// optional colour fill, vertices, pivots, locks, free vertices, the body
// being digitised, labels, frame and titles.

#include <string_view>

#include "model/polygon_model.h"
#include "model/profile_line.h"
#include "util/axis_record.h"
#include "views/upright_titles.h"

namespace views {

// SELECTED 0 draws everything with the frame; a body number is the fast
// redraw of a drag, with that body highlighted. The labels of the section
// that tell a property tell it in PROPERTYUNIT.
void PLOTBODIES(util::AxisRecord& axis, model::PolygonModel& model, model::LabelSet& labels,
                int selected, std::string_view xunit, std::string_view zunit,
                std::string_view propertyUnit);
// How far left and right of its frame the section's numbers and titles
// reach, as the current output draws them.
SideReach sectionReach(util::AxisRecord section);
// The fixed pen of the marks no setting colours: the body being dragged or
// drawn, a lock's inner box and a body's pivot.
inline constexpr int kMarkPen = 13;
void DRAWPIVOT(const model::PolygonModel& model, int body, bool xorMode, util::AxisRecord& axis);
void DRAWLOCKS(model::PolygonModel& model, util::AxisRecord& axis);
// A square of half size `half` plot inches around vertex v, held to the
// section's frame: a vertex out of view leaves no mark over the numbers,
// titles or colour bar. The plotter's origin stands at the graph's.
void DRAWVERTEXBOX(const model::PolygonModel& model, int v, float half, util::AxisRecord& axis);
void DRAWFREE(const model::PolygonModel& model, util::AxisRecord& axis);

// The station elevations on the section and what the hit tests need of it.
void drawElevationsAndKeepScale(model::ProfileLine& profile, util::AxisRecord& axis);

}  // namespace views
