/*
 * Helpers for the editors' data grids. EditorGrid tells each column's kind and value range and
 * finds the current cell and lit block through the toolkit. Insert and delete commands shift one
 * column's values or check marks, or a block of columns, up or down one row. Add To and Multiply
 * By change a column with range checks. rowCommand joins a row move to a RowOrigins, which keeps,
 * for each grid row, the number of the item it came from (0 for none).
 */
#include "shell/grid_editing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "base/fortran_format.h"
#include "shell/dialog_support.h"
#include "shell/small_dialogs.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/text_args.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_public.h"
#include "toolkit/dialogs/value_text.h"
#include "util/dialog_wrappers.h"
#include "util/message_boxes.h"

namespace shell {

namespace {

constexpr const char* kInsideForCells = "Must be inside data grid to insert cell";
constexpr const char* kResultTooLarge =
    "The result is too large for a cell; the column is left as it was.";

using Values = std::vector<float>;
using States = std::vector<int>;

Values readValues(const EditorGrid& g, int column, int n) {
    // One entry longer than n and never empty, even for n of 0 or less; every entry starts as the
    // missing value before the grid fills it.
    Values v(static_cast<std::size_t>(std::max(n, 0)) + 1, util::kMissingValue);
    util::VRGRIDGETREAL(g.field, column, v, n);
    return v;
}

// Check states of rows 1..capacity at indices 1..capacity.
States readStates(const EditorGrid& g, int column) {
    // Index 0 is unused, so that row r's mark sits at index r; the toolkit is handed indices
    // 1..capacity.
    States s(static_cast<std::size_t>(g.capacity) + 1, 0);
    int n = g.capacity;
    tk::GridColumnGetCheckBox(g.field, column, std::span<int>(s).subspan(1), n);
    return s;
}

void putStates(const EditorGrid& g, int column, const States& s) {
    tk::GrdPutCheckBox(g.field, column, std::span<const int>(s).subspan(1), g.capacity);
}

// Values of rows 1..n sit at indices 0..n-1 for the grid routines.
// Rows row..n - 1 move one row down; row `row` keeps its value.
void shiftDown(Values& v, int row, int n) {
    // Example: row 2, n 5 sets v[4]=v[3], v[3]=v[2], v[2]=v[1], so rows 2..4 go to rows 3..5 and
    // row 2 keeps a copy of its value.
    for (int i = n; i > row; --i)
        v[static_cast<std::size_t>(i - 1)] = v[static_cast<std::size_t>(i - 2)];
}

// Rows row + 1..m move one row up.
void shiftUp(Values& v, int row, int m) {
    // Example: row 2, m 5 moves rows 3..5 into rows 2..4; row 5 still holds its old value, and the
    // caller clears it.
    for (int i = row; i < m; ++i)
        v[static_cast<std::size_t>(i - 1)] = v[static_cast<std::size_t>(i)];
}

void insertValue(const EditorGrid& g, int column, int row) {
    const int m = g.lastFilledRow(column);
    // A row below the last filled one has nothing under it to move.
    if (row > m) return;
    // One row more than is filled, to take the shifted last value, but never past the grid's
    // capacity. Example: m 4, row 2, capacity 10 gives n 5.
    const int n = std::min(m + 1, g.capacity);
    Values v = readValues(g, column, n);
    shiftDown(v, row, n);
    util::VRGRIDPUTREAL(g.field, column, v, n);
}

void deleteValue(const EditorGrid& g, int column, int row) {
    const int m = g.lastFilledRow(column);
    if (row > m) return;
    Values v = readValues(g, column, m);
    shiftUp(v, row, m);
    // With one filled row (so row 1), no rows are put and only the clear below empties the column.
    if (m > 1) util::VRGRIDPUTREAL(g.field, column, v, m - 1);
    tk::GrdClearCell(g.field, column, m);
}

// The marks of rows row..last move one row down (the last row's mark drops
// off the grid); the mark at `row` keeps a copy or is cleared.
void insertCheck(const EditorGrid& g, int column, int row, int last, bool keepCopy) {
    States s = readStates(g, column);
    // Starts at last + 1, clamped to the capacity. insertCell passes the capacity as `last`, so
    // its last row's mark is overwritten.
    for (int i = std::min(last + 1, g.capacity); i > row; --i)
        s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i - 1)];
    // insertRow keeps a copy, as values do; insertCell leaves the new row unmarked.
    if (!keepCopy) s[static_cast<std::size_t>(row)] = 0;
    putStates(g, column, s);
}

