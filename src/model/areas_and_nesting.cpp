/*
 * Refreshes every body's area, then its level and parent, from the current vertices.
 */
#include "model/areas_and_nesting.h"

#include "model/body_area.h"
#include "model/body_nesting.h"

namespace model {

void findAreasAndNesting(PolygonModel& m) {
    FDAREA(m);
    bool changed = false;
    BOLEVL(m, changed);
}

}  // namespace model
