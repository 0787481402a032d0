#include "files/binary_reals.h"

#include <algorithm>

#include "base/missing_value.h"
#include "base/outside_number.h"

namespace files {

bool holdsStoredReal(float stored) {
    return base::holds(static_cast<double>(stored), base::Held::Single);
}

std::optional<std::size_t> firstUnheldReal(std::span<const float> reals) {
    const auto unheld = std::find_if_not(reals.begin(), reals.end(), holdsStoredReal);
    if (unheld == reals.end()) return std::nullopt;
    return static_cast<std::size_t>(unheld - reals.begin());
}

float storedReading(float stored) {
    return base::readingOrMissing(stored);
}

void keepReadings(std::span<float> readings) {
    for (float& r : readings)
        r = storedReading(r);
}

}  // namespace files
