#pragma once
// Which body's property the calculation takes at a place: every reader of
// the property at a point (the fill, a value label) asks it, so that they
// all tell what the calculation uses.

#include "model/polygon_model.h"

namespace model {

// The body whose property the calculation takes at a place of `body` (as
// found by ICRBOD or bodyAt): a hidden body is left out, and its place is
// that of what encloses it, 0 for the background.
inline int calculatedBodyAt(const PolygonModel& m, int body) {
    // A chain of enclosing bodies is never longer than the bodies.
    for (int step = 0; step < m.NBOD && hiddenBody(m, body) && m.INCLBD.has(body); ++step)
        body = m.INCLBD(body);
    return body;
}

}  // namespace model
