/*
 * Public grid routines over the internal grid operations: each one checks that a field other than
 * 0 has a current dialog, turns the caller's 1-based column and row into the 0-based ones the
 * operations take, and calls the operation with a copy of the field. The operation writes a
 * negative result into that copy, and the routine turns it into a numbered library error under its
 * own name. Column putters call the single-cell putters with redraw suspended. Column getters cut
 * the count to the rows in use.
 */
#include "toolkit/dialogs/grid_public.h"

#include <algorithm>
#include <array>
#include <string>

#include "toolkit/core/error_report.h"
#include "toolkit/core/string_conversion.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

namespace {

// Numbers passed to ReportLibraryError; the routine's name goes with each one.
enum GridError {
    kNoDialog = 1005,
    kInvalidField = 1006,
    kOutOfRangeValue = 1009,
    kUndefinedValue = 1010,
    kBadCell = 1017,
    kTooManyRows = 1018
};

// Field 0 never needs a dialog. Any other field needs a current dialog number other than 0.
bool noDialog(int field) {
    return field != 0 && toolkitState().CurrentDialogNumber == 0;
}

// Reports a failed internal operation: -1 not a grid, -2 bad index or kind.
bool failed(int result, std::string_view name) {
    // Only kNotAGrid (error 1006) and kBadIndex (error 1017) count as failures. kNoValue and every
    // non-negative result return false, so callers must test kNoValue themselves before calling
    // this.
    if (result == kNotAGrid)
        ReportLibraryError(kInvalidField, name);
    else if (result == kBadIndex)
        ReportLibraryError(kBadCell, name);
    else
        return false;
    return true;
}

// Returns fallback when the query writes a negative into its copy of field, even if it also wrote
// a value; an item the query does not know leaves value at fallback.
int info(int field, int item, int fallback) {
    int value = fallback;
    GridInfoQuery(field, item, value);
    return field < 0 ? fallback : value;
}

enum class NumberEntry { Integer, Real, Double };

// The text a put number leaves in the cell's editor (or a text cell): the
// form the cell paints it in (gridFormatNumber), as wide as the number needs,
// so that the current cell never shows asterisks where the others show the
// number.
std::string displayText(double value, NumberEntry entry, std::string_view format) {
    // Holds 101 zeroed chars but only the first 100 are written, so buffer[100] stays NUL and ends
    // the text read at the return below.
    std::array<char, 101> buffer{};
    switch (entry) {
        case NumberEntry::Integer:
            // The integer fills all 100 characters; it is then moved to the left and its trailing
            // blanks are cut.
            IntegerToString(static_cast<int>(value), std::span<char>(buffer.data(), 100),
                            "(I100)");
            JustifyString(std::span<char>(buffer.data(), 100), "L");
            return std::string(trimRight(std::string_view(buffer.data(), 100)));
        case NumberEntry::Real:
            // Widen lets the text grow past the format's width instead of overflowing.
            yyrea2st(static_cast<float>(value), std::span<char>(buffer.data(), 100), format,
                     base::Overflow::Widen);
            break;
        case NumberEntry::Double:
            yydbl2st(value, std::span<char>(buffer.data(), 100), format, base::Overflow::Widen);
            break;
    }
    return std::string(trimRight(std::string_view(buffer.data())));
}

// Real and double puts use the caller's format, cut at its first NUL and at 50 characters; a blank
// one takes the column's own format. Integer puts use no format.
void putNumber(int field, int column, int row, double value, NumberEntry entry,
               std::string_view format, std::string_view name) {
    std::string fmt;
    if (entry != NumberEntry::Integer) {
        std::string_view given = format.substr(0, std::min<std::size_t>(format.find('\0'), 50));
        fmt = isBlankText(given) ? GridColumnFormatGet(field, column - 1)
                                 : std::string(trimRight(given));
    }
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return;
    }
    int f = field;
    int first = 0;
    // Items 9 and 101 bound the rows that get the formatted text. Example: first 3 and shown 10
    // cover rows 3 to 12, so row 5 gets it and row 20 gets "0" or "0.0", unless the column is a
    // text column.
    GridInfoQuery(f, 9, first);
    if (failed(f, name)) return;
    int shown = 0;
    GridInfoQuery(f, 101, shown);
    int type = 0;
    GridColumnType(f, column - 1, type);
    std::string text;
    // f >= 0 keeps a failed column-type query from counting as a text column; that failure is
    // reported by the range check below, which runs on a fresh copy of field.
    if ((row >= first && row < first + shown) || (f >= 0 && type == CellText))
        text = displayText(value, entry, fmt);
    else
        text = entry == NumberEntry::Integer ? "0" : "0.0";
    f = field;
    // An out-of-range value writes kNoValue, which is reported as error 1009, and nothing is
    // stored.
    GridValueRangeCheck(f, column - 1, value);
    if (f == kNoValue) {
        ReportLibraryError(kOutOfRangeValue, name);
        return;
    }
    if (failed(f, name)) return;
    f = field;
    GridCellPut(f, column - 1, row - 1, value, text, fmt);
}

