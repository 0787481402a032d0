#pragma once
// The regional field of a profile at its stations: drawn through up to five
// control points, or given at every station.

#include <span>

#include "model/profile_line.h"

namespace model {

// The regional at station i: the one control point's value, the curve
// through the control points at the station's distance, or the value kept
// for the station when the regional is given at every station; the
// missing value where there is none.
float regionalAt(const ProfileLine& profile, int i);

// Two control points at one station, the first and the second (from 1),
// of the n given; none when every station is its own. The curve cannot pass
// through both: it would swing far off every point.
struct RepeatedStation {
    int first = 0, second = 0;
    explicit operator bool() const { return second > 0; }
};
RepeatedStation repeatedStation(std::span<const float> stations, int n);

}  // namespace model
