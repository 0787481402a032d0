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
// a position, distance, property or vertex never is. readOutsideWord tells
// the caller what a refused word was, for the readers whose format gives a
// "NaN" a meaning or must tell a heading from a record.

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

// What a word holds, for the readers that treat refused words apart.
enum class OutsideKind {
    Value,       // a number `held` keeps: the only kind with a value
    NotANumber,  // "NaN"
    Unheld,      // an infinity, or a number beyond what `held` keeps
    Text,        // no number at all, an empty word too
};
struct OutsideWord {
    OutsideKind kind = OutsideKind::Text;
    double value = 0.0;
    bool isValue() const { return kind == OutsideKind::Value; }
};

// The word as readOutsideReal reads it, with what it was when refused.
OutsideWord readOutsideWord(std::string_view word, Held held = Held::Single);
// A fixed-column field: blanks anywhere in it ignored, an all-blank field
// reads as 0, and `decimals` are implied when the field has no decimal point.
OutsideWord readOutsideField(std::string_view field, int decimals, Held held = Held::Single);

// An integer word (an optional sign and digits, blanks around it ignored)
// within [lo, hi]; std::nullopt otherwise.
std::optional<long long> readOutsideInteger(std::string_view word, long long lo, long long hi);

}  // namespace base
