#pragma once
// Which kind of property a profile's model carries, by its data type.

#include <string_view>

#include "model/profile_line.h"

namespace model {

// A profile of magnetic data ("Magnetics Data", "Magnetics Vert Grad" ...):
// its model carries susceptibilities. Gravity and magnetics together hold
// their gravity readings first, and their model carries densities
// (holdsGravity), as it is edited and calculated.
inline bool typeHoldsMagnetics(std::string_view type) {
    return type.find("Mag") != std::string_view::npos && !typeHoldsGravity(type);
}
inline bool holdsMagnetics(const ProfileLine& p) {
    return typeHoldsMagnetics(p.DTYPE.view());
}

}  // namespace model
