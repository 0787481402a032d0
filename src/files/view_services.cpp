/*
 * Holds the one ViewServices record of the run and forwards each call to its bound function
 * object, doing nothing where none is bound; resetViewServices clears every binding back to empty.
 */
#include "files/view_services.h"

namespace files {

ViewServices& viewServices() {
    static ViewServices services;
    return services;
}

void resetViewServices() {
    viewServices() = ViewServices{};
}

void rescaleData(model::ProfileLine& profile) {
    if (viewServices().DATARESCALEPL) viewServices().DATARESCALEPL(profile);
}

void scaleSection(util::AxisRecord& axis, model::PolygonModel& model, model::ProfileLine& profile) {
    if (viewServices().SCALE_BY) viewServices().SCALE_BY(axis, model, profile);
}

bool unscaled(const util::AxisRecord& a) {
    return a.divCountX <= 0 || a.divCountY <= 0 || a.stepX == 0.0f || a.stepY == 0.0f;
}

void fitUnscaledGraphs(model::ProfileLine& p) {
    // Only the first data axis and the first section axis are checked, and each fit runs only when
    // its axis has no divisions or a zero step.
    if (unscaled(dataAxis(p, 1))) rescaleData(p);
    if (unscaled(sectionAxis(p, 1))) scaleSection(sectionAxis(p, 1), p.MODEL, p);
}

void fitUnscaledMap(const model::ProfileDatabase& db, util::AxisRecord& mapAxis) {
    if (unscaled(mapAxis) && viewServices().DATARESCALE) viewServices().DATARESCALE(db, mapAxis);
}

}  // namespace files
