#include "toolkit/dialogs/value_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "base/fortran_format.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/string_conversion.h"
#include "toolkit/core/text_args.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/core/window_table.h"

namespace tk {

namespace {

// The buffer becomes `content` (cut to the buffer), a NUL when there is room
// for one, and blanks.
void putTerminated(std::span<char> text, std::string_view content) {
    std::size_t n = std::min(text.size(), content.size());
    std::copy_n(content.begin(), n, text.begin());
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(n), text.end(), ' ');
    if (n < text.size()) text[n] = '\0';
}

std::string_view upToLastNonBlank(std::span<const char> text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return std::string_view(text.data(), n);
}

void writeNumber(const std::optional<std::string>& field, std::span<char> text,
                 std::string_view routine, std::string_view failure, bool real) {
    if (!field || field->size() > text.size()) {
        putTerminated(text, failure);
        ReportLibraryError(kNumericToStringError, routine);
        return;
    }
    std::string result = *field;
    const ToolkitState& s = toolkitState();
    if (real && s.DecimalSeparatorMode == 1)
        std::replace(result.begin(), result.end(), '.', s.DecimalSeparator);
    int first = FirstNonBlank(result, static_cast<int>(result.size()));
    std::string_view trimmed =
        first == 0
            ? std::string_view()
            : upToLastNonBlank(std::span<const char>(
                  result.data() + first - 1, result.size() - static_cast<std::size_t>(first - 1)));
    putTerminated(text, trimmed);
}

// Nothing a quiet conversion does may show or stay behind in the error state.
class QuietErrors {
  public:
    QuietErrors() : saved_(toolkitState()) {
        toolkitState().ErrorReportMode = 0;
        toolkitState().LastErrorNumber = 0;
    }
    ~QuietErrors() {
        ToolkitState& s = toolkitState();
        s.ErrorReportMode = saved_.ErrorReportMode;
        s.LastErrorNumber = saved_.LastErrorNumber;
        s.LastErrorRoutine = saved_.LastErrorRoutine;
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

  private:
    ToolkitState saved_;
};

// The characters before the first NUL, or up to the last non-blank.
std::string_view numberText(std::string_view text) {
    std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) return text.substr(0, nul);
    return upToLastNonBlank(std::span<const char>(text.data(), text.size()));
}

// The decimal character of the toolkit's separator mode other than a comma
// becomes the point the reader reads; a comma is the owner's to judge.
std::string withDecimalPoint(std::string_view text) {
    const ToolkitState& s = toolkitState();
    std::string out(text);
    if (s.DecimalSeparatorMode == 1 && s.DecimalSeparator != ',')
        std::replace(out.begin(), out.end(), s.DecimalSeparator, '.');
    return out;
}

void terminateAfterLastNonBlank(std::span<char> text) {
    std::string content(upToLastNonBlank(text));
    putTerminated(text, content);
}

}  // namespace

std::optional<double> numberOfText(std::string_view text, base::Held held) {
    const base::OutsideWord w = wordOfText(text, held);
    return w.isValue() ? std::optional<double>(w.value) : std::nullopt;
}

base::OutsideWord wordOfText(std::string_view text, base::Held held, base::Written written) {
    return userNumberOfText(text, held, written).word;
}

base::UserNumber userNumberOfText(std::string_view text, base::Held held, base::Written written) {
    return base::readUserNumber(withDecimalPoint(numberText(text)), fieldDecimalMark(), held,
                                written);
}

char fieldDecimalCharacter() {
    char c = '.';
    if (windowSystem().DecimalInputLocale) LocaleDecimalSeparator(c);
    return c;
}

std::optional<base::DecimalMark> fieldDecimalMark() {
    const ToolkitState& s = toolkitState();
    if ((s.DecimalSeparatorMode == 1 && s.DecimalSeparator == ',') || fieldDecimalCharacter() == ',')
        return base::DecimalMark::Comma;
    return std::nullopt;
}

bool fitsSinglePrecision(double value) {
    return base::holds(value, base::Held::Single);
}

bool numberWithinRange(double value, double minimum, double maximum, base::Held held) {
    if (minimum > maximum) return true;
    if (held == base::Held::Single && fitsSinglePrecision(value)) {
        const float v = static_cast<float>(value);
        return v >= static_cast<float>(minimum) && v <= static_cast<float>(maximum);
    }
    return value >= minimum && value <= maximum;
}

int TruncateToInteger(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(v));
}

std::optional<int> checkStateOfWord(std::string_view word) {
    std::string w(trimBoth(word));
    for (char& c : w)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (w.empty() || w == "NO" || w == "N" || w == "FALSE" || w == "0") return 0;
    if (w == "YES" || w == "Y" || w == "TRUE" || w == "1") return 1;
    return std::nullopt;
}

std::optional<int> wholeNumberOf(double value) {
    const double whole = std::trunc(value);
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return std::nullopt;
    return static_cast<int>(whole);
}

