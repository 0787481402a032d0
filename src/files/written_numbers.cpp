/*
 * Turns floats into text that the program's own column import reads back as exactly the same
 * value. Each candidate is formatted through base::formatReal with a descriptor built here, then
 * parsed again with readColumnWord or readColumnField and compared with the original float.
 * columnTexts settles one number of decimals for a whole column, so it searches column by column
 * and moves only the values that no fixed form can hold into the exponent form. fixedField instead
 * searches, one value at a time, through a fixed list of forms that fit the field's width.
 */
#include "files/written_numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "base/fortran_format.h"
#include "files/column_chooser.h"

namespace files {

namespace {

constexpr int kMostFixedDecimals = 9;
constexpr int kMostExponentDecimals = 8;  // nine digits hold every float
// A fixed text longer than this is refused, so a value needing more characters goes to the
// exponent form.
constexpr std::size_t kLongestWord = 20;

std::string descriptor(bool exponent, int width, int decimals) {
    return (exponent ? "1PE" : "F") + std::to_string(width) + "." + std::to_string(decimals);
}

// The number under the edit, without the blanks before it; wide enough for
// every float.
std::string bare(float v, bool exponent, int decimals) {
    // A width of 60 keeps the edit from filling its field with stars. A failed format gives an
    // empty text, which never reads back.
    std::string text = base::formatReal(v, descriptor(exponent, 60, decimals)).value_or("");
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

bool readsBack(std::optional<float> back, float v) {
    return back && *back == v;
}

bool wordReadsBack(const std::string& text, float v) {
    return readsBack(readColumnWord(text).reading(), v);
}

// A fixed-form text short enough to stay one word that reads back.
bool fixedReadsBack(float v, int decimals) {
    const std::string text = bare(v, false, decimals);
    return text.size() <= kLongestWord && wordReadsBack(text, v);
}

bool fixedReadsBackAtAll(float v, int from) {
    for (int d = from; d <= kMostFixedDecimals; ++d)
        if (fixedReadsBack(v, d)) return true;
    return false;
}

std::string exponentText(float v, int from) {
    for (int d = from; d < kMostExponentDecimals; ++d)
        if (std::string text = bare(v, true, d); wordReadsBack(text, v)) return text;
    // When no shorter mantissa reads back, the most digits are written whether or not they read
    // back.
    return bare(v, true, kMostExponentDecimals);
}

// A fixed column: the fewest decimals from the usual ones that read back
// every value some fixed form reads back; the others go apart.
std::vector<std::string> fixedColumn(std::span<const float> values, int decimals) {
    std::vector<bool> apart(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        apart[i] = std::isfinite(values[i]) && !fixedReadsBackAtAll(values[i], decimals);
    int d = decimals;
    const auto allRead = [&](int at) {
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!apart[i] && std::isfinite(values[i]) && !fixedReadsBack(values[i], at))
                return false;
        return true;
    };
    // Example with usual decimals 1: 0.25 written as F.1 loses its last digit, so d rises to 2,
    // where "0.25" reads back.
    while (d < kMostFixedDecimals && !allRead(d))
        ++d;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float v = values[i];
        // Stopping at nine decimals can leave a value unread at d; that value also goes to the
        // exponent form, starting from four decimals.
        const bool inExponent = apart[i] || (std::isfinite(v) && !fixedReadsBack(v, d));
        texts.push_back(inExponent ? exponentText(v, 4) : bare(v, false, d));
    }
    return texts;
}

std::vector<std::string> exponentColumn(std::span<const float> values, int decimals) {
    int d = decimals;
    const auto allRead = [&](int at) {
        return std::all_of(values.begin(), values.end(), [&](float v) {
            return !std::isfinite(v) || wordReadsBack(bare(v, true, at), v);
        });
    };
    while (d < kMostExponentDecimals && !allRead(d))
        ++d;
    std::vector<std::string> texts;
    for (float v : values)
        texts.push_back(bare(v, true, d));
    return texts;
}

}  // namespace

std::vector<std::string> columnTexts(std::span<const float> values, UsualEdit usual, int lead) {
    std::vector<std::string> texts = usual.exponent ? exponentColumn(values, usual.decimals)
                                                    : fixedColumn(values, usual.decimals);
    // The width is the usual one, or the longest text plus LEAD if that is wider. Blanks on the
    // left bring every text to that width.
    std::size_t width = static_cast<std::size_t>(std::max(usual.width, 0));
    for (const std::string& t : texts)
        width = std::max(width, t.size() + static_cast<std::size_t>(std::max(lead, 0)));
    for (std::string& t : texts)
        t.insert(0, width - t.size(), ' ');
    return texts;
}

std::string fixedField(float v, int width, int decimals) {
    std::vector<std::string> forms;
    const auto add = [&](bool exponent, int d) {
        const auto text = base::formatReal(v, descriptor(exponent, width, d));
        if (text && text->find('*') == std::string::npos) forms.push_back(*text);
    };
    // The order of the forms sets which one is preferred. For width 8 and decimals 2 the list is
    // F8.2 to F8.6, then F8.1, F8.0, and then 1PE8.1.
    for (int d = decimals; d <= width - 2; ++d) add(false, d);
    for (int d = decimals - 1; d >= 0; --d) add(false, d);
    for (int d = width - 7; d >= 1; --d) add(true, d);
    const auto back = [&](const std::string& text) {
        return readColumnField(text, decimals).reading();
    };
    const auto withBlank = [](const std::string& text) { return text.front() == ' '; };
    // A form with a leading blank keeps the number apart from the field before it. Only when no
    // such form reads back is a full field taken.
    for (const std::string& text : forms)
        if (withBlank(text) && readsBack(back(text), v)) return text;
    for (const std::string& text : forms)
        if (readsBack(back(text), v)) return text;
    const std::string* closest = nullptr;
    double error = 0.0;
    for (const std::string& text : forms) {
        const auto b = back(text);
        if (!withBlank(text) || !b) continue;
        const double e = std::fabs(static_cast<double>(*b) - static_cast<double>(v));
        if (!closest || e < error) closest = &text, error = e;
    }
    if (closest) return *closest;
    // When no form fits without stars, the plain edit is returned. If even that fails, the field
    // is filled with stars.
    return base::formatReal(v, descriptor(false, width, decimals))
        .value_or(std::string(static_cast<std::size_t>(width), '*'));
}

}  // namespace files
