#include "model/value_ranges.h"

#include <cmath>

namespace model {

float angleWithin(float angle, const ValueRange& range) {
    if (!(std::abs(angle) > range.highest)) return angle;
    constexpr float kTurn = 360.0f;
    // Within a half turn the nearest multiple of a turn is taken away,
    // within a full turn the one toward zero; both are exact.
    return range.highest < kTurn ? std::remainder(angle, kTurn) : std::fmod(angle, kTurn);
}

}  // namespace model
