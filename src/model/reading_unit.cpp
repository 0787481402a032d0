/*
 * Derives the unit of a profile's readings from its stored unit field and its data type, adding
 * per metre for the gradient types.
 */
#include "model/reading_unit.h"

#include <algorithm>
#include <iterator>

namespace model {

namespace {

std::string_view trimmed(std::string_view s) {
    // Built with an explicit length, since a plain literal would end at the NUL and trim only
    // blanks.
    const std::string_view around(" \0", 2);
    const std::size_t first = s.find_first_not_of(around);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(around) - first + 1);
}

}  // namespace

bool isGradient(std::string_view dtype) {
    static constexpr std::string_view gradients[] = {
        "Gravity Gradient", "Magnetics Vert Grad", "Magnetics X-V Grad", "Magnetics Y-V Grad",
        "Magnetics Z-V Grad"};
    // The trimmed type must match a name whole.
    return std::find(std::begin(gradients), std::end(gradients), trimmed(dtype)) !=
           std::end(gradients);
}

std::string readingUnit(std::string_view dtype, std::string_view unitField) {
    std::string unit;
    for (char c : trimmed(unitField))
        if (c != '\0') unit += c;
    // E.g. "mgal" for "Gravity Gradient" gives "mgal/m"; "nT/m" stays as it is.
    if (!unit.empty() && isGradient(dtype) && unit.find('/') == std::string::npos) unit += "/m";
    return unit;
}

}  // namespace model
