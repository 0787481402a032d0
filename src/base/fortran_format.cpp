/*
 * Parses a Fortran-style format text into a flat list of edit descriptors and writes values
 * through that list into text records. FormatParser expands every repeat count and group into the
 * list and records the reversion point, the start of the last group at the outermost level.
 * FortranFormat::parse then notes whether any data descriptors exist. write walks the list,
 * handing each value to the next data descriptor and moving a RecordBuffer's position for the
 * others; when the list runs out while values remain, it ends the record and restarts at the
 * reversion point. Numbers are built from ExactDecimal digits, and numberField widens a starred
 * number unless the overflow mode is Asterisks.
 */
#include "base/fortran_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/fortran_decimal.h"

namespace base {

namespace {

// A parsed format never expands past this many descriptors, so that a text
// like "(999999999(999999999I5))" fails instead of exhausting memory.
constexpr std::size_t kMaxItems = 100000;
// No width, position or count in a format exceeds this, and no record grows
// beyond kMaxRecord characters, so a hostile format cannot exhaust memory.
constexpr long long kMaxNumber = 100000;
constexpr std::size_t kMaxRecord = 1000000;

// Upper-cases ASCII only, so descriptor letters are read the same way whatever the locale.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
// A recursive-descent parser over s_ with the cursor i_. Each method returns false on malformed
// input and may leave the output partly filled, so a failed parse's list is discarded.
class FormatParser {
  public:
    explicit FormatParser(std::string_view text) : s_(text) {}

    // A format wrapped in parentheses must end at its matching ")", so "(I5)X" fails. Without
    // parentheses the whole text is read as a depth-0 list, so "I5,F8.2" parses too.
    bool parse(std::vector<EditDescriptor>& out, std::size_t& reversion) {
        reversion = 0;
        if (peek() == '(') {
            ++i_;
            if (!parseList(out, 1, &reversion)) return false;
            return peek() == '\0';
        }
        return parseList(out, 0, &reversion);
    }

  private:
    // The next character that is not a blank, '\0' at the end.
    char peek() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t'))
            ++i_;
        return i_ < s_.size() ? s_[i_] : '\0';
    }
    char peekUpper() { return upper(peek()); }

    // An unsigned number, blanks allowed between its digits; -1 when none.
    long long number() {
        if (!isDecimalDigit(peek())) return -1;
        long long n = 0;
        while (isDecimalDigit(peek())) {
            // Checking after each digit keeps n at most 100000 before the next multiply, so the
            // arithmetic cannot overflow. A result of -2 tells callers the number was too large,
            // as distinct from -1 for no number at all.
            n = n * 10 + (s_[i_++] - '0');
            if (n > kMaxNumber) return -2;  // absurd, refused by the callers
        }
        return n;
    }

    bool append(std::vector<EditDescriptor>& out, const EditDescriptor& d, long long repeat) {
        // A repeat of 0, as in "0/" or "0I5", is refused, and the total is checked against the cap
        // before anything is inserted.
        if (repeat < 1 || out.size() + static_cast<std::size_t>(repeat) > kMaxItems) return false;
        out.insert(out.end(), static_cast<std::size_t>(repeat), d);
        return true;
    }

    // Items up to the closing parenthesis of this level (depth > 0) or the end.
    bool parseList(std::vector<EditDescriptor>& out, int depth, std::size_t* reversion) {
        for (;;) {
            char c = peek();
            if (c == ',') {
                ++i_;
                continue;
            }
            // The end of the text is accepted only at depth 0, so an unclosed group fails; a ")"
            // at depth 0 has no group to close and fails as well.
            if (c == '\0') return depth == 0;
            if (c == ')') {
                if (depth == 0) return false;
                ++i_;
                return true;
            }
            if (!parseItem(out, depth, reversion)) return false;
        }
    }

