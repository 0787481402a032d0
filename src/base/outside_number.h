#pragma once
// Every number that comes from outside the program (a word of a file, a typed
// field or grid cell, a pasted piece, a value of the settings) is read here, so
// that no reader can let in a number the program cannot hold. The words are
// read as the Fortran list-directed input reads them (base/fortran_read.h);
// what this adds is the promise to everything above: the value is finite and
// within what it will be stored in. "NaN", "Inf", "-Infinity" and 1.0E+39 for
// a single-precision value are refused like "abc"; so is a number of digits
// other than 0 below the smallest the store keeps to its full precision
// (1.0E-50, or "100-200" of a file read as 100E-200, for a single-precision
// value), which would otherwise come in as 0 or as fewer digits than were
// given.
//
// What a person wrote, in a file (a survey sheet, an XYZ, regional, model or
// geometry file, another program's export) or typed or pasted into a field
// or cell, is a number only when written plainly: an optional sign, digits
// with at most one point, and an exponent only after its letter, E (or D, in
// a file or for a double). A sign or letter anywhere else ("12-3", the
// station label "250-001") makes it no number rather than a number the user
// did not mean (250-001 would be 25, 1500+001 15000). A word of a file such
// a word may stand in is told apart from text (NotPlain), so that its reader
// can say it left it out rather than take the line for a heading. Every
// form Fortran input reads ("1.5+3", "1Q5") is read only in a file the
// program itself writes (its settings); a file the toolkit itself wrote
// (the grid's comma-separated text) may also hold a number whose exponent
// beyond 99 its writer left as a sign and three digits at the end, without
// the letter ("1.0+100"), and only there is that form read.
//
// Where a format lets a reading be missing (the 1.0E20 missing value, an
// emptied reading cell), the caller decides that before or after asking here;
// a position, distance, property or vertex never is. readOutsideWord tells
// the caller what a refused word was, for the readers whose format gives a
// "NaN" a meaning or must tell a heading from a record.

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace base {

// What the value will be kept in.
enum class Held { Single, Double };

// Where a number comes from, which decides the forms it may take: a word of
// a file a person or another program wrote, of a file only this program
// writes, of a file the toolkit wrote, or typed or pasted.
enum class Written { InFile, OwnFile, Saved, Typed };

// Whether `held` keeps the value: finite and, for single precision, within
// the largest float. Inline: the database reader asks it of every stored
// number, millions in a large survey.
inline bool holds(double value, Held held) {
    if (!std::isfinite(value)) return false;
    return held == Held::Double ||
           std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The value of a word, blanks and tabs around it ignored; std::nullopt for an
// empty word, a text that is no number, NaN and the infinities, and a value
// `held` cannot keep.
std::optional<double> readOutsideReal(std::string_view word, Held held = Held::Single,
                                      Written written = Written::InFile);

// Where the exponent of a typed or saved word begins (0-based): the first
// occurrence of the first of LETTERS that occurs; in a saved word, else a
// "+" (then a "-") whose first occurrence is past the first character and
// three characters before the end, followed by an exponent beyond 99 (the
// only one its writer left without the letter: "250-001" is a station
// label, not 25). npos when none is.
std::size_t exponentAt(std::string_view word, std::string_view letters, Written written);

// What a word holds, for the readers that treat refused words apart.
enum class OutsideKind {
    Value,       // a number `held` keeps: the only kind with a value
    NotANumber,  // "NaN"
    Unheld,      // an infinity, or a number beyond what `held` keeps
    NotPlain,    // of a file a person wrote, a number only as Fortran input
                 // reads it, not written plainly ("1500+001", "1Q5")
    Text,        // no number at all, an empty word too
};
struct OutsideWord {
    OutsideKind kind = OutsideKind::Text;
    double value = 0.0;
    bool isValue() const { return kind == OutsideKind::Value; }
};

// The word as readOutsideReal reads it, with what it was when refused.
OutsideWord readOutsideWord(std::string_view word, Held held = Held::Single,
                            Written written = Written::InFile);
// A fixed-column field: blanks anywhere in it ignored, an all-blank field
// reads as 0, and `decimals` are implied when the field has no decimal point.
// WRITTEN is InFile or OwnFile.
OutsideWord readOutsideField(std::string_view field, int decimals, Held held = Held::Single,
                             Written written = Written::InFile);

// An integer word (an optional sign and digits, blanks around it ignored)
// within [lo, hi]; std::nullopt otherwise.
std::optional<long long> readOutsideInteger(std::string_view word, long long lo, long long hi);

}  // namespace base
