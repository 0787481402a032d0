#pragma once
// The one range of each value of a profile that the dialogs edit: every
// field and grid column that edits a value takes the range given here, and
// the readers bring an angle a file holds beyond it within it, so a value
// one editor stores every other editor of it shows.

#include "base/missing_value.h"

namespace model {

struct ValueRange {
    float lowest, highest;
    bool holds(float v) const { return v >= lowest && v <= highest; }
};

// A property, K-ratio, strike extent, vertex, position, elevation or
// reading: what a grid cell shows (beyond it the value is missing).
inline constexpr ValueRange kNumberRange{-base::kMissingAbove, base::kMissingAbove};

// The remanence inclination and declination of a body and of the
// background: a half turn either way.
inline constexpr ValueRange kRemanenceAngleRange{-180.0f, 180.0f};

// The inducing field's inclination and declination, the profile direction,
// the strike and the grid rotation: a full turn either way.
inline constexpr ValueRange kTurnAngleRange{-360.0f, 360.0f};

// The same direction as `angle` within `range` (one of the two angle ranges
// above), exactly: the remainder of a division by a full turn changes no
// sine or cosine. An angle within the range, or one that is no number, is
// left as it is.
float angleWithin(float angle, const ValueRange& range);

}  // namespace model
