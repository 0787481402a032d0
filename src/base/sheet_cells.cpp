#include "base/sheet_cells.h"

#include <algorithm>
#include <array>

namespace base {

namespace {

constexpr std::size_t kDataLinesLooked = 10000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Whether a cell is written only with what numbers are written with.
bool numberLike(std::string_view cell) {
    return std::any_of(cell.begin(), cell.end(), isDigit) &&
           cell.find_first_not_of("0123456789+-.,EeDd") == std::string_view::npos;
}

// What a cell's commas say of the decimal mark.
enum class CommaSays { Nothing, DecimalComma, Either, DecimalPoint };

CommaSays commaSays(std::string_view cell) {
    cell = trimmed(cell);
    if (!numberLike(cell)) return CommaSays::Nothing;
    const std::size_t comma = cell.rfind(','), point = cell.rfind('.');
    if (comma == std::string_view::npos)
        return point == std::string_view::npos ? CommaSays::Nothing : CommaSays::DecimalPoint;
    // Of a comma and a point, the last marks the decimals ("1.234,5", "1,234.5").
    if (point != std::string_view::npos)
        return point > comma ? CommaSays::DecimalPoint : CommaSays::DecimalComma;
    if (cell.find(',') != comma) return CommaSays::DecimalPoint;  // "1,234,567"
    if (comma == 0 || !isDigit(cell[comma - 1]) || comma + 1 >= cell.size() ||
        !isDigit(cell[comma + 1]))
        return CommaSays::Nothing;
    std::string_view before = cell.substr(0, comma), after = cell.substr(comma + 1);
    if (before.front() == '+' || before.front() == '-') before.remove_prefix(1);
    const bool digitsOnly = std::all_of(before.begin(), before.end(), isDigit) &&
                            std::all_of(after.begin(), after.end(), isDigit);
    // A thousands mark stands after one to three digits, the first no 0,
    // and before three.
    const bool thousands = digitsOnly && !before.empty() && before.size() <= 3 &&
                           before.front() != '0' && after.size() == 3;
    return thousands ? CommaSays::Either : CommaSays::DecimalComma;
}

// The lines of a text that hold data: a digit, and no "/" first (a comment).
// A text without one (a heading alone) is told by its lines that hold words.
template <typename F>
void forEachDataLine(std::string_view text, F&& f) {
    const auto pass = [&](bool digitWanted) {
        std::size_t looked = 0;
        for (std::size_t start = 0; start < text.size() && looked < kDataLinesLooked;) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view line = trimmed(text.substr(start, end - start));
            start = end + 1;
            if (line.empty() || line.front() == '/' ||
                (digitWanted && std::none_of(line.begin(), line.end(), isDigit)))
                continue;
            ++looked;
            f(line);
        }
        return looked;
    };
    if (pass(true) == 0) pass(false);
}

// Calls F with each character of LINE that stands outside quotes, and its place.
template <typename F>
void forEachUnquoted(std::string_view line, F&& f) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        else if (!quoted) f(line[i], i);
    }
}

// The cell at POS of a line separated by SEP (a blank for blanks): its
// text without its quotes; POS moves past its separator (npos after the last).
std::string nextCell(std::string_view line, std::size_t& pos, char sep) {
    std::string cell;
    bool quoted = false;
    std::size_t i = pos;
    if (sep == ' ')
        while (i < line.size() && isBlank(line[i])) ++i;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') cell += c;
            else if (i + 1 < line.size() && line[i + 1] == '"') cell += line[++i];
            else quoted = false;
        } else if (c == '"' && trimmed(cell).empty()) {
            cell.clear();
            quoted = true;
        } else if (c == sep || (sep == ' ' && isBlank(c))) {
            break;
        } else {
            cell += c;
        }
    }
    pos = i < line.size() ? i + 1 : std::string_view::npos;
    return std::string(trimmed(cell));
}