// The marks of rows row + 1..last move one row up; row `last` is cleared.
void deleteCheck(const EditorGrid& g, int column, int row, int last) {
    States s = readStates(g, column);
    for (int i = row; i < last; ++i)
        s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i + 1)];
    // Example: row 2, last 4: rows 3 and 4 move to 2 and 3, and row 4 is cleared.
    s[static_cast<std::size_t>(last)] = 0;
    putStates(g, column, s);
}

bool rowInRange(const EditorGrid& g) {
    // The grid's last row, and row 0, take no insert or delete.
    return g.row() >= 1 && g.row() < g.capacity;
}

// Whether columns first..last take an insertion at the current row: a
// column filled to the grid's last row would lose that row's value or mark.
// The user is told when they do not.
bool roomToInsert(const EditorGrid& g, int first, int last) {
    for (int c = first; c <= last; ++c) {
        // Number columns are skipped. Any other column filled down to the capacity refuses the
        // whole command, before any column has moved.
        if (g.kindOf(c) == CellKind::Number || g.lastFilledRow(c) < g.capacity) continue;
        util::WINMSG("All " + std::to_string(g.capacity) +
                     " rows of the grid are in use: delete one before inserting another.");
        return false;
    }
    return true;
}

}  // namespace

CellKind EditorGrid::kindOf(int c) const {
    // A column outside 1..columns() counts as a Number column, so cell commands there are refused
    // as outside the data grid.
    return c >= 1 && c <= columns() ? kinds[static_cast<std::size_t>(c - 1)] : CellKind::Number;
}

model::ValueRange EditorGrid::rangeOf(int c) const {
    // The first entry for the column wins; a column without one takes kNumberRange.
    for (const auto& [column, range] : ranges)
        if (column == c) return range;
    return model::kNumberRange;
}

void EditorGrid::takeRanges() const {
    for (const auto& [column, range] : ranges) {
        int f = field;
        // The toolkit counts these columns from 0, the editor from 1.
        tk::GridColumnRangeSet(f, column - 1, range.lowest, range.highest);
    }
}

namespace {

// The cells a command given on an editor's grid acts on (tk::GridCommandCells).
struct CommandCells {
    // Whether the toolkit reported a lit block; the four bounds below are those it wrote.
    bool lit = false;
    int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
};

CommandCells commandCells(int field) {
    CommandCells c;
    c.lit = tk::GridCommandCells(field, c.firstColumn, c.firstRow, c.lastColumn, c.lastRow);
    return c;
}

}  // namespace

int EditorGrid::column() const {
    return tk::GridInfo(field, 4);
}

int EditorGrid::row() const {
    // The first row of the lit block, not necessarily the current cell's row.
    return commandCells(field).firstRow;
}

int EditorGrid::lastRow(int last) const {
    const CommandCells c = commandCells(field);
    // Without a lit block the whole range up to `last` is taken; with one, its last row, clamped
    // to `last`.
    return c.lit ? std::min(c.lastRow, last) : last;
}

int EditorGrid::nextButton(int dialog, const std::function<void()>& moved) {
    for (;;) {
        tk::EventRecord e{};
        // Changes on the grid call `moved`; changes of other fields are passed over.
        if (waitForDialogEvent(dialog, e) == tk::FieldChanged) {
            if (e[2] == field && moved) moved();
            continue;
        }
        // A button other than Cancel returns only once the current cell passes the range check and
        // holds a number; otherwise the wait goes on.
        if (e[1] == kCancelButton || (cellWithinItsRange() && util::gridCellHoldsNumber(field)))
            return e[1];
    }
}

bool EditorGrid::cellWithinItsRange() const {
    const int c = tk::GridInfo(field, 4), r = tk::GridInfo(field, 5);
    const bool ownRange = std::any_of(ranges.begin(), ranges.end(),
                                      [c](const auto& range) { return range.first == c; });
    // Columns without a range of their own are not checked here.
    if (!ownRange) return true;
    std::array<char, 256> cell{};
    tk::GrdGetCellString(field, c, r, cell);
    const std::string text(tk::trimBoth(std::string_view(cell.data(), cell.size())));
    const std::optional<double> number = tk::numberOfText(text, base::Held::Single);
    const model::ValueRange range = rangeOf(c);
    // Text that is no number passes here and is left to gridCellHoldsNumber. Example: a range of 0
    // to 90 and the text "95" brings the message and returns false.
    if (!number || range.holds(static_cast<float>(*number))) return true;
    util::WINMSG("Please enter a number from " + base::shortestReal(range.lowest) + " to " +
                 base::shortestReal(range.highest) + " instead of \"" + text + "\"");
    return false;
}

