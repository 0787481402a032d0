#pragma once
// Length-unit factors and vectors from length, inclination and declination.

#include <cstdint>

#include "base/fixed_string.h"
#include "model/strike_fold.h"

namespace calc {

// The strike fold lives with the coordinate transforms, which need it too.
using model::STRK180;

// Kilometres per unit of the 8-character unit name, which is cleaned, set to
// "M" when blank and upper-cased in place. An unknown name shows
// "INVALID UNIT IN FCTFND" and gives 0.0.
float FCTFND(base::FixedString<8>& unit);
// The same factor without a word and without touching the name: 0.0 for an
// unknown name.
float kilometresPerUnit(base::FixedString<8> unit);

// What one unit of a body property is worth in the calculation, by the
// profile's unit code (1 to 5): of a density in grams per cubic centimetre,
// of a susceptibility in cgs units. A code beyond the table is taken as the
// first unit, as the calculation takes it.
double densityFactor(std::int32_t unitCode);
double susceptibilityFactor(std::int32_t unitCode);
// The one of the two that the property's kind takes.
double propertyFactor(bool magnetic, std::int32_t unitCode);

// Components of the vector of length A, inclination I and declination D
// (degrees): X = A cos I sin D, Y = A cos I cos D, Z = A sin I.
void RES3D(const float& A, const float& I, const float& D, double& X, double& Y, double& Z);

}  // namespace calc