namespace {

// Whether FORMAT is the given form, written in either case with blanks after.
bool isForm(std::string_view format, std::string_view form) {
    format = trimRight(format);
    return format.size() == form.size() &&
           std::equal(format.begin(), format.end(), form.begin(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

// Whether the text is no number, or one that reads back as VALUE: either
// way no more digits would help.
bool readsBackAs(const std::optional<std::string>& text, float value) {
    const std::optional<double> reads = text ? numberOfText(*text, base::Held::Single) : std::nullopt;
    return !reads || static_cast<float>(*reads) == value;
}

// What a field or cell without a format of its own shows (a number written
// to be read, widened): the default form's five significant digits, and as
// many more as the number needs to read back as the number held, the nine
// a single-precision number may need at most. Five digits of a density the
// inversion left at 0.03771977 showed 0.03772: typed back, it was another
// density, and the cell and the field showed less than the profile held.
std::optional<std::string> defaultFormText(float value, base::Overflow overflow) {
    std::optional<std::string> text;
    for (int digits = 5; digits <= 9; ++digits) {
        text = base::formatReal(value,
                                "(G" + std::to_string(digits + 10) + "." + std::to_string(digits) + "E2)",
                                overflow);
        if (readsBackAs(text, value)) break;
    }
    return text;
}

// What a column of wide numbers shows (kWideRealFormat, widened): a tenth,
// and as many more decimals as the number needs to read back as itself. A
// reading of 50123.47 nT showed 50123.5, and copied or typed back was
// another reading. A number that nine decimals do not give back (one far
// below a tenth) takes the default form's digits instead.
std::optional<std::string> wideFormText(float value, base::Overflow overflow) {
    for (int decimals = 1; decimals <= 9; ++decimals) {
        std::optional<std::string> text = base::formatReal(
            value, "(F" + std::to_string(10 + decimals) + "." + std::to_string(decimals) + ")",
            overflow);
        if (readsBackAs(text, value)) return text;
    }
    return defaultFormText(value, overflow);
}

// The text of a single-precision number. A double keeps the default form:
// the last of its seventeen digits are mostly the noise of its arithmetic
// (a spin field stepped by 0.1 holds 0.30000000000000004), and the program
// keeps its values in single precision.
std::optional<std::string> realText(float value, std::string_view format, base::Overflow overflow) {
    if (overflow == base::Overflow::Widen && std::isfinite(value)) {
        if (isForm(format, kDefaultRealFormat)) return defaultFormText(value, overflow);
        if (isForm(format, kWideRealFormat)) return wideFormText(value, overflow);
    }
    return base::formatReal(value, format, overflow);
}

}  // namespace

void yydbl2st(double value, std::span<char> text, std::string_view format,
              base::Overflow overflow) {
    writeNumber(base::formatReal(value, format, overflow), text, "yydbl2st", "**********", true);
}

void yyrea2st(float value, std::span<char> text, std::string_view format, base::Overflow overflow) {
    writeNumber(realText(value, format, overflow), text, "yyrea2st", "**********", true);
}

void yyint2st(int value, std::span<char> text) {
    writeNumber(base::formatInteger(value, kDefaultIntegerFormat), text, "yyint2st", "***********",
                false);
}

void TextToDoubleQuiet(double& value, std::string_view text) {
    value = numberOfText(text, base::Held::Double).value_or(0.0);
}

void TextToDoubleChecked(double& value, int& ok, std::string_view text) {
    const std::optional<double> number = numberOfText(text, base::Held::Double);
    value = number.value_or(0.0);
    ok = number ? 1 : 0;
}

void TextToRealQuiet(float& value, std::string_view text) {
    value = static_cast<float>(numberOfText(text, base::Held::Single).value_or(0.0));
}

void TextToIntegerQuiet(int& value, std::string_view text) {
    double number = 0.0;
    TextToDoubleQuiet(number, text);
    value = TruncateToInteger(number);
}

double typedOrHeld(double typed, double held, std::string_view format, base::Held precision) {
    QuietErrors quiet;
    std::array<char, 101> shown{};
    const std::span<char> text(shown.data(), 100);
    if (precision == base::Held::Single)
        yyrea2st(static_cast<float>(held), text, format, base::Overflow::Widen);
    else
        yydbl2st(held, text, format, base::Overflow::Widen);
    const std::optional<double> reads = numberOfText(text.data(), base::Held::Double);
    return reads && *reads == typed ? held : typed;
}

void IntegerTextReformat(std::span<char> text) {
    QuietErrors quiet;
    double value = 0.0;
    TextToDoubleQuiet(value, std::string_view(text.data(), text.size()));
    IntegerToString(TruncateToInteger(value), text, kDefaultIntegerFormat);
    JustifyString(text, "L");
    terminateAfterLastNonBlank(text);
}

// The typed number rewritten as the field shows it, as wide as it needs:
// the text is what the field reads back.
void RealTextReformat(std::span<char> text, std::string_view format) {
    QuietErrors quiet;
    float value = 0.0f;
    TextToRealQuiet(value, std::string_view(text.data(), text.size()));
    yyrea2st(value, text, format, base::Overflow::Widen);
}

void DoubleTextReformat(std::span<char> text, std::string_view format) {
    QuietErrors quiet;
    double value = 0.0;
    TextToDoubleQuiet(value, std::string_view(text.data(), text.size()));
    yydbl2st(value, text, format, base::Overflow::Widen);
}

}  // namespace tk