// What the separators of the data lines tell.
struct SeparatorCount {
    int tabs = 0, semicolons = 0, commas = 0;
    // Every line holding a comma has two blank-separated words or more, and
    // every comma stands inside a word where it may mark decimals: the
    // commas mark decimals in a sheet separated by blanks.
    bool commasInsideWords = true;
};

void countSeparators(std::string_view line, SeparatorCount& count) {
    bool tab = false, semicolon = false, comma = false;
    forEachUnquoted(line, [&](char c, std::size_t) {
        tab = tab || c == '\t';
        semicolon = semicolon || c == ';';
        comma = comma || c == ',';
    });
    count.tabs += tab;
    count.semicolons += semicolon;
    count.commas += comma;
    if (!comma) return;
    int words = 0;
    for (std::size_t pos = 0; pos != std::string_view::npos;) {
        const std::string word = nextCell(line, pos, ' ');
        if (word.empty()) break;
        ++words;
        const CommaSays says = commaSays(word);
        if (word.find(',') != std::string::npos && says != CommaSays::DecimalComma &&
            says != CommaSays::Either)
            count.commasInsideWords = false;
    }
    if (words < 2) count.commasInsideWords = false;
}

char separatorOf(const SeparatorCount& count) {
    if (count.tabs > 0 && count.tabs >= count.semicolons) return '\t';
    if (count.semicolons > 0) return ';';
    if (count.commas > 0 && !count.commasInsideWords) return ',';
    return ' ';
}

}  // namespace

MarkFound findDecimalMark(const std::vector<std::string>& cells, std::optional<DecimalMark> known) {
    if (known) return {*known, {}};
    bool comma = false, point = false;
    const std::string* either = nullptr;
    for (const std::string& cell : cells) {
        const CommaSays says = commaSays(cell);
        comma = comma || says == CommaSays::DecimalComma;
        point = point || says == CommaSays::DecimalPoint;
        if (says == CommaSays::Either && !either) either = &cell;
    }
    if (comma) return {DecimalMark::Comma, {}};
    if (point || !either) return {DecimalMark::Point, {}};
    return {DecimalMark::Point, "whether the comma of \"" + *either +
                                    "\" marks decimals or thousands cannot be told: no number "
                                    "of it marks its decimals otherwise"};
}

DialectFound findDialect(std::string_view text) {
    SeparatorCount count;
    forEachDataLine(text, [&count](std::string_view line) { countSeparators(line, count); });
    DialectFound found;
    found.dialect.separator = separatorOf(count);
    // A comma that separates cells marks no decimals.
    if (found.dialect.separator == ',') return found;
    std::vector<std::string> cells;
    forEachDataLine(text, [&](std::string_view line) {
        for (std::string& cell : sheetCells(line, found.dialect)) cells.push_back(std::move(cell));
    });
    const MarkFound mark = findDecimalMark(cells);
    found.dialect.mark = mark.mark;
    found.refusal = mark.refusal;
    return found;
}

std::vector<std::string> sheetCells(std::string_view line, const SheetDialect& dialect) {
    std::vector<std::string> cells;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (std::size_t pos = 0; pos != std::string_view::npos;) {
        std::string cell = nextCell(line, pos, dialect.separator);
        if (dialect.separator == ' ' && cell.empty()) break;
        cells.push_back(std::move(cell));
    }
    // Nothing after the last filled cell is a cell: a record ends there.
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

std::string pointWord(std::string_view cell, DecimalMark mark) {
    std::string word(cell);
    if (mark != DecimalMark::Comma || !numberLike(trimmed(cell))) return word;
    for (char& c : word) {
        if (c == ',') c = '.';
        else if (c == '.') c = ',';
    }
    return word;
}

OutsideWord readSheetNumber(std::string_view cell, DecimalMark mark, Held held, Written written) {
    return readOutsideWord(pointWord(cell, mark), held, written);
}

}  // namespace base