// Rows 1..m get values, and rows m+1..limit are cleared or set to option 0. Example: limit 10, n
// 12 and 8 values report error 1018, cut m to 10 and then to 8, put rows 1 to 8, and clear rows 9
// and 10. A field that is no grid gives limit = n.
template <typename PutOne, typename T>
void putColumn(int field, int column, std::span<const T> values, int n, int limitItem,
               std::string_view name, PutOne putOne, bool clearRest) {
    int limit = info(field, limitItem, -1);
    if (limit < 0) limit = n;
    int m = n;
    if (n > limit) {
        ReportLibraryError(kTooManyRows, name);
        m = limit;
    }
    // A negative n puts no values and clears every row up to limit.
    m = std::clamp(m, 0, static_cast<int>(values.size()));
    GridRedrawOff();
    for (int i = 1; i <= m; ++i)
        putOne(i, values[static_cast<std::size_t>(i - 1)]);
    // Without clearRest, rows are reset through GrdPutCellOption with 1-based indices, so its
    // failures are reported under that routine's name.
    for (int i = m + 1; i <= limit; ++i) {
        if (clearRest) {
            int f = field;
            GridClearCellInternal(f, column - 1, i - 1, 1);
        } else {
            GrdPutCellOption(field, column, i, 0);
        }
    }
    GridRedrawOn(field);
}

template <typename T, typename Get>
void getColumn(int field, std::span<T> values, int& n, Get getOne) {
    // Item 3 caps n at the rows in use; n is also cut to the room in values and is written back. A
    // negative n reads nothing and stays negative.
    int rows = info(field, 3, n);
    n = std::min({n, rows, static_cast<int>(values.size())});
    for (int i = 1; i <= n; ++i)
        getOne(i, values[static_cast<std::size_t>(i - 1)]);
}

enum class Read { Value, Empty, Failed };

// The number of a cell as a double; failures are reported.
Read numberOf(int field, int column, int row, double& value, std::string_view name) {
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return Read::Failed;
    }
    int f = field;
    GridCellNumberGet(f, column - 1, row - 1, value);
    if (f == kNoValue) {
        ReportLibraryError(kUndefinedValue, name);
        return Read::Empty;
    }
    return failed(f, name) ? Read::Failed : Read::Value;
}

}  // namespace

// The capacity is info item 2. Example: capacity 100 and rows 150 set 100 rows and report error
// 1018; rows 0 or fewer report the same error and change nothing.
void GrdRows(int field, int rows) {
    static constexpr std::string_view name = "GrdRows";
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return;
    }
    int f = field;
    int capacity = 0;
    GridInfoQuery(f, 2, capacity);
    if (failed(f, name)) return;
    if (rows > capacity) {
        GridRowsSet(f, capacity);
        ReportLibraryError(kTooManyRows, name);
    } else if (rows <= 0) {
        ReportLibraryError(kTooManyRows, name);
    } else {
        GridRowsSet(f, rows);
    }
}

// The column is passed on without the shift to 0-based used by the cell routines, and 0 passes the
// range check.
void GrdLabelColumn(int field, int column, std::string_view label) {
    static constexpr std::string_view name = "GrdLabelColumn";
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return;
    }
    int f = field;
    int columns = 0;
    GridInfoQuery(f, 1, columns);
    if (failed(f, name)) return;
    if (column < 0 || column > columns) {
        ReportLibraryError(kBadCell, name);
        return;
    }
    GridColumnLabelSet(field, column, trimRight(label));
}

void GrdSetCell(int field, int column, int row, std::optional<int> caretPosition) {
    static constexpr std::string_view name = "GrdSetCell";
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return;
    }
    int f = field;
    // A caret position counts from 1; without one, -1 goes to the operation.
    GridSetCurrentCell(f, column - 1, row - 1, caretPosition ? *caretPosition - 1 : -1);
    failed(f, name);
}

