#include "base/sheet_cells.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace base {

namespace {

constexpr std::size_t kDataLinesLooked = 10000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

namespace {

// Whether a cell is written only with what numbers are written with.
bool numberLike(std::string_view cell) {
    return std::any_of(cell.begin(), cell.end(), isDigit) &&
           cell.find_first_not_of("0123456789+-.,EeDd") == std::string_view::npos;
}

// Whether PART, a number's whole part, is grouped by MARK as spreadsheets
// group it: the last group of three digits, the ones before it of three
// ("7,100,250") or, as Indian locales write lakhs and crores, of two
// ("71,00,250"); the first of one digit to as many, no 0 first.
bool wholeGrouped(std::string_view part, char mark) {
    std::vector<std::string_view> groups;
    for (std::size_t start = 0;;) {
        const std::size_t end = part.find(mark, start);
        groups.push_back(part.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (groups.size() < 2 || groups.back().size() != 3) return false;
    const std::size_t inner = groups.size() > 2 ? groups[1].size() : 3;
    if (inner != 2 && inner != 3) return false;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const std::string_view g = groups[k];
        const std::size_t wanted = k + 1 == groups.size() ? 3 : inner;
        if (g.empty() || (k == 0 ? g.size() > inner : g.size() != wanted) ||
            !std::all_of(g.begin(), g.end(), isDigit))
            return false;
    }
    return groups.front().front() != '0';
}

// Whether CELL is a number whose whole part THOUSANDS groups by thousands
// ("1,002.50", "-1.234.567,5", "5,12,345.678"), the decimals after DECIMAL.
bool groupedByThousands(std::string_view cell, char thousands, char decimal) {
    if (!cell.empty() && (cell.front() == '+' || cell.front() == '-')) cell.remove_prefix(1);
    const std::size_t whole = std::min(cell.find(decimal), cell.size());
    if (!wholeGrouped(cell.substr(0, whole), thousands)) return false;
    const std::string_view decimals = cell.substr(std::min(whole + 1, cell.size()));
    return std::all_of(decimals.begin(), decimals.end(), isDigit);
}

// Whether a grouped CELL shows its grouping by itself: decimals after the
// mark, or two marks of thousands. "512,345" alone may be decimals.
bool groupingShown(std::string_view cell, char thousands, char decimal) {
    return groupedByThousands(cell, thousands, decimal) &&
           (cell.find(decimal) != std::string_view::npos ||
            std::count(cell.begin(), cell.end(), thousands) > 1);
}

// What a cell says of the decimal mark: nothing (a word, a whole number, a
// date "17.12.2026"), a point or a comma for certain, or either, one mark
// between digits where a thousands mark would stand ("512,345", "512.345").
enum class CellSays { Nothing, Point, Comma, EitherComma, EitherPoint };

struct CellMark {
    CellSays says = CellSays::Nothing;
    bool groupingShown = false;  // under the mark it says
};

// Whether the one MARK of CELL stands where a thousands mark would: after
// one to three digits, the first no 0, and before three.
bool thousandsShaped(std::string_view cell, char mark) {
    const std::size_t at = cell.find(mark);
    std::string_view before = cell.substr(0, at), after = cell.substr(at + 1);
    if (!before.empty() && (before.front() == '+' || before.front() == '-')) before.remove_prefix(1);
    return !before.empty() && before.size() <= 3 && before.front() != '0' && after.size() == 3 &&
           std::all_of(before.begin(), before.end(), isDigit) &&
           std::all_of(after.begin(), after.end(), isDigit);
}

// CELL without the marks of thousands that no decimals are marked with,
// where they group its whole part by three digits: blanks and no-break
// spaces ("512 345,678", as French and Nordic spreadsheets write it in a
// cell of its own) and apostrophes ("512'345.678", Swiss).
std::string ungrouped(std::string_view cell) {
    std::string word(trimmed(cell));
    for (const char mark : {'\'', ' ', '\xA0'}) {
        if (word.find(mark) == std::string::npos) continue;
        const char decimal = word.find(',') != std::string::npos ? ',' : '.';
        if (groupedByThousands(word, mark, decimal)) std::erase(word, mark);
    }
    return word;
}

CellMark cellMark(std::string_view raw) {
    const std::string plain = ungrouped(raw);
    const std::string_view cell = plain;
    if (!numberLike(cell)) return {};
    const std::size_t comma = cell.rfind(','), point = cell.rfind('.');
    const auto marks = [&cell](char c) { return std::count(cell.begin(), cell.end(), c); };
    if (comma != std::string_view::npos && point != std::string_view::npos) {
        // Of a comma and a point, the last marks the decimals ("1.234,5", "1,234.5").
        if (point > comma) return {CellSays::Point, groupingShown(cell, ',', '.')};
        return {CellSays::Comma, groupingShown(cell, '.', ',')};
    }
    if (comma == std::string_view::npos && point == std::string_view::npos) return {};
    const bool isComma = comma != std::string_view::npos;
    const char mark = isComma ? ',' : '.';
    const std::size_t at = isComma ? comma : point;
    if (marks(mark) > 1) {
        // Thousands marks alone ("1,234,567", "7.100.000"): the other mark
        // marks the decimals. Otherwise no number ("17.12.2026", "1,2,3").
        if (!groupedByThousands(cell, mark, isComma ? '.' : ',')) return {};
        return {isComma ? CellSays::Point : CellSays::Comma, true};
    }
    if (thousandsShaped(cell, mark))
        return {isComma ? CellSays::EitherComma : CellSays::EitherPoint, false};
    if (isComma && (at == 0 || !isDigit(cell[at - 1]) || at + 1 >= cell.size() || !isDigit(cell[at + 1])))
        return {};
    return {isComma ? CellSays::Comma : CellSays::Point, false};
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
// text without its quotes; POS moves past its separator (npos after the
// last). QUOTES tells whether the cell was quoted, so that an empty pair of
// quotes between blanks ("" of a station without a name) is a cell.
std::string nextCell(std::string_view line, std::size_t& pos, char sep, bool* quotes = nullptr) {
    std::string cell;
    bool quoted = false;
    if (quotes) *quotes = false;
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
            if (quotes) *quotes = true;
        } else if (c == sep || (sep == ' ' && isBlank(c))) {
            break;
        } else {
            cell += c;
        }
    }
    pos = i < line.size() ? i + 1 : std::string_view::npos;
    return std::string(trimmed(cell));
}

// Whether every comma of LINE stands inside one of two blank-separated
// words or more, where it may mark decimals ("200 5000 10,5"): such a line
// gives no vote to the comma as a separator.
bool commasMarkDecimals(std::string_view line) {
    int words = 0;
    for (std::size_t pos = 0; pos != std::string_view::npos;) {
        const std::string word = nextCell(line, pos, ' ');
        if (word.empty()) break;
        ++words;
        const CellSays says = cellMark(word).says;
        if (word.find(',') != std::string::npos && says != CellSays::Comma &&
            says != CellSays::EitherComma)
            return false;
    }
    return words >= 2;
}

bool holdsUnquoted(std::string_view line, char c) {
    bool held = false;
    forEachUnquoted(line, [&](char x, std::size_t) { held = held || x == c; });
    return held;
}

// How much CELLS look like a record's: 2 for two numbers or more and more
// numbers than words, 1 for two numbers or more among more words (a record
// of names and notes, or a remark: "Instrument CG-5 serial 40213 drift
// 0.012"), 0 otherwise (a LINE line, a title).
int recordLikeness(const std::vector<std::string>& cells) {
    std::ptrdiff_t numbers = 0, filled = 0;
    for (const std::string& c : cells) {
        filled += !c.empty();
        numbers += numberLike(ungrouped(c));
    }
    if (numbers < 2) return 0;
    return 2 * numbers > filled ? 2 : 1;
}

// The cells LINE splits into by SEP as a vote for it: 0 for no vote (one
// cell, or commas that mark decimals, or cells less like a record's than
// LIKENESS asks).
std::size_t cellsVoted(std::string_view line, char sep, int likeness) {
    if (sep != ' ' && !holdsUnquoted(line, sep)) return 0;
    if (sep == ',' && commasMarkDecimals(line)) return 0;
    // An empty last cell is a cell ("2,5;" is 2.5 and an empty cell), as a
    // spreadsheet writes a row whose last cell is empty.
    const std::vector<std::string> cells = sheetCells(line, {sep}, true);
    if (recordLikeness(cells) < likeness) return 0;
    // A cell holding two numbers between blanks ("200.5 5" of a comma that
    // marks thousands in a blank-separated line) is no cell of SEP.
    if (sep != ' ')
        for (const std::string& cell : cells) {
            if (numberLike(ungrouped(cell))) continue;  // "512 345,678": one number
            int numbers = 0;
            for (std::size_t pos = 0; pos != std::string_view::npos;) {
                const std::string word = nextCell(cell, pos, ' ');
                if (word.empty()) break;
                numbers += numberLike(word);
            }
            if (numbers >= 2) return 0;
        }
    return cells.size() >= 2 ? cells.size() : 0;
}

// The separator the data lines agree on: of those a line splits by into two
// cells or more, the one by which most lines split into the same number of
// cells (a title or a remark, one line, cannot outvote the records); a tie
// goes to the one spreadsheets choose first. CELLS becomes that number.
// The lines most like records vote first (more numbers than words, then
// two numbers among words, then any): five remarks ("Instrument CG-5,
// serial 40213", "... serial 40213 drift 0.012") above three records, or a
// LINE line of a name "L7;2" above one, do not outvote them.
char agreedSeparator(const std::vector<std::string_view>& lines, std::size_t& cells) {
    char best = ' ';
    int bestLines = 0;
    cells = 0;
    for (int likeness : {2, 1, 0}) {
        for (char sep : {'\t', ';', ',', ' '}) {
            std::map<std::size_t, int> counts;
            for (std::string_view line : lines)
                if (const std::size_t n = cellsVoted(line, sep, likeness)) ++counts[n];
            for (const auto& [n, agreeing] : counts) {
                if (agreeing > bestLines) {
                    best = sep;
                    bestLines = agreeing;
                    cells = n;
                }
            }
        }
        if (bestLines > 0) return best;
    }
    // No line splits into two cells (",,,," of empty cells alone): the
    // first separator a line holds, where its commas mark no decimals.
    for (char sep : {'\t', ';', ','})
        for (std::string_view line : lines)
            if (holdsUnquoted(line, sep) && !(sep == ',' && commasMarkDecimals(line))) return sep;
    return ' ';
}

// Whether any of CELLS shows by itself that the sheet groups its whole
// numbers by thousands under MARK ("7.100.000", "1,002.50").
bool groupedIn(const std::vector<std::string>& cells, DecimalMark mark) {
    const CellSays sure = mark == DecimalMark::Comma ? CellSays::Comma : CellSays::Point;
    return std::any_of(cells.begin(), cells.end(), [sure](const std::string& cell) {
        const CellMark m = cellMark(cell);
        return m.says == sure && m.groupingShown;
    });
}

// Whether COLUMN of ROWS holds whole numbers grouped by thousands under
// MARK and nothing else a number is written with: one grouped at least
// ("1.250" under a decimal comma), the others grouped alike or of three
// digits at most, none with the decimal mark. A column of decimals with
// one record typed in the other mark ("1,5", "1.125") is none.
bool wholeNumbersGrouped(const std::vector<std::vector<std::string>>& rows, std::size_t column,
                         DecimalMark mark) {
    const char thousands = mark == DecimalMark::Comma ? '.' : ',';
    const char decimal = mark == DecimalMark::Comma ? ',' : '.';
    bool grouped = false;
    for (const std::vector<std::string>& row : rows) {
        if (column >= row.size()) continue;
        const std::string_view written = trimmed(row[column]);
        const std::string word = ungrouped(written);
        if (!numberLike(word)) continue;
        std::string_view digits = word;
        if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
        if (std::all_of(digits.begin(), digits.end(), isDigit)) {
            // A number of four digits or more written without its grouping
            // shows that the column groups none (blanks grouped it otherwise).
            if (digits.size() > 3 && word == written) return false;
            continue;
        }
        if (word.find(decimal) != std::string::npos || !groupedByThousands(word, thousands, decimal))
            return false;
        grouped = true;
    }
    return grouped;
}

// The columns of ROWS that hold whole numbers grouped under MARK alone.
std::vector<bool> wholeGroupedColumns(const std::vector<std::vector<std::string>>& rows,
                                      DecimalMark mark) {
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    std::vector<bool> columns(width);
    for (std::size_t k = 0; k < width; ++k) columns[k] = wholeNumbersGrouped(rows, k, mark);
    return columns;
}

}  // namespace

MarkFound findDecimalMark(const std::vector<std::string>& cells, std::optional<DecimalMark> known) {
    // A mark the caller knows holds whatever the cells: the other mark groups.
    if (known) return {*known, {}, {}};
    bool comma = false, point = false;
    const std::string* either = nullptr;
    for (const std::string& cell : cells) {
        const CellSays says = cellMark(cell).says;
        comma = comma || says == CellSays::Comma;
        point = point || says == CellSays::Point;
        if (says == CellSays::EitherComma && !either) either = &cell;
    }
    MarkFound found;
    // A single point between digits where a thousands mark would stand
    // ("1.125") is a decimal point where nothing tells otherwise; a comma
    // there is refused, since sheets are written both ways.
    if (comma)
        found.mark = DecimalMark::Comma;
    else if (!point && either)
        found.refusal = "whether the comma of \"" + *either +
                        "\" marks decimals or thousands cannot be told: no number of it marks its "
                        "decimals otherwise";
    found.grouping.sheet = groupedIn(cells, found.mark);
    return found;
}

MarkFound findDecimalMark(const std::vector<std::vector<std::string>>& rows,
                          std::optional<DecimalMark> known) {
    std::vector<std::string> cells;
    for (const auto& row : rows) cells.insert(cells.end(), row.begin(), row.end());
    MarkFound found = findDecimalMark(cells, known);
    if (!known) found.grouping.columns = wholeGroupedColumns(rows, found.mark);
    return found;
}

namespace {

// The number of cells most LINES split into by SEP, an empty last cell
// one of them.
std::size_t commonCells(const std::vector<std::string_view>& lines, char sep) {
    std::map<std::size_t, int> counts;
    for (std::string_view line : lines) ++counts[sheetCells(line, {sep}, true).size()];
    const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
    });
    return most == counts.end() ? 0 : most->first;
}

}  // namespace

