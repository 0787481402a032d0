/*
 * Sends the views' hover read-outs to the toolkit and builds the 30-character status texts and
 * number formats those read-outs use. StatusText keeps a blank-filled buffer with a used length.
 * add appends and silently drops what does not fit, while collapse, replaceWithin and leftJustify
 * rework the text in place. Each step leaves the characters past the length blank, which
 * replaceWithin's search of the whole buffer relies on. valueText and positionText take their
 * alignment and decimals from fixedValueText's 12-character field, while shortValueText works
 * apart from it in three significant digits.
 */
#include "views/hit_output.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "base/fortran_format.h"
#include "toolkit/core/status_bar.h"
#include "toolkit/core/window_placement.h"
#include "util/number_text.h"
#include "util/text_edit.h"

namespace views {
namespace {

class ToolkitHoverOutput final : public HoverOutput {
  public:
    void statusText(int part, std::string_view text) override { tk::StatusBarText(part, text); }
    void cursorShape(int shape) override { tk::CursorShapeSet(shape); }
};

}  // namespace

HoverOutput& toolkitHoverOutput() {
    // One instance made on the first call; every caller gets the same object.
    static ToolkitHoverOutput output;
    return output;
}

StatusText& StatusText::add(std::string_view s) {
    // Room left in the 30 characters; text past it is cut off without notice, so len_ never passes
    // the buffer's end.
    const int room = static_cast<int>(buf_.size()) - len_;
    const int n = std::min(room, static_cast<int>(s.size()));
    std::copy_n(s.begin(), n, buf_.begin() + len_);
    len_ += n;
    return *this;
}

StatusText& StatusText::addInt(long value, int width) {
    // A width of 5 asks for format I5; if formatting gives no value, value_or adds nothing and the
    // text so far stands.
    return add(base::formatInteger(value, "I" + std::to_string(width), base::Overflow::Widen)
                   .value_or(""));
}

StatusText& StatusText::addFixed(float value, int width, int decimals) {
    const std::string format = "F" + std::to_string(width) + "." + std::to_string(decimals);
    return add(base::formatReal(value, format, base::Overflow::Widen).value_or(""));
}

StatusText& StatusText::collapse() {
    util::NODOUBLEBLANK(std::span<char>(buf_.data(), static_cast<std::size_t>(len_)));
    // Trailing blanks are only counted off the length, so the buffer past len_ stays blank.
    while (len_ > 0 && buf_[static_cast<std::size_t>(len_ - 1)] == ' ')
        --len_;
    return *this;
}

StatusText& StatusText::replaceWithin(int limit, std::string_view from, std::string_view to) {
    // Searched in the whole blank-padded buffer, as the fixed text would be.
    const auto size = static_cast<long>(buf_.size());
    std::string_view text(buf_.data(), buf_.size());
    for (std::size_t at = text.find(from);
         at != std::string_view::npos && static_cast<int>(at) < limit;
         at = text.find(from, at + to.size())) {
        const auto start = static_cast<long>(at);
        std::copy(to.begin(), to.end(), buf_.begin() + start);
        // The rest of the buffer moves left by the difference in length and the freed tail is
        // blanked: replacing two blanks by one shifts everything after by one and blanks the last
        // character.
        std::copy(buf_.begin() + start + static_cast<long>(from.size()), buf_.end(),
                  buf_.begin() + start + static_cast<long>(to.size()));
        std::fill(buf_.begin() + size - static_cast<long>(from.size() - to.size()), buf_.end(),
                  ' ');
    }
    // The length is recomputed from the whole buffer, so trailing blanks a replacement leaves are
    // dropped.
    len_ = static_cast<int>(trimRight(text).size());
    return *this;
}

StatusText& StatusText::leftJustify() {
    int first = 0;
    while (first < len_ && buf_[static_cast<std::size_t>(first)] == ' ')
        ++first;
    std::copy(buf_.begin() + first, buf_.begin() + len_, buf_.begin());
    len_ -= first;
    // Refilling the vacated tail keeps the blank padding past len_.
    std::fill(buf_.begin() + len_, buf_.end(), ' ');
    return *this;
}

std::string_view StatusText::view() const {
    // The view points into this object's buffer and holds only while the object lives and is
    // unchanged.
    return {buf_.data(), static_cast<std::size_t>(len_)};
}

std::string_view trimRight(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    // An all-blank or empty text gives an empty view.
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

namespace {
// A magnitude FMTFN's fixed point writes as 0.0.
bool belowFixedPoint(float value) {
    const float size = std::fabs(value);
    // Zero is excluded, so it still goes through FMTFN.
    return size > 0.0f && size < 0.001f;
}
}  // namespace

void fixedValueText(float value, std::array<char, 12>& buf) {
    buf.fill(' ');
    if (belowFixedPoint(value)) {
        // FMTFN writes these as 0.0: the value's own digits, right-aligned.
        std::string t = base::shortestReal(value);
        // Falls back to the 12-character exponent form when the shortest digits do not fit.
        if (t.size() > buf.size()) t = base::formatReal(value, "1PE12.5").value_or("");
        std::copy(t.begin(), t.end(), buf.end() - static_cast<std::ptrdiff_t>(t.size()));
        return;
    }
    std::int32_t nch = 0;
    // The count FMTFN reports in nch is not used: the blank-filled field is read as it stands.
    util::FMTFN(buf, value, nch);
}

namespace {

// Where the digits of VALUE start in its 12-character fixed-point field.
std::size_t fixedFieldStart(float value) {
    std::array<char, 12> buf;
    fixedValueText(value, buf);
    const std::string_view fixed(buf.data(), buf.size());
    const auto first = fixed.find_first_not_of(' ');
    return first == std::string_view::npos ? 0 : first;
}

}  // namespace

std::string valueText(float value, bool keepLeading) {
    std::string text = util::fullNumber(value);
    // A whole number gets its point, so 100 becomes "100."; infinities and NaN are left as
    // written.
    if (std::isfinite(value) && text.find_first_of(".E") == std::string::npos) text += '.';
    if (!keepLeading) return text;
    const std::size_t start = belowFixedPoint(value) ? 12 - std::min<std::size_t>(12, text.size())
                                                     : fixedFieldStart(value);
    return std::string(start, ' ') + text;
}

std::string positionText(float value) {
    std::array<char, 12> buf;
    fixedValueText(value, buf);
    const std::string_view fixed(buf.data(), buf.size());
    const auto point = fixed.find('.');
    if (belowFixedPoint(value) || point == std::string_view::npos ||
        fixed.find('*') != std::string_view::npos)
        return std::string(trimRight(fixed.substr(fixed.find_first_not_of(' '))));
    // No more digits than the fixed text shows, and none the value does not hold.
    const int decimals = static_cast<int>(trimRight(fixed).size() - point - 1);
    return util::shownNumber(value, decimals);
}

std::string_view shortValueText(float value, std::array<char, 12>& buf) {
    const double v = value, a = std::fabs(v);
    std::array<char, 32> t{};
    if (a == 0.0 || (a >= 0.01 && a < 99999.5)) {
        // digits is the power of ten, so precision 2 - digits gives three significant digits:
        // 12.345 has digits 1 and prints "12.3"; 0.0456 has digits -2 and prints "0.0456".
        const int digits = a == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(a)));
        int n = std::snprintf(t.data(), t.size(), "%.*f", std::max(0, 2 - digits), v);
        if (std::string_view(t.data(), static_cast<std::size_t>(n)).find('.') ==
            std::string_view::npos)
            t[static_cast<std::size_t>(n++)] = '.';
        // Trailing zeros go but the point stops the loop: 12.0 prints "12.0" then "12.", and zero
        // prints "0.00" then "0.".
        while (t[static_cast<std::size_t>(n - 1)] == '0')
            --n;
        t[static_cast<std::size_t>(n)] = '\0';
    } else {
        // "3.3E-04" becomes "3.3E-4", "1.2E+07" becomes "1.2E7".
        std::snprintf(t.data(), t.size(), "%.1E", v);
        std::string s(t.data());
        const std::size_t e = s.find('E');
        if (e != std::string::npos) {
            std::string exponent = s.substr(e + 1);
            const bool negative = !exponent.empty() && exponent[0] == '-';
            // Sign and leading zeros are stripped together; a minus is then restored and an
            // all-zero exponent kept as 0.
            exponent.erase(0, exponent.find_first_not_of("+-0"));
            s = s.substr(0, e + 1) + (negative ? "-" : "") + (exponent.empty() ? "0" : exponent);
        }
        std::snprintf(t.data(), t.size(), "%s", s.c_str());
    }
    const std::string_view text(t.data());
    const std::size_t n = std::min(text.size(), buf.size());
    std::copy_n(text.begin(), n, buf.begin());
    // The result is cut to the caller's 12 characters and the view refers into that buffer.
    return {buf.data(), n};
}

}  // namespace views
