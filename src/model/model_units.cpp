/*
 * Carries a model's body lengths and properties into other units by multiplying them by factors.
 * Every value goes through scale, which leaves non-place values as they are, and each entry point
 * folds all results into one flag, so one overflow answers false while every other value is still
 * converted. Layers laid out to their far closing vertices are noted before anything moves and
 * laid out again after.
 */
#include "model/model_units.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/missing_value.h"
#include "model/vertex_edit.h"

namespace model {

namespace {

// False when v was a place and is none after.
bool scale(float& v, double factor) {
    if (!base::isPlaceValue(v)) return true;
    const double scaled = v * factor;
    // Beyond the bound it is none, however large (not even a float).
    if (!(std::fabs(scaled) <= base::kMissingAbove)) {
        v = base::kMissingValue;
        return false;
    }
    v = static_cast<float>(scaled);
    // The narrowed float is tested again, so a product that is no place value once narrowed also
    // answers false.
    return base::isPlaceValue(v);
}

}  // namespace

bool convertBodyLengths(PolygonModel& m, double horizontal, double vertical) {
    const int nb = m.NBOD;
    // Indexed 1..nb, hence nb + 1 entries; a negative NBOD gives one unused entry.
    std::vector<bool> laidOut(static_cast<std::size_t>(std::max(nb, 0)) + 1, false);
    for (int b = 1; b <= nb; ++b)
        laidOut[static_cast<std::size_t>(b)] = m.LAYER(b) && layerExtended(m, b);
    bool held = true;
    // scale runs before the &&, so values after a failure are still scaled.
    const auto take = [&held](float& v, double factor) { held = scale(v, factor) && held; };
    const int nv = m.vertexCount();
    for (int v = 1; v <= nv; ++v) {
        take(m.XVRT(v), horizontal);
        take(m.ZVRT(v), vertical);
    }
    for (int b = 1; b <= nb; ++b) {
        take(m.XPIVOT(b), horizontal);
        take(m.ZPIVOT(b), vertical);
        take(m.XTENT1(b), horizontal);
        take(m.XTENT2(b), horizontal);
        if (laidOut[static_cast<std::size_t>(b)]) extendLayer(m, b);
    }
    take(m.BKXT1, horizontal);
    take(m.BKXT2, horizontal);
    return held;
}

bool convertBodyProperties(PolygonModel& m, double factor) {
    bool held = true;
    for (int b = 1; b <= m.NBOD; ++b)
        held = scale(m.DENS(b), factor) && held;
    // DBKG is scaled even when a body failed, for the same ordering reason.
    return scale(m.DBKG, factor) && held;
}

}  // namespace model