DialectFound findDialect(std::string_view text, const ChosenForm& chosen,
                         const std::vector<int>& columns) {
    std::vector<std::string_view> lines;
    forEachDataLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    std::size_t cells = 0;
    DialectFound found;
    if (chosen.separator) {
        found.dialect.separator = *chosen.separator;
        cells = commonCells(lines, *chosen.separator);
    } else {
        found.dialect.separator = agreedSeparator(lines, cells);
    }
    // The mark the user chose stands, the other one grouping thousands.
    if (chosen.mark) {
        found.dialect.mark = *chosen.mark;
        return found;
    }
    const auto votes = [&columns](std::size_t k) {
        return columns.empty() ||
               std::find(columns.begin(), columns.end(), static_cast<int>(k) + 1) != columns.end();
    };
    // The records vote for the decimal mark, each once: a line of another
    // number of cells (a title, a remark) has no vote, nor one record
    // against the others; the records that do not fit are told by their
    // readers. Only the cells of the columns asked for vote. A comma
    // that separates cells stands outside the cells: a quoted cell's
    // ("512.345,678") marks its decimals.
    int commaLines = 0, pointLines = 0;
    std::vector<std::string> voting;
    std::vector<std::vector<std::string>> records;
    for (std::string_view line : lines) {
        std::vector<std::string> split = sheetCells(line, found.dialect, true);
        if (cells > 0 && split.size() != cells) continue;
        bool comma = false, point = false;
        for (std::size_t k = 0; k < split.size(); ++k) {
            if (!votes(k)) continue;
            const CellSays says = cellMark(split[k]).says;
            comma = comma || says == CellSays::Comma;
            point = point || says == CellSays::Point;
            voting.push_back(split[k]);
        }
        commaLines += comma && !point;
        pointLines += point && !comma;
        records.push_back(std::move(split));
    }
    // No record tells, or as many one way as the other: the cells decide,
    // or the form is refused.
    const MarkFound mark = findDecimalMark(voting);
    found.dialect.mark = mark.mark;
    found.refusal = mark.refusal;
    if (commaLines != pointLines) {
        found.dialect.mark = commaLines > pointLines ? DecimalMark::Comma : DecimalMark::Point;
        found.refusal.clear();
    }
    found.dialect.grouping.sheet = groupedIn(voting, found.dialect.mark);
    found.dialect.grouping.columns = wholeGroupedColumns(records, found.dialect.mark);
    return found;
}

