#pragma once
// Choosing the columns of a text file of numbers, and reading its words.
// The column importers clean each line the same way, split it into its
// cells as the file's form has them (base/sheet_cells.h), and read every
// word whole, so an exponent keeps its "E" and its sign and a long number
// keeps all its digits.

#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/missing_value.h"
#include "base/sheet_cells.h"
#include "files/text_lines.h"

namespace files {

inline constexpr std::size_t kImportLineLimit = 1024;
using base::kMissingValue;

// The cells of a cleaned line of a column file, from column 1, each read
// as a number is (a decimal comma made a point); an empty cell is empty.
using LineCells = std::vector<std::string_view>;
// Whether a line of these cells is a heading, by the reading its import
// then gives the cells of a record.
using HeadingTest = std::function<bool(const LineCells& cells)>;
// The column (from 1) of the first cell that is not empty; 0 for none.
int firstFilledColumn(const LineCells& cells);
// The XYZ import's test: the first cell that is not empty is no number.
bool firstCellIsText(const LineCells& cells);

// A line cleaned for its import, its cells split as the file's form
// (base/sheet_cells.h) has them: non-printing bytes become blanks, letters
// upper case, and whether the import takes it for a heading is told by the
// import's own test. A heading keeps only its filled cells, between blanks
// (`text`, which every line has); a record (`words`) keeps every cell in
// its column, an empty one as the missing mark "*", so that the values
// after it stay in theirs, and every number with its decimal point.
struct ImportLine {
    std::string words;
    std::string text;
    bool heading = false;
};
ImportLine cleanImportLine(std::string_view raw, const base::SheetDialect& dialect,
                           const HeadingTest& isHeading = firstCellIsText);
// The same in the form the line alone shows.
ImportLine cleanImportLine(std::string_view raw, const HeadingTest& isHeading = firstCellIsText);

// The form of an import's text, found once under the parts the user chose
// for FILE, its decimal mark judged by the cells of COLUMNS (from 1, those
// the user asked for); nothing after telling the user why it cannot be told.
std::optional<base::SheetDialect> importDialect(std::string_view text, const ChosenFile& file,
                                                const std::vector<int>& columns);
// The columns of a choice that name one (above 0).
std::vector<int> askedColumns(std::initializer_list<int> columns);

// True when the line holds nothing printable (blanks, tabs, control bytes).
bool isBlankLine(std::string_view line);

// The next blank-separated word of LINE(1:N) at or after POS; POS moves just
// past the blank that ends it (N + 1 at the end). Empty when none is left.
std::string nextWord(std::string_view line, int n, int& pos);

// The blank-separated words of a line, split once, so that a column far
// beyond the last word (a choice may be up to 2147483647) is found at once.
// The line must outlive them.
class LineWords {
  public:
    explicit LineWords(std::string_view line);
    int count() const { return static_cast<int>(words_.size()); }
    // The word of COLUMN (from 1); empty beyond the line's last word.
    std::string_view operator[](int column) const;

  private:
    std::vector<std::string_view> words_;
};

// What a word of a column file holds where a number belongs, read by the one
// reader of numbers from outside (base/outside_number.h) in single precision.
struct ColumnWord {
    enum class Kind {
        Value,     // a number the program holds
        Missing,   // a "*" anywhere in the word, or NaN: the mark of a missing reading
        Unusable,  // an infinity, a number beyond single precision, or one not
                   // written plainly (the station label 1500+001)
        Text,      // no number at all
    };
    Kind kind = Kind::Text;
    float value = 0.0f;  // of a Value

