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

// A text of the form of a real, and its value when the type took it. A
// single-precision value is rounded once, from its decimal text.
OutsideWord classify(bool isReal, std::optional<double> value, Held held) {
    if (!isReal) return {};
    if (value && std::isnan(*value)) return {OutsideKind::NotANumber, 0.0};
    if (!value || !holds(*value, held)) return {OutsideKind::Unheld, 0.0};
    return {OutsideKind::Value, *value};
}

template <typename Float>
std::optional<double> widened(const std::optional<Float>& v) {
    return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
}

}  // namespace

bool holds(double value, Held held) {
    if (!std::isfinite(value)) return false;
    return held == Held::Double ||
           std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::optional<double> readOutsideReal(std::string_view word, Held held) {
    const OutsideWord w = readOutsideWord(word, held);
    if (!w.isValue()) return std::nullopt;
    return w.value;
}

OutsideWord readOutsideWord(std::string_view word, Held held) {
    word = trimmed(word);
    const std::optional<double> value =
        held == Held::Single ? widened(readRealWordSingle(word)) : readRealWord(word);
    return classify(isRealWord(word), value, held);
}

OutsideWord readOutsideField(std::string_view field, int decimals, Held held) {
    const std::optional<double> value = held == Held::Single
                                            ? widened(readRealFieldSingle(field, decimals))
                                            : readRealField(field, decimals);
    return classify(isRealField(field), value, held);
}

std::optional<long long> readOutsideInteger(std::string_view word, long long lo, long long hi) {
    word = trimmed(word);
    if (word.empty()) return std::nullopt;
    const std::optional<long long> value = readIntegerWord(word);
    if (!value || *value < lo || *value > hi) return std::nullopt;
    return value;
}

}  // namespace base
