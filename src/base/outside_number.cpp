#include "base/outside_number.h"

#include <cmath>
#include <limits>

#include "base/fortran_read.h"

namespace base {

namespace {

std::string_view trimmed(std::string_view word) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!word.empty() && blank(word.front())) word.remove_prefix(1);
    while (!word.empty() && blank(word.back())) word.remove_suffix(1);
    return word;
}

}  // namespace

bool holds(double value, Held held) {
    if (!std::isfinite(value)) return false;
    return held == Held::Double ||
           std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::optional<double> readOutsideReal(std::string_view word, Held held) {
    word = trimmed(word);
    if (word.empty()) return std::nullopt;
    const std::optional<double> value = readRealWord(word);
    if (!value || !holds(*value, held)) return std::nullopt;
    return value;
}

std::optional<long long> readOutsideInteger(std::string_view word, long long lo, long long hi) {
    word = trimmed(word);
    if (word.empty()) return std::nullopt;
    const std::optional<long long> value = readIntegerWord(word);
    if (!value || *value < lo || *value > hi) return std::nullopt;
    return value;
}

}  // namespace base
