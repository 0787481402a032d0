/*
 * Reads Fortran-style text back into values: field readers for fixed-width columns, word readers
 * for free-form tokens, a list-directed reader and a formatted-record reader driven by a parsed
 * FortranFormat. Each numeric path first squeezes blanks per BlankMode, then splits the text into
 * sign, digits and a power of ten (NumberText), and hands that to decimalToDouble or
 * decimalToFloat for conversion. ListReader keeps its position, an end flag and a pending repeat
 * r*value between calls to next. readFormatted walks the descriptor list with a RecordCursor over
 * the lines and restarts at the format's reversion point on the next line while targets remain.
 */
#include "base/fortran_read.h"

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "base/fortran_decimal.h"

namespace base {

namespace {

// Maps only ASCII a-z, so matching never depends on the process locale.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// The field as the number parser sees it: without blanks (BN), or with every
// blank after the first non-blank read as a zero (BZ).
std::string squeeze(std::string_view field, BlankMode blanks) {
    std::string out;
    bool started = false;
    for (char c : field) {
        if (c == ' ' || c == '\t') {
            // Blanks and tabs before the first non-blank are always dropped, so under BZ "  1 2"
            // becomes "102", and an all-blank field becomes empty.
            if (blanks == BlankMode::Zero && started) out += '0';
            continue;
        }
        started = true;
        out += c;
    }
    return out;
}

// The parts of a number text: sign, all mantissa digits and the power of ten
// that applies to them taken as an integer.
struct NumberText {
    bool negative = false;
    std::string digits;
    // Chosen so the value is digits times ten to this power: for "12.5E3" digits is "125" and
    // exponent is 3 - 1 = 2.
    long long exponent = 0;
    bool special = false;  // NaN or infinity
    double specialValue = 0.0;
};

// Consumes at most one sign at i; negative is reset first, and the result tells whether a sign was
// there.
bool readSign(std::string_view t, std::size_t& i, bool& negative) {
    negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
        return true;
    }
    return false;
}

// Digits into a saturating exponent value; false when there are none.
bool readExponentDigits(std::string_view t, std::size_t& i, long long& value) {
    std::size_t start = i;
    value = 0;
    while (i < t.size() && isDecimalDigit(t[i])) {
        // Once the value reaches 1e9, further digits are consumed but not added, so an over-long
        // exponent stays huge instead of overflowing.
        if (value < 1000000000LL) value = value * 10 + (t[i] - '0');
        ++i;
    }
    return i > start;
}

bool readSpecial(std::string_view t, NumberText& n) {
    std::size_t i = 0;
    bool negative = false;
    readSign(t, i, negative);
    std::string_view rest = t.substr(i);
    // The whole remaining text must match, case ignored; NaN is accepted only without a sign (i ==
    // 0), while INF and INFINITY may carry one.
    if (equalsNoCase(rest, "NAN") && i == 0) {
        n.special = true;
        n.specialValue = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (equalsNoCase(rest, "INF") || equalsNoCase(rest, "INFINITY")) {
        n.special = true;
        n.specialValue = negative ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
        return true;
    }
    return false;
}

// Parses a squeezed real text; `decimals` are implied when there is no point.
std::optional<NumberText> parseReal(std::string_view t, int decimals, int scale) {
    NumberText n;
    // An empty text, such as an all-blank field, gives a NumberText with no digits rather than a
    // failure.
    if (t.empty()) return n;
    if (readSpecial(t, n)) return n;
    std::size_t i = 0;
    readSign(t, i, n.negative);
    std::size_t before = 0, after = 0;
    // Digits before and after the point go into one string; before and after count them so the
    // point's position is kept.
    while (i < t.size() && isDecimalDigit(t[i])) {
        n.digits += t[i++];
        ++before;
    }
    bool point = i < t.size() && t[i] == '.';
    if (point) {
        ++i;
        while (i < t.size() && isDecimalDigit(t[i])) {
            n.digits += t[i++];
            ++after;
        }
    }
    // A sign or point with no digit on either side, such as "-" or ".", is no number.
    if (before + after == 0) return std::nullopt;
    bool hasExponent = false;
    long long exponent = 0;
    // Only an exponent may follow the mantissa: a letter E, D or Q with an optional sign, or a
    // bare sign as in "1.5-3"; anything else fails.
    if (i < t.size()) {
        char c = upper(t[i]);
        if (c == 'E' || c == 'D' || c == 'Q')
            ++i;
        else if (c != '+' && c != '-')
            return std::nullopt;
        bool negativeExponent = false;
        readSign(t, i, negativeExponent);
        // Exponent digits are required and must end the text, so "1.5E" and "1.5E3x" both fail.
        if (!readExponentDigits(t, i, exponent) || i != t.size()) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
        hasExponent = true;
    }
    // Without a point the descriptor's d counts as implied decimals: "1234" with decimals 2 gives
    // exponent -2, that is 12.34.
    n.exponent =
        exponent - static_cast<long long>(point ? after : static_cast<std::size_t>(decimals));
    // The scale factor applies only when the field has no exponent: with scale 2, "1.5" gives
    // digits "15" and exponent -1 - 2 = -3, that is 0.015.
    if (!hasExponent) n.exponent -= scale;
    return n;
}

template <typename T>
std::optional<T> toValue(const std::optional<NumberText>& n) {
    if (!n) return std::nullopt;
    // Special values skip the decimal conversion; the float path converts from the digits itself
    // instead of narrowing a double result.
    if (n->special) return static_cast<T>(n->specialValue);
    if constexpr (std::is_same_v<T, float>) {
        return decimalToFloat(n->negative, n->digits, n->exponent);
    } else {
        return decimalToDouble(n->negative, n->digits, n->exponent);
    }
}

std::optional<long long> parseInteger(std::string_view t) {
    // An empty, all-blank field reads as 0.
    if (t.empty()) return 0LL;
    std::size_t i = 0;
    bool negative = false;
    readSign(t, i, negative);
    // A lone sign with no digits is rejected.
    if (i == t.size()) return std::nullopt;
    unsigned long long magnitude = 0;
    // The negative limit is one larger, so "-9223372036854775808" is accepted while the same
    // digits without the minus overflow.
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(LLONG_MAX) + 1ULL : LLONG_MAX;
    for (; i < t.size(); ++i) {
        if (!isDecimalDigit(t[i])) return std::nullopt;
        unsigned long long digit = static_cast<unsigned long long>(t[i] - '0');
        // Checked before multiplying, so magnitude * 10 + digit never exceeds limit and never
        // wraps.
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // Negating magnitude - 1 and then subtracting 1 produces LLONG_MIN without overflowing a long
    // long.
    if (negative) return magnitude == 0 ? 0LL : -static_cast<long long>(magnitude - 1) - 1;
    return static_cast<long long>(magnitude);
}

// Leading spaces and one optional point are skipped, then only the first letter decides: "T",
// ".TRUE." and "Truth" are all true; an empty or all-blank text fails.
std::optional<bool> parseLogical(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    if (i < t.size() && t[i] == '.') ++i;
    if (i >= t.size()) return std::nullopt;
    char c = upper(t[i]);
    if (c == 'T') return true;
    if (c == 'F') return false;
    return std::nullopt;
}

}  // namespace

std::optional<double> readRealField(std::string_view field, int decimals, BlankMode blanks,
                                    int scale) {
    return toValue<double>(parseReal(squeeze(field, blanks), decimals, scale));
}

std::optional<float> readRealFieldSingle(std::string_view field, int decimals, BlankMode blanks,
                                         int scale) {
    return toValue<float>(parseReal(squeeze(field, blanks), decimals, scale));
}

std::optional<long long> readIntegerField(std::string_view field, BlankMode blanks) {
    return parseInteger(squeeze(field, blanks));
}

std::optional<bool> readLogicalField(std::string_view field) {
    return parseLogical(field);
}

// Words, unlike fields, are not squeezed and have no implied decimals or scale; an empty word is
// no number instead of zero.
std::optional<double> readRealWord(std::string_view word) {
    if (word.empty()) return std::nullopt;
    return toValue<double>(parseReal(word, 0, 0));
}

std::optional<float> readRealWordSingle(std::string_view word) {
    if (word.empty()) return std::nullopt;
    return toValue<float>(parseReal(word, 0, 0));
}

bool isRealWord(std::string_view word) {
    return !word.empty() && parseReal(word, 0, 0).has_value();
}

// Checks only the syntax without converting; an all-blank field counts as a real.
bool isRealField(std::string_view field, BlankMode blanks) {
    return parseReal(squeeze(field, blanks), 0, 0).has_value();
}

std::optional<long long> readIntegerWord(std::string_view word) {
    if (word.empty()) return std::nullopt;
    return parseInteger(word);
}

std::optional<bool> readLogicalWord(std::string_view word) {
    return parseLogical(word);
}

// ---- list-directed records ----

ListReader::Status ListReader::next(std::string& word) {
    // Repeats pending from an earlier r*value are handed out first, one per call, before any more
    // text is scanned.
    if (repeatLeft_ > 0) {
        --repeatLeft_;
        if (repeatNull_) return Status::Null;
        word = repeatWord_;
        return Status::Value;
    }
    // After a slash or the end of text, every later call answers End once the pending repeats are
    // used up.
    if (ended_) return Status::End;
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
    // A slash ends the list; values after it stay unread, and readers receiving End leave their
    // targets unchanged.
    if (pos_ >= text_.size() || text_[pos_] == '/') {
        ended_ = true;
        return Status::End;
    }
    if (text_[pos_] == ',') {  // a comma with no value before it
        ++pos_;
        return Status::Null;
    }
    std::string token;
    bool quoted = false;
    // Inside quotes a doubled quote stands for one, so 'it''s' yields it's; a quote never closed
    // is an error.
    if (text_[pos_] == '\'' || text_[pos_] == '"') {
        char quote = text_[pos_++];
        quoted = true;
        for (;;) {
            if (pos_ >= text_.size()) return Status::Error;
            char c = text_[pos_++];
            if (c == quote) {
                if (pos_ < text_.size() && text_[pos_] == quote) {
                    token += quote;
                    ++pos_;
                    continue;
                }
                break;
            }
            token += c;
        }
    } else {
        // An unquoted word ends at a blank, a comma or a slash; the slash is left in place so the
        // next call ends the list.
        while (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != ',' &&
               text_[pos_] != '/')
            token += text_[pos_++];
    }
    // The separator after a value belongs to it: blanks and at most one comma.
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;

    // A star in an unquoted word may be a repeat: "3*1.5" gives 1.5 three times and "2*" two
    // nulls, while "a*b", "*5" or "0*5" stay ordinary words.
    std::size_t star = quoted ? std::string::npos : token.find('*');
    if (star != std::string::npos && star > 0) {
        std::optional<long long> count = parseInteger(token.substr(0, star));
        // True only when every character before the star is a digit, so a signed count such as
        // "+3*" is no repeat.
        bool allDigits = token.find_first_not_of("0123456789") == star;
        if (allDigits && count && *count >= 1 && *count <= INT_MAX) {
            repeatNull_ = star + 1 == token.size();
            repeatWord_ = token.substr(star + 1);
            // For r*'text' only the characters between the first two quotes are kept as the
            // repeated word.
            if (!repeatNull_ && (repeatWord_[0] == '\'' || repeatWord_[0] == '"')) {
                // r*'text': the quoted form after the star.
                std::string inner;
                char quote = repeatWord_[0];
                std::size_t end = repeatWord_.find(quote, 1);
                if (end == std::string::npos) return Status::Error;
                inner = repeatWord_.substr(1, end - 1);
                repeatWord_ = inner;
            }
            repeatLeft_ = static_cast<int>(*count);
            // The recursive call hands out the first of the repeats at once, decrementing
            // repeatLeft_.
            return next(word);
        }
    }
    word = token;
    return Status::Value;
}

template <typename T, typename Convert>
ListReader::Status ListReader::readWith(T& value, Convert convert) {
    std::string word;
    Status s = next(word);
    if (s != Status::Value) return s;
    auto v = convert(word);
    if (!v) return Status::Error;
    value = static_cast<T>(*v);
    return Status::Value;
}

ListReader::Status ListReader::read(double& value) {
    return readWith(value, readRealWord);
}
ListReader::Status ListReader::read(float& value) {
    return readWith(value, readRealWordSingle);
}
ListReader::Status ListReader::read(long long& value) {
    return readWith(value, readIntegerWord);
}
ListReader::Status ListReader::read(int& value) {
    // Reads as long long, then rejects values outside int instead of truncating them.
    return readWith(value, [](std::string_view w) -> std::optional<long long> {
        std::optional<long long> v = readIntegerWord(w);
        if (v && (*v < INT_MIN || *v > INT_MAX)) return std::nullopt;
        return v;
    });
}
ListReader::Status ListReader::read(bool& value) {
    return readWith(value, readLogicalWord);
}
ListReader::Status ListReader::read(std::string& value) {
    // Text takes the raw word, so a number or logical word is also accepted as text.
    return next(value);
}

// ---- formatted records ----

namespace {

// Splits the records at '\n', dropping one trailing '\r' per line, and tracks a current line and
// column; the constructor always leaves at least one line, even for empty text.
class RecordCursor {
  public:
    explicit RecordCursor(std::string_view text) {
        std::size_t start = 0;
        for (;;) {
            std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines_.push_back(line);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    // The next `width` characters, blank-padded past the end of the line.
    std::string field(std::size_t width) {
        std::string f;
        std::string_view line = lines_[line_];
        // Columns past the line's end read as blanks, and pos_ advances by the full width even
        // beyond the end.
        if (pos_ < line.size()) f = std::string(line.substr(pos_, width));
        f.resize(width, ' ');
        pos_ += width;
        return f;
    }
    // Everything from the column to the end of the line, for A without a width; pos_ moves to the
    // line's end but never backwards.
    std::string rest() {
        std::string_view line = lines_[line_];
        std::string f = pos_ < line.size() ? std::string(line.substr(pos_)) : std::string();
        pos_ = std::max(pos_, line.size());
        return f;
    }
    bool nextLine() {
        // On the last line this answers false and leaves the line and column unchanged.
        if (line_ + 1 >= lines_.size()) return false;
        ++line_;
        pos_ = 0;
        return true;
    }
    // Returned by reference so readFormatted can move the column directly for X, T, TL and TR.
    std::size_t& position() { return pos_; }

  private:
    std::vector<std::string_view> lines_;
    std::size_t line_ = 0;
    std::size_t pos_ = 0;
};

// Writes the converted field through target.as after checking that the target's kind suits the
// descriptor; a mismatch or an unreadable field fails. A takes its width or the rest of the line;
// other data descriptors take d.width columns.
bool readOne(const EditDescriptor& d, const ReadTarget& target, RecordCursor& cursor,
             BlankMode blanks, int scale) {
    using K = EditDescriptor::Kind;
    using T = ReadTarget::Kind;
    if (d.kind == K::A) {
        if (target.kind() != T::Text) return false;
        *target.as<std::string>() =
            d.width < 0 ? cursor.rest() : cursor.field(static_cast<std::size_t>(d.width));
        return true;
    }
    std::string field = cursor.field(static_cast<std::size_t>(d.width));
    switch (d.kind) {
        case K::I: {
            std::optional<long long> v = readIntegerField(field, blanks);
            if (!v) return false;
            if (target.kind() == T::Long) {
                *target.as<long long>() = *v;
                return true;
            }
            if (target.kind() != T::Int || *v < INT_MIN || *v > INT_MAX) return false;
            *target.as<int>() = static_cast<int>(*v);
            return true;
        }
        case K::F:
        case K::E:
        case K::D:
        // The descriptor letter does not change how the field is read; only d.digits matters, as
        // the implied decimals.
        case K::G: {
            if (target.kind() == T::Float) {
                std::optional<float> v = readRealFieldSingle(field, d.digits, blanks, scale);
                if (!v) return false;
                *target.as<float>() = *v;
                return true;
            }
            if (target.kind() != T::Double) return false;
            std::optional<double> v = readRealField(field, d.digits, blanks, scale);
            if (!v) return false;
            *target.as<double>() = *v;
            return true;
        }
        case K::L: {
            if (target.kind() != T::Logical) return false;
            std::optional<bool> v = readLogicalField(field);
            if (!v) return false;
            *target.as<bool>() = *v;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool readFormatted(std::string_view records, const FortranFormat& format,
                   std::span<const ReadTarget> targets) {
    using K = EditDescriptor::Kind;
    const std::vector<EditDescriptor>& items = format.items();
    // Targets cannot be filled by a format without data descriptors.
    if (!targets.empty() && !format.hasData()) return false;
    RecordCursor cursor(records);
    // Blank mode and scale start at BN and 0 on every call and then hold across records once a
    // descriptor sets them.
    BlankMode blanks = BlankMode::Null;
    int scale = 0;
    std::size_t next = 0;
    std::size_t i = 0;
    for (;;) {
        if (i == items.size()) {
            // Reaching the end of the format with targets left starts the next record at the
            // reversion point; running out of lines is failure.
            if (next >= targets.size()) return true;
            if (!cursor.nextLine()) return false;
            i = format.reversionPoint();
            continue;
        }
        const EditDescriptor& d = items[i++];
        if (d.isData()) {
            // Stops at the first data descriptor with no target left, so any items after it are
            // never processed.
            if (next >= targets.size()) return true;
            if (!readOne(d, targets[next++], cursor, blanks, scale)) return false;
            continue;
        }
        std::size_t& pos = cursor.position();
        switch (d.kind) {
            case K::X:
            case K::TR:
                pos += static_cast<std::size_t>(d.width);
                break;
            case K::TL:
                // TL moves left but clamps at column 0.
                pos = pos > static_cast<std::size_t>(d.width)
                          ? pos - static_cast<std::size_t>(d.width)
                          : 0;
                break;
            case K::T:
                // T positions are 1-based: T1 is column 0.
                pos = static_cast<std::size_t>(d.width) - 1;
                break;
            case K::Slash:
                // A slash needs another line, or the read fails.
                if (!cursor.nextLine()) return false;
                break;
            case K::Colon:
                if (next >= targets.size()) return true;
                break;
            case K::Scale:
                scale = d.scale;
                break;
            case K::BlankNull:
                blanks = BlankMode::Null;
                break;
            case K::BlankZero:
                blanks = BlankMode::Zero;
                break;
            case K::Literal:
                // A literal in a read format makes the read fail.
                return false;
            // S, SP, SS and other writing-only edits are skipped.
            default:
                break;
        }
    }
}

bool readFormatted(std::string_view records, std::string_view format,
                   std::span<const ReadTarget> targets) {
    // The format is parsed on every call; an unusable format fails just as unreadable data does.
    std::optional<FortranFormat> f = FortranFormat::parse(format);
    return f && readFormatted(records, *f, targets);
}

}  // namespace base
