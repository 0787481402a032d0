#include "model/model_units.h"

#include <algorithm>
#include <vector>

#include "base/missing_value.h"
#include "model/vertex_edit.h"

namespace model {

namespace {

void scale(float& v, double factor) {
    if (base::isPlaceValue(v)) v = static_cast<float>(v * factor);
}

}  // namespace

void convertBodyLengths(PolygonModel& m, double horizontal, double vertical) {
    const int nb = m.NBOD;
    std::vector<bool> laidOut(static_cast<std::size_t>(std::max(nb, 0)) + 1, false);
    for (int b = 1; b <= nb; ++b)
        laidOut[static_cast<std::size_t>(b)] = m.LAYER(b) && layerExtended(m, b);
    const int nv = m.vertexCount();
    for (int v = 1; v <= nv; ++v) {
        scale(m.XVRT(v), horizontal);
        scale(m.ZVRT(v), vertical);
    }
    for (int b = 1; b <= nb; ++b) {
        scale(m.XPIVOT(b), horizontal);
        scale(m.ZPIVOT(b), vertical);
        scale(m.XTENT1(b), horizontal);
        scale(m.XTENT2(b), horizontal);
        if (laidOut[static_cast<std::size_t>(b)]) extendLayer(m, b);
    }
    scale(m.BKXT1, horizontal);
    scale(m.BKXT2, horizontal);
}

void convertBodyProperties(PolygonModel& m, double factor) {
    for (int b = 1; b <= m.NBOD; ++b)
        scale(m.DENS(b), factor);
    scale(m.DBKG, factor);
}

}  // namespace model
