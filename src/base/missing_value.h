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

// Whether v can stand where a position, distance or property belongs.
inline bool isPlaceValue(float v) {
    return std::fabs(v) <= kMissingAbove;
}

}  // namespace base