void EditorGrid::startAtGridCell(int lastRow) {
    const int c = tk::GridInfo(field, 4), r = tk::GridInfo(field, 5);
    // Example: current column 1, or one past the last, starts at column 2; row 0, or a row past
    // lastRow, starts at row 1.
    moveTo(c < 2 || c > columns() ? 2 : c, r < 1 || r > lastRow ? 1 : r);
}

int EditorGrid::lastFilledRow(int c) const {
    return util::VRINFOGRIDCELLS(field, c, capacity, true);
}

int EditorGrid::firstFilledRowAfter(int row, const std::vector<int>& cs) const {
    int last = 0;
    // The deepest filled row of the given columns bounds the search.
    for (int c : cs)
        last = std::max(last, lastFilledRow(c));
    for (int r = row + 1; r <= last; ++r)
        for (int c : cs)
            if (tk::InfoGridCell(field, c, r, 1) > 0) return r;
    // No filled row after `row`: 0.
    return 0;
}

void EditorGrid::moveTo(int c, int r) {
    tk::GrdSetCell(field, c, r);
}

bool EditorGrid::cellsFilled(const std::vector<int>& cs, int rows) {
    // Checked row by row, and within a row in the order of `cs`; the first empty cell becomes
    // current and ends the check.
    for (int r = 1; r <= rows; ++r)
        for (int c : cs)
            if (tk::InfoGridCell(field, c, r, 1) <= 0) {
                moveTo(c, r);
                util::WINMSG(kEmptyCellRefusal);
                return false;
            }
    return true;
}

bool fitsEditorGrid(int count, int rows, std::string_view owner, std::string_view items,
                    std::string_view editor) {
    // Example: 120 items and 100 rows is refused with a message naming both counts.
    if (count <= rows) return true;
    util::WINMSG("This " + std::string(owner) + " has " + std::to_string(count) + " " +
                 std::string(items) + "; the " + std::string(editor) + " holds at most " +
                 std::to_string(rows) + ".");
    return false;
}

bool columnMathPlace(const EditorGrid& g, int column, int row, int rows) {
    // A column outside the data grid, or no rows at all, gives nothing to change.
    if (rows < 1 || row < 1 || g.kindOf(column) == CellKind::Number) {
        util::WINMSG("Must be inside data grid to add or multiply");
        return false;
    }
    if (g.kindOf(column) == CellKind::Check) {
        util::WINMSG(
            "Add To and Multiply By change a column of numbers: place the current cell in one.");
        return false;
    }
    return true;
}

bool askColumnNumber(int dialog, bool multiply, ColumnMathMemory& memory, float& number) {
    // The last factor and the last added number are kept apart, and each is offered again as the
    // default.
    float value = multiply ? memory.factor : memory.added;
    int status = 0;
    NUMINDLG(multiply ? "Please enter number to multiply:" : "Please enter number to add:", value,
             status);
    // The editor's dialog is selected again before anything else, whether the number was given or
    // cancelled.
    tk::DlgSelect(dialog);
    // On Cancel the remembered number stays as it was.
    if (status != 0) return false;
    (multiply ? memory.factor : memory.added) = value;
    number = value;
    return true;
}

void changeColumn(const EditorGrid& g, int column, int first, int last, int count, float number,
                  bool multiply) {
    if (count < 1) return;
    const model::ValueRange range = g.rangeOf(column);
    Values v = readValues(g, column, count);
    // Only rows first..last that lie within 1..count are changed.
    for (int i = std::max(first, 1); i <= std::min(last, count); ++i) {
        float& x = v[static_cast<std::size_t>(i - 1)];
        // Missing values stay missing.
        if (x > util::kMissingAbove) continue;
        // Worked in double, so that a float overflow shows here as a large or infinite result
        // instead of wrapping into a cell. The test below also refuses a NaN.
        const double result = multiply ? double{x} * number : double{x} + number;
        // A result beyond what a cell shows would come back as a missing
        // value (or an infinite one) and reach the profile and its files.
        if (!(std::fabs(result) <= util::kMissingAbove)) {
            util::WINMSG(kResultTooLarge);
            return;
        }
        // One beyond the column's own range, which every editor of the value
        // takes, is refused as it would be typed.
        if (!range.holds(static_cast<float>(result))) {
            util::WINMSG("The result " + base::shortestReal(static_cast<float>(result)) +
                         " lies beyond " + base::shortestReal(range.lowest) + " to " +
                         base::shortestReal(range.highest) +
                         ", what the column takes; the column is left as it was.");
            return;
        }
        // Every refusal returns before the put below, so the column changes either in all of its
        // rows or in none.
        x = static_cast<float>(result);
    }
    util::VRGRIDPUTREAL(g.field, column, v, count);
}