void GrdClearCell(int field, int column, int row) {
    static constexpr std::string_view name = "GrdClearCell";
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return;
    }
    int f = field;
    // The last argument is 0 here, where the column putters pass 1.
    GridClearCellInternal(f, column - 1, row - 1, 0);
    failed(f, name);
}

void GrdPutCellInteger(int field, int column, int row, int value) {
    // No format is passed, since putNumber ignores it for integers.
    putNumber(field, column, row, value, NumberEntry::Integer, {}, "GrdPutCellInteger");
}

void GrdPutCellReal(int field, int column, int row, float value, std::string_view format) {
    putNumber(field, column, row, value, NumberEntry::Real, format, "GrdPutCellReal");
}

void GrdPutCellDouble(int field, int column, int row, double value, std::string_view format) {
    putNumber(field, column, row, value, NumberEntry::Double, format, "GrdPutCellDouble");
}

void GrdPutCellCheckBox(int field, int column, int row, int state) {
    static constexpr std::string_view name = "GrdPutCellCheckBox";
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return;
    }
    int f = field;
    GridCheckBoxPut(f, column - 1, row - 1, state);
    failed(f, name);
}

void GrdPutCellOption(int field, int column, int row, int option) {
    static constexpr std::string_view name = "GrdPutCellOption";
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return;
    }
    int f = field;
    GridOptionPut(f, column - 1, row - 1, option);
    failed(f, name);
}

void GrdGetCellString(int field, int column, int row, TextOut text) {
    static constexpr std::string_view name = "GrdGetCellString";
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return;
    }
    int f = field;
    std::string cell;
    GridCellTextGet(f, column - 1, row - 1, cell);
    if (failed(f, name)) return;
    // The text is cut at its first NUL before it is handed to the caller.
    std::size_t nul = cell.find('\0');
    putText(text, std::string_view(cell).substr(0, nul));
}

void GrdGetCellInteger(int field, int column, int row, int& value) {
    double v = 0.0;
    Read r = numberOf(field, column, row, v, "GrdGetCellInteger");
    // The double is truncated to an integer; an empty cell gives kUndefinedInteger.
    if (r != Read::Failed) value = r == Read::Value ? TruncateToInteger(v) : kUndefinedInteger;
}

void GrdGetCellReal(int field, int column, int row, float& value) {
    double v = 0.0;
    Read r = numberOf(field, column, row, v, "GrdGetCellReal");
    if (r != Read::Failed) value = r == Read::Value ? static_cast<float>(v) : kUndefinedReal;
}

void GrdGetCellDouble(int field, int column, int row, double& value) {
    double v = 0.0;
    Read r = numberOf(field, column, row, v, "GrdGetCellDouble");
    if (r != Read::Failed) value = r == Read::Value ? v : kUndefinedDouble;
}

void GrdGetCellCheckBox(int field, int column, int row, int& state) {
    static constexpr std::string_view name = "GrdGetCellCheckBox";
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return;
    }
    int f = field;
    GridCheckBoxGet(f, column - 1, row - 1, state);
    failed(f, name);
}

void GrdGetCellMenu(int field, int column, int row, int& option) {
    static constexpr std::string_view name = "GrdGetCellMenu";
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return;
    }
    int f = field;
    GridOptionGet(f, column - 1, row - 1, option);
    failed(f, name);
}

// Passes item 2, the capacity GrdRows reads, as the last row to clear; the other column putters
// pass item 3, the count getColumn takes as the rows in use.
void GrdPutInteger(int field, int column, std::span<const int> values, int n) {
    putColumn(
        field, column, values, n, 2, "GrdPutInteger",
        [&](int row, int v) { GrdPutCellInteger(field, column, row, v); }, true);
}

void GrdPutReal(int field, int column, std::span<const float> values, int n,
                std::string_view format) {
    putColumn(
        field, column, values, n, 3, "GrdPutReal",
        [&](int row, float v) { GrdPutCellReal(field, column, row, v, format); }, true);
}

void GrdPutCheckBox(int field, int column, std::span<const int> states, int n) {
    putColumn(
        field, column, states, n, 3, "GrdPutCheckBox",
        [&](int row, int v) { GrdPutCellCheckBox(field, column, row, v); }, true);
}

// Rows past n are set to option 0 rather than cleared.
void GrdPutOption(int field, int column, std::span<const int> options, int n) {
    putColumn(
        field, column, options, n, 3, "GrdPutOption",
        [&](int row, int v) { GrdPutCellOption(field, column, row, v); }, false);
}

