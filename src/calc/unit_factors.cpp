/*
 * Turns length-unit names into kilometres per unit and unit codes into property factors, and
 * splits a length with inclination and declination into components. FCTFND and kilometresPerUnit
 * share one lookup that cleans and upper-cases the name first; only FCTFND shows a message when
 * the name is unknown.
 */
#include "calc/unit_factors.h"

#include <array>
#include <cmath>
#include <string_view>

#include "util/message_boxes.h"
#include "util/text_clean.h"
#include "util/text_span.h"

namespace calc {

namespace {

// Cleans the name in place as FCTFND does and answers its factor, 0.0 for
// an unknown name.
float lookUp(base::FixedString<8>& unit) {
    const int n = static_cast<int>(unit.size());
    util::NCHRCK(util::chars(unit), n);
    // A blank name is taken as metres, so it gives 0.001 rather than the unknown-name 0.0.
    if (unit.blank()) unit.assign("M");
    util::LCTOUC(util::chars(unit), n);
    // The trimmed view is compared, so padding in the fixed string does not stop a match; for
    // example "ft" is upper-cased to "FT" and gives 0.0003048.
    const std::string_view name = unit.trimmed();
    if (name == "KM") return 1.0f;
    if (name == "MI" || name == "MILES") return 1.60934f;
    if (name == "KFT") return 0.3048f;
    if (name == "FT") return 0.0003048f;
    if (name == "M") return 0.001f;
    return 0.0f;
}

// Property factors by unit code 1..5.
constexpr std::array<double, 5> kDensityFactor{1.0, 0.001, 1.0, 1.0, 1.0};
constexpr std::array<double, 5> kSusceptibilityFactor{1.0, 1.0E-6, 0.07958, 1.0, 1.0};

std::size_t unitIndex(std::int32_t code) {
    // Codes outside 1..5 map to index 0, so a code of 0 or 7 gives the first entry, which is 1.0
    // in both tables.
    return static_cast<std::size_t>(code >= 1 && code <= 5 ? code - 1 : 0);
}

}  // namespace

double densityFactor(std::int32_t unitCode) {
    return kDensityFactor[unitIndex(unitCode)];
}

double susceptibilityFactor(std::int32_t unitCode) {
    return kSusceptibilityFactor[unitIndex(unitCode)];
}

double propertyFactor(bool magnetic, std::int32_t unitCode) {
    return magnetic ? susceptibilityFactor(unitCode) : densityFactor(unitCode);
}

float FCTFND(base::FixedString<8>& unit) {
    const float factor = lookUp(unit);
    if (factor == 0.0f) util::WINMSG("INVALID UNIT IN FCTFND");
    return factor;
}

// The name is taken by value, so the cleaning happens on a copy and the caller's name is left as
// it was.
float kilometresPerUnit(base::FixedString<8> unit) {
    return lookUp(unit);
}

void RES3D(const float& A, const float& I, const float& D, double& X, double& Y, double& Z) {
    const float inc = I / model::kDegreesPerRadian;
    const float dec = D / model::kDegreesPerRadian;
    const float horizontal = A * std::cos(inc);
    X = horizontal * std::sin(dec);
    Y = horizontal * std::cos(dec);
    Z = A * std::sin(inc);
}

}  // namespace calc
