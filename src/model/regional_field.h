#pragma once
// The regional field of a profile at its stations: drawn through up to five
// control points, or given at every station.

#include "model/profile_line.h"

namespace model {

// The regional at station i: the one control point's value, the curve
// through the control points at the station's distance, or the value kept
// for the station when the regional is given at every station; the
// missing value where there is none.
float regionalAt(const ProfileLine& profile, int i);

}  // namespace model
