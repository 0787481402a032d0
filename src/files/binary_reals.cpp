#include "files/binary_reals.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "base/float_scan.h"
#include "base/missing_value.h"
#include "base/outside_number.h"

namespace files {

bool holdsStoredReal(float stored) {
    return base::holds(static_cast<double>(stored), base::Held::Single);
}

std::optional<std::size_t> firstUnheldReal(std::span<const float> reals) {
    // A stored single-precision real is held exactly when it is finite: when
    // its exponent's bits are not all set.
    return base::firstPicked(reals, [](float v) {
        return (std::bit_cast<std::uint32_t>(v) & 0x7F800000u) == 0x7F800000u;
    });
}

float storedReading(float stored) {
    return base::readingOrMissing(stored);
}

void keepReadings(std::span<float> readings) {
    for (float& r : readings)
        r = storedReading(r);
}

}  // namespace files
