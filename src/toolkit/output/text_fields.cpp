/*
 * Builds right-aligned Fortran fields (Fw.d and Iw) through the base formatters. Each value is
 * first clamped to what its width can show, using a separate limit for negatives. A value the
 * formatter still rejects becomes a field of zeros. The file also trims blanks and writes plot
 * lines with an optional leading blank.
 */
#include "toolkit/output/text_fields.h"

#include <algorithm>
#include <cmath>

#include "base/fortran_format.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/plot_output_file.h"

namespace tk {

namespace {

// The largest magnitude a field holds: negative values need one place for
// the sign.
double fieldLimit(int width, int decimals, bool negative) {
    // Counts the integer digits that fit, keeping at least 1. F9.2 leaves 9-2-1 = 6 digits
    // (999999.99) for positives and 5 (-99999.99) for negatives. I5 gives 99999 and -9999.
    const int before = std::max(width - decimals - (decimals > 0 ? 1 : 0) - (negative ? 1 : 0), 1);
    return std::pow(10.0, before) - std::pow(10.0, -decimals);
}

}  // namespace

std::string FixedField(double value, int width, int decimals) {
    // NaN is replaced first because std::clamp would pass it through unchanged. Infinities are
    // caught by the clamp.
    if (std::isnan(value)) value = 0.0;
    value = std::clamp(value, -fieldLimit(width, decimals, true),
                       fieldLimit(width, decimals, false));
    // Builds the format string, for example "F8.2" for width 8 with 2 decimals.
    const std::string format = "F" + std::to_string(width) + "." + std::to_string(decimals);
    return base::formatReal(value, format).value_or(std::string(static_cast<std::size_t>(width), '0'));
}

std::string IntegerField(long long value, int width) {
    // The limits are truncated to whole numbers, so I4 holds -999 to 9999.
    value = std::clamp(value, static_cast<long long>(-fieldLimit(width, 0, true)),
                       static_cast<long long>(fieldLimit(width, 0, false)));
    return base::formatInteger(value, "I" + std::to_string(width))
        .value_or(std::string(static_cast<std::size_t>(width), '0'));
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Text that is empty or all blanks gives an empty view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void WritePlotLine(std::string_view text) {
    if (hardcopyDeviceState().hpglLinePrefix == 1) YYPROU(kPlotUnit, " ");
    PlotFileWriteLine(kPlotUnit, text);
}

}  // namespace tk
