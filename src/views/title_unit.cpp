#include "views/title_unit.h"

#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace views {

namespace {

std::string lowered(std::string_view s) {
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

enum class Length { None, Metres, Kilometres, Feet, Kilofeet, Miles };

// The length unit a name stands for, in the spellings users write and the
// names the profiles store.
Length lengthOf(std::string_view name) {
    static const std::array<std::pair<std::string_view, Length>, 17> kNames{{
        {"m", Length::Metres},         {"metre", Length::Metres},
        {"metres", Length::Metres},    {"meter", Length::Metres},
        {"meters", Length::Metres},    {"km", Length::Kilometres},
        {"kilometre", Length::Kilometres}, {"kilometres", Length::Kilometres},
        {"kilometer", Length::Kilometres}, {"kilometers", Length::Kilometres},
        {"ft", Length::Feet},          {"foot", Length::Feet},
        {"feet", Length::Feet},        {"kft", Length::Kilofeet},
        {"mi", Length::Miles},         {"mile", Length::Miles},
        {"miles", Length::Miles},
    }};
    const std::string key = lowered(name);
    for (const auto& [spelt, length] : kNames)
        if (spelt == key) return length;
    return Length::None;
}

// The unit a title names: the text within its last brackets, "(...)" or
// "[...]", that names a length; a note in brackets after it ("(m)
// [approx.]") is no unit.
struct NamedUnit {
    std::size_t at = 0;
    std::string text;
    Length length = Length::None;
};

std::optional<NamedUnit> namedUnit(std::string_view t) {
    for (std::size_t end = t.size(); end > 0;) {
        const std::size_t close = t.find_last_of(")]", end - 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::size_t open = t.find_last_of(t[close] == ')' ? '(' : '[', close);
        if (open == std::string_view::npos) return std::nullopt;
        const std::string text(t.substr(open + 1, close - open - 1));
        const Length length = lengthOf(text);
        if (length != Length::None) return NamedUnit{open + 1, text, length};
        end = open;
    }
    return std::nullopt;
}

// Metres said as kilometres in the manner they were written: "m" "km", "M"
// "KM", "metres" "kilometres", "Metres" "Kilometres".
std::string kiloOf(const std::string& metres) {
    const bool upper = std::isupper(static_cast<unsigned char>(metres[0])) != 0;
    if (lowered(metres) == "m") return upper ? "KM" : "km";
    const bool allUpper = upper && metres.size() > 1 && std::isupper(static_cast<unsigned char>(metres[1]));
    if (allUpper) return "KILO" + metres;
    if (upper) return "Kilo" + lowered(metres.substr(0, 1)) + metres.substr(1);
    return "kilo" + metres;
}

std::string withUnit(std::string_view title, const NamedUnit& u, const std::string& unit) {
    std::string t(title);
    t.replace(u.at, u.text.size(), unit);
    return t;
}

std::string trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// A unit named by its symbol ("m", "KM"), as the titles' table names it,
// rather than spelt out in words.
bool symbol(std::string_view text) {
    const std::string key = lowered(text);
    return key == "m" || key == "km" || key == "ft" || key == "kft" || key == "mi";
}

}  // namespace

std::string titleInAxisUnit(std::string_view title, std::string_view unit) {
    const std::string shown = trimmed(unit);
    const std::optional<NamedUnit> u = namedUnit(title);
    if (shown.empty() || !u) return std::string(title);
    const Length named = u->length, axis = lengthOf(shown);
    // A symbol is the profile's own unit name, as it stores it.
    if (symbol(u->text)) return withUnit(title, *u, shown);
    if (named == axis) return std::string(title);
    if (named == Length::Metres && axis == Length::Kilometres)
        return withUnit(title, *u, kiloOf(u->text));
    return withUnit(title, *u, shown);
}

std::string titleInThousands(std::string_view title) {
    const std::optional<NamedUnit> u = namedUnit(title);
    if (!u) return std::string(title);
    if (u->length == Length::Metres) return withUnit(title, *u, kiloOf(u->text));
    // Kilometres (or kilofeet) are what the numbers already count.
    if (u->length == Length::Kilometres || u->length == Length::Kilofeet) return std::string(title);
    return withUnit(title, *u, "1000 " + u->text);
}

}  // namespace views
