#pragma once
// `forward`: the synthetics a profile shows as current, held against the
// sum of each body's anomaly alone with the contrast the judge's nesting
// gives it (its property less that of the body holding it, as the tests'
// own judge of legality finds the holder by the bodies' areas, or less the
// background), so that a contrast the program takes against the wrong body
// shows whatever the program's own nesting says.

#include <optional>

#include "explorer.h"
#include "model/profile_line.h"

namespace explorer {

// The finding, when the synthetics of a profile whose calculation is not
// refused and whose model the judge finds legal stray from the bodies' sum
// by more than single precision's rounding at the largest value summed.
// Each body's anomaly alone is the program's own calculation of it, every
// other body left out and the background holding its reference's
// properties; the regional is taken off the synthetics, and since the
// calculation may level its sums by a constant, each station is compared
// by its difference from the first.
std::optional<Failure> forwardMisjudged(const model::ProfileLine& profile);

}  // namespace explorer
