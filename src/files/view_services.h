#pragma once
// The view routines that the importers and the database reader call once a
// profile is filled: fitting the data graph to the data, the model section's
// depth axis to the model and the map to the stations.
// They live in the view layer above this one, which binds them at start-up;
// unbound they do nothing.

#include <functional>

#include "model/polygon_model.h"
#include "model/profile_database.h"
#include "model/profile_line.h"
#include "util/axis_record.h"

namespace files {

struct ViewServices {
    std::function<void(model::ProfileLine& profile)> DATARESCALEPL;
    std::function<void(util::AxisRecord& axis, model::PolygonModel& model,
                       model::ProfileLine& profile)>
        SCALE_BY;
    std::function<void(const model::ProfileDatabase& db, util::AxisRecord& mapAxis)> DATARESCALE;
};

ViewServices& viewServices();
void resetViewServices();

void rescaleData(model::ProfileLine& profile);
void scaleSection(util::AxisRecord& axis, model::PolygonModel& model, model::ProfileLine& profile);

// A graph without divisions (of a file written before its graphs were ever
// scaled) would draw nothing at all.
bool unscaled(const util::AxisRecord& axis);
// Fits the profile's data graph and model section, and the map, where they
// are unscaled: as a database is taken up, before anything is shown.
void fitUnscaledGraphs(model::ProfileLine& profile);
void fitUnscaledMap(const model::ProfileDatabase& db, util::AxisRecord& mapAxis);

// The profile's graphs by the names of their database sections.
inline util::AxisRecord& dataAxis(model::ProfileLine& p, int k) {
    return p.AXES[static_cast<std::size_t>(k - 1)];
}
inline util::AxisRecord& sectionAxis(model::ProfileLine& p, int k) {
    return p.AXES[static_cast<std::size_t>(4 + k - 1)];
}

}  // namespace files