std::vector<std::string> sheetCells(std::string_view line, const SheetDialect& dialect,
                                    bool trailing) {
    std::vector<std::string> cells;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (std::size_t pos = 0; pos != std::string_view::npos;) {
        bool quoted = false;
        std::string cell = nextCell(line, pos, dialect.separator, &quoted);
        if (dialect.separator == ' ' && cell.empty() && !quoted) break;
        cells.push_back(std::move(cell));
    }
    // Nothing after the last filled cell is a cell: a record ends there.
    while (!trailing && !cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

std::string pointWord(std::string_view cell, const SheetDialect& dialect, std::size_t column) {
    return pointWord(cell, dialect.mark, dialect.grouping.at(column));
}

std::string pointWord(std::string_view cell, DecimalMark mark, bool grouped) {
    std::string word = ungrouped(cell);
    if (!numberLike(word)) return std::string(cell);
    const char thousands = mark == DecimalMark::Comma ? '.' : ',';
    const char decimal = mark == DecimalMark::Comma ? ',' : '.';
    if (grouped ? groupedByThousands(word, thousands, decimal)
                : groupingShown(word, thousands, decimal))
        std::erase(word, thousands);
    if (mark != DecimalMark::Comma) return word;
    for (char& c : word) {
        if (c == ',') c = '.';
        else if (c == '.') c = ',';
    }
    return word;
}

bool writtenAsNumber(std::string_view cell) {
    return numberLike(ungrouped(cell));
}

UserNumber readUserNumber(std::string_view text, std::optional<DecimalMark> known, Held held,
                          Written written) {
    const MarkFound mark = findDecimalMark({std::string(trimmed(text))}, known);
    if (!mark.refusal.empty()) return {OutsideWord{}, mark.refusal, std::string(text)};
    std::string plain = pointWord(trimmed(text), mark.mark, mark.grouping.sheet);
    const OutsideWord word = readOutsideWord(plain, held, written);
    return {word, {}, std::move(plain)};
}

OutsideWord readSheetNumber(std::string_view cell, DecimalMark mark, Held held, Written written) {
    return readOutsideWord(pointWord(cell, mark), held, written);
}

}  // namespace base
