/*
 * Evaluates a profile's regional field at a station and finds two control points at one station.
 */
#include "model/regional_field.h"

#include <algorithm>

#include "base/missing_value.h"
#include "util/numeric_routines.h"

namespace model {

namespace {
constexpr int kControlPoints = 5;
}

float regionalAt(const ProfileLine& p, int i) {
    // Over five control points means one value per station in REG; one point gives a constant; two
    // to five go through FLAGRI.
    if (p.NREG > kControlPoints) return p.REG.has(i) ? p.REG(i) : base::kMissingValue;
    if (p.NREG < 1 || !p.STAT.has(i)) return base::kMissingValue;
    return base::readingOrMissing(
        p.NREG == 1 ? p.YREG[0] : util::FLAGRI(p.XREG, p.YREG, p.STAT(i), p.NREG));
}

RepeatedStation repeatedStation(std::span<const float> stations, int n) {
    const auto end = stations.begin() + std::clamp<std::ptrdiff_t>(n, 0, std::ssize(stations));
    // E.g. stations {0, 10, 20, 10} with n 4 give {2, 4}; an n past the span's size is cut to it.
    for (auto k = stations.begin(); k != end; ++k)
        if (const auto first = std::find(stations.begin(), k, *k); first != k)
            return {static_cast<int>(first - stations.begin()) + 1,
                    static_cast<int>(k - stations.begin()) + 1};
    return {};
}

}  // namespace model
