#pragma once
// The one way a drawing coordinate, size or step count reckoned as a real
// becomes an int. A damaged file or an absurd drawing can place a point
// anywhere a double reaches (a text of huge letters, a corner thousands of
// pages away), and turning such a value into an int as it is has no defined
// result. Held within +-kWholeCoordinateLimit first, far beyond any page or
// surface, a point outside stays outside, and a sum or difference of two
// such ints is still an int.

#include <algorithm>
#include <cmath>

namespace base {

inline constexpr int kWholeCoordinateLimit = (1 << 27) - 1;

// v truncated toward zero, held within +-kWholeCoordinateLimit; NaN gives 0.
// Round, floor or ceil first where that is the rule.
inline int wholeCoordinate(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kLimit = kWholeCoordinateLimit;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// The pixel of a device coordinate: truncated, and below zero taken one
// further down unless within 0.001 of a whole, as wholeCoordinate holds it.
inline int wholePixel(float v) {
    return wholeCoordinate(v >= 0.0f ? v : v - 0.999f);
}

}  // namespace base
