#pragma once
// Drawing the user's labels: a text in a white box, optionally with an arrow.

#include <string_view>

#include "base/fixed_string.h"
#include "model/polygon_model.h"
#include "model/profile_line.h"
#include "util/axis_record.h"

namespace views {

// Every label of graph GRAPH (1, 2 data panels, 3 section) in the label pen,
// each showing what it tells of MODEL, the model drawn, whose bodies'
// property is in UNIT (model/label_text.h).
void DRAWLABELS(model::LabelSet& labels, int graph, util::AxisRecord& axis,
                const model::PolygonModel& model, std::string_view unit);
// Label I showing TEXT in its white box, with its arrow.
void DRAWLABEL(const model::LabelSet& labels, int i, base::FixedString<50> text,
               util::AxisRecord& axis);
// Only the outline and arrow of label I, in exclusive-or, as a drag moves it.
void DRAWLABELOUTLINE(const model::LabelSet& labels, int i, util::AxisRecord& axis);
// Adds a value label at the cursor (window units) showing VALUE in UNIT, the
// unit of the bodies' property; "Too many labels" when full.
void MANVLABEL(model::LabelSet& labels, int graph, float value, int cx, int cy,
               const util::AxisRecord& axis, std::string_view unit);
// Adds a text label showing the x value at (XVALUE, cursor y).
void MANDLABL(model::LabelSet& labels, int graph, int cx, int cy, float xvalue,
              const util::AxisRecord& axis);

}  // namespace views
