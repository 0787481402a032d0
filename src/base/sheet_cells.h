#pragma once
// How a sheet a user wrote separates its cells and marks its decimals, and
// its cells as the program reads them. Spreadsheets, loggers and editors
// write the same numbers many ways: cells between tabs, commas, semicolons
// or blanks, a cell in quotes holding the separator, an empty cell as
// nothing between two separators, decimals after a comma where the
// spreadsheet's language writes them so. The form is found once, from the
// data lines of the whole text (those holding a digit, other than a comment
// "/" line), so that every line is read alike; a text whose form cannot be
// told (a comma between digits that may mark decimals or thousands) is
// refused with its reason rather than read one way by guess.
//
// Every import of a user's text and every paste into a grid reads through
// here, and every cell that is to be a number through readSheetNumber, the
// rule of base/outside_number.h: one text is one number, or none, wherever
// it is read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/outside_number.h"

namespace base {

enum class DecimalMark { Point, Comma };

// Where a sheet groups its whole numbers by thousands: a cell of one such
// mark and no decimals ("512.000" under a decimal comma) is there a grouped
// number, and elsewhere no number of the sheet's form (a record typed in
// the other mark), never read as thousands by guess.
struct Grouping {
    // Everywhere: a cell of the sheet shows its grouping by itself
    // ("7.100.000", "1.013,25").
    bool sheet = true;
    // In a column (from 0) of whole numbers alone, each of more than three
    // digits grouped alike and none marked with the decimal mark, as a
    // spreadsheet writes a count or a distance beside readings with
    // decimals ("1.250" beside "-12,50").
    std::vector<bool> columns;
    bool at(std::size_t column) const {
        return sheet || (column < columns.size() && columns[column]);
    }
};

struct SheetDialect {
    char separator = ' ';  // '\t', ',', ';', or ' ' for blanks (any number of them)
    DecimalMark mark = DecimalMark::Point;
    Grouping grouping = {};
};

struct DialectFound {
    SheetDialect dialect;
    std::string refusal;  // why the form cannot be told; empty when it was
    bool found() const { return refusal.empty(); }
};

// The parts of a form a user chose over those found (an import dialog's
// lists): a part left unset is found from the records as ever, under the
// parts chosen; a chosen part is never refused.
struct ChosenForm {
    std::optional<char> separator;
    std::optional<DecimalMark> mark;
};

// The form of TEXT's data lines (lines end at LF). The decimal mark and the
// grouping are judged by the cells of COLUMNS (from 1), those the user
// asked for, where any are given: a date, a note or a name in another
// column has no vote. The separator is agreed by the records, lines of two
// cells or more written as numbers, so that remarks above them (words with
// a comma and a serial number) do not decide it.
DialectFound findDialect(std::string_view text, const ChosenForm& chosen = {},
                         const std::vector<int>& columns = {});

// The decimal mark of cells already split (a paste's pieces): a comma where
// one stands between digits where no thousands mark would stand ("10,5",
// "1234,5"), a point otherwise; KNOWN when the caller knows it. Refused
// when the only commas between digits could mark thousands as well
// ("512,345") and no point marks decimals elsewhere.
struct MarkFound {
    DecimalMark mark = DecimalMark::Point;
    std::string refusal;
    Grouping grouping = {};
};
MarkFound findDecimalMark(const std::vector<std::string>& cells,
                          std::optional<DecimalMark> known = std::nullopt);
// The same of ROWS of cells, their grouping judged column by column too.
MarkFound findDecimalMark(const std::vector<std::vector<std::string>>& rows,
                          std::optional<DecimalMark> known = std::nullopt);

// The cells of one line, blanks around each dropped and quotes taken off
// (a doubled quote within is one). Between separators an empty cell is an
// empty cell, in its column, wherever it stands; blanks make no empty cell.
// With TRAILING, the empty cells after the last filled one and before the
// last separator are cells too, as a paste's row covers them ("2.5,").
std::vector<std::string> sheetCells(std::string_view line, const SheetDialect& dialect,
                                    bool trailing = false);

// A cell as the word of a number written with a decimal point and no
// thousands mark: a mark of thousands grouping the whole part by three
// digits in the form of MARK ("1,002.50" under a point, "1.002,50" under a
// comma) is taken out, and under a decimal comma the comma becomes the
// point and a point left (no thousands mark there) a comma, so that it is
// no number. A cell with letters other than an exponent's is left as it is.
// Where GROUPED is false, only a number whose grouping shows itself (its
// decimals after the mark, or two marks of thousands: "1,002.50",
// "7.100.000") loses its marks; "1,125" under a point stays no number.
std::string pointWord(std::string_view cell, DecimalMark mark, bool grouped = true);
// A cell of COLUMN (from 0) of a sheet of DIALECT.
std::string pointWord(std::string_view cell, const SheetDialect& dialect, std::size_t column);

// Whether a cell is written only with what numbers are written with, in
// any form (digits, signs, points, commas, exponent letters): a record
// holding such a cell where a number belongs is no heading, whether it
// reads in the form found or not.
bool writtenAsNumber(std::string_view cell);

// The text without the blanks around it (spaces, tabs, a carriage return).
std::string_view trimmed(std::string_view s);

// One text a user typed or pasted alone (a field's, a cell's) as a number:
// its decimal mark found from the text itself, as for cells (KNOWN where
// the field shows its numbers with a decimal comma), and read as a cell.
// Where the mark cannot be told ("50,000", "512,345"), no number, with
// the reason, rather than the comma taken for a decimal point.
struct UserNumber {
    OutsideWord word;      // Text with a refusal
    std::string refusal;
    std::string plain;     // the text as pointWord writes it: a point, no thousands mark, no blanks around
};
UserNumber readUserNumber(std::string_view text, std::optional<DecimalMark> known, Held held,
                          Written written = Written::Typed);

// A cell as a number: the plain number of base/outside_number.h, its
// decimals after MARK.
OutsideWord readSheetNumber(std::string_view cell, DecimalMark mark, Held held,
                            Written written = Written::InFile);

}  // namespace base