void GrdPutMenu(int field, int column, std::span<const std::string_view> texts, int count,
                std::span<const int> options, int n) {
    static constexpr std::string_view name = "GrdPutMenu";
    int f = field;
    int drawn = 0;
    GridInfoQuery(f, 101, drawn);
    // A field without a dialog is reported as error 1006 here, not 1005.
    if (f < 0 || noDialog(field)) {
        ReportLibraryError(kInvalidField, name);
        return;
    }
    // Only the row from info item 5 gets the new options (as a 0-based row, falling back to row
    // 0). The options are cleared first, then added until one add writes a negative into f.
    const int currentRow = info(field, 5, 1) - 1;
    GridRedrawOff();
    GridMenuClearOptions(f, column - 1, currentRow);
    count = std::clamp(count, 0, static_cast<int>(texts.size()));
    for (int i = 0; i < count && f >= 0; ++i)
        GridMenuAddOption(f, column - 1, currentRow, trimRight(texts[static_cast<std::size_t>(i)]));
    GridRedrawOn(field);
    if (f < 0) {
        ReportLibraryError(kInvalidField, name);
        return;
    }
    // The selections for the whole column are then put as GrdPutOption does.
    GrdPutOption(field, column, options, n);
}

void GridColumnGetReal(int field, int column, std::span<float> values, int& n) {
    getColumn(field, values, n, [&](int row, float& v) { GrdGetCellReal(field, column, row, v); });
}

void GridColumnGetCheckBox(int field, int column, std::span<int> states, int& n) {
    getColumn(field, states, n,
              [&](int row, int& v) { GrdGetCellCheckBox(field, column, row, v); });
}

void GridColumnGetMenu(int field, int column, std::span<int> options, int& n) {
    getColumn(field, options, n, [&](int row, int& v) { GrdGetCellMenu(field, column, row, v); });
}

int GridInfo(int field, int item) {
    // A field of -1 is queried as -2; nothing is reported, and an unknown item returns 0.
    int f = field == -1 ? -2 : field;
    int value = 0;
    GridInfoQuery(f, item, value);
    return value;
}

bool GridCommandCells(int field, int& firstColumn, int& firstRow, int& lastColumn, int& lastRow) {
    // The outputs are zeroed first, so a field that is no grid leaves them 0. The 0-based cells
    // gridCommandBlock gives are shifted to count from 1.
    firstColumn = firstRow = lastColumn = lastRow = 0;
    int f = field;
    const GridRecord* g = gridFind(f);
    if (!g) return false;
    const bool lit = gridCommandBlock(*g, firstColumn, firstRow, lastColumn, lastRow);
    ++firstColumn;
    ++firstRow;
    ++lastColumn;
    ++lastRow;
    return lit;
}

// Item 2 returns the column's type code. Item 1 returns whether the cell holds a value. Every
// other item returns 0.
int InfoGridCell(int field, int column, int row, int item) {
    static constexpr std::string_view name = "InfoGridCell";
    if (noDialog(field)) {
        ReportLibraryError(kNoDialog, name);
        return 0;
    }
    int f = field;
    int type = 0;
    GridColumnType(f, column - 1, type);
    if (failed(f, name)) return 0;
    if (item == 2) return type;
    if (item != 1) return 0;
    // Text, integer, real and double codes are 4 to 7, so they are all tested by their text.
    if (type <= CellDouble) {
        // A cell the grid does not have leaves the text unwritten: no value.
        std::array<char, 100> text{};
        GrdGetCellString(field, column, row, text);
        const std::string_view read(text.data(), text.size());
        return isBlankText(read.substr(0, read.find('\0'))) ? 0 : 1;
    }
    int state = 0;
    if (type == CellCheckBox) {
        GrdGetCellCheckBox(field, column, row, state);
        // A check box returns its state itself, not just 0 or 1.
        return state;
    }
    GrdGetCellMenu(field, column, row, state);
    // A menu cell counts as holding a value only when its option is above 0.
    return state > 0 ? 1 : 0;
}

void GridCellRefSplit(int reference, int& column, int& row) {
    // The reverse of GridCellRef: bits 18 and up, masked to 14 bits, are the column, and the low
    // 18 bits are the row. Example: 0x40001 gives column 1, row 1.
    column = (reference >> 18) & 0x3FFF;
    row = reference & 0x3FFFF;
}

void GridNumberLimitSet(double largest) {
    // The value is stored as given, with no check on its sign or size.
    toolkitState().GridNumberLimit = largest;
}

}  // namespace tk
