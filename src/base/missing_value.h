#pragma once
// The program's mark of a value that is not there (a reading not taken, a
// cell left empty) and the bound above which a value counts as that mark. No
// position, distance or reading of a survey comes near the bound, so a
// position beyond it is none: a station that far would shift every other
// station's anomaly.

#include <cmath>

namespace base {

inline constexpr float kMissingValue = 1.0E20f;
// Values above this are missing.
inline constexpr float kMissingAbove = 1.0E10f;

// Whether v can stand where a position, distance, property or vertex
// belongs: within the bound either way (never NaN or an infinity).
inline bool isPlaceValue(float v) {
    return std::fabs(v) <= kMissingAbove;
}

// A reading as the program keeps it: beyond the bound either way it is the
// missing value. Other programs mark a reading not taken far below zero as
// often as far above (-1.0E+32, -1.70141E+38); kept as read, one such blank
// would pass for a reading and level every synthetic to its size.
inline float readingOrMissing(float v) {
    return isPlaceValue(v) ? v : kMissingValue;
}

}  // namespace base
