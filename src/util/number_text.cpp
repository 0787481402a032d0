/*
 * Formats floats into fixed-width, blank-padded text and reads numbers back out of text. FMTFN
 * writes an F12.5 field (F12.1 when that cannot serve) and decides how many leading characters to
 * show; compactNumber then rounds X at that width, and shownNumber searches for the fewest
 * decimals that read back to X. The three keyword readers share wordAfterKey, which shifts the
 * caller's line so the value comes first. Every real is read through realOf, and toInt32 turns an
 * absent or out-of-range integer into no value, so a caller keeps its old VALUE or gets 0.
 */
#include "util/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "base/fortran_format.h"
#include "base/fortran_read.h"
#include "base/outside_number.h"
#include "util/text_clean.h"
#include "util/text_edit.h"
#include "util/text_search.h"
#include "util/text_span.h"

namespace util {

namespace {

std::string_view viewOf(std::span<const char> s) {
    return std::string_view(s.data(), s.size());
}

// Puts `written` at the start of TEXT and blanks the rest of the field.
void place(std::span<char> text, const std::string& written) {
    // A written text longer than the field is cut at the field's end; a shorter one is padded with
    // blanks.
    const std::size_t n = std::min(text.size(), written.size());
    std::copy_n(written.begin(), n, text.begin());
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(n), text.end(), ' ');
}

// A real field, blanks ignored, by the one reader of numbers from outside.
std::optional<float> realOf(std::string_view field) {
    const base::OutsideWord w = base::readOutsideField(field, 0, base::Held::Single);
    return w.isValue() ? std::optional<float>(static_cast<float>(w.value)) : std::nullopt;
}

// An absent value and one outside the 32-bit range are treated alike: both give nullopt.
std::optional<std::int32_t> toInt32(std::optional<long long> v) {
    if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
        *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

}  // namespace

void FMTFN(std::span<char> text, float x, std::int32_t& nch) {
    // A failed format becomes twelve stars, so the star test below treats it like an overflowed
    // field.
    const std::string fixed = base::formatReal(x, "F12.5").value_or(std::string(12, '*'));
    place(text, fixed);
    if (fixed.find('*') == std::string::npos) {
        // Eight characters is the default. For 0 the field is "     0.00000", so "     0.0" is
        // shown.
        nch = 8;
        if (x == 0.0f) return;
        const int first = IBGSTR(fixed, 12);
        const bool negative = fixed.find('-') != std::string::npos;
        // The position IBGSTR gives decides this: below 5 (4 with a minus sign), the eight
        // characters are kept.
        if (first < (negative ? 4 : 5)) return;
        const float a = std::fabs(x);
        // One more character for each decade below 10, so smaller values keep their digits. For
        // 0.05 the field is "     0.05000", so NCH is 11 and "     0.0500" is shown.
        if (a >= 1.0f)
            nch = 9;
        else if (a >= 0.1f)
            nch = 10;
        else if (a >= 0.01f)
            nch = 11;
        else if (a >= 0.001f)
            nch = 12;
        // Values below 0.001, and fields that overflowed into stars, fall through to F12.1 shown
        // in full.
        if (a >= 0.001f) return;
    }
    place(text, base::formatReal(x, "F12.1").value_or(std::string(12, '*')));
    nch = 12;
}

std::string shownNumber(float x, int decimals) {
    std::array<char, 64> t{};
    // Writes X with K decimals. A failed snprintf (negative count) yields an empty string.
    const auto written = [&t, x](int k) {
        const int n = std::snprintf(t.data(), t.size(), "%.*f", k, static_cast<double>(x));
        return std::string(t.data(), static_cast<std::size_t>(std::max(n, 0)));
    };
    std::string text;
    // Tries 0, 1, … DECIMALS decimals and stops at the first text that reads back as X itself. For
    // 1634.6f, "1635" fails and "1634.6" matches. When no text matches, TEXT is left at DECIMALS
    // decimals.
    for (int k = 0; k <= decimals; ++k) {
        text = written(k);
        if (realOf(text) == x) break;
    }
    // Only the 0-decimal text lacks a point: "12" becomes "12.".
    if (text.find('.') == std::string::npos) {
        text += '.';
        return text;
    }
    // The point stops the stripping: "2.50" becomes "2.5" and "3.00" becomes "3.".
    while (text.back() == '0')
        text.pop_back();
    // A small negative value rounded to zero, such as -0.0001 at 2 decimals ("-0.00" → "-0."), is
    // shown as "0.".
    return text == "-0." ? "0." : text;
}

std::string compactNumber(float x) {
    const float a = std::fabs(x);
    // FMTFN would print such a value as 0.0, so its own shortest digits are used instead.
    if (a > 0.0f && a < 0.001f) return base::shortestReal(x);
    std::array<char, 12> text;
    std::int32_t nch = 0;
    FMTFN(text, x, nch);
    std::string shown(text.data(), static_cast<std::size_t>(nch));
    // The F12.5 text has its point at the 7th character: NCH - 7 decimals,
    // one fewer where rounding up takes another digit ("-100000." in 8).
    if (text[6] != '.' || nch < 8) return shown;
    // Keeps NCH as the width and lowers the decimals until the text fits without stars. For 1.999,
    // NCH is 9, so F9.2 is tried first and gives "     2.00".
    for (int decimals = nch - 7; decimals >= 0; --decimals) {
        const std::string format = "F" + std::to_string(nch) + "." + std::to_string(decimals);
        const std::optional<std::string> rounded = base::formatReal(x, format);
        if (rounded && rounded->find('*') == std::string::npos) return *rounded;
    }
    return shown;
}

void FIXFLOAT(std::span<char> str, int n) {
    n = usable(n, str.size());
    LCTOUC(str, n);
    const std::string_view text = viewOf(str.first(static_cast<std::size_t>(n)));
    const bool hasE = text.find('E') != std::string_view::npos;
    const bool hasPoint = text.find('.') != std::string_view::npos;
    // Text that already has a point is only upper-cased.
    if (hasPoint) return;
    if (hasE) {
        // An exponent without a point gets one before the E: "1E5" becomes "1.E5".
        RPL_PAT(str, n, "E", 1, ".E", 2);
        return;
    }
    const int last = INDSTR(text, n);
    // Index LAST is the character after 1-based position LAST. Nothing is written when LAST is 0,
    // or when it is N and there is no room left.
    if (last > 0 && last < n) str[static_cast<std::size_t>(last)] = '.';
}

std::int32_t NUMAFTER(std::string_view str, int n, std::string_view key, int m) {
    n = usable(n, str.size());
    m = usable(m, key.size());
    if (n < 1 || m < 1) return 0;
    // The key is searched in an upper-cased copy, so STR itself is not changed.
    std::string upper(str.substr(0, static_cast<std::size_t>(n)));
    LCTOUC(std::span<char>(upper.data(), upper.size()), n);
    const int p = IFNDPT(upper, n, key, m);
    // Without the key there is nothing to read after it.
    if (p == 0) return 0;
    std::string digits;
    // Positions are 1-based. Digits are taken from just after the key, up to the first non-digit
    // or 20 digits. In "NSTEP12X" with key "NSTEP", P is 1 and the digits are "12".
    for (int i = p + m; i <= n && digits.size() < 20 && isDigit(upper[i - 1]); ++i)
        digits += upper[i - 1];
    // The digits are right-justified in a 20-wide field. No digits at all leaves a blank field.
    const std::string field = std::string(20 - digits.size(), ' ') + digits;
    return toInt32(base::readIntegerField(field)).value_or(0);
}

namespace {

// Finds KEY in LINE(1:80), moves the rest of the line up to position 1 and
// returns the word that now begins it (blank when there is none).
std::optional<std::string> wordAfterKey(std::string_view key, std::span<char> line) {
    // Only the first 80 columns are searched and shifted.
    const int n = usable(80, line.size());
    const int length = static_cast<int>(key.size());
    const int p = IFNDPT(viewOf(line), n, key, length);
    if (p == 0) return std::nullopt;
    // The value follows the key where the key was found, not one key length
    // from the start of the line.
    const int drop = p - 1 + length;
    // A key that ends at column N leaves nothing after it, so the line is blanked. For a 3-letter
    // key found at 5, DROP is 7 and column 8 moves to column 1.
    if (drop >= n)
        std::fill_n(line.begin(), n, ' ');
    else
        SHFSTR(line, n, -drop);
    std::string word(20, ' ');
    int ipos = 1;
    NXTWRD(viewOf(line), n, ipos, std::span<char>(word.data(), word.size()), 20);
    return word;
}

}  // namespace

bool LREADREAL(std::string_view key, std::span<char> line, float& value) {
    const auto word = wordAfterKey(key, line);
    if (!word) return false;
    // The line stays shifted and TRUE is returned even when the word does not read as a real.
    if (auto v = realOf(*word)) value = *v;
    return true;
}

bool LREADINT(std::string_view key, std::span<char> line, std::int32_t& value) {
    const auto word = wordAfterKey(key, line);
    if (!word) return false;
    // Only the first 10 characters of the word are read as the integer.
    if (auto v = toInt32(base::readIntegerField(std::string_view(*word).substr(0, 10)))) value = *v;
    return true;
}

bool LREADLOG(std::string_view key, std::span<char> line, bool& value) {
    const auto word = wordAfterKey(key, line);
    if (!word) return false;
    // Only the word's first character is read as the logical.
    if (auto v = base::readLogicalField(std::string_view(*word).substr(0, 1))) value = *v;
    return true;
}

bool LBADREAL(std::string_view text, float& value) {
    // The star is looked for in the whole text, before any reading and beyond the 20 characters
    // read.
    if (text.find('*') != std::string_view::npos) {
        value = 1.0e20f;
        return false;
    }
    // Only the first 20 characters are read.
    const auto v = realOf(text.substr(0, 20));
    if (!v) return true;
    value = *v;
    return false;
}

bool LBADINT(std::string_view text, std::int32_t& value) {
    if (text.find('*') != std::string_view::npos) {
        value = 9999999;
        return false;
    }
    const auto v = toInt32(base::readIntegerField(text.substr(0, 20)));
    if (!v) return true;
    value = *v;
    return false;
}

}  // namespace util