    bool parseItem(std::vector<EditDescriptor>& out, int depth, std::size_t* reversion) {
        char c = peek();
        if (c == '\'' || c == '"') return literal(out, c);
        bool negative = false, sign = false;
        if (c == '+' || c == '-') {
            sign = true;
            negative = c == '-';
            ++i_;
        }
        long long n = number();
        if (n == -2) return false;
        bool hasNumber = n >= 0;
        // A sign is allowed only on a number that is followed by P: "-2P" sets the scale to -2,
        // while "-5I3" or a bare "-" fails.
        if (sign && !hasNumber) return false;
        c = peekUpper();
        if (c == 'P') {
            ++i_;
            if (!hasNumber) return false;
            EditDescriptor d;
            d.kind = EditDescriptor::Kind::Scale;
            d.scale = static_cast<int>(negative ? -n : n);
            out.push_back(d);
            return true;
        }
        if (sign) return false;
        long long repeat = hasNumber ? n : 1;
        if (c == '(') {
            ++i_;
            std::vector<EditDescriptor> group;
            std::size_t inner = 0;
            if (!parseList(group, depth + 1, &inner)) return false;
            std::size_t start = out.size();
            // Each copy of the group is checked against kMaxItems before it is inserted, so a huge
            // repeat fails once the cap is reached instead of going on growing.
            for (long long r = 0; r < repeat; ++r) {
                if (out.size() + group.size() > kMaxItems) return false;
                out.insert(out.end(), group.begin(), group.end());
            }
            if (repeat < 1) return false;
            // Only groups at the format's outermost level set the reversion point, and a later
            // group overwrites an earlier one; inner groups write to their own local instead. For
            // "(I5,2(F8.2,I3))" the point is 1, where the group's first copy begins.
            if (depth <= 1) *reversion = start;
            return true;
        }
        if (c == 'X') {
            ++i_;
            EditDescriptor d;
            d.kind = EditDescriptor::Kind::X;
            // For X the leading number is the count of columns to skip, not a repeat: "3X" becomes
            // one X of width 3, and a bare "X" has width 1.
            d.width = static_cast<int>(repeat);
            return repeat >= 1 && append(out, d, 1);
        }
        if (c == 'H') {
            ++i_;
            // Hollerith text takes exactly n raw characters, blanks included, without skipping
            // any: "3HA B" gives "A B".
            if (!hasNumber || n < 1 || i_ + static_cast<std::size_t>(n) > s_.size()) return false;
            EditDescriptor d;
            d.kind = EditDescriptor::Kind::Literal;
            d.text = std::string(s_.substr(i_, static_cast<std::size_t>(n)));
            i_ += static_cast<std::size_t>(n);
            out.push_back(d);
            return true;
        }
        if (c == '/') {
            ++i_;
            EditDescriptor d;
            d.kind = EditDescriptor::Kind::Slash;
            return append(out, d, repeat);
        }
        if (c == ':' && !hasNumber) {
            ++i_;
            EditDescriptor d;
            d.kind = EditDescriptor::Kind::Colon;
            out.push_back(d);
            return true;
        }
        if (c == '\'' || c == '"') return false;  // no repeat count on texts
        ++i_;
        EditDescriptor d;
        if (!descriptor(c, d)) return false;
        // Only descriptors for which isData() holds may take a repeat count, so "2BN" or "3SP"
        // fails.
        if (!d.isData() && hasNumber) return false;
        return append(out, d, repeat);
    }

    bool literal(std::vector<EditDescriptor>& out, char quote) {
        ++i_;
        EditDescriptor d;
        d.kind = EditDescriptor::Kind::Literal;
        for (;;) {
            if (i_ >= s_.size()) return false;
            char c = s_[i_++];
            if (c == quote) {
                // A doubled quote inside the text stands for one quote: 'IT''S' gives IT'S.
                if (i_ < s_.size() && s_[i_] == quote) {
                    d.text += quote;
                    ++i_;
                    continue;
                }
                break;
            }
            d.text += c;
        }
        out.push_back(d);
        return true;
    }

