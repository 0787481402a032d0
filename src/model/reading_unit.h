#pragma once
// The unit a profile's readings are told in: the unit its head stores, per
// metre for a gradient. A gradient's unit cannot always be stored whole
// ("mgal/m" is more than the four characters of the field) and files of
// older writers store the unit of the field itself ("nT"): the data type
// says that the readings are a gradient.

#include <string>
#include <string_view>

#include "model/profile_line.h"

namespace model {

// Whether data of type DTYPE are a vertical gradient.
bool isGradient(std::string_view dtype);

// The unit stored in UNITFIELD (blanks and zero bytes around it dropped)
// for data of type DTYPE: per metre for a gradient, unless it says per
// what already. A blank unit stays blank.
std::string readingUnit(std::string_view dtype, std::string_view unitField);

// The unit of the readings of the profile's first component.
inline std::string readingUnit(const ProfileLine& p) {
    return readingUnit(p.DTYPE.view(), p.DUNIT[0].view());
}

}  // namespace model
