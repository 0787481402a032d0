#include "base/outside_number.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/fortran_decimal.h"
#include "base/fortran_read.h"

namespace base {

namespace {

std::string_view trimmed(std::string_view word) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!word.empty() && blank(word.front())) word.remove_prefix(1);
    while (!word.empty() && blank(word.back())) word.remove_suffix(1);
    return word;
}

// Whether a digit other than 0 stands before the text's exponent: in every
// form Fortran input reads, the exponent begins at a letter or at a sign
// that follows a digit or the point.
bool nonZeroMantissa(std::string_view text) {
    bool begun = false;
    for (char c : text) {
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') break;
        if ((c == '+' || c == '-') && begun) break;
        if (c >= '1' && c <= '9') return true;
        begun = begun || c == '0' || c == '.';
    }
    return false;
}

// Whether the value lies below the smallest magnitude `held` keeps to its
// full precision: the reader gives such a number a value of fewer digits,
// or 0 (a station label "100-200" would read as 100E-200).
bool belowPrecision(double value, Held held) {
    const double smallest = held == Held::Single
                                ? static_cast<double>(std::numeric_limits<float>::min())
                                : std::numeric_limits<double>::min();
    return std::fabs(value) < smallest;
}

// A text of the form of a real, and its value when the type took it. A
// single-precision value is rounded once, from its decimal text. Text of
// digits other than 0 is never a number `held` rounds to 0 or keeps with
// fewer digits: it is refused as a number too large is.
OutsideWord classify(std::string_view text, bool isReal, std::optional<double> value,
                     Held held) {
    if (!isReal) return {};
    if (value && std::isnan(*value)) return {OutsideKind::NotANumber, 0.0};
    if (!value || !holds(*value, held)) return {OutsideKind::Unheld, 0.0};
    if (belowPrecision(*value, held) && nonZeroMantissa(text)) return {OutsideKind::Unheld, 0.0};
    return {OutsideKind::Value, *value};
}

// An optional sign, then digits with at most one point among them (a
// mantissa) or none (an exponent); at least one digit.
bool isSignedDigits(std::string_view t, bool point) {
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
    bool digit = false, pointSeen = false;
    for (char c : t) {
        if (isDecimalDigit(c)) {
            digit = true;
        } else if (c == '.' && point && !pointSeen) {
            pointSeen = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Whether a word is a number written plainly (or, saved, with the exponent
// its writer leaves without the letter). A file of another program may
// write a double's exponent after its D.
bool plainForm(std::string_view word, Held held, Written written) {
    const bool d = held == Held::Double || written == Written::InFile;
    const std::size_t x = exponentAt(word, d ? "EeDd" : "Ee", written);
    if (x == std::string_view::npos) return isSignedDigits(word, true);
    const bool signAtMarker = word[x] == '+' || word[x] == '-';
    return isSignedDigits(word.substr(0, x), true) &&
           isSignedDigits(word.substr(signAtMarker ? x : x + 1), false);
}

// A word of a file that Fortran input reads as a number of digits, not
// written plainly: a station label, which the reader tells apart from text.
// NaN and the infinities are spelled, not written in digits.
OutsideWord asWritten(const OutsideWord& w, std::string_view word, Held held, Written written) {
    if (written == Written::OwnFile || w.kind == OutsideKind::Text) return w;
    const bool spelled = word.find_first_of("0123456789") == std::string_view::npos;
    if (spelled || plainForm(word, held, written)) return w;
    return {OutsideKind::NotPlain, 0.0};
}

// Three digits naming an exponent of 100 or more.
bool beyond99(std::string_view digits) {
    return digits.size() == 3 && digits[0] >= '1' && digits[0] <= '9' && isDecimalDigit(digits[1]) &&
           isDecimalDigit(digits[2]);
}

template <typename Float>
std::optional<double> widened(const std::optional<Float>& v) {
    return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
}

}  // namespace

std::size_t exponentAt(std::string_view word, std::string_view letters, Written written) {
    for (char letter : letters) {
        const std::size_t x = word.find(letter);
        if (x != std::string_view::npos) return x;
    }
    if (written == Written::Saved && word.size() >= 4) {
        const std::size_t wanted = word.size() - 4;
        for (char sign : {'+', '-'}) {
            const std::size_t x = word.find(sign);
            if (x != std::string_view::npos && x > 0 && x == wanted && beyond99(word.substr(x + 1)))
                return x;
        }
    }
    return std::string_view::npos;
}

std::optional<double> readOutsideReal(std::string_view word, Held held, Written written) {
    const OutsideWord w = readOutsideWord(word, held, written);
    if (!w.isValue()) return std::nullopt;
    return w.value;
}

OutsideWord readOutsideWord(std::string_view word, Held held, Written written) {
    word = trimmed(word);
    // Typed or saved, what is not written plainly is no number at all.
    const bool typed = written == Written::Typed || written == Written::Saved;
    if (typed && !plainForm(word, held, written)) return {};
    const std::optional<double> value =
        held == Held::Single ? widened(readRealWordSingle(word)) : readRealWord(word);
    return asWritten(classify(word, isRealWord(word), value, held), word, held, written);
}

OutsideWord readOutsideField(std::string_view field, int decimals, Held held, Written written) {
    const std::optional<double> value = held == Held::Single
                                            ? widened(readRealFieldSingle(field, decimals))
                                            : readRealField(field, decimals);
    std::string compact(field);
    std::erase_if(compact, [](char c) { return c == ' ' || c == '\t'; });
    return asWritten(classify(field, isRealField(field), value, held), compact, held, written);
}

std::optional<long long> readOutsideInteger(std::string_view word, long long lo, long long hi) {
    word = trimmed(word);
    if (word.empty()) return std::nullopt;
    const std::optional<long long> value = readIntegerWord(word);
    if (!value || *value < lo || *value > hi) return std::nullopt;
    return value;
}

}  // namespace base
