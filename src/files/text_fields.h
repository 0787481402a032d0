#pragma once
// Numbers as fixed-width text fields, the way the settings and model files
// hold them: Iw, Fw.d and the exponent form with one digit before the point
// (1PEw.d), right-aligned; and the reading of one field with blanks ignored.
// A real that does not fit gives the field's asterisks; an integer is as
// wide as its digits need, since every reader of these files takes it as a
// word (a body numbered 1000 is written whole, not as "***").

#include <optional>
#include <string>
#include <string_view>

#include "base/outside_number.h"

namespace files {

std::string formatInteger(long long value, int width);
std::string formatFixed(double value, int width, int decimals);
std::string formatExponent(double value, int width, int decimals);

// An integer field: blanks are ignored, an all-blank field is 0; nothing when
// the text is not an integer or does not fit in 32 bits. Both readers go
// through the one reader of numbers from outside (base/outside_number.h).
std::optional<int> readIntegerField(std::string_view field);
// A real field: blanks are ignored, an all-blank field is 0; a decimal point
// and an exponent are optional. Read by the one reader of numbers from
// outside, for a single-precision value: NaN, the infinities and a number
// beyond single precision are none, and so is a number not written plainly
// (a bare sign for its exponent's letter) unless WRITTEN is OwnFile.
std::optional<double> readRealField(std::string_view field,
                                    base::Written written = base::Written::InFile);

}  // namespace files
