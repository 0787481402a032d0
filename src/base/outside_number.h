#pragma once
// Every number that comes from outside the program (a word of a file, a typed
// field or grid cell, a pasted piece, a value of the settings) is read here, so
// that no reader can let in a number the program cannot hold. The words are
// read as the Fortran list-directed input reads them (base/fortran_read.h);
// what this adds is the promise to everything above: the value is finite and
// within what it will be stored in. "NaN", "Inf", "-Infinity" and 1.0E+39 for
// a single-precision value are refused like "abc".
//
// Where a format lets a reading be missing (the 1.0E20 missing value, an
// emptied reading cell), the caller decides that before or after asking here;
// a position, distance, property or vertex never is.

#include <optional>
#include <string_view>

namespace base {

// What the value will be kept in.
enum class Held { Single, Double };

// Whether `held` keeps the value: finite and, for single precision, within
// the largest float.
bool holds(double value, Held held);

// The value of a word, blanks and tabs around it ignored; std::nullopt for an
// empty word, a text that is no number, NaN and the infinities, and a value
// `held` cannot keep.
std::optional<double> readOutsideReal(std::string_view word, Held held = Held::Single);

// An integer word (an optional sign and digits, blanks around it ignored)
// within [lo, hi]; std::nullopt otherwise.
std::optional<long long> readOutsideInteger(std::string_view word, long long lo, long long hi);

}  // namespace base