void insertCell(const EditorGrid& g) {
    const int column = g.column(), row = g.row();
    // The shift of a single column is checked for room in that column alone.
    if (!rowInRange(g) || !roomToInsert(g, column, column)) return;
    switch (g.kindOf(column)) {
        case CellKind::Real:
            insertValue(g, column, row);
            break;
        case CellKind::Check:
            // `last` is the capacity: the marks move down to the grid's end, and the new row is
            // left unmarked.
            insertCheck(g, column, row, g.capacity, false);
            break;
        case CellKind::Number:
            util::WINMSG(kInsideForCells);
            break;
    }
}

void deleteCell(const EditorGrid& g) {
    const int column = g.column(), row = g.row();
    if (!rowInRange(g)) return;
    switch (g.kindOf(column)) {
        case CellKind::Real:
            deleteValue(g, column, row);
            break;
        case CellKind::Check:
            deleteCheck(g, column, row, g.capacity);
            break;
        case CellKind::Number:
            util::WINMSG(kInsideForCells);
            break;
    }
}

bool insertRow(const EditorGrid& g, int first, int last) {
    const int row = g.row();
    if (!rowInRange(g) || !roomToInsert(g, first, last)) return false;
    for (int c = first; c <= last; ++c) {
        // Number columns are left where they stand.
        if (g.kindOf(c) == CellKind::Real) {
            insertValue(g, c, row);
        } else if (g.kindOf(c) == CellKind::Check) {
            const int m = g.lastFilledRow(c);
            // A check column whose marks end above the row has nothing to move.
            if (row <= m) insertCheck(g, c, row, m, true);
        }
    }
    return true;
}

void deleteRow(const EditorGrid& g, int first, int last) {
    const int row = g.row();
    if (!rowInRange(g)) return;
    for (int c = first; c <= last; ++c) {
        if (g.kindOf(c) == CellKind::Real) {
            deleteValue(g, c, row);
        } else if (g.kindOf(c) == CellKind::Check) {
            const int m = g.lastFilledRow(c);
            if (row <= m) deleteCheck(g, c, row, m);
        }
    }
}

void rowCommand(const EditorGrid& g, RowOrigins& rows, bool insert, int first, int last) {
    // Taken before the rows move: a put removes the lit block, and with it
    // the row the command acted at.
    const int row = g.row();
    if (insert) {
        // Origins shift only when the grid rows did.
        if (insertRow(g, first, last)) rows.insertAt(row);
    } else {
        deleteRow(g, first, last);
        // Taken even when deleteRow refused; deleteAt applies the same range of rows itself.
        rows.deleteAt(row);
    }
}

RowOrigins::RowOrigins(int rows, int items) : origin_(static_cast<std::size_t>(rows), 0) {
    // Example: rows 5 and items 3 give origins 1, 2, 3, 0, 0. Items beyond the row count get no
    // row.
    for (int i = 1; i <= std::min(items, rows); ++i)
        origin_[static_cast<std::size_t>(i - 1)] = i;
}

void RowOrigins::insertAt(int row) {
    const int rows = static_cast<int>(origin_.size());
    // Row 0 and the last row change nothing, as rowInRange refuses them for the grid.
    if (row < 1 || row >= rows) return;
    std::copy_backward(at(row), at(rows), at(rows + 1));
}

void RowOrigins::deleteAt(int row) {
    const int rows = static_cast<int>(origin_.size());
    if (row < 1 || row >= rows) return;
    std::copy(at(row + 1), at(rows + 1), at(row));
    // The last row is left without an item after the move.
    origin_.back() = 0;
}

}  // namespace shell