    bool isText() const { return kind == Kind::Text; }
    // Where a position, distance or property belongs: a value only, and
    // none the program takes for missing (above 1.0E10).
    std::optional<float> position() const;
    // Where a reading belongs: a value (beyond 1.0E10 either way the
    // missing value), or the missing value for Missing.
    std::optional<float> reading() const;
};

// A word as above; an empty or blank word (past the last word of a line)
// reads as 0.0.
ColumnWord readColumnWord(std::string_view word);

// A field of a fixed-column file the same way, `decimals` implied where it
// has no decimal point; a blank field reads as 0.0.
ColumnWord readColumnField(std::string_view field, int decimals);

// A coordinate word: a number as it stands, else the number left when every
// N, S, E and W is taken out, negated when an S or a W was there ("123W",
// "550E").
ColumnWord readCoordinateWord(std::string_view word);

// Takes the next word of LINE(1:N) at POS (moving POS past it) and reads it
// as readColumnWord does: no word left is 0.0.
ColumnWord LFRXYZ(std::string_view line, int n, int& pos);

// When KEY occurs in WORD: POS := the first non-blank after the first ":" of
// LINE (else after the first "="), TEXT := the N characters from there.
bool LFINDK(std::string_view line, std::string_view word, std::string_view key, int& pos,
            std::span<char> text, int n);

// The rows of a file an import reads, by line number from 1: what the
// "Start Reading at Row:" and "Stop Reading at Row:" boxes of the last
// columns dialog chose, every line where a box is off.
struct ChosenRows {
    int first = 1;
    int last = std::numeric_limits<int>::max();
    bool before(int line) const { return line < first; }
    bool after(int line) const { return line > last; }
};
ChosenRows chosenRows();

// The start and stop rows' fields and boxes, shared by every columns dialog:
// put from the settings, and taken back into them after OK. What the fields
// showed once put is handed back, so that a row left as shown with its box
// off keeps the setting as it was.
struct DialogCalls;
struct ShownRows {
    int start = 0, stop = 0;
};
ShownRows putChosenRows(DialogCalls& d);
void takeChosenRows(DialogCalls& d, const ShownRows& shown);

// The form of the file at PATH the user chose in the columns dialogs'
// Separator, Decimal Mark and Encoding lists: a choice belongs to the file
// it was made for, for the run; what is not chosen, and every part for
// another file, is found from the file (base::findDialect,
// base::decodeUserText).
base::ChosenForm chosenForm(const std::string& path);
base::TextEncoding chosenEncoding(const std::string& path);

// The columns dialog's preview of FILE, its form found and its lists. Made
// once the dialog is loaded, it tells the form found of TEXT (the file read
// as READ, the encoding found, the mark judged by the cells of COLUMNS)
// above the lists, shows the lists as chosen for this file before (as
// found for any other file) and the file's beginning split and read in
// the form they choose; while the dialog is shown, a change of a list
// shows it again at once in the form then chosen. Gone, the lists no
// longer answer. take() keeps the lists for this file after OK.
class FormLists {
  public:
    FormLists(DialogCalls& d, const ChosenFile& file, std::string_view text,
              base::TextEncoding read, std::vector<int> columns);
    ~FormLists();
    FormLists(const FormLists&) = delete;
    FormLists& operator=(const FormLists&) = delete;
    void take() const;

  private:
    DialogCalls& d_;
    std::string path_;
};

// The six column choices the chooser edits, in its argument order.
struct ColumnChoices {
    int& easting;
    int& northing;
    int& elevation;
    int& station;
    int& data;
    int& sixth;
};

// Shows the file's beginning and the column choices in the columns dialog;
// the choices and the start and stop rows take the user's values after OK.
// LINES := the number of line feeds in the file; STATUS 0 after OK, -1 else.
void GETCOLSXYZGRAVMAGVLF(ColumnChoices columns, const ChosenFile& file, std::string_view key,
                          int ielev, int& lines, int& status);

// In the measured sensor modes (3, height over the surface; 4, elevation
// from sea level) the chooser offers the elevation column as the sensors
// and the sixth as the surface under the stations: whether SIXTH names that
// surface for a one-component profile of mode IELEV.
bool sixthColumnIsSurface(int ielev, int sixth);

// The messages the column importers give.
std::string readErrorMessage(const ChosenFile& file, int line);

// True when the chosen file exists; otherwise "FILE NOT FOUND: " is shown.
bool chosenFileFound(const ChosenFile& file);

// A chosen file read whole, its lines to be cut to the import limit;
// nothing after the message that it cannot be opened, or READERROR when it
// cannot be read.
std::optional<TextFile> readImportFile(const ChosenFile& file, std::string_view readError);

}  // namespace files
