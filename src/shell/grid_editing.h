#pragma once
// The grid operations the edit dialogs share: the current cell as the grid
// shows it, column arithmetic (Add To, Multiply By) and inserting and
// deleting cells and rows. Values above 1.0E10 are missing:
// they show as empty cells and arithmetic leaves them missing.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/value_ranges.h"

namespace shell {

enum class CellKind { Number, Real, Check };

// What every editor says when OK or Save Geometry meets a cell that must
// hold a value and holds none (or what it holds is no number).
inline constexpr std::string_view kEmptyCellRefusal = "Not all cells contain valid values";

// One editor's grid: its field in the current dialog, the rows it holds and
// the kind of each column (column k is kinds[k - 1]).
struct EditorGrid {
    int field = 0;
    int capacity = 0;
    std::vector<CellKind> kinds;
    // The columns whose values take a range of their own (model/value_ranges.h),
    // as every other editor of the value does; a real column without one
    // takes what a cell shows (model::kNumberRange).
    std::vector<std::pair<int, model::ValueRange>> ranges;

    int columns() const { return static_cast<int>(kinds.size()); }
    CellKind kindOf(int column) const;
    model::ValueRange rangeOf(int column) const;
    // Gives the grid's columns their ranges: a cell refuses a number beyond
    // its column's, typed or pasted, as a field does.
    void takeRanges() const;
    // The column and row a command acts from, asked of the grid when the
    // command is given: however the user moved there (a key, a click on a
    // cell or a header), the buttons act where the grid shows. That is the
    // current column, from the current row, or from the first row of the
    // lit block (a header click lights a whole column and makes the first
    // row in view current; a scroll moves the current cell with the rows in
    // view): whatever row is in view, a command on a lit column acts on the
    // column from its top.
    int column() const;
    int row() const;
    // The last row a command acting down the column reaches, at most `last`:
    // the lit block's last row, or `last` when no block is lit.
    int lastRow(int last) const;
    // The next push button of the editor's dialog; `moved` hears of each
    // move of the grid's current cell on the way. While the
    // cell being edited holds typing that gives no number, a button other
    // than Cancel does nothing: the user is told, as for a field, and the
    // cell keeps the typing.
    int nextButton(int dialog, const std::function<void()>& moved = {});
    // Whether the current cell holds no number beyond its column's own
    // range; one beyond is refused naming the range, and the cell keeps it.
    bool cellWithinItsRange() const;
    // Puts the current cell where the grid has it when that lies in
    // columns 2..n and rows 1..lastRow, else on the first cell of column 2.
    void startAtGridCell(int lastRow);
    // The last row of the column that holds a value (a checked box for a
    // check-box column); 0 when none does.
    int lastFilledRow(int column) const;
    // The first row after `row` in which one of `columns` holds a value (a
    // checked box for a check-box column); 0 when none does.
    int firstFilledRowAfter(int row, const std::vector<int>& columns) const;
    // Makes the cell the current one, in the grid too.
    void moveTo(int column, int row);
    // Whether every cell of the columns in rows 1..rows holds a value. At
    // the first that does not, row by row, the current cell moves there and
    // the user is told kEmptyCellRefusal, in every editor alike.
    bool cellsFilled(const std::vector<int>& columns, int rows);
};

// Whether `count` rows fit an editor's grid of `rows`. When they do not, the
// user is told ("This <owner> has <count> <items>; the <editor> holds at
// most <rows>.") and the editor must not open: OK would rebuild the whole
// from the rows shown and drop the rest.
bool fitsEditorGrid(int count, int rows, std::string_view owner, std::string_view items,
                    std::string_view editor);

// The number last added and the factor last used by one editor.
struct ColumnMathMemory {
    float added = 0.0f;
    float factor = 1.0f;
};

// Whether Add To and Multiply By may act from `column` and `row` of a grid
// that holds `rows` rows; when not, the user is told why: outside the grid
// (or on "No."), or on a column of check marks, which holds no number to
// change. Asked before the number, so a number typed is never dropped
// without a word.
bool columnMathPlace(const EditorGrid& grid, int column, int row, int rows);
// Asks for the number to add or the factor, offering the last one used;
// false on Cancel. The editor's dialog is made current again.
bool askColumnNumber(int dialog, bool multiply, ColumnMathMemory& memory, float& number);
// Adds the number to (or multiplies by it) rows first..last of a real
// column and puts rows 1..count back. A result beyond the column's range
// (what a cell shows, 1.0E10 either way, or the column's own) leaves the
// column as it was, with a message.
void changeColumn(const EditorGrid& grid, int column, int first, int last, int count, float number,
                  bool multiply);

// Insert and Delete Cell on the current column (values, or check marks that
// move down to the last row); "No." and outside the grid are refused with a
// message. Rows from the last one on do nothing. An insertion that would
// push a value or mark out of the grid's last row is refused with a message.
void insertCell(const EditorGrid& grid);
void deleteCell(const EditorGrid& grid);
// Insert and Delete Row on columns first..last; Insert Row answers whether
// the rows moved (it is refused as Insert Cell is).
bool insertRow(const EditorGrid& grid, int first, int last);
void deleteRow(const EditorGrid& grid, int first, int last);

class RowOrigins;
// Insert Row or Delete Row on columns first..last at the row a command acts
// from, which the rows' origins follow.
void rowCommand(const EditorGrid& grid, RowOrigins& rows, bool insert, int first, int last);

// Where each grid row came from: the number of the item (station, vertex)
// it showed when the editor opened, 0 for a row of the user's own. Insert
// Row and Delete Row move these with the rows, so that what the grid does
// not show stays with its item on OK.
class RowOrigins {
  public:
    RowOrigins(int rows, int items);
    // As the grid: rows row..last move down, the row keeps a copy.
    void insertAt(int row);
    // As the grid: rows row + 1..last move up, the last row is emptied.
    void deleteAt(int row);
    int operator()(int row) const { return origin_[static_cast<std::size_t>(row - 1)]; }

  private:
    std::vector<int>::iterator at(int row) { return origin_.begin() + (row - 1); }
    std::vector<int> origin_;
};

}  // namespace shell
