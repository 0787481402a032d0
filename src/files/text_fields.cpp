/*
 * Implements the fixed-width text fields through the shared Fortran-style formatter and the shared
 * reader of numbers from outside.
 */
#include "files/text_fields.h"

#include <limits>

#include "base/fortran_format.h"
#include "base/outside_number.h"

namespace files {

namespace {
// When the formatter gives nothing, the field is width asterisks, so width 5 gives "*****".
std::string orAsterisks(const std::optional<std::string>& text, int width) {
    return text ? *text : std::string(static_cast<std::size_t>(width), '*');
}
}  // namespace

// With Overflow::Widen, an integer too wide for the field is written whole.
std::string formatInteger(long long value, int width) {
    return orAsterisks(
        base::formatInteger(value, "I" + std::to_string(width), base::Overflow::Widen), width);
}

std::string formatFixed(double value, int width, int decimals) {
    return orAsterisks(
        base::formatReal(value, "F" + std::to_string(width) + "." + std::to_string(decimals)),
        width);
}

// For width 12 and 4 decimals the format is "(1PE12.4)".
std::string formatExponent(double value, int width, int decimals) {
    return orAsterisks(base::formatReal(value, "(1PE" + std::to_string(width) + "." +
                                                   std::to_string(decimals) + ")"),
                       width);
}

// Spaces and tabs are removed anywhere in the field, so " 1 2" reads as 12. A field that is empty
// after that is 0 without calling the reader.
std::optional<int> readIntegerField(std::string_view field) {
    std::string digits(field);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t'; });
    if (digits.empty()) return 0;
    const auto v = base::readOutsideInteger(digits, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max());
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

// The field goes to readOutsideField unstripped, and anything that is not a value gives nothing.
std::optional<double> readRealField(std::string_view field, base::Written written) {
    const base::OutsideWord w = base::readOutsideField(field, 0, base::Held::Single, written);
    return w.isValue() ? std::optional<double>(w.value) : std::nullopt;
}

}  // namespace files