    // The width, and ".d" when `needDigits` (or when present and allowed).
    bool widthAndDigits(EditDescriptor& d, bool needWidth, bool needDigits, bool allowDigits) {
        // A width of 0 is refused, and ".d" needs a width before it; a digit count that is too
        // large (-2) fails through the m < 0 check.
        long long w = number();
        if (w == -2) return false;
        if (w < 0) {
            if (needWidth) return false;
        } else {
            if (w < 1) return false;
            d.width = static_cast<int>(w);
        }
        if (peek() == '.') {
            if (!allowDigits || w < 0) return false;
            ++i_;
            long long m = number();
            if (m < 0) return false;
            d.digits = static_cast<int>(m);
        } else if (needDigits) {
            return false;
        }
        return true;
    }

    bool exponentDigits(EditDescriptor& d) {
        if (peekUpper() != 'E') return true;
        std::size_t save = i_;
        ++i_;
        long long e = number();
        if (e < 0) {  // the letter starts the next descriptor
            i_ = save;
            return true;
        }
        // The exponent digit count must be from 1 to 9, so "E12.4E0" fails.
        if (e < 1 || e > 9) return false;
        d.exponent = static_cast<int>(e);
        return true;
    }

    bool descriptor(char c, EditDescriptor& d) {
        using K = EditDescriptor::Kind;
        switch (c) {
            case 'I':
                d.kind = K::I;
                if (!widthAndDigits(d, true, false, true)) return false;
                // In Iw.m the minimum number of digits may not exceed the width.
                return d.digits <= d.width;
            case 'F':
                d.kind = K::F;
                // A bare F is written as wide as the value needs.
                if (!isDecimalDigit(peek())) return true;
                return widthAndDigits(d, true, true, true);
            case 'E':
                d.kind = K::E;
                return widthAndDigits(d, true, true, true) && exponentDigits(d);
            case 'D':
                d.kind = K::D;
                return widthAndDigits(d, true, true, true);
            case 'G':
                d.kind = K::G;
                return widthAndDigits(d, true, true, true) && exponentDigits(d);
            case 'L':
                d.kind = K::L;
                return widthAndDigits(d, true, false, false);
            case 'A':
                d.kind = K::A;
                return widthAndDigits(d, false, false, false);
            case 'T': {
                d.kind = K::T;
                char next = peekUpper();
                if (next == 'L' || next == 'R') {
                    d.kind = next == 'L' ? K::TL : K::TR;
                    ++i_;
                }
                // T, TL and TR need a position or distance of at least 1, so "T0" and a bare "T"
                // fail.
                long long n = number();
                if (n < 1) return false;
                d.width = static_cast<int>(n);
                return true;
            }
            case 'B': {
                char next = peekUpper();
                if (next != 'N' && next != 'Z') return false;
                ++i_;
                d.kind = next == 'N' ? K::BlankNull : K::BlankZero;
                return true;
            }
            case 'S': {
                char next = peekUpper();
                // SS leaves the kind at SignDefault, so SS and S act alike.
                d.kind = K::SignDefault;
                if (next == 'P' || next == 'S') {
                    ++i_;
                    if (next == 'P') d.kind = K::SignPlus;
                }
                return true;
            }
            default:
                return false;
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

// The record being written: fields land at the current position, which the
// positioning descriptors move; a gap left behind is filled with blanks.
class RecordBuffer {
  public:
    // Overwrites existing text from pos_ and appends whatever is left. With text "ABCDE", pos_ 2
    // and field "xy", the text becomes "ABxyE" and pos_ becomes 4; a pos_ past the end pads with
    // blanks first.
    void put(std::string_view field) {
        // Once the text or the position passes kMaxRecord, further fields are dropped; write
        // checks tooLong and fails.
        if (tooLong()) return;
        if (pos_ > text_.size()) text_.append(pos_ - text_.size(), ' ');
        std::size_t overlap = std::min(field.size(), text_.size() - pos_);
        text_.replace(pos_, overlap, field.substr(0, overlap));
        text_.append(field.substr(overlap));
        pos_ += field.size();
    }
    void moveTo(std::size_t pos) { pos_ = pos; }
    std::size_t position() const { return pos_; }
    bool tooLong() const { return pos_ > kMaxRecord || text_.size() > kMaxRecord; }
    std::string take() {
        std::string t = std::move(text_);
        text_.clear();
        pos_ = 0;
        return t;
    }

  private:
    std::string text_;
    std::size_t pos_ = 0;
};

std::string stars(int width) {
    return std::string(static_cast<std::size_t>(width), '*');
}

std::string rightJustify(const std::string& body, int width) {
    // A body wider than the field turns the whole field into asterisks.
    if (static_cast<int>(body.size()) > width) return stars(width);
    return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

std::string signText(bool negative, bool plusSign) {
    if (negative) return "-";
    return plusSign ? "+" : "";
}

std::string writeInteger(const EditDescriptor& d, long long value, bool plusSign) {
    // Negating in unsigned arithmetic gives the magnitude of the most negative long long without
    // overflow.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    std::string digits(buf, res.ptr);
    int minimum = d.digits < 0 ? 1 : d.digits;
    // Iw.0 writes a zero value as all blanks.
    if (magnitude == 0 && minimum == 0) return std::string(static_cast<std::size_t>(d.width), ' ');
    if (static_cast<int>(digits.size()) < minimum)
        digits.insert(0, static_cast<std::size_t>(minimum) - digits.size(), '0');
    return rightJustify(signText(value < 0, plusSign) + digits, d.width);
}

// NaN and infinities, in the forms the run-time libraries use.
std::string writeSpecial(double value, int width, bool plusSign) {
    std::string body;
    if (std::isnan(value)) {
        body = "NaN";
    } else {
        std::string sign = signText(value < 0, plusSign);
        body = sign + "Infinity";
        // A NaN carries no sign. An infinity falls back to "Inf" when "Infinity" with its sign is
        // wider than the field.
        if (static_cast<int>(body.size()) > width) body = sign + "Inf";
    }
    return rightJustify(body, width);
}

// Sign, digits before the point (may be empty), the point and the digits after
// it; the optional zero before the point is put in only when the field has room.
std::string assemble(bool negative, bool plusSign, const std::string& before,
                     const std::string& after, int width, bool zeroOptional) {
    std::string sign = signText(negative, plusSign);
    std::string body = sign + (before.empty() ? "0" : before) + "." + after;
    // Example: -0.5, with an empty before and after "5", is "-0.5" in width 4; in width 3 the
    // optional zero is dropped to give "-.5", and in width 2 it becomes "**".
    if (static_cast<int>(body.size()) <= width) return rightJustify(body, width);
    if (before.empty() && zeroOptional && !after.empty()) {
        body = sign + "." + after;
        if (static_cast<int>(body.size()) <= width) return rightJustify(body, width);
    }
    return stars(width);
}

std::string writeFixed(int width, int decimals, double value, int scale, bool plusSign) {
    if (!std::isfinite(value)) return writeSpecial(value, width, plusSign);
    ExactDecimal x = ExactDecimal::of(value);
    x.exponent += scale;
    // Rounding keeps every digit up to the last decimal. The exponent is read only after rounding,
    // because a carry can raise it. Example: F6.2 of 3.14159 has digits starting "314159" with
    // exponent 1; rounding to 3 keeps "314", so before is "3", after is "14" and the field is "
    // 3.14". A scale of kP adds k to the exponent.
    x.roundTo(x.exponent + decimals);
    std::string before, after;
    for (int i = 0; i < x.exponent; ++i)
        before += x.digitAt(i);
    for (int j = 0; j < decimals; ++j)
        after += x.digitAt(x.exponent + j);
    if (x.isZero()) before.clear();
    // A value that rounds to zero is written without a minus sign.
    return assemble(x.negative && !x.isZero(), plusSign, before, after, width, true);
}

// F without a width: the fixed-point text of the value to seven significant
// digits (what a single-precision value holds), trailing zeros dropped but
// one decimal kept, as wide as it needs to be.
std::string writeFree(double value, int scale, bool plusSign) {
    constexpr int kSignificant = 7;
    constexpr int kRoom = 400;
    if (!std::isfinite(value)) return writeSpecial(value, 3, plusSign);
    ExactDecimal x = ExactDecimal::of(value);
    x.exponent += scale;
    // Example: 2.5 has digits "25" and exponent 1, so decimals is 2 - 1 = 1 and the text is "2.5".
    // 100 has digits "1" and exponent 3, giving -2, which is raised to 1 to give "100.0".
    x.roundTo(kSignificant);
    int last = static_cast<int>(x.digits.size());
    while (last > 0 && x.digits[static_cast<std::size_t>(last - 1)] == '0')
        --last;
    const int decimals = std::clamp(last - x.exponent, 1, kRoom / 2);
    std::string text = writeFixed(kRoom, decimals, value, scale, plusSign);
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text : text.substr(first);
}

// The exponent part: letter, sign and two digits, or sign and three digits
// without the letter beyond 99; with Ee the letter, sign and e digits.
std::optional<std::string> exponentText(int exponent, char letter, int digits) {
    // Examples: exponent 5 gives "E+05", 150 gives "+150" with no letter, and 1000 has no form, so
    // the field becomes asterisks. With Ee, for example E3, exponent 5 gives "E+005", and an
    // exponent with more digits than e has no form.
    int magnitude = std::abs(exponent);
    std::string sign = exponent < 0 ? "-" : "+";
    std::string n = std::to_string(magnitude);
    if (digits > 0) {
        if (static_cast<int>(n.size()) > digits) return std::nullopt;
        return std::string(1, 'E') + sign + std::string(digits - n.size(), '0') + n;
    }
    if (magnitude <= 99) return std::string(1, letter) + sign + std::string(2 - n.size(), '0') + n;
    if (magnitude <= 999) return sign + n;
    return std::nullopt;
}

std::optional<std::string> writeExponent(const EditDescriptor& d, double value, int scale,
                                         bool plusSign, char letter) {
    int width = d.width, decimals = d.digits;
    // Under kP, the exponent form needs -d < k < d+2, and a scale outside that range makes the
    // field an error rather than asterisks. With E10.3, 4P is allowed and 5P is refused.
    if (scale <= 0 ? (scale <= -decimals) : (scale >= decimals + 2)) return std::nullopt;
    if (!std::isfinite(value)) return writeSpecial(value, width, plusSign);
    ExactDecimal x = ExactDecimal::of(value);
    // With k > 0 there are d+1 significant digits, k of them before the point; with k <= 0 there
    // are d+k of them, after -k leading zeros. Example: E10.3 of 1234.5 keeps "123" with exponent
    // 4, written as "0.123" in the 6 places left by "E+04", giving " 0.123E+04".
    int significant = scale > 0 ? decimals + 1 : decimals + scale;
    x.roundTo(significant);
    // Taken after rounding, so 9.9999 rounded to three digits gives "1" with exponent 2, which is
    // written as 0.100E+02.
    int exponent = x.isZero() ? 0 : x.exponent - scale;
    std::string before, after;
    if (scale > 0) {
        for (int i = 0; i < scale; ++i)
            before += x.digitAt(i);
        if (x.isZero()) before = "0";
        for (int i = scale; i < significant; ++i)
            after += x.digitAt(i);
    } else {
        after.assign(static_cast<std::size_t>(-scale), '0');
        for (int i = 0; i < significant; ++i)
            after += x.digitAt(i);
    }
    std::optional<std::string> exp = exponentText(exponent, letter, d.exponent);
    if (!exp) return stars(width);
    int mantissaWidth = width - static_cast<int>(exp->size());
    if (mantissaWidth < 1) return stars(width);
    std::string mantissa =
        assemble(x.negative && !x.isZero(), plusSign, before, after, mantissaWidth, scale <= 0);
    // Any asterisk in the mantissa means it did not fit, so the whole field is starred.
    if (mantissa.find('*') != std::string::npos) return stars(width);
    return mantissa + *exp;
}

std::optional<std::string> writeGeneral(const EditDescriptor& d, double value, int scale,
                                        bool plusSign) {
    // Gw.d uses the F form when the rounded value has 0 to d digits before the point. That form
    // takes the width minus the exponent part's width and is followed by that many blanks.
    // Example: G10.3 of 12.34 rounds to "123" with exponent 2, so it is written as F6.1, "  12.3",
    // plus four blanks. Zero counts as one digit before the point, the scale is not applied in the
    // F form, and d = 0 always takes the exponent form.
    int trailing = d.exponent > 0 ? d.exponent + 2 : 4;
    int decimals = d.digits;
    if (std::isfinite(value) && decimals > 0) {
        ExactDecimal x = ExactDecimal::of(value);
        int before = -1;  // digits before the point once rounded; -1 = exponent form
        if (x.isZero()) {
            before = 1;
        } else {
            x.roundTo(decimals);
            if (x.exponent >= 0 && x.exponent <= decimals) before = x.exponent;
        }
        if (before >= 0) {
            int fixedWidth = d.width - trailing;
            if (fixedWidth < 1) return stars(d.width);
            std::string f = writeFixed(fixedWidth, decimals - before, value, 0, plusSign);
            if (f.find('*') != std::string::npos) return stars(d.width);
            return f + std::string(static_cast<std::size_t>(trailing), ' ');
        }
    }
    if (!std::isfinite(value)) return writeSpecial(value, d.width, plusSign);
    return writeExponent(d, value, scale, plusSign, 'E');
}

std::string writeText(const EditDescriptor& d, std::string_view text) {
    // A without a width writes the whole text; Aw keeps the first w characters of a longer text
    // and right-justifies a shorter one.
    if (d.width < 0) return std::string(text);
    std::size_t w = static_cast<std::size_t>(d.width);
    if (text.size() >= w) return std::string(text.substr(0, w));
    return std::string(w - text.size(), ' ') + std::string(text);
}

}  // namespace

// Returns nullopt when the value's kind does not match the descriptor, and for any descriptor
// without a case here.
std::optional<std::string> writeField(const EditDescriptor& d, const FormatValue& value, int scale,
                                      bool plusSign) {
    using K = EditDescriptor::Kind;
    using V = FormatValue::Kind;
    switch (d.kind) {
        case K::I:
            if (value.kind() != V::Integer) return std::nullopt;
            return writeInteger(d, value.integer(), plusSign);
        case K::F:
            if (value.kind() != V::Real) return std::nullopt;
            if (d.width < 0) return writeFree(value.real(), scale, plusSign);
            return writeFixed(d.width, d.digits, value.real(), scale, plusSign);
        case K::E:
        case K::D:
            if (value.kind() != V::Real) return std::nullopt;
            return writeExponent(d, value.real(), scale, plusSign, d.kind == K::E ? 'E' : 'D');
        case K::G:
            if (value.kind() != V::Real) return std::nullopt;
            return writeGeneral(d, value.real(), scale, plusSign);
        case K::L:
            if (value.kind() != V::Logical) return std::nullopt;
            return rightJustify(value.logical() ? "T" : "F", d.width);
        case K::A:
            if (value.kind() != V::Text) return std::nullopt;
            return writeText(d, value.text());
        default:
            return std::nullopt;
    }
}

std::optional<FortranFormat> FortranFormat::parse(std::string_view format) {
    FortranFormat f;
    FormatParser parser(format);
    if (!parser.parse(f.items_, f.reversion_)) return std::nullopt;
    bool tailHasData = false;
    for (std::size_t i = 0; i < f.items_.size(); ++i) {
        if (!f.items_[i].isData()) continue;
        f.hasData_ = true;
        if (i >= f.reversion_) tailHasData = true;
    }
    // When no data descriptor lies at or after the reversion point, reversion restarts from the
    // first item, so a repeat still reaches data descriptors.
    if (!tailHasData) f.reversion_ = 0;
    return f;
}

namespace {

bool numeric(const EditDescriptor& d) {
    using K = EditDescriptor::Kind;
    return d.kind == K::I || d.kind == K::F || d.kind == K::E || d.kind == K::D || d.kind == K::G;
}

// The widest field a number is widened to: more than any float or integer
// needs in any of the numeric forms.
constexpr int kWidestNumber = 100;

// Whether an exponent field was written as a sign and three digits without
// its letter (an exponent beyond 99 under Ew.d, Dw.d or Gw.d).
bool letterlessExponent(const std::string& field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    return field.find_first_of("EeDd", first) == std::string::npos &&
           field.find_first_of("+-", first + 1) != std::string::npos;
}

// A number's field, widened as the overflow asks when the number does not
// fit: written again in the widest field, without the blanks before it. A
// number someone reads keeps the letter of an exponent beyond 99
// ("1.000E+150", not "1.000+150"), so that what a field shows is read back
// as the number typed in those letters would be.
std::optional<std::string> numberField(const EditDescriptor& d, const FormatValue& value,
                                       int scale, bool plusSign, Overflow overflow) {
    if (overflow == Overflow::Asterisks || !numeric(d))
        return writeField(d, value, scale, plusSign);
    EditDescriptor used = d;
    EditDescriptor wide = d;
    wide.width = std::max(d.width, kWidestNumber);
    using K = EditDescriptor::Kind;
    // Only when no exponent width was given: a probe in the wide field detects an exponent beyond
    // 99. Both the normal and the wide form then switch to three exponent digits with the letter,
    // one place wider.
    if ((d.kind == K::E || d.kind == K::D || d.kind == K::G) && d.exponent < 0) {
        const std::optional<std::string> probe = writeField(wide, value, scale, plusSign);
        if (probe && letterlessExponent(*probe)) {
            used.exponent = wide.exponent = 3;
            used.width = d.width + 1;
            wide.width += 1;
        }
    }
    std::optional<std::string> field = writeField(used, value, scale, plusSign);
    const bool starred = field && !field->empty() && field->find_first_not_of('*') == std::string::npos;
    // A field that is not all asterisks, or a failed one, or one whose width is already 100 or
    // more, is returned as written.
    if (!starred || d.width >= kWidestNumber) return field;
    std::optional<std::string> widened = writeField(wide, value, scale, plusSign);
    if (!widened) return field;
    const std::size_t first = widened->find_first_not_of(' ');
    // Example: F5.2 of 12345.6 gives "*****"; written again as F100.2 and stripped of its leading
    // blanks, it becomes "12345.60". If the wide attempt fails, the starred field stands.
    return first == std::string::npos ? field : widened->substr(first);
}

}  // namespace

std::optional<std::string> FortranFormat::write(std::span<const FormatValue> values,
                                                Overflow overflow) const {
    using K = EditDescriptor::Kind;
    // A format with no data descriptor can never place a value, so a write with values fails at
    // once.
    if (!values.empty() && !hasData_) return std::nullopt;
    RecordBuffer record;
    std::string out;
    std::size_t next = 0;
    int scale = 0;
    bool plusSign = false;
    std::size_t i = 0;
    for (;;) {
        if (i == items_.size()) {
            // At the end of the list, remaining values start a new record from the reversion
            // point, so "(I3)" with three values gives three lines.
            if (next >= values.size()) break;
            out += record.take() + '\n';
            i = reversion_;
            continue;
        }
        // Checked on every step, so reversion with many values cannot grow the output without
        // bound.
        if (record.tooLong() || out.size() > kMaxRecord) return std::nullopt;
        const EditDescriptor& d = items_[i++];
        if (d.isData()) {
            // A data descriptor with no value left stops the output there, after any literals
            // before it: "(I3,' end',I3)" with one value writes "  1 end".
            if (next >= values.size()) break;
            std::optional<std::string> field =
                numberField(d, values[next++], scale, plusSign, overflow);
            if (!field) return std::nullopt;
            record.put(*field);
            continue;
        }
        switch (d.kind) {
            case K::X:
            case K::TR:
                record.moveTo(record.position() + static_cast<std::size_t>(d.width));
                break;
            case K::TL: {
                std::size_t back = static_cast<std::size_t>(d.width);
                record.moveTo(record.position() > back ? record.position() - back : 0);
                break;
            }
            case K::T:
                // T positions count from 1, so T1 moves to index 0.
                record.moveTo(static_cast<std::size_t>(d.width) - 1);
                break;
            case K::Literal:
                record.put(d.text);
                break;
            case K::Slash:
                out += record.take() + '\n';
                break;
            case K::Colon:
                // A colon ends the output at once when the values are used up, dropping what
                // follows, and adds no final newline.
                if (next >= values.size()) {
                    out += record.take();
                    return out;
                }
                break;
            case K::Scale:
                // The scale and the sign mode last for the rest of the write, across records and
                // reversion.
                scale = d.scale;
                break;
            case K::SignPlus:
                plusSign = true;
                break;
            case K::SignDefault:
                plusSign = false;
                break;
            default:
                break;
        }
    }
    if (record.tooLong()) return std::nullopt;
    // The last record gets no newline.
    out += record.take();
    return out;
}

std::optional<std::string> writeFormatted(std::string_view format,
                                          std::span<const FormatValue> values,
                                          Overflow overflow) {
    std::optional<FortranFormat> f = FortranFormat::parse(format);
    if (!f) return std::nullopt;
    return f->write(values, overflow);
}

std::optional<std::string> formatInteger(long long value, std::string_view format,
                                         Overflow overflow) {
    const FormatValue v(value);
    // Fails as writeFormatted does, for example when the format's first data descriptor is not of
    // the integer kind.
    return writeFormatted(format, std::span<const FormatValue>(&v, 1), overflow);
}

std::optional<std::string> formatReal(double value, std::string_view format, Overflow overflow) {
    const FormatValue v(value);
    return writeFormatted(format, std::span<const FormatValue>(&v, 1), overflow);
}

int shortestDecimals(float value) {
    if (!std::isfinite(value)) return 0;
    char buf[64];
    // std::to_chars in fixed format with no precision gives the shortest text that reads back as
    // the same float, so the number of digits after its point is the fewest decimals that keep the
    // value: 0.1f gives "0.1" and 1, while 100.0f gives "100" and 0.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

namespace {

template <typename Number>
std::string shortestText(Number value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const Number size = std::fabs(value);
    // Zero and magnitudes from 1E-5 up to, but not including, 1E8 are written in plain notation,
    // and all others in scientific notation. Both are the shortest text that reads back as the
    // same value, with the exponent letter upper-cased: 1.5e10 gives "1.5E+10".
    const bool fixed = size == 0 || (size >= Number(1.0E-5) && size < Number(1.0E8));
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value,
                                 fixed ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buf, r.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace

std::string shortestReal(float value) {
    return shortestText(value);
}

std::string shortestDouble(double value) {
    return shortestText(value);
}

}  // namespace base
